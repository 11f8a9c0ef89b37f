#include "platform/paths.h"
#include "platform/text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string allBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

} // namespace

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    const std::string bytes = allBytes();
    const QString text = fromCp1252(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), bytes);
}

TEST(Cp1252, BytesMapToTheirWindowsCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},   {0x00, 0x0000}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
        {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x96, 0x2013},
        {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const QString text = fromCp1252(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), c.unicode) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QString(QChar(0x20AC)), "\x80"},
        {QString(QChar(0x0080)), "?"}, // a C1 control whose byte holds the euro sign
        {QString(QChar(0x009D)), "\x9D"},
        {QString(QChar(0x4E2D)), "?"},
        {QString::fromUtf8("a\xF0\x9F\x82\xA1z"), "a?z"}, // a playing card outside the BMP
        {QString(QChar(0xD800)), "?"},                    // a lone surrogate
        {QString::fromUtf8("Caf\xC3\xA9"), "Caf\xE9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toCp1252(c.text), c.bytes) << c.text.toStdString();
}

TEST(SplitLines, AcceptsEveryLineEnd)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {std::string("x\0y\r\n\0", 6), {std::string("x\0y", 3), std::string(1, '\0')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(SplitLines, JoinWritesCrlfAfterEveryLine)
{
    EXPECT_EQ(joinLinesCrlf({}), "");
    EXPECT_EQ(joinLinesCrlf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    const std::string crlf = "[S]\r\nA=1\r\n\r\nB=2\r\n";
    EXPECT_EQ(joinLinesCrlf(splitLines(crlf)), crlf);
}

TEST(ReadLines, ReadsAFileAndFailsOnAMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    ASSERT_TRUE(writeFileAtomic(folder + "/lines.txt", "one\rtwo\nthree\r\n"));

    std::vector<std::string> lines;
    ASSERT_TRUE(readLines(folder + "/LINES.TXT", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));

    lines = {"kept"};
    EXPECT_FALSE(readLines(folder + "/missing.txt", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(AsciiCase, OnlyAsciiLettersChange)
{
    EXPECT_EQ(toUpperAscii("Game_name \xE9z"), "GAME_NAME \xE9Z");
    EXPECT_EQ(toLowerAscii("DATA\\Cfg.DAT \xC9"), "data\\cfg.dat \xC9");
    EXPECT_TRUE(equalsNoCase("Game_name", "GAME_Name"));
    EXPECT_TRUE(equalsNoCase("", ""));
    EXPECT_FALSE(equalsNoCase("\xE9", "\xC9")); // Windows names the program compares are ASCII
    EXPECT_FALSE(equalsNoCase("Game", "Games"));
    EXPECT_FALSE(equalsNoCase("[", "{")); // 0x5B and 0x7B differ by the case bit but are not letters
}
