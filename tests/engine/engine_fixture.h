#pragma once
// The engine's globals set up as start-up leaves them (card table, empty piles, a zeroed
// definition, a game object) and a table view that records what the engine asked of it.

#include "common/cards.h"
#include "common/game.h"
#include "engine/game_def.h"
#include "engine/history.h"
#include "engine/table_model.h"
#include "engine/table_view.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

class RecordingTableView final : public TableView {
public:
    struct Repaint {
        TCardId card;
        bool singleCard;
        std::vector<std::string> tableau; // the columns as the view saw them
    };
    std::vector<Repaint> repaints;
    std::vector<std::pair<int, int>> copies;
    int backgroundRepaints = 0;
    // Row-pile answers: the column asked and the place given.
    std::vector<std::pair<int, TCardId>> rowPileQuestions;
    bool rowPileFound = true;
    int rowPileX = 0;
    int rowPileY = 0;

    void removeAndRepaintSource(TCardId card, bool singleCard) override
    {
        // Take the card out as the real view does, so that the caller must restore the piles.
        fnRemoveCard(card);
        repaints.push_back({card, singleCard, gTableauPiles});
    }
    bool findCardInRowPile(int column, TCardId card, int& x, int& y) override
    {
        rowPileQuestions.emplace_back(column, card);
        if (!rowPileFound)
            return false;
        x = rowPileX;
        y = rowPileY;
        return true;
    }
    void copyBackgroundToTable(int x, int y) override { copies.emplace_back(x, y); }
    void repaintBackground() override { ++backgroundRepaints; }
};

class EngineTest : public WithServices {
protected:
    void SetUp() override
    {
        WithServices::SetUp();
        previousGame_ = gMainGame;
        gMainGame = &game_;
        game_.Init();
        gCardTable.clear();
        fnFillCardTable(gCardTable);
        fnInitPiles();
        gGameDef.fill(0);
        gSavedEmptyRules.fill(0);
        for (int g = 0; g < kPileGroupCount; ++g) {
            gUndoPiles[g].clear();
            gRedoPiles[g].clear();
        }
        gUndoMoves.clear();
        gRedoMoves.clear();
        previousView_ = installTableView(&view);
    }
    void TearDown() override
    {
        installTableView(previousView_);
        gMainGame = previousGame_;
        gCardTable.clear();
        fnInitPiles();
        gGameDef.fill(0);
        WithServices::TearDown();
    }
    // A pile line from card ids.
    static std::string pile(std::initializer_list<TCardId> cards)
    {
        std::string line;
        for (TCardId c : cards)
            line += fnCardIdText(c);
        return line;
    }
    static char face(TCardId card) { return gCardTable[static_cast<std::size_t>(card - 1)][19]; }

    RecordingTableView view;
    TMainGame game_;

private:
    TMainGame* previousGame_ = nullptr;
    TableView* previousView_ = nullptr;
};

} // namespace test_support
