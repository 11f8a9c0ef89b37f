#pragma once
// The statistics files that the windows reach: resetting and renaming a player's statistics,
// the single-game values of the results dialog, and the players list of the game chooser. These
// show the hourglass while they work. The window-free parts are in common/stat_files.h.

#include "common/stat_files.h"

#include <string>

class QComboBox;

// Resets statistics in the scope given by game (a number as text), player (trailing spaces
// dropped), allGames and allPlayers: the counters of DATA\STAT.DAT become zero lines and the
// single-game values zero (everything deleted and a new statistics file for all players and all
// games), and the log's lines of the scope are removed (the whole log for all and all). One
// player's reset for all games zeroes every game of that player's single-game values.
void fnResetStatistics(const std::string& folder, const std::string& game, const std::string& player,
                       bool allGames, bool allPlayers);

// The player's statistics take the new name: the key lines of DATA\STAT.DAT, the player's
// sections of the single-game values and the name columns of the log and the score file (both
// names as 30 characters). Missing files are skipped. A new name that cannot stand as a key
// (empty, with '=' or a line break, or beginning with '[') changes nothing.
void fnRenamePlayerStats(const std::string& folder, const std::string& oldName, const std::string& newName);

// For games 0 to 7999: the player's won and lost values of the game set to 0 in
// Data\Stat_uni.dat (created empty when missing). Values that fail their check reset the file
// instead (fnResetSingleGameValues) and nothing is written.
void fnWriteSingleGameValues(int game, const std::string& player);

// For games 0 to 7999: the player's won and lost counts of the game (a missing key counts 0) and
// the plain forms of the two values (see common/stat_files.h). False, after
// fnResetSingleGameValues, when a value fails its check. Other numbers give true and 0 counts.
bool fnReadSingleGameValues(int game, const std::string& player, int& won, int& lost, std::string& wonValue,
                            std::string& lostValue);

// Deletes the single-game values file, says so in an information box, repaints the main window
// and holds the hourglass for two seconds. True.
bool fnResetSingleGameValues();

// The list's items become the players of the configuration file, sorted (fnReadPlayers).
void fnFillPlayersList(QComboBox& list);
