#pragma once
// Card sizes, card sets and the card images. The size letter of the settings fixes the card
// size; the faces are cut from the library's suit pictures ("C" + letter + set + suit, 13 cells
// of the card size: A-5, 6-10, J Q K) or from a card set file of the player's own, which fixes
// the size by its dimensions. The back, the joker and the table images (empty-place marks,
// rank marks, shadow and stack-edge strips) are loaded with them.
//
// The images live in the globals of common/gui/startup.h: gCardImages (53, by fnCardImageIndex,
// the joker at 52), gCardBack, gTableImages (by TTableImage) and gDragImage.

#include <QImage>
#include <string>

// A rectangle as left, top, right, bottom with right and bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
};

// (0, 0, card width, card height) after every size change: the source of every card image.
extern TRect gCardRect;
// Where the drag image was last drawn on the window; one card's size after a size change.
extern TRect gDragRect;

// "S" 85 x 115, "B" 71 x 96 (the default), "M" 59 x 80, "L" 25 x 32.
using TCardSizeLetter = char;
constexpr TCardSizeLetter kDefaultCardSizeLetter = 'B';

// The card size of a letter; false, with w and h untouched, for any other letter.
bool fnCardSizeOfLetter(TCardSizeLetter letter, int& w, int& h);
// The settings' size letter, or "B" when it holds no known letter.
TCardSizeLetter fnCurrentCardSizeLetter();

// The file of the configured card set of the player's own: program folder + "data\custom card
// sets\" + the [Preference] Customized_Cards_Set value + ".crs". A value that names a folder
// gives no file (empty).
std::string fnConfiguredCardSetFile();
// True with the letter when the file exists and is 425 x 1380 (S), 355 x 1152 (B) or 295 x 960
// (M); another size gives letter ' ' and false; a missing file false. An empty name means the
// configured file, and false when none is configured.
bool fnCustomCardSetSize(const std::string& fileName, TCardSizeLetter& letter);

// The size letter and card size, the rectangles, every image, and the drag image as a copy of
// the first face. A card set of the player's own that cannot be used falls back to the built-in
// set without a message.
void fnApplyCardSize();
// The 52 faces (and always the joker); unless facesOnly, also the table images and the back.
// Nothing while the card table is empty.
void fnLoadCardAndTableImages(bool facesOnly);
// Starts decoding, on threads, the library pictures that fnLoadCardAndTableImages(false) would
// decode with the settings as they stand; it takes those that it still needs. The next
// fnApplyCardSize then sets the size and leaves the images to fnSettleCardImages (unless the
// player's own set or deck is in use).
void fnStartDecodingCardImages();
// Loads the images that fnApplyCardSize left owed; nothing when none are. Every reader of the
// images calls it first; start-up calls it once the main window is on the screen.
void fnSettleCardImages();
// The image of an index of gCardImages (fnCardImageIndex), owed ones taken first; null outside
// the list.
QImage* fnCardImage(int index);
// The 13 built-in faces of one suit ('H', 'D', 'C', 'S').
void fnLoadSuitImages(char suitLetter);
// The 52 faces from a card set file; an empty name means the configured one. A missing file or
// one of another size is reported in an information box, and with resetOnFailure the built-in
// set comes back.
void fnLoadCustomCardSet(const std::string& fileName, bool resetOnFailure);
// Back to the built-in set "001" ("003" at 256 colours or fewer), written to the configuration.
void fnResetCardSet();
// gCardBack for the current size and back number (or the player's own back).
void fnLoadCardBack();
// The player's own back (program folder + "data\custom decks\" + name + ".bmp") stretched to the
// card size into the bitmap; a missing file is reported and back 011 is used from then on.
void fnLoadCustomDeckBack(QImage& bitmap);
// At start-up with set "004": a set the library lacks is replaced by "001" ("003").
void fnCheckCardSetResource();

// The table images by place in gTableImages, loaded in this order ("W" + letter + code, then the
// strips).
enum TTableImage : int {
    kTiFoundation = 0,  // 004, empty foundation without a rank mark
    kTiWaste = 1,       // _WASTE
    kTiStockPass = 2,   // 022, empty stock while a pass is left
    kTiMark005 = 3,     // 005
    kTiStockNoPass = 4, // 008
    kTiAnyCard = 5,     // 004 again: an empty column any card may fill
    kTiRankAce = 6,     // 010
    kTiRank2 = 7,       // 012 .. 020: ranks 2 to 10
    kTiRank10 = 15,
    kTiRankJack = 16,  // 006
    kTiRankQueen = 17, // 003
    kTiRankKing = 18,  // 011
    kTiTableau = 19,   // _TABLEAU
    kTiReserve = 20,   // 001
    kTiReserve9 = 21,  // 009
    kTiShadowRight = 22,
    kTiShadowBottom = 23,
    kTiEdgeRight = 24,
    kTiEdgeBottom = 25,
    kTiStockVariant = 26, // 021, loaded when it is drawn
};
constexpr int kTableImageSlots = 27;

// The image at that place; an empty image for a place outside the list.
const QImage& fnTableImage(int index);
// The place of the mark "W" + letter + code ("004", "_WASTE", ...), the first one loaded with that
// code; -1 for a code that is not loaded with the table images.
int fnTableImageOfCode(const std::string& code);
// Loads "W" + letter + "021" into its place (the empty stock of two variants).
void fnLoadStockVariantImage();
