#include "engine/table_model.h"

#include "common/game.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_view.h"

#include <algorithm>

TPileList gStockPiles;
TPileList gFoundationPiles;
TPileList gTableauPiles;
TPileList gReservePiles;
TPileList gPileSnapshot[kPileGroupCount];

namespace {

constexpr int kFieldWidth = 3;
constexpr int kStockLine = 0;
constexpr int kWasteLine = 1;
constexpr int kThirdPileLine = 2;

// The line at index, or nullptr when the list has none there.
std::string* lineAt(TPileList& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The line at index when it holds the card, with the position (0-based) of the card's first
// field; nullptr when there is no such line or the card is not in it.
std::string* lineWithCard(TPileList& list, int index, TCardId card, std::size_t& pos)
{
    std::string* line = lineAt(list, index);
    if (line == nullptr)
        return nullptr;
    for (pos = 0; pos + kFieldWidth <= line->size(); pos += kFieldWidth) {
        if (fnCardField(*line, pos) == card)
            return line;
    }
    return nullptr;
}

// The card is the top of one of the first count lines.
bool topOfAny(const TPileList& list, int count, TCardId card)
{
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        const std::string& line = list[static_cast<std::size_t>(i)];
        if (!line.empty() && fnPileTopCard(line) == card)
            return true;
    }
    return false;
}

} // namespace

TPileList& fnPileGroup(int group)
{
    switch (group) {
    case kGroupStock:
        return gStockPiles;
    case kGroupFoundations:
        return gFoundationPiles;
    case kGroupTableau:
        return gTableauPiles;
    default:
        return gReservePiles;
    }
}

void fnInitPiles()
{
    for (int g = 0; g < kPileGroupCount; ++g) {
        fnPileGroup(g).assign(static_cast<std::size_t>(kPileGroupLines[g]), std::string());
        gPileSnapshot[g].assign(static_cast<std::size_t>(kPileGroupLines[g]), std::string());
    }
}

std::string fnPileName(const char* prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

int fnPileNumberOf(const std::string& name, const char* prefix, int max)
{
    if (!fnStartsWith(name, prefix))
        return 0;
    const std::string rest = name.substr(std::char_traits<char>::length(prefix));
    if (rest.empty() || rest.size() > 2)
        return 0;
    int n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= max ? n : 0;
}

std::string* fnPileLineByName(const std::string& name)
{
    if (name == kStockName)
        return lineAt(gStockPiles, kStockLine);
    if (name == kWasteName)
        return lineAt(gStockPiles, kWasteLine);
    if (int n = fnPileNumberOf(name, kFoundationPrefix, kFoundationLines))
        return lineAt(gFoundationPiles, n - 1);
    if (int n = fnPileNumberOf(name, kTableauPrefix, kTableauLines))
        return lineAt(gTableauPiles, n - 1);
    if (int n = fnPileNumberOf(name, kReservePrefix, kReserveLines))
        return lineAt(gReservePiles, n - 1);
    return nullptr;
}

TPileKind fnPileKindOfName(const std::string& name)
{
    if (name == kWasteName)
        return kKindWaste;
    if (fnStartsWith(name, kStockName))
        return kKindStock;
    if (fnStartsWith(name, kThirdPileMoveName))
        return kKindThirdPile;
    if (fnStartsWith(name, kTableauPrefix))
        return kKindTableau;
    if (fnStartsWith(name, kFoundationPrefix))
        return kKindFoundation;
    if (fnStartsWith(name, kReservePrefix))
        return kKindReserve;
    return kKindOther;
}

int fnPileCount(const std::string& line)
{
    return static_cast<int>(line.size() / kFieldWidth);
}

TCardId fnPileCardAt(const std::string& line, int i)
{
    if (i < 0)
        return kNoCard;
    const int v = fnCardField(line, static_cast<std::size_t>(i) * kFieldWidth);
    return v == kNotACardField ? kNoCard : v;
}

TCardId fnPileTopCard(const std::string& line)
{
    return fnPileCardAt(line, fnPileCount(line) - 1);
}

// ---- Face flags ----

void fnSetCardFace(std::vector<std::string>& cardTable, TCardId card, char flag)
{
    if (card < 1 || card > static_cast<int>(cardTable.size()))
        return;
    std::string& line = cardTable[static_cast<std::size_t>(card - 1)];
    if (line.size() <= kCardFacePos)
        line.resize(kCardFacePos + 1, ' ');
    line[kCardFacePos] = flag;
}

bool fnIsFaceDown(TCardId card)
{
    if (card < 1)
        return true;
    if (card > static_cast<int>(gCardTable.size()))
        return false;
    const std::string& line = gCardTable[static_cast<std::size_t>(card - 1)];
    return line.size() > kCardFacePos && line[kCardFacePos] == kFaceDown;
}

void fnSetPileFaces(const std::string& line, int mode, char flag)
{
    const int count = fnPileCount(line);
    for (int place = 1; place <= count; ++place) {
        char f;
        if (mode >= 1) {
            if (place < std::max(1, count - mode + 1))
                continue;
            f = flag;
        } else if (mode == -1) {
            f = place % 2 == 1 ? kFaceUp : kFaceDown;
        } else if (mode == -2) {
            f = place % 2 == 1 ? kFaceDown : kFaceUp;
        } else if (mode == -3) {
            f = place == 1 ? kFaceUp : kFaceDown;
        } else {
            return;
        }
        const TCardId card = fnPileCardAt(line, place - 1);
        if (card >= 1)
            fnSetCardFace(gCardTable, card, f);
    }
}

// ---- Adding ----

void fnPileAddCard(TPileList& list, int index, TCardId card, char flag)
{
    std::string* line = lineAt(list, index);
    if (line == nullptr || card < 0 || card > kLastJoker)
        return;
    *line += fnCardIdText(card);
    if (card != kNoCard && flag != kNoFlag)
        fnSetCardFace(gCardTable, card, flag);
}

void fnPileAddCardByName(const std::string& name, TCardId card, char flag)
{
    if (name == kStockName)
        return; // the stock is dealt by the stock routines, never added to by name
    std::string* line = fnPileLineByName(name);
    if (line == nullptr || card < 0 || card > kLastJoker)
        return;
    *line += fnCardIdText(card);
    if (flag != kNoFlag)
        fnSetCardFace(gCardTable, card, flag);
}

// ---- Removing ----

bool fnPileRemoveCard(TPileList& list, int index, TCardId card, int mode)
{
    std::size_t pos = 0;
    std::string* line = lineWithCard(list, index, card, pos);
    if (line == nullptr)
        return false;
    switch (mode) {
    case 1:
        line->erase(pos, kFieldWidth);
        break;
    case 2:
        line->replace(pos, kFieldWidth, "000");
        break;
    case 3: {
        line->erase(pos, kFieldWidth);
        // The field just before the old place; for the bottom card the one now beginning the line.
        const std::size_t before = pos >= kFieldWidth ? pos - kFieldWidth : 0;
        if (fnCardField(*line, before) == kNoCard)
            line->erase(before, kFieldWidth);
        break;
    }
    default:
        break;
    }
    return true;
}

TPileKind fnRemoveCardFromPiles(TCardId card, int mode)
{
    if (fnPileRemoveCard(gStockPiles, kWasteLine, card, mode))
        return kKindWaste;
    for (int i = 0; i < fnColumnCount(); ++i) {
        if (fnPileRemoveCard(gTableauPiles, i, card, mode))
            return kKindTableau;
    }
    for (int i = 0; i < kFoundationLines; ++i) {
        if (fnPileRemoveCard(gFoundationPiles, i, card, mode))
            return kKindFoundation;
    }
    if (fnPileRemoveCard(gStockPiles, kStockLine, card, mode))
        return kKindStock;
    if (fnPileRemoveCard(gStockPiles, kThirdPileLine, card, mode))
        return kKindThirdPile;
    for (int i = 0; i < kReserveLines; ++i) {
        if (fnPileRemoveCard(gReservePiles, i, card, mode))
            return kKindReserve;
    }
    return kKindNotFound;
}

TPileKind fnRemoveCard(TCardId card)
{
    return fnRemoveCardFromPiles(card, 1);
}

TPileKind fnBlankCard(TCardId card)
{
    return fnRemoveCardFromPiles(card, 2);
}

void fnRemoveCardStack(TCardId card)
{
    std::vector<std::string> out;
    fnFindCardStack(out, card, true);
}

// ---- Finding ----

TPileCode fnFindCardPile(TCardId card)
{
    if (fnPileRemoveCard(gStockPiles, kStockLine, card, 0))
        return kCodeStock;
    if (fnPileRemoveCard(gStockPiles, kWasteLine, card, 0))
        return kCodeWaste;
    for (int i = 0; i < kFoundationLines; ++i) {
        if (fnPileRemoveCard(gFoundationPiles, i, card, 0))
            return -(i + 1);
    }
    for (int i = 0; i < fnColumnCount(); ++i) {
        if (fnPileRemoveCard(gTableauPiles, i, card, 0))
            return i + 1;
    }
    for (int i = 0; i < fnReserveCount(); ++i) {
        if (fnPileRemoveCard(gReservePiles, i, card, 0))
            return -20 - (i + 1);
    }
    return kCodeNone;
}

bool fnIsTopCard(TCardId card)
{
    return topOfAny(gTableauPiles, fnColumnCount(), card) || topOfAny(gReservePiles, fnReserveCount(), card);
}

bool fnPileCutStack(TPileList& list, int index, TCardId card, bool cut, std::vector<std::string>& out)
{
    out.clear();
    std::size_t pos = 0;
    std::string* line = lineWithCard(list, index, card, pos);
    if (line == nullptr)
        return false;
    if (cut) {
        line->erase(pos);
    } else {
        for (std::size_t p = pos; p + kFieldWidth <= line->size(); p += kFieldWidth)
            out.push_back(line->substr(p, kFieldWidth));
    }
    return true;
}

bool fnFindCardStack(std::vector<std::string>& out, TCardId card, bool cut)
{
    out.clear();
    for (int i = 0; i < fnColumnCount(); ++i) {
        if (fnPileCutStack(gTableauPiles, i, card, cut, out))
            return true;
    }
    for (int i = 0; i < fnReserveCount(); ++i) {
        if (fnPileCutStack(gReservePiles, i, card, cut, out))
            return true;
    }
    return false;
}

void fnGetCardStack(std::vector<std::string>& out, TCardId card)
{
    fnFindCardStack(out, card, false);
}

// ---- Whole table ----

int fnLongestColumn()
{
    int longest = 0;
    for (int i = 0; i < fnColumnCount(); ++i)
        longest = std::max(longest, fnPileCount(gTableauPiles[static_cast<std::size_t>(i)]));
    return longest;
}

bool fnNoFaceDownInTableau()
{
    for (int i = 0; i < fnColumnCount(); ++i) {
        const std::string& line = gTableauPiles[static_cast<std::size_t>(i)];
        for (int k = 0; k < fnPileCount(line); ++k) {
            const TCardId card = fnPileCardAt(line, k);
            if (card >= 1 && fnIsFaceDown(card))
                return false;
        }
    }
    return true;
}

int fnColumnPileKind(int columnIndex)
{
    if (fnDefWord(kWordSplitTableau) != 1)
        return -1;
    if (columnIndex >= 0 && columnIndex <= 6)
        return 2;
    if (columnIndex >= 7 && columnIndex <= 11)
        return 10;
    return -1;
}

// ---- Snapshot and repaint ----

void fnSavePiles()
{
    for (int g = 0; g < kPileGroupCount; ++g)
        gPileSnapshot[g] = fnPileGroup(g);
}

void fnRestorePiles()
{
    for (int g = 0; g < kPileGroupCount; ++g)
        fnPileGroup(g) = gPileSnapshot[g];
}

void fnPaintSourceWithoutCard(TCardId card, bool singleCard)
{
    fnSavePiles();
    tableView().removeAndRepaintSource(card, singleCard);
    fnRestorePiles();
}

bool fnRestoreCardArea(TCardId card)
{
    const int kind = fnDefWord(kWordTableauFan);
    if (kind != 8 && kind != 9)
        return false;
    int x = -1;
    int y = -1;
    bool found = false;
    if (kind == 8) {
        found = tableView().findCardInRowPile(0, card, x, y);
    } else {
        for (int i = 0; i < fnColumnCount(); ++i) {
            if (fnPileRemoveCard(gTableauPiles, i, card, 0)) {
                found = tableView().findCardInRowPile(i, card, x, y);
                break;
            }
        }
    }
    if (!found)
        return false;
    const int offset = gMainGame != nullptr ? gMainGame->PlayAreaOffsetY : 0;
    tableView().copyBackgroundToTable(x, y + offset);
    return true;
}

// ---- The game object's pile questions ----

int TMainGame::TopCardOf(const std::string& pileName) const
{
    const std::string* line = fnPileLineByName(pileName);
    if (line == nullptr || line->size() < kFieldWidth)
        return 0;
    const int v = fnCardField(*line, line->size() - kFieldWidth);
    return v == kNotACardField ? 0 : v;
}

bool TMainGame::IsTableauTop(int card) const
{
    return topOfAny(gTableauPiles, fnColumnCount(), card);
}
