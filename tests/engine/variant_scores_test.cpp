#include "common/settings.h"
#include "deal_fixture.h"
#include "engine/table_model.h"
#include "engine/variant_scores.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::DealTest;

class VariantScores : public DealTest {};

TEST_F(VariantScores, TargetSumTakesFiveDifferentDigitsOfTheGameNumberAndCountsZeroAsTen)
{
    struct Case {
        const char* number;
        const char* digits;
        int sum;
    };
    const Case cases[] = {
        {"1234567890123", "35802", 28}, // digits 3, 5, 8, 10, 12 of the number
        {"1111111111111", "12345", 15}, // a repeated digit takes the next one not yet taken
        {"0090909090909", "90123", 25}, // 9 wraps to 0, and 0 counts as 10
        {"42", "01234", 20},            // read as 0000000000042
    };
    for (const Case& c : cases) {
        fnSetSetting(kDealNumber, c.number);
        std::string digits;
        fnDealDigits(digits);
        EXPECT_EQ(digits, c.digits) << c.number;
        EXPECT_EQ(fnTargetSum(), c.sum) << c.number;
    }
}

TEST_F(VariantScores, AppendingADigitSkipsThoseTheTextHolds)
{
    std::string text = "789";
    fnAppendUnusedDigit(8, text);
    EXPECT_EQ(text, "7890");
    fnAppendUnusedDigit(0, text);
    EXPECT_EQ(text, "78901");
    std::string full = "0123456789";
    fnAppendUnusedDigit(4, full); // no digit is free: the loop still ends
    EXPECT_EQ(full.size(), 11u);
}

TEST_F(VariantScores, RankSumReadsEachOfTheFiveFoundationsAsOneCard)
{
    int score = 0;
    const char* cards[] = {"003", "005", "008", "010", "002"};
    for (std::size_t k = 0; k < 5; ++k)
        gFoundationPiles[k] = cards[k];
    EXPECT_TRUE(fnRankSumMatches(score));
    EXPECT_EQ(score, 23);
    gFoundationPiles[4] = "002001"; // two cards: not read as one
    EXPECT_FALSE(fnRankSumMatches(score));
    EXPECT_EQ(score, -52);
    gFoundationPiles[4] = "015"; // the 2 of diamonds: the same rank
    EXPECT_TRUE(fnRankSumMatches(score));
}

TEST_F(VariantScores, LongestRunCountsTheRecordFromTheAceAndEndsAFailedAttempt)
{
    EXPECT_EQ(fnLongestRun(""), 0);
    EXPECT_EQ(fnLongestRun("001"), 1);
    EXPECT_EQ(fnLongestRun("015"), 2); // a Two of another suit follows the Ace
    EXPECT_EQ(fnLongestRun("029"), 3);
    EXPECT_EQ(gReservePiles[0], "001015029");
    EXPECT_EQ(fnLongestRun(""), 3);
    EXPECT_EQ(scoreView.turnBacks, 0);

    EXPECT_EQ(fnLongestRun("010"), 3); // out of turn: the attempt ends
    EXPECT_EQ(gReservePiles[0], "");
    EXPECT_EQ(scoreView.turnBacks, 1);

    EXPECT_EQ(fnLongestRun("002"), 0); // a Two first
    EXPECT_EQ(gReservePiles[0], "");
    EXPECT_EQ(scoreView.turnBacks, 2);
}

} // namespace
