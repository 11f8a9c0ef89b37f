#include "engine/variant_scores.h"

#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "engine/deal.h"
#include "engine/table_model.h"
#include "engine/table_view.h"

void fnAppendUnusedDigit(int d, std::string& text)
{
    // Ten tries at most: a text that held every digit would otherwise never let go.
    for (int tries = 0; tries < 10 && text.find(static_cast<char>('0' + d)) != std::string::npos; ++tries)
        d = d == 9 ? 0 : d + 1;
    text += static_cast<char>('0' + d);
}

void fnDealDigits(std::string& out)
{
    out.clear();
    const std::array<int, 13> digits = fnGameNumberDigits(fnGetSetting(kDealNumber));
    for (int position : {3, 5, 8, 10, 12})
        fnAppendUnusedDigit(digits[static_cast<std::size_t>(position - 1)], out);
}

int fnTargetSum()
{
    std::string digits;
    fnDealDigits(digits);
    int sum = 0;
    for (char c : digits)
        sum += c == '0' ? 10 : c - '0';
    return sum;
}

bool fnRankSumMatches(int& score)
{
    score = -52;
    int sum = 0;
    for (int k = 0; k < 5; ++k) {
        // Each foundation is read as one card; one that holds more (or a gap) fails the test.
        const std::string& pile = gFoundationPiles[static_cast<std::size_t>(k)];
        const TCardId card = fnPileCardAt(pile, 0);
        if (pile.size() != 3 || card < kFirstCard || card > kLastJoker)
            return false;
        sum += fnCardRank(card);
    }
    if (sum != fnTargetSum())
        return false;
    score = 23;
    return true;
}

bool fnGroupSumsMatch(int& score)
{
    score = -52;
    for (int g = 0; g < 4; ++g) {
        int sum = 0;
        for (int c = g * 4; c < g * 4 + 4; ++c)
            sum += fnCardRank(fnPileCardAt(gTableauPiles[static_cast<std::size_t>(c)], 0));
        const int target = gMainGame != nullptr ? gMainGame->GroupSums[g] : 0;
        if (sum != target)
            return false;
    }
    score = 48;
    return true;
}

int fnLongestRun(const std::string& card)
{
    std::string& record = gReservePiles[0];
    if (!card.empty())
        record += card;
    const int count = fnPileCount(record);
    int length = 0;
    if (count == 1) {
        length = fnCardRank(fnPileCardAt(record, 0)) == 1 ? 1 : 0;
    } else if (count >= 2) {
        int k = 0;
        for (int p = 1;
             p < count && fnCardRank(fnPileCardAt(record, p)) == fnCardRank(fnPileCardAt(record, p - 1)) + 1;
             ++p)
            ++k;
        length = k == 0 ? 0 : k + 1;
    }
    if (!card.empty() && length != count) {
        record.clear();
        tableView().turnBackTableauCards();
    }
    return length;
}
