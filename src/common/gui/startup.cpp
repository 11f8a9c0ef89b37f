#include "common/gui/startup.h"

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/players.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/stale_files.h"
#include "common/util.h"
#include "platform/gui/sound.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <map>
#include <memory>

QImage* gCardBack = nullptr;
std::vector<QImage>* gTableImages = nullptr;
QImage* gDragImage = nullptr;
std::vector<QImage>* gCardImages = nullptr;
platform::BackgroundBuffer* gBackgroundBuffer = nullptr;
QImage* gTableBuffer = nullptr;
TMessageHandler gSavedMessageHandler = TMessageHandler::None;

namespace {

constexpr int kTableImageCount = 27;
constexpr int kDefaultCursor = 10;

// The screen cursors' resource names by number. Each cursor is made from its picture the first
// time it is asked for: making one takes a while, and a run may never show most of them.
std::map<int, std::string> gScreenCursorNames;
std::map<int, QCursor> gScreenCursors;
EngineStartup gEngineStartup;

// The seventeen string lists live as long as the program; made and freed means emptied here.
void clearStringLists()
{
    gCardTable.clear();
    if (gEngineStartup.clearTableLists)
        gEngineStartup.clearTableLists();
}

std::string programPath(const std::string& relative)
{
    return platform::joinPath(fnProgramFolder(), relative);
}

// The card set default and the colour advice depend on the screen.
bool fewColors(int colorCount)
{
    return colorCount <= kFewColors;
}

constexpr const char* kFirstSet[] = {"CUR_ARROW1A",      "CUR_ARROW2A",     "CUR_RIGHT_HAND1A",
                                     "CUR_RIGHT_HAND2A", "CUR_LEFT_HAND1A", "CUR_LEFT_HAND2A"};
constexpr const char* kSecondSet[] = {"CUR_ARROW1B",      "CUR_ARROW2B",     "CUR_RIGHT_HAND1B",
                                      "CUR_RIGHT_HAND2B", "CUR_LEFT_HAND1B", "CUR_LEFT_HAND2B"};

void registerCursors()
{
    gScreenCursors.clear();
    gScreenCursorNames.clear();
    for (int i = 0; i < 6; ++i) {
        gScreenCursorNames[10 + i] = kFirstSet[i];
        gScreenCursorNames[20 + i] = kSecondSet[i];
    }
}

void setMainGameWord(MainGameWord word, const StartupValue& value)
{
    switch (word) {
    case MainGameWord::None:
        break;
    case MainGameWord::FastSearchType:
        gMainGame->FastSearchType = fnToWord(value.number);
        break;
    case MainGameWord::StatisticsDisabled:
        gMainGame->StatisticsDisabled = fnToWord(value.number);
        break;
    case MainGameWord::HighlightMark:
        gMainGame->HighlightMark = fnToWord(value.number);
        break;
    case MainGameWord::RandomGameType:
        gMainGame->RandomGameType = fnToWord(value.number);
        break;
    case MainGameWord::AutoPlayAllGames:
        gMainGame->AutoPlayAllGames = fnToWord(value.number);
        break;
    }
}

// Step 5: rows 1 to 68 of the start-up table, with the actions that sit between them.
void readPreferences(StartupHost& host, const platform::IniFile& ini)
{
    const int colors = host.colorCount();
    bool toolBarLarge = false;
    for (int i = 0; i < kStartupPassRows; ++i) {
        const StartupKey& row = kStartupKeys[static_cast<std::size_t>(i)];
        const StartupValue value = fnReadStartupKey(ini, row, colors);
        switch (row.target) {
        case StartupTarget::Field:
        case StartupTarget::YesIfNotEmpty:
            fnSetSetting(row.field, value.text);
            break;
        case StartupTarget::ToolBarLarge:
            toolBarLarge = value.text == "Y";
            break;
        case StartupTarget::ToolBarFlat:
            host.setToolBarLarge(toolBarLarge, false);
            host.setToolBarFlat(value.text == "Y", false);
            if (fewColors(colors))
                host.showAdvice(
                    "Screen_Under_256_Colors", 0,
                    "At this time your video driver supports 256 colors or less. This program takes "
                    "advantage of the 16 bit (65,536 colors) or the 24 bit (16.8 million colors) "
                    "palettes or higher resolutions. \rIf your video driver allows High or True color "
                    "mode settings (16 bit or 24 bit), modify your screen resolution using the Display "
                    "Properties Settings in the Control Panel.");
            break;
        case StartupTarget::MainGameWord:
            setMainGameWord(row.word, value);
            break;
        case StartupTarget::RunCounter:
        case StartupTarget::AutoPlaySwitch:
            break; // read later in start-up
        }
        switch (row.after) {
        case StartupAfter::None:
            break;
        case StartupAfter::CheckCardSet:
            if (fnGetSetting(kCard) == "004")
                host.checkCardSetResource();
            break;
        case StartupAfter::ApplyCursor:
            host.setTableCursor(value.number);
            fnSetSetting(kCursor, std::to_string(value.number));
            fnSetSetting(kScoreMode, "01");
            break;
        }
    }
}

int settingNumber(SettingField field, int fallback)
{
    const std::string text = fnGetSetting(field);
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

// Step 6: values that would break the table are put right.
void repairRecord()
{
    if (settingNumber(kBack_Card, -1) == 0)
        fnSetSetting(kBack_Card, "001");
    if (settingNumber(kBackground_Col, -1) == 0)
        fnSetSetting(kBackground_Col, "-2147483633");
    if (fnGetSetting(kBackground_bmp).empty())
        fnSetSetting(kBackground_bmp, "0");
}

// Step 8: a first run gets three players. A list that holds players already keeps them (the
// current player's key may be missing or hidden by a damaged line), and its first is current.
void ensureFirstPlayer(std::vector<platform::IniFile::KeyWrite>& writes)
{
    if (!fnGetSetting(kCurrentPlayer).empty())
        return;
    const std::string listed = fnFirstListedPlayer();
    fnSetSetting(kCurrentPlayer, listed.empty() ? "Player 1" : listed);
    writes.push_back({kSectionPreference, "UserDefault", fnGetSetting(kCurrentPlayer)});
    if (listed.empty())
        for (const char* user : {"User001", "User002", "User003"})
            writes.push_back({kSectionUsers, user, std::string("Player ") + user[6]});
}

// Step 9.
void countRun(const platform::IniFile& ini, std::vector<platform::IniFile::KeyWrite>& writes)
{
    const StartupKey& row = kStartupKeys[68];
    const int runs = ini.readInteger(row.section, row.key, row.intDefault);
    if (runs < kRunCounterLimit)
        writes.push_back({row.section, row.key, std::to_string(runs + 1)});
}

// Step 11.
void loadAutoplay(StartupHost& host, const platform::IniFile& ini)
{
    const StartupKey& allGames = kStartupKeys[69];
    setMainGameWord(MainGameWord::AutoPlayAllGames, fnReadStartupKey(ini, allGames, 0));
    if (gMainGame->AutoPlayAllGames == 1) {
        const StartupValue on = fnReadStartupKey(ini, kStartupKeys[70], 0);
        if (on.text == "Y") {
            host.setAutoPlayChecked(false);
            host.autoPlayClick();
        }
    } else {
        host.syncAutoplayCommand(settingNumber(kGame, -1));
    }
}

// Step 17: a current game the catalogue does not know is no game.
void checkCurrentGame()
{
    const int game = settingNumber(kGame, -1);
    if (game >= 0 && gMainGame->GameNameOf(game).empty()) {
        fnSetSetting(kGame, "-001");
        fnSetSetting(kGame_name, "");
    }
}

void writeVersionMarker()
{
    // Never read: it is written only where no marker is, and needs no wait for the disk.
    platform::writeNewFile(programPath(kVersionMarkerName), std::string(kVersionMarkerLine) + "\r\n");
}

// Step 21: files of older versions, each group only when its first file is there.
void removeOldFiles()
{
    auto exists = [](const std::string& rel) { return platform::fileExists(programPath(rel)); };
    auto remove = [&](const std::string& rel) {
        if (exists(rel))
            fnDeleteFile(programPath(rel));
    };
    if (exists("IMAGES\\GAME0000.BMP"))
        for (int n = 0; n <= 100; ++n)
            remove("IMAGES\\GAME" + fnIntToZeroText(n, 4) + ".BMP");
    if (exists("IMAGES\\WB001.BMP"))
        for (int n = 0; n <= 25; ++n) {
            const std::string number = fnIntToZeroText(n, 3);
            remove("IMAGES\\WB" + number + ".BMP");
            remove("IMAGES\\WM" + number + ".BMP");
            remove("IMAGES\\WP" + number + ".BMP");
        }
    if (exists("IMAGES\\CB001C.BMP")) {
        for (int n = 1; n <= 5; ++n)
            for (const char* suit : {"C", "D", "H", "S"})
                remove("IMAGES\\CB" + fnIntToZeroText(n, 3) + suit + ".BMP");
        for (const char* size : {"CM", "CL"})
            for (const char* suit : {"C", "D", "H", "S"})
                remove(std::string("IMAGES\\") + size + "003" + suit + ".BMP");
    }
    remove("TORNVALE.DLL");
}

} // namespace

QCursor fnScreenCursor(int number)
{
    if (const auto made = gScreenCursors.find(number); made != gScreenCursors.end())
        return made->second;
    const auto name = gScreenCursorNames.find(number);
    if (name == gScreenCursorNames.end())
        return QCursor();
    return gScreenCursors[number] = fnLoadResourceCursor(name->second);
}

QCursor fnTableCursor(int number)
{
    return number == 10 || number == 20 ? QCursor() : fnScreenCursor(number);
}

void fnSetEngineStartup(const EngineStartup& engine)
{
    gEngineStartup = engine;
}

void fnCreateGlobals()
{
    gMainGame = new TMainGame();
    gMainGame->Init();
    gCardBack = new QImage();
    gTableImages = new std::vector<QImage>(kTableImageCount);
    gDragImage = new QImage(100, 200, QImage::Format_RGB32);
    gCardImages = new std::vector<QImage>(kCardImageCount);
    clearStringLists();
    gBackgroundBuffer = new platform::BackgroundBuffer();
    gTableBuffer = new QImage();
    fnCreateSettings();
}

void fnFreeGlobals()
{
    if (gMainGame)
        gMainGame->Done();
    delete gMainGame;
    gMainGame = nullptr;
    delete gCardBack;
    gCardBack = nullptr;
    delete gTableImages;
    gTableImages = nullptr;
    delete gDragImage;
    gDragImage = nullptr;
    delete gCardImages;
    gCardImages = nullptr;
    clearStringLists();
    delete gBackgroundBuffer;
    gBackgroundBuffer = nullptr;
    delete gTableBuffer;
    gTableBuffer = nullptr;
    gScreenCursors.clear();
    gScreenCursorNames.clear();
    fnFreeSettings();
    fnUnloadResourceLibrary();
}

void fnLoadResourceLibrary()
{
    const std::string path = programPath("DRK.RGF");
    const int module = fnOpenResourceLibrary(path);
    if (module < 32) {
        platform::services().messageBox(QApplication::applicationName().toStdString(),
                                        "Can't find/load " + platform::toLowerAscii(path),
                                        platform::BoxIcon::None, platform::BoxButtons::Ok);
        // A start that failed must not look like a clean exit to whoever started the program.
        platform::services().fatalExit(1);
    }
    fnSetResourceModule(module);
}

void fnInitSounds()
{
    const platform::IniFile ini = fnOpenConfig();
    fnSetSetting(kSounds_Enabled, ini.readString(kSectionPreference, "Sounds_Enabled", "Y"));
    const bool splash = ini.readString(kSectionPreference, "Sounds_Splash", "Y") == "Y";
    // The sound module is loaded after the main window is painted; the sound starts then.
    platform::whenSoundBackendLoaded([splash] { fnPlaySoundAsync("Splash", splash); });
}

void fnLoadStartup(StartupHost& host)
{
    // 1. Captions.
    host.expandMenuCaptions();
    platform::setApplicationTitle(kProgramTitle);

    // 2. Cursors.
    registerCursors();

    // 3. Run state.
    gSavedMessageHandler = TMessageHandler::None;
    gMainGame->DraggedCard = 0;
    gMainGame->RunSourceCard = 0;
    for (int flag : {rfHoldAndExit, rfIgnoreNextPress, rfGameInProgress, rfGameWon, rfWinAnimationRunning})
        fnSetRunFlag(flag, false);
    host.clearPeekedCard();
    fnSetRunFlag(rfStartupPending, true);
    fnSetRunFlag(rfClockRunning, false);
    gMainGame->LoadedFaceMode = 4;

    // 4. Help and data folder.
    host.setHelpFile(fnProgramFolder() + "tornvale.hlp>proc");
    const std::string dataFolder = programPath("Data");
    if (!fnDirectoryExists(dataFolder))
        platform::createDirectory(dataFolder); // a failure shows at the first write

    // 5. Preferences, from one reading of the file (a file of many lines must not be read for
    // every key).
    const platform::IniFile ini = fnOpenConfig().snapshot();
    readPreferences(host, ini);

    // 6. Repairs.
    repairRecord();
    host.startWorkAhead();
    struct FinishWorkAhead {
        StartupHost& host;
        ~FinishWorkAhead() { host.finishWorkAhead(); }
    } finishWorkAhead{host};

    // 7. Panels.
    host.showTime(fnGetSetting(kShow_Time) == "Y", false);
    host.showScore(fnGetSetting(kShow_Score) == "Y", false);

    // 8, 9. First player, run counter: one write of the file, as a first run writes both.
    std::vector<platform::IniFile::KeyWrite> writes;
    ensureFirstPlayer(writes);
    countRun(ini, writes);
    fnConfigWriteKeys(writes);

    // 10, 11.
    gMainGame->CardSizeSwitched = 2;
    loadAutoplay(host, ini);

    // 12, 13. Status bar, shadow.
    if (fnGetSetting(kStatusBar) == "N")
        host.hideStatusBar();
    gShadowOffset = fnGetSetting(kCards_Shadowed) == "N" ? 0 : 9;

    // 14, 15. Card table and empty piles.
    fnFillCardTable(gCardTable);
    if (gEngineStartup.installRoutines)
        gEngineStartup.installRoutines();

    // 16. Catalogue.
    const std::string gamesList = programPath("GAMES.DAT");
    fnCheckFile(gamesList);
    fnLoadGameCatalogue(gamesList);

    // 17, 18. Current game, card size, menus.
    checkCurrentGame();
    host.applyCardSize();
    host.initMenusAfterLoad();

    // 19. Activation and the random generator.
    host.installActivationHandler();
    platform::seedRandomFromClock();

    // 20, 21. Version marker, old files, and what interrupted writes left.
    writeVersionMarker();
    removeOldFiles();
    fnRemoveStaleTempFiles(dataFolder);

    // 22.
    gMainGame->SmallScreenAdviceShown = 0;
    gMainGame->CardSizeAdviceShown = 0;
    gMainGame->StockDealPending = 0;
    gMainGame->JokerValueState = -1;
}

int fnGetRunCount()
{
    const StartupKey& row = kStartupKeys[68];
    return fnOpenConfig().readInteger(row.section, row.key, row.intDefault);
}

void fnSaveShutdownSettings(bool autoPlayChecked)
{
    if (gMainGame->AutoPlayAllGames == 1)
        fnConfigWriteString(kSectionPreference, "AutoPlay", autoPlayChecked ? "Y" : "N");
    fnConfigWriteInteger(kSectionSettings, "Random_Game_Type", gMainGame->RandomGameType);
}

int fnProgramMain(QApplication& app, ProgramWindows& windows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fnCreateGlobals();
    // The library and the game list are read while the splash is made; steps 4 and 16 take
    // what was read and report its failures as they would have.
    fnOpenResourceLibraryAhead(programPath("DRK.RGF"), windows.picturesAhead());
    fnReadGameCatalogueAhead(programPath("GAMES.DAT"));
    windows.createAndShowSplash();
    QApplication::processEvents();
    fnLoadResourceLibrary();
    fnInitSounds();
    windows.createMainWindow();
    windows.repaintSplash();
    windows.loadMainWindowState();
    windows.repaintSplash();
    windows.createOpenGameDialog();
    windows.repaintSplash();
    windows.freeSplash();
    windows.paintMainWindow();
    fnReleaseResourcePages();
    QApplication::restoreOverrideCursor();
    windows.messageLoopStarts();
    return app.exec();
}
