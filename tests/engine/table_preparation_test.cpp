#include "lifecycle_fixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::kNarrowGame;
using test_support::kWideGame;
using test_support::LifecycleTest;

class TablePreparation : public LifecycleTest {
protected:
    void prepare(int game, int width)
    {
        fnSetSetting(kGame, fnIntToZeroText(game, 4));
        fnSetSetting(kGame_name, gameNumbered(game).name);
        window.width = width;
        fnPrepareTable();
    }
    // The player's own size, nothing kept aside, and no advice given yet this run.
    void playerSize(const char* letter)
    {
        fnSetSetting(kCardSizeLetter, letter);
        fnSetSetting(kSavedCardSizeLetter, "");
        fnSetSetting(kSavedCardSet, "");
        game_.CardSizeSwitched = 0;
        game_.SmallScreenAdviceShown = 0;
        game_.CardSizeAdviceShown = 0;
        window.advice.clear();
    }
};

TEST_F(TablePreparation, CardSizeFittingFollowsTheScreenClassAndTheScreenWidth)
{
    struct Case {
        int game;
        int width;
        int colors;
        const char* size;
        const char* saved;
        const char* savedSet;
        const char* letter; // afterwards
        const char* card;
        const char* keptSize;
        const char* keptSet;
        const char* advice; // key, or empty for none
        bool fits;          // no reduction needed: the Customize item is enabled
    };
    const char* large = "Msg_Cards_Large";
    const char* medium = "Msg_Cards_Medium_800x600";
    const char* small = "Msg_Cards_Medium_640x480";
    const Case cases[] = {
        // Screen class 2 asks 1100 pixels for size S and 810 for size B.
        {kWideGame, 1024, 16777216, "S", "", "", "B", "001", "S", "004", large, false},
        {kWideGame, 1024, 256, "S", "", "", "B", "003", "S", "004", large, false},
        {kWideGame, 800, 16777216, "B", "", "", "M", "003", "B", "004", medium, false},
        {kWideGame, 800, 16777216, "S", "", "", "M", "003", "S", "004", medium, false},
        {kWideGame, 1024, 16777216, "M", "", "", "M", "004", "", "", "", false},
        {kWideGame, 1100, 16777216, "S", "", "", "S", "004", "", "", "", true},
        // Screen class 1 asks 810 pixels for size S and 650 for any.
        {kNarrowGame, 640, 16777216, "B", "", "", "M", "003", "B", "004", small, false},
        {kNarrowGame, 640, 16777216, "M", "", "", "M", "004", "", "", "", false},
        {kNarrowGame, 700, 16777216, "S", "", "", "B", "001", "S", "004", large, false},
        {kNarrowGame, 700, 16777216, "B", "", "", "B", "004", "", "", "", true},
        {kNarrowGame, 810, 16777216, "S", "", "", "S", "004", "", "", "", true},
        // Any game asks 650 pixels for size S.
        {1, 600, 16777216, "S", "", "", "B", "001", "S", "004", large, false},
        {1, 600, 16777216, "B", "", "", "B", "004", "", "", "", true},
        {1, 650, 16777216, "S", "", "", "S", "004", "", "", "", true},
        // A game that fits gives the player's own size and set back.
        {1, 1024, 16777216, "B", "S", "002", "S", "002", "", "", "", true},
        {kNarrowGame, 1024, 16777216, "M", "B", "004", "B", "004", "", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " at " + std::to_string(c.width) + " with " + c.size);
        playerSize(c.size);
        fnSetSetting(kCard, "004");
        fnSetSetting(kSavedCardSizeLetter, c.saved);
        fnSetSetting(kSavedCardSet, c.savedSet);
        window.colors = c.colors;
        window.enabled[TWindowItem::mnuCustomize] = false;

        prepare(c.game, c.width);
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), c.letter);
        EXPECT_EQ(fnGetSetting(kCard), c.card);
        EXPECT_EQ(fnGetSetting(kSavedCardSizeLetter), c.keptSize);
        EXPECT_EQ(fnGetSetting(kSavedCardSet), c.keptSet);
        if (*c.advice == '\0') {
            EXPECT_TRUE(window.advice.empty());
        } else {
            ASSERT_EQ(window.advice.size(), 1u);
            EXPECT_EQ(window.advice[0].first, c.advice);
        }
        EXPECT_EQ(window.enabled[TWindowItem::mnuCustomize], c.fits);
    }
}

TEST_F(TablePreparation, TheAdviceTextsNameTheGame)
{
    struct Case {
        const char* size;
        int game;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {"B", kNarrowGame, 640,
         "Your video card's display is 640x480 pixels. For the best graphics display the screen resolution "
         "should be set to 800x600 pixels or higher. However, it's possible to play Narrow Freecell using a "
         "predefined cards set."},
        {"B", kWideGame, 800,
         "Your video card's display is 800x600 pixels. For the best graphics display of this game the screen "
         "resolution should be set to 1024x768 pixels or higher. However, it's possible to play Wide "
         "Freecell "
         "using a predefined cards set."},
        {"S", kWideGame, 1024,
         "You have selected the Large size Card Set. It's possible to play Wide Freecell using the Normal "
         "size "
         "Card Set."},
    };
    for (const Case& c : cases) {
        playerSize(c.size);
        prepare(c.game, c.width);
        ASSERT_EQ(window.advice.size(), 1u);
        EXPECT_EQ(window.advice[0].second, c.text);
    }
    EXPECT_EQ(game_.CardSizeAdviceShown, 1);
}

TEST_F(TablePreparation, ALargeSizeIsReducedWithAdviceOncePerRunAndComesBackWithAGameThatFits)
{
    fnSetSetting(kCardSizeLetter, "S");
    fnSetSetting(kCard, "002");
    window.width = 1024;
    openGame(kWideGame);
    EXPECT_EQ(fnGetSetting(kCardSizeLetter), "B");
    EXPECT_EQ(window.advice.size(), 1u);
    EXPECT_EQ(window.count("card size B"), 1);

    openGame(1);
    EXPECT_EQ(fnGetSetting(kCardSizeLetter), "S");
    EXPECT_EQ(fnGetSetting(kCard), "002");
    EXPECT_TRUE(fnGetSetting(kSavedCardSizeLetter).empty());
    EXPECT_TRUE(fnGetSetting(kSavedCardSet).empty());
    EXPECT_EQ(window.count("card size S"), 1);

    openGame(kWideGame);
    EXPECT_EQ(fnGetSetting(kCardSizeLetter), "B");
    EXPECT_EQ(window.advice.size(), 1u) << "the advice is given once per run";
    EXPECT_EQ(window.count("card size B"), 2);
}

TEST_F(TablePreparation, CardSizeIsAppliedWhenTheLetterOrTheSuitPicturesChange)
{
    fnSetSetting(kGame, "0001");
    game_.LoadedFaceMode = 0; // FreeCell's own suit pictures
    fnPrepareTable();
    EXPECT_EQ(window.count("card size B"), 0);

    game_.LoadedFaceMode = 4;
    fnPrepareTable();
    EXPECT_EQ(window.count("card size B"), 1);
    EXPECT_EQ(game_.LoadedFaceMode, 0);
}

TEST_F(TablePreparation, PreparingLoadsTheDefinitionClearsTheRestAndLaysTheTableOut)
{
    for (int w = 0; w <= kLastGameDefWord; ++w)
        gGameDef[static_cast<std::size_t>(w)] = 3;
    fnSetSetting(kGame, "0005");
    EXPECT_TRUE(fnPrepareTable());
    const test_support::CatalogueGame& klondike = gameNumbered(5);
    for (int w = 1; w < kLastGameDefWord; ++w)
        ASSERT_EQ(gGameDef[static_cast<std::size_t>(w)], klondike.words[static_cast<std::size_t>(w)]) << w;
    EXPECT_EQ(gGameDef[0], 0);

    // The places go off the table before the layout, which gets the game's codes and the area.
    const std::vector<std::string>& e = window.events;
    const auto off = std::find(e.begin(), e.end(), "off table");
    const auto layout = std::find(e.begin(), e.end(), "layout");
    ASSERT_NE(off, e.end());
    ASSERT_NE(layout, e.end());
    EXPECT_LT(off, layout);
    EXPECT_EQ(window.layoutCodes, (std::vector<std::string>{"1004", "1007", "2001", "0000", "0000"}));
    EXPECT_EQ(window.layoutCounts, (std::vector<int>{2, 4, 7, 0, 0}));
    EXPECT_EQ(window.layoutArea.width, window.area.width);
    EXPECT_EQ(window.layoutArea.formHeight, window.area.formHeight);
    EXPECT_EQ(window.layoutArea.clientBottom, window.area.clientBottom);
    EXPECT_EQ(window.layoutArea.top, window.area.top);
    EXPECT_EQ(game_.FanStepVUp, 18) << "fan steps set for the game";

    fnSetSetting(kGame, std::to_string(test_support::kEmptyGame));
    EXPECT_FALSE(fnPrepareTable()) << "a column of zeros is no definition";
}

TEST_F(TablePreparation, CommandStatesFollowTheDefinition)
{
    addVariant(40, "No commands", "Freecell", {{19, 0}, {21, 1}, {45, 1}});
    writeGamesFile();
    struct Case {
        int game;
        bool small;
        bool autoplay;
        bool save;
        bool tutor;
        const char* autoplayPicture;
        const char* undoPicture;
    };
    for (const Case c : {Case{1, false, true, true, false, "TB_AUTOPLAY", "TB_UNDO"},
                         Case{40, false, false, false, true, "TB_AUTOPLAY_DIS", "TB_UNDO_DIS"},
                         Case{1, true, true, true, false, "TB_AUTOPLAY1", "TB_UNDO1"},
                         Case{40, true, false, false, true, "TB_AUTOPLAY1_DIS", "TB_UNDO1_DIS"}}) {
        SCOPED_TRACE(c.game);
        window.small = c.small;
        window.pictures.clear();
        fnSetSetting(kGame, std::to_string(c.game));
        fnPrepareTable();
        EXPECT_EQ(window.enabled[TWindowItem::mnuAutoPlay], c.autoplay);
        EXPECT_EQ(window.enabled[TWindowItem::tbAutoPlay], c.autoplay);
        EXPECT_EQ(window.enabled[TWindowItem::tbAutoPlay1], c.autoplay);
        for (TWindowItem item : {TWindowItem::mnuSave, TWindowItem::tbSave1, TWindowItem::mnuSnapshotPosition,
                                 TWindowItem::mnuHoldAndExit, TWindowItem::mnuUndo, TWindowItem::mnuRedo,
                                 TWindowItem::tbUndo, TWindowItem::tbRedo1})
            EXPECT_EQ(window.enabled[item], c.save);
        EXPECT_EQ(window.enabled[TWindowItem::mnuTutorSuggestMove], c.tutor);
        EXPECT_EQ(window.enabled[TWindowItem::mnuTutorDemo], c.tutor);
        const TWindowItem autoplayButton = c.small ? TWindowItem::tbAutoPlay1 : TWindowItem::tbAutoPlay;
        const TWindowItem undoButton = c.small ? TWindowItem::tbUndo1 : TWindowItem::tbUndo;
        EXPECT_EQ(window.pictures[autoplayButton], c.autoplayPicture);
        EXPECT_EQ(window.pictures[undoButton], c.undoPicture);
        EXPECT_EQ(window.pictures.count(c.small ? TWindowItem::tbAutoPlay : TWindowItem::tbAutoPlay1), 0u)
            << "only the shown toolbar's button changes its picture";
    }
}

TEST_F(TablePreparation, FanStepsFollowTheSizeAndTheFanKinds)
{
    struct Case {
        int tableauFan;
        int reserveFan;
        int split;
        const char* letter;
        int vDown, vUp, hDown, hUp, smallStep, wrapX, wrapY;
    };
    const Case cases[] = {
        {1, 0, 0, "B", 4, 18, 0, 0, -1, 12, 8},   {1, 0, 0, "S", 4, 18, 0, 0, -1, 12, 8},
        {7, 0, 0, "M", 4, 14, 0, 0, -1, 8, 6},    {0, 1, 0, "L", 3, 3, 0, 0, -1, 4, 3},
        {12, 0, 0, "B", 10, 45, 0, 0, -1, 12, 8}, {12, 0, 0, "M", 10, 35, 0, 0, -1, 8, 6},
        {12, 0, 0, "L", 7, 7, 0, 0, -1, 4, 3},    {2, 0, 0, "S", 0, 0, 4, 12, -1, 12, 8},
        {0, 2, 0, "M", 0, 0, 4, 10, -1, 8, 6},    {0, 0, 1, "L", 0, 0, 3, 3, -1, 4, 3},
        {6, 0, 0, "M", 0, 0, 0, 0, 5, 8, 6},      {6, 0, 0, "L", 0, 0, 0, 0, 3, 4, 3},
        {6, 0, 0, "S", 0, 0, 0, 0, 7, 12, 8},     {1, 2, 0, "?", 4, 18, 4, 12, -1, 12, 8},
        {3, 3, 0, "B", 0, 0, 0, 0, -1, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tableauFan) + "/" + std::to_string(c.reserveFan) + "/" +
                     std::to_string(c.split) + " " + c.letter);
        gGameDef[kWordTableauFan] = static_cast<std::int16_t>(c.tableauFan);
        gGameDef[5] = static_cast<std::int16_t>(c.reserveFan);
        gGameDef[kWordSplitTableau] = static_cast<std::int16_t>(c.split);
        fnSetSetting(kCardSizeLetter, c.letter);
        game_ = TMainGame{};
        game_.FanStepVDown = game_.FanStepHUp = 99;
        game_.SmallStepX = game_.SmallStepY = -1;
        fnSetFanSteps();
        EXPECT_EQ(game_.FanStepVDown, c.vDown);
        EXPECT_EQ(game_.FanStepVUp, c.vUp);
        EXPECT_EQ(game_.FanStepHDown, c.hDown);
        EXPECT_EQ(game_.FanStepHUp, c.hUp);
        EXPECT_EQ(game_.SmallStepX, c.smallStep);
        EXPECT_EQ(game_.SmallStepY, c.smallStep);
        EXPECT_EQ(game_.RowWrapGapX, c.wrapX);
        EXPECT_EQ(game_.RowWrapGapY, c.wrapY);
        EXPECT_EQ(game_.SquaredStepX, 3);
        EXPECT_EQ(game_.SquaredStepY, 3);
        EXPECT_EQ(game_.SideBySideGap, 6);
    }
}

TEST_F(TablePreparation, LayoutCodesAreTheRowsFirstDigitAndTheArrangement)
{
    struct Case {
        int row;
        int arrangement;
        const char* code;
    };
    for (const Case c : {Case{1, 1, "1001"}, Case{2, 59, "2059"}, Case{0, 172, "0172"}, Case{23, 5, "2005"},
                         Case{-1, 3, "-003"}})
        EXPECT_EQ(fnLayoutCodeOf(c.row, c.arrangement), c.code);
}

TEST_F(TablePreparation, TheCardSizeLetterPicksTheSetByTheColours)
{
    struct Case {
        const char* letter;
        int colors;
        const char* card;
    };
    for (const Case c : {Case{"M", 16777216, "003"}, Case{"M", 256, "003"}, Case{"B", 257, "001"},
                         Case{"B", 256, "003"}, Case{"S", 65536, "001"}, Case{"L", 16, "003"}}) {
        window.colors = c.colors;
        fnSetCardSizeLetter(c.letter);
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), c.letter);
        EXPECT_EQ(fnGetSetting(kCard), c.card) << c.letter << c.colors;
    }
}

} // namespace
