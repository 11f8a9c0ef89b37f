#pragma once
// The engine's one door to the picture of the table. The engine never draws, waits or plays a
// sound itself: it asks the installed view, which the table presentation implements. Until one
// is installed (and in tests that do not care) a view that does nothing answers.

#include "common/cards.h"

#include <string>

class TableView {
public:
    virtual ~TableView() = default;

    // Takes the card (singleCard) or the run it heads out of the pile lines as the game's tableau
    // layout does and repaints that pile into the table buffer. The engine saves the pile lists
    // around the call, so only the picture changes.
    virtual void removeAndRepaintSource(TCardId card, bool singleCard)
    {
        (void)card;
        (void)singleCard;
    }

    // The place of a card in a row-wrapped pile (column 1) or a fanned row (the given column, from
    // 0), y less the play-area offset; false when the tableau is not of such a kind or the card is
    // not there.
    virtual bool findCardInRowPile(int column, TCardId card, int& x, int& y)
    {
        (void)column;
        (void)card;
        (void)x;
        (void)y;
        return false;
    }

    // Copies the card-sized rectangle at (x, y), buffer coordinates, from the background buffer
    // into the table buffer.
    virtual void copyBackgroundToTable(int x, int y)
    {
        (void)x;
        (void)y;
    }

    // Draws the background into the table buffer and copies it to the window.
    virtual void repaintBackground() {}

    // The score label shows the text and is repainted at once.
    virtual void showScore(const std::string& text) { (void)text; }

    // The labels over the foundations that tell which card a joker stands for (games whose
    // foundation 1 builds with jokers).
    virtual void showJokerValues() {}

    // The card rectangle (window coordinates, right and bottom exclusive) inverted on the window
    // and in the table buffer: the mark of a selected card, taken off by a second call.
    virtual void invertCard(int left, int top, int right, int bottom)
    {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
    }

    // The empty column's mark into the table buffer (fnDrawPlaceholder kind 6 at its place).
    virtual void drawColumnEmptyMark(int columnIndex) { (void)columnIndex; }

    // The memory games: every face-up tableau card is turned face down again, one after
    // another, and one turn-back is counted in TMainGame.TurnBackCount.
    virtual void turnBackTableauCards() {}

    // ---- The move executor ----

    // The place (fnCardX, fnCardY: y less the play-area offset) of the top card of a pile named
    // "Dest" + n, "Fila" + n or "Appogg" + n, or with nextPlace the place where a card laid on it
    // would go.
    virtual void cardPlace(const std::string& pileName, bool nextPlace, int& x, int& y)
    {
        (void)pileName;
        (void)nextPlace;
        x = 0;
        y = 0;
    }

    // Drops the drag image at (x, y), copying the corners under it (fnMoveDragImage with drop).
    virtual void dropDragImage(int x, int y)
    {
        (void)x;
        (void)y;
    }

    // Draws the stack edges of a pile (group 5 the foundations; group 0 the stock group, pile 1
    // the waste, pile 2 the third pile) into the table buffer, and also on the window when asked.
    virtual void drawStackEdges(int group, int pile, bool alsoOnWindow)
    {
        (void)group;
        (void)pile;
        (void)alsoOnWindow;
    }

    // Invalidates the window area of foundation index i's laid-out place, or of the waste's
    // place, widened by 15 pixels on each side.
    virtual void invalidateFoundationArea(int foundationIndex) { (void)foundationIndex; }
    virtual void invalidateWasteArea() {}

    // Invalidates column c's area from its top down to the card placed lowest (lowestY, y less the
    // play-area offset) plus a card's height and the shadow.
    virtual void invalidateColumnArea(int columnIndex, int lowestY)
    {
        (void)columnIndex;
        (void)lowestY;
    }

    // Restores the corner pixels of the card rectangle at (x, y) from what lies under them
    // (fnRestoreCorners), or the corner groups of column c (fnRestoreColumnCorners).
    virtual void restoreCorners(int x, int y)
    {
        (void)x;
        (void)y;
    }
    virtual void restoreColumnCorners(int columnIndex) { (void)columnIndex; }

    // Draws the card as a tableau card of column c at (x, y), on the window and into the table
    // buffer (fnDrawCard).
    virtual void drawColumnCard(TCardId card, int x, int y, int columnIndex)
    {
        (void)card;
        (void)x;
        (void)y;
        (void)columnIndex;
    }

    // Draws the empty stock's mark on the window and into the table buffer (fnDrawPlaceholder
    // kind 1 at the stock's place).
    virtual void drawStockEmptyMark() {}

    // Marks foundation index i when it is now complete (fnHighlightFoundations).
    virtual void highlightFoundations(int foundationIndex) { (void)foundationIndex; }

    // Glides the card from the place of one column to the place of another (fnGlideCard).
    virtual void glideCardBetweenColumns(TCardId card, int fromColumnIndex, int toColumnIndex)
    {
        (void)card;
        (void)fromColumnIndex;
        (void)toColumnIndex;
    }

    // A busy wait of ms milliseconds that handles no input (fnWait).
    virtual void wait(int ms) { (void)ms; }

    // Plays a named sound asynchronously when its switch is on (fnPlaySoundAsync).
    virtual void playSound(const std::string& name, bool switchOn)
    {
        (void)name;
        (void)switchOn;
    }

    // The main window's Autoplay command is both ticked and enabled.
    virtual bool autoplayCommandOn() { return false; }

    // The position of the main window's vertical scroll bar.
    virtual int mainScrollPosition() { return 0; }

    // ---- The stock actions and deals ----
    // Places are window places: x, y less the play-area offset, as the TMainGame getters give.

    // The mark of a pending redeal on the empty stock (atStock) or the empty waste, on the window:
    // the pressed image ("W" + size letter + "005") or the normal one ("022").
    virtual void drawRedealMark(bool atStock, bool pressed)
    {
        (void)atStock;
        (void)pressed;
    }

    // Draws the card's face, or a back for card -1, at (x, y) as a card of the pile kind
    // (TPileKind: 1 stock, 2 waste, 3 third pile, 4 column, 6 reserve), raised or not, on the
    // window and/or into the table buffer (fnDrawCard, fnDrawCardBack).
    virtual void drawCardAt(TCardId card, int x, int y, int pileKind, bool raised, bool onWindow,
                            bool intoBuffer)
    {
        (void)card;
        (void)x;
        (void)y;
        (void)pileKind;
        (void)raised;
        (void)onWindow;
        (void)intoBuffer;
    }

    // Glides the card (-1 a back) from one place to another (fnGlideCard with its land, fast,
    // lift and build flags).
    virtual void glideCard(TCardId card, int fromX, int fromY, int toX, int toY, bool land, bool fast,
                           bool lift, bool build)
    {
        (void)card;
        (void)fromX;
        (void)fromY;
        (void)toX;
        (void)toY;
        (void)land;
        (void)fast;
        (void)lift;
        (void)build;
    }

    // Invalidates the window area of a stock group pile's place (line 0 stock, 1 waste, 2 third
    // pile) widened by 15 pixels on each side.
    virtual void invalidateStockGroupArea(int line) { (void)line; }

    // Draws the empty waste's mark on the window and into the table buffer (fnDrawPlaceholder
    // kind 2 at the waste's place).
    virtual void drawWasteEmptyMark() {}

    // A named sound played to its end before returning (fnPlaySoundSync), played in a loop until
    // stopped (fnPlaySoundLoop), and the end of the sound that plays (fnStopSound). Nothing is
    // played when the switch is off.
    virtual void playSoundSync(const std::string& name, bool switchOn)
    {
        (void)name;
        (void)switchOn;
    }
    virtual void playSoundLoop(const std::string& name, bool switchOn)
    {
        (void)name;
        (void)switchOn;
    }
    virtual void stopSound() {}

    // ---- The drop of a dragged card ----

    // gDragRect := (left, top, right, bottom), and the drag image's source part one card wide and
    // gDragHeight high (fnSetDragRect).
    virtual void setDragRect(int left, int top, int right, int bottom)
    {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
    }
    // The top-left corner of gDragRect.
    virtual void dragRectOrigin(int& x, int& y)
    {
        x = 0;
        y = 0;
    }
    // Draws TMainGame.DraggedCard or the run it heads into the drag image (fnBuildDragImage).
    virtual void buildDragImage() {}
    // Lifts the drag image by the shadow offset less 2 before a glide (fnShiftDragImage).
    virtual void shiftDragImage() {}
    // The place of entry (entries - leftOut) of the pile, or with nextPlace where a card laid on
    // those entries would go (fnCardX, fnCardY; y less the play-area offset).
    virtual void cardPlaceLeavingOut(const std::string& pileName, int leftOut, bool nextPlace, int& x, int& y)
    {
        (void)pileName;
        (void)leftOut;
        (void)nextPlace;
        x = 0;
        y = 0;
    }
    // Draws the pile whole into the table buffer and copies the buffer to the window.
    virtual void redrawPile(const std::string& pileName) { (void)pileName; }
    // Up to four drop candidates (TPileKind, index from 0) under the rectangle, best overlap
    // first (fnFindDropTargets); the count found.
    virtual int findDropTargets(int left, int top, int right, int bottom, int (&kinds)[4], int (&indexes)[4])
    {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
        (void)kinds;
        (void)indexes;
        return 0;
    }
    // The whole table drawn again into the table buffer and copied to the window.
    virtual void redrawTable() {}

    // ---- Automatic moves ----

    // The rectangle of the card where a click could reach it (fnLocateCard), y less the
    // play-area offset; false, with a zero rectangle, when no click reaches it. The default finds
    // a card of the stock group at its pile's place and the top card of any other pile at the
    // place cardPlace gives.
    virtual bool locateCard(TCardId card, int& left, int& top, int& right, int& bottom);
    // The lower edge of a pile's cards (fnPileBottom), y less the play-area offset. The default is
    // the top card's place from cardPlace plus a card's height.
    virtual int pileBottom(const std::string& pileName);
};

// The installed view; a do-nothing view before anything is installed.
TableView& tableView();
// Installs v (not owned) and returns the previous one; nullptr restores the do-nothing view.
TableView* installTableView(TableView* v);
