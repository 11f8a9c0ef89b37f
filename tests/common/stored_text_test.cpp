/*
 * Checks the reversible text encodings, the integer check value and the date splitter. Most
 * encoding tests run over all 256 byte values and require that only printable characters change,
 * so that encoded text still fits a file made of lines, sections and keys. The fixed substitution
 * and the combination with a key are each tested against their own inverse.
 */
#include "common/util.h"

#include <gtest/gtest.h>

namespace {

// Includes byte 0, which a std::string can hold but a C string would end at.
std::string allBytes()
{
    std::string s;
    for (int c = 0; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

// The range is 32 to 126 with the space included. Callers cast to unsigned char first, since a
// plain char may be negative above 127.
bool printable(unsigned char c)
{
    return c >= 32 && c < 127;
}

TEST(StoredText, EncodeAndDecodeAreInverseOverEveryByte)
{
    const std::string bytes = allBytes();
    EXPECT_EQ(fnDecodeText(fnEncodeText(bytes)), bytes);
    // Decoding first must also be undone, so the substitution maps no two bytes to the same one.
    EXPECT_EQ(fnEncodeText(fnDecodeText(bytes)), bytes);
    EXPECT_EQ(fnEncodeText(bytes).size(), bytes.size());
}

TEST(StoredText, EncodingKeepsLineAndSectionStructure)
{
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        const auto plain = static_cast<unsigned char>(b);
        const std::string one(1, static_cast<char>(b));
        // Decoding is held to the same rules, so text that was not encoded also keeps its lines
        // when decoded.
        for (const std::string& coded : {fnEncodeText(one), fnDecodeText(one)}) {
            const auto c = static_cast<unsigned char>(coded[0]);
            EXPECT_EQ(printable(c), printable(plain)) << "byte " << b;
            // Line ends, '=', '[' and spaces appear only where the plain text had them.
            for (unsigned char special : {'\r', '\n', '=', '[', ' '})
                EXPECT_EQ(c == special, plain == special) << "byte " << b;
            if (!printable(plain)) {
                EXPECT_EQ(c, plain) << "byte " << b;
            }
        }
        // Of the 95 printable characters, the space, '=' and '[' must stay, which leaves 92 that
        // can change.
        changed += fnEncodeText(one) != one;
    }
    // It hides the text: nearly every printable character changes.
    EXPECT_GE(changed, 90);
}

TEST(StoredText, AGameListLineStaysOneLineWithoutLeadingBracket)
{
    const std::string line = "001 001 N Freecell (easy) 100% - 2 decks; A..K";
    const std::string coded = fnEncodeText(line);
    EXPECT_NE(coded, line);
    // A line starting with '[' would read as a section header.
    EXPECT_NE(coded[0], '[');
    EXPECT_EQ(coded.find_first_of("\r\n="), std::string::npos);
    EXPECT_EQ(fnDecodeText(coded), line);
}

TEST(StoredText, SubstitutionIsFixed)
{
    // Files written by the game-list compiler must decode in every build of the program.
    EXPECT_EQ(fnEncodeText("Freecell 0001"), "l)rr&raa BBBh");
    // The literals pin the table itself; a round trip alone would also succeed with a different
    // one.
    EXPECT_EQ(fnDecodeText("l)rr&raa BBBh"), "Freecell 0001");
}

TEST(StoredText, KeyCombinationRoundTripsOverEveryByte)
{
    const std::string bytes = allBytes();
    // The keys cover a single character, the structural characters, bytes outside the printable
    // range, and a key as long as the text.
    for (const std::string& key : {std::string("K"), std::string("Player 1=[x]"), std::string("\x01\xff~!"),
                                   std::string(allBytes())}) {
        const std::string coded = fnAddKey(bytes, key);
        EXPECT_EQ(coded.size(), bytes.size());
        EXPECT_EQ(fnSubKey(coded, key), bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto plain = static_cast<unsigned char>(bytes[i]);
            const auto c = static_cast<unsigned char>(coded[i]);
            for (unsigned char special : {'\r', '\n', '=', '[', ' '})
                EXPECT_EQ(c == special, plain == special) << "byte " << i;
            if (!printable(plain)) {
                EXPECT_EQ(c, plain);
            }
        }
    }
}

TEST(StoredText, KeyRepeatsAndOutsideCharactersCountAsZero)
{
    const std::string text = "aaaaaa";
    const std::string coded = fnAddKey(text, "bc");
    // The key has two characters, so positions 0 and 2 share one and must agree, while 0 and 1 use
    // different ones.
    EXPECT_EQ(coded[0], coded[2]);
    EXPECT_EQ(coded[1], coded[3]);
    EXPECT_NE(coded[0], coded[1]);
    EXPECT_EQ(fnAddKey(text, ""), text);
    // A control character, a space and '=' in the key shift nothing, so the text comes back
    // unchanged.
    EXPECT_EQ(fnAddKey(text, "\x01 ="), text);
    EXPECT_EQ(fnSubKey(text, ""), text);
}

TEST(StoredText, TextCheckDependsOnEveryCharacterAndItsPlace)
{
    const std::string text = "Player 1;Freecell;0012;0003;20240315";
    const int base = fnTextCheck(text);
    EXPECT_EQ(fnTextCheck(text), base);
    // The empty text and 5000 bytes of the highest value test the ends of the range, where a sum
    // in plain int could overflow or turn negative.
    for (const std::string& sample : {std::string(), text, allBytes(), std::string(5000, '\xff')}) {
        const int check = fnTextCheck(sample);
        EXPECT_GE(check, 0);
        EXPECT_LT(check, 2147483647);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string edited = text;
        edited[i] = static_cast<char>(edited[i] + 1);
        EXPECT_NE(fnTextCheck(edited), base) << "character " << i;
        // Swapping equal neighbours, such as the two zeros in 0012, leaves the text as it was, so
        // such pairs are skipped.
        if (i + 1 < text.size() && text[i] != text[i + 1]) {
            std::string swapped = text;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_NE(fnTextCheck(swapped), base) << "swap at " << i;
        }
    }
    EXPECT_NE(fnTextCheck(text + " "), base);
    EXPECT_NE(fnTextCheck(text.substr(1)), base);
}

TEST(StoredText, DateDigitsPickFixedPositions)
{
    struct Case {
        const char* text;
        int mode;
        const char* expected;
    };
    // Modes 1 to 3 take the year, month and day, and mode 4 the six digits from offset 2. Other
    // modes give an empty text. A short date gives what is there: "20240" has one character at
    // offset 4, so mode 2 returns "0".
    const Case cases[] = {
        {"20240315", 1, "2024"}, {"20240315", 2, "03"}, {"20240315", 3, "15"}, {"20240315", 4, "240315"},
        {"20240315", 0, ""},     {"20240315", 5, ""},   {"20240315", -1, ""},  {"2024", 2, ""},
        {"20240", 2, "0"},       {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnDateDigits(c.text, c.mode), c.expected) << c.text << " mode " << c.mode;
}

} // namespace
