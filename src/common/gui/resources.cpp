// The resource library: registration, the case-blind name index, bitmaps, cursors and sounds.

#include "common/gui/resources.h"

#include "common/run_flags.h"
#include "common/settings.h"
#include "platform/gui/sound.h"
#include "platform/work_ahead.h"

#include <algorithm>
#include <atomic>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QResource>
#include <map>
#include <optional>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Library {
    QString file;
    QString root; // where its tree is mounted, ":" + root
    // (kind, name in capitals) -> resource path
    std::map<std::pair<ResourceKind, QString>, QString> index;
    // Where Qt mapped the file read-only, if it did.
    std::vector<std::pair<void*, std::size_t>> mappings;
};

// The read-only mappings of a file in this process, from /proc/self/maps.
std::vector<std::pair<void*, std::size_t>> readOnlyMappingsOf(const QString& file)
{
    std::vector<std::pair<void*, std::size_t>> found;
    const QByteArray path = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (path.isEmpty() || !maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[5] != path || fields[1].size() < 2 || fields[1][1] != '-')
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool ok1 = false, ok2 = false;
        const quintptr start = range.value(0).toULongLong(&ok1, 16);
        const quintptr end = range.value(1).toULongLong(&ok2, 16);
        if (ok1 && ok2 && end > start)
            found.emplace_back(reinterpret_cast<void*>(start), static_cast<std::size_t>(end - start));
    }
    return found;
}

std::map<int, Library> gLibraries;
// Pictures decoded ahead, by resource path.
std::map<QString, QImage> gDecodedAhead;
int gNextModule = 32; // handles below 32 mean failure

constexpr std::pair<const char*, ResourceKind> kKindFolders[] = {
    {"bitmap", ResourceKind::Bitmap}, {"cursor", ResourceKind::Cursor}, {"wave", ResourceKind::Wave}};

// A folder's names as the library's tree holds them. QDirIterator would open every entry to
// tell files from folders, which reads each resource's length beside its data and so brings
// nearly the whole library into memory.
class ResourceFolder : public QResource {
public:
    using QResource::QResource;
    using QResource::children;
};

QString pathIn(const Library& lib, ResourceKind kind, const std::string& name)
{
    const auto it = lib.index.find({kind, QString::fromLatin1(name.c_str()).toUpper()});
    return it == lib.index.end() ? QString() : it->second;
}

// The pictures of these files decoded side by side, on up to eight threads.
// Format detection stays on, though every picture is PNG: with it, the first picture has Qt load
// each image plugin to ask it about PNG, here on a worker during the splash. Without it the menu
// bar's icon would have them loaded on the GUI thread while the main window is being made.
std::vector<QImage> decodeSideBySide(const std::vector<QString>& paths)
{
    std::vector<QImage> pictures(paths.size());
    std::atomic<std::size_t> next{0};
    const auto decode = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++)
            pictures[i] = QImage(paths[i], "PNG");
    };
    constexpr std::size_t kMostThreads = 8;
    const std::size_t wanted =
        std::min({paths.size(), kMostThreads, std::max<std::size_t>(std::thread::hardware_concurrency(), 1)});
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            workers.emplace_back(decode);
        } catch (const std::system_error&) {
            break; // no more threads to be had: this one decodes the rest
        }
    }
    decode();
    for (std::thread& worker : workers)
        worker.join();
    return pictures;
}

using DecodedPictures = std::vector<std::pair<QString, QImage>>;

DecodedPictures decodePictures(const std::vector<QString>& paths)
{
    std::vector<QImage> pictures = decodeSideBySide(paths);
    DecodedPictures decoded;
    for (std::size_t i = 0; i < paths.size(); ++i)
        decoded.emplace_back(paths[i], std::move(pictures[i]));
    return decoded;
}

void keepDecoded(DecodedPictures&& decoded)
{
    for (auto& [path, picture] : decoded)
        gDecodedAhead.emplace(path, std::move(picture));
}

// Registered under the root of that module and indexed; nothing when the file is missing or
// is no resource library.
std::optional<Library> openLibrary(const QString& file, int module)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    Library lib;
    lib.file = file;
    lib.root = QStringLiteral("/drk_module_%1").arg(module);
    if (!QResource::registerResource(lib.file, lib.root))
        return std::nullopt;
    // Every name once, in capitals: the program asks in whatever case its sources spell it.
    // The library holds one folder per kind with its resources directly in it.
    for (const auto& [folder, kind] : kKindFolders) {
        const QString dir = QLatin1Char(':') + lib.root + QLatin1Char('/') + QLatin1String(folder);
        for (const QString& entry : ResourceFolder(dir).children()) {
            const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
            const QString name = dot < 0 ? entry : entry.left(dot);
            lib.index.emplace(std::make_pair(kind, name.toUpper()), dir + QLatin1Char('/') + entry);
        }
    }
    lib.mappings = readOnlyMappingsOf(lib.file);
    return lib;
}

struct OpenedAhead {
    int module = 0;
    std::optional<Library> lib;
    DecodedPictures pictures;
};
platform::WorkAhead<std::string, OpenedAhead> gLibraryAhead;
// Bitmaps being decoded on a thread, by their resource paths.
platform::WorkAhead<std::vector<QString>, DecodedPictures> gBitmapsAhead;

void keepBitmapsDecodedAhead()
{
    if (gBitmapsAhead.pending())
        if (std::optional<DecodedPictures> decoded = gBitmapsAhead.take(gBitmapsAhead.key()))
            keepDecoded(std::move(*decoded));
}

} // namespace

void fnOpenResourceLibraryAhead(const std::string& path, const std::vector<ResourceName>& pictures)
{
    const int module = gNextModule++;
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    gLibraryAhead.start(path, [file, module, pictures] {
        OpenedAhead opened{module, openLibrary(file, module), {}};
        if (!opened.lib)
            return opened;
        std::vector<QString> paths;
        for (const auto& [kind, name] : pictures)
            if (const QString found = pathIn(*opened.lib, kind, name); !found.isEmpty())
                paths.push_back(found);
        opened.pictures = decodePictures(paths);
        return opened;
    });
}

int fnOpenResourceLibrary(const std::string& path)
{
    std::optional<OpenedAhead> opened = gLibraryAhead.take(path);
    if (!opened) {
        const QString file = QFile::decodeName(QByteArray::fromStdString(path));
        if (!QFileInfo(file).isFile())
            return 0;
        const int module = gNextModule++;
        opened = OpenedAhead{module, openLibrary(file, module), {}};
    }
    if (!opened->lib)
        return 0;
    gLibraries.emplace(opened->module, std::move(*opened->lib));
    keepDecoded(std::move(opened->pictures));
    return opened->module;
}

void fnCloseResourceLibrary(int module)
{
    const auto it = gLibraries.find(module);
    if (it == gLibraries.end())
        return;
    gBitmapsAhead.drop();
    gDecodedAhead.clear();
    QResource::unregisterResource(it->second.file, it->second.root);
    gLibraries.erase(it);
}

void fnUnloadResourceLibrary()
{
    // A sound of the library may still play from it.
    platform::soundBackend().stop();
    platform::releaseSoundBackend();
    fnCloseResourceLibrary(fnGetResourceModule());
    fnSetResourceModule(0);
}

void fnReleaseResourcePages()
{
    const auto lib = gLibraries.find(fnGetResourceModule());
    if (lib == gLibraries.end())
        return;
    gBitmapsAhead.drop();
    gDecodedAhead.clear();
    // Clean pages of a read-only file mapping: the next read brings them back from the file.
    for (const auto& [start, length] : lib->second.mappings)
        ::madvise(start, length, MADV_DONTNEED);
}

void fnSetResourceModule(int module)
{
    fnSetStateInt(kStateResourceModule, module);
}

int fnGetResourceModule()
{
    return fnGetStateInt(kStateResourceModule);
}

QString fnResourcePath(ResourceKind kind, const std::string& name)
{
    const auto lib = gLibraries.find(fnGetResourceModule());
    return lib == gLibraries.end() ? QString() : pathIn(lib->second, kind, name);
}

namespace {

// The paths of these bitmaps that are not decoded yet, each once.
std::vector<QString> bitmapsToDecode(const std::vector<std::string>& names)
{
    std::vector<QString> paths;
    for (const std::string& name : names) {
        const QString path = fnResourcePath(ResourceKind::Bitmap, name);
        if (!path.isEmpty() && !gDecodedAhead.count(path) &&
            std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}

} // namespace

void fnDecodeResourceBitmapsAhead(const std::vector<std::string>& names)
{
    keepBitmapsDecodedAhead();
    const std::vector<QString> paths = bitmapsToDecode(names);
    if (paths.size() >= 2)
        keepDecoded(decodePictures(paths));
}

void fnStartDecodingResourceBitmaps(const std::vector<std::string>& names)
{
    keepBitmapsDecodedAhead();
    std::vector<QString> paths = bitmapsToDecode(names);
    if (!paths.empty())
        gBitmapsAhead.start(paths, [paths] { return decodePictures(paths); });
}

namespace {

// RGB32, or ARGB32 where the picture has an alpha channel.
void makeBitmapFormat(QImage& bitmap)
{
    if (!bitmap.isNull() && bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

bool fnLoadResourceBitmap(QImage& bitmap, const std::string& name)
{
    const QString path = fnResourcePath(ResourceKind::Bitmap, name);
    if (gBitmapsAhead.pending() && !path.isEmpty() &&
        std::find(gBitmapsAhead.key().begin(), gBitmapsAhead.key().end(), path) != gBitmapsAhead.key().end())
        keepBitmapsDecodedAhead();
    if (auto ahead = gDecodedAhead.extract(path)) {
        bitmap = std::move(ahead.mapped());
        makeBitmapFormat(bitmap);
    } else {
        bitmap = fnDecodeResourceBitmap(path);
    }
    return !bitmap.isNull();
}

QImage fnDecodeResourceBitmap(const QString& path)
{
    QImage bitmap = path.isEmpty() ? QImage() : QImage(path, "PNG");
    makeBitmapFormat(bitmap);
    return bitmap;
}

QCursor fnLoadResourceCursor(const std::string& name)
{
    const QString path = fnResourcePath(ResourceKind::Cursor, name);
    QImage image;
    if (auto ahead = gDecodedAhead.extract(path))
        image = std::move(ahead.mapped());
    else if (!path.isEmpty())
        image = QImage(path, "PNG");
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const QStringList hot = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    const int x = hot.size() == 2 ? hot[0].toInt() : 0;
    const int y = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), x, y);
}

// --- Sounds ----------------------------------------------------------------------------------------

namespace {

bool soundsEnabled()
{
    return fnGetSetting(kSounds_Enabled) == "Y";
}

// The name that no library holds: asking for it stops the playing sound.
constexpr const char* kStopSoundName = "_tmp_stop_";

} // namespace

void fnPlayWave(const std::string& name, unsigned flags)
{
    // The sound stays in the library; the backend plays it from there.
    flags |= kSndMemory;
    const QString path = fnResourcePath(ResourceKind::Wave, name);
    if (path.isEmpty()) {
        platform::soundBackend().stop();
        return;
    }
    const platform::SoundMode mode = (flags & kSndLoop)    ? platform::SoundMode::Loop
                                     : (flags & kSndAsync) ? platform::SoundMode::Async
                                                           : platform::SoundMode::Sync;
    platform::soundBackend().play(path, mode);
}

void fnPlaySoundAsync(const std::string& name, bool soundOn)
{
    if (soundOn && soundsEnabled())
        fnPlayWave(name, kSndAsync | kSndNoDefault);
}

void fnPlaySoundSync(const std::string& name, bool soundOn)
{
    if (soundOn && soundsEnabled())
        fnPlayWave(name, kSndNoDefault);
}

void fnPlaySoundLoop(const std::string& name, bool soundOn)
{
    if (soundOn && soundsEnabled())
        fnPlayWave(name, kSndAsync | kSndNoDefault | kSndLoop);
}

void fnStopSound()
{
    if (soundsEnabled())
        fnPlayWave(kStopSoundName, kSndAsync | kSndNoDefault);
}
