// The resource library: registration, the case-blind name index, bitmaps, cursors and sounds.

#include "common/gui/resources.h"

#include "common/run_flags.h"
#include "common/settings.h"
#include "platform/gui/sound.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QResource>
#include <map>

namespace {

struct Library {
    QString file;
    QString root; // where its tree is mounted, ":" + root
    // (kind, name in capitals) -> resource path
    std::map<std::pair<ResourceKind, QString>, QString> index;
};

std::map<int, Library> gLibraries;
int gNextModule = 32; // handles below 32 mean failure

bool kindOfFolder(const QString& folder, ResourceKind& kind)
{
    if (folder == QLatin1String("bitmap"))
        kind = ResourceKind::Bitmap;
    else if (folder == QLatin1String("cursor"))
        kind = ResourceKind::Cursor;
    else if (folder == QLatin1String("wave"))
        kind = ResourceKind::Wave;
    else
        return false;
    return true;
}

} // namespace

int fnOpenResourceLibrary(const std::string& path)
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    if (!QFileInfo(file).isFile())
        return 0;
    const int module = gNextModule++;
    Library lib;
    lib.file = file;
    lib.root = QStringLiteral("/drk_module_%1").arg(module);
    if (!QResource::registerResource(lib.file, lib.root))
        return 0;
    // Every name once, in capitals: the program asks in whatever case its sources spell it.
    QDirIterator it(QLatin1Char(':') + lib.root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString resource = it.next();
        const QFileInfo info(resource);
        ResourceKind kind;
        if (kindOfFolder(info.dir().dirName(), kind))
            lib.index.emplace(std::make_pair(kind, info.completeBaseName().toUpper()), resource);
    }
    gLibraries.emplace(module, std::move(lib));
    return module;
}

void fnCloseResourceLibrary(int module)
{
    const auto it = gLibraries.find(module);
    if (it == gLibraries.end())
        return;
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
    if (lib == gLibraries.end())
        return {};
    const auto it = lib->second.index.find({kind, QString::fromLatin1(name.c_str()).toUpper()});
    return it == lib->second.index.end() ? QString() : it->second;
}

bool fnLoadResourceBitmap(QImage& bitmap, const std::string& name)
{
    const QString path = fnResourcePath(ResourceKind::Bitmap, name);
    bitmap = path.isEmpty() ? QImage() : QImage(path, "PNG");
    if (bitmap.isNull())
        return false;
    if (bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

QCursor fnLoadResourceCursor(const std::string& name)
{
    const QString path = fnResourcePath(ResourceKind::Cursor, name);
    const QImage image = path.isEmpty() ? QImage() : QImage(path, "PNG");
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
