#pragma once
// The one game object: screen places of the stock group, foundations and reserves, the 16-bit
// state words the engine, the table and the main window share, and the game catalogue (one line
// per game of GAMES.DAT, as decoded). The fields keep their order so that "word n" (counted
// from DestX[0]) is the field the rest of the program refers to; game.cpp checks the offsets.

#include <cstdint>
#include <string>
#include <vector>

using TWord = std::int16_t;

// The program's family name and version, as the captions, boxes and the about box show them.
constexpr const char* kProgramTitle = "Tornvale 2001";
constexpr const char* kProgramVersion = "6.2";

// The program's words are 16 bits; a value stored into one wraps as it always has.
constexpr TWord fnToWord(int value)
{
    return static_cast<TWord>(value);
}

// A place at or below this marks a pile that is not on the table.
constexpr int kOffTable = -10000;
// Game numbers from here on are custom games (DATA\GAM_CUST.DAT); never in the catalogue.
constexpr int kFirstCustomGame = 8000;
constexpr int kCustomCategory = 800;

// Catalogue line columns (positions from 1): category 1-3, number 5-7, small-screen flag 9,
// name 11-60.
constexpr int kCatalogueLineLength = 60;
constexpr int kCatalogueNameWidth = 50;

class TMainGame {
public:
    // Words 0..63: places.
    TWord DestX[17]{};   // foundation i ("Dest" + (i+1)); 16 used
    TWord DestY[17]{};   // stored without the play-area offset
    TWord AppoggX[11]{}; // reserve i ("Appogg" + (i+1)); 10 used
    TWord AppoggY[11]{};
    TWord MazzoX[4]{}; // 0 stock, 1 waste, 2 third pile; 3 unused
    TWord MazzoY[4]{};

    // Words 64..122: state words.
    TWord FanStepVUp{};   // 64
    TWord FanStepHUp{};   // 65
    TWord FanStepVDown{}; // 66
    TWord FanStepHDown{}; // 67
    TWord Unused68_70[3]{};
    TWord CloseAfterWinAnimation{}; // 71
    TWord SideBySideGap{};          // 72
    TWord StockPassesDone{};        // 73
    TWord CardSizeSwitched{};       // 74
    TWord SquaredStepX{};           // 75
    TWord SquaredStepY{};           // 76
    TWord Unused77{};
    TWord MovedSincePress{}; // 78
    TWord Unused79_81[3]{};
    TWord SmallScreenAdviceShown{}; // 82
    TWord SmallStepX{};             // 83
    TWord SmallStepY{};             // 84
    TWord PressX{};                 // 85
    TWord PressY{};                 // 86
    TWord Unused87{};
    TWord FullRedrawDone{};   // 88
    TWord StockDealPending{}; // 89
    TWord PlayAreaOffsetY{};  // 90
    TWord FillStepCounter{};  // 91
    TWord Unused92{};
    TWord LowestDrawnY{};  // 93
    TWord DraggedCard{};   // 94
    TWord RunSourceCard{}; // 95
    TWord Unused96_97[2]{};
    TWord CardSizeAdviceShown{}; // 98
    TWord TurnBackCount{};       // 99
    TWord JokerValueState{};     // 100
    TWord RowWrapGapX{};         // 101
    TWord RowWrapGapY{};         // 102
    TWord HighlightMark{};       // 103
    TWord RandomGameType{};      // 104
    TWord AutoPlayAllGames{};    // 105
    TWord LastDragPointX{};      // 106
    TWord LastDragPointY{};      // 107
    TWord FastSearchType{};      // 108
    TWord Unused109_111[3]{};
    TWord FillMoveRunning{}; // 112
    TWord Unused113_114[2]{};
    TWord StatisticsDisabled{}; // 115
    TWord MoveMade{};           // 116
    TWord Unused117{};
    TWord GroupSums[4]{};   // 118..121
    TWord LoadedFaceMode{}; // 122

    // Places as the pile layout left them (x, y less the scroll position, y).
    TWord LayoutMazzoX[4]{};
    TWord LayoutMazzoScreenY[4]{};
    TWord LayoutMazzoY[4]{};
    TWord LayoutDestX[17]{};
    TWord LayoutDestScreenY[17]{};
    TWord LayoutDestY[17]{};

    std::vector<std::string> GameCatalogue; // one decoded line per game
    std::vector<std::string> SpareList;

    void Init();
    void Done();

    // Word n counted from DestX[0] (0..122); nullptr outside.
    TWord* Word(int n);

    // Place accessors, index from 0. The y getters subtract PlayAreaOffsetY. An index outside
    // the piles reads as off the table and is not stored.
    int GetMazzoX(int i) const;
    int GetMazzoY(int i) const;
    void SetMazzoX(int i, int value);
    void SetMazzoY(int i, int value);
    int GetDestX(int i) const;
    int GetDestY(int i) const;
    void SetDestX(int i, int value);
    void SetDestY(int i, int value);
    int GetAppoggX(int i) const;
    int GetAppoggY(int i) const;
    void SetAppoggX(int i, int value);
    void SetAppoggY(int i, int value);

    // The top card of "Mazzo", "Mazzo_Vis", "Dest"+n, "Fila"+n, "Appogg"+n; 0 when empty or no
    // such pile. (Defined with the pile lists in engine/table_model.cpp.)
    int TopCardOf(const std::string& pileName) const;
    // The card is the top of one of the game's tableau columns (word 368 of the definition).
    bool IsTableauTop(int card) const;

    // Catalogue look-ups. The index look-up tries the line at index n first, then scans.
    int GameNumberOf(const std::string& name) const; // -1 when no line has the name
    std::string GameNameOf(int number) const;        // empty when absent or custom
    int GameCategoryOf(int number) const;            // 800 for custom, -1 when absent
    int GameIndexOf(int number) const;               // -1 when absent or custom

    // DATA\GAM_CUST.DAT in the program folder (settings field ProgramFolder). False without it.
    bool ReadCustomGames(std::vector<std::string>& names, std::vector<std::string>& numbers,
                         std::vector<std::string>& bases, std::vector<std::string>& rules) const;
    // Every catalogue name (as it stands) and custom name (trimmed), sorted without case.
    void AllGameNames(std::vector<std::string>& list) const;
    // base := -1 unless a record of that number is found; ruleLine := its second line. Always true.
    bool CustomGameBase(int number, int& base, std::string& ruleLine) const;
    // False (after the message) when the screen is narrower than 650 pixels and the game, or a
    // custom game's base, is marked as needing a wider screen.
    bool CheckScreenSize(int number, int screenWidth) const;
};

extern TMainGame* gMainGame;

// Start-up: the catalogue := the decoded lines of section "[Sect1]" of the game list file, in
// file order. False (catalogue left empty) when the file cannot be read.
bool fnLoadGameCatalogue(const std::string& gamesDatPath);
// Reads and decodes that file on a thread now; the next fnLoadGameCatalogue of the same file
// takes what it read.
void fnReadGameCatalogueAhead(const std::string& gamesDatPath);

// A number as the program's files hold it in a fixed field: decimal digits with an optional
// sign, blanks around them allowed (at most 9 digits); false for anything else.
bool fnParseFieldNumber(const std::string& text, int& value);

// The resource name of the bitmap for a folder of games; empty for an unknown category.
std::string fnGameTreeTypeKey(int category);
