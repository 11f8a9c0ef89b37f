// The section-and-key text files: finding, reading and changing sections and keys, with every
// byte outside the change kept and every failed write leaving the old file whole.

#include "common/text_files.h"
#include "support/data_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Supplies the tests with one data file under two spellings. A test puts exact bytes into it, runs
// a routine on the path and compares every byte afterwards, so a changed line end shows up as
// clearly as a changed value.
class TextFiles : public test_support::DataFolder {
protected:
    // Relative to the data folder, as put and get take it; the routines under test need full() or
    // windowsName(). The latter differs in letter case and uses a backslash, so the tests passing
    // it also check that such a name reaches this same file.
    const std::string file = "Data/t.dat";
    std::string full() const { return path(file); }
    // The Windows-style name the program passes.
    std::string windowsName() const { return folder() + "DATA\\T.DAT"; }
};

TEST_F(TextFiles, FindSectionFindsHeaderWhereverBlocksMeet)
{
    const std::string header = "[Sect]";
    // Each block overlaps the one before by the header's length, so a header cut by a block's end
    // lies whole in the next block. With the 6-byte header here, one at b - 1 runs to b + 4, and
    // the second block, starting at b - 6, holds it from its byte 5.
    const std::int64_t b = kTextFileBlockSize;
    const auto h = static_cast<std::int64_t>(header.size());
    // Blocks start at 0, b - h, 2 (b - h), ...: headers just inside, across and just past the
    // first two boundaries.
    const std::int64_t offsets[] = {0, b - h,         b - h + 1,     b - 3,     b - 1,
                                    b, 2 * b - 2 * h, 2 * b - h - 3, 2 * b - h, 3 * b};
    for (const std::int64_t at : offsets) {
        put(file, std::string(static_cast<std::size_t>(at), '.') + header + std::string(100, '.'));
        // Reset on each pass to a value that is no offset, so a result left from the pass before
        // cannot satisfy the check.
        std::int64_t found = -1;
        EXPECT_TRUE(fnTextFileFindSection(full(), header, found)) << "at " << at;
        EXPECT_EQ(found, at);
    }
}

TEST_F(TextFiles, FindSectionTakesFirstAndReportsAbsence)
{
    // The second header stands at 9000 + 3 + 9000 = 18003, so a search that went on to the last
    // match would report that instead of 9000.
    put(file, std::string(9000, '.') + "[A]" + std::string(9000, '.') + "[A]");
    std::int64_t found = -1;
    EXPECT_TRUE(fnTextFileFindSection(windowsName(), "[A]", found));
    EXPECT_EQ(found, 9000);
    EXPECT_FALSE(fnTextFileFindSection(full(), "[B]", found));
    // Exactly one block long, then nothing: the second read is the short last one.
    put(file, std::string(static_cast<std::size_t>(kTextFileBlockSize), '.'));
    EXPECT_FALSE(fnTextFileFindSection(full(), "[B]", found));
    EXPECT_FALSE(fnTextFileFindSection(path("Data/none.dat"), "[A]", found));
    // A header longer than a block still ends the search.
    const std::string huge = "[" + std::string(20000, 'h') + "]";
    // Stepping by block size less header size would not move forward here, as the header is the
    // larger of the two.
    put(file, std::string(10, '.') + huge);
    EXPECT_TRUE(fnTextFileFindSection(full(), huge, found));
    EXPECT_EQ(found, 10);
}

TEST_F(TextFiles, ReadKeysWithinTheSectionFirstLineWins)
{
    // Anna stands before Ann so that a comparison by prefix would give Ann the value 2. The
    // repeated Ann line must not replace the first value, and the bare line feed after Bob=3 must
    // end its line, or Cid would not be found.
    put(file, "[1]\r\nAnna=2\r\nAnn=1\r\nAnn=again\r\n\r\n[2]\r\nBob=3\nCid=4\r\n");
    std::vector<std::string> values;
    EXPECT_TRUE(fnTextFileReadKeys(windowsName(), "1", {"Ann", "Anna"}, {"d1", "d2"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2"}));
    // Bob lives in the next section; its default stays.
    EXPECT_FALSE(fnTextFileReadKeys(full(), "1", {"Ann", "Bob"}, {"d1"}, values));
    // One missing key makes the result false, but the found ones are still filled in. The list of
    // defaults is shorter than the list of keys here, and a key without a default gets an empty
    // text.
    EXPECT_EQ(values, (std::vector<std::string>{"1", ""}));
    EXPECT_TRUE(fnTextFileReadKeys(full(), "2", {"Cid"}, {"x"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"4"}));
    // Names are compared exactly.
    EXPECT_FALSE(fnTextFileReadKeys(full(), "2", {"bob"}, {"x"}, values));
    EXPECT_FALSE(fnTextFileReadKeys(path("Data/none.dat"), "1", {"Ann"}, {"d"}, values));
    // Even without a file the defaults are delivered, so a caller can use the values whatever the
    // result.
    EXPECT_EQ(values, (std::vector<std::string>{"d"}));
}

TEST_F(TextFiles, SectionNamesAndLines)
{
    // The unclosed "[x" gives no section name but still ends the lines of section 12, which is why
    // Cid appears nowhere. The repeated section is named twice, while its lines come from the
    // first one only.
    put(file, "[Version]\r\nVersion=0300\r\n[12]\r\nAnn=1\r\n\r\nBob=2\r\n[x\r\nCid=3\r\n[12]\r\nDan=4");
    std::vector<std::string> names;
    fnTextFileSectionNames(full(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"Version", "12", "12"}));
    std::vector<std::string> lines;
    fnTextFileSectionLines(full(), "12", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ann=1", "Bob=2"}));
    // The list still holds three names from the call above, so finding it empty shows that the
    // routine clears it first.
    fnTextFileSectionNames(path("Data/none.dat"), names);
    EXPECT_TRUE(names.empty());
}

TEST_F(TextFiles, WriteKeyOnMissingSectionAppendsIt)
{
    put(file, "[Version]\r\nVersion=0300");
    EXPECT_TRUE(fnTextFileWriteKey(windowsName(), "7", "Ann", "000001"));
    EXPECT_EQ(get(file), "[Version]\r\nVersion=0300\r\n[7]\r\nAnn=000001\r\n");
    // The header's text inside a key line is no section.
    put(file, "[1]\r\nx[2]=5\r\n");
    EXPECT_TRUE(fnTextFileWriteKey(full(), "2", "Bo", "1"));
    // Appending puts a line break before the header whether or not the file already ends with one.
    // Above it completes the unfinished last line; here it leaves an empty line.
    EXPECT_EQ(get(file), "[1]\r\nx[2]=5\r\n\r\n[2]\r\nBo=1\r\n");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(TextFiles, WriteKeyChangesOnlyThatKeysValue)
{
    // Traps around the one value to change: a longer key with the same beginning, a bare line
    // feed, and the same key in the next section.
    const std::string before = "[1]\r\nAnna=111111\nAnn=222222\r\nZed=3\r\n[2]\r\nAnn=444444\r\n";
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"000000", "[1]\r\nAnna=111111\nAnn=000000\r\nZed=3\r\n[2]\r\nAnn=444444\r\n"},
        // Another length moves the rest along; nothing is overwritten.
        {"9", "[1]\r\nAnna=111111\nAnn=9\r\nZed=3\r\n[2]\r\nAnn=444444\r\n"},
        {"123456789012", "[1]\r\nAnna=111111\nAnn=123456789012\r\nZed=3\r\n[2]\r\nAnn=444444\r\n"},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so the lengths compared are always against the six
        // characters of 222222: equal, five fewer and six more.
        put(file, before);
        EXPECT_TRUE(fnTextFileWriteKey(full(), "1", "Ann", c.value));
        EXPECT_EQ(get(file), c.expected) << c.value;
    }
}

TEST_F(TextFiles, WriteKeyAddsNewKeyToItsSection)
{
    put(file, "[1]\r\nAnn=  5\r\n\r\nodd line\r\n\r\n[2]\nBob=6\n");
    EXPECT_TRUE(fnTextFileWriteKey(full(), "1", "Cid", "7"));
    // Adding a key lays its section out anew, unlike changing a value in place: the spaces after
    // the equals sign and the empty lines go, the line without a key stays, and one empty line
    // closes the section. Section 2 keeps its bare line feeds.
    EXPECT_EQ(get(file), "[1]\r\nAnn=5\r\nodd line\r\nCid=7\r\n\r\n[2]\nBob=6\n");
}

TEST_F(TextFiles, RewriteSectionKeepsTheRestByteForByte)
{
    const std::string head = "[Version]\nVersion=0300\r\n\r\n";
    const std::string tail = "[9]\rAnn=1\r\n\r\n";
    put(file, head + "[5]\r\nOld=1\r\nOld2=2\r\n" + tail);
    EXPECT_TRUE(fnTextFileRewriteSection(full(), "5", {"A", "B"}, {"1", "2"}));
    EXPECT_EQ(get(file), head + "[5]\r\nA=1\r\nB=2\r\n\r\n" + tail);
    // The last section: its lines, one empty line and nothing after them.
    EXPECT_TRUE(fnTextFileRewriteSection(full(), "9", {"Z"}, {"0"}));
    // The header line keeps its lone carriage return, since only what follows the header is
    // replaced.
    EXPECT_EQ(get(file), head + "[5]\r\nA=1\r\nB=2\r\n\r\n" + "[9]\rZ=0\r\n\r\n");
    // A header on the last line without a line end.
    put(file, "x=1\r\n[E]");
    EXPECT_TRUE(fnTextFileRewriteSection(full(), "E", {"k"}, {"v"}));
    // The header gets the line end it lacked, or the first pair would run on in the same line.
    EXPECT_EQ(get(file), "x=1\r\n[E]\r\nk=v\r\n\r\n");
    // A missing section is a failure here, whereas fnTextFileWriteKey appends it.
    EXPECT_FALSE(fnTextFileRewriteSection(full(), "None", {"k"}, {"v"}));
    EXPECT_EQ(get(file), "x=1\r\n[E]\r\nk=v\r\n\r\n");
}

TEST_F(TextFiles, AppendSectionAddsLineBreakHeaderAndPairs)
{
    put(file, "a=1\r\n");
    EXPECT_TRUE(fnTextFileAppendSection(full(), "S", {"k1", "k2"}, {"v1", "v2"}));
    EXPECT_EQ(get(file), "a=1\r\n\r\n[S]\r\nk1=v1\r\nk2=v2\r\n");
}

TEST_F(TextFiles, ChangesThatWouldBreakTheLinesAreRefused)
{
    const std::string before = "[1]\r\nAnn=1\r\n";
    put(file, before);
    // Each refused text would read back as something else: "a=b" as key a, "[x" as a line ending
    // the section, and a line break as the start of a further line.
    EXPECT_FALSE(fnTextFileWriteKey(full(), "1", "a=b", "1"));
    EXPECT_FALSE(fnTextFileWriteKey(full(), "1", "[x", "1"));
    EXPECT_FALSE(fnTextFileWriteKey(full(), "1", "", "1"));
    EXPECT_FALSE(fnTextFileWriteKey(full(), "1", "Ann", "1\r\n[2]"));
    EXPECT_FALSE(fnTextFileWriteKey(full(), "1\n", "Ann", "1"));
    EXPECT_FALSE(fnTextFileRewriteSection(full(), "1", {"Ann\n"}, {"1"}));
    EXPECT_FALSE(fnTextFileAppendSection(full(), "2", {"k"}, {"\r"}));
    EXPECT_FALSE(fnTextFileReplaceAtColumn(full(), 1, "Ann", "A\r\nB"));
    EXPECT_EQ(get(file), before);
}

TEST_F(TextFiles, DirectRoutinesOnMissingFileShowErrorAndCreateNothing)
{
    const std::string missing = path("Data/none.dat");
    EXPECT_FALSE(fnTextFileWriteKey(missing, "1", "Ann", "1"));
    EXPECT_FALSE(fnTextFileRewriteSection(missing, "1", {"Ann"}, {"1"}));
    EXPECT_FALSE(fnTextFileAppendSection(missing, "1", {"Ann"}, {"1"}));
    // One box from each of the three calls. ASSERT stops the test here on a wrong count, before
    // boxes[0] is read.
    ASSERT_EQ(services().boxes.size(), 3u);
    EXPECT_EQ(services().boxes[0].text, "Cannot open file " + missing);
    EXPECT_EQ(services().boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_FALSE(exists("Data/none.dat"));
    // The column replacement skips a missing file quietly.
    EXPECT_FALSE(fnTextFileReplaceAtColumn(missing, 1, "a", "b"));
    EXPECT_EQ(services().boxes.size(), 3u);
}

TEST_F(TextFiles, ReplaceAtColumnChangesMatchingLinesOnly)
{
    // Columns count from 1, so column 4 is the character after "abc". Anna fails on its fourth
    // letter, "ab" is too short to reach the column, and the last line matches although no line
    // end follows it.
    put(file, "abcAnn  xyz\r\nabcAnna xyz\nab\r\nabcAnn\rAnn  \r\nabcAnn  ");
    EXPECT_TRUE(fnTextFileReplaceAtColumn(full(), 4, "Ann  ", "Bo   "));
    EXPECT_EQ(get(file), "abcBo   xyz\r\nabcAnna xyz\nab\r\nabcAnn\rAnn  \r\nabcBo   ");
    // Nothing matching: the file is not touched.
    EXPECT_TRUE(fnTextFileReplaceAtColumn(full(), 4, "Zed", "Q"));
    // Column 0 matches nothing; were it taken as the first character, "abc" would be replaced in
    // most lines. Finding no match still counts as success.
    EXPECT_TRUE(fnTextFileReplaceAtColumn(full(), 0, "abc", "Q"));
    EXPECT_EQ(get(file), "abcBo   xyz\r\nabcAnna xyz\nab\r\nabcAnn\rAnn  \r\nabcBo   ");
}

TEST_F(TextFiles, CreateEmptyFileOnlyWhenNoneExists)
{
    EXPECT_TRUE(fnCreateEmptyFile(windowsName()));
    EXPECT_EQ(get(file), "");
    put(file, "keep");
    EXPECT_FALSE(fnCreateEmptyFile(full()));
    EXPECT_EQ(get(file), "keep");
    EXPECT_FALSE(fnCreateEmptyFile(path("NoFolder/x.dat")));
}

TEST_F(TextFiles, FailedReplacementKeepsTheOldFile)
{
    put(file, "old content\r\n");
    // No temporary file can be made where the folder is missing.
    EXPECT_FALSE(fnReplaceFileContent(path("NoFolder/t.dat"), "new"));
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "Error creating temp file.");
    EXPECT_EQ(services().boxes[0].caption, "Information");

    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data/sub/inner")));
    // Clears the box of the failure before, so that index 0 is this one's.
    services().clear();
    EXPECT_FALSE(fnReplaceFileContent(path("Data/sub"), "new"));
    ASSERT_EQ(services().boxes.size(), 1u);
    // The temporary name has a part that differs from run to run, so only the text around it is
    // compared.
    EXPECT_TRUE(services().boxes[0].text.starts_with("Error in renaming the file: " + path("Data/rpl")));
    EXPECT_TRUE(services().boxes[0].text.ends_with(".tmp\rto: " + path("Data/sub")));
    EXPECT_TRUE(leftovers().isEmpty());

    // A write cut short (the file size limit) leaves the old file as it was.
    services().clear();
    // By default this signal ends the process; ignored, it lets the write fail with an error the
    // routine can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, as a process without privileges could not raise a lowered
    // hard limit again. The 100-character value alone exceeds 16 bytes.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored: an ASSERT leaving the test
    // in between would hold the whole process to 16 bytes a file.
    const bool ok = fnTextFileWriteKey(full(), "S", "key", std::string(100, 'v'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "Write error on file");
    EXPECT_EQ(get(file), "old content\r\n");
    EXPECT_TRUE(leftovers().isEmpty());
}

} // namespace
