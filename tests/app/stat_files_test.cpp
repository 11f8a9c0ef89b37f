// Resetting and renaming a player's statistics across the files, the single-game values with
// their damaged-file reset, and the players list of the game chooser.

#include "app/stat_files.h"
#include "common/text_files.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "platform/clock.h"
#include "support/data_folder.h"

#include <QComboBox>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Records the cursor and repaint calls it receives instead of carrying them out. A test can then
// require that every hourglass shown was also taken away again, which a real cursor would not
// reveal.
class CursorWindow final : public GameWindow {
public:
    int hourglasses = 0;
    int restores = 0;
    int depth = 0;
    int maxDepth = 0;
    int repaints = 0;
    void showHourglass() override
    {
        ++hourglasses;
        maxDepth = std::max(maxDepth, ++depth);
    }
    void restoreCursor() override
    {
        ++restores;
        --depth;
    }
    void updateMainForm() override { ++repaints; }
};

const std::string kZero = kZeroCounters;
// Six counters of 6 digits and two of 12, none of them zero and no two alike, so a reset that
// misses one counter or a copy that shifts them shows up in the comparison.
const std::string kSome = "000001 000002 000003 000004 000005 000006 000000000007 000000000008";

// A log line of game g and player p.
std::string logLine(int g, const std::string& p, const std::string& mark)
{
    // The mark fills columns 0 to 24, the game 25 to 28 and the dots 29 to 80, so the player
    // starts at column 81 and "end" at 111. The tail shows whether an edit of the player column
    // moved what follows it.
    return fnPadRight(mark, 25) + fnIntToZeroText(g, 4) + std::string(52, '.') + fnPadRight(p, 30) + "end";
}

// A score line of player p.
std::string scoreLine(const std::string& p, const std::string& mark)
{
    // Here the player column starts at 38 and the digits at 68. The mark comes before it, so a
    // test can put a player's name there and see that it is left alone.
    return fnPadRight(mark, 38) + fnPadRight(p, 30) + "000123";
}

// Each test gets its own data folder, a counting window and virtual time. The window is a member
// of the fixture, so it has to be uninstalled in TearDown, before the fixture is destroyed and the
// installed pointer would dangle.
class StatReset : public test_support::DataFolder {
protected:
    CursorWindow window;
    GameWindow* previous = nullptr;

    void SetUp() override
    {
        DataFolder::SetUp();
        // The window that was installed before is kept so that TearDown can put it back for tests
        // outside this fixture.
        previous = installGameWindow(&window);
        platform::useVirtualTime(true);
    }
    void TearDown() override
    {
        platform::useVirtualTime(false);
        installGameWindow(previous);
        DataFolder::TearDown();
    }

    void putStat()
    {
        // Ann is the beginning of Anna, which exposes any match by prefix. Ann has no line under
        // game 5, so a reset of all her games has to add one there, while Bob appears in game 5
        // only.
        put("Data/STAT.DAT", "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=" + kSome + "\r\nAnna=" + kSome +
                                 "\r\n[5]\r\nBob=" + kSome + "\r\n");
    }
    void putLog()
    {
        // The third line ends in a bare line feed and the last is too short to have a player
        // column. Both must come through an edit of the file with their bytes unchanged.
        put("Data/Stat_log.dat", logLine(1, "Ann", "a") + "\r\n" + logLine(1, "Anna", "b") + "\r\n" +
                                     logLine(5, "Ann", "c") + "\n" + logLine(5, "Bob", "d") + "\r\n" +
                                     "short\r\n");
    }
    // The player's counts of a game, which must read without a damage reset.
    std::pair<int, int> counts(int game, const std::string& player)
    {
        // Starting at -1 makes a count that the read never set differ from a genuine 0.
        int won = -1;
        int lost = -1;
        std::string w;
        std::string l;
        EXPECT_TRUE(fnReadSingleGameValues(game, player, won, lost, w, l));
        return {won, lost};
    }
    void expectCursorBalanced() const
    {
        // Without this check, a call that never showed the hourglass would pass as balanced with 0
        // and 0.
        EXPECT_GT(window.hourglasses, 0);
        EXPECT_EQ(window.hourglasses, window.restores);
    }
};

TEST_F(StatReset, OnePlayerAllGamesWritesZeroLinesAndDropsTheLogLines)
{
    putStat();
    putLog();
    // The first flag stands for all games and the second for all players; the game text "0" goes
    // with the first. The blanks after the name are dropped before it is compared or written, as
    // the expected "Ann=" lines show.
    fnResetStatistics(folder(), "0", "Ann  ", true, false);
    // Ann's line under game 1 is replaced where it stands. Under game 5 she had none, so one is
    // added after Bob's, followed by an empty line.
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=" + kZero + "\r\nAnna=" + kSome +
                                        "\r\n[5]\r\nBob=" + kSome + "\r\nAnn=" + kZero + "\r\n\r\n");
    // Lines "a" and "c" both go, although they belong to different games and end differently. The
    // short line names no player and stays.
    EXPECT_EQ(get("Data/Stat_log.dat"),
              logLine(1, "Anna", "b") + "\r\n" + logLine(5, "Bob", "d") + "\r\n" + "short\r\n");
    std::vector<std::string> players;
    fnTextFileSectionNames(path("Data/Stat_uni.dat"), players);
    // The test put no single-game file, so this section comes from the reset itself, and only for
    // the player who was reset.
    EXPECT_EQ(players, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(counts(1, "Ann"), std::make_pair(0, 0));
    EXPECT_EQ(counts(5, "Ann"), std::make_pair(0, 0));
    expectCursorBalanced();
    EXPECT_TRUE(services().boxes.empty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(StatReset, OnePlayerOneGameAndAllPlayersOneGame)
{
    putStat();
    putLog();
    // The game may be given padded, as here, or plain, as in the "5" below. Both must find the
    // sections [1] and [5].
    fnResetStatistics(folder(), "0001", "Anna", false, false);
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=" + kSome + "\r\nAnna=" + kZero +
                                        "\r\n[5]\r\nBob=" + kSome + "\r\n");
    EXPECT_EQ(get("Data/Stat_log.dat"), logLine(1, "Ann", "a") + "\r\n" + logLine(5, "Ann", "c") + "\n" +
                                            logLine(5, "Bob", "d") + "\r\n" + "short\r\n");

    fnResetStatistics(folder(), "5", "", false, true);
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=" + kSome + "\r\nAnna=" + kZero +
                                        "\r\n[5]\r\nBob=" + kZero + "\r\n");
    // This continues from the first reset, which had already removed line "b". Now "c" and "d" go,
    // because with all players chosen only the game in the line decides.
    EXPECT_EQ(get("Data/Stat_log.dat"), logLine(1, "Ann", "a") + "\r\n" + "short\r\n");
    EXPECT_EQ(counts(5, "Bob"), std::make_pair(0, 0));
    expectCursorBalanced();
}

TEST_F(StatReset, OnePlayerAllGamesClearsEachOfThePlayersSingleGameValues)
{
    // The statistics file may be missing or hold no section for a game the values hold.
    for (const bool withStat : {false, true}) {
        // The first pass has no statistics file, and in the second it lists games 1 and 5 but not
        // 12. Either way game 12 can be found only through the player's own single-game keys.
        if (withStat)
            putStat();
        // Written afresh in each pass, since the reset has just zeroed Ann's values. Bob has no GL
        // line, and a missing key reads as 0, hence his (3, 0) below.
        put("Data/Stat_uni.dat", "[Ann]\r\nGW-0012=" + fnMakeSingleGameValue(20, 12, "GW-0012") +
                                     "\r\nGL-0012=" + fnMakeSingleGameValue(10, 12, "GL-0012") +
                                     "\r\n[Bob]\r\nGW-0012=" + fnMakeSingleGameValue(3, 12, "GW-0012") + "\r\n");
        fnResetStatistics(folder(), "0", "Ann", true, false);
        EXPECT_EQ(counts(12, "Ann"), std::make_pair(0, 0)) << withStat;
        EXPECT_EQ(counts(12, "Bob"), std::make_pair(3, 0)) << withStat;
    }
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(StatReset, AllPlayersAllGamesStartsAnew)
{
    putStat();
    putLog();
    put("Data/Stat_uni.dat", "[Ann]\r\n");
    fnResetStatistics(folder(), "0", "", true, true);
    // The statistics file is not deleted like the other two: it is left with its version header
    // and no game sections.
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n");
    EXPECT_FALSE(exists("Data/Stat_uni.dat"));
    EXPECT_FALSE(exists("Data/Stat_log.dat"));
}

TEST_F(StatReset, MissingFilesAreSkipped)
{
    fnResetStatistics(folder(), "0", "Ann", true, false);
    // The rename runs against the same empty folder and must not create a file just to look for a
    // name in it.
    fnRenamePlayerStats(folder(), "Ann", "Bea");
    EXPECT_FALSE(exists("Data/STAT.DAT"));
    EXPECT_FALSE(exists("Data/Stat_log.dat"));
    EXPECT_FALSE(exists("Data/STAT_SCR.DAT"));
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(StatReset, RenameReachesEveryFileAndOnlyThatPlayer)
{
    putStat();
    putLog();
    const std::string scoreHead = "[Version]\r\nVersion=0300\r\n\r\n";
    // The last line has "Ann" as its mark as well as its player. Only the player column may
    // change, so a plain search and replace over the line would fail here.
    put("Data/STAT_SCR.DAT", scoreHead + scoreLine("Ann", "s1") + "\r\n" + scoreLine("Anna", "s2") + "\r\n" +
                                 scoreLine("Ann", "Ann") + "\r\n");
    // The single-game values are the player's results too: they follow the name.
    const auto values = [](int won, int lost) {
        return "GW-0001=" + fnMakeSingleGameValue(won, 1, "GW-0001") + "\r\nGL-0001=" +
               fnMakeSingleGameValue(lost, 1, "GL-0001") + "\r\n";
    };
    // Anna's section stands before Ann's, so a lookup that accepts a prefix would take the wrong
    // one first.
    put("Data/Stat_uni.dat", "[Anna]\r\n" + values(4, 5) + "[Ann]\r\n" + values(2, 3));
    fnRenamePlayerStats(folder(), "Ann ", "Beatrice");
    // The whole section moves: the new name reads 2 and 3, and the old name, left without a
    // section, reads as zeros.
    EXPECT_EQ(counts(1, "Beatrice"), std::make_pair(2, 3));
    EXPECT_EQ(counts(1, "Ann"), std::make_pair(0, 0));
    EXPECT_EQ(counts(1, "Anna"), std::make_pair(4, 5));
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n[1]\r\nBeatrice=" + kSome +
                                        "\r\nAnna=" + kSome + "\r\n[5]\r\nBob=" + kSome + "\r\n");
    // "Beatrice" is five letters longer than "Ann", and five fewer blanks follow it in the
    // 30-character column, so "end" stays in place. The bare line feed after line "c" is kept too.
    EXPECT_EQ(get("Data/Stat_log.dat"), logLine(1, "Beatrice", "a") + "\r\n" + logLine(1, "Anna", "b") +
                                            "\r\n" + logLine(5, "Beatrice", "c") + "\n" +
                                            logLine(5, "Bob", "d") + "\r\n" + "short\r\n");
    EXPECT_EQ(get("Data/STAT_SCR.DAT"), scoreHead + scoreLine("Beatrice", "s1") + "\r\n" +
                                            scoreLine("Anna", "s2") + "\r\n" + scoreLine("Beatrice", "Ann") +
                                            "\r\n");
    expectCursorBalanced();
}

TEST_F(StatReset, RenameKeepsTheColumnsWithLongOrUnsafeNames)
{
    putStat();
    putLog();
    const std::string before = get("Data/Stat_log.dat");
    // A name beyond the column is cut to it, so the rest of each line stays where it was.
    const std::string longName(40, 'N');
    fnRenamePlayerStats(folder(), "Bob", longName);
    EXPECT_EQ(get("Data/Stat_log.dat").size(), before.size());
    EXPECT_NE(get("Data/Stat_log.dat").find(logLine(5, std::string(30, 'N'), "d") + "\r\n"),
              std::string::npos);
    // Names that would break the lines change nothing anywhere.
    const std::string stat = get("Data/STAT.DAT");
    const std::string log = get("Data/Stat_log.dat");
    // In these files "=" would split the key, "[" would open a section, a line break would cut the
    // line in two and an empty name would leave no key. The snapshots above were taken while Ann
    // was still present, so an accepted name would show.
    for (const char* bad : {"A=B", "[A", "A\r\nB", ""}) {
        fnRenamePlayerStats(folder(), "Ann", bad);
        EXPECT_EQ(get("Data/STAT.DAT"), stat) << bad;
        EXPECT_EQ(get("Data/Stat_log.dat"), log) << bad;
    }
}

TEST_F(StatReset, DamagedSingleGameValuesResetTheFile)
{
    const std::string good = fnMakeSingleGameValue(3, 12, "GL-0012");
    std::string bad = fnMakeSingleGameValue(7, 12, "GW-0012");
    // The six count characters start at position 10, so position 12 falls among them. The choice
    // between A and B guarantees that the character really changes.
    bad[12] = bad[12] == 'A' ? 'B' : 'A';
    // The lost value is intact, yet one damaged value is enough to throw away the whole file.
    put("Data/Stat_uni.dat", "[Ann]\r\nGW-0012=" + bad + "\r\nGL-0012=" + good + "\r\n");
    const std::uint32_t start = platform::tickCount();
    int won = -1;
    int lost = -1;
    std::string w;
    std::string l;
    EXPECT_FALSE(fnReadSingleGameValues(12, "Ann", won, lost, w, l));
    // Even when the read fails, the caller gets zeros and not the -1 it passed in.
    EXPECT_EQ(won, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(exists("Data/Stat_uni.dat"));
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].caption, "Information");
    EXPECT_EQ(services().boxes[0].text,
              "It appears as if the Internet Single Game Values are incorrect or corrupted.\r"
              "The Internet Single Game Values will be deleted and reset to zero.");
    EXPECT_EQ(window.repaints, 1);
    expectCursorBalanced();
    // The reset takes at least 2000 ticks of the virtual clock, counted from just before the read.
    EXPECT_GE(platform::tickCount() - start, 2000u);

    // Writing over damaged values resets too, and writes nothing.
    put("Data/Stat_uni.dat", "[Bob]\r\nGL-0004=garbage\r\n");
    // Clears the box recorded above, so that the count of one below belongs to the write alone.
    services().clear();
    fnWriteSingleGameValues(4, "Bob");
    EXPECT_FALSE(exists("Data/Stat_uni.dat"));
    EXPECT_EQ(services().boxes.size(), 1u);
}

TEST_F(StatReset, SingleGameValuesReadAndWritten)
{
    // A missing file is made empty and counts 0; the plain forms still hold their numbers.
    int won = -1;
    int lost = -1;
    std::string w;
    std::string l;
    EXPECT_TRUE(fnReadSingleGameValues(12, "Ann", won, lost, w, l));
    EXPECT_EQ(get("Data/Stat_uni.dat"), "");
    EXPECT_EQ(std::make_pair(won, lost), std::make_pair(0, 0));
    // The value text carries the count in six digits from position 10 and the game in four from
    // position 16, where the next line finds 0012.
    EXPECT_EQ(w.substr(10, 6), "000000");
    EXPECT_EQ(l.substr(16, 4), "0012");

    put("Data/Stat_uni.dat", "[Ann]\r\nGW-0012=" + fnMakeSingleGameValue(20, 12, "GW-0012") +
                                 "\r\nGL-0012=" + fnMakeSingleGameValue(10, 12, "GL-0012") + "\r\n[Bob]\r\n");
    EXPECT_EQ(counts(12, "Ann"), std::make_pair(20, 10));
    EXPECT_EQ(counts(12, "Bob"), std::make_pair(0, 0));
    // The call takes no counts because what it stores is zeros: Ann's 20 and 10 read back as 0 and
    // 0. Bob's section has no keys yet, so his are created.
    fnWriteSingleGameValues(12, "Ann");
    fnWriteSingleGameValues(3, "Bob");
    EXPECT_EQ(counts(12, "Ann"), std::make_pair(0, 0));
    EXPECT_EQ(counts(3, "Bob"), std::make_pair(0, 0));

    // Outside 0 to 7999: nothing is read or written.
    const std::string before = get("Data/Stat_uni.dat");
    // -1 and 8000 lie just outside the two ends of the range. The read still succeeds with zeros,
    // and the comparison below shows that the write left the file as it was.
    for (const int game : {-1, 8000, 9999}) {
        EXPECT_EQ(counts(game, "Ann"), std::make_pair(0, 0));
        fnWriteSingleGameValues(game, "Ann");
    }
    EXPECT_EQ(get("Data/Stat_uni.dat"), before);
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(StatReset, PlayersListIsSorted)
{
    // The numbering has a gap after User002, which must not end the list early. The lower-case
    // "adam" tests the order: by character codes it would come last, but it is expected first.
    put("Data/Cfg.dat", "[Users]\r\nUser001=Zoe\r\nUser002=adam\r\nUser007=Bea\r\n");
    QComboBox list;
    // An entry from an earlier filling has to be gone afterwards, so the count of 3 also proves
    // that the list was cleared.
    list.addItem(QStringLiteral("old"));
    fnFillPlayersList(list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), QStringLiteral("adam"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("Bea"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("Zoe"));
}

} // namespace
