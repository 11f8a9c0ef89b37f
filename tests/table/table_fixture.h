#pragma once
// A table as the program has it after a game is prepared and dealt: the game object, the card
// table, the catalogue and a shipped game's definition from the built GAMES.DAT, fan steps for
// the size letter, every pile off the table, and a deal from a fixed game number. The layout is
// then the test's to run, at the window size it wants.

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "engine/deal.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "engine/table_model.h"
#include "engine/table_view.h"
#include "support/recording_services.h"
#include "table/pile_layout.h"
#include "table/table_screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

inline std::string gamesDatPath()
{
    return std::string(QUESSALY_PROGRAM_DIR) + "/GAMES.DAT";
}

// The game numbers of the built catalogue, in catalogue order.
inline std::vector<int> shippedGameNumbers()
{
    TMainGame game;
    TMainGame* previous = gMainGame;
    gMainGame = &game;
    fnLoadGameCatalogue(gamesDatPath());
    std::vector<int> numbers;
    for (const std::string& line : game.GameCatalogue) {
        int n = 0;
        if (line.size() >= 7 && fnParseFieldNumber(line.substr(4, 3), n))
            numbers.push_back(n);
    }
    gMainGame = previous;
    return numbers;
}

// A window of the given size: the free width less a 16-pixel scroll bar, a client area below a
// 40-pixel toolbar.
struct TableWindow {
    int screenWidth = 1024;
    int screenHeight = 768;
    int width() const { return screenWidth - 16; }
    int formHeight() const { return screenHeight - 40; }
    int clientBottom() const { return formHeight() - 30 - 1; }
    int top() const { return 40; }
};

class TableTest : public WithServices {
protected:
    void SetUp() override
    {
        WithServices::SetUp();
        previousGame_ = gMainGame;
        gMainGame = &game_;
        game_.Init();
        savedSettings_ = gSettings;
        gCardTable.clear();
        fnFillCardTable(gCardTable);
        fnInitPiles();
        gGameDef.fill(0);
        fnSetSetting(kPiles_TT, "N");
        fnSetSetting(kScoreMode, "01");
        fnSetSetting(kScoreText, "0");
        fnSetSetting(kCardSizeLetter, "B");
        setCardSize(71, 96);
        fnSetTableScreenSize(1024, 768);
        fnSetPilesOffTable();
    }
    void TearDown() override
    {
        fnSetTableScreenSize(0, 0);
        setCardSize(71, 96);
        gMainGame = previousGame_;
        gSettings = savedSettings_;
        gCardTable.clear();
        fnInitPiles();
        gGameDef.fill(0);
        WithServices::TearDown();
    }

    // The steps fnSetFanSteps gives size B: vertical 18 / 4, horizontal 12 / 4, small 7.
    void setFanSteps()
    {
        game_.FanStepVUp = 18;
        game_.FanStepVDown = 4;
        game_.FanStepHUp = 12;
        game_.FanStepHDown = 4;
        game_.SideBySideGap = 6;
        game_.SquaredStepX = 3;
        game_.SmallStepX = 7;
        game_.SmallStepY = 7;
        game_.RowWrapGapX = 12;
        game_.RowWrapGapY = 8;
    }

    static void setCardSize(int w, int h)
    {
        gCardWidth = w;
        gCardHeight = h;
        gDragHeight = h;
        gShadowOffset = 0;
    }

    // Loads game n of the built catalogue as the table preparation does: the definition, the fan
    // steps and every pile off the table. False when the game cannot be loaded.
    bool loadGame(int number)
    {
        fnLoadGameCatalogue(gamesDatPath());
        fnSetSetting(kGame, std::to_string(number));
        gGameDef.fill(0);
        if (!fnLoadGameDefFile(gamesDatPath(), number))
            return false;
        fnSetFanSteps();
        fnSetPilesOffTable();
        return true;
    }

    // Deals the loaded game from a fixed game number onto empty piles.
    bool deal(const std::string& number = "1234567890123")
    {
        fnInitPiles();
        fnSaveRestoreEmptyRules(1);
        fnSetSetting(kDealNumber, number);
        return fnDealGame();
    }

    // Lays the loaded game out in a window of the given screen size.
    void layOut(const TableWindow& w)
    {
        fnSetTableScreenSize(w.screenWidth, w.screenHeight);
        fnSetPilesOffTable();
        fnLayOutCurrentGame(w.width(), w.formHeight(), w.clientBottom(), w.top());
    }

    // A pile line from card ids, and one pile of the four lists set.
    static std::string pile(std::initializer_list<TCardId> cards)
    {
        std::string line;
        for (TCardId c : cards)
            line += fnCardIdText(c);
        return line;
    }
    static void faceDown(TCardId card) { fnSetCardFace(gCardTable, card, kFaceDown); }
    static void def(int word, int value)
    {
        gGameDef[static_cast<std::size_t>(word)] = static_cast<std::int16_t>(value);
    }

    TMainGame game_;

private:
    TMainGame* previousGame_ = nullptr;
    TSettingsRecord savedSettings_;
};

} // namespace test_support
