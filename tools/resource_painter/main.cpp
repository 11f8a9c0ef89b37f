// The resource painter: paints every entry of the manifest into a staging folder and writes the
// resource collection file that rcc packs into DRK.RGF.
//
//   resource_painter --manifest FILE --cards FOLDER --staging FOLDER [--sheets FOLDER]

#include "painter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>

using namespace painter;

namespace {

// Turns the manifest into a staging folder of PNG and WAV files plus the list of them that rcc
// reads. main prepares Qt and turns an exception into exit code 1; run checks its arguments,
// empties the staging folder and walks through the entries in order. Sounds and cursors are chosen
// by kind and other pictures by name: this function tries the card faces first, then the patterns
// from top to bottom, and the first match paints. TREE is not tied to the start of the name, so a
// new family with TREE in its names must stand above it.
QImage paintBitmap(const ManifestEntry& e, const QString& cards)
{
    struct Family {
        const char* pattern;
        QImage (*paint)(const ManifestEntry&);
    };
    static const Family families[] = {
        {"^JOKER_[SBML]$", paintJoker},
        {"^D[SBML]\\d{3}$", paintBack},
        {"^W[SBML](\\d{3}|_WASTE|_TABLEAU)$", paintMark},
        {"^SHADOW_[SBML][12]$", paintShadow},
        {"^3D_BORDER_[SBML][12]$", paintStackEdge},
        {"^B\\d{3}$", paintBackground},
        {"^TB_", paintGlyph},
        {"TREE", paintTreeIcon},
        {"^PROG_", paintFactIcon},
        {"^SUIT_", paintSuitPicture},
        {"^FORM_", paintFormPicture},
    };
    static const QRegularExpression face(QStringLiteral("^C[SBML]\\d{3}[HDCS]$"));
    if (face.match(e.name).hasMatch())
        return paintFaceGrid(e, cards);
    for (const auto& f : families)
        if (QRegularExpression(QLatin1String(f.pattern)).match(e.name).hasMatch())
            return f.paint(e);
    throw PaintError("no painter for " + e.name.toStdString());
}

// The game previews are pictures of the table as the program draws it; the second stage
// (tools/game_previews) draws them once this library exists.
bool isGamePreview(const ManifestEntry& e)
{
    // Both the kind and the complete name must fit: GAME0001 is left out of this stage only as a
    // bitmap, and GAME001 is not a preview at all.
    static const QRegularExpression preview(QStringLiteral("^GAME\\d{4}$"));
    return e.kind == QLatin1String("bitmap") && preview.match(e.name).hasMatch();
}

// Replaces an existing file but does not create folders, so the target folder must exist already.
// Writing fewer bytes than asked counts as a failure too.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes) != static_cast<qint64>(bytes.size()))
        throw PaintError("cannot write " + path.toStdString());
}

// Returns the word that follows the name, wherever the pair stands. A name in last place has no
// value and counts as missing; an optional one then gives an empty string.
QString argument(const QStringList& args, const QString& name, bool required = true)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) {
        if (required)
            throw PaintError("missing " + name.toStdString());
        return {};
    }
    return args.at(i + 1);
}

// What can fail early is done before anything is deleted: with a missing argument, card folder or
// typeface the old staging folder is still intact.
int run(const QStringList& args)
{
    const QString manifestPath = argument(args, QStringLiteral("--manifest"));
    const QString cards = argument(args, QStringLiteral("--cards"));
    const QString staging = argument(args, QStringLiteral("--staging"));
    const QString sheets = argument(args, QStringLiteral("--sheets"), false);
    if (!QDir(cards).exists())
        throw PaintError("no card themes in " + cards.toStdString() + " (package gnome-cards-data)");
    loadFonts();

    // A malformed manifest throws here, still ahead of the deletion below.
    const std::vector<ManifestEntry> entries = readManifest(manifestPath);
    // Start from an empty staging folder, so that nothing the manifest dropped is packed.
    QDir(staging).removeRecursively();
    // The kinds serve as folder names as well, and the file paths below are built from them. They
    // have to be made again because the whole staging folder has just been removed.
    for (const char* kind : {"bitmap", "cursor", "wave"})
        if (!QDir().mkpath(staging + QLatin1Char('/') + QLatin1String(kind)))
            throw PaintError("cannot make " + staging.toStdString());

    QSet<QString> seen;
    std::size_t previews = 0;
    std::map<QString, QImage> pictures;
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const ManifestEntry& e : entries) {
        // Builds the error but does not throw it; the callers write throw themselves. It adds the
        // entry's name and manifest line to the message.
        const auto where = [&e](const std::string& what) {
            return PaintError(e.name.toStdString() + " (manifest line " + std::to_string(e.line) +
                              "): " + what);
        };
        // Comparing in upper case makes Card_up and CARD_UP a clash. The test comes before the
        // preview test, so skipped previews are checked for double names as well.
        if (seen.contains(e.name.toUpper()))
            throw where("named twice (names do not differ by case)");
        seen.insert(e.name.toUpper());
        if (isGamePreview(e)) {
            ++previews;
            continue;
        }
        QString file;
        if (e.kind == QLatin1String("wave")) {
            file = QStringLiteral("wave/") + e.name + QStringLiteral(".wav");
            writeFile(staging + QLatin1Char('/') + file, synthesizeSound(e));
        } else {
            // Any kind other than wave and cursor is treated as a bitmap and has to find its
            // painter by name.
            const QImage img = e.kind == QLatin1String("cursor") ? paintCursor(e) : paintBitmap(e, cards);
            // The manifest decides the size; a painter that returns another one stops the run
            // before the picture is saved.
            if (img.size() != QSize(e.width, e.height))
                throw where("painted at " + std::to_string(img.width()) + " x " +
                            std::to_string(img.height()));
            file = e.kind + QLatin1Char('/') + e.name + QStringLiteral(".png");
            if (!img.save(staging + QLatin1Char('/') + file, "PNG"))
                throw where("cannot save the picture");
            // Kept in memory for the contact sheets, which are written after the loop. Sounds
            // never get here.
            pictures[e.name] = img;
        }
        // The path is relative to the staging folder, where drk.qrc itself is written, so rcc
        // finds the files beside it.
        qrc += "  <file>" + file.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    writeFile(staging + QStringLiteral("/drk.qrc"), qrc);
    if (!sheets.isEmpty())
        writeContactSheets(pictures, sheets);
    std::printf("resource_painter: %zu resources painted, %zu previews left to the second stage\n",
                entries.size() - previews, previews);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must happen before the application object is made, because that is when Qt loads its
    // platform plugin. With offscreen the painter runs without a display; a value set by the user
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The card themes use SVG features that Qt Svg skips; its warnings say nothing we can act on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg=false"));
    QGuiApplication app(argc, argv);
    try {
        return run(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resource_painter: %s\n", e.what());
        return 1;
    }
}
