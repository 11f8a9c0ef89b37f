#pragma once
// The table's answer to the engine's view (engine/table_view.h): the repaints of a move, the
// repaint of a pile that a lifted card leaves, the restore of a card's area in the row layouts,
// card places, stack edges, corner restores, the glides and the waits and sounds of the engine.
//
// The main window's scroll position stays the engine's default 0: its scroll bar is never
// shown. The score goes to the main window's score label (lblScore).

#include "engine/table_view.h"

class TTableView : public TableView {
public:
    void removeAndRepaintSource(TCardId card, bool singleCard) override;
    bool findCardInRowPile(int column, TCardId card, int& x, int& y) override;
    void copyBackgroundToTable(int x, int y) override;
    void repaintBackground() override;

    void cardPlace(const std::string& pileName, bool nextPlace, int& x, int& y) override;
    void drawStackEdges(int group, int pile, bool alsoOnWindow) override;
    void invalidateFoundationArea(int foundationIndex) override;
    void invalidateWasteArea() override;
    void invalidateColumnArea(int columnIndex, int lowestY) override;
    void restoreCorners(int x, int y) override;
    void restoreColumnCorners(int columnIndex) override;
    void drawColumnCard(TCardId card, int x, int y, int columnIndex) override;
    void drawStockEmptyMark() override;
    void drawWasteEmptyMark() override;
    void highlightFoundations(int foundationIndex) override;
    void invertCard(int left, int top, int right, int bottom) override;
    void drawColumnEmptyMark(int columnIndex) override;
    void showJokerValues() override;
    void turnBackTableauCards() override;

    void glideCard(TCardId card, int fromX, int fromY, int toX, int toY, bool land, bool fast, bool lift,
                   bool build) override;
    void glideCardBetweenColumns(TCardId card, int fromColumnIndex, int toColumnIndex) override;
    void wait(int ms) override;
    void playSound(const std::string& name, bool switchOn) override;
    void playSoundSync(const std::string& name, bool switchOn) override;
    void playSoundLoop(const std::string& name, bool switchOn) override;
    void stopSound() override;
    bool autoplayCommandOn() override;

    void drawRedealMark(bool atStock, bool pressed) override;
    void drawCardAt(TCardId card, int x, int y, int pileKind, bool raised, bool onWindow,
                    bool intoBuffer) override;
    void invalidateStockGroupArea(int line) override;
    bool locateCard(TCardId card, int& left, int& top, int& right, int& bottom) override;
    int pileBottom(const std::string& pileName) override;

    void dropDragImage(int x, int y) override;
    void setDragRect(int left, int top, int right, int bottom) override;
    void dragRectOrigin(int& x, int& y) override;
    void buildDragImage() override;
    void shiftDragImage() override;
    void cardPlaceLeavingOut(const std::string& pileName, int leftOut, bool nextPlace, int& x,
                             int& y) override;
    void redrawPile(const std::string& pileName) override;
    int findDropTargets(int left, int top, int right, int bottom, int (&kinds)[4],
                        int (&indexes)[4]) override;
    void redrawTable() override;
    void showScore(const std::string& text) override;
};

// The table's one view; fnInstallTableView puts it in place of the engine's quiet one.
TTableView& fnTableView();
void fnInstallTableView();

// The source repaint of a lifted card or run: the card (or the run it heads) is taken out of
// the pile lines as the tableau layout does it, and its pile is repainted into gTableBuffer as
// it looks without it. The caller saves and restores the pile lines around it.
void fnRemoveAndRepaintSource(TCardId card, bool singleCard);
