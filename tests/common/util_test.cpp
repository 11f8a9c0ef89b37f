/*
 * Checks the shared helpers for text, numbers, ini lines, message boxes, files and waiting against
 * exact results. The text and number tests are mostly tables of calls that include the edges:
 * zero, negative and oversized counts. The file tests work in a temporary folder of their own that
 * goes away with its object, and the box test reads what the recording services noted. The waiting
 * tests run on virtual time and post calls to the Qt application object, so one must exist before
 * they start.
 */
#include "common/util.h"
#include "platform/clock.h"
#include "support/recording_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace {

class Boxes : public test_support::WithServices {};

// Only builds the name and creates nothing. The helpers take paths as bytes in the file system's
// encoding, hence encodeName here and decodeName wherever Qt is given such a path again.
std::string pathIn(const QTemporaryDir& dir, const char* name)
{
    return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
}

// Leaves an empty file, cutting an existing one to nothing. A failed ASSERT returns from this
// function only, and the calling test runs on.
void touch(const std::string& path)
{
    QFile f(QFile::decodeName(path.c_str()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(TextShaping, PadRightCutsOrPads)
{
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    // A negative length acts like zero and gives an empty text.
    const Case cases[] = {
        {"abc", 5, "abc  "}, {"abc", 2, "ab"}, {"abc", 3, "abc"},
        {"", 2, "  "},       {"abc", 0, ""},   {"abc", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnPadRight(c.text, c.n), c.expected) << c.text << " to " << c.n;
}

TEST(TextShaping, ReplaceTextSplicesAtPositionFromOne)
{
    struct Case {
        const char* text;
        int p;
        int n;
        const char* replacement;
        const char* expected;
    };
    // Position 3 with count 2 takes out "cd" and puts "XY" there. A count running past the end
    // stops at the end, and a position past the end appends without filling the gap, so 20 gives
    // the same as 7.
    const Case cases[] = {
        {"abcdef", 3, 2, "XY", "abXYef"}, {"abcdef", 3, 2, "", "abef"},
        {"abcdef", 1, 0, "X", "Xabcdef"}, {"abcdef", 6, 1, "X", "abcdeX"},
        {"abcdef", 7, 1, "X", "abcdefX"}, {"abcdef", 20, 3, "X", "abcdefX"},
        {"abcdef", 5, 10, "X", "abcdX"},  {"", 1, 1, "X", "X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnReplaceText(c.text, c.p, c.n, c.replacement), c.expected)
            << c.text << " at " << c.p << " count " << c.n;
}

TEST(TextShaping, RightTextRepeatAndSpaces)
{
    EXPECT_EQ(fnRightText("abc", 0), "");
    EXPECT_EQ(fnRightText("abc", -2), "");
    EXPECT_EQ(fnRightText("abc", 2), "bc");
    EXPECT_EQ(fnRightText("abc", 3), "abc");
    // Asking for more than there is returns the text as it stands; nothing is padded, unlike with
    // fnPadRight.
    EXPECT_EQ(fnRightText("abc", 9), "abc");
    EXPECT_EQ(fnRepeatChar('*', 3), "***");
    EXPECT_EQ(fnRepeatChar('*', 0), "");
    EXPECT_EQ(fnRepeatChar('*', -4), "");
    EXPECT_EQ(fnSpaces(2), "  ");
}

TEST(TextShaping, ReplaceCharIsCaseSensitiveAndMayGrow)
{
    EXPECT_EQ(fnReplaceChar("a", "<>", "banana"), "b<>n<>n<>");
    EXPECT_EQ(fnReplaceChar("A", "x", "aA"), "ax");
    EXPECT_EQ(fnReplaceChar("n", "", "banana"), "baaa");
    // An empty search text matches nowhere, so the text comes back unchanged.
    EXPECT_EQ(fnReplaceChar("", "x", "abc"), "abc");
}

TEST(TextShaping, TrimsOnlySpaces)
{
    EXPECT_EQ(fnTrimLeft("  a b  "), "a b  ");
    EXPECT_EQ(fnTrimRight("  a b  "), "  a b");
    EXPECT_EQ(fnTrimLeft("\ta"), "\ta");
    EXPECT_EQ(fnTrimRight("a\t"), "a\t");
    EXPECT_EQ(fnTrimLeft("   "), "");
    EXPECT_EQ(fnTrimRight("   "), "");
}

TEST(Numbers, IntToZeroTextPadsSignsAndOverflows)
{
    struct Case {
        int value;
        int width;
        const char* expected;
    };
    // The minus sign counts toward the width: -5 in 3 gives "-05", while -100 needs four
    // characters and becomes three stars. INT_MIN has no positive counterpart in an int, so it
    // also guards against a plain negation before the digits are made.
    const Case cases[] = {
        {5, 3, "005"},
        {0, 3, "000"},
        {-5, 3, "-05"},
        {-1, 4, "-001"},
        {12345, 3, "***"},
        {999, 3, "999"},
        {1000, 3, "***"},
        {-99, 3, "-99"},
        {-100, 3, "***"},
        {7, 1, "7"},
        {-7, 1, "*"},
        {INT_MAX, 10, "2147483647"},
        {INT_MIN, 11, "-2147483648"},
        {INT_MIN, 10, "**********"},
        {5, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnIntToZeroText(c.value, c.width), c.expected) << c.value << " width " << c.width;
}

TEST(Numbers, PowerMaxAndZeros)
{
    EXPECT_EQ(fnPower(2, 10), 1024);
    // Too large for 32 bits, so this holds only if the multiplication is done in a 64-bit type.
    EXPECT_EQ(fnPower(10, 13), 10000000000000LL);
    EXPECT_EQ(fnPower(-2, 3), -8);
    EXPECT_EQ(fnPower(7, 0), 1);
    // A negative exponent gives 1, just as zero does, not a fraction or 0.
    EXPECT_EQ(fnPower(7, -3), 1);
    EXPECT_EQ(fnMax(3, 5), 5);
    EXPECT_EQ(fnMax(5, 3), 5);
    EXPECT_EQ(fnMax(-1, -2), -1);
    // No character differs from zero, so the empty text passes.
    EXPECT_TRUE(fnIsAllZeros(""));
    EXPECT_TRUE(fnIsAllZeros("000"));
    EXPECT_FALSE(fnIsAllZeros("010"));
    EXPECT_FALSE(fnIsAllZeros("00 "));
}

TEST(IniSectionLines, TakesTheLinesUpToTheNextSection)
{
    const std::vector<std::string> source = {"[Sect1]", "a", "", "b", "[Sect2]", "c"};
    // The old entry must vanish: the routine replaces the list and does not add to it.
    std::vector<std::string> dest = {"left over"};
    fnIniSectionLines(dest, source, "[Sect1]");
    // The empty line inside the section is kept, whereas fnTextFileSectionLines leaves empty lines
    // out.
    EXPECT_EQ(dest, (std::vector<std::string>{"a", "", "b"}));
    fnIniSectionLines(dest, source, "[Sect2]");
    EXPECT_EQ(dest, (std::vector<std::string>{"c"}));
}

TEST(IniSectionLines, HeaderMatchesThePrefixExactlyAndMayRepeat)
{
    const std::vector<std::string> source = {"x",        "[Sect1] trailing", "a",       "[sect1]", "lower",
                                             "[Sect12]", "twelve",           "[Sect1]", "b"};
    std::vector<std::string> dest;
    // "[Sect12]" begins with "[Sect1" but not with "[Sect1]"; "[sect1]" differs in case.
    fnIniSectionLines(dest, source, "[Sect1]");
    // Both sections with this header add to the result, "a" from the first and "b" from the last.
    // "[sect1]" does not match, yet it ends the first section, so "lower" is left out.
    EXPECT_EQ(dest, (std::vector<std::string>{"a", "b"}));
    fnIniSectionLines(dest, source, "[Missing]");
    EXPECT_TRUE(dest.empty());
}

TEST_F(Boxes, InfoBoxIsAnInformationBoxWithOk)
{
    fnInfoBox("Hello");
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].caption, "Information");
    EXPECT_EQ(services().boxes[0].text, "Hello");
    EXPECT_EQ(services().boxes[0].icon, platform::BoxIcon::Information);
    EXPECT_EQ(services().boxes[0].buttons, platform::BoxButtons::Ok);
    fnBeep(0);
    EXPECT_EQ(services().beeps, std::vector<int>{0});
}

TEST(Files, DeleteFileReportsWhetherTheFileIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = pathIn(dir, "old.bmp");
    touch(file);
    EXPECT_TRUE(fnDeleteFile(file));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(file.c_str())));
    // Nothing to delete: the file is absent afterwards, which is what callers want.
    EXPECT_TRUE(fnDeleteFile(file));
    // Something that cannot be deleted as a file is a failure, not a success.
    const std::string folder = pathIn(dir, "busy");
    ASSERT_TRUE(QDir().mkdir(QFile::decodeName(folder.c_str())));
    EXPECT_FALSE(fnDeleteFile(folder));
}

TEST(Files, DirectoryExistsOnlyForFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = pathIn(dir, "plain.txt");
    touch(file);
    EXPECT_TRUE(fnDirectoryExists(QFile::encodeName(dir.path()).toStdString()));
    EXPECT_FALSE(fnDirectoryExists(file));
    EXPECT_FALSE(fnDirectoryExists(pathIn(dir, "missing")));
}

TEST(Files, TempFileNameCreatesUniqueEmptyFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    std::string first;
    std::string second;
    ASSERT_TRUE(fnGetTempFileName(folder, "rplstat", first));
    // The first file still exists at this point, so its name is taken and the second call must
    // find another.
    ASSERT_TRUE(fnGetTempFileName(folder, "rplstat", second));
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the beginning. Of the prefix "rplstat" three letters are used.
    EXPECT_EQ(first.rfind(folder + "/rpl", 0), 0u) << first;
    EXPECT_EQ(first.find("rpls"), std::string::npos) << first;
    QFileInfo info(QFile::decodeName(first.c_str()));
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);

    std::string none = "unchanged?";
    EXPECT_FALSE(fnGetTempFileName(pathIn(dir, "missing/deeper"), "rpl", none));
}

class Waits : public testing::Test {
protected:
    void SetUp() override { platform::useVirtualTime(true); }
    // The switch is shared by the whole process, so it is turned off again for the tests that
    // follow.
    void TearDown() override { platform::useVirtualTime(false); }
};

TEST_F(Waits, BusyWaitsLastTheirTimeWithoutHandlingEvents)
{
    bool handled = false;
    // A queued call runs only when events are processed, even on the same thread, so the flag
    // tells whether a wait did so.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&handled] { handled = true; }, Qt::QueuedConnection);
    const std::uint32_t start = platform::tickCount();
    fnWait(250);
    fnPause(50);
    fnWait(0);
    // 250 + 50 + 0, exact because the time is virtual. The unsigned difference stays right even if
    // the counter wraps in between.
    EXPECT_EQ(platform::tickCount() - start, 300u);
    EXPECT_FALSE(handled);
    // Shows that the call was really pending, and runs it while the local variable it refers to
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

TEST_F(Waits, ProcessingWaitOfZeroHandlesPendingEventsOnce)
{
    int handled = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&handled] { ++handled; }, Qt::QueuedConnection);
    // A wait of no length still has to make one pass over the pending events.
    fnWaitProcessing(0);
    EXPECT_EQ(handled, 1);
}

} // namespace
