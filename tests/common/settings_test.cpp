/*
 * Checks the settings record, which keeps fixed-width fields in three blank-padded texts and
 * reaches them by one running position. Positions 1 to 249 fall in the first text, 251 to 499 in
 * the second and 501 to 999 in the third. The program folder goes through the same calls but is
 * held outside the texts, so its length is not limited. The record is global, so the fixture
 * creates it anew before and after each test, and a last test checks the field table itself for
 * overlaps.
 */
#include "common/settings.h"
#include "platform/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

class SettingsRecord : public testing::Test {
protected:
    void SetUp() override { fnCreateSettings(); }
    void TearDown() override { fnCreateSettings(); }
};

TEST_F(SettingsRecord, FreshRecordHoldsOnlyTheFileNameAndProgramFolder)
{
    for (const NamedSettingField& f : kSettingFields) {
        const std::string value = fnGetSetting(f.field);
        if (f.field.pos == kConfigFileName.pos) {
            EXPECT_EQ(value, "DATA\\Cfg.dat");
        } else if (f.field.pos == kProgramFolder.pos) {
            // The folder is stored with a closing slash, which callers can rely on when they
            // append a name.
            EXPECT_EQ(value, platform::executableFolder() + "/");
        } else {
            EXPECT_EQ(value, "") << f.name;
        }
    }
    for (const std::string& text : gSettings.texts)
        EXPECT_EQ(text.size(), 250u);
}

TEST_F(SettingsRecord, ValuesAreStoredLeftAlignedAndReadWithoutTrailingSpaces)
{
    struct Case {
        SettingField field;
        const char* written;
        const char* read;
    };
    // Reading trims both ends, so leading blanks are lost as well. Values longer than the field
    // are cut without an error: "0110" in a field of three becomes "011".
    const Case cases[] = {
        {kGame, "-001", "-001"},
        {kCurrentPlayer, "  Ann Lee  ", "Ann Lee"},
        {kCurrentPlayer, "     ", ""},
        {kCurrentPlayer, "", ""},
        {kBack_Card, "0110", "011"},
        {kScoreText, "  -15", "-15"},
        {kDoubleClick_To_Tableaus, "Yes", "Y"},
        {kShow_Main_Popup_Menu, "N", "N"},
        {kCustomized_Cards_Set, "Y", "Y"},
    };
    for (const Case& c : cases) {
        fnSetSetting(c.field, c.written);
        EXPECT_EQ(fnGetSetting(c.field), c.read) << c.written;
    }
}

TEST_F(SettingsRecord, ALongValueIsCutToItsFieldAndLeavesNeighboursAlone)
{
    // Fills the other fields to their full width, so that a single character spilling over would
    // show. The program folder is left out because it lies outside the texts and gets a slash
    // added.
    for (const NamedSettingField& f : kSettingFields) {
        if (f.field.pos != kProgramFolder.pos && f.field.pos != kGame_name.pos)
            fnSetSetting(f.field, std::string(static_cast<std::size_t>(f.field.width), 'n'));
    }
    std::string sixty;
    for (int i = 0; i < 6; ++i)
        sixty += "Freecell::";
    fnSetSetting(kGame_name, sixty);
    // The field is 50 wide, so the last ten of the sixty characters are dropped.
    EXPECT_EQ(fnGetSetting(kGame_name), sixty.substr(0, 50));
    for (const NamedSettingField& f : kSettingFields) {
        if (f.field.pos != kProgramFolder.pos && f.field.pos != kGame_name.pos) {
            EXPECT_EQ(fnGetSetting(f.field), std::string(static_cast<std::size_t>(f.field.width), 'n'))
                << f.name;
        }
    }
}

TEST_F(SettingsRecord, PositionsSelectTheirText)
{
    fnSetSetting(1, 1, "a");
    fnSetSetting(249, 1, "b");
    fnSetSetting(251, 1, "c");
    fnSetSetting(499, 1, "d");
    fnSetSetting(501, 1, "e");
    fnSetSetting(999, 1, "f");
    EXPECT_EQ(gSettings.texts[0][0], 'a');
    EXPECT_EQ(gSettings.texts[0][248], 'b');
    EXPECT_EQ(gSettings.texts[1][0], 'c');
    EXPECT_EQ(gSettings.texts[1][248], 'd');
    EXPECT_EQ(gSettings.texts[2][0], 'e');
    // The index is the position less 501 here, so 999 gives 498.
    EXPECT_EQ(gSettings.texts[2][498], 'f');
    EXPECT_EQ(fnGetSetting(999, 1), "f");
}

TEST_F(SettingsRecord, TextThreeGrowsToHoldAFieldBeyondItsEnd)
{
    fnSetSetting(990, 20, "far out");
    EXPECT_EQ(fnGetSetting(990, 20), "far out");
    // Position 990 is index 489, and 20 more characters make 509.
    EXPECT_EQ(gSettings.texts[2].size(), 489u + 20u);
    // The gap between the old end at 250 and the field at 489 must be filled with blanks, or a
    // later read there would return stray characters.
    EXPECT_EQ(gSettings.texts[2].substr(250, 239), std::string(239, ' '));
    EXPECT_EQ(fnGetSetting(800, 5), "");
}

TEST_F(SettingsRecord, PlacesWithoutFieldsAreIgnored)
{
    const TSettingsRecord before = gSettings;
    // 250 and 500 lie between two texts and belong to neither; 1000 is the first position past the
    // third.
    for (int position : {1000, 1001, 5000, 250, 500, 0, -3}) {
        fnSetSetting(position, 5, "x");
        EXPECT_EQ(fnGetSetting(position, 5), "") << position;
    }
    // A width of zero or less is ignored too, even at a valid position.
    fnSetSetting(kGame.pos, 0, "x");
    fnSetSetting(kGame.pos, -2, "x");
    EXPECT_EQ(fnGetSetting(kGame.pos, -2), "");
    EXPECT_EQ(gSettings.texts, before.texts);
}

TEST_F(SettingsRecord, ProgramFolderIsKeptWholeHoweverLong)
{
    // The field is 200 characters wide; a Linux path can be much longer.
    const std::string deep = "/home/someone/" + std::string(300, 'x') + "/games";
    // The path has 320 characters, well beyond the field's width.
    fnSetProgramFolder(deep);
    EXPECT_EQ(fnGetSetting(kProgramFolder), deep + "/");
    EXPECT_EQ(fnProgramFolder(), deep + "/");
    fnSetSetting(kProgramFolder, "/opt/quessaly/");
    EXPECT_EQ(fnGetSetting(kProgramFolder), "/opt/quessaly/");
    // A slash is added only where it is missing; the value set before already had one and did not
    // get a second.
    fnSetSetting(kProgramFolder, "/opt/other");
    EXPECT_EQ(fnGetSetting(kProgramFolder), "/opt/other/");
    // The program folder lives beside the record: the text under it stays blank.
    EXPECT_EQ(fnGetSetting(501, 10), "");
}

TEST_F(SettingsRecord, InitWithFalseChangesNothing)
{
    fnSetSetting(kGame, "0042");
    fnSetProgramFolder("/somewhere");
    // Freeing leaves both the texts and the folder in place; only the call with true below returns
    // them to their defaults.
    fnFreeSettings();
    EXPECT_EQ(fnGetSetting(kGame), "0042");
    EXPECT_EQ(fnProgramFolder(), "/somewhere/");
    fnInitSettings(true);
    EXPECT_EQ(fnGetSetting(kGame), "");
    EXPECT_EQ(fnProgramFolder(), platform::executableFolder() + "/");
}

TEST_F(SettingsRecord, ConfigFileIsFoundInTheDataFolderInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The stored name is DATA\Cfg.dat, so the path must take the folder's spelling from the disk
    // and turn the backslash into a slash.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    fnSetProgramFolder(folder);
    EXPECT_EQ(fnConfigFilePath(), folder + "/Data/Cfg.dat");
    // A folder given with its slash must lead to the same path, without a doubled slash.
    fnSetProgramFolder(folder + "/");
    EXPECT_EQ(fnConfigFilePath(), folder + "/Data/Cfg.dat");
}

TEST(SettingsLayout, EveryFieldLiesInOneTextAndNoTwoOverlap)
{
    std::set<int> used;
    for (const NamedSettingField& f : kSettingFields) {
        const int first = f.field.pos;
        const int last = f.field.pos + f.field.width - 1;
        EXPECT_GT(f.field.width, 0) << f.name;
        // Both ends must give the same quotient: a field at 1 may be 249 wide, but at 250 its last
        // position would already fall into the next block.
        EXPECT_EQ(first / 250, last / 250) << f.name;
        EXPECT_NE(first % 250, 0) << f.name;
        EXPECT_LT(last, 1000) << f.name;
        // insert reports false for a position that an earlier field has taken.
        for (int p = first; p <= last; ++p)
            EXPECT_TRUE(used.insert(p).second) << f.name << " overlaps at " << p;
    }
}

} // namespace
