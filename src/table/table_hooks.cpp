#include "table/table_hooks.h"

// ---- Background, placeholders and highlights ----

void TTableHooks::drawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas)
{
    TableDrawingHooks::drawPlaceholder(kind, x, y, pileIndex, canvas);
}

void TTableHooks::highlightFoundations(int foundationIndex)
{
    TableDrawingHooks::highlightFoundations(foundationIndex);
}

void TTableHooks::applyBackground(platform::Canvas& canvas)
{
    TableDrawingHooks::applyBackground(canvas);
}

void TTableHooks::redrawSelection()
{
    TableDrawingHooks::redrawSelection();
}

void TTableHooks::drawSumLabels()
{
    TableDrawingHooks::drawSumLabels();
}

void TTableHooks::drawWhiteArrow(int x1, int y, int x2)
{
    TableDrawingHooks::drawWhiteArrow(x1, y, x2);
}

void TTableHooks::resetScrollPosition()
{
    TableDrawingHooks::resetScrollPosition();
}

// ---- The animated deal ----

bool TTableHooks::animatesDeal()
{
    return TableDrawingHooks::animatesDeal();
}

TDealOrigin TTableHooks::beginDeal(platform::Canvas& canvas)
{
    return TableDrawingHooks::beginDeal(canvas);
}

void TTableHooks::dealCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                           bool restoreOrigin)
{
    TableDrawingHooks::dealCard(card, faceUp, x, y, raised, origin, restoreOrigin);
}

void TTableHooks::endDeal(const TDealOrigin& origin, platform::Canvas& canvas)
{
    TableDrawingHooks::endDeal(origin, canvas);
}

void fnInstallTableHooks()
{
    static TTableHooks hooks;
    installDrawingHooks(&hooks);
}
