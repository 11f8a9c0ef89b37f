// The built DRK.RGF against the manifest: every name the program can ask for is there, of its
// kind and size, and nothing else is; a library that lacks a name is caught.

#include "common/gui/resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <gtest/gtest.h>
#include <set>

namespace {

// Compares the library with the manifest in both directions: problemsOf looks up each manifest
// entry in the library, and another test looks up each library file in the manifest. Opening a
// library gives a module number, where a value under 32 means failure. Lookups by name go through
// the current module, which is global state, so the code selects the opened module, does its
// lookups, then puts the previous one back before closing. The last test packs a library with two
// entries left out, to prove that problemsOf reports such gaps.
const QString kLibrary = QStringLiteral(QUESSALY_PROGRAM_DIR "/DRK.RGF");
const QString kManifest = QStringLiteral(QUESSALY_SOURCE_DIR "/tools/resource_painter/manifest.txt");
const QString kRcc = QStringLiteral("/usr/lib/qt6/libexec/rcc");

// One manifest line. The kind is also the name of the library folder that holds the resource;
// width and height are pixels and are not checked for waves.
struct Entry {
    QString kind;
    QString name;
    int width = 0;
    int height = 0;
};

std::vector<Entry> readManifest()
{
    // An unreadable file gives an empty list, which SetUp turns into a failure.
    std::vector<Entry> entries;
    QFile f(kManifest);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splitting at runs of white space lets the manifest align its columns; the line is
        // already trimmed, so no empty field comes first.
        const QStringList p = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (p.size() != 4)
            continue;
        entries.push_back({p[0], p[1], p[2].toInt(), p[3].toInt()});
    }
    return entries;
}

ResourceKind kindOf(const QString& kind)
{
    if (kind == QLatin1String("cursor"))
        return ResourceKind::Cursor;
    if (kind == QLatin1String("wave"))
        return ResourceKind::Wave;
    return ResourceKind::Bitmap;
}

// A PCM WAVE with some sound in it.
bool isPcmWave(const QByteArray& b)
{
    // The length test comes first because the reads below reach up to byte 43. The fixed offsets
    // fit the plain 44-byte header, with a 16-byte format block and the data block right behind
    // it.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ")
        return false;
    const auto format = qFromLittleEndian<quint16>(b.constData() + 20);
    const auto bits = qFromLittleEndian<quint16>(b.constData() + 34);
    const auto dataBytes = qFromLittleEndian<quint32>(b.constData() + 40);
    // The sound must fit in the file: 1000 data bytes need at least 1044 in all, and further bytes
    // behind them are allowed.
    return format == 1 && bits == 16 && b.mid(36, 4) == "data" && dataBytes > 0 &&
           static_cast<qsizetype>(dataBytes) + 44 <= b.size();
}

// Every problem of a library against the manifest, one line each; empty when it is complete.
std::vector<std::string> problemsOf(const QString& libraryFile, const std::vector<Entry>& manifest)
{
    std::vector<std::string> problems;
    const int module = fnOpenResourceLibrary(QFile::encodeName(libraryFile).toStdString());
    // Returning here needs no clean-up, since the current module has not been changed yet.
    if (module < 32)
        return {"cannot open " + libraryFile.toStdString()};
    const int previous = fnGetResourceModule();
    fnSetResourceModule(module);
    for (const Entry& e : manifest) {
        const std::string name = e.name.toStdString();
        const QString path = fnResourcePath(kindOf(e.kind), name);
        if (path.isEmpty()) {
            problems.push_back(name + ": missing");
            // A missing name gives just this one line, without follow-up complaints about its
            // size; the test with the cut library compares the exact list.
            continue;
        }
        if (e.kind == QLatin1String("wave")) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || !isPcmWave(f.readAll()))
                problems.push_back(name + ": not a PCM WAVE");
            continue;
        }
        QImage img;
        if (e.kind == QLatin1String("bitmap")) {
            if (!fnLoadResourceBitmap(img, name))
                problems.push_back(name + ": cannot be loaded");
        } else {
            img = QImage(path);
            // The hot spot is a text "x,y" stored in the picture. Without it the split gives one
            // empty part, so the count of 2 also catches a missing text. In a cursor 32 pixels
            // wide, x may be 0 to 31.
            const QStringList hot = img.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
            if (hot.size() != 2 || !img.rect().contains(hot[0].toInt(), hot[1].toInt()))
                problems.push_back(name + ": no hot spot inside the cursor");
        }
        if (img.size() != QSize(e.width, e.height))
            problems.push_back(name + ": " + std::to_string(img.width()) + " x " +
                               std::to_string(img.height()) + " instead of the manifest's size");
    }
    // Put back before closing, so that the current module does not refer to a closed library.
    fnSetResourceModule(previous);
    fnCloseResourceLibrary(module);
    return problems;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

class ResourceLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        manifest = readManifest();
        // Fatal, because with an empty manifest problemsOf would have nothing to look up and would
        // report a complete library.
        ASSERT_FALSE(manifest.empty()) << "cannot read " << kManifest.toStdString();
        ASSERT_TRUE(QFile::exists(kLibrary)) << "the build has not painted " << kLibrary.toStdString();
    }
    std::vector<Entry> manifest;
};

TEST_F(ResourceLibrary, HoldsEveryNameOfTheManifestAtItsKindAndSize)
{
    const auto problems = problemsOf(kLibrary, manifest);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ResourceLibrary, HoldsNothingTheManifestDoesNotName)
{
    std::set<QString> named;
    // Upper case makes the comparison ignore the case of names, and the kind in front keeps a
    // bitmap and a wave of the same name apart.
    for (const Entry& e : manifest)
        named.insert(e.kind + QLatin1Char('/') + e.name.toUpper());
    const int module = fnOpenResourceLibrary(QFile::encodeName(kLibrary).toStdString());
    ASSERT_GE(module, 32);
    QDirIterator it(QStringLiteral(":/drk_module_%1").arg(module), QDir::Files, QDirIterator::Subdirectories);
    std::vector<std::string> extra;
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // For module 32, ":/drk_module_32/bitmap/db011.png" becomes "bitmap/DB011". The folder
        // name keeps its case, so it must match the manifest's kind exactly.
        const QString key = info.dir().dirName() + QLatin1Char('/') + info.completeBaseName().toUpper();
        if (!named.count(key))
            extra.push_back(key.toStdString());
    }
    fnCloseResourceLibrary(module);
    EXPECT_TRUE(extra.empty()) << joined(extra);
}

TEST_F(ResourceLibrary, ManifestNamesEachResourceOnceWhateverTheCase)
{
    std::set<QString> seen;
    for (const Entry& e : manifest)
        EXPECT_TRUE(seen.insert(e.kind + QLatin1Char('/') + e.name.toUpper()).second) << e.name.toStdString();
}

TEST_F(ResourceLibrary, FaceGridsAreFiveByThreeCellsOfTheirCardSize)
{
    static const std::map<QChar, QSize> sizes = {{QLatin1Char('S'), {85, 115}},
                                                 {QLatin1Char('B'), {71, 96}},
                                                 {QLatin1Char('M'), {59, 80}},
                                                 {QLatin1Char('L'), {25, 32}}};
    // CB001H splits into size letter B and set 001, with H as the suit. Names that do not fit the
    // pattern are skipped.
    const QRegularExpression face(QStringLiteral("^C([SBML])(\\d{3})[HDCS]$"));
    const int module = fnOpenResourceLibrary(QFile::encodeName(kLibrary).toStdString());
    ASSERT_GE(module, 32);
    const int previous = fnGetResourceModule();
    fnSetResourceModule(module);
    std::set<QString> setsAtB;
    int grids = 0;
    for (const Entry& e : manifest) {
        const auto m = face.match(e.name);
        if (!m.hasMatch())
            continue;
        ++grids;
        const QSize cell = sizes.at(m.captured(1).at(0));
        if (m.captured(1) == QLatin1String("B"))
            setsAtB.insert(m.captured(2));
        QImage grid;
        ASSERT_TRUE(fnLoadResourceBitmap(grid, e.name.toStdString())) << e.name.toStdString();
        // At size B this is 5 x 71 = 355 by 3 x 96 = 288 pixels.
        EXPECT_EQ(grid.size(), QSize(5 * cell.width(), 3 * cell.height())) << e.name.toStdString();
        // Each of the 13 cells holds a card: white inside, its corner group outside.
        for (int i = 0; i < 13; ++i) {
            // Cells run row by row: cell 7 is column 2 of row 1, so at size B it starts at (142,
            // 96). The last two of the 15 cells are not looked at.
            const QPoint origin((i % 5) * cell.width(), (i / 5) * cell.height());
            const QRgb corner = grid.pixel(origin);
            // Taken two rows below the top edge at half the width, inside the card. A grid of one
            // plain colour fails, as both pixels would be equal.
            const QRgb middle = grid.pixel(origin + QPoint(cell.width() / 2, 2));
            EXPECT_NE(corner, middle) << e.name.toStdString() << " cell " << i;
        }
    }
    fnSetResourceModule(previous);
    fnCloseResourceLibrary(module);
    // Four suits at four sizes for each set; 001 and 003 are the sets the program falls back on.
    EXPECT_EQ(grids % 16, 0);
    // Needed beside the test above, because a count of 0 grids also divides by 16.
    EXPECT_GE(setsAtB.size(), 3u);
    EXPECT_TRUE(setsAtB.count(QStringLiteral("001")));
    EXPECT_TRUE(setsAtB.count(QStringLiteral("003")));
}

TEST_F(ResourceLibrary, LacksSet004SoThatItsFallbackIsReal)
{
    const int module = fnOpenResourceLibrary(QFile::encodeName(kLibrary).toStdString());
    ASSERT_GE(module, 32);
    const int previous = fnGetResourceModule();
    fnSetResourceModule(module);
    QImage img;
    EXPECT_FALSE(fnLoadResourceBitmap(img, "CB004H"));
    // The second load shows that the first one failed for want of the name and not because the
    // library was not selected.
    EXPECT_TRUE(fnLoadResourceBitmap(img, "CB001H"));
    fnSetResourceModule(previous);
    fnCloseResourceLibrary(module);
}

TEST_F(ResourceLibrary, ALibraryWithoutOneNameIsCaught)
{
    // Repack the built library without one of its pictures and without one sound.
    const int module = fnOpenResourceLibrary(QFile::encodeName(kLibrary).toStdString());
    ASSERT_GE(module, 32);
    const QString root = QStringLiteral(":/drk_module_%1").arg(module);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray qrc = "<RCC><qresource prefix=\"/\">\n";
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Drops the root and the slash behind it, leaving a path such as "bitmap/DB011.png" that
        // serves both for the copy and for the collection.
        const QString relative = path.mid(root.size() + 1);
        if (relative == QLatin1String("bitmap/DB011.png") || relative == QLatin1String("wave/Won.wav"))
            continue;
        // QFile::copy does not create folders, so the one for the kind must exist first.
        QDir(dir.path()).mkpath(QFileInfo(relative).path());
        ASSERT_TRUE(QFile::copy(path, dir.filePath(relative)));
        qrc += "<file>" + relative.toUtf8() + "</file>\n";
    }
    // Closed only after the loop, as the files are copied out of the open module.
    fnCloseResourceLibrary(module);
    qrc += "</qresource></RCC>\n";
    // rcc resolves the listed paths against the folder of the collection file, so it has to lie
    // beside the copied folders.
    QFile qrcFile(dir.filePath(QStringLiteral("cut.qrc")));
    ASSERT_TRUE(qrcFile.open(QIODevice::WriteOnly));
    qrcFile.write(qrc);
    // Closing flushes the text to disk before rcc reads it.
    qrcFile.close();
    const QString cut = dir.filePath(QStringLiteral("cut.rgf"));
    QProcess rcc;
    // With --binary rcc writes a library that can be opened at run time instead of C++ source.
    rcc.start(kRcc, {QStringLiteral("--binary"), qrcFile.fileName(), QStringLiteral("-o"), cut});
    ASSERT_TRUE(rcc.waitForFinished(60000));
    ASSERT_EQ(rcc.exitCode(), 0) << rcc.readAllStandardError().toStdString();

    const auto problems = problemsOf(cut, manifest);
    // The whole list is compared, in manifest order, so the repacked library must also be free of
    // problems in the entries that were kept.
    EXPECT_EQ(problems, (std::vector<std::string>{"DB011: missing", "Won: missing"}));
}

} // namespace
