#pragma once
// The settings record gSettings: the player's preferences and some live game state as
// fixed-position text fields, addressed by (position, width). Most fields mirror a key of the
// configuration file DATA\Cfg.dat, which every writer reaches through the helpers at the end.

#include "platform/ini_file.h"

#include <array>
#include <string>

// Three texts of 250 characters: positions 1-249 are text 1, 251-499 text 2 (position - 250),
// 501-999 text 3 (position - 500), which grows when a field beyond its end is written.
struct TSettingsRecord {
    std::array<std::string, 3> texts;
};

extern TSettingsRecord gSettings;

constexpr int kSettingsTextLength = 250;
constexpr int kSettingsPositionLimit = 1000; // positions from here on hold nothing

// A field is its position and width.
struct SettingField {
    int pos;
    int width;
};

// Writes a left-aligned value: leading spaces dropped, padded with spaces or cut to the width.
// Positions below 1, 250, 500 and from 1000 on are ignored.
void fnSetSetting(int position, int width, const std::string& value);
// Reads width characters from the position without trailing spaces; empty where no field can be.
std::string fnGetSetting(int position, int width);
inline void fnSetSetting(SettingField f, const std::string& value)
{
    fnSetSetting(f.pos, f.width, value);
}
inline std::string fnGetSetting(SettingField f)
{
    return fnGetSetting(f.pos, f.width);
}

// With true: the three texts blanked, ProgramFolder from the executable's folder, ConfigFileName
// "DATA\Cfg.dat". With false: nothing.
void fnInitSettings(bool create);
void fnCreateSettings();
void fnFreeSettings();

// ProgramFolder (501/200) is kept whole beside the record, since a path may be longer than the
// field: fnGetSetting(501, 200) returns it and fnSetSetting(501, 200, ...) sets it. It always ends
// with '/' (unless empty). It is a file-system path, not CP1252 text.
void fnSetProgramFolder(const std::string& folder);
std::string fnProgramFolder();
// ProgramFolder + ConfigFileName, resolved.
std::string fnConfigFilePath();

// The record's layout. Each field is named by the [Preference] key it mirrors, or by a name of
// its own where it has none.
constexpr SettingField kConfigFileName{1, 20};
constexpr SettingField kBack_Card{21, 3};
constexpr SettingField kCard{24, 3};
constexpr SettingField kBackground_def{27, 1};
constexpr SettingField kBackground_Col{28, 15};
constexpr SettingField kBackground_bmp{43, 4};
constexpr SettingField kBackground_Fixed_Col{47, 15};
constexpr SettingField kGame{62, 4};
constexpr SettingField kShow_Time{66, 1};
constexpr SettingField kCards_Animate{67, 1};
constexpr SettingField kLanguage{68, 6};
constexpr SettingField kSpeed_Move_Card{74, 2};
constexpr SettingField kStatusBar{76, 1};
constexpr SettingField kCurrentPlayer{77, 30}; // [Preference] UserDefault
constexpr SettingField kScoreMode{120, 2};
constexpr SettingField kScoreText{122, 6};
constexpr SettingField kCardSizeLetter{128, 1}; // [Preference] Card_Size
constexpr SettingField kSavedCardSet{129, 3};
constexpr SettingField kFade_Background{135, 1};
constexpr SettingField kShow_Score{136, 1};
constexpr SettingField kUndo_Enabled{137, 1};
constexpr SettingField kSounds_Enabled{141, 1};
constexpr SettingField kSounds_About{142, 1};
constexpr SettingField kSounds_Autoplay{143, 1};
constexpr SettingField kSounds_GameWon{144, 1};
constexpr SettingField kSounds_NewGame{145, 1};
constexpr SettingField kSounds_Shuffle{149, 1};
constexpr SettingField kDealNumber{153, 15};
constexpr SettingField kCursor{172, 2};
constexpr SettingField kSounds_Pairing{175, 1};
constexpr SettingField kSounds_Stock{176, 1};
constexpr SettingField kSounds_Tableau{177, 1};
constexpr SettingField kCards_Shadowed{178, 1};
constexpr SettingField kPiles_TT{179, 1};
constexpr SettingField kSounds_FaceUp{180, 1};
constexpr SettingField kSounds_CardDown{181, 1};
constexpr SettingField kSounds_CardUp{182, 1};
constexpr SettingField kSounds_Redeal{183, 1};
constexpr SettingField kSounds_Foundation{184, 1};
constexpr SettingField kConfirmQuitGame{185, 1};
constexpr SettingField kGame_name{189, 50};
constexpr SettingField kAutomatic_FaceUp{239, 1};
constexpr SettingField kSavedCardSizeLetter{240, 1};
constexpr SettingField kDeal_Animation{241, 1};
constexpr SettingField kRedeal_Animation{242, 1};
constexpr SettingField kShow_ToolTips{244, 1};
constexpr SettingField kCustomized_Background{246, 1};
constexpr SettingField kRightClick_To_Foundations{247, 1};
constexpr SettingField kRightClick_To_Tableaus{248, 1};
constexpr SettingField kDoubleClick_To_Foundations{249, 1};
constexpr SettingField kDoubleClick_To_Tableaus{251, 1};
constexpr SettingField kSounds_Redeal_Without_Animation{252, 1};
constexpr SettingField kShow_Partial_Hidden_Card{255, 1};
constexpr SettingField kCustomized_Deck{256, 1};
constexpr SettingField kCustomized_Cards_Set{257, 1};
constexpr SettingField kProgramFolder{501, 200};

// Copied at start-up, consulted by nothing.
constexpr SettingField kSounds_Redo{146, 1};
constexpr SettingField kSounds_Restart{147, 1};
constexpr SettingField kSounds_Splash{148, 1};
constexpr SettingField kSounds_Undo{151, 1};
constexpr SettingField kRandom_Background{152, 1};
constexpr SettingField kSounds_HiScores{171, 1};
constexpr SettingField kSounds_NewHiScores{174, 1};
constexpr SettingField kConfirmEnterHiScores{186, 1};
constexpr SettingField kRandom_Card{187, 1};
constexpr SettingField kRandom_Deck{188, 1};
constexpr SettingField kVertScrollBar{243, 1};
constexpr SettingField kShowPilesSize{245, 1};
constexpr SettingField kShow_Main_Popup_Menu{253, 1};

struct NamedSettingField {
    const char* name;
    SettingField field;
};

// Every field of the layout, for checks over the whole record.
inline constexpr NamedSettingField kSettingFields[] = {
    {"ConfigFileName", kConfigFileName},
    {"Back_Card", kBack_Card},
    {"Card", kCard},
    {"Background_def", kBackground_def},
    {"Background_Col", kBackground_Col},
    {"Background_bmp", kBackground_bmp},
    {"Background_Fixed_Col", kBackground_Fixed_Col},
    {"Game", kGame},
    {"Show_Time", kShow_Time},
    {"Cards_Animate", kCards_Animate},
    {"Language", kLanguage},
    {"Speed_Move_Card", kSpeed_Move_Card},
    {"StatusBar", kStatusBar},
    {"CurrentPlayer", kCurrentPlayer},
    {"ScoreMode", kScoreMode},
    {"ScoreText", kScoreText},
    {"CardSizeLetter", kCardSizeLetter},
    {"SavedCardSet", kSavedCardSet},
    {"Fade_Background", kFade_Background},
    {"Show_Score", kShow_Score},
    {"Undo_Enabled", kUndo_Enabled},
    {"Sounds_Enabled", kSounds_Enabled},
    {"Sounds_About", kSounds_About},
    {"Sounds_Autoplay", kSounds_Autoplay},
    {"Sounds_GameWon", kSounds_GameWon},
    {"Sounds_NewGame", kSounds_NewGame},
    {"Sounds_Shuffle", kSounds_Shuffle},
    {"DealNumber", kDealNumber},
    {"Cursor", kCursor},
    {"Sounds_Pairing", kSounds_Pairing},
    {"Sounds_Stock", kSounds_Stock},
    {"Sounds_Tableau", kSounds_Tableau},
    {"Cards_Shadowed", kCards_Shadowed},
    {"Piles_TT", kPiles_TT},
    {"Sounds_FaceUp", kSounds_FaceUp},
    {"Sounds_CardDown", kSounds_CardDown},
    {"Sounds_CardUp", kSounds_CardUp},
    {"Sounds_Redeal", kSounds_Redeal},
    {"Sounds_Foundation", kSounds_Foundation},
    {"ConfirmQuitGame", kConfirmQuitGame},
    {"Game_name", kGame_name},
    {"Automatic_FaceUp", kAutomatic_FaceUp},
    {"SavedCardSizeLetter", kSavedCardSizeLetter},
    {"Deal_Animation", kDeal_Animation},
    {"Redeal_Animation", kRedeal_Animation},
    {"Show_ToolTips", kShow_ToolTips},
    {"Customized_Background", kCustomized_Background},
    {"RightClick_To_Foundations", kRightClick_To_Foundations},
    {"RightClick_To_Tableaus", kRightClick_To_Tableaus},
    {"DoubleClick_To_Foundations", kDoubleClick_To_Foundations},
    {"DoubleClick_To_Tableaus", kDoubleClick_To_Tableaus},
    {"Sounds_Redeal_Without_Animation", kSounds_Redeal_Without_Animation},
    {"Show_Partial_Hidden_Card", kShow_Partial_Hidden_Card},
    {"Customized_Deck", kCustomized_Deck},
    {"Customized_Cards_Set", kCustomized_Cards_Set},
    {"ProgramFolder", kProgramFolder},
    {"Sounds_Redo", kSounds_Redo},
    {"Sounds_Restart", kSounds_Restart},
    {"Sounds_Splash", kSounds_Splash},
    {"Sounds_Undo", kSounds_Undo},
    {"Random_Background", kRandom_Background},
    {"Sounds_HiScores", kSounds_HiScores},
    {"Sounds_NewHiScores", kSounds_NewHiScores},
    {"ConfirmEnterHiScores", kConfirmEnterHiScores},
    {"Random_Card", kRandom_Card},
    {"Random_Deck", kRandom_Deck},
    {"VertScrollBar", kVertScrollBar},
    {"ShowPilesSize", kShowPilesSize},
    {"Show_Main_Popup_Menu", kShow_Main_Popup_Menu},
};

constexpr const char* kDefaultConfigFileName = "DATA\\Cfg.dat";

// Sections of the configuration file.
constexpr const char* kSectionPreference = "Preference";
constexpr const char* kSectionSettings = "Settings";
constexpr const char* kSectionParameters = "Parameters";
constexpr const char* kSectionUsers = "Users";
constexpr const char* kSectionAutoplay = "Autoplay";
constexpr const char* kSectionShowMessages = "Show_Messages";

// ---- The keys start-up reads, in the order it reads them ----

enum class StartupType : unsigned char { Text, Int };

// Where a row's value goes; start-up dispatches on it.
enum class StartupTarget : unsigned char {
    Field,          // into `field`: a text as read; an integer in decimal, zero-padded to zeroPad
    YesIfNotEmpty,  // into `field`: "Y" when the text read (a file name) is not empty, else "N"
    ToolBarLarge,   // not stored: the toolbar arrangement
    ToolBarFlat,    // not stored: the toolbar style; the colour advice check follows it
    MainGameWord,   // into the TMainGame word named by `word`
    RunCounter,     // [Parameters] Run_Exe: written back one higher while below kRunCounterLimit
    AutoPlaySwitch, // read only when AutoPlay_All_Games is 1: "Y" switches autoplay on
};

enum class StartupDefault : unsigned char {
    Fixed,        // textDefault or intDefault
    ByColorCount, // intDefault above 256 colours, intDefaultFewColors at 256 or fewer
    SameAsRow,    // the value just stored for row defaultRow
};

// Something start-up does right after the row is read.
enum class StartupAfter : unsigned char {
    None,
    CheckCardSet, // after Card_Size: fnCheckCardSetResource when field 24 is "004"
    ApplyCursor,  // after Cursor: the table cursor set, then ScoreMode := "01"
};

enum class MainGameWord : unsigned char {
    None,
    FastSearchType,
    StatisticsDisabled, // 1 when the text is "Y", else 0
    HighlightMark,
    RandomGameType,
    AutoPlayAllGames,
};

struct StartupKey {
    int row;
    const char* section;
    const char* key;
    StartupType type;
    const char* textDefault; // Text rows
    int intDefault;          // Int rows
    StartupTarget target;
    SettingField field{0, 0};
    int zeroPad = 0; // Int rows into a field: 0 plain decimal, else zero-padded to this width
    StartupDefault defaultKind = StartupDefault::Fixed;
    int intDefaultFewColors = 0;
    int defaultRow = 0;
    MainGameWord word = MainGameWord::None;
    StartupAfter after = StartupAfter::None;
};

constexpr int kStartupKeyCount = 71;
// Rows 1 to 68 are read in one pass; Run_Exe and the autoplay rows come later in start-up.
constexpr int kStartupPassRows = 68;
constexpr int kRunCounterLimit = 51;
constexpr int kFewColors = 256;

namespace startup_rows {

constexpr StartupKey text(int row, const char* key, const char* def, SettingField field)
{
    return {row, kSectionPreference, key, StartupType::Text, def, 0, StartupTarget::Field, field};
}

constexpr StartupKey number(int row, const char* key, int def, SettingField field, int zeroPad = 0)
{
    return {row, kSectionPreference, key, StartupType::Int, "", def, StartupTarget::Field, field, zeroPad};
}

constexpr StartupKey special(StartupKey k, StartupTarget target, MainGameWord word = MainGameWord::None)
{
    k.target = target;
    k.word = word;
    k.field = {0, 0};
    return k;
}

constexpr StartupKey in(const char* section, StartupKey k)
{
    k.section = section;
    return k;
}

constexpr StartupKey after(StartupAfter action, StartupKey k)
{
    k.after = action;
    return k;
}

constexpr StartupKey fileName(int row, const char* key, SettingField field)
{
    StartupKey k = text(row, key, "", field);
    k.target = StartupTarget::YesIfNotEmpty;
    return k;
}

constexpr StartupKey cardSet(int row)
{
    StartupKey k = number(row, "Card", 1, kCard, 3);
    k.defaultKind = StartupDefault::ByColorCount;
    k.intDefaultFewColors = 3;
    return k;
}

constexpr StartupKey sameAs(int row, const char* key, int defaultRow, SettingField field)
{
    StartupKey k = text(row, key, "", field);
    k.defaultKind = StartupDefault::SameAsRow;
    k.defaultRow = defaultRow;
    return k;
}

constexpr SettingField kNoField{0, 0};

} // namespace startup_rows

// Row n is element n - 1.
inline constexpr std::array<StartupKey, kStartupKeyCount> kStartupKeys = [] {
    using namespace startup_rows;
    using T = StartupTarget;
    using W = MainGameWord;
    return std::array<StartupKey, kStartupKeyCount>{{
        text(1, "Show_ToolTips", "Y", kShow_ToolTips),
        special(text(2, "ToolBar_Large", "N", kNoField), T::ToolBarLarge),
        special(text(3, "ToolBar_Flat", "Y", kNoField), T::ToolBarFlat),
        number(4, "Back_Card", 11, kBack_Card, 3),
        cardSet(5),
        after(StartupAfter::CheckCardSet, text(6, "Card_Size", "B", kCardSizeLetter)),
        text(7, "Background_bmp", "", kBackground_bmp),
        number(8, "Background_Fixed_Col", 32768, kBackground_Fixed_Col),
        number(9, "Background_Col", -2147483633, kBackground_Col),
        text(10, "Background_def", "N", kBackground_def),
        text(11, "Fade_Background", "Y", kFade_Background),
        fileName(12, "Customized_Background", kCustomized_Background),
        fileName(13, "Customized_Deck", kCustomized_Deck),
        fileName(14, "Customized_Cards_Set", kCustomized_Cards_Set),
        number(15, "Game", 1, kGame, 4),
        text(16, "Game_name", "Freecell", kGame_name),
        text(17, "Show_Time", "Y", kShow_Time),
        text(18, "Show_Score", "Y", kShow_Score),
        text(19, "Cards_Animate", "Y", kCards_Animate),
        sameAs(20, "Cards_Shadowed", 19, kCards_Shadowed),
        text(21, "Piles_TT", "N", kPiles_TT),
        text(22, "Automatic_FaceUp", "Y", kAutomatic_FaceUp),
        text(23, "Deal_Animation", "Y", kDeal_Animation),
        text(24, "Redeal_Animation", "Y", kRedeal_Animation),
        number(25, "Language", 20000, kLanguage),
        number(26, "Speed_Move_Card", 10, kSpeed_Move_Card),
        text(27, "StatusBar", "N", kStatusBar),
        text(28, "UserDefault", "", kCurrentPlayer),
        text(29, "Undo_Enabled", "0", kUndo_Enabled),
        text(30, "ConfirmQuitGame", "N", kConfirmQuitGame),
        text(31, "ConfirmEnterHiScores", "Y", kConfirmEnterHiScores),
        text(32, "Sounds_Enabled", "Y", kSounds_Enabled),
        text(33, "Sounds_About", "Y", kSounds_About),
        text(34, "Sounds_Autoplay", "Y", kSounds_Autoplay),
        text(35, "Sounds_CardDown", "Y", kSounds_CardDown),
        text(36, "Sounds_CardUp", "Y", kSounds_CardUp),
        text(37, "Sounds_NewHiScores", "Y", kSounds_NewHiScores),
        text(38, "Sounds_FaceUp", "Y", kSounds_FaceUp),
        text(39, "Sounds_GameWon", "Y", kSounds_GameWon),
        text(40, "Sounds_HiScores", "Y", kSounds_HiScores),
        text(41, "Sounds_NewGame", "Y", kSounds_NewGame),
        text(42, "Sounds_Pairing", "Y", kSounds_Pairing),
        text(43, "Sounds_Redeal", "Y", kSounds_Redeal),
        text(44, "Sounds_Redeal_Without_Animation", "Y", kSounds_Redeal_Without_Animation),
        text(45, "Sounds_Redo", "Y", kSounds_Redo),
        text(46, "Sounds_Restart", "Y", kSounds_Restart),
        text(47, "Sounds_Shuffle", "Y", kSounds_Shuffle),
        text(48, "Sounds_Splash", "Y", kSounds_Splash),
        text(49, "Sounds_Stock", "Y", kSounds_Stock),
        text(50, "Sounds_Foundation", "Y", kSounds_Foundation),
        text(51, "Sounds_Tableau", "Y", kSounds_Tableau),
        text(52, "Sounds_Undo", "Y", kSounds_Undo),
        text(53, "Random_Background", "N", kRandom_Background),
        text(54, "Random_Card", "N", kRandom_Card),
        text(55, "Random_Deck", "N", kRandom_Deck),
        text(56, "VertScrollBar", "Y", kVertScrollBar),
        text(57, "ShowPilesSize", "N", kShowPilesSize),
        text(58, "Show_Main_Popup_Menu", "Y", kShow_Main_Popup_Menu),
        text(59, "Show_Partial_Hidden_Card", "Y", kShow_Partial_Hidden_Card),
        text(60, "RightClick_To_Foundations", "Y", kRightClick_To_Foundations),
        text(61, "RightClick_To_Tableaus", "Y", kRightClick_To_Tableaus),
        text(62, "DoubleClick_To_Foundations", "Y", kDoubleClick_To_Foundations),
        text(63, "DoubleClick_To_Tableaus", "N", kDoubleClick_To_Tableaus),
        in(kSectionSettings,
           special(number(64, "Games_Fast_Search_Type", 0, kNoField), T::MainGameWord, W::FastSearchType)),
        special(text(65, "Disable_Statistics", "N", kNoField), T::MainGameWord, W::StatisticsDisabled),
        after(StartupAfter::ApplyCursor, number(66, "Cursor", 10, kCursor)),
        special(number(67, "HighLights_Foundations_Mark", 0, kNoField), T::MainGameWord, W::HighlightMark),
        in(kSectionSettings,
           special(number(68, "Random_Game_Type", 2, kNoField), T::MainGameWord, W::RandomGameType)),
        in(kSectionParameters, special(number(69, "Run_Exe", 0, kNoField), T::RunCounter)),
        special(number(70, "AutoPlay_All_Games", 1, kNoField), T::MainGameWord, W::AutoPlayAllGames),
        special(text(71, "AutoPlay", "Y", kNoField), T::AutoPlaySwitch),
    }};
}();

struct StartupValue {
    std::string text; // what a Field or YesIfNotEmpty row stores; the text read for other rows
    int number;       // the integer read (Int rows); for Text rows 1 when the text is "Y", else 0
};

// Reads one row's key from the file with the row's default for this screen (SameAsRow rows take
// the value their row stored in gSettings) and gives the value in the form the row's target
// takes.
StartupValue fnReadStartupKey(const platform::IniFile& ini, const StartupKey& row, int colorCount);

// ---- Defaults of the other [Preference] keys ----

struct TextKey {
    const char* key;
    const char* defaultValue;
};
struct IntKey {
    const char* key;
    int defaultValue;
};

// Keys of the start-up table that the toolbar, the table's background and the settings dialog
// write back.
constexpr const char* kKeyToolBarLarge = "ToolBar_Large";
constexpr const char* kKeyToolBarFlat = "ToolBar_Flat";
constexpr const char* kKeyShowTime = "Show_Time";
constexpr const char* kKeyShowScore = "Show_Score";
constexpr const char* kKeyCustomizedBackground = "Customized_Background";
constexpr const char* kKeyBackgroundDef = "Background_Def";

constexpr TextKey kKeyConfirmQuit{"ConfirmQuit", "N"};
constexpr TextKey kKeyConfirmSaveAndExit{"ConfirmSaveAndExit", "N"};
constexpr IntKey kKeyConfirmSaveAndExitType{"ConfirmSaveAndExitType", 0};
constexpr IntKey kKeyMainWindowState_Left{"MainWindowState_Left", 50};
constexpr IntKey kKeyMainWindowState_Top{"MainWindowState_Top", 50};
// Width and height default to the screen's less this margin.
constexpr const char* kKeyMainWindowState_Width = "MainWindowState_Width";
constexpr const char* kKeyMainWindowState_Height = "MainWindowState_Height";
constexpr int kMainWindowSizeMargin = 150;
constexpr TextKey kKeyMainWindowState_Maximized{"MainWindowState_Maximized", "Y"};
constexpr TextKey kKeyNews_Question{"News_Question", "Y"};
constexpr TextKey kKeyNews_First_Display{"News_First_Display", "Y"};
constexpr TextKey kKeyTips_StartUp{"Tips_StartUp", "N"};
constexpr IntKey kKeyGame_TreeNum{"Game_TreeNum", -30};
constexpr const char* kKeyGame_TreePos = "Game_TreePos"; // written only
constexpr TextKey kKeyOpen_Preview_Game{"Open_Preview_Game", "Y"};
constexpr TextKey kKeyOpen_Show_Won_Lost{"Open_Show_Won_Lost", "N"};
constexpr IntKey kKeyHighLights_Foundations_Color{"HighLights_Foundations_Color", 0};
constexpr TextKey kKeyWinning_Animations{"Winning_Animations", "(Random)"};
constexpr IntKey kKeyWinning_Animations_Time{"Winning_Animations_Time", 30};
constexpr const char* kKeyWinning_Animation = "Winning_Animation"; // written only

// ---- The configuration file ----

// The file at fnConfigFilePath(); opened for each use.
platform::IniFile fnOpenConfig();
// Writes through fnOpenConfig. The first failure of a run is reported in an information box
// naming the file; later ones only through the result.
bool fnConfigWriteString(const std::string& section, const std::string& key, const std::string& value);
bool fnConfigWriteInteger(const std::string& section, const std::string& key, int value);
// Several keys of one section in one write of the file.
bool fnConfigWriteStrings(const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& keyValues);
// Keys of several sections in one write of the file (nothing to write is no write).
bool fnConfigWriteKeys(const std::vector<platform::IniFile::KeyWrite>& writes);
bool fnConfigDeleteKey(const std::string& section, const std::string& key);
// Lets the next failure be reported again (tests).
void fnResetConfigWriteReport();
