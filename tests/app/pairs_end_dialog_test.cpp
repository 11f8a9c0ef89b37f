// The end dialog of the memory games: which page and figures each variant shows, the won and lost
// captions and pictures, the grid caption by column count, and what the close leaves on the table.

#include "app/pairs_end_dialog.h"
#include "app/program_folder.h"
#include "common/game.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/game_window.h"
#include "engine/table_model.h"
#include "platform/text.h"
#include "support/modal_watchdog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class TableWindow final : public GameWindow {
public:
    int updates = 0;
    int backgrounds = 0;
    int copies = 0;
    void updateMainForm() override { ++updates; }
    void applyBackground() override { ++backgrounds; }
    void copyTableToForm() override { ++copies; }
};

// A pile line of n different cards.
std::string cards(int n)
{
    std::string line;
    for (int i = 1; i <= n; ++i)
        line += fnIntToZeroText(i, 3);
    return line;
}

std::string text(const QLabel* label)
{
    return platform::toCp1252(label->text());
}

class MemoryEndDialog : public test_support::ProgramFolderTest {
protected:
    TableWindow window;
    GameWindow* previousWindow = nullptr;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fnInitPiles();
        previousWindow = installGameWindow(&window);
        fnSetRunFlag(rfGameInProgress, true);
    }
    void TearDown() override
    {
        fnSetRunFlag(rfGameInProgress, false);
        installGameWindow(previousWindow);
        ProgramFolderTest::TearDown();
    }

    static void game(int variant, int columns, int target)
    {
        gGameDef[kWordVariant] = static_cast<std::int16_t>(variant);
        gGameDef[kWordColumns] = static_cast<std::int16_t>(columns);
        gGameDef[50] = static_cast<std::int16_t>(target);
    }

    // Shows the dialog; look sees it open, then OK closes it. The number of dialogs shown.
    int show(bool won, const std::function<void(TfrmMemoryEnd&)>& look)
    {
        test_support::ModalWatchdog watchdog([&](QWidget& modal) {
            auto* dialog = qobject_cast<TfrmMemoryEnd*>(&modal);
            ASSERT_NE(dialog, nullptr);
            look(*dialog);
            dialog->btnOK->click();
        });
        fnShowPairsEndDialog(won);
        EXPECT_FALSE(watchdog.timedOut());
        return watchdog.seen();
    }
};

TEST_F(MemoryEndDialog, EachVariantShowsItsPageWithItsFigures)
{
    struct Case {
        int variant;
        int page;
        std::function<void()> table;
        const char* matches;
        const char* misses;
        const char* matchProduct;
        const char* missProduct;
    };
    const Case cases[] = {
        // Pairs: 12 pairs on the third pile and 5 turn-backs.
        {37, kPagePairs,
         [] {
             gStockPiles[2] = cards(24);
             gMainGame->TurnBackCount = 5;
         },
         "12", "5", "120", "-10"},
        // Ace-To-King: the first reserve runs A, 2, 3 and then breaks.
        {36, kPageAceToKing,
         [] {
             gReservePiles[0] = "001002003014";
             gMainGame->TurnBackCount = 4;
         },
         "3", "4", "45", "-4"},
        // Forget me not: 7 of the 10 columns hold the other deck's copy of their foundation's card.
        {38, kPageForgetMeNot,
         [] {
             for (int j = 0; j < 10; ++j) {
                 gFoundationPiles[j] = fnIntToZeroText(j + 1, 3);
                 gTableauPiles[j] = fnIntToZeroText(j < 7 ? j + 53 : j + 20, 3) + "030";
             }
             gMainGame->TurnBackCount = 9;
         },
         "7", "3", "70", "0"},
        // Concentration: 5 pairs and 9 turn-backs.
        {39, kPageConcentration,
         [] {
             gStockPiles[2] = cards(10);
             gMainGame->TurnBackCount = 9;
         },
         "5", "9", "35", "-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        fnInitPiles();
        game(c.variant, 4, 500);
        c.table();
        fnSetSetting(kScoreText, "58");
        const int shown = show(false, [&](TfrmMemoryEnd& d) {
            ASSERT_EQ(d.Notebook1->currentIndex(), c.page);
            const TfrmMemoryEnd::TPage& p = d.pages[static_cast<std::size_t>(c.page)];
            EXPECT_EQ(text(p.lblStart), "-52");
            EXPECT_EQ(text(p.lblMatches), c.matches);
            EXPECT_EQ(text(p.lblMisses), c.misses);
            EXPECT_EQ(text(p.lblTotMatches), c.matchProduct);
            EXPECT_EQ(text(p.lblTotMisses), c.missProduct);
            EXPECT_EQ(text(p.lblTotal), "58");
            EXPECT_EQ(text(p.lblScoreToWin), "500)");
        });
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(MemoryEndDialog, ForgetMeNotCountsNoPairWhileAColumnIsEmpty)
{
    game(38, 10, 100);
    for (int j = 0; j < 10; ++j) {
        gFoundationPiles[j] = fnIntToZeroText(j + 1, 3);
        gTableauPiles[j] = fnIntToZeroText(j + 53, 3);
    }
    gTableauPiles[9].clear();
    show(true, [](TfrmMemoryEnd& d) {
        const auto& p = d.pages[kPageForgetMeNot];
        EXPECT_EQ(text(p.lblMatches), "0");
        EXPECT_EQ(text(p.lblMisses), "10");
    });
}

TEST_F(MemoryEndDialog, AnEmptyFoundationMatchesNoColumn)
{
    // Card 52 (the King of spades) over an empty foundation is no pair: an empty pile is no card.
    game(38, 10, 100);
    for (int j = 0; j < 10; ++j)
        gTableauPiles[j] = "052";
    show(true, [](TfrmMemoryEnd& d) { EXPECT_EQ(text(d.pages[kPageForgetMeNot].lblMatches), "0"); });
}

TEST_F(MemoryEndDialog, EveryPageCarriesItsScoringConstants)
{
    const struct {
        int page;
        const char* rules;
        const char* each;
        const char* miss;
    } pages[] = {{kPagePairs, "Grid: 6 x 4 ", "10", "-2"},
                 {kPageAceToKing, "Sequence ", "15", "-1"},
                 {kPageForgetMeNot, "Cards: 10 ", "10", "0"},
                 {kPageConcentration, "Cards: 52 ", "7", "-1"}};
    TfrmMemoryEnd d(nullptr);
    for (const auto& expected : pages) {
        const TfrmMemoryEnd::TPage& p = d.pages[static_cast<std::size_t>(expected.page)];
        EXPECT_EQ(platform::toCp1252(p.grbRules->title()), expected.rules);
        EXPECT_EQ(platform::toCp1252(p.grbScore->title()), "Score ");
        EXPECT_EQ(text(p.lblStart), "-52");
        EXPECT_EQ(text(p.lblEach), expected.each);
        EXPECT_EQ(text(p.lblMiss), expected.miss);
        EXPECT_EQ(text(p.lblEach2), expected.each);
        EXPECT_EQ(text(p.lblMiss2), expected.miss);
    }
    EXPECT_EQ(d.btnOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(d.btnOK->isDefault());
    EXPECT_EQ(d.size(), QSize(216, 248));
}

TEST_F(MemoryEndDialog, TheGridCaptionFollowsTheColumnCount)
{
    const struct {
        int columns;
        const char* caption;
    } cases[] = {
        {3, "Grid: 4 x 3"}, {4, "Grid: 6 x 4"}, {5, "Grid: 8 x 5"}, {6, "Grid: 6 x 4 "}, {0, "Grid: 6 x 4 "}};
    for (const auto& c : cases) {
        game(37, c.columns, 100);
        show(true, [&](TfrmMemoryEnd& d) {
            EXPECT_EQ(platform::toCp1252(d.pages[kPagePairs].grbRules->title()), c.caption) << c.columns;
        });
    }
}

TEST_F(MemoryEndDialog, WonAndLostHaveTheirCaptionAndPicture)
{
    game(39, 13, 100);
    for (const bool won : {true, false}) {
        show(won, [&](TfrmMemoryEnd& d) {
            EXPECT_EQ(d.windowTitle(), won ? QStringLiteral("Game Won") : QStringLiteral("Game Lost"));
            const QPixmap shown = d.pages[kPageConcentration].img->pixmap();
            ASSERT_FALSE(shown.isNull());
            const QPixmap expected = won ? d.imgGreen->pixmap() : d.imgRed->pixmap();
            EXPECT_EQ(shown.toImage(), expected.toImage());
            EXPECT_NE(d.imgGreen->pixmap().toImage(), d.imgRed->pixmap().toImage());
            EXPECT_FALSE(d.imgGreen->isVisible());
            EXPECT_FALSE(d.imgRed->isVisible());
        });
    }
}

TEST_F(MemoryEndDialog, OtherVariantsShowNothing)
{
    for (const int variant : {0, 35, 40, 4}) {
        game(variant, 4, 100);
        test_support::ModalWatchdog watchdog({}, 200);
        fnShowPairsEndDialog(true);
        EXPECT_EQ(watchdog.seen(), 0) << variant;
    }
    EXPECT_EQ(window.updates, 0);
}

TEST_F(MemoryEndDialog, TheCloseLeavesTheTableAloneWhileAGameGoesOn)
{
    game(37, 4, 100);
    show(true, [](TfrmMemoryEnd&) {});
    EXPECT_EQ(window.backgrounds, 0);
    EXPECT_EQ(window.copies, 0);
    EXPECT_GE(window.updates, 1);
}

TEST_F(MemoryEndDialog, TheCloseWithNoGameInProgressShowsTheBareBackground)
{
    game(37, 4, 100);
    fnSetRunFlag(rfGameInProgress, false);
    show(true, [](TfrmMemoryEnd&) {});
    EXPECT_EQ(window.backgrounds, 1);
    EXPECT_EQ(window.copies, 1);
}

} // namespace
