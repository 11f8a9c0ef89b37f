#pragma once
// Cards are numbers (TCardId) and the card table gCardTable keeps one fixed-column line per card
// with its face flag. The small routines here answer suit, rank, colour and image of a card id.

#include <string>
#include <vector>

// 0 no card (a gap "000" in a pile line), 1-52 first deck (hearts, diamonds, clubs, spades, ace
// to king), 53-104 second deck in the same order, 105-108 the jokers.
using TCardId = int;

constexpr TCardId kNoCard = 0;
constexpr TCardId kFirstCard = 1;
constexpr TCardId kLastDeckCard = 104;
constexpr TCardId kFirstJoker = 105;
constexpr TCardId kLastJoker = 108;
constexpr int kCardCount = 108;     // lines of gCardTable
constexpr int kCardImageCount = 53; // 52 faces and the joker

// Suit numbers given by fnCardSuit.
constexpr int kSuitHearts = 0;
constexpr int kSuitDiamonds = 1;
constexpr int kSuitClubs = 2;
constexpr int kSuitSpades = 3;

constexpr int kJokerRank = 100;

// Layout of a card-table line: name 1-15, suit digit 16, id 17-19, face flag 20 (positions from 1).
constexpr int kCardLineLength = 20;
constexpr int kCardNameWidth = 15;
constexpr std::size_t kCardFacePos = 19; // 0-based index of the face flag
constexpr char kFaceUp = '1';
constexpr char kFaceDown = '0';

// The card table: line i - 1 for card i, exactly 20 characters each.
extern std::vector<std::string> gCardTable;

int fnCardSuit(TCardId id);       // 0..3, -1 for the jokers and anything above 104 (after -52)
int fnCardRank(TCardId id);       // 1..13, 0 for id 0, 100 for a joker, -1 above 108
bool fnIsRed(TCardId id);         // hearts and diamonds of either deck (also 0)
bool fnIsFaceCard(TCardId id);    // jack, queen, king of either deck
bool fnIsJoker(TCardId id);       // 105..108
int fnCardImageIndex(TCardId id); // 0..52 for 1..108; -1 for anything else
int fnPrevRank(int rank);         // ace wraps to king
int fnNextRank(int rank);         // king wraps to ace
std::string fnRankText(int rank); // "", "A", "2".."10", "J", "Q", "K"

// The number of the 3-character field at pos (0-based) of a pile string, or kNotACardField when
// the field is cut short or holds anything but digits.
constexpr int kNotACardField = -1000000;
int fnCardField(const std::string& cards, std::size_t pos);

// The 3-digit text of a card id as pile lines hold it ("005").
std::string fnCardIdText(TCardId id);

// No rank 1..13 occurs twice among the 3-digit groups of a pile string (both decks alike).
bool fnRanksDistinct(const std::string& cards);
// The card (its 3-digit text) is one of the 3-digit groups of the pile string, compared as numbers.
bool fnCardInString(const std::string& card, const std::string& cards);
// Reorders a list of 3-digit card ids in place by their ranks (used by one deal code).
void fnRankCut(std::vector<std::string>& cards);

// The card-table line of a card id 1..108 with the given face flag ("CUORI_A" + 8 spaces + "10011").
std::string fnCardTableLine(TCardId id, char face = kFaceUp);
// Start-up: appends the 108 lines in card-id order, every card face up.
void fnFillCardTable(std::vector<std::string>& table);
