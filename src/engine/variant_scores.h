#pragma once
// Rules of single families of games that the score and the win test read: the adding games'
// target sum and sum tests, and the ascending run of the memory game turned from Ace to King.

#include <string>

// While the text holds the digit d, d := d + 1 (10 becomes 0); then d is appended.
void fnAppendUnusedDigit(int d, std::string& text);
// Five different digits from the digits 3, 5, 8, 10 and 12 of the game number (DealNumber).
void fnDealDigits(std::string& out);
// The sum of the five digits of fnDealDigits, a 0 counting 10.
int fnTargetSum();

// Foundations 1 to 5 each hold one card and their ranks add up to fnTargetSum: score 23 and
// true; otherwise score -52 and false.
bool fnRankSumMatches(int& score);
// The rank sums of columns 1-4, 5-8, 9-12 and 13-16 equal TMainGame.GroupSums 1 to 4: score 48
// and true; otherwise score -52 and false.
bool fnGroupSumsMatch(int& score);

// The run record is reserve 1: the cards turned in the current attempt, in order. A given card
// (3-digit text) is appended first; a record that is then no longer an ascending run from the
// Ace is emptied and the table turned back. The empty text only reads. Result: the run length.
int fnLongestRun(const std::string& card);
