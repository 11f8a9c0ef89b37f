// The main window's commands in the running window: the menus as start-up leaves them, New game,
// Open a game with its player box, the autoplay switch, the rules help, the statistics message,
// the game commands' state, the input filters and the close query.

#include "app/main_commands.h"
#include "app/main_menu.h"
#include "app/main_window_fixture.h"
#include "common/game.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "platform/gui/help_window.h"
#include "platform/gui/sound.h"
#include "table/table_view_impl.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the main window's commands as a user would, through menu items or their handlers, and
// checks what they leave in the caption, settings, run flags, message boxes and table. A test
// calls startProgram first, because the window does not exist before it, and queues any answer in
// services() before the command that asks for it. Help pages and sounds go to recorders that the
// fixture installs around the window's whole life, so a test reads the recorded calls. Modal
// dialogs are worked by a watchdog created before the command that opens them.
class MainCommands : public test_support::MainWindowTest {
protected:
    platform::RecordingHelpViewer help;
    platform::HelpViewer* previousHelp = nullptr;
    platform::RecordingSoundBackend sounds;
    platform::SoundBackend* previousSounds = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        previousHelp = platform::installHelpViewer(&help);
        previousSounds = platform::installSoundBackend(&sounds);
    }
    // The base class destroys the window first, while the recorders are still installed, so
    // anything it calls on the way out reaches live objects. The previous backends then go back in
    // reverse order, before the recorders die with the fixture.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        platform::installSoundBackend(previousSounds);
        platform::installHelpViewer(previousHelp);
    }

    QAction* item(const char* name) const { return window->menu().item(name); }
    std::string caption() const { return window->windowTitle().toStdString(); }
    // Takes the 13 characters before the caption's last one: in a caption of 40 characters,
    // positions 26 to 38. A caption shorter than 14 characters would wrap the unsigned start
    // position and make substr throw.
    static std::string dealNumber(const std::string& caption)
    {
        return caption.substr(caption.size() - 14, 13);
    }

    // Runs the Open a game command; the driver works the chooser while it is open.
    void openGame(const std::function<void(TfrmOpenGame&)>& driver)
    {
        // Has to exist before the click below, which returns only after the chooser has closed.
        test_support::ModalWatchdog watchdog([&](QWidget& modal) {
            if (&modal == frmOpenGame)
                driver(*frmOpenGame);
        });
        window->mnuOpenClick();
        EXPECT_EQ(watchdog.seen(), 1);
    }
    static void selectGame(TfrmOpenGame& d, const QString& name)
    {
        // Without MatchRecursive only the tree's top-level items would be searched. A failed
        // ASSERT leaves this function only, so the driver still goes on to its button and the
        // chooser does not stay open.
        const auto found = d.trvGames->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        d.trvGames->setCurrentItem(found.first());
    }
};

TEST_F(MainCommands, StartUpExpandsTheCaptionMacrosAndDisablesTheBookmarks)
{
    startProgram(false); // a game's start enables the bookmark items with the game commands
    // text() keeps the ampersand that marks the mnemonic, so the expected strings contain it.
    EXPECT_EQ(item("mnuAbout")->text().toStdString(), "A&bout Tornvale 2001...");
    EXPECT_EQ(item("mnuSeeChampions")->text().toStdString(),
              "Ch&eck out Top Tornvale 2001 \"Overall Score\" Champions");
    EXPECT_EQ(item("mnuTornvaleontheWeb")->text().toStdString(), "Tornvale 2001 on the &Web...");
    EXPECT_FALSE(item("mnuSnapshotPosition")->isEnabled());
    EXPECT_FALSE(item("mnuUndoToSnapshot")->isEnabled());
    EXPECT_EQ(item("mnuNew")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(item("mnuOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    EXPECT_EQ(TMainMenu::helpContext(item("mnuNew")), 4014);
}

TEST_F(MainCommands, NewGameDealsAnotherNumberUnlessThePlayerCancels)
{
    startProgram();
    const std::string first = caption();
    ASSERT_TRUE(fnGetRunFlag(rfGameInProgress));

    fnSetSetting(kConfirmQuitGame, "Y");
    services().answers.push_back(platform::kAnswerCancel);
    // Start-up may have recorded sounds already; clearing them makes the later check speak of the
    // cancelled command alone.
    sounds.calls.clear();
    item("mnuNew")->trigger();
    EXPECT_EQ(caption(), first);
    EXPECT_TRUE(fnGetRunFlag(rfGameInProgress));
    EXPECT_TRUE(sounds.calls.empty());
    ASSERT_EQ(services().boxes.size(), 1u);

    fnSetSetting(kConfirmQuitGame, "N");
    item("mnuNew")->trigger();
    EXPECT_NE(dealNumber(caption()), dealNumber(first));
    EXPECT_EQ(tableCards(), 52);
}

TEST_F(MainCommands, NewGameAfterAWinEndsTheGameWithoutANewDeal)
{
    startProgram();
    const std::string first = caption();
    // Setting the flag stands in for playing the game to its win. The cleared in-progress flag
    // then shows that the game ended, and the unchanged caption that no deal followed.
    fnSetRunFlag(rfGameWon, true);
    item("mnuNew")->trigger();
    EXPECT_FALSE(fnGetRunFlag(rfGameInProgress));
    EXPECT_EQ(caption(), first);
}

// The end of a won game handles input for a moment before its animation: a new deal asked for
// then keeps its table, and the animation does not paint over it.
TEST_F(MainCommands, ANewGameAskedForAsTheGameIsWonKeepsItsTable)
{
    startProgram();
    ASSERT_TRUE(cfg().writeString("Preference", "Winning_Animations", "Left to right"));
    ASSERT_TRUE(cfg().writeString("Preference", "Winning_Animations_Time", "0"));
    fnSetSetting(kConfirmQuitGame, "N");
    // The new deal is compared as dealt: without the animated deal or autoplay's moves, which
    // leave a moved card's corner pixels as they were drawn over its place.
    fnSetSetting(kDeal_Animation, "N");
    // The handler inverts the switch, so it may be called only when autoplay is on.
    if (item("mnuAutoPlay")->isChecked())
        window->mnuAutoPlayClick();
    const std::string first = caption();
    // A zero timer fires only when events are next handled, which here happens inside fnEndGame.
    // That places the new deal in the middle of the old game's end.
    QTimer::singleShot(0, window.get(), [this] { item("mnuNew")->trigger(); });
    fnSetRunFlag(rfGameWon, true);
    EXPECT_TRUE(fnEndGame());
    // The flag belongs to the nested deal: without it, ending the won game would have left no game
    // in progress.
    ASSERT_TRUE(fnGetRunFlag(rfGameInProgress));
    EXPECT_NE(dealNumber(caption()), dealNumber(first));
    // A deep copy is needed because the redraw below paints into the same buffer. The redraw shows
    // the table as the new deal has it, so any leftover of the animation in the copy makes the
    // images differ.
    const QImage held = gTableBuffer->copy();
    window->applyBackground();
    window->drawTable(false);
    EXPECT_TRUE(held == *gTableBuffer) << "the table shows other cards than the new deal";
}

TEST_F(MainCommands, OpenAGameOpensTheChosenGameForThePlayerInTheBox)
{
    startProgram();
    openGame([](TfrmOpenGame& d) {
        selectGame(d, QStringLiteral("Klondike"));
        d.cboPlayers->setCurrentText(QStringLiteral("Player 2"));
        d.btnOK->click();
    });
    EXPECT_NE(caption().find("[Klondike]  [Player 2]"), std::string::npos) << caption();
    EXPECT_EQ(fnTrimRight(fnGetSetting(kCurrentPlayer)), "Player 2");
    // OK was clicked, yet the choice is cleared once the command has returned, so it does not
    // carry over to a later opening.
    EXPECT_FALSE(frmOpenGame->chosen());
}

TEST_F(MainCommands, CancelInTheChooserKeepsTheGameAndThePlayer)
{
    startProgram();
    const std::string before = caption();
    openGame([](TfrmOpenGame& d) {
        // Both a game and a player are changed before Cancel, so that either one taken over by
        // mistake would show.
        selectGame(d, QStringLiteral("Klondike"));
        d.cboPlayers->setCurrentText(QStringLiteral("Player 3"));
        d.btnCancel->click();
    });
    EXPECT_EQ(caption(), before);
    EXPECT_EQ(fnTrimRight(fnGetSetting(kCurrentPlayer)), "Player 1");
}

TEST_F(MainCommands, AutoplaySwitchMovesTheCheckMarkAndBothButtons)
{
    startProgram(false); // no game in progress: nothing to play
    // Read rather than assumed, so the test holds whichever way the switch starts.
    const bool before = item("mnuAutoPlay")->isChecked();
    window->mnuAutoPlayClick();
    EXPECT_NE(item("mnuAutoPlay")->isChecked(), before);
    EXPECT_EQ(item("tbAutoPlay")->isChecked(), !before);
    EXPECT_EQ(item("tbAutoPlay1")->isChecked(), !before);
    // trigger() does nothing on a disabled action, and no game is running here to enable the item.
    item("mnuAutoPlay")->setEnabled(true);
    item("mnuAutoPlay")->trigger(); // a click inverts the mark itself
    // The mark has gone from before to its opposite and back. Had the handler inverted it again
    // after the click did, it would still be the opposite.
    EXPECT_EQ(item("mnuAutoPlay")->isChecked(), before);
    EXPECT_EQ(item("tbAutoPlay")->isChecked(), before);
}

TEST_F(MainCommands, RulesOpenTheCurrentGamesPageButNotACustomGames)
{
    // The test's folder gets its own copy of the help pages before start-up, so the pages looked
    // up there exist.
    const QDir installed(QStringLiteral(QUESSALY_PROGRAM_DIR "/help"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("help")));
    for (const QString& page : installed.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(installed.filePath(page), dir.filePath(QStringLiteral("help/") + page)));
    startProgram();
    // The game number is padded to four digits in the page name: 12 gives rules-0012.html.
    fnShowRulesHelp(12);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0].window, "rules");
    EXPECT_TRUE(help.shown[0].page.toString().endsWith(QStringLiteral("rules-0012.html")))
        << help.shown[0].page.toString().toStdString() << " in " << help.shown[0].helpFolder;

    item("mnuRules")->trigger(); // the current game, Freecell
    ASSERT_EQ(help.shown.size(), 2u);
    EXPECT_TRUE(help.shown[1].page.toString().endsWith(QStringLiteral("rules-0001.html")));
    // The application's help file is the "proc" window's again.
    item("mnuContents")->trigger();
    ASSERT_EQ(help.shown.size(), 3u);
    EXPECT_EQ(help.shown[2].window, "proc");

    // Only the setting changes and nothing is dealt, since the menu item takes the game number
    // from there. The count staying at 3 covers both this number and the 8000 passed directly.
    fnSetSetting(kGame, "8001");
    item("mnuRules")->trigger();
    fnShowRulesHelp(8000);
    EXPECT_EQ(help.shown.size(), 3u);
}

TEST_F(MainCommands, StatisticsItemsShowTheirMessageOnlyWhenStatisticsAreDisabled)
{
    startProgram();
    // The disabled pass comes last, so its boxes are still there for the text check after the
    // loop. Clearing them at the start of each pass keeps the counts apart: none for 0, one for
    // each of the four items for 1.
    for (const int disabled : {0, 1}) {
        services().boxes.clear();
        gMainGame->StatisticsDisabled = static_cast<std::int16_t>(disabled);
        for (const char* name :
             {"mnuGameStatistics", "mnuHiScores", "mnuLogStatistics", "mnuSeriesStatistics"})
            item(name)->trigger();
        EXPECT_EQ(services().boxes.size(), disabled == 1 ? 4u : 0u);
    }
    EXPECT_EQ(services().boxes.back().text,
              "The Statistics are disabled. To enable the Statistics, change the "
              "value in the \"Customize\" dialog box.");
}

TEST_F(MainCommands, GameCommandsAreSwitchedTogetherAndTheTutorOnlyWhereTheGameHasOne)
{
    startProgram();
    fnEnableGameCommands(false);
    for (const char* name :
         {"mnuNew", "mnuRules", "mnuAutoPlay", "mnuUndo", "tbNew1", "tbRules", "mnuGameInformation"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    // Opening another game does not depend on the current one, so this item stays enabled while
    // the game commands are off.
    EXPECT_TRUE(item("mnuOpen")->isEnabled());
    fnEnableGameCommands(true);
    // mnuUndo and mnuGameInformation are left out here: the test checks them only in the disabled
    // state.
    for (const char* name : {"mnuNew", "mnuRules", "mnuAutoPlay", "tbNew1", "tbRules"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    // The expected state is read from the current game's definition, so the check holds for a game
    // with a tutor and for one without.
    EXPECT_EQ(item("mnuTutorDemo")->isEnabled(), fnDefWord(45) == 1);
}

TEST_F(MainCommands, InputGivenDuringABlockedAnimationIsDroppedWhenTheFilterGoes)
{
    startProgram();
    int x = 0;
    int y = 0;
    fnTableView().cardPlace("Fila1", true, x, y);
    const QPointF top(x + gCardRect.width() / 2, y + gCardRect.height() / 2);
    auto press = [&] {
        // postEvent only queues the press and takes ownership of it, hence the heap allocation.
        // sendEvent would deliver it at once and leave nothing waiting for the filter to drop.
        QApplication::postEvent(window.get(),
                                new QMouseEvent(QEvent::MouseButtonPress, top, window->mapToGlobal(top),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    };

    window->setInputFilter(TInputFilter::BlockInput);
    press(); // queued while the deal runs
    window->setInputFilter(TInputFilter::Saved);
    QApplication::processEvents();
    // Zero means that no card is held.
    EXPECT_EQ(gMainGame->DraggedCard, 0);

    // This is the control: it proves that the point lies on a card that can be lifted, so the zero
    // above came from the filter and not from a missed click.
    press(); // the same press without the filter lifts the card
    QApplication::processEvents();
    EXPECT_NE(gMainGame->DraggedCard, 0);
}

TEST_F(MainCommands, AWindowCloseAskedForDuringAnAnimationWaitsUntilItsCallerIsDone)
{
    startProgram();
    window->setInputFilter(TInputFilter::BlockInput);
    // The close is queued, so it arrives when events are next handled and not at this line.
    QTimer::singleShot(0, window.get(), &QWidget::close);
    window->setInputFilter(TInputFilter::Saved);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(gMainGame, nullptr); // the game goes on after the animation
    processUntil([&] { return !window->isVisible(); });
    // processUntil gives up silently after 500 rounds, so the result has to be checked again.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(gMainGame, nullptr);
}

TEST_F(MainCommands, ClosingAsksWhenConfirmQuitIsOnAndCancelKeepsTheWindow)
{
    startProgram();
    ASSERT_TRUE(fnConfigWriteString("Preference", "ConfirmQuit", "Y"));
    services().answers.push_back(platform::kAnswerCancel);
    window->mnuHoldAndExitClick();
    EXPECT_TRUE(window->isVisible());
    // The hold command was refused at the question, so its flag must not stay set for a later
    // close.
    EXPECT_FALSE(fnGetRunFlag(rfHoldAndExit));
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "Exit Tornvale 2001?");
    // The placement is written even when the close is refused.
    EXPECT_NE(cfg().readString("Preference", "MainWindowState_Maximized", ""), "");

    item("mnuEsci")->trigger(); // answered OK
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(gMainGame, nullptr);
}

} // namespace
