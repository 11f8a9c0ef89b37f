/*
 * Checks how settings are written to and read from Data/Cfg.dat in a temporary program folder, and
 * how the start-up table turns keys and defaults into values. The fixture's tests put a file or an
 * obstacle in place, call the settings functions and compare the text and number that come back.
 * The settings record, the write report and the recorder outlive a single test, so the fixture
 * resets them before and after each one. The StartupTable tests need no folder and check only that
 * the table agrees with the record's layout.
 */
#include "common/settings.h"
#include "support/recording_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using test_support::recorder;

// A program folder of its own with an empty Data folder, and the record made for it.
class ConfigFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = QFile::encodeName(dir_.path()).toStdString();
        fnCreateSettings();
        // The folder is itself a field of the settings record, so it is set after the record has
        // been made anew.
        fnSetProgramFolder(folder_);
        fnResetConfigWriteReport();
        recorder().clear();
    }
    void TearDown() override
    {
        fnCreateSettings();
        fnResetConfigWriteReport();
        recorder().clear();
    }
    void makeDataFolder() { ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Data"))); }
    // Call it at most once in a test: it creates the Data folder, and creating a folder that
    // already exists counts as a failure. The file is closed on return, so it can be read at once.
    void writeConfig(const char* content)
    {
        makeDataFolder();
        QFile f(dir_.filePath(QStringLiteral("Data/Cfg.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Data as a plain file: nothing can be written below it.
    void blockDataFolder()
    {
        QFile f(dir_.filePath(QStringLiteral("Data")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Rows are counted from 1 as in the tests' tables, while the array starts at 0.
    const StartupKey& row(int n) { return kStartupKeys[static_cast<std::size_t>(n - 1)]; }

    struct RowCase {
        int row;
        const char* text;
        int number;
    };
    // Rows read from the file as it is now, on a screen of many colours.
    template <std::size_t N> void expectRows(const RowCase (&cases)[N])
    {
        const platform::IniFile ini = fnOpenConfig();
        for (const RowCase& c : cases) {
            // 1 << 24 colours is far above 256, so the card set takes its default for screens of
            // many colours.
            const StartupValue v = fnReadStartupKey(ini, row(c.row), 1 << 24);
            EXPECT_EQ(v.text, c.text) << "row " << c.row;
            EXPECT_EQ(v.number, c.number) << "row " << c.row;
        }
    }

    QTemporaryDir dir_;
    std::string folder_;
};

TEST_F(ConfigFile, WritesGoToDataCfgAndReadBack)
{
    makeDataFolder();
    EXPECT_TRUE(fnConfigWriteString(kSectionPreference, "Show_Time", "N"));
    EXPECT_TRUE(fnConfigWriteInteger(kSectionParameters, "Run_Exe", 7));
    const platform::IniFile ini = fnOpenConfig();
    EXPECT_EQ(ini.path(), folder_ + "/Data/Cfg.dat");
    EXPECT_EQ(ini.readString(kSectionPreference, "Show_Time", "Y"), "N");
    EXPECT_EQ(ini.readInteger(kSectionParameters, "Run_Exe", 0), 7);
    EXPECT_TRUE(fnConfigDeleteKey(kSectionPreference, "Show_Time"));
    EXPECT_FALSE(fnOpenConfig().keyExists(kSectionPreference, "Show_Time"));
    EXPECT_TRUE(recorder().boxes.empty());
}

TEST_F(ConfigFile, AFailedWriteIsReportedOncePerRun)
{
    // With a file named Data in the way, the folder cannot be created and every write fails.
    blockDataFolder();
    EXPECT_FALSE(fnConfigWriteString(kSectionPreference, "Show_Time", "N"));
    ASSERT_EQ(recorder().boxes.size(), 1u);
    EXPECT_EQ(recorder().boxes[0].caption, "Information");
    EXPECT_EQ(recorder().boxes[0].text, "The settings could not be saved to " + folder_ + "/Data/Cfg.dat.");

    // Another function, section and key fail here, and still no second box appears: the report is
    // limited per run, not per setting. Resetting it below allows one more.
    EXPECT_FALSE(fnConfigWriteInteger(kSectionParameters, "Run_Exe", 2));
    EXPECT_FALSE(fnConfigWriteString(kSectionUsers, "User001", "Ann"));
    EXPECT_EQ(recorder().boxes.size(), 1u);

    fnResetConfigWriteReport();
    EXPECT_FALSE(fnConfigWriteInteger(kSectionParameters, "Run_Exe", 2));
    EXPECT_EQ(recorder().boxes.size(), 2u);
}

TEST_F(ConfigFile, StartupDefaultsWhenTheFileIsMissing)
{
    // Each row is checked as text and as a number. Text that is no number counts as 0, except that
    // Y counts as 1.
    const RowCase cases[] = {
        {1, "Y", 1},    {2, "N", 0},     {4, "011", 11},      {5, "001", 1},
        {6, "B", 0},    {7, "", 0},      {8, "32768", 32768}, {9, "-2147483633", -2147483633},
        {12, "N", 0},   {15, "0001", 1}, {16, "Freecell", 0}, {25, "20000", 20000},
        {26, "10", 10}, {28, "", 0},     {29, "0", 0},        {64, "0", 0},
        {65, "N", 0},   {66, "10", 10},  {68, "2", 2},        {69, "0", 0},
        {70, "1", 1},   {71, "Y", 1},
    };
    expectRows(cases);
}

TEST_F(ConfigFile, StartupValuesTakeTheFormOfTheirField)
{
    writeConfig("[Preference]\r\n"
                "Back_Card=5\r\n"
                "Game=-1\r\n"
                "Background_Col=0\r\n"
                "Customized_Deck=my back\r\n"
                "Customized_Cards_Set=\r\n"
                "Disable_Statistics=Y\r\n"
                "GAME_NAME=Klondike\r\n"
                "Cursor=12\r\n"
                "Card=12345\r\n"
                "[Settings]\r\n"
                "Random_Game_Type=3\r\n"
                "[Parameters]\r\n"
                "Run_Exe=50\r\n");
    // Padding turns 5 into "005" and -1 into "-001", with the sign in front. 12345 does not fit
    // three characters and becomes "***", though its number is kept. The non-empty deck name is
    // reduced to Y and the empty one to N.
    const RowCase cases[] = {
        {4, "005", 5},       {15, "-001", -1}, {9, "0", 0},       {13, "Y", 1}, {14, "N", 0},   {65, "Y", 1},
        {16, "Klondike", 0}, {66, "12", 12},   {5, "***", 12345}, {68, "3", 3}, {69, "50", 50},
    };
    expectRows(cases);
}

TEST_F(ConfigFile, CardSetDefaultDependsOnTheColourCount)
{
    const platform::IniFile ini = fnOpenConfig();
    // 256 colours still count as few and give set 003; 257 is the first count that gives 001. A
    // value in the file wins over both, as the last check shows.
    EXPECT_EQ(fnReadStartupKey(ini, row(5), 256).text, "003");
    EXPECT_EQ(fnReadStartupKey(ini, row(5), 16).text, "003");
    EXPECT_EQ(fnReadStartupKey(ini, row(5), 257).text, "001");
    writeConfig("[Preference]\r\nCard=2\r\n");
    EXPECT_EQ(fnReadStartupKey(fnOpenConfig(), row(5), 256).text, "002");
}

TEST_F(ConfigFile, ShadowsDefaultToTheAnimationValueJustStored)
{
    const platform::IniFile ini = fnOpenConfig();
    // The same open file gives N and then Y, so the default is looked up in the settings record at
    // the moment of reading. The animation row therefore has to be stored before this one is read.
    fnSetSetting(kCards_Animate, "N");
    EXPECT_EQ(fnReadStartupKey(ini, row(20), 1 << 24).text, "N");
    fnSetSetting(kCards_Animate, "Y");
    EXPECT_EQ(fnReadStartupKey(ini, row(20), 1 << 24).text, "Y");
    writeConfig("[Preference]\r\nCards_Shadowed=N\r\n");
    EXPECT_EQ(fnReadStartupKey(fnOpenConfig(), row(20), 1 << 24).text, "N");
}

TEST(StartupTable, RowsStoreIntoTheLayoutOnceEach)
{
    std::map<int, const char*> byPosition;
    for (const NamedSettingField& f : kSettingFields)
        byPosition[f.field.pos] = f.name;
    std::set<int> stored;
    for (const StartupKey& k : kStartupKeys) {
        // Only these two kinds of target write into the record. A row of any other kind must have
        // a field of width 0, so that it cannot overwrite anything.
        const bool intoField = k.target == StartupTarget::Field || k.target == StartupTarget::YesIfNotEmpty;
        if (!intoField) {
            EXPECT_EQ(k.field.width, 0) << k.key;
            continue;
        }
        // This has to stop the test, because looking up a missing position below would yield a
        // null name and a string cannot be built from that.
        ASSERT_TRUE(byPosition.count(k.field.pos)) << k.key;
        EXPECT_TRUE(stored.insert(k.field.pos).second) << k.key << " stores into a field twice";
        // The record's fields are named for the key they mirror, but for two.
        const std::string name = byPosition[k.field.pos];
        if (name != "CurrentPlayer" && name != "CardSizeLetter") {
            EXPECT_EQ(name, k.key);
        }
    }
    // Fields no start-up row fills: set by the program as it runs, or by fnInitSettings.
    std::set<std::string> unread;
    for (const NamedSettingField& f : kSettingFields) {
        if (!stored.count(f.field.pos))
            unread.insert(f.name);
    }
    EXPECT_EQ(unread, (std::set<std::string>{"ConfigFileName", "ScoreMode", "ScoreText", "SavedCardSet",
                                             "DealNumber", "SavedCardSizeLetter", "ProgramFolder"}));
}

TEST(StartupTable, SpecialRowsAreMarked)
{
    const auto& k = kStartupKeys;
    EXPECT_EQ(k[1].target, StartupTarget::ToolBarLarge);
    EXPECT_EQ(k[2].target, StartupTarget::ToolBarFlat);
    EXPECT_EQ(k[4].defaultKind, StartupDefault::ByColorCount);
    EXPECT_EQ(k[5].after, StartupAfter::CheckCardSet);
    EXPECT_EQ(k[19].defaultKind, StartupDefault::SameAsRow);
    // defaultRow counts from 1, hence the - 1. k[19] is row 20, the shadows row.
    EXPECT_STREQ(k[static_cast<std::size_t>(k[19].defaultRow - 1)].key, "Cards_Animate");
    EXPECT_EQ(k[65].after, StartupAfter::ApplyCursor);
    EXPECT_EQ(k[68].target, StartupTarget::RunCounter);
    EXPECT_EQ(k[70].target, StartupTarget::AutoPlaySwitch);
    for (int row : {64, 68})
        EXPECT_STREQ(k[static_cast<std::size_t>(row - 1)].section, kSectionSettings) << row;
    EXPECT_STREQ(k[68].section, kSectionParameters);
    std::set<std::string> zeroPadded;
    for (const StartupKey& key : k) {
        if (key.zeroPad > 0)
            zeroPadded.insert(key.key);
        // The two marks must agree in both directions: a word is named exactly when the row is of
        // the main-game kind.
        EXPECT_EQ(key.target == StartupTarget::MainGameWord, key.word != MainGameWord::None) << key.key;
    }
    EXPECT_EQ(zeroPadded, (std::set<std::string>{"Back_Card", "Card", "Game"}));
    // The pass ends with row 68, so the run counter in row 69 and the autoplay switch in row 71
    // lie outside it.
    EXPECT_EQ(kStartupPassRows, 68);
}

} // namespace
