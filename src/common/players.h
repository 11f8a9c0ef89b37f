#pragma once
// The player names of the configuration file: section [Users], keys User001 to User020.

#include <string>
#include <vector>

constexpr int kMaxPlayers = 20;

// "User" and the number as three digits: fnPlayerKey(1) is "User001".
std::string fnPlayerKey(int number);

// The non-empty values of the 20 keys, sorted without regard to case (names equal but for case
// in byte order).
void fnReadPlayers(std::vector<std::string>& list);
