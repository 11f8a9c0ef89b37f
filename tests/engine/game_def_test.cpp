#include "common/settings.h"
#include "common/util.h"
#include "engine_fixture.h"
#include "platform/paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test_support::EngineTest;

std::string catalogueLine(int number, const std::string& name)
{
    return "004 " + fnIntToZeroText(number, 3) + " 1 " + fnPadRight(name, 50);
}

std::string field(const std::string& plain)
{
    return fnEncodeText(fnPadRight(plain, 10));
}

// A row: the word number, the no-index field, then one field per catalogue game.
std::string row(const std::string& word, const std::vector<std::string>& values)
{
    std::string r = fnPadRight(word, 4);
    for (const std::string& v : values)
        r += " " + field(v);
    return r;
}

class GameDef : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        savedFolder_ = fnProgramFolder();
        savedGame_ = fnGetSetting(kGame);
        fnSetProgramFolder(dir_.path().toStdString());
        path_ = dir_.path().toStdString() + "/GAMES.DAT";
        game_.GameCatalogue = {catalogueLine(1, "Freecell"), catalogueLine(2, "Klondike")};
    }
    void TearDown() override
    {
        fnSetProgramFolder(savedFolder_);
        fnSetSetting(kGame, savedGame_);
        EngineTest::TearDown();
    }
    void writeRows(const std::vector<std::string>& rows)
    {
        std::string bytes = "[Sect1]\r\n";
        for (const std::string& l : game_.GameCatalogue)
            bytes += fnEncodeText(l) + "\r\n";
        bytes += "[Sect2]\r\n";
        for (const std::string& r : rows)
            bytes += r + "\r\n";
        ASSERT_TRUE(platform::writeFileAtomic(path_, bytes));
    }
    // Rows 1..489 in word order; word w holds w for game 1, -w for game 2, 7 for no index.
    void writeFullFile()
    {
        std::vector<std::string> rows;
        for (int w = 1; w <= 489; ++w)
            rows.push_back(row(fnIntToZeroText(w, 4), {"7", std::to_string(w), std::to_string(-w)}));
        writeRows(rows);
    }

    QTemporaryDir dir_;
    std::string path_;
    std::string savedFolder_;
    std::string savedGame_;
};

TEST_F(GameDef, EachGameReadsItsOwnColumn)
{
    writeFullFile();
    ASSERT_TRUE(fnLoadGameDefFile(path_, 1));
    EXPECT_EQ(gGameDef[1], 1);
    EXPECT_EQ(gGameDef[371], 371);
    EXPECT_EQ(gGameDef[489], 489);
    EXPECT_EQ(gGameDef[0], 0);
    ASSERT_TRUE(fnLoadGameDefFile(path_, 2));
    EXPECT_EQ(gGameDef[371], -371);
    // A game with no catalogue index reads the column at characters 6-15.
    ASSERT_TRUE(fnLoadGameDefFile(path_, 8001));
    EXPECT_EQ(gGameDef[371], 7);
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(GameDef, TheCurrentGameComesFromTheSettings)
{
    writeFullFile();
    fnSetSetting(kGame, "0002");
    ASSERT_TRUE(fnLoadGameDef());
    EXPECT_EQ(gGameDef[100], -100);
    EXPECT_EQ(fnRowFieldStart(0), 16);
    EXPECT_EQ(fnRowFieldStart(1), 27);
    EXPECT_EQ(fnRowFieldStart(-1), 5);
}

TEST_F(GameDef, RowsMayComeInAnyOrderAndForeignWordNumbersAreIgnored)
{
    writeRows({row("0371", {"0", "104", "52"}), row("0490", {"0", "9", "9"}), row("-001", {"0", "9", "9"}),
               row("", {"0", "9", "9"}), "", row("0002", {"0", "-1", "3"}), row("0368", {"0", "8", "7"})});
    ASSERT_TRUE(fnLoadGameDefFile(path_, 1));
    EXPECT_EQ(gGameDef[371], 104);
    EXPECT_EQ(gGameDef[2], -1);
    EXPECT_EQ(gGameDef[368], 8);
    EXPECT_EQ(gGameDef[489], 0);
}

TEST_F(GameDef, ABrokenRowShowsOneErrorAndLeavesNoHalfLoadedDefinition)
{
    struct Case {
        const char* what;
        std::string badRow;
    };
    const Case cases[] = {
        {"blank field", row("0005", {"0", "", "1"})}, {"letters", row("0005", {"0", "12x", "1"})},
        {"short row", "0005 " + field("0")},          {"beyond 16 bits", row("0005", {"0", "40000", "1"})},
        {"sign only", row("0005", {"0", "-", "1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services().clear();
        writeRows({row("0371", {"0", "52", "52"}), row("0004", {"0", "3", "3"}), c.badRow,
                   row("0006", {"0", "1", "1"})});
        gGameDef.fill(5);
        EXPECT_FALSE(fnLoadGameDefFile(path_, 1));
        for (int w = 0; w < kGameDefWords; ++w)
            ASSERT_EQ(gGameDef[static_cast<std::size_t>(w)], 0) << w;
        ASSERT_EQ(services().boxes.size(), 1u);
        const std::string& text = services().boxes[0].text;
        EXPECT_NE(text.find(path_), std::string::npos) << text;
        EXPECT_NE(text.find("Freecell"), std::string::npos) << text;
        EXPECT_NE(text.find("row 3"), std::string::npos) << text;
    }
}

TEST_F(GameDef, AMissingFileIsReportedAndLoadsNothing)
{
    gGameDef.fill(3);
    EXPECT_FALSE(fnLoadGameDefFile(path_ + ".none", 1));
    EXPECT_EQ(gGameDef[371], 0);
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_NE(services().boxes[0].text.find(".none"), std::string::npos);
}

TEST_F(GameDef, MinusOneFollowedByBlanksIsMinusOne)
{
    int value = 0;
    ASSERT_TRUE(fnParseRowValue(row("0001", {"0", "-1"}), 0, value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(fnParseRowValue(row("0001", {"0", ""}), 0, value));
    EXPECT_FALSE(fnParseRowValue(row("0001", {"0", "5"}), 1, value));
    EXPECT_FALSE(fnParseRowValue(row("0001", {"0", "5"}), -2, value));
    // A last field that lost its trailing blanks is still read.
    ASSERT_TRUE(fnParseRowValue("0001 " + field("0") + " " + fnEncodeText("42"), 0, value));
    EXPECT_EQ(value, 42);
}

TEST_F(GameDef, SavedRulesComeBackAfterTheDealRewroteThem)
{
    writeFullFile();
    ASSERT_TRUE(fnLoadGameDefFile(path_, 1));
    gGameDef[52] = 13;
    gGameDef[140] = 91;
    gGameDef[200] = 5;
    fnSaveRestoreEmptyRules(1);
    EXPECT_EQ(gGameDef[52], 52);
    EXPECT_EQ(gGameDef[140], 140);
    EXPECT_EQ(gGameDef[200], 5);
    fnSaveRestoreEmptyRules(7); // no such mode: nothing
    EXPECT_EQ(gGameDef[52], 52);
}

TEST_F(GameDef, DescriptionRowsAreAddressedByLineNumber)
{
    writeFullFile();
    const int lines[9] = {483, 484, 486, 487, 488, 371, 15, 485, -1};
    int results[9] = {};
    ASSERT_TRUE(fnReadGameDefRowsFile(path_, 2, lines, results));
    const int expected[9] = {-483, -484, -486, -487, -488, -371, -15, -485, -99};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(results[i], expected[i]) << i;

    const int odd[9] = {0, 490, 1, 1, 1, 1, 1, 1, -5};
    ASSERT_TRUE(fnReadGameDefRowsFile(path_, 1, odd, results));
    EXPECT_EQ(results[0], -99);
    EXPECT_EQ(results[1], -99); // no such row
    EXPECT_EQ(results[2], 1);
    EXPECT_EQ(results[8], -99);

    fnSetSetting(kGame, "0001");
    ASSERT_TRUE(fnReadGameDefRows(1, lines, results));
    EXPECT_EQ(results[5], 371);
    EXPECT_FALSE(fnReadGameDefRowsFile(path_ + ".none", 1, lines, results));
    EXPECT_EQ(results[0], -99);
}

TEST_F(GameDef, RowsOutOfWordOrderGiveTheDialogOtherRows)
{
    writeRows({row("0002", {"0", "22", "0"}), row("0001", {"0", "11", "0"})});
    const int lines[9] = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    int results[9] = {};
    ASSERT_TRUE(fnReadGameDefRowsFile(path_, 1, lines, results));
    EXPECT_EQ(results[0], 22);
    EXPECT_EQ(results[1], 11);
}

TEST_F(GameDef, CustomRuleTextOverridesColumnsFoundationsAndStock)
{
    gGameDef[kWordColumns] = 2;
    gGameDef[kWordFoundations] = 1;
    fnApplyCustomRuleText("003002"
                          "1"
                          "00"
                          "001"
                          "01"
                          "004");
    EXPECT_EQ(gGameDef[22], 3);
    EXPECT_EQ(gGameDef[15], 2);
    EXPECT_EQ(gGameDef[132], 91);
    EXPECT_EQ(gGameDef[133], 91);
    EXPECT_EQ(gGameDef[134], 0);
    EXPECT_EQ(gGameDef[172], 1); // direction 0 stored as 1
    EXPECT_EQ(gGameDef[212], 3); // build code 1 stored as 3
    EXPECT_EQ(gGameDef[68], 0);  // direction 1 stored as 0
    EXPECT_EQ(gGameDef[84], 21); // build code 4 stored as 21
    EXPECT_EQ(gGameDef[85], 0);  // beyond the foundation count

    gGameDef.fill(0);
    gGameDef[kWordColumns] = 1;
    gGameDef[212] = 9;
    fnApplyCustomRuleText("xx1005"
                          "2"
                          "-1"
                          "003");
    EXPECT_EQ(gGameDef[22], 0); // the pair stops at the field that is no number
    EXPECT_EQ(gGameDef[15], 0);
    EXPECT_EQ(gGameDef[132], -1);
    EXPECT_EQ(gGameDef[172], 0); // -1 changes nothing
    EXPECT_EQ(gGameDef[212], 1);
    fnApplyCustomRuleText("");
    EXPECT_EQ(gGameDef[212], 1);
}

TEST_F(GameDef, PileCountsAreClippedToTheLists)
{
    gGameDef[kWordFoundations] = 20;
    gGameDef[kWordColumns] = -4;
    gGameDef[kWordReserves] = 10;
    EXPECT_EQ(fnFoundationCount(), 16);
    EXPECT_EQ(fnColumnCount(), 0);
    EXPECT_EQ(fnReserveCount(), 10);
    EXPECT_EQ(fnDefWord(490), 0);
    EXPECT_EQ(fnDefWord(-1), 0);
}

} // namespace
