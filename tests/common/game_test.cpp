#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "platform/paths.h"
#include "support/recording_services.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A catalogue line as the game list holds it after decoding.
std::string catalogueLine(int category, int number, bool smallScreen, const std::string& name)
{
    return fnIntToZeroText(category, 3) + " " + fnIntToZeroText(number, 3) + " " + (smallScreen ? "1" : "0") +
           " " + fnPadRight(name, 50);
}

class GameObject : public test_support::WithServices {
protected:
    void SetUp() override
    {
        WithServices::SetUp();
        savedFolder_ = fnProgramFolder();
        ASSERT_TRUE(folder_.isValid());
        fnSetProgramFolder(folder_.path().toStdString());
        previous_ = gMainGame;
        gMainGame = &game_;
        game_.Init();
        fnInitPiles();
        gGameDef.fill(0);
    }
    void TearDown() override
    {
        game_.Done();
        gMainGame = previous_;
        fnSetProgramFolder(savedFolder_);
        gGameDef.fill(0);
        fnInitPiles();
        WithServices::TearDown();
    }
    void writeCustomGames(const std::vector<std::string>& lines)
    {
        ASSERT_TRUE(platform::createDirectory(folder_.path().toStdString() + "/Data"));
        std::string bytes;
        for (const std::string& l : lines)
            bytes += l + "\r\n";
        ASSERT_TRUE(platform::writeFileAtomic(folder_.path().toStdString() + "/Data/gam_cust.dat", bytes));
    }
    // One 30-line record: number, name, base and rule line.
    static std::vector<std::string> record(const std::string& number, const std::string& name,
                                           const std::string& base, const std::string& rule)
    {
        std::vector<std::string> r(30, "x");
        r[0] = fnPadRight(number, 4) + fnPadRight(name, 50) + base;
        r[1] = rule;
        return r;
    }

    TMainGame game_;
    TMainGame* previous_ = nullptr;
    QTemporaryDir folder_;
    std::string savedFolder_;
};

TEST_F(GameObject, WordsSitAtTheirNumbersCountedFromTheFirstPlace)
{
    EXPECT_EQ(game_.Word(0), &game_.DestX[0]);
    EXPECT_EQ(game_.Word(17), &game_.DestY[0]);
    EXPECT_EQ(game_.Word(56), &game_.MazzoX[0]);
    EXPECT_EQ(game_.Word(90), &game_.PlayAreaOffsetY);
    EXPECT_EQ(game_.Word(94), &game_.DraggedCard);
    EXPECT_EQ(game_.Word(118), &game_.GroupSums[0]);
    EXPECT_EQ(game_.Word(122), &game_.LoadedFaceMode);
    EXPECT_EQ(game_.Word(123), nullptr);
    EXPECT_EQ(game_.Word(-1), nullptr);
    TMainGame fresh;
    for (int n = 0; n <= 122; ++n)
        EXPECT_EQ(*fresh.Word(n), 0) << n;
}

TEST_F(GameObject, YGettersSubtractThePlayAreaOffsetAndBadIndexesTouchNothing)
{
    game_.SetDestY(3, 200);
    game_.SetMazzoX(2, 40);
    game_.SetAppoggY(9, 300);
    game_.PlayAreaOffsetY = 25;
    EXPECT_EQ(game_.GetDestY(3), 175);
    EXPECT_EQ(game_.GetMazzoX(2), 40);
    EXPECT_EQ(game_.GetAppoggY(9), 275);
    // Out of range: read as off the table, never written.
    game_.SetDestX(16, 5);
    game_.SetMazzoY(3, 5);
    game_.SetAppoggX(-1, 5);
    EXPECT_LE(game_.GetDestX(16), kOffTable);
    EXPECT_LE(game_.GetMazzoY(3), kOffTable);
    EXPECT_LE(game_.GetAppoggX(10), kOffTable);
    EXPECT_EQ(game_.DestX[16], 0);
    EXPECT_EQ(game_.MazzoY[3], 0);
}

TEST_F(GameObject, LookUpByNumberTriesTheOwnIndexThenScans)
{
    game_.GameCatalogue = {catalogueLine(4, 0, true, "Zero"),  catalogueLine(4, 1, true, "One"),
                           catalogueLine(5, 3, true, "Three"), catalogueLine(5, 4, true, "Four"),
                           catalogueLine(6, 6, false, "Six"),  catalogueLine(7, 7, true, "Seven"),
                           catalogueLine(7, 8, true, "Eight"), catalogueLine(7, 9, true, "Nine"),
                           catalogueLine(7, 2, true, "Two"),   catalogueLine(9, 5, true, "Five")};
    EXPECT_EQ(game_.GameIndexOf(1), 1);
    EXPECT_EQ(game_.GameIndexOf(0), 0);
    EXPECT_EQ(game_.GameIndexOf(5), 9); // the line at index 5 holds game 7
    EXPECT_EQ(game_.GameNameOf(5), "Five");
    EXPECT_EQ(game_.GameIndexOf(2), 8);
    EXPECT_EQ(game_.GameCategoryOf(5), 9);
    EXPECT_EQ(game_.GameIndexOf(10), -1);
    EXPECT_EQ(game_.GameNameOf(10), "");
    EXPECT_EQ(game_.GameCategoryOf(10), -1);
    EXPECT_EQ(game_.GameIndexOf(-3), -1);
    EXPECT_EQ(game_.GameCategoryOf(-3), -1);
    EXPECT_EQ(game_.GameCategoryOf(8000), 800);
    EXPECT_EQ(game_.GameIndexOf(8000), -1);
    EXPECT_EQ(game_.GameNameOf(8000), "");
}

TEST_F(GameObject, LookUpsSurviveShortAndBrokenCatalogueLines)
{
    game_.GameCatalogue = {"", "004", "004 0x1 1 Broken", catalogueLine(4, 3, true, "Three")};
    EXPECT_EQ(game_.GameIndexOf(1), -1);
    EXPECT_EQ(game_.GameIndexOf(3), 3);
    EXPECT_EQ(game_.GameNumberOf("Broken"), -1);
    std::vector<std::string> names;
    game_.AllGameNames(names);
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(GameObject, NumberOfNameIgnoresCaseAndTrailingSpacesOnly)
{
    game_.GameCatalogue = {catalogueLine(5, 2, true, "Klondike"), catalogueLine(4, 1, true, "Freecell")};
    EXPECT_EQ(game_.GameNumberOf("klondike   "), 2);
    EXPECT_EQ(game_.GameNumberOf("FREECELL"), 1);
    EXPECT_EQ(game_.GameNumberOf(" Klondike"), -1);
    EXPECT_EQ(game_.GameNumberOf("Spider"), -1);
}

TEST_F(GameObject, TopCardOfReadsNamedPilesAndNothingElse)
{
    gTableauPiles[11] = "001014";
    gFoundationPiles[0] = "027";
    gStockPiles[0] = "005";
    gStockPiles[1] = "006";
    gStockPiles[2] = "007";
    gReservePiles[9] = "030";
    EXPECT_EQ(game_.TopCardOf("Fila12"), 14);
    EXPECT_EQ(game_.TopCardOf("Dest3"), 0);
    EXPECT_EQ(game_.TopCardOf("Dest1"), 27);
    EXPECT_EQ(game_.TopCardOf("Dest01"), 27);
    EXPECT_EQ(game_.TopCardOf("Mazzo"), 5);
    EXPECT_EQ(game_.TopCardOf("Mazzo_Vis"), 6);
    EXPECT_EQ(game_.TopCardOf("Mazzo_Waste"), 0);
    EXPECT_EQ(game_.TopCardOf("Waste"), 0);
    EXPECT_EQ(game_.TopCardOf("Appogg10"), 30);
    // Names whose number does not parse or lies outside the lists are no piles.
    for (const char* name : {"Dest0", "Dest17", "Fila41", "Fila99", "Destx", "Dest", "Appogg11", "Fila1x",
                             "Dest_Autoplay1", "Fila-1"})
        EXPECT_EQ(game_.TopCardOf(name), 0) << name;
}

TEST_F(GameObject, TableauTopCountsOnlyTheGamesColumns)
{
    gTableauPiles[0] = "001002";
    gTableauPiles[5] = "003";
    gGameDef[kWordColumns] = 4;
    EXPECT_TRUE(game_.IsTableauTop(2));
    EXPECT_FALSE(game_.IsTableauTop(1));
    EXPECT_FALSE(game_.IsTableauTop(3)); // column 6 of a four-column game
    gGameDef[kWordColumns] = 500;        // a broken count never walks past the list
    EXPECT_TRUE(game_.IsTableauTop(3));
}

TEST_F(GameObject, CustomGamesAreSortedWithoutCaseIntoFourLists)
{
    std::vector<std::string> names, numbers, bases, rules;
    EXPECT_FALSE(game_.ReadCustomGames(names, numbers, bases, rules));
    EXPECT_TRUE(names.empty() && numbers.empty() && bases.empty() && rules.empty());

    std::vector<std::string> lines = {"header"};
    for (auto& l : record("8001", "Zeta", "0002", "1234567tail"))
        lines.push_back(l);
    for (auto& l : record("8002", "alpha", "0001", "7654321"))
        lines.push_back(l);
    writeCustomGames(lines);
    ASSERT_TRUE(game_.ReadCustomGames(names, numbers, bases, rules));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], fnPadRight("alpha", 50));
    EXPECT_EQ(numbers[0], "8002");
    EXPECT_EQ(bases[0], "0001");
    EXPECT_EQ(rules[0], "7654321");
    EXPECT_EQ(names[1], fnPadRight("Zeta", 50));
    EXPECT_EQ(rules[1], "1234567");

    int base = 0;
    std::string rule;
    EXPECT_TRUE(game_.CustomGameBase(8001, base, rule));
    EXPECT_EQ(base, 2);
    EXPECT_EQ(rule, "1234567tail");
    EXPECT_TRUE(game_.CustomGameBase(8003, base, rule));
    EXPECT_EQ(base, -1);
}

TEST_F(GameObject, ShortOrBrokenCustomRecordsAreReadWithoutHarm)
{
    writeCustomGames({"header", "80", "", "x"});
    std::vector<std::string> names, numbers, bases, rules;
    ASSERT_TRUE(game_.ReadCustomGames(names, numbers, bases, rules));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), 50u);
    EXPECT_EQ(numbers[0], "80  ");
    EXPECT_EQ(rules[0].size(), 7u);

    // A record whose base is no number: the base counts as not found.
    std::vector<std::string> lines = {"header"};
    for (auto& l : record("8005", "Odd", "ab12", "1"))
        lines.push_back(l);
    lines.resize(lines.size() - 20); // the file ends inside the record
    writeCustomGames(lines);
    int base = 0;
    std::string rule;
    EXPECT_TRUE(game_.CustomGameBase(8005, base, rule));
    EXPECT_EQ(base, -1);
    EXPECT_EQ(rule, "1");
}

TEST_F(GameObject, AllGameNamesMergesCatalogueAndCustomNamesWithoutCase)
{
    game_.GameCatalogue = {catalogueLine(4, 1, true, "Freecell"), catalogueLine(5, 2, true, "klondike")};
    std::vector<std::string> lines = {"header"};
    for (auto& l : record("8001", "Baker", "0001", ""))
        lines.push_back(l);
    writeCustomGames(lines);
    std::vector<std::string> names;
    game_.AllGameNames(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Baker", fnPadRight("Freecell", 50), fnPadRight("klondike", 50)}));
}

TEST_F(GameObject, NarrowScreensRefuseGamesMarkedForWideScreens)
{
    game_.GameCatalogue = {catalogueLine(4, 0, true, "Small"), catalogueLine(5, 1, false, "Wide")};
    EXPECT_TRUE(game_.CheckScreenSize(1, 800));
    EXPECT_TRUE(services().boxes.empty());
    EXPECT_TRUE(game_.CheckScreenSize(0, 640));
    EXPECT_TRUE(game_.CheckScreenSize(77, 640)); // not in the catalogue
    EXPECT_FALSE(game_.CheckScreenSize(1, 640));
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "Your video card's display is 640x480 pixels.\rYou can't play: Wide\r"
                                        "Please set your screen resolution to 800x600 pixels or higher.");

    // A custom game goes by its base and is named by its own name.
    std::vector<std::string> lines = {"header"};
    for (auto& l : record("8001", "My wide", "0001", ""))
        lines.push_back(l);
    for (auto& l : record("8002", "No base", "abcd", ""))
        lines.push_back(l);
    writeCustomGames(lines);
    services().clear();
    EXPECT_FALSE(game_.CheckScreenSize(8001, 640));
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_NE(services().boxes[0].text.find("You can't play: My wide\r"), std::string::npos);
    EXPECT_TRUE(game_.CheckScreenSize(8002, 640));
}

TEST(GameTreeTypeKey, NamesTheFolderBitmapOfEachCategory)
{
    EXPECT_EQ(fnGameTreeTypeKey(2), "TREE5_CANFIELD_TYPE");
    EXPECT_EQ(fnGameTreeTypeKey(4), "TREE5_FREECELL_TYPE");
    EXPECT_EQ(fnGameTreeTypeKey(17), "TREE5_BELEAGUEREDCASTLE_TYPE");
    EXPECT_EQ(fnGameTreeTypeKey(23), "TREE5_STRIPPEDDECK_TYPE");
    EXPECT_EQ(fnGameTreeTypeKey(800), "TREE5_CUSTOMIZED_GAMES");
    EXPECT_EQ(fnGameTreeTypeKey(1), "");
    EXPECT_EQ(fnGameTreeTypeKey(24), "");
}

TEST_F(GameObject, CatalogueIsReadFromTheFirstSectionDecoded)
{
    const std::string path = folder_.path().toStdString() + "/GAMES.DAT";
    const std::string bytes = "[Sect1]\r\n" + fnEncodeText(catalogueLine(4, 1, true, "Freecell")) + "\r\n" +
                              fnEncodeText(catalogueLine(5, 2, false, "Klondike")) +
                              "\r\n[Sect2]\r\n0001 0\r\n";
    ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
    ASSERT_TRUE(fnLoadGameCatalogue(path));
    ASSERT_EQ(game_.GameCatalogue.size(), 2u);
    EXPECT_EQ(game_.GameNameOf(2), "Klondike");
    EXPECT_FALSE(fnLoadGameCatalogue(path + ".missing"));
    EXPECT_TRUE(game_.GameCatalogue.empty());
}

} // namespace

// The list read ahead on a thread gives what reading it directly gives, a missing file
// included, and is only taken for the file it was read from.
TEST_F(GameObject, CatalogueReadAheadEqualsTheDirectReading)
{
    const std::string path = folder_.path().toStdString() + "/GAMES.DAT";
    const std::string other = folder_.path().toStdString() + "/OTHER.DAT";
    ASSERT_TRUE(platform::writeFileAtomic(
        path, "[Sect1]\r\n" + fnEncodeText(catalogueLine(4, 1, true, "Freecell")) + "\r\n"));
    ASSERT_TRUE(platform::writeFileAtomic(
        other, "[Sect1]\r\n" + fnEncodeText(catalogueLine(5, 2, true, "Klondike")) + "\r\n"));
    ASSERT_TRUE(fnLoadGameCatalogue(path));
    const std::vector<std::string> direct = game_.GameCatalogue;

    fnReadGameCatalogueAhead(path);
    ASSERT_TRUE(fnLoadGameCatalogue(path));
    EXPECT_EQ(game_.GameCatalogue, direct);

    fnReadGameCatalogueAhead(other);
    ASSERT_TRUE(fnLoadGameCatalogue(path));
    EXPECT_EQ(game_.GameCatalogue, direct);

    fnReadGameCatalogueAhead(path + ".missing");
    EXPECT_FALSE(fnLoadGameCatalogue(path + ".missing"));
    EXPECT_TRUE(game_.GameCatalogue.empty());
}
