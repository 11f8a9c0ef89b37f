#pragma once
// The pile layout: places every pile of the current game on the table from the free client area
// of the main window, the card size and the game's five layout codes (stock group, foundations,
// tableau, reserves, third pile). A layout code is a row digit followed by a three-digit
// arrangement number ("1001"). The places go to TMainGame (stock group, foundations, reserves)
// and to gTableauX / gTableauY (columns); a coordinate below -9999 means "not on the table".
// Nothing here touches a widget: the caller passes the window's measures and the screen comes
// from table_screen.h.

#include "common/game.h"

#include <array>
#include <string>

// Column i+1 ("Fila" + (i+1)) lies at (gTableauX[i], gTableauY[i]), y in table coordinates
// (fnGetTableauY subtracts the play-area offset). Entries 0..39 are used.
constexpr int kTableauPlaces = 42;
extern std::array<TWord, kTableauPlaces> gTableauX;
extern std::array<TWord, kTableauPlaces> gTableauY;

// The presets that mark a pile as not placed, by group.
constexpr int kOffTableStock = -10000;
constexpr int kOffTableFoundation = -10001;
constexpr int kOffTableTableau = -10002;
constexpr int kOffTableReserve = -10003;
// Below this a coordinate means the pile is not on the table.
constexpr int kOnTableLimit = -9999;
constexpr bool fnIsOnTable(int coordinate)
{
    return coordinate >= kOnTableLimit;
}

// Every pile place set to its off-table preset (stock group, foundations, columns, reserves).
// The table preparation runs it before every layout of a new game.
void fnSetPilesOffTable();

// The layout codes (as fnLayoutCodeOf builds them) and pile counts of the current definition
// (words 355..370).
struct TLayoutCodes {
    std::string stockCode;
    int nStock = 0;
    std::string foundCode;
    int nFound = 0;
    std::string tabCode;
    int nTab = 0;
    std::string resCode;
    int nRes = 0;
    std::string thirdCode;
    int nThird = 0;
};
TLayoutCodes fnGameLayoutCodes();

// Places every pile. Width is the main window's width less its vertical scroll bar, FormHeight
// its height, ClientBottom its client height less 1, Top the top of the play area (the bottom
// edge of the visible toolbar, else 5). At the end TMainGame.PlayAreaOffsetY is the main
// window's scroll position (tableView().mainScrollPosition()) and the layout-end copies of the
// stock group and the foundations are written. Pile counts and indices from the definition are
// clipped to the piles that exist; an arrangement that would read a column that does not exist or
// divide by zero places nothing there.
void fnSetPilePositions(const std::string& StockCode, int nStock, const std::string& FoundCode, int nFound,
                        const std::string& TabCode, int nTab, const std::string& ResCode, int nRes,
                        const std::string& ThirdCode, int nThird, int Width, int FormHeight, int ClientBottom,
                        int Top);

// The same with the codes and counts of the current definition.
void fnLayOutCurrentGame(int Width, int FormHeight, int ClientBottom, int Top);

// ---- For the dedicated table layouts ----

// The working values of one layout pass.
struct TLayoutPass {
    int Wa = 0;           // working width
    int Top = 0;          // top of the play area
    int ClientBottom = 0; // client height less 1
    int FormHeight = 0;
    int m = 0;        // margin
    int N = 0;        // left margin
    int v = 0;        // pile gap
    int row[7] = {};  // rows 1..6 (row[0] = 0)
    int slot[8] = {}; // slots 1..7 (slot[0] unused)
    int w = 0;        // card width
    int h = 0;        // card height
    int SH = 0;       // screen height
    int SW = 0;       // screen width
    int nStock = 0;
    int nFound = 0;
    int nTab = 0;
    int nRes = 0;
    int nThird = 0;
};

// The arrangement number of a layout code (characters 2..4), 0 when they are not a number.
int fnLayoutArrangement(const std::string& code);
// The row digit of a layout code: 0..9, or -1 when the first character is not a digit.
int fnLayoutRowDigit(const std::string& code);
