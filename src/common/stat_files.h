#pragma once
// The statistics files of the Data folder, the parts that need no window: their names, the
// statistics file's creation, the score file's upgrade, the series files, the hidden form of the
// single-game values and the columns of the log lines. Resetting and renaming, which show the
// hourglass, are in app/stat_files.h.

#include "common/settings.h"

#include <optional>
#include <string>

constexpr const char* kStatFileName = "DATA\\STAT.DAT";
constexpr const char* kScoreFileName = "DATA\\STAT_SCR.DAT";
constexpr const char* kLogFileName = "Data\\Stat_log.dat";
constexpr const char* kSingleGameFileName = "Data\\Stat_uni.dat";
constexpr const char* kSeriesFolderName = "DATA\\";
constexpr const char* kSeriesFileName = "Series_e01.dat";

constexpr const char* kStatVersionSection = "Version";
constexpr const char* kStatVersionKey = "Version";
constexpr const char* kStatVersion = "0300";
// Six 6-digit and two 12-digit counters: a player's reset line in the statistics file.
constexpr const char* kZeroCounters = "000000 000000 000000 000000 000000 000000 000000000000 000000000000";

// Score lines: the player's name in characters 39-68. Lines of the versions before 0300 begin
// with '0' and are padded to 89 characters and marked " x".
constexpr int kScoreNameColumn = 39;
constexpr int kOldScoreLineWidth = 89;
constexpr const char* kOldScoreLineMark = " x";
// Log lines: the game number in characters 26-29, the player's name in 82-111.
constexpr int kLogGameColumn = 26;
constexpr int kLogGameWidth = 4;
constexpr int kLogNameColumn = 82;
constexpr int kStatNameWidth = 30;

// Game numbers that have single-game values.
constexpr int kFirstSingleGame = 0;
constexpr int kLastSingleGame = 7999;

// folder + a Windows-style name, resolved.
std::string fnStatPath(const std::string& folder, const char* name);

// A scrambling key of the results: a setting in [Parameters] of the configuration file, the
// given default when it is absent or empty. Keys are kept out of the program's code.
std::string fnScrambleKey(const char* settingKey, const char* defaultValue);
constexpr const char* kKeySingleGameValues = "Single_Game_Values_Key";
constexpr const char* kDefaultSingleGameValuesKey = "Qe7!xT2#pZ9m";

// Creates DATA\STAT.DAT of the folder with "[Version]" and "Version=0300" when it does not exist
// (true); false when it existed or could not be written.
bool fnCreateStatFile(const std::string& folder = fnProgramFolder());

// In the statistics file, every key line whose key is oldName gets newName as its key; the
// version section is left alone. False when the file cannot be read or written or newName
// cannot stand as a key; true also when no line had the old name.
bool fnRenameStatKeys(const std::string& file, const std::string& oldName, const std::string& newName);

// In the single-game values file, the sections of oldName (header lines "[oldName]") become
// sections of newName. False when the file cannot be read or written or newName is empty or
// holds a line break; true also when no section had the old name.
bool fnRenameStatSections(const std::string& file, const std::string& oldName, const std::string& newName);

// When DATA\STAT_SCR.DAT exists: brought to version 0300 when older (old lines padded and
// marked), then the configuration's Cards_Animate and ConfirmQuit holding "S" become "Y".
// Without a score file nothing changes.
void fnUpgradeScoreFile();

// numbered false: some file "Stat_e*.dat" is in DATA (names in any case). numbered true: one of
// "Stat_e00.dat" .. "Stat_e99.dat" is there; when no "Stat_e*.dat" is there at all,
// "Series_e01.dat" is deleted.
bool fnSeriesFileExists(bool numbered);

// ---- Single-game values ----
//
// Stat_uni.dat has one section per player and, per game n with results, the keys "GW-" + n and
// "GL-" + n as 4 digits. A value is 30 characters: the plain form below, scrambled with fnAddKey.
//   1-8   the date of the write, YYYYMMDD
//   9-10  "00"
//   11-16 the count, 6 digits
//   17-20 the game number, 4 digits
//   21-30 fnTextCheck of characters 1-20 followed by the key, 10 digits
// A value moved to another key or game, or edited, fails its check.

constexpr int kSingleGameValueWidth = 30;

// "GW-0012" (won) or "GL-0012" (lost).
std::string fnSingleGameKey(bool won, int game);
// The game of such a key ("GW-0012" gives 12); false for any other key.
bool fnSingleGameOfKey(const std::string& key, int& game);
// The stored (scrambled) text for count; counts outside 0 .. 999999 are clamped.
std::string fnMakeSingleGameValue(int count, int game, const std::string& key);
// Checks and decodes a stored text: its count and its plain form. False when the check fails.
bool fnParseSingleGameValue(const std::string& stored, int game, const std::string& key, int& count,
                            std::string& plain);

// ---- Log lines ----

// The game number of a log line; none when characters 26-29 are not a number.
std::optional<int> fnLogLineGame(const std::string& line);
// The player of a log line: characters 82-111 without trailing spaces.
std::string fnLogLinePlayer(const std::string& line);
// A decimal number with optional sign and surrounding spaces; false for anything else.
bool fnStatNumber(const std::string& text, int& value);
