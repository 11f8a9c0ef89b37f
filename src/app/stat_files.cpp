/*
 * Resets and renames player statistics across the counters, log, score and single-game files, and
 * reads the single-game values with a check. A reset runs through the counters first, then the
 * single-game values, then the log, each narrowed by the same game and player scope. Every read or
 * zeroing of a single-game value goes through readValues, and one value that fails its check makes
 * the caller reset all of them through fnResetSingleGameValues. The last function fills a combo
 * box with the player names.
 */
#include "app/stat_files.h"

#include "common/players.h"
#include "common/text_files.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QComboBox>
#include <algorithm>
#include <vector>

namespace {

constexpr const char* kSingleGameResetText =
    "It appears as if the Internet Single Game Values are incorrect or corrupted.\r"
    "The Internet Single Game Values will be deleted and reset to zero.";
constexpr int kSingleGameResetWaitMs = 2000;
// A default no stored value can hold, so that a missing key is told from an empty one.
constexpr const char* kMissingValue = "\n";

// The hourglass for the length of a scope.
class BusyCursor {
public:
    BusyCursor() { gameWindow().showHourglass(); }
    ~BusyCursor() { gameWindow().restoreCursor(); }
    // Not copyable, so each showHourglass is matched by exactly one restoreCursor.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Lies in the program folder, whatever folder a caller of the reset passes for the other files.
std::string singleGameFile()
{
    return fnStatPath(fnProgramFolder(), kSingleGameFileName);
}

// One stored value: a missing key counts 0 and stands for the plain form of 0.
bool decodeValue(const std::string& stored, int game, const std::string& key, int& count, std::string& plain)
{
    // Only a missing key is replaced. An empty stored value goes on to the parser as it is.
    const std::string value = stored == kMissingValue ? fnMakeSingleGameValue(0, game, key) : stored;
    return fnParseSingleGameValue(value, game, key, count, plain);
}

// The player's two values of the game, checked; the file is made empty first when missing.
bool readValues(int game, const std::string& player, int& won, int& lost, std::string& wonValue,
                std::string& lostValue)
{
    const std::string file = singleGameFile();
    if (!platform::fileExists(file))
        fnCreateEmptyFile(file);
    const std::string wonKey = fnSingleGameKey(true, game);
    const std::string lostKey = fnSingleGameKey(false, game);
    std::vector<std::string> values;
    fnTextFileReadKeys(file, player, {wonKey, lostKey}, {kMissingValue, kMissingValue}, values);
    // Both values are decoded before the results are combined; a direct && would leave the lost
    // count unset when the won value fails.
    const bool wonOk = decodeValue(values[0], game, wonKey, won, wonValue);
    const bool lostOk = decodeValue(values[1], game, lostKey, lost, lostValue);
    return wonOk && lostOk;
}

bool isSingleGame(int game)
{
    return game >= kFirstSingleGame && game <= kLastSingleGame;
}

// The name as the fixed-column files hold it: 30 characters, cut or padded.
std::string nameColumn(const std::string& name)
{
    return fnPadRight(name, kStatNameWidth);
}

// The statistics file's part of a reset.
void resetCounters(const std::string& folder, const std::string& section, bool gameIsNumber, int game,
                   const std::string& player, bool allGames, bool allPlayers)
{
    const std::string stat = fnStatPath(folder, kStatFileName);
    if (!platform::fileExists(stat))
        return;
    // With the full scope no names are needed: the files go as a whole and an empty statistics
    // file is created again.
    if (allGames && allPlayers) {
        fnDeleteFile(stat);
        fnDeleteFile(fnStatPath(folder, kSingleGameFileName));
        fnCreateStatFile(folder);
        return;
    }
    if (!allGames && !allPlayers) {
        fnTextFileWriteKey(stat, section, player, kZeroCounters);
        if (gameIsNumber)
            fnWriteSingleGameValues(game, player);
        return;
    }
    if (allGames) {
        std::vector<std::string> sections;
        fnTextFileSectionNames(stat, sections);
        for (const std::string& s : sections) {
            // This section holds no player counters, so it must not receive a player's key.
            if (platform::toLowerAscii(s) == "version")
                continue;
            fnTextFileWriteKey(stat, s, player, kZeroCounters);
            // Only sections named by a number can have single-game values; fnWriteSingleGameValues
            // then ignores numbers outside its range.
            int n = 0;
            if (fnStatNumber(s, n))
                fnWriteSingleGameValues(n, player);
        }
        return;
    }
    // One game, all players: the keys of the section are the player names. They are read into a
    // list first, so the writes below do not disturb the walk.
    std::vector<std::string> lines;
    fnTextFileSectionLines(stat, section, lines);
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        fnTextFileWriteKey(stat, section, key, kZeroCounters);
        if (gameIsNumber)
            fnWriteSingleGameValues(game, key);
    }
}

// One player, all games: every game of the player's single-game values, whether or not the
// statistics file has a section for it.
void resetPlayersSingleGameValues(const std::string& player)
{
    // The section is named by the player and holds a won and a lost key per game. Two lines can
    // thus name the same game, and the search in games keeps it to one write. Keys with nothing
    // after the '=' are passed over.
    std::vector<std::string> lines;
    fnTextFileSectionLines(singleGameFile(), player, lines);
    std::vector<int> games;
    for (const std::string& line : lines) {
        int game = 0;
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals + 1 < line.size() &&
            fnSingleGameOfKey(line.substr(0, equals), game) &&
            std::find(games.begin(), games.end(), game) == games.end())
            games.push_back(game);
    }
    for (const int game : games)
        fnWriteSingleGameValues(game, player);
}

// The log's part of a reset: the lines of the scope go.
void resetLog(const std::string& folder, bool gameIsNumber, int game, const std::string& player,
              bool allGames, bool allPlayers)
{
    const std::string log = fnStatPath(folder, kLogFileName);
    if (!platform::fileExists(log))
        return;
    if (allGames && allPlayers) {
        fnDeleteFile(log);
        return;
    }
    std::string bytes;
    if (!platform::readFile(log, bytes))
        return;
    // Brought to the form the log holds: a name of 35 characters is compared by its first 30,
    // without trailing blanks.
    const std::string name = fnTrimRight(nameColumn(player));
    std::vector<TextFileLine> kept;
    bool removed = false;
    for (TextFileLine& line : fnSplitTextFileLines(bytes)) {
        // A single game that is not a number matches no log line, so nothing is removed for it.
        const bool inGame = allGames || (gameIsNumber && fnLogLineGame(line.text) == game);
        const bool ofPlayer = allPlayers || fnLogLinePlayer(line.text) == name;
        if (inGame && ofPlayer)
            removed = true;
        else
            kept.push_back(std::move(line));
    }
    // The log is rewritten only when a line has gone.
    if (removed)
        fnReplaceFileContent(log, fnJoinTextFileLines(kept));
}

} // namespace

// The game is ignored when allGames is set, and the player when allPlayers is set. The hourglass
// is restored on the early return as well.
void fnResetStatistics(const std::string& folder, const std::string& game, const std::string& player,
                       bool allGames, bool allPlayers)
{
    BusyCursor cursor;
    const std::string name = fnTrimRight(player);
    // Without a name there is no one player whose lines could be told apart.
    if (name.empty() && !allPlayers)
        return;
    int number = 0;
    const bool gameIsNumber = fnStatNumber(game, number);
    // Sections are named by the plain decimal number ("0012" names section 12).
    const std::string section = gameIsNumber ? std::to_string(number) : game;
    resetCounters(folder, section, gameIsNumber, number, name, allGames, allPlayers);
    if (allGames && !allPlayers)
        resetPlayersSingleGameValues(name);
    resetLog(folder, gameIsNumber, number, name, allGames, allPlayers);
}

void fnRenamePlayerStats(const std::string& folder, const std::string& oldName, const std::string& newName)
{
    BusyCursor cursor;
    const std::string from = fnTrimRight(oldName);
    const std::string to = fnTrimRight(newName);
    // A name that would break the files' lines is not spread through them.
    if (!fnTextFileKeyIsValid(to))
        return;
    // A player is a key in the statistics file, a section in the single-game file and a fixed
    // column in the log and score files, so each needs its own kind of rename. Missing files are
    // skipped.
    const std::string stat = fnStatPath(folder, kStatFileName);
    if (platform::fileExists(stat))
        fnRenameStatKeys(stat, from, to);
    const std::string values = fnStatPath(folder, kSingleGameFileName);
    if (platform::fileExists(values))
        fnRenameStatSections(values, from, to);
    const struct {
        const char* file;
        int column;
    } columns[] = {{kLogFileName, kLogNameColumn}, {kScoreFileName, kScoreNameColumn}};
    for (const auto& c : columns) {
        const std::string file = fnStatPath(folder, c.file);
        // Both names are padded to the same width, so the columns behind them keep their places.
        if (platform::fileExists(file))
            fnTextFileReplaceAtColumn(file, c.column, nameColumn(from), nameColumn(to));
    }
}

// Takes no counts: it sets the player's won and lost values of the game to zero. The stored values
// are read first, and if either fails its check, the whole set is reset instead of these two.
void fnWriteSingleGameValues(int game, const std::string& player)
{
    if (!isSingleGame(game))
        return;
    int won = 0;
    int lost = 0;
    std::string wonValue;
    std::string lostValue;
    if (!readValues(game, player, won, lost, wonValue, lostValue)) {
        fnResetSingleGameValues();
        return;
    }
    const std::string file = singleGameFile();
    for (const bool w : {true, false}) {
        // The zero is made anew for each key, since game and key are part of what is encoded.
        const std::string key = fnSingleGameKey(w, game);
        fnTextFileWriteKey(file, player, key, fnMakeSingleGameValue(0, game, key));
    }
}

// Returns false only when a check failed and the reset has run. A game outside the single-game
// range counts as a success with zero counts and empty values.
bool fnReadSingleGameValues(int game, const std::string& player, int& won, int& lost, std::string& wonValue,
                            std::string& lostValue)
{
    won = 0;
    lost = 0;
    wonValue.clear();
    lostValue.clear();
    if (!isSingleGame(game))
        return true;
    if (readValues(game, player, won, lost, wonValue, lostValue))
        return true;
    // One count may have been decoded before the other failed, so both go back to zero.
    won = 0;
    lost = 0;
    fnResetSingleGameValues();
    return false;
}

bool fnResetSingleGameValues()
{
    fnDeleteFile(fnStatPath(fnProgramFolder(), "DATA\\STAT_UNI.DAT"));
    fnInfoBox(kSingleGameResetText);
    gameWindow().updateMainForm();
    // Created after the message box, so this hourglass spans just the wait.
    BusyCursor cursor;
    fnWait(kSingleGameResetWaitMs);
    return true;
}

void fnFillPlayersList(QComboBox& list)
{
    std::vector<std::string> players;
    fnReadPlayers(players);
    // Emptied first, so filling the list again does not repeat names.
    list.clear();
    for (const std::string& p : players)
        list.addItem(platform::fromCp1252(p));
}
