#include "common/util.h"
#include "games_compiler.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using games_compiler::GameSource;
using games_compiler::Problem;

// A small game that passes every check; the cases below add one fault each.
const std::string kGoodSource = "# a test game\n"
                                "number = 5\n"
                                "category = 4\n"
                                "small_screen = 1\n"
                                "name = Test game\n"
                                "\n"
                                "367 = 4 ; foundations\n"
                                "368 = 8 ; columns\n"
                                "369 = 4 ; reserves\n"
                                "371 = 52 ; deck\n"
                                "375 = 7 ; column 1 deal\n"
                                "100 = 1 ; foundation 1 starts with its ace\n";
constexpr int kGoodLines = 12;

std::vector<Problem> problemsOf(const std::string& source)
{
    std::vector<Problem> problems;
    GameSource game;
    if (games_compiler::parseGameSource("t.game", source, game, problems))
        games_compiler::checkGame(game, problems);
    return problems;
}

TEST(GamesCompiler, TheGoodSourcePasses)
{
    EXPECT_TRUE(problemsOf(kGoodSource).empty());
    std::vector<Problem> problems;
    GameSource game;
    ASSERT_TRUE(games_compiler::parseGameSource("t.game", kGoodSource, game, problems));
    EXPECT_EQ(game.number, 5);
    EXPECT_EQ(game.category, 4);
    EXPECT_EQ(game.smallScreen, 1);
    EXPECT_EQ(game.name, "Test game");
    EXPECT_EQ(game.words[368], 8);
    EXPECT_EQ(game.words[1], 0);
}

TEST(GamesCompiler, RefusesEveryFaultWithItsLine)
{
    struct Case {
        const char* what;
        std::string extra;   // appended to the good source
        std::string replace; // a line of the good source to drop first, or empty
        int line;            // the line reported
        const char* message; // part of the message
    };
    const int next = kGoodLines + 1;
    const Case cases[] = {
        {"word above 489", "490 = 1\n", "", next, "outside 0..489"},
        {"negative word", "-1 = 1\n", "", next, "outside 0..489"},
        {"word not a number", "12a = 1\n", "", next, "not a word number"},
        {"value above 16 bits", "5 = 32768\n", "", next, "16 bits"},
        {"value below 16 bits", "5 = -32769\n", "", next, "16 bits"},
        {"value not a number", "5 = 1x ; typo\n", "", next, "not a whole number"},
        {"empty value", "5 =\n", "", next, "not a whole number"},
        {"word twice", "368 = 8\n", "", next, "listed twice"},
        {"too many foundations", "367 = 17\n", "367 = 4 ; foundations\n", next - 1, "foundation count"},
        {"too many columns", "368 = 41\n", "368 = 8 ; columns\n", next - 1, "column count"},
        {"too many reserves", "369 = 11\n", "369 = 4 ; reserves\n", next - 1, "reserve count"},
        {"negative count", "369 = -1\n", "369 = 4 ; reserves\n", next - 1, "reserve count"},
        {"deck size", "371 = 53\n", "371 = 52 ; deck\n", next - 1, "neither 52 nor 104"},
        {"no deck size", "", "371 = 52 ; deck\n", 2, "neither 52 nor 104"},
        {"too many jokers", "44 = 1\n374 = 5\n", "", next + 1, "joker count"},
        {"jokers not in the deck", "374 = 2\n", "", next, "word 44"},
        {"start code card beyond the deck", "101 = 160\n", "", next, "start code 160"},
        {"start code card 109", "101 = 209\n", "", next, "card 109"},
        {"start code rank beyond the deck", "102 = 99\n", "", next, "start code 99"},
        {"start code 95 on a ninth foundation", "367 = 9\n108 = 95\n", "367 = 4 ; foundations\n", next,
         "card 53"},
        {"start code 97 with four foundations", "100 = 97\n", "100 = 1 ; foundation 1 starts with its ace\n",
         next - 1, "foundations 1-8"},
        {"deal code rank 14", "376 = 1014\n", "", next, "names no card"},
        {"deal code 1500", "376 = 1500\n", "", next, "names no card"},
        {"deal code 1600", "376 = 1600\n", "", next, "names no card"},
        {"joker deal code without jokers", "376 = 1501\n", "", next, "joker card 105"},
        {"deal to a column the game lacks", "383 = 5\n", "", next, "column 9"},
        {"deal to a reserve the game lacks", "460 = 1\n", "", next, "reserve 5"},
        {"third-pile card beyond the deck", "370 = 1\n352 = 60\n", "", next + 1, "card 60"},
        {"third-pile card without a third pile", "352 = 105\n", "", next, "third pile"},
        {"third-pile count without a third pile", "455 = 3\n", "", next, "third pile"},
        {"playing time", "483 = 3\n", "", next, "playing time"},
        {"chance above one", "487 = 5\n488 = 4\n", "", next, "above 1"},
        {"missing name", "", "name = Test game\n", 1, "\"name\" is missing"},
        {"empty name", "name =\n", "name = Test game\n", kGoodLines, "1 to 50"},
        {"long name", "name = " + std::string(51, 'n') + "\n", "name = Test game\n", kGoodLines, "1 to 50"},
        {"name outside Windows-1252", "name = \xe2\x82\xac\xe4\xb8\x80\n", "name = Test game\n", kGoodLines,
         "Windows-1252"},
        {"number too large", "number = 1000\n", "number = 5\n", kGoodLines, "0..999"},
        {"small screen flag", "small_screen = 2\n", "small_screen = 1\n", kGoodLines, "0..1"},
        {"category not a number", "category = x\n", "category = 4\n", kGoodLines, "category"},
        {"key given twice", "category = 4\n", "", next, "given twice"},
        {"unknown key", "colour = red\n", "", next, "unknown key"},
        {"no equals sign", "368 8\n", "", next, "key = value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = kGoodSource;
        if (!c.replace.empty()) {
            const std::size_t at = source.find(c.replace);
            ASSERT_NE(at, std::string::npos);
            source.erase(at, c.replace.size());
        }
        source += c.extra;
        const std::vector<Problem> problems = problemsOf(source);
        ASSERT_FALSE(problems.empty());
        bool matched = false;
        for (const Problem& p : problems)
            matched = matched || (p.line == c.line && p.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(matched) << problems[0].line << ": " << problems[0].message;
        EXPECT_EQ(problems[0].file, "t.game");
    }
}

TEST(GamesCompiler, CardsOfASecondDeckAndJokersAreRealWhenTheDeckHoldsThem)
{
    std::string source = kGoodSource;
    source.replace(source.find("371 = 52"), 8, "371 = 104");
    source.replace(source.find("367 = 4"), 7, "367 = 9");
    // Card 60, joker 106 and the ace of the second deck on foundation 9 all exist in this deck.
    EXPECT_TRUE(problemsOf(source + "101 = 160\n376 = 1502\n44 = 1\n374 = 2\n108 = 95\n").empty());
}

TEST(GamesCompiler, WritesTheCatalogueAndOneRowPerWordInTheFileFormat)
{
    std::vector<Problem> problems;
    GameSource a, b;
    ASSERT_TRUE(games_compiler::parseGameSource("a.game", kGoodSource, a, problems));
    std::string second = kGoodSource;
    second.replace(second.find("number = 5"), 10, "number = 2");
    second.replace(second.find("name = Test game"), 16, "name = Other");
    second.replace(second.find("368 = 8"), 7, "368 = -3");
    ASSERT_TRUE(games_compiler::parseGameSource("b.game", second, b, problems));

    const std::string bytes = games_compiler::buildGamesList({a, b});
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    const std::vector<std::string> lines = platform::splitLines(bytes);
    ASSERT_EQ(lines.size(), 1u + 2u + 1u + 489u);
    EXPECT_EQ(lines[0], "[Sect1]");
    // Sorted by game number.
    EXPECT_EQ(fnDecodeText(lines[1]), "004 002 1 " + fnPadRight("Other", 50));
    EXPECT_EQ(fnDecodeText(lines[2]), "004 005 1 " + fnPadRight("Test game", 50));
    EXPECT_EQ(lines[3], "[Sect2]");
    for (int w = 1; w <= 489; ++w) {
        const std::string& row = lines[static_cast<std::size_t>(3 + w)];
        ASSERT_EQ(row.size(), 4u + 11u * 3u) << w;
        EXPECT_EQ(row.substr(0, 4), fnIntToZeroText(w, 4));
        EXPECT_EQ(fnDecodeText(row.substr(5, 10)), fnPadRight("0", 10));
    }
    const std::string& columns = lines[3 + 368];
    EXPECT_EQ(fnDecodeText(columns.substr(16, 10)), fnPadRight("-3", 10));
    EXPECT_EQ(fnDecodeText(columns.substr(27, 10)), fnPadRight("8", 10));
}

class CompileFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    void write(const std::string& name, const std::string& text) const
    {
        ASSERT_TRUE(platform::writeFileAtomic(path(name), text));
    }
    QTemporaryDir dir_;
};

TEST_F(CompileFolder, WritesTheListWhenEverySourcePasses)
{
    write("0005-test.game", kGoodSource);
    write("notes.txt", "not a game");
    std::string errors;
    EXPECT_EQ(games_compiler::compileFolder(dir_.path().toStdString(), path("GAMES.DAT"), errors), 0);
    EXPECT_EQ(errors, "");
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path("GAMES.DAT"), bytes));
    EXPECT_EQ(bytes.substr(0, 9), "[Sect1]\r\n");
}

TEST_F(CompileFolder, ADuplicateNumberFailsTheBuildAndRemovesTheOldList)
{
    write("GAMES.DAT", "old");
    write("0005-a.game", kGoodSource);
    write("0005-b.game", kGoodSource);
    std::string errors;
    EXPECT_NE(games_compiler::compileFolder(dir_.path().toStdString(), path("GAMES.DAT"), errors), 0);
    EXPECT_NE(errors.find("0005-b.game:2: error: game number 5 is already used by"), std::string::npos)
        << errors;
    EXPECT_FALSE(platform::fileExists(path("GAMES.DAT")));
}

TEST_F(CompileFolder, AnyRefusedSourceFailsTheWholeList)
{
    write("0005-a.game", kGoodSource);
    write("0006-b.game", "number = 6\ncategory = 4\nsmall_screen = 1\nname = B\n371 = 51\n");
    std::string errors;
    EXPECT_NE(games_compiler::compileFolder(dir_.path().toStdString(), path("GAMES.DAT"), errors), 0);
    EXPECT_NE(errors.find("0006-b.game:5: error: word 371"), std::string::npos) << errors;
    EXPECT_FALSE(platform::fileExists(path("GAMES.DAT")));
}

TEST_F(CompileFolder, AnEmptyFolderIsRefused)
{
    std::string errors;
    EXPECT_NE(games_compiler::compileFolder(dir_.path().toStdString(), path("GAMES.DAT"), errors), 0);
    EXPECT_NE(errors.find("no *.game"), std::string::npos);
}

} // namespace
