#include "table/table_hooks.h"

#include "table/animations.h"
#include "table/background.h"
#include "table/variant_labels.h"

// ---- Background, placeholders and highlights ----

void TTableHooks::drawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas)
{
    fnDrawPlaceholder(kind, x, y, pileIndex, canvas);
}

void TTableHooks::highlightFoundations(int foundationIndex)
{
    fnHighlightFoundations(foundationIndex);
}

void TTableHooks::applyBackground(platform::Canvas& canvas)
{
    fnApplyBackground(canvas);
}

void TTableHooks::redrawSelection()
{
    // The buffer first, then the window, as the dialogs do when they close.
    platform::Canvas table = fnTableCanvas();
    fnRedrawSelection(table, false);
    platform::Canvas window = fnWindowCanvas();
    fnRedrawSelection(window, true);
}

void TTableHooks::drawSumLabels()
{
    fnDrawSumLabels();
}

void TTableHooks::drawWhiteArrow(int x1, int y, int x2)
{
    fnDrawWhiteArrow(x1, y, x2);
}

void TTableHooks::resetScrollPosition()
{
    TableDrawingHooks::resetScrollPosition();
}

// ---- The animated deal ----

bool TTableHooks::animatesDeal()
{
    return fnDealAnimationOn();
}

TDealOrigin TTableHooks::beginDeal(platform::Canvas& canvas)
{
    return fnShowDealDeck(canvas);
}

void TTableHooks::dealCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                           bool restoreOrigin)
{
    fnDealPileCard(card, faceUp, x, y, raised, origin, restoreOrigin);
}

void TTableHooks::endDeal(const TDealOrigin& origin, platform::Canvas& canvas)
{
    fnEndDealAnimation(origin, canvas);
}

void fnInstallTableHooks()
{
    static TTableHooks hooks;
    installDrawingHooks(&hooks);
}
