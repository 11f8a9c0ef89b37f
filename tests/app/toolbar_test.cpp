// The toolbars and the status panels in the running window: the stored size and style applied at
// start-up without writing, the pop-up switches that store them, the bars' heights and the
// buttons' tops, the glyphs only on the shown bar with the disabled buttons' own pictures, the
// time and score panels placed at the right end and hidden over the buttons, the score shown,
// and the table laid out below the visible bar.

#include "app/main_menu.h"
#include "app/main_window_fixture.h"
#include "app/toolbar.h"
#include "common/gui/resources.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/lifecycle.h"
#include "engine/table_view.h"
#include "table/table_view_impl.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <string>

namespace {

// The program is not running when a test begins. Each test calls startProgram itself, so that it
// can first put a settings file in place for the start-up to read.
class Toolbar : public test_support::MainWindowTest {
protected:
    TToolBars& bars() const { return window->toolBars(); }

    // The settings file as a first run would find it, with these Preference lines.
    void presetPreferences(const char* lines)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        QFile file(dir.filePath(QStringLiteral("Data/Cfg.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the helper returns, so the lines are on disk before startProgram
        // reads them.
        file.write("[Preference]\r\n");
        file.write(lines);
    }
    // The default "absent" is no value a switch would store, so a test can tell a key that was
    // never written from one holding Y or N.
    std::string preference(const char* key) const { return cfg().readString("Preference", key, "absent"); }

    static bool hasGlyph(const TSpeedButton* b)
    {
        // Both halves count: an icon without a picture name, or a name without an icon, is not a
        // glyph.
        return !b->icon().isNull() && !TMainMenu::picture(b->defaultAction()).isEmpty();
    }
    // Asks whether the widget itself is hidden, ignoring whether its bar is. A plain visibility
    // test would answer false for everything on the bar that is not shown, and the tests check
    // both bars at once.
    static bool shownOnItsBar(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }
    // The width the panels' placement counts: the client and the frame's 8 pixels.
    int placementWidth() const { return window->width() + 8; }
};

TEST_F(Toolbar, StartUpAppliesTheStoredChoicesWithoutWritingThem)
{
    // The first three choices are the opposite of what a first run shows, so a start-up that
    // ignored the file would fail on each of them.
    presetPreferences("ToolBar_Large=Y\r\nToolBar_Flat=N\r\nShow_Time=N\r\nShow_Score=Y\r\n");
    startProgram();

    EXPECT_TRUE(fnShownInForm(bars().pnlTB));
    EXPECT_FALSE(fnShownInForm(bars().pnlTB1));
    EXPECT_FALSE(window->smallToolbarVisible());
    EXPECT_TRUE(bars().Largeicons1->isChecked());
    EXPECT_FALSE(bars().Smallicons1->isChecked());
    EXPECT_TRUE(bars().Buttonnoflat1->isChecked());
    EXPECT_FALSE(bars().Buttonflat1->isChecked());
    EXPECT_FALSE(bars().button("tbNew")->flat());
    // This button is on the hidden small bar. The style has to reach both bars, or switching the
    // size later would bring up the wrong look.
    EXPECT_FALSE(bars().button("tbExit1")->flat());
    EXPECT_TRUE(bars().button("tbFastSearch")->flat()); // the Fast Search buttons stay flat
    EXPECT_FALSE(fnShownInForm(bars().pnlTempo));
    // A panel's "show" item is enabled exactly while the panel is switched off, so it also tells
    // which state the program believes it is in.
    EXPECT_TRUE(bars().mnuShowTime->isEnabled());
    EXPECT_TRUE(fnShownInForm(bars().pnlScore));
    EXPECT_FALSE(bars().mnuShowScore->isEnabled());
    // The score panel takes the right end that the hidden time panel leaves.
    EXPECT_EQ(bars().pnlScore->x(), placementWidth() - 70 - 15);

    EXPECT_EQ(preference("Show_Time"), "N");
}

TEST_F(Toolbar, AFirstRunShowsTheSmallFlatBarWithBothPanelsAndStoresNothing)
{
    startProgram();
    EXPECT_TRUE(window->smallToolbarVisible());
    EXPECT_FALSE(fnShownInForm(bars().pnlTB));
    EXPECT_TRUE(bars().button("tbNew1")->flat());
    EXPECT_TRUE(fnShownInForm(bars().pnlTempo));
    EXPECT_TRUE(fnShownInForm(bars().pnlScore));
    EXPECT_FALSE(bars().mnuShowTime->isEnabled());
    // The defaults are in effect on screen, but none of the four keys may appear in the settings
    // file until the user makes a choice.
    for (const char* key : {"ToolBar_Large", "ToolBar_Flat", "Show_Time", "Show_Score"})
        EXPECT_EQ(preference(key), "absent") << key;
}

TEST_F(Toolbar, BarsButtonsAndPanelsTakeTheHeightsAndTopsOfTheirSizeAndStyle)
{
    startProgram();
    struct Case {
        bool large;
        bool flat;
        int barHeight;
        int buttonTop;
        int smallButtonHeight;
        int panelHeight;
        // The panel is centred in the bar: (46 - 24) / 2 is 11 and (24 - 20) / 2 is 2. The raised
        // bars give 10.5 and 2.5, which become 10 and 2; rounding halves up would give 11 and 3.
        int panelTopInBar; // halves round to even
        int labelTop;
    };
    const Case cases[] = {
        {true, true, 46, 2, 22, 24, 11, 4},
        {true, false, 45, 2, 23, 24, 10, 4},
        {false, true, 24, 1, 22, 20, 2, 3},
        {false, false, 25, 1, 23, 20, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "large " << c.large << " flat " << c.flat);
        // Style and size are both set before anything is measured, because the heights and tops
        // depend on the pair and not on either one alone.
        window->m_SetToolBarFlat(c.flat, false);
        window->m_SetToolBarLarge(c.large, false);
        const QFrame* bar = c.large ? bars().pnlTB : bars().pnlTB1;
        EXPECT_EQ(bars().shownBar(), bar);
        EXPECT_EQ(bar->height(), c.barHeight);
        // The bar begins right where Panel1 ends, whichever bar is shown.
        EXPECT_EQ(bar->y(), bars().Panel1->y() + bars().Panel1->height());
        // The buttons of the hidden bar are moved as well, to the top that belongs to the size now
        // shown: 2 for large, 1 for small.
        for (const auto* buttons : {&bars().largeButtons(), &bars().smallButtons()})
            for (const TSpeedButton* b : *buttons)
                EXPECT_EQ(b->y(), c.buttonTop) << b->objectName().toStdString();
        // Only the small buttons change height with the style, 22 when flat and 23 when raised.
        // The large ones keep 42 in all four cases.
        EXPECT_EQ(bars().button("tbUndo1")->height(), c.smallButtonHeight);
        EXPECT_EQ(bars().button("tbNew")->height(), 42);
        // The first four separators of each bar are there only in the flat style, and the hidden
        // bar follows the same rule as the shown one.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shownOnItsBar(bars().largeSeparators()[i]), c.flat) << i;
            EXPECT_EQ(shownOnItsBar(bars().smallSeparators()[i]), c.flat) << i;
        }
        EXPECT_TRUE(shownOnItsBar(bars().smallSeparators()[4])); // the fifth stays
        EXPECT_EQ(bars().pnlTempo->height(), c.panelHeight);
        EXPECT_EQ(bars().pnlTempo->y(), bar->y() + c.panelTopInBar);
        EXPECT_EQ(bars().pnlScore->y(), bars().pnlTempo->y());
        EXPECT_EQ(bars().lblTempo->y(), c.labelTop);
        EXPECT_EQ(bars().lblScore2->y(), c.labelTop);
        EXPECT_EQ(bars().pnlLineaGrigia->y(), bar->y() + bar->height());
        EXPECT_EQ(bars().pnlLineaNera->y(), bar->y() + bar->height() + 1);
        // The play area starts at the bar's lower edge, the same row as the first of the two
        // lines. With a bar of 24 pixels that is bar top + 24, and the second line is at + 25.
        EXPECT_EQ(window->playArea().top, bar->y() + bar->height());
    }
}

TEST_F(Toolbar, ThePopUpSwitchesApplyAndStoreTheChoice)
{
    startProgram();
    // The program starts with the small flat bar, so each of the four triggers below changes one
    // choice and leaves the other. The stored key must follow the last trigger of its own pair.
    bars().Largeicons1->trigger();
    EXPECT_TRUE(fnShownInForm(bars().pnlTB));
    EXPECT_EQ(preference("ToolBar_Large"), "Y");
    bars().Buttonnoflat1->trigger();
    EXPECT_FALSE(bars().button("tbRules")->flat());
    EXPECT_EQ(preference("ToolBar_Flat"), "N");
    bars().Smallicons1->trigger();
    EXPECT_TRUE(window->smallToolbarVisible());
    // The two size items form a pair: checking one has to uncheck the other, and the same goes for
    // the two style items below.
    EXPECT_TRUE(bars().Smallicons1->isChecked());
    EXPECT_FALSE(bars().Largeicons1->isChecked());
    EXPECT_EQ(preference("ToolBar_Large"), "N");
    bars().Buttonflat1->trigger();
    EXPECT_TRUE(bars().button("tbRules1")->flat());
    EXPECT_TRUE(bars().Buttonflat1->isChecked());
    EXPECT_FALSE(bars().Buttonnoflat1->isChecked());
    EXPECT_EQ(preference("ToolBar_Flat"), "Y");
}

TEST_F(Toolbar, HintsFollowTheToolTipSettingExceptOnTheFastSearchButtons)
{
    startProgram();
    fnSetSetting(kShow_ToolTips, "N");
    // The bar is flat already, so the look stays the same. The hints are read after this call,
    // once the style has been applied again with the changed setting.
    window->m_SetToolBarFlat(true, false);
    EXPECT_FALSE(bars().button("tbNew")->showHint());
    EXPECT_FALSE(bars().button("tbSave1")->showHint());
    EXPECT_TRUE(bars().button("tbFastSearch1")->showHint());
    // Switching hints off does not erase their text: this button still holds its words while the
    // setting is N.
    EXPECT_EQ(bars().button("tbStat")->toolTip(), QStringLiteral("Statistics"));
    fnSetSetting(kShow_ToolTips, "Y");
    window->m_SetToolBarFlat(true, false);
    EXPECT_TRUE(bars().button("tbNew")->showHint());
}

TEST_F(Toolbar, OnlyTheShownBarHoldsGlyphs)
{
    startProgram();
    // The small bar is shown at the start, so the three passes load the large bar, empty it and
    // load it again. A bar that is emptied but never refilled fails in the last pass.
    for (const bool large : {true, false, true}) {
        window->m_SetToolBarLarge(large, false);
        for (const TSpeedButton* b : bars().largeButtons())
            EXPECT_EQ(hasGlyph(b), large) << b->objectName().toStdString();
        for (const TSpeedButton* b : bars().smallButtons())
            EXPECT_EQ(hasGlyph(b), !large) << b->objectName().toStdString();
    }
    // This relies on the loop having ended with the large bar, since the button would have no
    // picture otherwise.
    EXPECT_EQ(TMainMenu::picture(bars().button("tbFastSearch")->defaultAction()),
              QStringLiteral("TB_FASTSEARCH"));
}

TEST_F(Toolbar, ADisabledButtonShowsItsOwnDisabledPictureOnEitherBar)
{
    startProgram();
    // Enabling first makes the next call a real change to disabled, whatever state the game
    // started in.
    fnEnableUndoRedo(true);
    fnEnableUndoRedo(false);
    const TSpeedButton* undo1 = bars().button("tbUndo1");
    ASSERT_FALSE(undo1->isEnabled());
    EXPECT_EQ(TMainMenu::picture(undo1->defaultAction()), QStringLiteral("TB_UNDO1_DIS"));
    QImage disabled;
    ASSERT_TRUE(fnLoadResourceBitmap(disabled, "TB_UNDO1_DIS"));
    // Drawn as the bitmap is, not greyed again.
    const QImage shown = undo1->icon().pixmap(disabled.size(), QIcon::Disabled).toImage();
    // Both images are converted to one format, so that the comparison is about their pixels and
    // not about how each is stored.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              disabled.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // A bar switched to while the command is off gets the disabled pictures too.
    window->m_SetToolBarLarge(true, false);
    // Undo and redo were switched off while the small bar was shown, so the large bar has to take
    // their state when it is loaded. New was never switched off and keeps its plain picture.
    EXPECT_EQ(TMainMenu::picture(bars().button("tbUndo")->defaultAction()), QStringLiteral("TB_UNDO_DIS"));
    EXPECT_EQ(TMainMenu::picture(bars().button("tbRedo")->defaultAction()), QStringLiteral("TB_REDO_DIS"));
    EXPECT_EQ(TMainMenu::picture(bars().button("tbNew")->defaultAction()), QStringLiteral("TB_NEW"));
    // Enabling also swaps the pictures on the bar that is already shown, without another change of
    // size.
    fnEnableUndoRedo(true);
    EXPECT_EQ(TMainMenu::picture(bars().button("tbUndo")->defaultAction()), QStringLiteral("TB_UNDO"));
    EXPECT_TRUE(bars().button("tbUndo")->isEnabled());
}

TEST_F(Toolbar, ThePanelsSitAtTheRightEndAndTheirSwitchesAreStored)
{
    startProgram();
    struct Case {
        bool time;
        bool score;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " score " << c.score);
        fnShowTime(c.time, true);
        fnShowScore(c.score, true);
        EXPECT_EQ(fnShownInForm(bars().pnlTempo), c.time);
        EXPECT_EQ(fnShownInForm(bars().pnlScore), c.score);
        EXPECT_EQ(bars().mnuShowTime->isEnabled(), !c.time);
        EXPECT_EQ(bars().mnuShowScore->isEnabled(), !c.score);
        // The choice must arrive in two places: the settings file, read here, and the settings
        // record in memory, read by the two lines after.
        EXPECT_EQ(preference("Show_Time"), c.time ? "Y" : "N");
        EXPECT_EQ(preference("Show_Score"), c.score ? "Y" : "N");
        EXPECT_EQ(fnGetSetting(kShow_Time), c.time ? "Y" : "N");
        EXPECT_EQ(fnGetSetting(kShow_Score), c.score ? "Y" : "N");
        const int timeLeft = placementWidth() - 80 - 15;
        // The position is checked for hidden panels as well, so a panel already has its place when
        // it is switched on.
        EXPECT_EQ(bars().pnlTempo->x(), timeLeft);
        // In a window 1000 wide the placement width is 1008. The time panel then starts at 913 and
        // the score panel at 838, 5 pixels clear of it, or at 923 when the time panel is off.
        EXPECT_EQ(bars().pnlScore->x(), c.time ? timeLeft - 70 - 5 : placementWidth() - 70 - 15);
    }
    // The panels' own pop-up menus hide them and store it.
    fnShowTime(true, true);
    fnShowScore(true, true);
    bars().mnuHideTime->trigger();
    EXPECT_FALSE(fnShownInForm(bars().pnlTempo));
    EXPECT_EQ(preference("Show_Time"), "N");
    bars().mnuShowTime->trigger();
    EXPECT_TRUE(fnShownInForm(bars().pnlTempo));
    bars().mnuHideScore->trigger();
    EXPECT_FALSE(fnShownInForm(bars().pnlScore));
    EXPECT_EQ(preference("Show_Score"), "N");
}

TEST_F(Toolbar, APanelThatWouldReachTheExitButtonStaysHiddenUntilTheWindowIsWideEnough)
{
    startProgram();
    window->m_SetToolBarLarge(false, false);
    const TSpeedButton* exit = bars().button("tbExit1");
    const int exitRight = exit->x() + exit->width();
    // The time panel's left is width + 8 - 95; it shows once that lies more than 3 pixels right
    // of the Exit button.
    const int narrowest = exitRight + 3 + 95 - 8;
    // If the Exit button ended at 500, this width would be 590 and the panel's left 590 + 8 - 95 =
    // 503. That is exactly 3 pixels away and so still too close.
    window->resize(narrowest, 500);
    // The panels are placed in answer to the resize, so the pending events have to run before any
    // position is read.
    QApplication::processEvents();
    // A window that refused this width, for instance because of a minimum size, would make all the
    // pixel sums below meaningless.
    ASSERT_EQ(window->width(), narrowest);
    EXPECT_EQ(bars().pnlTempo->x(), exitRight + 3);
    EXPECT_FALSE(fnShownInForm(bars().pnlTempo));
    EXPECT_FALSE(fnShownInForm(bars().pnlScore));
    fnShowTime(true, false); // even asked for, it does not cover the buttons
    EXPECT_FALSE(fnShownInForm(bars().pnlTempo));

    window->resize(narrowest + 1, 500);
    QApplication::processEvents();
    EXPECT_TRUE(fnShownInForm(bars().pnlTempo));
    EXPECT_FALSE(fnShownInForm(bars().pnlScore)); // 75 pixels further left
    // The score panel starts 75 pixels left of the time panel. At + 76 its left is Exit's right
    // edge + 4, the first position that counts as clear.
    window->resize(narrowest + 76, 500);
    QApplication::processEvents();
    EXPECT_TRUE(fnShownInForm(bars().pnlScore));

    // With its switch off a panel stays hidden, however wide the window.
    fnShowScore(false, true);
    window->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(fnShownInForm(bars().pnlScore));
    EXPECT_TRUE(fnShownInForm(bars().pnlTempo));
}

TEST_F(Toolbar, TheScorePanelShowsTheScore)
{
    startProgram();
    ASSERT_TRUE(fnGetRunFlag(rfGameInProgress));
    // An empty score would make the comparison below true even if the label had never been filled.
    ASSERT_FALSE(fnTrimRight(fnGetSetting(kScoreText)).empty());
    EXPECT_EQ(bars().lblScore->text().toStdString(), fnTrimRight(fnGetSetting(kScoreText)));
    tableView().showScore("-17");
    EXPECT_EQ(bars().lblScore->text(), QStringLiteral("-17"));
}

TEST_F(Toolbar, TheTableIsLaidOutBelowTheVisibleBar)
{
    startProgram();
    int x = 0;
    int smallY = 0;
    // The card's place comes back through the last two arguments, in the window's coordinates, so
    // its y already includes the bar above the table.
    fnTableView().cardPlace("Dest1", false, x, smallY);
    const int smallTop = window->playArea().top;
    EXPECT_EQ(smallTop, bars().pnlTB1->y() + bars().pnlTB1->height());
    EXPECT_GE(smallY, smallTop);

    window->m_SetToolBarLarge(true, false);
    const int largeTop = window->playArea().top;
    EXPECT_EQ(largeTop, bars().pnlTB->y() + bars().pnlTB->height());
    EXPECT_GT(largeTop, smallTop);
    int largeY = 0;
    fnTableView().cardPlace("Dest1", false, x, largeY);
    // The card must move down by exactly as much as the play area does. With flat bars that is 46
    // - 24 = 22 pixels.
    EXPECT_EQ(largeY - smallY, largeTop - smallTop);
}

TEST_F(Toolbar, AButtonRunsItsCommandAndTheAutoplayButtonsStayInStep)
{
    startProgram();
    // Without this, a click on New could stop at the question whether to give up the running game.
    fnSetSetting(kConfirmQuitGame, "N");
    const std::string before = fnGetSetting(kDealNumber);
    bars().button("tbNew1")->click();
    EXPECT_NE(fnGetSetting(kDealNumber), before);

    // The starting state is read and not assumed, so the test holds for either default.
    const bool on = window->menu().item("mnuAutoPlay")->isChecked();
    // One click on the small bar has to reach the menu item and the buttons of both bars, the
    // hidden one included.
    bars().button("tbAutoPlay1")->click();
    EXPECT_EQ(window->menu().item("mnuAutoPlay")->isChecked(), !on);
    EXPECT_EQ(bars().button("tbAutoPlay1")->isChecked(), !on);
    EXPECT_EQ(bars().button("tbAutoPlay")->isChecked(), !on);
}

TEST_F(Toolbar, TheCursorIsInThePlayAreaOnlyBelowTheVisibleBar)
{
    startProgram();
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "small");
        window->m_SetToolBarLarge(large, false);
        const QFrame* bar = bars().shownBar();
        // The cursor is set in screen coordinates, so the point 10 pixels below the bar has to be
        // converted from the window's own.
        const QPoint under = window->mapToGlobal(QPoint(300, bar->y() + bar->height() + 10));
        QCursor::setPos(under);
        // Not every display lets a program move the cursor. If it did not move, the checks after
        // this would say nothing about the play area.
        ASSERT_EQ(QCursor::pos(), under);
        EXPECT_TRUE(window->fnCursorInPlayArea());
        // 14 pixels higher is 4 above the bar's lower edge. For the large flat bar that is row 42,
        // which would be play area under the 24-pixel small bar, so a limit left over from the
        // other size is caught.
        QCursor::setPos(under - QPoint(0, 14)); // on the bar
        EXPECT_FALSE(window->fnCursorInPlayArea());
    }
}

} // namespace
