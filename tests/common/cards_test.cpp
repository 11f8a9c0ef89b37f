/*
 * Checks how a card's number determines its suit, rank, colour and picture, and how cards are
 * written into fixed-width lines and three-digit groups and cut by rank. Ids 1 to 52 and 53 to 104
 * are two decks of four suits with 13 ranks each, and 105 to 108 are jokers. The tests share no
 * state beyond a constant table, so they can run in any order.
 */
#include "common/cards.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One id with the answers expected for it. For example, 63 - 52 = 11 gives suit 0 and rank 11, a
// red face card. Jokers have suit -1 and rank 100, so they fall outside every real suit and rank.
struct CardFacts {
    TCardId id;
    int suit;
    int rank;
    // Colour follows the suit alone, 0 and 1 being red. Ids 0 and -1 report suit 0 and therefore
    // red, so callers have to rule out "no card" themselves.
    bool red;
    bool face;
    bool joker;
};

// Deck boundaries, both decks, the jokers, no card and ids beyond the jokers.
const CardFacts kCardFacts[] = {
    {0, 0, 0, true, false, false},      {1, 0, 1, true, false, false},
    {13, 0, 13, true, true, false},     {14, 1, 1, true, false, false},
    {26, 1, 13, true, true, false},     {27, 2, 1, false, false, false},
    {39, 2, 13, false, true, false},    {40, 3, 1, false, false, false},
    {52, 3, 13, false, true, false},    {53, 0, 1, true, false, false},
    {63, 0, 11, true, true, false},     {78, 1, 13, true, true, false},
    {79, 2, 1, false, false, false},    {104, 3, 13, false, true, false},
    {105, -1, 100, false, false, true}, {108, -1, 100, false, false, true},
    {109, -1, -1, false, false, false}, {-1, 0, -1, true, false, false},
};

TEST(CardFunctions, SuitRankColourAndKindFollowTheId)
{
    for (const CardFacts& c : kCardFacts) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fnCardSuit(c.id), c.suit);
        EXPECT_EQ(fnCardRank(c.id), c.rank);
        EXPECT_EQ(fnIsRed(c.id), c.red);
        EXPECT_EQ(fnIsFaceCard(c.id), c.face);
        EXPECT_EQ(fnIsJoker(c.id), c.joker);
    }
}

TEST(CardFunctions, BothDecksShareTheFaceImagesAndJokersTheLast)
{
    // The second deck starts the pictures again, 53 at 0 just like 1. All jokers share index 52,
    // and an id that is no card gives -1, which must not be used as an index.
    const std::pair<TCardId, int> cases[] = {{1, 0},    {52, 51},  {53, 0}, {104, 51},
                                             {105, 52}, {108, 52}, {0, -1}, {109, -1}};
    for (auto [id, index] : cases)
        EXPECT_EQ(fnCardImageIndex(id), index) << id;
}

TEST(CardFunctions, RanksWrapBetweenAceAndKing)
{
    EXPECT_EQ(fnPrevRank(1), 13);
    EXPECT_EQ(fnPrevRank(7), 6);
    EXPECT_EQ(fnNextRank(13), 1);
    EXPECT_EQ(fnNextRank(7), 8);
    const std::pair<int, const char*> texts[] = {{0, ""},   {1, "A"},  {2, "2"}, {10, "10"},
                                                 {11, "J"}, {12, "Q"}, {13, "K"}};
    for (auto [rank, text] : texts)
        EXPECT_EQ(fnRankText(rank), text);
}

TEST(CardTable, LinesHoldNameSuitIdAndFaceInFixedColumns)
{
    // The name fills 15 columns, then come the suit digit, three digits of id and the face. The
    // suit digit is one more than fnCardSuit gives; jokers get 4, though their suit is -1.
    EXPECT_EQ(fnCardTableLine(1), "CUORI_A        10011");
    EXPECT_EQ(fnCardTableLine(14), "QUADR_A        20141");
    EXPECT_EQ(fnCardTableLine(53), "CUORI_A        10531");
    EXPECT_EQ(fnCardTableLine(104), "PICCH_K        41041");
    EXPECT_EQ(fnCardTableLine(105), "JOKER          41051");
    EXPECT_EQ(fnCardTableLine(28), "FIORI_02       30281");
    EXPECT_EQ(fnCardTableLine(49), "PICCH_10       40491");
    EXPECT_EQ(fnCardTableLine(12, kFaceDown), "CUORI_Q        10120");
}

TEST(CardTable, StartUpFillsOneFaceUpLinePerCardInIdOrder)
{
    std::vector<std::string> table;
    fnFillCardTable(table);
    ASSERT_EQ(table.size(), 108u);
    for (int id = 1; id <= 108; ++id) {
        const std::string& line = table[static_cast<std::size_t>(id - 1)];
        ASSERT_EQ(line.size(), 20u) << id;
        // Line id - 1 has to hold card id, so code can go from an id to its line without
        // searching.
        EXPECT_EQ(line.substr(16, 3), fnCardIdText(id));
        EXPECT_EQ(line[19], '1');
    }
}

TEST(CardStrings, RanksDistinctCountsOnlyRealRanksOfBothDecks)
{
    EXPECT_FALSE(fnRanksDistinct("001014"));   // two aces
    EXPECT_TRUE(fnRanksDistinct("001105002")); // the joker is not counted
    EXPECT_TRUE(fnRanksDistinct(""));
    EXPECT_FALSE(fnRanksDistinct("005057"));   // five of hearts in both decks
    EXPECT_TRUE(fnRanksDistinct("000000001")); // gaps are no rank
    EXPECT_TRUE(fnRanksDistinct("00100"));     // a short trailing group is ignored
}

TEST(CardStrings, CardInStringComparesWholeGroupsAsNumbers)
{
    EXPECT_TRUE(fnCardInString("014", "001014027"));
    // Card 53 has the same face as card 1 but is a different card, and the search tells them
    // apart.
    EXPECT_FALSE(fnCardInString("053", "001"));
    EXPECT_TRUE(fnCardInString("000", "001000002"));
    EXPECT_FALSE(fnCardInString("140", "001402")); // groups, not substrings
    EXPECT_FALSE(fnCardInString("x1", "001"));
}

TEST(RankCut, TakesTheCardAtTheMiddleCardsRankFirst)
{
    // The middle card, 001, has rank 1. The card at index 1, counted from 0, is 001 itself, and it
    // moves ahead of 005.
    std::vector<std::string> cards = {"005", "001", "002"};
    fnRankCut(cards);
    EXPECT_EQ(cards, (std::vector<std::string>{"001", "005", "002"}));

    std::vector<std::string> one = {"013"};
    fnRankCut(one);
    EXPECT_EQ(one, std::vector<std::string>{"013"});

    std::vector<std::string> none;
    fnRankCut(none);
    EXPECT_TRUE(none.empty());
}

TEST(RankCut, KeepsEveryCardWhateverTheRanks)
{
    // Jokers and unreadable lines have no rank that is an index; the cut must still place them.
    std::vector<std::string> cards = {"105", "013", "xx", "026", "001", "000", "052"};
    // The middle card 026 has rank 13, beyond the seven entries. Sorted copies are compared
    // because only the set of cards matters here, not the order the cut chooses.
    std::vector<std::string> sorted = cards;
    fnRankCut(cards);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> got = cards;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, sorted);
}

} // namespace
