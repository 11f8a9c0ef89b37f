/*
 * Answers questions about cards from their number alone, and reads pile strings as rows of 3-digit
 * groups. Suit, rank, colour and picture come from the order of the ids by plain arithmetic, so
 * nothing here looks into gCardTable. The string routines go through fnCardField and then treat
 * the number as an id, and fnCardTableLine joins suit and rank into the fixed-column text that
 * fnFillCardTable appends for each card.
 */
#include "common/cards.h"

#include "common/util.h"

std::vector<std::string> gCardTable;

namespace {

const char* const kSuitWords[4] = {"CUORI_", "QUADR_", "FIORI_", "PICCH_"};

} // namespace

int fnCardField(const std::string& cards, std::size_t pos)
{
    if (pos + 3 > cards.size())
        return kNotACardField;
    int value = 0;
    for (std::size_t i = pos; i < pos + 3; ++i) {
        const char c = cards[i];
        if (c < '0' || c > '9')
            return kNotACardField;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The second deck is folded onto the first by taking off 52, so 60 becomes 8, a heart. Joker 105
// becomes 53 and falls through to -1. Id 0 passes the first test and reads as hearts, so gaps must
// be sorted out beforehand.
int fnCardSuit(TCardId id)
{
    if (id > 52)
        id -= 52;
    if (id <= 13)
        return kSuitHearts;
    if (id <= 26)
        return kSuitDiamonds;
    if (id <= 39)
        return kSuitClubs;
    if (id <= 52)
        return kSuitSpades;
    return -1;
}

int fnCardRank(TCardId id)
{
    if (id == kNoCard)
        return 0;
    if (id < 0 || id > kLastJoker)
        return -1;
    // Jokers must leave before the modulo step, which would turn 105 into an ace.
    if (id >= kFirstJoker)
        return kJokerRank;
    // Id 60 gives 59 % 13 + 1 = 8.
    return (id - 1) % 13 + 1;
}

bool fnIsRed(TCardId id)
{
    return id <= 26 || (id >= 53 && id <= 78);
}

bool fnIsFaceCard(TCardId id)
{
    return id >= kFirstCard && id <= kLastDeckCard && fnCardRank(id) >= 11;
}

bool fnIsJoker(TCardId id)
{
    return id >= kFirstJoker && id <= kLastJoker;
}

int fnCardImageIndex(TCardId id)
{
    // Both decks share the same 52 pictures: ids 8 and 60 both give index 7.
    if (id >= 1 && id <= 52)
        return id - 1;
    if (id >= 53 && id <= kLastDeckCard)
        return id - 53;
    if (fnIsJoker(id))
        return kCardImageCount - 1;
    return -1;
}

int fnPrevRank(int rank)
{
    return rank == 1 ? 13 : rank - 1;
}

int fnNextRank(int rank)
{
    return rank == 13 ? 1 : rank + 1;
}

std::string fnRankText(int rank)
{
    switch (rank) {
    case 0:
        return "";
    case 1:
        return "A";
    case 11:
        return "J";
    case 12:
        return "Q";
    case 13:
        return "K";
    default:
        return std::to_string(rank);
    }
}

std::string fnCardIdText(TCardId id)
{
    return fnIntToZeroText(id, 3);
}

bool fnRanksDistinct(const std::string& cards)
{
    bool seen[14] = {};
    for (std::size_t pos = 0; pos + 3 <= cards.size(); pos += 3) {
        const int field = fnCardField(cards, pos);
        if (field == kNotACardField)
            continue;
        const int rank = fnCardRank(field);
        // Gaps (rank 0) and jokers (rank 100) are passed over, so several of them still count as
        // distinct; the test also keeps the index inside seen.
        if (rank < 1 || rank > 13)
            continue;
        if (seen[rank])
            return false;
        seen[rank] = true;
    }
    return true;
}

bool fnCardInString(const std::string& card, const std::string& cards)
{
    const int wanted = fnCardField(card, 0);
    // Without this test an unreadable card would match any unreadable group, as both read as
    // kNotACardField.
    if (wanted == kNotACardField || card.size() != 3)
        return false;
    for (std::size_t pos = 0; pos + 3 <= cards.size(); pos += 3) {
        if (fnCardField(cards, pos) == wanted)
            return true;
    }
    return false;
}

namespace {

int rankOfLine(const std::string& line)
{
    const int field = fnCardField(line, 0);
    return field == kNotACardField ? -1 : fnCardRank(field);
}

} // namespace

// Each round moves one card to the result, using a rank as the index of the next pick. With 005,
// 002, 010 the middle card's rank 2 picks 010; then 5 + 3 = 8 is too large, so 005 follows, then
// 002.
void fnRankCut(std::vector<std::string>& cards)
{
    std::vector<std::string> result;
    result.reserve(cards.size());
    if (cards.empty())
        return;
    int b = rankOfLine(cards[cards.size() / 2]);
    while (!cards.empty()) {
        // A rank that is no index (beyond the end, or a card without a rank) starts from the front.
        if (b < 0 || b > static_cast<int>(cards.size()) - 1)
            b = 0;
        result.push_back(cards[static_cast<std::size_t>(b)]);
        cards.erase(cards.begin() + b);
        if (!cards.empty())
            b = rankOfLine(cards.front());
        // The size is the one after the removal.
        b += cards.size() % 2 == 0 ? 3 : 2;
    }
    cards = std::move(result);
}

std::string fnCardTableLine(TCardId id, char face)
{
    std::string name;
    char suitDigit = '4';
    if (fnIsJoker(id)) {
        name = "JOKER";
    } else {
        const int suit = fnCardSuit(id);
        const int rank = fnCardRank(id);
        // An id without a proper suit and rank, such as 0, gives an empty line.
        if (suit < 0 || rank < 1 || rank > 13)
            return std::string();
        name = kSuitWords[suit];
        name += (rank >= 2 && rank <= 10) ? fnIntToZeroText(rank, 2) : fnRankText(rank);
        suitDigit = static_cast<char>('1' + suit);
    }
    // Padding to 15 puts the digit, id and face flag in their fixed columns, 20 characters in all.
    name.resize(kCardNameWidth, ' ');
    return name + suitDigit + fnCardIdText(id) + face;
}

void fnFillCardTable(std::vector<std::string>& table)
{
    // The lines are appended, so the table must be empty beforehand for card i to stand at index i
    // - 1.
    for (TCardId id = kFirstCard; id <= kLastJoker; ++id)
        table.push_back(fnCardTableLine(id, kFaceUp));
}
