#pragma once
// Questions about the table under the mouse: which pile and card lie under a point, which card of
// one pile, where a card lies, and which piles a dragged rectangle covers, ranked by overlap. All
// in window coordinates (y as fnCardY gives it); rectangles include their edges.

#include "common/cards.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

// Rectangle 1 is the moving one (a dragged card or run; a reserve in the layout), 2 the fixed one.
bool fnRectsOverlap(int L1, int T1, int R1, int B1, int L2, int T2, int R2, int B2);
// The overlap area as the same tests find it.
std::int32_t fnOverlapArea(int L1, int T1, int R1, int B1, int L2, int T2, int R2, int B2);

// The pile and card under the point. Name is "Mazzo", "Mazzo_Vis", "Mazzo_Waste", "Dest"n,
// "Fila"n or "Appogg"n, or empty (rectangle 0) when there is none. Card is written only where a
// card is found (callers set it to 0 first); the rectangle is that of the card hit.
void fnPileAtPoint(int X, int Y, int& Card, int& Left, int& Top, int& Right, int& Bottom, std::string& Name);

// The same as one value.
struct TPileHit {
    std::string name; // empty when no pile is hit
    TCardId card = 0;
    QRect rect; // the card's rectangle, edges included (QRect's right() and bottom())
};
TPileHit fnFindPileAtPoint(const QPoint& point);

// The card of column or reserve Index (from 0; Prefix "Fila" or "Appogg") under the point, 0 for
// none; CardX, CardY its place (CardY is 0 on entry).
TCardId fnCardInPileAtPoint(const std::string& Prefix, const std::string& PileText, int Index, int X, int Y,
                            int& CardX, int& CardY);

// Whether the card lies on the table where a click reaches it, with its rectangle (0 when not).
bool fnLocateCard(TCardId Card, int& Left, int& Top, int& Right, int& Bottom);

// Up to four drop candidates for the dragged rectangle, best first: largest overlap, then the
// higher kind (6 reserve, 5 foundation, 4 column, 2 waste), then the higher index. Pairs beyond
// the number found are not written. True when at least one was found.
bool fnFindDropTargets(int L, int T, int R, int B, int& Kind1, int& Index1, int& Kind2, int& Index2,
                       int& Kind3, int& Index3, int& Kind4, int& Index4);

// The same as a list (at most four, best first).
struct TDropTarget {
    int kind = 0;  // TPileKind: 2 waste, 4 column, 5 foundation, 6 reserve
    int index = 0; // from 0
    std::int32_t area = 0;
};
std::vector<TDropTarget> fnRankDropTargets(const QRect& dragged);
