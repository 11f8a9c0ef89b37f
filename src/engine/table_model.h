#pragma once
// The table as text: every pile is one line of 3-digit card ids (bottom first, "000" a gap) in
// one of four lists whose number of lines never changes; a card's face lives in its card-table
// line. Piles are addressed by name ("Mazzo", "Mazzo_Vis", "Dest"+n, "Fila"+n, "Appogg"+n,
// "Mazzo_Waste"/"Waste" for the third pile), by TPileCode and by TPileKind. The primitives here
// never check rules; a name or index that names no pile touches nothing.

#include "common/cards.h"

#include <string>
#include <vector>

using TPileList = std::vector<std::string>;

constexpr int kStockLines = 3; // 0 "Mazzo", 1 "Mazzo_Vis", 2 the third pile
constexpr int kFoundationLines = 16;
constexpr int kTableauLines = 40;
constexpr int kReserveLines = 10;

extern TPileList gStockPiles;
extern TPileList gFoundationPiles;
extern TPileList gTableauPiles;
extern TPileList gReservePiles;

// The four groups in the order stock, foundations, tableau, reserves (also the snapshot and
// history order).
enum TPileGroup { kGroupStock = 0, kGroupFoundations = 1, kGroupTableau = 2, kGroupReserves = 3 };
constexpr int kPileGroupCount = 4;
constexpr int kPileGroupLines[kPileGroupCount] = {kStockLines, kFoundationLines, kTableauLines,
                                                  kReserveLines};

// A copy of the four pile lists (fnSavePiles / fnRestorePiles).
extern TPileList gPileSnapshot[kPileGroupCount];

// The live list of a group.
TPileList& fnPileGroup(int group);

// Start-up: every list gets its number of empty lines (also the snapshot lists).
void fnInitPiles();

// TPileCode: -99 stock, -98 waste, -1..-16 foundations, 1..40 columns, -21..-30 reserves, 0 none.
using TPileCode = int;
constexpr TPileCode kCodeNone = 0;
constexpr TPileCode kCodeStock = -99;
constexpr TPileCode kCodeWaste = -98;

// TPileKind.
using TPileKind = int;
constexpr TPileKind kKindOther = 0;
constexpr TPileKind kKindStock = 1;
constexpr TPileKind kKindWaste = 2;
constexpr TPileKind kKindThirdPile = 3;
constexpr TPileKind kKindTableau = 4;
constexpr TPileKind kKindFoundation = 5;
constexpr TPileKind kKindReserve = 6;
constexpr TPileKind kKindNotFound = 255;

// Name prefixes and fixed names.
inline constexpr const char* kStockName = "Mazzo";
inline constexpr const char* kWasteName = "Mazzo_Vis";
inline constexpr const char* kThirdPileStockName = "Mazzo_Waste"; // target of a stock press
inline constexpr const char* kThirdPileMoveName = "Waste";        // target of a move
inline constexpr const char* kFoundationPrefix = "Dest";
inline constexpr const char* kAutoplayFoundationPrefix = "Dest_Autoplay";
inline constexpr const char* kTableauPrefix = "Fila";
inline constexpr const char* kReservePrefix = "Appogg";

// "Dest" + 1 -> "Dest1".
std::string fnPileName(const char* prefix, int number);
// The pile number after the prefix: one or two decimal digits ("Dest1", "Dest01"), 1..max; 0 when
// the name does not begin with the prefix, the rest is not one or two digits, or the number is
// out of range.
int fnPileNumberOf(const std::string& name, const char* prefix, int max);
// The line of a named pile: "Mazzo", "Mazzo_Vis", "Dest"+n, "Fila"+n, "Appogg"+n; nullptr for any
// other name (the third pile included) or a number outside the list.
std::string* fnPileLineByName(const std::string& name);

TPileKind fnPileKindOfName(const std::string& name);

// Number of cards of a line (gaps counted) and the card at place i (from 0); 0 beyond the line or
// for a field that is not a number.
int fnPileCount(const std::string& line);
TCardId fnPileCardAt(const std::string& line, int i);
TCardId fnPileTopCard(const std::string& line);

// Face flags. A card outside 1..108 or the table has no face line and is left alone.
void fnSetCardFace(std::vector<std::string>& cardTable, TCardId card, char flag);
bool fnIsFaceDown(TCardId card);
// n >= 1 the top n cards get the flag; -1 up/down from the bottom; -2 down/up; -3 bottom up,
// others down; other modes nothing. Gaps keep their places but get no flag.
void fnSetPileFaces(const std::string& line, int mode, char flag);

constexpr char kNoFlag = '\0';

// Adding cards. Card 0 appends a gap; a flag (not kNoFlag) sets the card's face.
void fnPileAddCard(TPileList& list, int index, TCardId card, char flag);
void fnPileAddCardByName(const std::string& name, TCardId card, char flag);

// Removing. Mode 0 test, 1 delete, 2 blank ("000"), 3 delete and drop a gap just before it.
bool fnPileRemoveCard(TPileList& list, int index, TCardId card, int mode);
TPileKind fnRemoveCardFromPiles(TCardId card, int mode);
TPileKind fnRemoveCard(TCardId card);
TPileKind fnBlankCard(TCardId card);
void fnRemoveCardStack(TCardId card);

// Finding.
TPileCode fnFindCardPile(TCardId card);
bool fnIsTopCard(TCardId card);
bool fnPileCutStack(TPileList& list, int index, TCardId card, bool cut, std::vector<std::string>& out);
bool fnFindCardStack(std::vector<std::string>& out, TCardId card, bool cut);
void fnGetCardStack(std::vector<std::string>& out, TCardId card);

// Whole-table questions over the game's columns (definition word 368).
int fnLongestColumn();
bool fnNoFaceDownInTableau();
int fnColumnPileKind(int columnIndex);

// Snapshot and repaint.
void fnSavePiles();
void fnRestorePiles();
void fnPaintSourceWithoutCard(TCardId card, bool singleCard);
bool fnRestoreCardArea(TCardId card);
