/*
 * Holds the shared game object's place and word access, the look-ups in the game catalogue and the
 * reading of the custom games file. The catalogue is filled by fnLoadGameCatalogue, which needs
 * gMainGame to be set and takes a read-ahead result when one exists for the same path. Look-ups
 * cut fixed columns out of the decoded lines and parse them with fnParseFieldNumber. Custom games
 * stay outside the catalogue: their file is read again on each request, and a custom game reaches
 * catalogue data through the number of its base game.
 */
#include "common/game.h"

#include "common/settings.h"
#include "common/util.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/work_ahead.h"

#include <algorithm>
#include <cstddef>
#include <optional>

TMainGame* gMainGame = nullptr;

// "Word n" is the field n positions after DestX[0]; the rest of the program counts on it.
static_assert(offsetof(TMainGame, DestY) == 17 * sizeof(TWord));
// DestX and DestY take 17 words each, hence 34. Adding, removing or widening a field before one of
// these marks stops the build instead of silently shifting the word numbers.
static_assert(offsetof(TMainGame, AppoggX) == 34 * sizeof(TWord));
static_assert(offsetof(TMainGame, AppoggY) == 45 * sizeof(TWord));
static_assert(offsetof(TMainGame, MazzoX) == 56 * sizeof(TWord));
static_assert(offsetof(TMainGame, MazzoY) == 60 * sizeof(TWord));
static_assert(offsetof(TMainGame, FanStepVUp) == 64 * sizeof(TWord));
static_assert(offsetof(TMainGame, CloseAfterWinAnimation) == 71 * sizeof(TWord));
static_assert(offsetof(TMainGame, MovedSincePress) == 78 * sizeof(TWord));
static_assert(offsetof(TMainGame, SmallScreenAdviceShown) == 82 * sizeof(TWord));
static_assert(offsetof(TMainGame, FullRedrawDone) == 88 * sizeof(TWord));
static_assert(offsetof(TMainGame, LowestDrawnY) == 93 * sizeof(TWord));
static_assert(offsetof(TMainGame, CardSizeAdviceShown) == 98 * sizeof(TWord));
static_assert(offsetof(TMainGame, FillMoveRunning) == 112 * sizeof(TWord));
static_assert(offsetof(TMainGame, StatisticsDisabled) == 115 * sizeof(TWord));
static_assert(offsetof(TMainGame, GroupSums) == 118 * sizeof(TWord));
static_assert(offsetof(TMainGame, LoadedFaceMode) == 122 * sizeof(TWord));
static_assert(offsetof(TMainGame, LayoutMazzoX) == 123 * sizeof(TWord));

namespace {

// These are the places in use; the arrays in TMainGame are one longer (4, 17 and 11), and the
// accessors refuse the spare one.
constexpr int kStockGroupPlaces = 3;
constexpr int kFoundationPlaces = 16;
constexpr int kReservePlaces = 10;
// LoadedFaceMode is the last numbered word; the layout arrays behind it are out of reach for Word.
constexpr int kLastWord = 122;
constexpr int kNarrowScreenLimit = 650;

constexpr const char* kCustomGamesFile = "DATA\\GAM_CUST.DAT";
constexpr int kCustomRecordLines = 30;

// A line that ends early gives a shorter or empty text instead of an exception, so callers that
// need a full width pad the result themselves.
std::string columns(const std::string& line, std::size_t first, std::size_t count)
{
    // first counts from 1, as the file layouts do.
    if (first - 1 >= line.size())
        return std::string();
    return line.substr(first - 1, count);
}

// Gives -1 for a line whose number columns are short, blank or not numeric.
int lineNumber(const std::string& line)
{
    int n = -1;
    return fnParseFieldNumber(columns(line, 5, 3), n) ? n : -1;
}

std::string lineName(const std::string& line)
{
    return fnTrimRight(columns(line, 11, kCatalogueNameWidth));
}

// The first four fields are padded to full width, because ReadCustomGames joins them and cuts them
// apart again by position. The second line is kept as read.
struct CustomRecord {
    std::string name;   // 50 characters
    std::string number; // 4
    std::string base;   // 4
    std::string rule;   // 7
    std::string secondLine;
};

// The records of the custom games file in file order; false when the file does not exist.
bool readCustomRecords(std::vector<CustomRecord>& records)
{
    records.clear();
    const std::string path = platform::joinPath(fnProgramFolder(), kCustomGamesFile);
    if (!platform::fileExists(path))
        return false;
    std::vector<std::string> lines;
    // A file that exists but can't be read gives false as well; one without records gives true and
    // an empty list.
    if (!platform::readLines(path, lines))
        return false;
    // The first line of the file belongs to no record, so the records start at indexes 1, 31, 61
    // and so on. Of the 30 lines just the first two are used.
    for (std::size_t first = 1; first < lines.size(); first += kCustomRecordLines) {
        const std::string& head = lines[first];
        // The file may end right after a record's first line; the rule is then seven blanks.
        const std::string second = first + 1 < lines.size() ? lines[first + 1] : std::string();
        CustomRecord r;
        r.number = fnPadRight(columns(head, 1, 4), 4);
        r.name = fnPadRight(columns(head, 5, 50), 50);
        r.base = fnPadRight(columns(head, 55, 4), 4);
        r.rule = fnPadRight(columns(second, 1, 7), 7);
        r.secondLine = second;
        records.push_back(std::move(r));
    }
    return true;
}

bool lessNoCase(const std::string& a, const std::string& b)
{
    return platform::toUpperAscii(a) < platform::toUpperAscii(b);
}

} // namespace

// Empties the two lists and leaves the words and places as they are.
void TMainGame::Init()
{
    GameCatalogue.clear();
    SpareList.clear();
}

void TMainGame::Done()
{
    GameCatalogue.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    GameCatalogue.shrink_to_fit();
    SpareList.clear();
    SpareList.shrink_to_fit();
}

// Steps through the fields as one run of words, which holds while they share one type and keep
// their order. Word(17) is DestY[0] and Word(90) is PlayAreaOffsetY. Callers must check for
// nullptr when the number isn't fixed.
TWord* TMainGame::Word(int n)
{
    if (n < 0 || n > kLastWord)
        return nullptr;
    return &DestX[0] + n;
}

namespace {

int getPlace(const TWord* places, int count, int i, int offset)
{
    // The offset is taken off here too, so a missing pile is treated like a stored kOffTable: with
    // an offset of 40 both read as -10040. Test for "at or below" kOffTable, not for equality.
    if (i < 0 || i >= count)
        return kOffTable - offset;
    return places[i] - offset;
}

void setPlace(TWord* places, int count, int i, int value)
{
    // A wrong index is dropped silently, and a value beyond 16 bits wraps: 40000 is stored as
    // -25536.
    if (i >= 0 && i < count)
        places[i] = fnToWord(value);
}

} // namespace

int TMainGame::GetMazzoX(int i) const
{
    return getPlace(MazzoX, kStockGroupPlaces, i, 0);
}
int TMainGame::GetMazzoY(int i) const
{
    return getPlace(MazzoY, kStockGroupPlaces, i, PlayAreaOffsetY);
}
void TMainGame::SetMazzoX(int i, int value)
{
    setPlace(MazzoX, kStockGroupPlaces, i, value);
}
// The value is stored without regard to PlayAreaOffsetY, which the getter subtracts. Setting 300
// with an offset of 40 reads back as 260, so writing a read value back moves the pile. The same
// holds for the other y pairs.
void TMainGame::SetMazzoY(int i, int value)
{
    setPlace(MazzoY, kStockGroupPlaces, i, value);
}
int TMainGame::GetDestX(int i) const
{
    return getPlace(DestX, kFoundationPlaces, i, 0);
}
int TMainGame::GetDestY(int i) const
{
    return getPlace(DestY, kFoundationPlaces, i, PlayAreaOffsetY);
}
void TMainGame::SetDestX(int i, int value)
{
    setPlace(DestX, kFoundationPlaces, i, value);
}
void TMainGame::SetDestY(int i, int value)
{
    setPlace(DestY, kFoundationPlaces, i, value);
}
int TMainGame::GetAppoggX(int i) const
{
    return getPlace(AppoggX, kReservePlaces, i, 0);
}
int TMainGame::GetAppoggY(int i) const
{
    return getPlace(AppoggY, kReservePlaces, i, PlayAreaOffsetY);
}
void TMainGame::SetAppoggX(int i, int value)
{
    setPlace(AppoggX, kReservePlaces, i, value);
}
void TMainGame::SetAppoggY(int i, int value)
{
    setPlace(AppoggY, kReservePlaces, i, value);
}

// Compares without case and without trailing blanks. A line with the right name but an unreadable
// number is skipped and the search goes on.
int TMainGame::GameNumberOf(const std::string& name) const
{
    const std::string wanted = fnTrimRight(name);
    for (const std::string& line : GameCatalogue) {
        if (platform::equalsNoCase(lineName(line), wanted)) {
            const int n = lineNumber(line);
            if (n >= 0)
                return n;
        }
    }
    return -1;
}

int TMainGame::GameIndexOf(int number) const
{
    if (number < 0 || number >= kFirstCustomGame)
        return -1;
    const auto count = static_cast<int>(GameCatalogue.size());
    // The short cut checks the number on the line as well, since a line's index need not equal its
    // game number. Where it fails, the scan returns the first line with that number.
    if (number < count && lineNumber(GameCatalogue[static_cast<std::size_t>(number)]) == number)
        return number;
    for (int i = 0; i < count; ++i) {
        if (lineNumber(GameCatalogue[static_cast<std::size_t>(i)]) == number)
            return i;
    }
    return -1;
}

std::string TMainGame::GameNameOf(int number) const
{
    const int i = GameIndexOf(number);
    return i < 0 ? std::string() : lineName(GameCatalogue[static_cast<std::size_t>(i)]);
}

int TMainGame::GameCategoryOf(int number) const
{
    // Custom numbers must be caught first, as GameIndexOf answers -1 for them.
    if (number >= kFirstCustomGame)
        return kCustomCategory;
    const int i = GameIndexOf(number);
    if (i < 0)
        return -1;
    int category = -1;
    return fnParseFieldNumber(fnTrimRight(columns(GameCatalogue[static_cast<std::size_t>(i)], 1, 3)),
                              category)
               ? category
               : -1;
}

// Fills four lists that run in step: entry i of each belongs to the same game. When the file can't
// be read, all four are left empty.
bool TMainGame::ReadCustomGames(std::vector<std::string>& names, std::vector<std::string>& numbers,
                                std::vector<std::string>& bases, std::vector<std::string>& rules) const
{
    names.clear();
    numbers.clear();
    bases.clear();
    rules.clear();
    std::vector<CustomRecord> records;
    if (!readCustomRecords(records))
        return false;
    std::vector<std::string> entries;
    // Each record becomes one text of 50 + 4 + 4 + 7 = 65 characters, so a single sort keeps its
    // parts together. Equal names are ordered by number, then base, then rule.
    for (const CustomRecord& r : records)
        entries.push_back(r.name + r.number + r.base + r.rule);
    std::stable_sort(entries.begin(), entries.end(), lessNoCase);
    for (const std::string& e : entries) {
        // The cuts at 0, 50, 54 and 58 rely on the padding done in readCustomRecords; a shorter
        // entry would make substr throw or shift the parts.
        names.push_back(e.substr(0, 50));
        numbers.push_back(e.substr(50, 4));
        bases.push_back(e.substr(54, 4));
        rules.push_back(e.substr(58, 7));
    }
    return true;
}

void TMainGame::AllGameNames(std::vector<std::string>& list) const
{
    list.clear();
    for (const std::string& line : GameCatalogue)
        list.push_back(columns(line, 11, kCatalogueNameWidth));
    std::vector<std::string> names, numbers, bases, rules;
    // Without a custom games file the list holds the catalogue names alone.
    if (ReadCustomGames(names, numbers, bases, rules)) {
        for (const std::string& n : names)
            list.push_back(fnTrimRight(n));
    }
    // The custom names arrive sorted, but the whole list has to be sorted to mix them with the
    // catalogue's. Being stable, the sort keeps a catalogue name before a custom one that compares
    // equal.
    std::stable_sort(list.begin(), list.end(), lessNoCase);
}

// The result doesn't tell whether the game was found; callers must look at base. Without a
// matching record ruleLine keeps what the caller had in it.
bool TMainGame::CustomGameBase(int number, int& base, std::string& ruleLine) const
{
    base = -1;
    std::vector<CustomRecord> records;
    if (!readCustomRecords(records))
        return true;
    for (const CustomRecord& r : records) {
        int n = 0;
        // An unreadable number counts as 0, which lies below kFirstCustomGame and so matches no
        // custom game.
        if (!fnParseFieldNumber(r.number, n))
            n = 0;
        if (n != number)
            continue;
        int b = -1;
        // A base that is not a number is no base.
        base = fnParseFieldNumber(r.base, b) ? b : -1;
        ruleLine = r.secondLine;
        // The first record with the number wins.
        break;
    }
    return true;
}

bool TMainGame::CheckScreenSize(int number, int screenWidth) const
{
    // A display 640 pixels wide falls below the limit of 650; from 650 on, no file or catalogue is
    // consulted.
    if (screenWidth >= kNarrowScreenLimit)
        return true;
    int game = number;
    std::string name;
    if (number >= kFirstCustomGame) {
        std::string rule;
        // From here on game is the base game's number, because the screen flag stands in the
        // catalogue, where custom games have no line. A custom game without a base is let through.
        CustomGameBase(number, game, rule);
        if (game < 0)
            return true;
        // The custom game's own name tells the player which choice is refused.
        std::vector<CustomRecord> records;
        readCustomRecords(records);
        for (const CustomRecord& r : records) {
            int n = 0;
            if (fnParseFieldNumber(r.number, n) && n == number) {
                name = fnTrimRight(r.name);
                break;
            }
        }
    }
    const int i = GameIndexOf(game);
    // A game that isn't in the catalogue has no flag to refuse it by, so it is let through too.
    if (i < 0)
        return true;
    const std::string& line = GameCatalogue[static_cast<std::size_t>(i)];
    // Index 8 is column 9 of the line. A line too short to have that column counts as not marked,
    // and the game is refused.
    if (line.size() >= 9 && line[8] == '1')
        return true;
    // Still empty for a catalogue game, or when the custom record has a blank name.
    if (name.empty())
        name = lineName(line);
    fnInfoBox("Your video card's display is 640x480 pixels.\rYou can't play: " + name + "\r" +
              "Please set your screen resolution to 800x600 pixels or higher.");
    return false;
}

namespace {

// The decoded lines of "[Sect1]"; nothing when the file cannot be read.
std::optional<std::vector<std::string>> readCatalogue(const std::string& gamesDatPath)
{
    std::vector<std::string> lines;
    // nullopt means the file couldn't be read; an empty list still counts as a successful read.
    if (!platform::readLines(gamesDatPath, lines))
        return std::nullopt;
    std::vector<std::string> section;
    fnIniSectionLines(section, lines, "[Sect1]");
    // Decoding comes after the section is picked out, because the section name is looked for in
    // the lines as read.
    for (std::string& line : section)
        line = fnDecodeText(line);
    return section;
}

// Holds the early read under its path until fnLoadGameCatalogue takes it. The inner optional is
// readCatalogue's own answer, empty when the file couldn't be read.
platform::WorkAhead<std::string, std::optional<std::vector<std::string>>> gCatalogueAhead;

} // namespace

void fnReadGameCatalogueAhead(const std::string& gamesDatPath)
{
    // The path is captured by value, so the work doesn't depend on the caller's string staying
    // alive.
    gCatalogueAhead.start(gamesDatPath, [gamesDatPath] { return readCatalogue(gamesDatPath); });
}

bool fnLoadGameCatalogue(const std::string& gamesDatPath)
{
    // This test comes before take, so a call made too early doesn't use up the early read.
    if (gMainGame == nullptr)
        return false;
    // Cleared first, so a failed load doesn't leave the old catalogue in place.
    gMainGame->GameCatalogue.clear();
    std::optional<std::optional<std::vector<std::string>>> ahead = gCatalogueAhead.take(gamesDatPath);
    // The outer optional tells whether there was an early read for this path. If there was and it
    // failed, that failure stands and the file isn't tried again; without one, the file is read
    // here and now.
    std::optional<std::vector<std::string>> catalogue = ahead ? std::move(*ahead) : readCatalogue(gamesDatPath);
    if (!catalogue)
        return false;
    gMainGame->GameCatalogue = std::move(*catalogue);
    return true;
}

std::string fnGameTreeTypeKey(int category)
{
    // The order is the category number, starting at 2: category 5 takes index 3,
    // TREE5_KLONDIKE_TYPE. A new entry must go at the end, with the upper limit of 23 below raised
    // to match.
    static const char* const kKeys[] = {"TREE5_CANFIELD_TYPE",     "TREE5_FORTYTHIEVES_TYPE",
                                        "TREE5_FREECELL_TYPE",     "TREE5_KLONDIKE_TYPE",
                                        "TREE5_PAIRING_TYPE",      "TREE5_SIMPLEGAMES_TYPE",
                                        "TREE5_SPIDER_TYPE",       "TREE5_1DECK_TYPE",
                                        "TREE5_2DECK_TYPE",        "TREE5_FAN_TYPE",
                                        "TREE5_BAKERSDOZEN_TYPE",  "TREE5_ROW_TYPE",
                                        "TREE5_PUZZLE_TYPE",       "TREE5_ADDITION_TYPE",
                                        "TREE5_MEMORY_TYPE",       "TREE5_BELEAGUEREDCASTLE_TYPE",
                                        "TREE5_QUEENOFITALY_TYPE", "TREE5_YUKON_TYPE",
                                        "TREE5_MATHEMATICAL_TYPE", "TREE5_SIRTOMMY_TYPE",
                                        "TREE5_NONBUILDERS_TYPE",  "TREE5_STRIPPEDDECK_TYPE"};
    if (category == kCustomCategory)
        return "TREE5_CUSTOMIZED_GAMES";
    if (category >= 2 && category <= 23)
        return kKeys[category - 2];
    return std::string();
}

// On failure value is left untouched, so callers can preset their own default. " -12 " gives -12,
// while blanks alone, a lone sign or "1 2" give false.
bool fnParseFieldNumber(const std::string& text, int& value)
{
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return false;
    const std::string t = text.substr(b, text.find_last_not_of(' ') - b + 1);
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Nine digits reach at most 999999999, which fits an int, so the loop below can't overflow.
    if (i >= t.size() || t.size() - i > 9)
        return false;
    int v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
    }
    value = t[0] == '-' ? -v : v;
    return true;
}
