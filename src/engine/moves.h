#pragma once
// The move executor: the one routine through which the engine changes the table once a move has
// been decided. The caller names what is to happen by an action name (a pile name such as
// "Fila" + n, or a stock action such as "Mazzo_Vis"); the executor records the table in the undo
// history, edits the pile lines, has the view repaint and sound, recounts the score and sets the
// won flag. It checks no game rules: the rule engine has decided before. Callers end the game
// themselves when the won flag is set.

#include "common/cards.h"
#include "engine/table_model.h"

#include <string>

// Carries out the action; true when it acted. The card is the one to move (a run's bottom card);
// the stock actions and the discards ignore it. A card that lies on no pile is never moved.
bool fnMoveCardToPile(TCardId card, const std::string& action);

// What a branch provided by another part of the engine did, for the executor's closing steps.
struct TActionOutcome {
    bool acted = false;
    bool fromColumn = false; // a card left a tableau column
    int lastY = 0;           // the last y at which a card was placed, 0 when none
};

// The branches and follow-ups of the executor that other parts of the engine carry out: the
// fill-the-tableau-first rule, the stock actions and deals, the selection discards, the
// complete-run mover, the jump of build code 71 and the automatic face-up. Each defaults to doing
// nothing, so that the executor works before the code that fills it in is installed.
class MoveExtensions {
public:
    virtual ~MoveExtensions() = default;

    // The gate of the games that fill the tableau first: false refuses the action.
    virtual bool fillTableauFirst(TCardId card, const std::string& action)
    {
        (void)card;
        (void)action;
        return true;
    }
    // "Mazzo_Vis", "Mazzo_Waste", "Mazzo_Redeal", "Add_Tableaus", "Add_Tableaus_Last",
    // "Add_Tableau_" + n, "Add_Reserves", "Add_Reserve_" + d, "Fill_Tableaus".
    virtual TActionOutcome stockAction(TCardId card, const std::string& action)
    {
        (void)card;
        (void)action;
        return {};
    }
    // "Selezionate_Dest", "Selezionate_Fila", "Stock_To_Pile_Monte_Carlo".
    virtual TActionOutcome selectionAction(TCardId card, const std::string& action)
    {
        (void)card;
        (void)action;
        return {};
    }
    // Moves a finished 13-card run of column index k to an empty run foundation.
    virtual void moveCompleteRun(int columnIndex) { (void)columnIndex; }
    // After a card from source reached column index c of build code 71: the jumped card goes.
    virtual bool removeAdjacentPair(TPileCode source, int columnIndex)
    {
        (void)source;
        (void)columnIndex;
        return false;
    }
    // Turns up face-down column tops after a move from a column (autoplay off).
    virtual bool autoFaceUp() { return false; }
    // The fill step after the first action of the games that fill the tableau first.
    virtual void fillTableauStep() {}
};

// Move extensions that pass every hook on to the ones installed before them; each part of the
// engine that fills in branches derives from it and overrides what it owns.
class ChainedMoveExtensions : public MoveExtensions {
public:
    ChainedMoveExtensions() = default;
    explicit ChainedMoveExtensions(MoveExtensions* next) : next_(next) {}

    void setNext(MoveExtensions* next) { next_ = next; }

    bool fillTableauFirst(TCardId card, const std::string& action) override
    {
        return next().fillTableauFirst(card, action);
    }
    TActionOutcome stockAction(TCardId card, const std::string& action) override
    {
        return next().stockAction(card, action);
    }
    TActionOutcome selectionAction(TCardId card, const std::string& action) override
    {
        return next().selectionAction(card, action);
    }
    void moveCompleteRun(int columnIndex) override { next().moveCompleteRun(columnIndex); }
    bool removeAdjacentPair(TPileCode source, int columnIndex) override
    {
        return next().removeAdjacentPair(source, columnIndex);
    }
    bool autoFaceUp() override { return next().autoFaceUp(); }
    void fillTableauStep() override { next().fillTableauStep(); }

protected:
    MoveExtensions& next() { return next_ != nullptr ? *next_ : quiet_; }

private:
    MoveExtensions* next_ = nullptr;
    MoveExtensions quiet_;
};

MoveExtensions& moveExtensions();
// Installs e (not owned) and returns the previous one; nullptr restores the do-nothing branches.
MoveExtensions* installMoveExtensions(MoveExtensions* e);
