#include "engine/table_view.h"

#include "common/card_geometry.h"
#include "common/game.h"
#include "engine/table_model.h"

namespace {

TableView gQuietView;
TableView* gInstalledView = nullptr;

// The card-sized rectangle at (x, y); false, and a zero rectangle, for a place off the table.
bool placeRect(int x, int y, int& left, int& top, int& right, int& bottom)
{
    if (x <= kOffTable || y <= kOffTable) {
        left = top = right = bottom = 0;
        return false;
    }
    left = x;
    top = y;
    right = x + gCardWidth;
    bottom = y + gCardHeight;
    return true;
}

// The name of the pile whose top card the card is; empty when it tops none.
std::string pileTopped(TCardId card)
{
    const TPileCode code = fnFindCardPile(card);
    std::string name;
    if (code >= 1)
        name = fnPileName(kTableauPrefix, code);
    else if (code <= -21 && code >= -20 - kReserveLines)
        name = fnPileName(kReservePrefix, -20 - code);
    else if (code <= -1 && code >= -kFoundationLines)
        name = fnPileName(kFoundationPrefix, -code);
    const std::string* line = name.empty() ? nullptr : fnPileLineByName(name);
    return line != nullptr && fnPileTopCard(*line) == card ? name : std::string();
}

} // namespace

TableView& tableView()
{
    return gInstalledView != nullptr ? *gInstalledView : gQuietView;
}

TableView* installTableView(TableView* v)
{
    TableView* previous = gInstalledView;
    gInstalledView = v;
    return previous;
}

bool TableView::locateCard(TCardId card, int& left, int& top, int& right, int& bottom)
{
    placeRect(kOffTable, kOffTable, left, top, right, bottom);
    if (card < kFirstCard || gMainGame == nullptr)
        return false;
    for (int line = 0; line < kStockLines; ++line) {
        const std::string& pile = gStockPiles[static_cast<std::size_t>(line)];
        bool holds = false;
        for (int i = 0; i < fnPileCount(pile) && !holds; ++i)
            holds = fnPileCardAt(pile, i) == card;
        if (!holds)
            continue;
        return placeRect(gMainGame->GetMazzoX(line), gMainGame->GetMazzoY(line), left, top, right, bottom);
    }
    const std::string name = pileTopped(card);
    if (name.empty())
        return false;
    int x = 0, y = 0;
    cardPlace(name, false, x, y);
    return placeRect(x, y, left, top, right, bottom);
}

int TableView::pileBottom(const std::string& pileName)
{
    int x = 0, y = 0;
    cardPlace(pileName, false, x, y);
    return y + gCardHeight;
}
