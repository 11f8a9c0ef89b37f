/*
 * Checks what fnGameWon answers for each variant code against tables built by hand in the global
 * piles. A test lists WinCase rows; check resets the game, sets the variant and a zero score, runs
 * the row's table function and only then asks for the verdict. Piles, settings and gMainGame are
 * shared global state, so the reset has to come before the table is laid. The last test skips
 * check and looks only for side effects of asking.
 */
#include "common/settings.h"
#include "deal_fixture.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "engine/win_tests.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::DealTest;

// The table is a function rather than ready data because it must run after check has reset the
// globals.
struct WinCase {
    int variant;
    const char* what;
    std::function<void()> table; // piles (and score) on a 4-foundation, 8-column, 2-reserve game
    bool won;
};

class WinTests : public DealTest {
protected:
    void check(const WinCase& c)
    {
        freshGame(4, 8, 2);
        // The score variants are measured against this 100: a score of 99 is expected to lose and
        // 100 to win.
        def(50, 100);
        def(kWordVariant, c.variant);
        // Zero lies below the target, so a row that sets no score cannot win by score; a table
        // function that does set one runs later and overrides it.
        fnSetSetting(kScoreText, "0");
        c.table();
        EXPECT_EQ(fnGameWon(), c.won) << c.variant << ": " << c.what;
    }
    // Columns count from 1 and last is included, so eachColumn(1, 7, ...) fills indexes 0 to 6 and
    // leaves the eighth column alone. The range may run past the game's eight columns, as some
    // variants look there.
    static void eachColumn(int first, int last, const std::string& line)
    {
        for (int c = first; c <= last; ++c)
            gTableauPiles[static_cast<std::size_t>(c - 1)] = line;
    }
};

TEST_F(WinTests, TheDefaultTestAsksForEmptyStockWasteColumnsAndReserves)
{
    // 0 and below, and every code without a test of its own, use the default test.
    for (int variant : {0, -1, 4, 33, 60}) {
        // Piles are strings of three digits per card, with 000 as a gap. The default test sees
        // "000000" as an empty column, but "000005" still holds a card.
        const WinCase cases[] = {
            {variant, "empty table", [] {}, true},
            {variant, "cards on the foundations and the third pile",
             [] {
                 gFoundationPiles[0] = "001002";
                 gStockPiles[2] = "003";
             },
             true},
            {variant, "a card in the stock", [] { gStockPiles[0] = "001"; }, false},
            {variant, "a card in the waste", [] { gStockPiles[1] = "001"; }, false},
            {variant, "a card in the last column", [] { gTableauPiles[7] = "001"; }, false},
            {variant, "columns of gaps only", [] { eachColumn(1, 8, "000000"); }, true},
            {variant, "a gap below a card", [] { gTableauPiles[2] = "000005"; }, false},
            {variant, "a card in a reserve", [] { gReservePiles[1] = "001"; }, false},
            {variant, "cards beyond the game's columns and reserves",
             [] {
                 // Indexes 8 and 2 are the ninth column and third reserve, just past the 8 and 2
                 // that check asks for, so these cards must not count.
                 gTableauPiles[8] = "001";
                 gReservePiles[2] = "002";
             },
             true},
        };
        for (const WinCase& c : cases)
            check(c);
    }
}

TEST_F(WinTests, VariantsWithTestsOfTheirOwn)
{
    // Most variants here get rows on both sides of their limit, so that a condition off by one
    // fails at least one row.
    const WinCase cases[] = {
        {9, "every column holds a card", [] { eachColumn(1, 8, "005"); }, true},
        {9, "a gap counts as holding", [] { eachColumn(1, 8, "000"); }, true},
        {59, "one column empty", [] { eachColumn(1, 7, "005"); }, false},
        {21, "stock empty, four cards in column 1", [] { gTableauPiles[0] = "001002003004"; }, true},
        {22, "five cards in column 1", [] { gTableauPiles[0] = "001002003004005"; }, false},
        {21, "a card in the stock", [] { gStockPiles[0] = "009"; }, false},
        {27, "one card in every column", [] { eachColumn(1, 8, "007"); }, true},
        {27, "two cards in one column",
         [] {
             // The fill must come first; the other way round it would wipe out the one differing
             // column.
             eachColumn(1, 8, "007");
             gTableauPiles[4] = "007008";
         },
         false},
        {31, "an Ace in every column", [] { eachColumn(1, 8, "053"); }, true},
        {31, "a Two in one column",
         [] {
             // Ranks repeat every 13 codes: 14 and 53 are Aces because 13 and 52 divide by 13,
             // while 15 is a Two.
             eachColumn(1, 8, "014");
             gTableauPiles[7] = "015";
         },
         false},
        {31, "Aces but a card in the stock",
         [] {
             // The columns alone would win, which leaves the stock card as the sole reason for the
             // loss.
             eachColumn(1, 8, "001");
             gStockPiles[0] = "002";
         },
         false},
        {41, "foundations 2 to 4 empty", [] { gFoundationPiles[0] = "001"; }, true},
        {41, "a card on foundation 4", [] { gFoundationPiles[3] = "001"; }, false},
        {41, "a card on foundation 5, which the game lacks", [] { gFoundationPiles[4] = "001"; }, true},
        {43, "nine down to the Ace", [] { gTableauPiles[5] = "009008007006005004003002001"; }, true},
        {43, "a tenth card on top", [] { gTableauPiles[5] = "009008007006005004003002001010"; }, false},
        {43, "eight cards", [] { gTableauPiles[5] = "009008007006005004003002"; }, false},
        {45, "four columns hold cards", [] { eachColumn(1, 4, "001"); }, true},
        {45, "three columns hold cards", [] { eachColumn(1, 3, "001"); }, false},
        {45, "five columns hold cards", [] { eachColumn(1, 5, "001"); }, false},
        {49, "four cards in each of columns 1 to 24", [] { eachColumn(1, 24, "001002003004"); }, true},
        {49, "three cards in column 24",
         [] {
             // The game has 8 columns, yet column 24 decides here: this variant looks at columns
             // beyond the game's own count.
             eachColumn(1, 24, "001002003004");
             gTableauPiles[23] = "001002003";
         },
         false},
        {52, "eight cards in reserve 1", [] { gReservePiles[0] = "001002003004005006007008"; }, true},
        {52, "seven cards in reserve 1", [] { gReservePiles[0] = "001002003004005006007"; }, false},
        {52, "a gap left in a column",
         [] {
             // The reserve already meets its condition, so the lone gap decides. Unlike in the
             // default test, a gap here keeps a column from counting as empty.
             gReservePiles[0] = "001002003004005006007008";
             gTableauPiles[0] = "000";
         },
         false},
        {55, "stock empty", [] { eachColumn(1, 8, "001"); }, true},
        {55, "a card in the stock", [] { gStockPiles[0] = "001"; }, false},
        {62, "stock and columns 17 to 25 empty",
         [] {
             // Cards in columns 16 and 26 sit directly outside the range on either side, so a
             // range one too wide would lose this row.
             eachColumn(1, 16, "001");
             gTableauPiles[25] = "001";
         },
         true},
        {62, "a card in column 25", [] { gTableauPiles[24] = "001"; }, false},
        {57, "group sums match",
         [] {
             eachColumn(1, 16, "002");
             for (TWord& s : gMainGame->GroupSums)
                 s = 8;
         },
         true},
        {57, "group sums differ",
         [] {
             eachColumn(1, 16, "002");
             for (TWord& s : gMainGame->GroupSums)
                 s = 8;
             // One differing sum is enough to lose, even with the others still matching.
             gMainGame->GroupSums[3] = 9;
         },
         false},
        {58, "ranks add up to the target",
         [] {
             // 1234567890123: the target is 3 + 5 + 8 + 10 + 2.
             const char* cards[] = {"003", "005", "008", "010", "002"};
             // The ranks total 28. The 2 goes on a fifth foundation, beyond the game's four, and
             // without it the total would be 26.
             for (std::size_t k = 0; k < 5; ++k)
                 gFoundationPiles[k] = cards[k];
         },
         true},
        {58, "ranks add up to something else",
         [] {
             for (std::size_t k = 0; k < 5; ++k)
                 gFoundationPiles[k] = "001";
         },
         false},
    };
    for (const WinCase& c : cases)
        check(c);
}

TEST_F(WinTests, ScoreVariantsAreWonAtTheTargetScore)
{
    for (int variant : {34, 35, 36, 37, 39, 40, 42, 47}) {
        const WinCase cases[] = {
            {variant, "below the target", [] { fnSetSetting(kScoreText, "99"); }, false},
            {variant, "at the target", [] { fnSetSetting(kScoreText, "100"); }, true},
            {variant, "above the target, with cards on the table",
             [] {
                 // A score past the target still wins, and the stock card shows that the piles
                 // play no part.
                 fnSetSetting(kScoreText, "250");
                 gStockPiles[0] = "001";
             },
             true},
            {variant, "a negative score", [] { fnSetSetting(kScoreText, "-52"); }, false},
            {variant, "no number", [] { fnSetSetting(kScoreText, ""); }, false},
        };
        for (const WinCase& c : cases)
            check(c);
    }
}

TEST_F(WinTests, SomeVariantsAreNeverWonByTheTest)
{
    // An empty table would satisfy the default test and 500 exceeds the target of 100, so neither
    // ground for winning may apply to these codes.
    for (int variant : {32, 44, 46, 48})
        check(
            {variant, "cleared table with the target score", [] { fnSetSetting(kScoreText, "500"); }, false});
}

TEST_F(WinTests, AskingChangesNothing)
{
    def(kWordColumns, 8);
    // The gap on top would disappear if a test trimmed the pile itself instead of working on a
    // copy.
    gTableauPiles[0] = "001000";
    gStockPiles[2] = "005";
    fnSetSetting(kScoreText, "12");
    const std::vector<std::string> columns = gTableauPiles;
    const std::vector<std::string> stock = gStockPiles;
    // The range takes in every code used above as well as codes without a test of their own.
    // Nothing is reset between rounds, and the first change stops the test, naming its variant.
    for (int variant = -1; variant <= 63; ++variant) {
        def(kWordVariant, variant);
        (void)fnGameWon();
        ASSERT_EQ(gTableauPiles, columns) << variant;
        ASSERT_EQ(gStockPiles, stock) << variant;
        ASSERT_EQ(fnGetSetting(kScoreText), "12") << variant;
    }
}

} // namespace
