#pragma once
// The engine's one door to the picture of the table. The engine never draws, waits or plays a
// sound itself: it asks the installed view, which the table presentation implements. Until one
// is installed (and in tests that do not care) a view that does nothing answers.

#include <string>

#include "common/cards.h"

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

    // The memory games: every face-up tableau card is turned face down again, one after
    // another, and one turn-back is counted in TMainGame.TurnBackCount.
    virtual void turnBackTableauCards() {}
};

// The installed view; a do-nothing view before anything is installed.
TableView& tableView();
// Installs v (not owned) and returns the previous one; nullptr restores the do-nothing view.
TableView* installTableView(TableView* v);
