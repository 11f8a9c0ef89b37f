// The window-free statistics files: the statistics file's creation, the score file's upgrade,
// the series files, the single-game values' hidden form, the log's columns, the rename of a
// player's keys, and the player list of the configuration file.

#include "common/players.h"
#include "common/settings.h"
#include "common/stat_files.h"
#include "common/util.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

namespace {

class StatFiles : public test_support::DataFolder {};

TEST_F(StatFiles, CreateStatFileOnlyWhenMissing)
{
    EXPECT_TRUE(fnCreateStatFile());
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n");
    // A file that already holds results must come through byte for byte, with false as the answer.
    put("Data/STAT.DAT", "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=1\r\n");
    EXPECT_FALSE(fnCreateStatFile());
    EXPECT_EQ(get("Data/STAT.DAT"), "[Version]\r\nVersion=0300\r\n[1]\r\nAnn=1\r\n");
}

TEST_F(StatFiles, UpgradePadsAndMarksOldScoreLines)
{
    // At 100 characters this line is already beyond the padding width of 89, so it must get the
    // mark without being cut.
    const std::string longOld = "0" + std::string(99, 'L');
    // The lines starting with 0 are the old ones. The last ends in a bare line feed, which the
    // rewrite turns into CR LF.
    put("Data/stat_scr.dat", "[Version]\r\nVersion=0200\r\n0short\r\n1 new line\r\n\r\n" + longOld + "\n");
    put("Data/Cfg.dat", "[Preference]\r\nCards_Animate=S\r\nConfirmQuit=N\r\n");
    // The value is set in memory as well as in the file, because the upgrade has to change S to Y
    // in both.
    fnSetSetting(kCards_Animate, "S");
    fnUpgradeScoreFile();
    // The old header is replaced and followed by a blank line. "0short" is padded to 89 and
    // marked, which makes 91 characters, while the line starting with 1 and the empty line stay as
    // they were.
    EXPECT_EQ(get("Data/stat_scr.dat"), "[Version]\r\nVersion=0300\r\n\r\n" + fnPadRight("0short", 89) +
                                            " x\r\n1 new line\r\n\r\n" + longOld + " x\r\n");
    EXPECT_EQ(get("Data/Cfg.dat"), "[Preference]\r\nCards_Animate=Y\r\nConfirmQuit=N\r\n");
    EXPECT_EQ(fnGetSetting(kCards_Animate), "Y");
    EXPECT_TRUE(leftovers().isEmpty());

    // No version at all counts as "0000".
    put("Data/stat_scr.dat", "0a\r\n");
    fnUpgradeScoreFile();
    EXPECT_EQ(get("Data/stat_scr.dat"),
              "[Version]\r\nVersion=0300\r\n\r\n" + fnPadRight("0a", 89) + " x\r\n");
}

TEST_F(StatFiles, UpgradeOfCurrentScoreFileOnlyMendsTheSettings)
{
    // The body holds a line starting with 0, which must stay unpadded because the version is
    // already 0300.
    const std::string current = "[Version]\r\nVersion=0300\r\n\r\n0line\r\n";
    put("Data/STAT_SCR.DAT", current);
    put("Data/Cfg.dat", "[Preference]\r\nConfirmQuit=S\r\n");
    fnUpgradeScoreFile();
    EXPECT_EQ(get("Data/STAT_SCR.DAT"), current);
    EXPECT_EQ(get("Data/Cfg.dat"), "[Preference]\r\nConfirmQuit=Y\r\n");
}

TEST_F(StatFiles, UpgradeWithoutScoreFileChangesNothing)
{
    const std::string config = "[Preference]\r\nCards_Animate=S\r\nConfirmQuit=S\r\n";
    put("Data/Cfg.dat", config);
    // Without a score file the settings are not mended either, so both S values remain, and no
    // score file is created.
    fnUpgradeScoreFile();
    EXPECT_EQ(get("Data/Cfg.dat"), config);
    EXPECT_FALSE(exists("Data/STAT_SCR.DAT"));
}

TEST_F(StatFiles, SeriesFilesByTheirNames)
{
    struct Case {
        std::vector<const char*> files;
        bool any;
        bool numbered;
        bool seriesKept; // after the numbered call
    };
    // Names match in any case. Every Stat_e*.dat counts for the first result, but the second needs
    // exactly two digits, so 7 and 123 fail and 05 passes. The series file is lost only when no
    // Stat_e*.dat exists.
    const Case cases[] = {
        {{}, false, false, false},
        {{"Stat_e7.dat"}, true, false, true},
        {{"Stat_e123.dat"}, true, false, true},
        {{"Stat_e.dat"}, true, false, true},
        {{"Stat_e05.dat"}, true, true, true},
        {{"STAT_E99.DAT"}, true, true, true},
        {{"Stat_eAB.dat", "stat_e00.dat"}, true, true, true},
        {{"Stat_e05.txt", "xStat_e05.dat"}, false, false, false},
    };
    for (const Case& c : cases) {
        // Files of the previous case would otherwise count for this one.
        for (const QString& name : QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files))
            QFile::remove(dir.filePath(QStringLiteral("Data/") + name));
        for (const char* f : c.files)
            put(std::string("Data/") + f, "");
        put("Data/Series_e01.dat", "");
        const std::string label = c.files.empty() ? "(none)" : c.files.front();
        // The order matters: the call with false must leave the series file alone, while the call
        // with true may delete it.
        EXPECT_EQ(fnSeriesFileExists(false), c.any) << label;
        EXPECT_TRUE(exists("Data/Series_e01.dat")) << label;
        EXPECT_EQ(fnSeriesFileExists(true), c.numbered) << label;
        EXPECT_EQ(exists("Data/Series_e01.dat"), c.seriesKept) << label;
    }
}

TEST(SingleGameValues, RoundTripAndTampering)
{
    const std::string key = fnSingleGameKey(true, 12);
    // The key is built from the result, W or L, and the game number padded to four digits.
    EXPECT_EQ(key, "GW-0012");
    EXPECT_EQ(fnSingleGameKey(false, 7999), "GL-7999");
    for (const int count : {0, 1, 29, 999999}) {
        // The game number and the key go into the value as well as the count, which is what ties
        // it to its place in the file.
        const std::string stored = fnMakeSingleGameValue(count, 12, key);
        ASSERT_EQ(stored.size(), 30u);
        // Nothing in it can pass for a key separator, a header or a trimmed blank.
        EXPECT_EQ(stored.find_first_of("=[ \r\n"), std::string::npos) << stored;
        // Starting at -1 shows that the count was really written, even when it is 0.
        int read = -1;
        std::string plain;
        ASSERT_TRUE(fnParseSingleGameValue(stored, 12, key, read, plain)) << count;
        EXPECT_EQ(read, count);
        // The count stands as six digits from offset 10, so 29 reads "000029".
        EXPECT_EQ(plain.substr(10, 6), fnIntToZeroText(count, 6));
    }
    const std::string stored = fnMakeSingleGameValue(5, 12, key);
    int read = -1;
    std::string plain;
    EXPECT_FALSE(fnParseSingleGameValue(stored, 12, fnSingleGameKey(false, 12), read, plain)); // moved key
    EXPECT_FALSE(fnParseSingleGameValue(stored, 13, key, read, plain));                        // other game
    EXPECT_FALSE(fnParseSingleGameValue(stored.substr(0, 29), 12, key, read, plain));
    EXPECT_FALSE(fnParseSingleGameValue("", 12, key, read, plain));
    // Every one of the 30 characters must matter. A character that is already A becomes B, so each
    // edit is a real change.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::string edited = stored;
        edited[i] = edited[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(fnParseSingleGameValue(edited, 12, key, read, plain)) << "character " << i;
    }
}

TEST_F(StatFiles, TheValuesKeyIsASettingWithItsDefaultWhenAbsent)
{
    const std::string key = fnSingleGameKey(true, 12);
    const std::string withDefault = fnMakeSingleGameValue(5, 12, key);
    EXPECT_EQ(fnScrambleKey(kKeySingleGameValues, kDefaultSingleGameValuesKey), kDefaultSingleGameValuesKey);
    // The setting takes effect on the next call, without a restart or a reload.
    ASSERT_TRUE(fnConfigWriteString(kSectionParameters, kKeySingleGameValues, "another-Key"));
    EXPECT_EQ(fnScrambleKey(kKeySingleGameValues, kDefaultSingleGameValuesKey), "another-Key");
    const std::string withSetting = fnMakeSingleGameValue(5, 12, key);
    // Count, game and key name are the same as before, so the difference can come only from the
    // setting.
    EXPECT_NE(withSetting, withDefault);
    int read = -1;
    std::string plain;
    EXPECT_TRUE(fnParseSingleGameValue(withSetting, 12, key, read, plain));
    EXPECT_EQ(read, 5);
}

TEST(LogLines, ColumnsOfShortAndOddLines)
{
    // The game number takes the four columns from offset 25, and the player's name the 30 columns
    // from offset 81, that is 25 + 4 + 52.
    const std::string line =
        std::string(25, '-') + "0012" + std::string(52, '-') + fnPadRight("Ann", 30) + "tail";
    EXPECT_EQ(fnLogLineGame(line), 12);
    EXPECT_EQ(fnLogLinePlayer(line), "Ann");
    EXPECT_EQ(fnLogLineGame(std::string(25, '-') + " 7  "), 7);
    // Blanks around the digits are accepted, but one other character makes the whole column
    // invalid.
    EXPECT_EQ(fnLogLineGame(std::string(25, '-') + "12x4"), std::nullopt);
    EXPECT_EQ(fnLogLineGame(std::string(25, '-') + "    "), std::nullopt);
    EXPECT_EQ(fnLogLineGame("short"), std::nullopt);
    EXPECT_EQ(fnLogLineGame(""), std::nullopt);
    // 84 characters reach only three columns into the name, and those three are returned.
    EXPECT_EQ(fnLogLinePlayer(std::string(84, '-')), "---");
    EXPECT_EQ(fnLogLinePlayer("short"), "");
}

TEST_F(StatFiles, RenameStatKeysTouchesExactKeysOutsideTheVersion)
{
    // Mixes CR LF, a bare line feed and a last line without an end, all of which must survive the
    // rename.
    put("Data/STAT.DAT", "[Version]\r\nVersion=0300\r\n[1]\r\nVersion=1\r\nAnn=2\r\nAnna=3\n[2]\r\nAnn=4");
    EXPECT_TRUE(fnRenameStatKeys(path("Data/STAT.DAT"), "Ann", "Bea"));
    // The Version key of the [Version] section must stay, although a player of the same name in
    // section 1 is renamed.
    EXPECT_TRUE(fnRenameStatKeys(path("Data/STAT.DAT"), "Version", "Vic"));
    EXPECT_EQ(get("Data/STAT.DAT"),
              "[Version]\r\nVersion=0300\r\n[1]\r\nVic=1\r\nBea=2\r\nAnna=3\n[2]\r\nBea=4");
    // An equals sign in the new name would break the key and value split, so the rename is
    // refused.
    EXPECT_FALSE(fnRenameStatKeys(path("Data/STAT.DAT"), "Bea", "x=y"));
    EXPECT_FALSE(fnRenameStatKeys(path("Data/none.dat"), "Bea", "Cid"));
}

TEST_F(StatFiles, ReadPlayersSortedNonEmptyOfTwentyKeys)
{
    // Only User001 to User020 are read, in any case: User021 is past the end and User5 lacks the
    // three digits. Values are trimmed, and empty ones are skipped.
    put("Data/Cfg.dat", "[Users]\r\nUser001=bob\r\nUser002=\r\nUser003=Ann\r\nUSER004=  carl  \r\n"
                        "User010=Bob\r\nUser020=ann\r\nUser021=Zed\r\nUser5=Old\r\n");
    // The old entry shows that the list is replaced and not added to.
    std::vector<std::string> players{"stale"};
    fnReadPlayers(players);
    // Names are sorted without regard to case, and the capital comes first among equals. Ann and
    // ann stay two players.
    EXPECT_EQ(players, (std::vector<std::string>{"Ann", "ann", "Bob", "bob", "carl"}));
    EXPECT_EQ(fnPlayerKey(20), "User020");
}

} // namespace
