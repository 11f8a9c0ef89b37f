// Checks over the GAMES.DAT that the build ships: every catalogue game loads as the program
// loads it, with counts the piles can hold and descriptions the game chooser can show.
#include "common/game.h"
#include "engine/game_def.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Runs the program's own loaders on real data: the fixture points the global gMainGame at a game
// object of its own and fills that object's catalogue. The tests take the game numbers from the
// catalogue lines, load a definition into the global gGameDef and check its words, or compare them
// with a second reader of the same file. As gGameDef is shared, they clear it before each load, so
// that no word of the preceding game passes for a loaded one.
const std::string kGamesList = std::string(QUESSALY_PROGRAM_DIR) + "/GAMES.DAT";

class ShippedGamesList : public test_support::WithServices {
protected:
    void SetUp() override
    {
        WithServices::SetUp();
        previous_ = gMainGame;
        gMainGame = &game_;
        game_.Init();
        ASSERT_TRUE(fnLoadGameCatalogue(kGamesList)) << kGamesList;
        ASSERT_FALSE(game_.GameCatalogue.empty());
    }
    void TearDown() override
    {
        // game_ dies with the fixture, so the global must stop pointing at it here.
        gMainGame = previous_;
        gGameDef.fill(0);
        WithServices::TearDown();
    }
    std::vector<int> numbers() const
    {
        std::vector<int> n;
        for (const std::string& line : game_.GameCatalogue)
            n.push_back(std::stoi(line.substr(4, 3)));
        return n;
    }
    TMainGame game_;
    TMainGame* previous_ = nullptr;
};

TEST_F(ShippedGamesList, CatalogueLinesAreWellFormedSortedAndUnique)
{
    std::set<int> seen;
    // Starting at -1 lets a first game number of 0 pass the strict comparison.
    int last = -1;
    for (const std::string& line : game_.GameCatalogue) {
        SCOPED_TRACE(line);
        // Fatal, because the fixed columns read below need the full length; substr(10) throws on a
        // line shorter than that.
        ASSERT_EQ(line.size(), 60u);
        const int number = std::stoi(line.substr(4, 3));
        EXPECT_GT(number, last);
        last = number;
        EXPECT_TRUE(seen.insert(number).second);
        EXPECT_TRUE(line[8] == '0' || line[8] == '1');
        EXPECT_NE(line[10], ' ');
        EXPECT_EQ(game_.GameNumberOf(line.substr(10)), number);
        EXPECT_GE(game_.GameCategoryOf(number), 0);
    }
    EXPECT_EQ(game_.GameNameOf(1), "Freecell");
}

TEST_F(ShippedGamesList, EveryGameLoadsWithinTheLimitsOfThePilesAndTheChooser)
{
    for (int number : numbers()) {
        SCOPED_TRACE(number);
        gGameDef.fill(0);
        ASSERT_TRUE(fnLoadGameDefFile(kGamesList, number));
        EXPECT_TRUE(services().boxes.empty());
        EXPECT_TRUE(gGameDef[kWordDeckSize] == 52 || gGameDef[kWordDeckSize] == 104);
        EXPECT_GE(gGameDef[kWordFoundations], 0);
        EXPECT_LE(gGameDef[kWordFoundations], 16);
        EXPECT_GE(gGameDef[kWordColumns], 0);
        EXPECT_LE(gGameDef[kWordColumns], 40);
        EXPECT_GE(gGameDef[kWordReserves], 0);
        EXPECT_LE(gGameDef[kWordReserves], 10);
        EXPECT_GE(gGameDef[kWordJokers], 0);
        EXPECT_LE(gGameDef[kWordJokers], 4);
        // Each pair is a word's index and its highest allowed value: {485, 4} accepts 0 to 4.
        const std::pair<int, int> description[] = {{483, 2}, {484, 2}, {485, 4}, {486, 4}};
        for (auto [word, high] : description) {
            EXPECT_GE(gGameDef[static_cast<std::size_t>(word)], 0) << word;
            EXPECT_LE(gGameDef[static_cast<std::size_t>(word)], high) << word;
        }
        EXPECT_GE(gGameDef[487], 0);
        EXPECT_GE(gGameDef[488], 0);
        // A zero in word 488 sets no upper bound: 5 in word 487 passes with 0 here but fails with
        // 3.
        if (gGameDef[488] != 0) {
            EXPECT_LE(gGameDef[487], gGameDef[488]);
        }
    }
}

TEST_F(ShippedGamesList, RowReaderGivesTheLoadersValuesForEveryWord)
{
    for (int number : numbers()) {
        SCOPED_TRACE(number);
        gGameDef.fill(0);
        ASSERT_TRUE(fnLoadGameDefFile(kGamesList, number));
        for (int first = 1; first <= 489; first += 9) {
            int lines[9];
            int results[9];
            // 489 is no multiple of 9, so the last batch starts at 487, asks for 487 to 489 and
            // fills the other six places with -1, where the comparison stops.
            for (int i = 0; i < 9; ++i)
                lines[i] = first + i <= 489 ? first + i : -1;
            ASSERT_TRUE(fnReadGameDefRowsFile(kGamesList, number, lines, results));
            for (int i = 0; i < 9 && lines[i] > 0; ++i)
                ASSERT_EQ(results[i], gGameDef[static_cast<std::size_t>(lines[i])]) << "word " << lines[i];
        }
    }
}

TEST_F(ShippedGamesList, AGameWithoutAnIndexLoadsAsNoDefinition)
{
    gGameDef.fill(0);
    ASSERT_TRUE(fnLoadGameDefFile(kGamesList, 8001));
    for (int w = 0; w < kGameDefWords; ++w)
        ASSERT_EQ(gGameDef[static_cast<std::size_t>(w)], 0) << w;
}

} // namespace
