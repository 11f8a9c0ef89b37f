#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::EngineTest;

class TableModel : public EngineTest {};

TEST_F(TableModel, AddedCardsReadBackAsThreeDigitIdsBottomFirst)
{
    fnPileAddCard(gTableauPiles, 0, 5, kNoFlag);
    fnPileAddCard(gTableauPiles, 0, 104, kFaceDown);
    fnPileAddCard(gTableauPiles, 0, 0, kFaceDown); // a gap
    EXPECT_EQ(gTableauPiles[0], "005104000");
    EXPECT_EQ(face(5), '1');
    EXPECT_EQ(face(104), '0');
    EXPECT_EQ(fnPileCount(gTableauPiles[0]), 3);
    EXPECT_EQ(fnPileTopCard(gTableauPiles[0]), 0);
}

TEST_F(TableModel, AddingByNameReachesEveryNamedPileAndNothingElse)
{
    struct Case {
        const char* name;
        TPileList* list;
        int line;
    };
    const Case cases[] = {{"Fila1", &gTableauPiles, 0},    {"Fila01", &gTableauPiles, 0},
                          {"Fila12", &gTableauPiles, 11},  {"Fila40", &gTableauPiles, 39},
                          {"Dest1", &gFoundationPiles, 0}, {"Dest16", &gFoundationPiles, 15},
                          {"Appogg10", &gReservePiles, 9}, {"Mazzo_Vis", &gStockPiles, 1}};
    for (const Case& c : cases) {
        fnInitPiles();
        fnPileAddCardByName(c.name, 7, kFaceDown);
        EXPECT_EQ((*c.list)[static_cast<std::size_t>(c.line)], "007") << c.name;
    }
    // Names that are no pile: nothing is added anywhere, and no face changes.
    for (const char* name : {"Dest0", "Dest17", "Fila99", "Fila41", "Destx", "Dest", "Fila1x", "Appogg0",
                             "Appogg11", "Mazzo", "Mazzo_Waste", "Waste", "Dest_Autoplay1", "Stock02", ""}) {
        fnInitPiles();
        fnSetCardFace(gCardTable, 9, kFaceUp);
        fnPileAddCardByName(name, 9, kFaceDown);
        for (int g = 0; g < kPileGroupCount; ++g)
            for (const std::string& line : fnPileGroup(g))
                EXPECT_EQ(line, "") << name;
        EXPECT_EQ(face(9), '1') << name;
    }
}

TEST_F(TableModel, LineIndexesOutsideTheListTouchNothing)
{
    fnPileAddCard(gFoundationPiles, 16, 3, kFaceDown);
    fnPileAddCard(gFoundationPiles, -1, 3, kFaceDown);
    for (const std::string& line : gFoundationPiles)
        EXPECT_EQ(line, "");
    EXPECT_EQ(face(3), '1');
    std::vector<std::string> out = {"stale"};
    EXPECT_FALSE(fnPileRemoveCard(gTableauPiles, 40, 3, 1));
    EXPECT_FALSE(fnPileCutStack(gTableauPiles, 99, 3, false, out));
    EXPECT_TRUE(out.empty());
    fnPileAddCard(gTableauPiles, 0, 109, kFaceUp); // no such card
    EXPECT_EQ(gTableauPiles[0], "");
}

TEST_F(TableModel, PileNamesParseOneOrTwoDigitsWithinTheList)
{
    const std::pair<const char*, int> cases[] = {{"Dest1", 1},  {"Dest01", 1}, {"Dest16", 16}, {"Dest0", 0},
                                                 {"Dest17", 0}, {"Destx", 0},  {"Dest", 0},    {"Dest123", 0},
                                                 {"Dest-1", 0}, {"Dest 1", 0}, {"Fila1", 0}};
    for (auto [name, number] : cases)
        EXPECT_EQ(fnPileNumberOf(name, kFoundationPrefix, kFoundationLines), number) << name;
    EXPECT_EQ(fnPileName(kTableauPrefix, 12), "Fila12");
    EXPECT_EQ(fnPileLineByName("Fila12"), &gTableauPiles[11]);
    EXPECT_EQ(fnPileLineByName("Fila99"), nullptr);
    EXPECT_EQ(fnPileLineByName("Mazzo"), &gStockPiles[0]);
    EXPECT_EQ(fnPileLineByName("Waste"), nullptr);
}

TEST_F(TableModel, PileKindsFollowTheNamePrefix)
{
    const std::pair<const char*, TPileKind> cases[] = {
        {"Mazzo", 1}, {"Mazzo_Waste", 1}, {"Mazzo_Redeal", 1},   {"Mazzo_Vis", 2}, {"Waste", 3},
        {"Fila3", 4}, {"Dest2", 5},       {"Dest_Autoplay4", 5}, {"Appogg1", 6},   {"Stock02", 0},
        {"", 0},      {"fila3", 0}};
    for (auto [name, kind] : cases)
        EXPECT_EQ(fnPileKindOfName(name), kind) << name;
}

TEST_F(TableModel, RemoveModesDeleteBlankTestOrCloseAGap)
{
    struct Case {
        std::string line;
        TCardId card;
        int mode;
        bool found;
        std::string after;
    };
    const Case cases[] = {
        {"005", 5, 1, true, ""},
        {"005", 5, 2, true, "000"},
        {"001002003", 2, 1, true, "001003"},
        {"001002003", 2, 2, true, "001000003"},
        {"001002003", 2, 0, true, "001002003"},
        {"001002003", 4, 1, false, "001002003"},
        {"001000002003", 2, 3, true, "001003"}, // the gap before the card goes too
        {"001002003", 2, 3, true, "001003"},    // no gap before: only the card
        {"002000003", 2, 3, true, "003"},       // bottom card: the field now first is examined
        {"002001003", 2, 3, true, "001003"},
        {"000005", 0, 1, true, "005"}, // a gap matches card 0 only
        {"000005", 5, 2, true, "000000"},
        {"00100", 1, 1, true, "00"}, // a cut-short line keeps its tail
    };
    for (const Case& c : cases) {
        gTableauPiles[0] = c.line;
        EXPECT_EQ(fnPileRemoveCard(gTableauPiles, 0, c.card, c.mode), c.found) << c.line << " " << c.mode;
        EXPECT_EQ(gTableauPiles[0], c.after) << c.line << " " << c.mode;
    }
}

TEST_F(TableModel, RemovalSearchesInItsFixedOrderAndReportsTheKind)
{
    gGameDef[kWordColumns] = 2;
    gGameDef[kWordReserves] = 1;
    gStockPiles[1] = pile({5});
    gTableauPiles[0] = pile({5, 6});
    EXPECT_EQ(fnRemoveCard(5), kKindWaste); // the waste comes first
    EXPECT_EQ(gTableauPiles[0], "005006");
    EXPECT_EQ(fnRemoveCard(5), kKindTableau);

    gFoundationPiles[15] = pile({7});
    gStockPiles[0] = pile({8});
    gStockPiles[2] = pile({9});
    gReservePiles[9] = pile({10}); // beyond the reserve count, still searched
    gTableauPiles[5] = pile({11}); // beyond the column count: not searched
    EXPECT_EQ(fnRemoveCard(7), kKindFoundation);
    EXPECT_EQ(fnRemoveCard(8), kKindStock);
    EXPECT_EQ(fnBlankCard(9), kKindThirdPile);
    EXPECT_EQ(gStockPiles[2], "000");
    EXPECT_EQ(fnRemoveCard(10), kKindReserve);
    EXPECT_EQ(fnRemoveCard(11), kKindNotFound);
    EXPECT_EQ(gTableauPiles[5], "011");
}

TEST_F(TableModel, FindCardPileGivesPileCodesWithinTheGamesCounts)
{
    gGameDef[kWordColumns] = 8;
    gGameDef[kWordReserves] = 4;
    gStockPiles[0] = pile({1});
    gStockPiles[1] = pile({2});
    gStockPiles[2] = pile({3});
    gFoundationPiles[0] = pile({4});
    gFoundationPiles[15] = pile({5});
    gTableauPiles[7] = pile({6});
    gTableauPiles[8] = pile({7});
    gReservePiles[3] = pile({8});
    gReservePiles[4] = pile({9});
    const std::pair<TCardId, TPileCode> cases[] = {{1, -99}, {2, -98}, {3, 0},   {4, -1}, {5, -16},
                                                   {6, 8},   {7, 0},   {8, -24}, {9, 0},  {10, 0}};
    for (auto [card, code] : cases)
        EXPECT_EQ(fnFindCardPile(card), code) << card;
}

TEST_F(TableModel, BrokenPileCountsNeverWalkPastTheLists)
{
    gGameDef[kWordColumns] = 99;
    gGameDef[kWordReserves] = -3;
    gTableauPiles[39] = pile({6, 7});
    gReservePiles[0] = pile({8});
    EXPECT_EQ(fnFindCardPile(7), 40);
    EXPECT_EQ(fnFindCardPile(8), 0);
    EXPECT_EQ(fnLongestColumn(), 2);
    EXPECT_TRUE(fnIsTopCard(7));
    EXPECT_FALSE(fnIsTopCard(8));
    std::vector<std::string> out;
    EXPECT_TRUE(fnFindCardStack(out, 6, false));
    EXPECT_EQ(out, (std::vector<std::string>{"006", "007"}));
}

TEST_F(TableModel, FaceFlagsFollowThePatternOfTheMode)
{
    struct Case {
        int mode;
        char flag;
        std::string expected; // faces from the bottom
    };
    const Case cases[] = {{3, kFaceUp, "00111"},   {5, kFaceUp, "11111"}, {9, kFaceUp, "11111"},
                          {1, kFaceDown, "11110"}, {-1, 'x', "10101"},    {-2, 'x', "01010"},
                          {-3, 'x', "10000"},      {0, kFaceUp, "00000"}, {-4, kFaceUp, "00000"}};
    for (const Case& c : cases) {
        gTableauPiles[0] = pile({1, 2, 3, 4, 5});
        for (TCardId id = 1; id <= 5; ++id)
            fnSetCardFace(gCardTable, id, c.mode == 1 ? kFaceUp : kFaceDown);
        fnSetPileFaces(gTableauPiles[0], c.mode, c.flag);
        std::string faces;
        for (TCardId id = 1; id <= 5; ++id)
            faces += face(id);
        EXPECT_EQ(faces, c.expected) << c.mode;
    }
    // Gaps keep their places in the pattern but get no flag.
    fnSetPileFaces(pile({0, 7, 0, 8}), -1, 'x');
    EXPECT_EQ(face(7), '0');
    EXPECT_EQ(face(8), '0');
    EXPECT_EQ(gCardTable[6].substr(0, 19), fnCardTableLine(7).substr(0, 19));
}

TEST_F(TableModel, FaceDownQuestionsTreatNoCardAsDownAndSkipGaps)
{
    EXPECT_TRUE(fnIsFaceDown(0));
    EXPECT_TRUE(fnIsFaceDown(-1));
    EXPECT_FALSE(fnIsFaceDown(1));
    fnSetCardFace(gCardTable, 1, kFaceDown);
    EXPECT_TRUE(fnIsFaceDown(1));
    EXPECT_FALSE(fnIsFaceDown(200)); // no line, no face
    fnSetCardFace(gCardTable, 200, kFaceDown);
    fnSetCardFace(gCardTable, 0, kFaceDown);
    EXPECT_EQ(gCardTable.size(), 108u);

    gGameDef[kWordColumns] = 2;
    gTableauPiles[0] = pile({0, 2});
    gTableauPiles[1] = pile({3, 0});
    EXPECT_TRUE(fnNoFaceDownInTableau());
    gTableauPiles[2] = pile({1}); // face down, but outside the game's columns
    EXPECT_TRUE(fnNoFaceDownInTableau());
    gTableauPiles[1] = pile({3, 1});
    EXPECT_FALSE(fnNoFaceDownInTableau());
}

TEST_F(TableModel, StacksComeFromColumnsAndReservesOnly)
{
    gGameDef[kWordColumns] = 3;
    gGameDef[kWordReserves] = 2;
    gTableauPiles[2] = pile({10, 11, 12});
    gReservePiles[1] = pile({20, 21});
    gFoundationPiles[0] = pile({30, 31});
    gStockPiles[1] = pile({40});
    std::vector<std::string> out;
    fnGetCardStack(out, 11);
    EXPECT_EQ(out, (std::vector<std::string>{"011", "012"}));
    fnGetCardStack(out, 20);
    EXPECT_EQ(out, (std::vector<std::string>{"020", "021"}));
    fnGetCardStack(out, 30);
    EXPECT_TRUE(out.empty());
    fnGetCardStack(out, 40);
    EXPECT_TRUE(out.empty());

    fnRemoveCardStack(11);
    EXPECT_EQ(gTableauPiles[2], "010");
    EXPECT_TRUE(fnPileCutStack(gReservePiles, 1, 20, true, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(gReservePiles[1], "");
}

TEST_F(TableModel, TopCardIsAColumnTopFirstThenAReserveTop)
{
    gGameDef[kWordColumns] = 2;
    gGameDef[kWordReserves] = 1;
    gTableauPiles[1] = pile({1, 2});
    gReservePiles[0] = pile({3});
    gReservePiles[1] = pile({4});
    EXPECT_TRUE(fnIsTopCard(2));
    EXPECT_FALSE(fnIsTopCard(1));
    EXPECT_TRUE(fnIsTopCard(3));
    EXPECT_FALSE(fnIsTopCard(4));
    EXPECT_FALSE(fnIsTopCard(0)); // empty piles have no top
}

TEST_F(TableModel, LongestColumnCountsGapsOfTheGamesColumns)
{
    EXPECT_EQ(fnLongestColumn(), 0);
    gGameDef[kWordColumns] = 3;
    gTableauPiles[0] = pile({1, 0, 0, 2});
    gTableauPiles[2] = pile({3, 4});
    gTableauPiles[3] = pile({5, 6, 7, 8, 9});
    EXPECT_EQ(fnLongestColumn(), 4);
}

TEST_F(TableModel, SplitTableauKindsOnlyWithTheSplitWord)
{
    EXPECT_EQ(fnColumnPileKind(0), -1);
    gGameDef[kWordSplitTableau] = 1;
    const std::pair<int, int> cases[] = {{-1, -1}, {0, 2}, {6, 2}, {7, 10}, {11, 10}, {12, -1}, {39, -1}};
    for (auto [index, kind] : cases)
        EXPECT_EQ(fnColumnPileKind(index), kind) << index;
    gGameDef[kWordSplitTableau] = 2;
    EXPECT_EQ(fnColumnPileKind(0), -1);
}

TEST_F(TableModel, SnapshotCopiesAllFourListsBothWays)
{
    gStockPiles[2] = "001";
    gFoundationPiles[15] = "002";
    gTableauPiles[39] = "003";
    gReservePiles[9] = "004";
    fnSavePiles();
    for (int g = 0; g < kPileGroupCount; ++g)
        for (std::string& line : fnPileGroup(g))
            line = "999";
    fnRestorePiles();
    EXPECT_EQ(gStockPiles[2], "001");
    EXPECT_EQ(gFoundationPiles[15], "002");
    EXPECT_EQ(gTableauPiles[39], "003");
    EXPECT_EQ(gReservePiles[9], "004");
}

TEST_F(TableModel, SourceRepaintLeavesThePileListsAsTheyWere)
{
    gGameDef[kWordColumns] = 1;
    gTableauPiles[0] = pile({1, 2, 3});
    fnPaintSourceWithoutCard(2, false);
    ASSERT_EQ(view.repaints.size(), 1u);
    EXPECT_EQ(view.repaints[0].card, 2);
    EXPECT_FALSE(view.repaints[0].singleCard);
    EXPECT_EQ(view.repaints[0].tableau[0], "001003"); // the view worked on the piles without the card
    EXPECT_EQ(gTableauPiles[0], "001002003");
}

TEST_F(TableModel, CardAreaIsRestoredOnlyForRowPiles)
{
    gGameDef[kWordColumns] = 3;
    gTableauPiles[0] = pile({1});
    gTableauPiles[2] = pile({5, 6});
    game_.PlayAreaOffsetY = 30;
    view.rowPileX = 100;
    view.rowPileY = 40;

    gGameDef[kWordTableauFan] = 1;
    EXPECT_FALSE(fnRestoreCardArea(6));
    EXPECT_TRUE(view.rowPileQuestions.empty());

    gGameDef[kWordTableauFan] = 8; // one row-wrapped pile in column 1
    EXPECT_TRUE(fnRestoreCardArea(6));
    ASSERT_EQ(view.rowPileQuestions.size(), 1u);
    EXPECT_EQ(view.rowPileQuestions[0].first, 0);
    ASSERT_EQ(view.copies.size(), 1u);
    EXPECT_EQ(view.copies[0], std::make_pair(100, 70));

    gGameDef[kWordTableauFan] = 9; // fanned rows: the column that holds the card
    view.rowPileQuestions.clear();
    EXPECT_TRUE(fnRestoreCardArea(6));
    ASSERT_EQ(view.rowPileQuestions.size(), 1u);
    EXPECT_EQ(view.rowPileQuestions[0].first, 2);
    EXPECT_FALSE(fnRestoreCardArea(40)); // in no column
    view.rowPileFound = false;
    EXPECT_FALSE(fnRestoreCardArea(6));
    EXPECT_EQ(view.copies.size(), 2u);
}

} // namespace
