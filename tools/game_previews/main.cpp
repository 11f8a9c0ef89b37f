// The game previews: the second stage of DRK.RGF. Every game of the built catalogue is dealt from
// one fixed game number, laid out on a 1024-pixel table, drawn with the program's own table
// drawing over the library that the resource painter made, and reduced to the 300 x 185 picture
// of the "Open a game" dialog. The pictures join the painter's staging folder and a resource
// collection file that lists them too, which rcc then packs into the final DRK.RGF.
//
//   game_previews --manifest FILE --library BASE.RGF --games GAMES.DAT --staging FOLDER --qrc OUT
//                 [--sheet FILE] [--deals FILE]
//
// --sheet writes the previews side by side; --deals the whole dealt table of every game, reduced
// and named, so that a layout fault of any game shows at a glance.

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/deal.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "engine/table_model.h"
#include "platform/gui/sound.h"
#include "platform/services.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/pile_layout.h"
#include "table/table_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kTableWidth = 1024;
constexpr int kTableHeight = 768;
constexpr int kTop = 5;
constexpr int kMargin = 10;
constexpr double kLargestScale = 0.6;
constexpr const char* kGameNumber = "1234567890123";

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A box means something the previews depend on went wrong: the build stops.
class FailingServices final : public platform::Services {
public:
    int messageBox(const std::string& caption, const std::string& text, platform::BoxIcon,
                   platform::BoxButtons) override
    {
        throw Failure("the program's drawing asked: " + caption + ": " + text);
    }
    void beep(int) override {}
    bool openUrl(const QUrl&) override { return false; }
    [[noreturn]] void fatalExit(int status) override
    {
        throw Failure("the program's drawing ended with status " + std::to_string(status));
    }
};

QString argument(const QStringList& args, const QString& name, bool required = true)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) {
        if (required)
            throw Failure("missing " + name.toStdString());
        return {};
    }
    return args.at(i + 1);
}

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The preview entries of the manifest: "bitmap GAME" + 4 digits with their size.
std::map<int, QSize> previewEntries(const QString& manifest)
{
    QFile f(manifest);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure("cannot read " + manifest.toStdString());
    static const QRegularExpression entry(QStringLiteral("^bitmap\\s+GAME(\\d{4})\\s+(\\d+)\\s+(\\d+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::map<int, QSize> previews;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QRegularExpressionMatch m = entry.match(in.readLine().trimmed());
        if (m.hasMatch())
            previews[m.captured(1).toInt()] = QSize(m.captured(2).toInt(), m.captured(3).toInt());
    }
    return previews;
}

std::vector<int> catalogueNumbers()
{
    std::vector<int> numbers;
    for (const std::string& line : gMainGame->GameCatalogue) {
        int n = 0;
        if (line.size() >= 7 && fnParseFieldNumber(line.substr(4, 3), n))
            numbers.push_back(n);
    }
    return numbers;
}

// The dealt table of one game, as the program draws it on a 1024 x 768 table.
void drawGame(int number, const std::string& gamesDat)
{
    fnSetSetting(kGame, fnIntToZeroText(number, 4));
    gGameDef.fill(0);
    if (!fnLoadGameDefFile(gamesDat, number))
        throw Failure("game " + std::to_string(number) + " cannot be loaded");
    fnSetFanSteps();
    fnSetPilesOffTable();
    fnInitPiles();
    fnSaveRestoreEmptyRules(1);
    fnSetSetting(kDealNumber, kGameNumber);
    if (!fnDealGame())
        throw Failure("game " + std::to_string(number) + " cannot be dealt");
    fnSetRunFlag(rfGameInProgress, true);
    fnLayOutCurrentGame(kTableWidth, kTableHeight, kTableHeight - 1, kTop);
    platform::Canvas table = fnTableCanvas();
    drawingHooks().applyBackground(table);
    fnDrawTable(table, false);
    fnSetRunFlag(rfGameInProgress, false);
}

// What of the table is not background.
QRect drawnArea(const QImage& table, QRgb background)
{
    QRect area;
    for (int y = 0; y < table.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(table.constScanLine(y));
        int left = -1, right = -1;
        for (int x = 0; x < table.width(); ++x)
            if ((line[x] & 0xFFFFFFu) != (background & 0xFFFFFFu)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left >= 0)
            area |= QRect(left, y, right - left + 1, 1);
    }
    return area;
}

// The cards of the table, reduced into the preview's box and centred, on the table's own green,
// so that the dialog's transparent colour (the picture's pixel at 0, 0) is the table. Small
// tables are not blown up beyond kLargestScale, so that cards keep a card's proportion to the box.
QImage preview(const QImage& table, QSize size)
{
    const QRgb green = platform::rgbOf(fnDefaultTableColor());
    QImage out(size, QImage::Format_RGB32);
    out.fill(green);
    QRect area = drawnArea(table, green);
    if (area.isEmpty())
        return out;
    area.adjust(-kMargin, -kMargin, kMargin, kMargin);
    const double scale = std::min({static_cast<double>(size.width()) / area.width(),
                                   static_cast<double>(size.height()) / area.height(), kLargestScale});
    const QSize reducedSize(static_cast<int>(area.width() * scale), static_cast<int>(area.height() * scale));
    QImage source(area.size(), QImage::Format_RGB32);
    source.fill(green);
    {
        QPainter p(&source);
        p.drawImage(QPoint(0, 0), table, area);
    }
    const QImage reduced = source.scaled(reducedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((size.width() - reduced.width()) / 2, (size.height() - reduced.height()) / 2, reduced);
    return out;
}

void writeSheet(const std::map<int, QImage>& pictures, const QString& file)
{
    if (pictures.empty())
        return;
    const QSize cell = pictures.begin()->second.size() + QSize(8, 8);
    constexpr int kColumns = 4;
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    QImage sheet(cell.width() * kColumns, cell.height() * rows, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int i = 0;
    for (const auto& [number, picture] : pictures) {
        p.drawImage((i % kColumns) * cell.width() + 4, (i / kColumns) * cell.height() + 4, picture);
        ++i;
    }
    p.end();
    QDir().mkpath(QFileInfo(file).absolutePath());
    sheet.save(file, "PNG");
}

// One reduced first deal under its game's number and name.
struct DealPicture {
    QString title;
    QImage table;
};

void writeDealSheet(const std::vector<DealPicture>& deals, const QString& file)
{
    if (deals.empty())
        return;
    constexpr int kColumns = 5;
    constexpr int kTitle = 16;
    const QSize cell = deals.front().table.size() + QSize(8, 8 + kTitle);
    const int rows = static_cast<int>((deals.size() + kColumns - 1) / kColumns);
    QImage sheet(cell.width() * kColumns, cell.height() * rows, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * cell.width() + 4;
        const int y = static_cast<int>(i / kColumns) * cell.height() + 4;
        p.setPen(Qt::black);
        p.drawText(QRect(x, y, cell.width() - 8, kTitle), Qt::AlignLeft | Qt::AlignVCenter, deals[i].title);
        p.drawImage(x, y + kTitle, deals[i].table);
        p.setPen(Qt::gray);
        p.drawRect(
            QRect(x, y + kTitle, deals[i].table.width(), deals[i].table.height()).adjusted(-1, -1, 0, 0));
    }
    p.end();
    QDir().mkpath(QFileInfo(file).absolutePath());
    sheet.save(file, "PNG");
}

int run(const QStringList& args)
{
    const QString manifest = argument(args, QStringLiteral("--manifest"));
    const QString library = argument(args, QStringLiteral("--library"));
    const std::string gamesDat = local(argument(args, QStringLiteral("--games")));
    const QString staging = argument(args, QStringLiteral("--staging"));
    const QString qrcOut = argument(args, QStringLiteral("--qrc"));
    const QString sheet = argument(args, QStringLiteral("--sheet"), false);
    const QString dealSheet = argument(args, QStringLiteral("--deals"), false);

    FailingServices services;
    platform::installServices(&services);
    // The previews play nothing; no sound device is opened.
    platform::SilentSoundBackend silence;
    platform::installSoundBackend(&silence);
    fnCreateGlobals();
    // A program folder of its own: nothing of the build is read or written as settings.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Failure("no temporary folder");
    fnSetProgramFolder(local(folder.path()));
    fnSetSetting(kConfigFileName, kDefaultConfigFileName);

    const int module = fnOpenResourceLibrary(local(library));
    if (module < 32)
        throw Failure("cannot open " + library.toStdString());
    fnSetResourceModule(module);
    fnFillCardTable(gCardTable);
    fnInitPiles();
    if (!fnLoadGameCatalogue(gamesDat) || gMainGame->GameCatalogue.empty())
        throw Failure("no catalogue in " + gamesDat);

    fnSetSetting(kCardSizeLetter, "B");
    fnSetSetting(kCard, "001");
    fnSetSetting(kBack_Card, "011");
    fnSetSetting(kCustomized_Cards_Set, "N");
    fnSetSetting(kCustomized_Deck, "N");
    fnSetSetting(kPiles_TT, "N");
    fnSetSetting(kCards_Shadowed, "N");
    fnSetSetting(kScoreMode, "01");
    fnSetTableScreenSize(kTableWidth, kTableHeight);
    *gTableBuffer = QImage(kTableWidth, kTableHeight, platform::kBitmapFormat);
    gBackgroundBuffer->resize(kTableWidth, kTableHeight);
    fnApplyCardSize();

    // The manifest and the catalogue name the same games.
    const std::map<int, QSize> entries = previewEntries(manifest);
    const std::vector<int> games = catalogueNumbers();
    for (int number : games)
        if (entries.find(number) == entries.end())
            throw Failure("GAME" + fnIntToZeroText(number, 4) + " is not in " + manifest.toStdString());
    for (const auto& [number, size] : entries)
        if (std::find(games.begin(), games.end(), number) == games.end())
            throw Failure("GAME" + fnIntToZeroText(number, 4) + " names no game of " + gamesDat);

    std::map<int, QImage> pictures;
    std::vector<DealPicture> deals;
    QByteArray files;
    for (int number : games) {
        const QString name = QStringLiteral("GAME%1").arg(number, 4, 10, QLatin1Char('0'));
        drawGame(number, gamesDat);
        const QImage picture = preview(*gTableBuffer, entries.at(number));
        const QString file = QStringLiteral("bitmap/") + name + QStringLiteral(".png");
        if (!picture.save(staging + QLatin1Char('/') + file, "PNG"))
            throw Failure("cannot write " + file.toStdString());
        pictures[number] = picture;
        if (!dealSheet.isEmpty())
            deals.push_back({QStringLiteral("%1  %2").arg(number).arg(
                                 QString::fromLatin1(gMainGame->GameNameOf(number).c_str())),
                             gTableBuffer->scaled(kTableWidth / 3, kTableHeight / 3, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation)});
        files += "  <file>" + file.toUtf8() + "</file>\n";
    }

    // The painter's collection with the previews added.
    QFile base(staging + QStringLiteral("/drk.qrc"));
    if (!base.open(QIODevice::ReadOnly))
        throw Failure("cannot read the painter's drk.qrc in " + staging.toStdString());
    QByteArray qrc = base.readAll();
    const qsizetype end = qrc.lastIndexOf("</qresource>");
    if (end < 0)
        throw Failure("the painter's drk.qrc has no resource list");
    qrc.insert(end, files);
    QFile out(qrcOut);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qrc) != qrc.size())
        throw Failure("cannot write " + qrcOut.toStdString());
    out.close();
    if (!sheet.isEmpty())
        writeSheet(pictures, sheet);
    if (!dealSheet.isEmpty())
        writeDealSheet(deals, dealSheet);

    fnSetResourceModule(0);
    fnCloseResourceLibrary(module);
    fnFreeGlobals();
    platform::installServices(nullptr);
    platform::installSoundBackend(nullptr);
    std::printf("game_previews: %zu previews drawn\n", games.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return run(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_previews: %s\n", e.what());
        return 1;
    }
}
