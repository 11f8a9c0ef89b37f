#include "engine/selection_discards.h"

#include "common/game.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/fill_columns.h"
#include "engine/history.h"
#include "engine/lifecycle.h"
#include "engine/rule_support.h"
#include "engine/score.h"
#include "engine/table_view.h"
#include "engine/variants.h"
#include "engine/win_tests.h"

#include <vector>

using namespace rules;

namespace {

constexpr int kStockLine = 0;
constexpr int kThirdPileLine = 2;
constexpr int kStockGroupEdges = 0;
constexpr int kKeepPlacesFan = 4;
constexpr int kRowPileFan = 8;
constexpr int kDiscardPause = 150;
constexpr TCardId kBack = -1;
// Each pass of the by-column discard takes a card away or unsets its marker; more passes than
// this mean a line that never empties.
constexpr int kMaxDiscardPasses = 4 * (kLastJoker + 1);

inline constexpr const char* kDiscardAction = "Selezionate_Dest";
inline constexpr const char* kRefillAction = "Selezionate_Fila";
inline constexpr const char* kCompactAction = "Stock_To_Pile_Monte_Carlo";

int variant()
{
    return word(kWordVariant);
}

std::string& selection()
{
    return gFoundationPiles[0];
}

bool switchOn(SettingField f)
{
    return fnGetSetting(f) == "Y";
}

int stockX(int line)
{
    return gMainGame != nullptr ? gMainGame->GetMazzoX(line) : 0;
}
int stockY(int line)
{
    return gMainGame != nullptr ? gMainGame->GetMazzoY(line) : 0;
}

std::string columnName(int index)
{
    return fnPileName(kTableauPrefix, index + 1);
}

std::string& columnOf(int index)
{
    return gTableauPiles[static_cast<std::size_t>(index)];
}

// The column index (from 0) that holds the card, -1 when none of the game's columns does.
// The selection line (foundation 1) holds the card too, so only the columns are searched.
int columnIndexOf(TCardId card)
{
    for (int c = 0; c < fnColumnCount(); ++c)
        if (fnPileRemoveCard(gTableauPiles, c, card, 0))
            return c;
    return -1;
}

// One selected card leaves its pile and glides to the third pile. With the row pile of fan kind
// 8 a card of column 1 stays in its line until the discard is over (remembered).
void discardOne(TCardId card, std::vector<TCardId>& remembered)
{
    if (card < kFirstCard || card > kLastJoker)
        return;
    const TPileCode source = fnFindCardPile(card);
    if (source == kCodeNone)
        return; // on no pile: nothing to throw away, and nothing is made up
    TableView& view = tableView();
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    view.locateCard(card, left, top, right, bottom);
    fnPaintSourceWithoutCard(card, true);
    const int fan = word(kWordTableauFan);
    if (fan == kKeepPlacesFan && source != kCodeStock && source != kCodeWaste)
        fnBlankCard(card);
    else if (fan == kRowPileFan && source == 1)
        remembered.push_back(card);
    else
        fnRemoveCard(card);
    fnPileAddCard(gStockPiles, kThirdPileLine, card, kFaceUp);
    view.drawStackEdges(kStockGroupEdges, kThirdPileLine, false);
    view.invalidateStockGroupArea(kThirdPileLine);
    const int x = stockX(kThirdPileLine);
    const int y = stockY(kThirdPileLine);
    view.glideCard(card, left, top, x, y, true, false, false, true);
    if (fnPileCount(gStockPiles[kThirdPileLine]) == 1)
        view.restoreCorners(x, y);
    fnRefreshClock();
}

// The top card of the column left of index c becomes the selection, a single card; nothing when
// there is no such column or it is empty.
void selectTopLeftOf(int c)
{
    selection().clear();
    if (c - 1 < 0)
        return;
    const TCardId top = fnPileTopCard(columnOf(c - 1));
    if (top >= kFirstCard)
        selection() = fnCardIdText(top);
}

// Variant 47: the selection names columns; the column of the higher number is emptied from the
// top, and a group left with one filled column goes on with the column to its left. The index
// of the column of the last discarded card, -1 when none was.
int discardByColumn(std::vector<TCardId>& remembered)
{
    int marker = -1;
    int last = -1;
    for (int pass = 0; pass < kMaxDiscardPasses; ++pass) {
        if (marker < 0) {
            const int n = fnPileCount(selection());
            if (n == 0)
                break;
            TCardId chosen = fnPileCardAt(selection(), 0);
            if (n >= 2) {
                const TCardId a = chosen;
                const TCardId b = fnPileCardAt(selection(), 1);
                chosen = columnIndexOf(a) > columnIndexOf(b) ? a : b;
                selectTopLeftOf(columnIndexOf(chosen));
            }
            fnPileRemoveCard(gFoundationPiles, 0, chosen, 1);
            marker = columnIndexOf(chosen);
            if (marker < 0)
                continue; // not in a column: the next selected card decides
        }
        if (columnOf(marker).empty()) {
            marker = -1;
            continue;
        }
        const TCardId card = fnPileTopCard(columnOf(marker));
        if (card < kFirstCard) {
            columnOf(marker).erase(columnOf(marker).size() - 3); // a gap on top goes with it
            continue;
        }
        discardOne(card, remembered);
        last = marker;
        if (!selection().empty())
            continue;
        if (columnOf(marker).empty() && fnOneColumnInGroup(marker)) {
            selectTopLeftOf(marker);
            marker = -1;
            continue;
        }
        break;
    }
    return last;
}

TActionOutcome discardSelection()
{
    TActionOutcome out;
    TableView& view = tableView();
    const int v = variant();
    const int fan = word(kWordTableauFan);
    view.playSound("Pairing", switchOn(kSounds_Pairing));
    const bool topSelected =
        fan == kRowPileFan && fnCardInString(fnCardIdText(fnPileTopCard(columnOf(0))), selection());
    fnPushUndoSnapshot(kUndoSide, true);
    view.wait(kDiscardPause);

    std::vector<TCardId> remembered;
    int lastColumn = -1;
    if (v == 47 && fan != kRowPileFan) {
        lastColumn = discardByColumn(remembered);
    } else {
        while (!selection().empty()) {
            const TCardId card = fnPileCardAt(selection(), 0);
            selection().erase(0, 3);
            discardOne(card, remembered);
        }
    }

    if (fan == kRowPileFan) {
        for (TCardId card : remembered)
            fnPileRemoveCard(gTableauPiles, 0, card, 3);
        if (!topSelected)
            view.redrawTable();
    }
    if (v == 47 && fan != kRowPileFan && lastColumn >= 0) {
        if (lastColumn > 0)
            view.redrawPile(columnName(lastColumn - 1));
        fnCloseGroupGaps(lastColumn);
        fnComputeScore();
    }
    if (v == 25 || v == 26)
        out.fromColumn = true;
    if (v == 33)
        fnAutoFillEmptyTableaus();
    fnSetRunFlag(rfGameWon, fnGameWon());
    out.acted = true;
    return out;
}

// The stock's top card, face up, to empty column index c, gliding from the stock.
void refillColumn(int c, bool soundOn)
{
    TableView& view = tableView();
    std::string& stock = gStockPiles[kStockLine];
    const int x = stockX(kStockLine);
    const int y = stockY(kStockLine);
    if (fnPileCount(stock) > 1) {
        view.drawStackEdges(kStockGroupEdges, kStockLine, false);
        view.drawCardAt(kBack, x, y, kKindStock, false, false, true);
        view.invalidateStockGroupArea(kStockLine);
    } else {
        view.drawStackEdges(kStockGroupEdges, kStockLine, true);
        view.drawStockEmptyMark();
    }
    const TCardId card = fnPileTopCard(stock);
    stock.erase(stock.size() - 3);
    fnPileAddCard(gTableauPiles, c, card, kFaceUp);
    view.drawCardAt(card, x, y, kKindStock, false, true, false);
    int toX = 0;
    int toY = 0;
    view.cardPlace(columnName(c), false, toX, toY);
    view.glideCard(card, x, y, toX, toY, true, false, false, true);
    view.restoreCorners(toX, toY);
    view.playSound("Shuffle", soundOn);
}

TActionOutcome refillEmptyColumns()
{
    for (int c = 0; c < fnColumnCount(); ++c) {
        if (columnOf(c).empty() && fnPileCount(gStockPiles[kStockLine]) > 0)
            refillColumn(c, switchOn(kSounds_Shuffle));
        fnRefreshClock();
    }
    TActionOutcome out;
    out.acted = true;
    return out;
}

TActionOutcome compactAndRefill()
{
    const int n = fnColumnCount();
    bool anyEmpty = false;
    bool holeBeforeCard = false;
    for (int c = 0; c < n; ++c) {
        if (columnOf(c).empty())
            anyEmpty = true;
        else if (anyEmpty)
            holeBeforeCard = true;
    }
    const bool stockEmpty = gStockPiles[kStockLine].empty();
    if (!anyEmpty || (stockEmpty && !holeBeforeCard))
        return {};

    TableView& view = tableView();
    view.redrawTable();
    selection().clear();
    for (int i = 0; i < n; ++i) {
        if (!columnOf(i).empty())
            continue;
        int j = i + 1;
        while (j < n && columnOf(j).empty())
            ++j;
        if (j >= n)
            break;
        view.drawColumnEmptyMark(j);
        const TCardId bottom = fnPileCardAt(columnOf(j), 0);
        int fromX = 0;
        int fromY = 0;
        view.cardPlaceLeavingOut(columnName(j), fnPileCount(columnOf(j)) - 1, false, fromX, fromY);
        int toX = 0;
        int toY = 0;
        view.cardPlace(columnName(i), true, toX, toY);
        view.glideCard(bottom, fromX, fromY, toX, toY, true, false, false, true);
        view.playSound("Shuffle", switchOn(kSounds_Tableau));
        view.restoreCorners(toX, toY);
        columnOf(i) = columnOf(j);
        columnOf(j).clear();
    }
    for (int c = 0; c < n && !gStockPiles[kStockLine].empty(); ++c) {
        if (columnOf(c).empty())
            refillColumn(c, switchOn(kSounds_Shuffle));
        fnRefreshClock();
    }
    TActionOutcome out;
    out.acted = true;
    return out;
}

class SelectionMoveExtensions final : public ChainedMoveExtensions {
public:
    TActionOutcome selectionAction(TCardId card, const std::string& action) override
    {
        (void)card;
        return fnSelectionAction(action);
    }
};

} // namespace

TActionOutcome fnSelectionAction(const std::string& action)
{
    if (gMainGame == nullptr)
        return {};
    if (action == kDiscardAction)
        return discardSelection();
    if (action == kRefillAction)
        return refillEmptyColumns();
    if (action == kCompactAction)
        return compactAndRefill();
    return {};
}

void fnInstallSelectionDiscards()
{
    static SelectionMoveExtensions discards;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    discards.setNext(installMoveExtensions(&discards));
}
