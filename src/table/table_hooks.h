#pragma once
// The table's own drawing hooks: the marks of empty piles, the foundation highlights, the
// background and the selection marks, and the animated deal, each handed to the routine that
// draws it. fnInstallTableHooks puts them in place of the plain hooks.

#include "table/drawing.h"

class TTableHooks final : public TableDrawingHooks {
public:
    void drawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas) override;
    void highlightFoundations(int foundationIndex) override;
    void applyBackground(platform::Canvas& canvas) override;
    void redrawSelection() override;
    void drawSumLabels() override;
    void drawWhiteArrow(int x1, int y, int x2) override;
    void resetScrollPosition() override;
    bool animatesDeal() override;
    TDealOrigin beginDeal(platform::Canvas& canvas) override;
    void dealCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                  bool restoreOrigin) override;
    void endDeal(const TDealOrigin& origin, platform::Canvas& canvas) override;
};

void fnInstallTableHooks();
