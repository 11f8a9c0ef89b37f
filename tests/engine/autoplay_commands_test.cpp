#include "lifecycle_fixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::LifecycleTest;

class AutoplayCommands : public LifecycleTest {
protected:
    void perGame()
    {
        game_.AutoPlayAllGames = 2;
        window.enabled[TWindowItem::mnuAutoPlay] = true;
    }
    std::string stored(const std::string& key) const
    {
        return config().readString(kSectionAutoplay, key, "(none)");
    }
};

TEST_F(AutoplayCommands, EnablingSetsTheShownToolbarsPictureAndEveryItemsState)
{
    struct Case {
        bool small;
        bool on;
        TWindowItem pictured;
        const char* picture;
    };
    for (const Case c : {Case{false, true, TWindowItem::tbAutoPlay, "TB_AUTOPLAY"},
                         Case{false, false, TWindowItem::tbAutoPlay, "TB_AUTOPLAY_DIS"},
                         Case{true, true, TWindowItem::tbAutoPlay1, "TB_AUTOPLAY1"},
                         Case{true, false, TWindowItem::tbAutoPlay1, "TB_AUTOPLAY1_DIS"}}) {
        window.small = c.small;
        window.pictures.clear();
        window.enabled[TWindowItem::tbAutoPlay] = !c.on;
        window.enabled[TWindowItem::tbAutoPlay1] = !c.on;
        fnEnableAutoplay(c.on);
        EXPECT_EQ(window.pictures, (std::map<TWindowItem, std::string>{{c.pictured, c.picture}}));
        for (TWindowItem item : {TWindowItem::mnuAutoPlay, TWindowItem::tbAutoPlay, TWindowItem::tbAutoPlay1})
            EXPECT_EQ(window.enabled[item], c.on);
    }
}

TEST_F(AutoplayCommands, EnablingChangesNothingWhenBothButtonsAlreadyHaveTheState)
{
    window.enabled[TWindowItem::tbAutoPlay] = true;
    window.enabled[TWindowItem::tbAutoPlay1] = true;
    window.enabled[TWindowItem::mnuAutoPlay] = false;
    fnEnableAutoplay(true);
    EXPECT_TRUE(window.pictures.empty());
    EXPECT_FALSE(window.enabled[TWindowItem::mnuAutoPlay]);

    // One button out of step is enough to set them all.
    window.enabled[TWindowItem::tbAutoPlay1] = false;
    fnEnableAutoplay(true);
    EXPECT_TRUE(window.enabled[TWindowItem::mnuAutoPlay]);
    EXPECT_TRUE(window.enabled[TWindowItem::tbAutoPlay1]);
}

TEST_F(AutoplayCommands, UndoAndRedoAreSwitchedTogether)
{
    window.small = true;
    fnEnableUndoRedo(true);
    EXPECT_EQ(window.pictures, (std::map<TWindowItem, std::string>{{TWindowItem::tbUndo1, "TB_UNDO1"},
                                                                   {TWindowItem::tbRedo1, "TB_REDO1"}}));
    for (TWindowItem item : {TWindowItem::mnuUndo, TWindowItem::mnuRedo, TWindowItem::tbUndo,
                             TWindowItem::tbRedo, TWindowItem::tbUndo1, TWindowItem::tbRedo1})
        EXPECT_TRUE(window.enabled[item]);

    struct Case {
        const char* setting;
        bool on;
        const char* picture; // the large Undo button's, empty when nothing changed
    };
    window.small = false;
    for (const Case c : {Case{"2", false, "TB_UNDO_DIS"}, Case{"1", true, "TB_UNDO"}, Case{"0", true, ""}}) {
        fnSetSetting(kUndo_Enabled, c.setting);
        window.pictures.clear();
        fnInitMenusAfterLoad();
        EXPECT_EQ(window.enabled[TWindowItem::mnuUndo], c.on) << c.setting;
        EXPECT_EQ(window.enabled[TWindowItem::tbRedo], c.on) << c.setting;
        EXPECT_EQ(window.pictures.count(TWindowItem::tbUndo) ? window.pictures[TWindowItem::tbUndo] : "",
                  c.picture);
        if (*c.picture != '\0') {
            EXPECT_EQ(window.pictures[TWindowItem::tbRedo], std::string(c.picture).replace(3, 4, "REDO"));
        }
    }
}

TEST_F(AutoplayCommands, StoringOffForGame25InAnEmptyTextWrites35Characters)
{
    perGame();
    window.down[TWindowItem::tbAutoPlay] = false;
    fnStoreGameAutoplay(25);
    EXPECT_EQ(stored("Games"), std::string(25, 'Y') + "N" + std::string(9, 'Y'));

    // A long enough text keeps its length; only the game's character changes.
    window.down[TWindowItem::tbAutoPlay] = true;
    fnStoreGameAutoplay(25);
    fnStoreGameAutoplay(3);
    EXPECT_EQ(stored("Games"), std::string(35, 'Y'));
    window.down[TWindowItem::tbAutoPlay] = false;
    fnStoreGameAutoplay(33);
    EXPECT_EQ(stored("Games"), std::string(33, 'Y') + "NY");
    fnStoreGameAutoplay(34); // the last character: the text grows again first
    EXPECT_EQ(stored("Games"), std::string(33, 'Y') + "NN" + std::string(9, 'Y'));
}

TEST_F(AutoplayCommands, CustomGamesKeepTheirSwitchUnderTheirOwnKey)
{
    perGame();
    window.down[TWindowItem::tbAutoPlay] = false;
    fnStoreGameAutoplay(8001);
    EXPECT_EQ(stored("Cust_8001"), "N");
    EXPECT_EQ(stored("Games"), "(none)");
    EXPECT_FALSE(fnGameAutoplayOn(8001));
    EXPECT_TRUE(fnGameAutoplayOn(8002)) << "on by default";
    window.down[TWindowItem::tbAutoPlay] = true;
    fnStoreGameAutoplay(8001);
    EXPECT_TRUE(fnGameAutoplayOn(8001));
}

TEST_F(AutoplayCommands, NothingIsStoredUnlessTheSwitchIsKeptPerGameAndTheCommandIsEnabled)
{
    struct Case {
        int allGames;
        bool enabled;
    };
    for (const Case c : {Case{1, true}, Case{0, true}, Case{2, false}}) {
        game_.AutoPlayAllGames = static_cast<TWord>(c.allGames);
        window.enabled[TWindowItem::mnuAutoPlay] = c.enabled;
        fnStoreGameAutoplay(4);
        fnStoreGameAutoplay(8004);
        EXPECT_FALSE(config().keyExists(kSectionAutoplay, "Games"));
        EXPECT_FALSE(config().keyExists(kSectionAutoplay, "Cust_8004"));
    }
}

TEST_F(AutoplayCommands, ReadingTheSwitchTakesCharacterGamePlusOne)
{
    ASSERT_TRUE(config().writeString(kSectionAutoplay, "Games", "NYNx"));
    struct Case {
        int game;
        bool on;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, true},
                         Case{400, true}, Case{-1, true}})
        EXPECT_EQ(fnGameAutoplayOn(c.game), c.on) << c.game;
    ASSERT_TRUE(config().writeString(kSectionAutoplay, "Cust_8100", "No"));
    EXPECT_FALSE(fnGameAutoplayOn(8100)) << "the first character decides";
}

TEST_F(AutoplayCommands, SyncClicksTheCommandIntoTheStoredState)
{
    perGame();
    ASSERT_TRUE(config().writeString(kSectionAutoplay, "Games", "YNY"));
    struct Case {
        int game;
        bool down;
        int clicks;
        bool downAfter;
    };
    for (const Case c : {Case{1, true, 1, false}, Case{1, false, 0, false}, Case{2, false, 1, true},
                         Case{2, true, 0, true}}) {
        fnSetSetting(kGame, fnIntToZeroText(c.game, 4));
        window.autoPlayClicks = 0;
        window.down[TWindowItem::tbAutoPlay] = c.down;
        window.checked[TWindowItem::mnuAutoPlay] = !c.down; // the click toggles from the state set first
        fnSyncAutoplayCommand(c.game);
        EXPECT_EQ(window.autoPlayClicks, c.clicks) << c.game << c.down;
        EXPECT_EQ(window.down[TWindowItem::tbAutoPlay], c.downAfter);
        EXPECT_EQ(window.checked[TWindowItem::mnuAutoPlay], c.clicks == 0 ? !c.down : c.downAfter);
    }
    EXPECT_EQ(stored("Games").substr(0, 3), "YNY") << "the clicks stored what was already stored";

    game_.AutoPlayAllGames = 1;
    window.down[TWindowItem::tbAutoPlay] = true;
    fnSyncAutoplayCommand(1);
    EXPECT_TRUE(window.down[TWindowItem::tbAutoPlay]) << "one switch for all games: no sync";
}

TEST_F(AutoplayCommands, AnAutoplayRunFillsBetweenRunsAndEndsAWonGame)
{
    openGame(1);
    fnRunAutoplay();
    EXPECT_TRUE(autoplay.calls.empty()) << "the command is off";

    window.enabled[TWindowItem::mnuAutoPlay] = true;
    window.checked[TWindowItem::mnuAutoPlay] = true;
    autoplay.results = {false};
    fnRunAutoplay();
    EXPECT_EQ(autoplay.calls, (std::vector<std::string>{"play"})) << "no fill when nothing moved";

    autoplay.calls.clear();
    autoplay.results = {true, true, true, false};
    autoplay.onPlay = [this] {
        if (autoplay.results.size() == 1)
            fnSetRunFlag(rfGameWon, true);
    };
    window.events.clear();
    fnRunAutoplay();
    EXPECT_EQ(autoplay.calls,
              (std::vector<std::string>{"play", "fill", "play", "fill", "play", "fill", "play"}));
    EXPECT_FALSE(fnGetRunFlag(rfGameInProgress));
    EXPECT_EQ(window.count("animation"), 1);
}

} // namespace
