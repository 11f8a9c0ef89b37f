#include "games_compiler.h"

#include "common/game.h"
#include "common/util.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <map>
#include <set>

namespace games_compiler {
namespace {

// Word numbers the checks read.
constexpr int wStockGroup = 366, wFoundations = 367, wColumns = 368, wReserves = 369, wThirdPile = 370;
constexpr int wDeck = 371, wJokersInDeck = 44, wJokers = 374;
constexpr int wStartCodes = 100; // 100..115, foundation k at 99 + k
constexpr int wDealCodes = 375;  // 375..414, column k at 374 + k
constexpr int wThirdCard = 352;
constexpr int wThirdCount = 455;
constexpr int wReserveCounts = 456; // 456..465, reserve k at 455 + k
constexpr int kMaxFoundations = 16, kMaxColumns = 40, kMaxReserves = 10, kMaxJokers = 4;
constexpr int kNameWidth = 50;
constexpr int kLastRowWord = 489;
constexpr int kValueWidth = 10;

std::string trim(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A whole signed decimal; blanks inside are not allowed.
bool parseInt(const std::string& text, long long& value)
{
    int v = 0;
    if (text.find(' ') != std::string::npos || !fnParseFieldNumber(text, v))
        return false;
    value = v;
    return true;
}

class Reporter {
public:
    Reporter(const GameSource& g, std::vector<Problem>& p) : game_(g), problems_(p) {}
    // Reports at the word's own line, or at the header when the source does not list it.
    void word(int w, const std::string& message)
    {
        const int line = game_.wordLine[static_cast<std::size_t>(w)];
        at(line > 0 ? line : game_.headerLine, "word " + std::to_string(w) + ": " + message);
    }
    void at(int line, const std::string& message)
    {
        problems_.push_back({game_.file, line, message});
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    const GameSource& game_;
    std::vector<Problem>& problems_;
    bool ok_ = true;
};

int w(const GameSource& g, int word)
{
    return g.words[static_cast<std::size_t>(word)];
}

// The card ids a deal of these words can hold: both decks' cards up to the deck size and the
// jokers it adds.
bool cardInDeck(const GameSource& g, int card)
{
    if (card >= 1 && card <= w(g, wDeck) && card <= 104)
        return true;
    return card >= 105 && card <= 104 + w(g, wJokers) && w(g, wJokersInDeck) == 1;
}

std::string cardText(int card)
{
    return "card " + std::to_string(card);
}

void checkRange(Reporter& r, const GameSource& g, int word, int low, int high, const char* what)
{
    const int v = w(g, word);
    if (v < low || v > high)
        r.word(word, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) +
                         ".." + std::to_string(high));
}

void checkStartCodes(Reporter& r, const GameSource& g)
{
    const int count = std::clamp(w(g, wFoundations), 0, kMaxFoundations);
    for (int k = 1; k <= count; ++k) {
        const int word = wStartCodes - 1 + k;
        const int c = w(g, word);
        // Codes that name a rule (first card, rank, suit order, base only) rather than a card.
        if (c == 0 || c == 20 || c == 21 || c == 22 || (c >= 51 && c <= 63) || c == 91 || c == 92 ||
            c == 96 || c == 97)
            continue;
        int card = 0;
        if (c == 93 || c == 94)
            card = (k - 1) * 13 + 1;
        else if (c == 95)
            card = k <= 4 ? k * 13 : (k - 5) * 13 + 1;
        else if (c >= 100)
            card = c - 100;
        else
            card = (k - 1) * 13 + c;
        if (!cardInDeck(g, card))
            r.word(word, "start code " + std::to_string(c) + " of foundation " + std::to_string(k) +
                             " names " + cardText(card) + ", which the deck does not hold");
    }
    if (w(g, wStartCodes) == 97 && w(g, wFoundations) < 8)
        r.word(wStartCodes, "start code 97 deals to foundations 1-8, but the game has " +
                                std::to_string(w(g, wFoundations)));
}

void checkDealCodes(Reporter& r, const GameSource& g)
{
    const int columns = w(g, wColumns);
    for (int k = 1; k <= kMaxColumns; ++k) {
        const int word = wDealCodes - 1 + k;
        const int c = w(g, word);
        if (c <= 0)
            continue;
        if (k > columns) {
            r.word(word, "deals to column " + std::to_string(k) + ", but the game has " +
                             std::to_string(columns) + " columns");
            continue;
        }
        if (c <= 1000)
            continue; // a count of cards
        if (c >= 1001 && c <= 1013)
            continue; // the first card of a rank
        if (c >= 1501 && c <= 1504) {
            if (!cardInDeck(g, 104 + (c - 1500)))
                r.word(word, "deal code " + std::to_string(c) + " names joker " + cardText(104 + c - 1500) +
                                 ", which the deck does not hold");
            continue;
        }
        r.word(word, "deal code " + std::to_string(c) + " names no card");
    }
    const int reserves = w(g, wReserves);
    for (int k = 1; k <= kMaxReserves; ++k) {
        const int word = wReserveCounts - 1 + k;
        if (w(g, word) > 0 && k > reserves)
            r.word(word, "deals to reserve " + std::to_string(k) + ", but the game has " +
                             std::to_string(reserves) + " reserves");
    }
    const int third = w(g, wThirdCard);
    if (third != 0) {
        const int card = third > 100 ? third - 100 : third;
        if (!cardInDeck(g, card))
            r.word(wThirdCard, "the third-pile card " + std::to_string(third) + " names " + cardText(card) +
                                   ", which the deck does not hold");
        else if (w(g, wThirdPile) != 1)
            r.word(wThirdCard, "deals a card to the third pile, but the game has none (word 370)");
    }
    if (w(g, wThirdCount) > 0 && w(g, wThirdPile) != 1)
        r.word(wThirdCount, "deals cards to the third pile, but the game has none (word 370)");
}

} // namespace

bool parseGameSource(const std::string& file, const std::string& text, GameSource& game,
                     std::vector<Problem>& problems)
{
    game = GameSource();
    game.file = file;
    bool ok = true;
    auto fail = [&](int line, const std::string& message) {
        problems.push_back({file, line, message});
        ok = false;
    };
    std::map<std::string, int> headerSeen;
    const std::vector<std::string> lines = platform::splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string line = trim(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            fail(lineNo, "expected \"key = value\"");
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        long long number = 0;
        if (!key.empty() && ((key[0] >= '0' && key[0] <= '9') || key[0] == '-' || key[0] == '+')) {
            // A definition word: "<word> = <value> ; <meaning>".
            const std::size_t semi = value.find(';');
            if (semi != std::string::npos)
                value = trim(value.substr(0, semi));
            long long word = 0;
            if (!parseInt(key, word)) {
                fail(lineNo, "\"" + key + "\" is not a word number");
                continue;
            }
            if (word < 0 || word > kLastRowWord) {
                fail(lineNo, "word " + key + " is outside 0..489");
                continue;
            }
            if (!parseInt(value, number)) {
                fail(lineNo, "word " + key + ": \"" + value + "\" is not a whole number");
                continue;
            }
            if (number < -32768 || number > 32767) {
                fail(lineNo, "word " + key + ": " + value + " does not fit 16 bits (-32768..32767)");
                continue;
            }
            const auto wi = static_cast<std::size_t>(word);
            if (game.wordLine[wi] != 0) {
                fail(lineNo, "word " + key + " is listed twice (first on line " +
                                 std::to_string(game.wordLine[wi]) + ")");
                continue;
            }
            game.words[wi] = static_cast<int>(number);
            game.wordLine[wi] = lineNo;
            continue;
        }
        if (headerSeen.count(key)) {
            fail(lineNo,
                 "\"" + key + "\" is given twice (first on line " + std::to_string(headerSeen[key]) + ")");
            continue;
        }
        headerSeen[key] = lineNo;
        if (key == "name") {
            const QString q = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
            const std::string cp = platform::toCp1252(q);
            if (platform::fromCp1252(cp) != q)
                fail(lineNo, "the name holds characters outside Windows-1252");
            else if (cp.empty() || cp.size() > kNameWidth)
                fail(lineNo, "the name must have 1 to 50 characters");
            else
                game.name = cp;
            continue;
        }
        int* target = nullptr;
        int low = 0, high = 0;
        if (key == "number") {
            target = &game.number;
            high = 999;
            game.headerLine = lineNo;
        } else if (key == "category") {
            target = &game.category;
            high = 999;
        } else if (key == "small_screen") {
            target = &game.smallScreen;
            high = 1;
        } else {
            fail(lineNo, "unknown key \"" + key + "\"");
            continue;
        }
        if (!parseInt(value, number) || number < low || number > high) {
            fail(lineNo,
                 key + " must be a whole number " + std::to_string(low) + ".." + std::to_string(high));
            continue;
        }
        *target = static_cast<int>(number);
    }
    for (const char* key : {"number", "category", "small_screen", "name"}) {
        if (!headerSeen.count(key))
            fail(1, std::string("\"") + key + "\" is missing");
    }
    return ok;
}

bool checkGame(const GameSource& game, std::vector<Problem>& problems)
{
    Reporter r(game, problems);
    checkRange(r, game, wStockGroup, 0, 2, "stock-group pile count");
    checkRange(r, game, wFoundations, 0, kMaxFoundations, "foundation count");
    checkRange(r, game, wColumns, 0, kMaxColumns, "column count");
    checkRange(r, game, wReserves, 0, kMaxReserves, "reserve count");
    checkRange(r, game, wThirdPile, 0, 1, "third-pile flag");
    if (w(game, wDeck) != 52 && w(game, wDeck) != 104)
        r.word(wDeck, "deck size " + std::to_string(w(game, wDeck)) + " is neither 52 nor 104");
    checkRange(r, game, wJokers, 0, kMaxJokers, "joker count");
    if (w(game, wJokers) > 0 && w(game, wJokersInDeck) != 1)
        r.word(wJokers, "jokers are counted but word 44 does not put them in the deck");
    checkStartCodes(r, game);
    checkDealCodes(r, game);
    checkRange(r, game, 483, 0, 2, "playing time");
    checkRange(r, game, 484, 0, 2, "difficulty of the rules");
    checkRange(r, game, 485, 0, 4, "skill");
    checkRange(r, game, 486, 0, 4, "chance of winning");
    checkRange(r, game, 487, 0, 32767, "chance numerator");
    checkRange(r, game, 488, 0, 32767, "chance denominator");
    if (w(game, 488) != 0 && w(game, 487) > w(game, 488))
        r.word(487, "the chance " + std::to_string(w(game, 487)) + " in " + std::to_string(w(game, 488)) +
                        " is above 1");
    return r.ok();
}

namespace {

std::string valueField(int value)
{
    return fnEncodeText(fnPadRight(std::to_string(value), kValueWidth));
}

} // namespace

std::string buildGamesList(std::vector<GameSource> games)
{
    // Sorted by number, so that the look-up by number usually finds a game near its own index.
    std::stable_sort(games.begin(), games.end(),
                     [](const GameSource& a, const GameSource& b) { return a.number < b.number; });
    std::vector<std::string> lines;
    lines.push_back("[Sect1]");
    for (const GameSource& g : games) {
        const std::string plain = fnIntToZeroText(g.category, 3) + " " + fnIntToZeroText(g.number, 3) + " " +
                                  std::to_string(g.smallScreen) + " " + fnPadRight(g.name, kNameWidth);
        lines.push_back(fnEncodeText(plain));
    }
    lines.push_back("[Sect2]");
    for (int word = 1; word <= kLastRowWord; ++word) {
        std::string row = fnIntToZeroText(word, 4) + " " + valueField(0);
        for (const GameSource& g : games)
            row += " " + valueField(g.words[static_cast<std::size_t>(word)]);
        lines.push_back(row);
    }
    return platform::joinLinesCrlf(lines);
}

int compileFolder(const std::string& folder, const std::string& output, std::string& errors)
{
    std::vector<Problem> problems;
    QDir dir(QString::fromStdString(folder));
    const QStringList files = dir.entryList({QStringLiteral("*.game")}, QDir::Files, QDir::Name);
    std::vector<GameSource> games;
    std::map<int, std::string> numbers;
    for (const QString& f : files) {
        const std::string path = dir.filePath(f).toStdString();
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) {
            problems.push_back({path, 0, "cannot be read"});
            continue;
        }
        const QByteArray bytes = file.readAll();
        GameSource game;
        if (!parseGameSource(path, bytes.toStdString(), game, problems))
            continue;
        if (!checkGame(game, problems))
            continue;
        if (auto it = numbers.find(game.number); it != numbers.end()) {
            problems.push_back(
                {path, game.headerLine,
                 "game number " + std::to_string(game.number) + " is already used by " + it->second});
            continue;
        }
        numbers[game.number] = path;
        games.push_back(std::move(game));
    }
    if (files.isEmpty())
        problems.push_back({folder, 0, "holds no *.game sources"});
    for (const Problem& p : problems)
        errors += p.file + ":" + std::to_string(p.line) + ": error: " + p.message + "\n";
    if (!problems.empty()) {
        platform::removeFile(output); // never leave a list that looks up to date
        return 1;
    }
    if (!platform::writeFileAtomic(output, buildGamesList(std::move(games)))) {
        errors += output + ": error: cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace games_compiler
