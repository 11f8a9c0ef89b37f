#pragma once
// The automatic moves and the filling under test: a view whose piles lie in cells of their own
// and that records which card landed where, a main window whose Autoplay command is on, the
// stock branches and the automatic-move branches in front of the move executor, and a game in
// progress.

#include "common/card_geometry.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/automatic_moves.h"
#include "engine/game_window.h"
#include "engine/history.h"
#include "engine/stock.h"
#include "engine/table_view.h"
#include "platform/clock.h"
#include "rule_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

// Every pile lies in a cell of its own: columns from x 1000, foundations from 5000, reserves from
// 8000, the stock at 100 and the waste at 200; the cards of a pile step 20 pixels down from y 100.
class AutoView final : public TableView {
public:
    std::vector<TCardId> landed;      // the card of every drop, in order
    std::vector<std::string> targets; // and the pile it landed on (the place's cell)
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    std::vector<std::string> placesAsked; // every pile whose place was asked, in order
    bool autoplayOn = false;

    static int cellX(const std::string& pile)
    {
        if (pile == kStockName)
            return 100;
        if (pile == kWasteName)
            return 200;
        if (const int n = fnPileNumberOf(pile, kTableauPrefix, kTableauLines))
            return 1000 + 100 * n;
        if (const int n = fnPileNumberOf(pile, kFoundationPrefix, kFoundationLines))
            return 5000 + 100 * n;
        if (const int n = fnPileNumberOf(pile, kReservePrefix, kReserveLines))
            return 8000 + 100 * n;
        return kOffTable;
    }
    static std::string pileAtX(int x)
    {
        if (x == 200)
            return kWasteName;
        if (x >= 8100)
            return fnPileName(kReservePrefix, (x - 8000) / 100);
        if (x >= 5100)
            return fnPileName(kFoundationPrefix, (x - 5000) / 100);
        if (x >= 1100)
            return fnPileName(kTableauPrefix, (x - 1000) / 100);
        return "?";
    }
    void cardPlace(const std::string& pileName, bool nextPlace, int& x, int& y) override
    {
        placesAsked.push_back(pileName);
        cardPlaceLeavingOut(pileName, nextPlace ? 0 : 1, true, x, y);
    }
    void cardPlaceLeavingOut(const std::string& pileName, int leftOut, bool nextPlace, int& x,
                             int& y) override
    {
        const std::string* line = fnPileLineByName(pileName);
        const int count = line != nullptr ? fnPileCount(*line) : 0;
        x = cellX(pileName);
        y = 100 + 20 * std::max(0, count - leftOut - (nextPlace ? 0 : 1));
    }
    void dropDragImage(int x, int y) override
    {
        landed.push_back(gMainGame != nullptr ? gMainGame->DraggedCard : 0);
        targets.push_back(pileAtX(x));
        add("drop", x, y);
    }
    void glideCard(TCardId card, int fromX, int fromY, int toX, int toY, bool, bool, bool, bool) override
    {
        add("glide", card, fromX, fromY, toX, toY);
    }
    void drawCardAt(TCardId card, int x, int y, int kind, bool, bool onWindow, bool intoBuffer) override
    {
        add("card", card, x, y, kind, onWindow ? 1 : 0, intoBuffer ? 1 : 0);
    }
    void drawColumnCard(TCardId card, int x, int y, int c) override { add("columnCard", card, x, y, c); }
    void restoreColumnCorners(int c) override { add("columnCorners", c); }
    void redrawPile(const std::string& pile) override { log.push_back("redraw " + pile); }
    void invalidateStockGroupArea(int line) override { add("invalidateStockGroup", line); }
    void drawStockEmptyMark() override { log.push_back("stockMark"); }
    void drawWasteEmptyMark() override { log.push_back("wasteMark"); }
    void wait(int ms) override { add("wait", ms); }
    void playSound(const std::string& name, bool on) override
    {
        sounds.push_back(name + (on ? " on" : " off"));
    }
    bool autoplayCommandOn() override { return autoplayOn; }

    bool has(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry)
                return true;
        return false;
    }
    void clear()
    {
        landed.clear();
        targets.clear();
        log.clear();
        sounds.clear();
        placesAsked.clear();
    }

private:
    template <typename... Args> void add(const char* what, Args... args)
    {
        std::string e = what;
        ((e += " " + std::to_string(args)), ...);
        log.push_back(e);
    }
};

// A main window whose Autoplay command is ticked and enabled unless a test says otherwise.
class AutoplayWindow final : public GameWindow {
public:
    bool enabled = true;
    bool ticked = true;

    bool itemEnabled(TWindowItem item) override { return item == TWindowItem::mnuAutoPlay && enabled; }
    bool itemChecked(TWindowItem item) override { return item == TWindowItem::mnuAutoPlay && ticked; }
};

class AutomaticTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        previousView_ = installTableView(&view_);
        previousWindow_ = installGameWindow(&window_);
        previousExtensions_ = installMoveExtensions(&stock_);
        stock_.setNext(previousExtensions_);
        automatic_.setNext(installMoveExtensions(&automatic_));
        platform::useVirtualTime(true);
        fnSetSetting(kScoreMode, "01");
        fnSetSetting(kScoreText, "0");
        for (SettingField f :
             {kCards_Animate, kCards_Shadowed, kAutomatic_FaceUp, kSounds_FaceUp, kSounds_Autoplay})
            fnSetSetting(f, "Y");
        fnSetSetting(kPiles_TT, "N");
        gShadowOffset = 9;
        fnSetRunFlag(rfGameInProgress, true);
        for (int i = 0; i < 16; ++i)
            game_.SetDestX(i, 0);
        for (int i = 0; i < 10; ++i)
            game_.SetAppoggX(i, 0);
        game_.SetMazzoX(0, 100);
        game_.SetMazzoY(0, 10);
        game_.SetMazzoX(1, 200);
        game_.SetMazzoY(1, 10);
    }
    void TearDown() override
    {
        platform::useVirtualTime(false);
        installMoveExtensions(previousExtensions_);
        installGameWindow(previousWindow_);
        installTableView(previousView_);
        gShadowOffset = savedShadow_;
        RuleTest::TearDown();
    }

    // Empty piles, every card face up, no history, nothing recorded by the view.
    void freshTable()
    {
        fnInitPiles();
        gCardTable.clear();
        fnFillCardTable(gCardTable);
        for (int g = 0; g < kPileGroupCount; ++g)
            gUndoPiles[g].clear();
        gUndoMoves.clear();
        view_.clear();
    }

    static const std::string& col(int n) { return gTableauPiles[static_cast<std::size_t>(n - 1)]; }
    static const std::string& found(int n) { return gFoundationPiles[static_cast<std::size_t>(n - 1)]; }
    static const std::string& res(int n) { return gReservePiles[static_cast<std::size_t>(n - 1)]; }

    AutoView view_;
    AutoplayWindow window_;
    StockMoveExtensions stock_;
    AutomaticMoveExtensions automatic_;

private:
    TableView* previousView_ = nullptr;
    GameWindow* previousWindow_ = nullptr;
    MoveExtensions* previousExtensions_ = nullptr;
    int savedShadow_ = gShadowOffset;
};

} // namespace test_support
