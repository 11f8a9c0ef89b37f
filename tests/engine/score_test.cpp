#include "common/settings.h"
#include "deal_fixture.h"
#include "engine/game_def.h"
#include "engine/score.h"
#include "engine/table_model.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::DealTest;

class Score : public DealTest {
protected:
    void SetUp() override
    {
        DealTest::SetUp();
        freshGame(4, 8);
    }
    // n cards (ids from first on) as one pile line.
    static std::string cards(int first, int n)
    {
        std::string line;
        for (int i = 0; i < n; ++i)
            line += fnCardIdText(first + i);
        return line;
    }
};

struct ScoreCase {
    const char* what;
    std::function<void()> table; // words and piles beyond the 52-card, 4-foundation, 8-column game
    int expected;
};

TEST_F(Score, DefaultScoreCountsTheBaseBonusThirdPileJokersAndFoundations)
{
    const auto w = [](int word, int value) {
        gGameDef[static_cast<std::size_t>(word)] = static_cast<std::int16_t>(value);
    };
    const ScoreCase cases[] = {
        {"empty table", [] {}, -52},
        {"whole deck on the foundations",
         [] {
             for (std::size_t k = 0; k < 4; ++k)
                 gFoundationPiles[k] = cards(static_cast<int>(k) * 13 + 1, 13);
         },
         208},
        {"short deck of 104",
         [&] {
             w(kWordDeckSize, 104);
             w(47, 1);
         },
         -64},
        {"short deck of 52", [&] { w(47, 1); }, -32},
        {"short deck without Kings", [&] { w(47, 2); }, -28},
        {"other short-deck value", [&] { w(47, 3); }, 0},
        {"two jokers", [&] { w(kWordJokers, 2); }, -62},
        {"bonus units", [&] { w(46, 3); }, -37},
        {"third pile", [] { gStockPiles[2] = cards(1, 3); }, -37},
        {"a gap on a foundation counts as a card", [] { gFoundationPiles[0] = "001000"; }, -42},
        {"foundations beyond the game's count",
         [] {
             gFoundationPiles[4] = cards(1, 2);
             gFoundationPiles[3] = cards(5, 1);
         },
         -47},
        {"negative variant",
         [&] {
             w(kWordVariant, -3);
             gFoundationPiles[0] = cards(1, 1);
         },
         -47},
        {"variant without a rule of its own",
         [&] {
             w(kWordVariant, 33);
             gFoundationPiles[0] = cards(1, 1);
         },
         -47},
    };
    for (const ScoreCase& c : cases) {
        freshGame(4, 8);
        c.table();
        fnComputeScore();
        EXPECT_EQ(fnGetSetting(kScoreText), std::to_string(c.expected)) << c.what;
        ASSERT_FALSE(scoreView.scores.empty()) << c.what;
        EXPECT_EQ(scoreView.scores.back(), std::to_string(c.expected)) << c.what;
    }
}

TEST_F(Score, VariantScoresFromSmallTables)
{
    const auto w = [](int word, int value) {
        gGameDef[static_cast<std::size_t>(word)] = static_cast<std::int16_t>(value);
    };
    const ScoreCase cases[] = {
        {"34: columns in place from column 1 on",
         [] {
             gTableauPiles[0] = "001009";
             gTableauPiles[1] = "002";
             gTableauPiles[2] = "016";
             gTableauPiles[3] = "005";
             gTableauPiles[4] = "005";
         },
         -22},
        {"34: an empty first column ends the count", [] { gTableauPiles[1] = "002"; }, -52},
        {"35", [] { gStockPiles[2] = cards(1, 4); }, -12},
        {"36",
         [] {
             gReservePiles[0] = "001002003010";
             gMainGame->TurnBackCount = 2;
         },
         -9},
        {"37",
         [] {
             gStockPiles[2] = cards(1, 5);
             gMainGame->TurnBackCount = 3;
         },
         -38},
        {"39",
         [] {
             gStockPiles[2] = cards(1, 6);
             gMainGame->TurnBackCount = 3;
         },
         -34},
        {"43: one column nine down to the Ace",
         [] {
             gTableauPiles[0] = "009008007006005004003002001";
             gTableauPiles[1] = "010009008007006005004003002001";
             gTableauPiles[2] = "009008007006005004003002015";
         },
         173},
        {"44", [] { gFoundationPiles[0] = cards(1, 5); }, -52},
        {"47: the columns still hold cards",
         [] {
             gStockPiles[2] = cards(1, 2);
             gTableauPiles[7] = "005";
         },
         -42},
        {"47: the columns are empty", [] { gStockPiles[2] = cards(1, 2); }, 208},
        {"48",
         [&] {
             w(46, 2);
             gFoundationPiles[1] = cards(1, 3);
             gFoundationPiles[0] = cards(10, 2);
         },
         -27},
        {"49",
         [&] {
             w(46, 1);
             gTableauPiles[23] = cards(1, 2);
             gTableauPiles[24] = cards(5, 3);
         },
         -37},
        {"55",
         [] {
             gTableauPiles[0] = cards(1, 3);
             gTableauPiles[8] = cards(10, 2);
         },
         -37},
        {"57: group sums match",
         [] {
             for (std::size_t c = 0; c < 16; ++c)
                 gTableauPiles[c] = fnCardIdText(static_cast<int>(c % 4) + 1);
             for (TWord& s : gMainGame->GroupSums)
                 s = 10;
         },
         48},
        {"57: a group sum differs", [] { gMainGame->GroupSums[0] = 1; }, -52},
        {"58: the five foundations add up to the target",
         [] {
             // Game number 1234567890123: digits 3, 5, 8, 0, 2 give the target 28.
             const int ranks[] = {3, 5, 8, 10, 2};
             for (std::size_t k = 0; k < 5; ++k)
                 gFoundationPiles[k] = fnCardIdText(ranks[k]);
         },
         23},
        {"58: one foundation empty", [] { gFoundationPiles[0] = "003"; }, -52},
        {"62",
         [] {
             gTableauPiles[15] = cards(1, 2);
             gTableauPiles[16] = cards(5, 4);
             gFoundationPiles[7] = cards(10, 1);
             gFoundationPiles[8] = cards(20, 1);
         },
         -37},
    };
    for (const ScoreCase& c : cases) {
        freshGame(4, 8);
        def(kWordVariant, std::stoi(c.what));
        c.table();
        fnComputeScore();
        EXPECT_EQ(fnGetSetting(kScoreText), std::to_string(c.expected)) << c.what;
    }
}

TEST_F(Score, SomeVariantsScoreNothingWhateverTheTable)
{
    for (int variant : {32, 38, 40, 41, 42, 46}) {
        fnInitPiles();
        def(kWordVariant, variant);
        gFoundationPiles[0] = cards(1, 13);
        fnComputeScore();
        EXPECT_EQ(fnGetSetting(kScoreText), "0") << variant;
        EXPECT_EQ(scoreView.scores.back(), "0") << variant;
    }
}

TEST_F(Score, VariantsNineAndFiftyNineLeaveTheScoreAndItsLabelAlone)
{
    for (int variant : {9, 59}) {
        fnSetSetting(kScoreText, "0");
        scoreView.scores.clear();
        def(kWordVariant, variant);
        gFoundationPiles[0] = cards(1, 13);
        fnComputeScore();
        fnAddScore(1, true);
        EXPECT_EQ(fnGetSetting(kScoreText), "0") << variant;
        EXPECT_TRUE(scoreView.scores.empty()) << variant;
    }
}

TEST_F(Score, OnlyScoreModeOneCountsTheDefaultScoreAndAddedPoints)
{
    fnSetSetting(kScoreMode, "02");
    gFoundationPiles[0] = cards(1, 3);
    EXPECT_EQ(fnDefaultScore(), 0);
    fnComputeScore();
    EXPECT_EQ(fnGetSetting(kScoreText), "0");
    fnAddScore(2, true);
    EXPECT_EQ(fnGetSetting(kScoreText), "0");
    // The variant rules are not the default score: they count in any mode.
    def(kWordVariant, 44);
    fnComputeScore();
    EXPECT_EQ(fnGetSetting(kScoreText), "-52");
}

TEST_F(Score, AddedPointsGoOnTheStoredScoreAndAreShown)
{
    fnSetSetting(kScoreText, "-52");
    fnAddScore(1, true);
    EXPECT_EQ(fnGetSetting(kScoreText), "-47");
    fnAddScore(3, false);
    EXPECT_EQ(fnGetSetting(kScoreText), "-32");
    EXPECT_EQ(scoreView.scores, (std::vector<std::string>{"-47", "-32"}));
    fnSetSetting(kScoreText, "x");
    fnAddScore(1, true);
    EXPECT_EQ(fnGetSetting(kScoreText), "5");
}

TEST_F(Score, JokerValuesAreDrawnWhenFoundationOneBuildsWithJokers)
{
    for (int code : {72, 75}) {
        scoreView.jokerLabels = 0;
        def(84, code);
        def(kWordVariant, 9); // even where the score itself is left alone
        fnComputeScore();
        EXPECT_EQ(scoreView.jokerLabels, 1) << code;
    }
    scoreView.jokerLabels = 0;
    def(84, 71);
    fnComputeScore();
    EXPECT_EQ(scoreView.jokerLabels, 0);
}

} // namespace
