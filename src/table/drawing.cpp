/*
 * Paints cards, whole piles, stack edges and empty places on the window, on gTableBuffer or on
 * both. Callers give window coordinates, and yOn adds the scroll position when the target is one
 * of the buffers, so the same routines serve both. fnDrawTable is the full redraw; fnDrawPileTop,
 * fnDrawPile and fnRedrawAfterMove repaint single piles. Rounded corners are made by copying the
 * pixels that lie beneath a card, so gBackgroundBuffer must be painted first and lower cards drawn
 * before higher ones. Placeholders, the deal and the labels go through drawingHooks(), which can
 * be exchanged.
 */
#include "table/drawing.h"

#include "common/card_geometry.h"
#include "common/game.h"
#include "common/gui/startup.h"
#include "common/gui/util_gui.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "engine/table_view.h"
#include "platform/clock.h"
#include "table/background.h"
#include "table/card_positions.h"
#include "table/pile_layout.h"
#include "table/table_invalidate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

using platform::Canvas;

namespace {
constexpr int kReserveDrawnWhole = -11;
constexpr int kArrowArrangement = 172;
constexpr int kSumVariant = 57;
// The two group codes that fnDrawStackThickness accepts; it draws nothing for other values.
constexpr int kStockGroupEdges = 0;
constexpr int kFoundationEdges = 5;
constexpr int kStockLine = 0;
constexpr int kWasteLine = 1;
constexpr int kThirdPileLine = 2;
// A pile text is a row of three-character fields, one for each slot, lowest card first: "012045"
// holds two cards.
constexpr int kFieldWidth = 3;
constexpr QRgb kSilver = 0xFFC0C0C0u;

// Placeholder kinds.
constexpr int kMarkStock = 1;
constexpr int kMarkWaste = 2;
constexpr int kMarkFoundation = 3;
// Used by fnDrawCard when it is asked for a number below kFirstCard and kWordClickSelect is set.
constexpr int kMarkNone = 4;
constexpr int kMarkReserve = 5;
constexpr int kMarkColumn = 6;
constexpr int kMarkThirdPile = 7;

// Deal origins.
constexpr int kOriginStock = 1;
// For a deal from this origin fnDrawTable leaves out the first reserve; for kOriginColumn it
// leaves out the first column when it deals row by row.
constexpr int kOriginReserve = 2;
constexpr int kOriginColumn = 6;

TableDrawingHooks gPlainHooks;
// Borrowed and not owned: whoever installs hooks must keep them alive until others take their
// place. While it is null, gPlainHooks serves.
TableDrawingHooks* gInstalledHooks = nullptr;

int word(int w)
{
    return fnDefWord(w);
}

bool onTable(int x, int y)
{
    // Both coordinates are tested, so a place with just one of them off the table counts as no
    // place.
    return fnIsOnTable(x) && fnIsOnTable(y);
}

bool isBuffer(const Canvas& c)
{
    return c.isOn(gTableBuffer) || c.isOn(gBackgroundBuffer);
}

// y on the canvas for a window y.
int yOn(const Canvas& c, int y)
{
    // With a scroll position of 40, window row 100 is row 140 in gTableBuffer or gBackgroundBuffer
    // and stays row 100 on the window.
    return isBuffer(c) ? y + fnScrollPosition() : y;
}

TRect cardRectAt(int x, int y)
{
    return {x, y, x + gCardWidth, y + gCardHeight};
}

// Repaints of the window wait until the whole operation has drawn.
class WindowBatch {
public:
    explicit WindowBatch(const Canvas& c)
    {
        // Images and buffers have no surface and get no batch, so a drawing function can open one
        // without asking what its canvas is. The batch ends with this object's scope.
        if (c.surface() != nullptr)
            batch_.emplace(*c.surface());
    }

private:
    std::optional<platform::WindowSurface::Batch> batch_;
};

void raiseLowestDrawn(int y)
{
    if (gMainGame == nullptr)
        return;
    // LowestDrawnY is kept in table coordinates, so the scroll position is added whatever the
    // canvas was. A window y of 500 with a card height of 96 and a scroll of 40 gives 636. The
    // value only rises here; fnDrawTable sets it back to 0.
    const int reached = y + gCardHeight + fnScrollPosition();
    if (reached > gMainGame->LowestDrawnY)
        gMainGame->LowestDrawnY = fnToWord(reached);
}

int cardsIn(const std::string& line)
{
    // The division drops an incomplete last field, so seven characters count as two cards.
    return static_cast<int>(line.size()) / kFieldWidth;
}

// The card at slot k of a pile text; 0 for a gap, a short text or a field that is no number.
TCardId cardAt(const std::string& text, int k)
{
    // Slot 2 starts at character 6 and needs a text of at least 9 characters.
    const std::size_t pos = static_cast<std::size_t>(k) * kFieldWidth;
    if (k < 0 || text.size() < pos + kFieldWidth)
        return kNoCard;
    const int v = fnCardField(text, pos);
    return v == kNotACardField || v < 0 ? kNoCard : v;
}

bool isFaceUp(TCardId card)
{
    // Card numbers start at 1 and the lines of gCardTable at 0. A number outside the table, or a
    // line too short to hold the face mark, counts as face up.
    const int i = card - 1;
    if (i < 0 || i >= static_cast<int>(gCardTable.size()))
        return true;
    const std::string& line = gCardTable[static_cast<std::size_t>(i)];
    return line.size() <= kCardFacePos || line[kCardFacePos] != kFaceDown;
}

QImage* cardImage(TCardId card)
{
    return fnCardImage(fnCardImageIndex(card));
}

void placeholder(int kind, int x, int y, int pileIndex, Canvas& canvas)
{
    // Places off the table are dropped here, so callers may pass them on unchecked.
    if (onTable(x, y))
        drawingHooks().drawPlaceholder(kind, x, y, pileIndex, canvas);
}

// Both places at once: the window and gTableBuffer.
template <typename Draw> void onWindowAndBuffer(Draw draw)
{
    // The callable runs twice, once for each target, so it must draw on the canvas it is given and
    // keep nothing from the first run that would change the second.
    Canvas window = fnWindowCanvas();
    Canvas buffer = fnTableCanvas();
    {
        WindowBatch batch(window);
        draw(window);
    }
    draw(buffer);
}

// A rectangle of gBackgroundBuffer copied to the same place of the canvas.
void eraseFromBackground(Canvas& canvas, const TRect& r)
{
    // An empty or inverted rectangle erases nothing, so callers can compute areas without testing
    // them.
    if (gBackgroundBuffer == nullptr || r.width() <= 0 || r.height() <= 0)
        return;
    // The source row is always scrolled, because gBackgroundBuffer covers the whole table; the
    // target row is scrolled only when yOn finds a buffer.
    const int p = fnScrollPosition();
    canvas.copyFrom(QRect(r.Left, yOn(canvas, r.Top), r.width(), r.height()), *gBackgroundBuffer,
                    QPoint(r.Left, r.Top + p));
}

int stockGroupX(int i)
{
    // The present place of the pile's top card. fnDrawStackThickness moves it up and left of
    // stockGroupBase by the width of the edges, so it has to be read after that call.
    return gMainGame != nullptr ? gMainGame->GetMazzoX(i) : kOffTable;
}

int stockGroupY(int i)
{
    return gMainGame != nullptr ? gMainGame->GetMazzoY(i) : kOffTable;
}

TRect stockGroupBase(int i)
{
    // An index outside 0 to 2 gives a rectangle off the table, which fnRestoreCornersOnCanvas then
    // ignores.
    if (gMainGame == nullptr || i < 0 || i >= 3)
        return cardRectAt(kOffTable, kOffTable);
    return cardRectAt(gMainGame->LayoutMazzoX[i], gMainGame->LayoutMazzoScreenY[i]);
}

TRect foundationBase(int i)
{
    if (gMainGame == nullptr || i < 0 || i >= kFoundationLines)
        return cardRectAt(kOffTable, kOffTable);
    // The place of the lowest card, which does not move when the foundation grows thicker.
    return cardRectAt(gMainGame->LayoutDestX[i], gMainGame->LayoutDestScreenY[i]);
}

// The corner pixels, as offsets from the rectangle's top-left corner.
struct CornerPoint {
    int dx, dy;
};
std::array<CornerPoint, 3> cornerGroup(unsigned group, const TRect& r)
{
    // The outermost pixel must stay first in each group, because small cards use just that one.
    // For a 71 x 96 card the bottom-right group is (70, 95), (69, 95) and (70, 94).
    const int w = r.width(), h = r.height();
    switch (group) {
    case kCornerTopLeft:
        return {{{0, 0}, {1, 0}, {0, 1}}};
    case kCornerTopRight:
        return {{{w - 1, 0}, {w - 2, 0}, {w - 1, 1}}};
    case kCornerBottomLeft:
        return {{{0, h - 1}, {1, h - 1}, {0, h - 2}}};
    default:
        return {{{w - 1, h - 1}, {w - 2, h - 1}, {w - 1, h - 2}}};
    }
}

constexpr int kSinglePixelWidth = 25;

int pointsPerGroup(int width)
{
    // A width of exactly 25 gets one pixel for each corner; any other width gets three.
    return width == kSinglePixelWidth ? 1 : 3;
}

void copyGroup(Canvas& dest, const TRect& d, const Canvas& src, const TRect& s, unsigned group)
{
    if (d.width() <= 0 || d.height() <= 0)
        return;
    const int dTop = yOn(dest, d.Top), sTop = yOn(src, s.Top);
    // The offsets come from the destination's size and are used on the source too, so both
    // rectangles must have the same size for the corners to match.
    const auto points = cornerGroup(group, d);
    const int n = pointsPerGroup(d.width());
    for (int i = 0; i < n; ++i) {
        const auto [dx, dy] = points[static_cast<std::size_t>(i)];
        QRgb c = 0;
        // A pixel the source cannot give leaves the destination pixel as it was.
        if (src.pixelAt(s.Left + dx, sTop + dy, c))
            dest.setPixel(d.Left + dx, dTop + dy, c);
    }
}

void setGroup(Canvas& dest, const TRect& d, unsigned group, QRgb color, int cardWidth)
{
    const int dTop = yOn(dest, d.Top);
    const auto points = cornerGroup(group, d);
    // The number of points follows cardWidth and not the rectangle, which may have a different
    // width.
    const int n = pointsPerGroup(cardWidth);
    for (int i = 0; i < n; ++i) {
        const auto [dx, dy] = points[static_cast<std::size_t>(i)];
        dest.setPixel(d.Left + dx, dTop + dy, color);
    }
}

// The edge width of a stack of n cards, at most the limit.
int edgeWidth(int cards, int limit)
{
    // No card or one card has no edge. Two or three cards give 1, 7 cards give 2 and 52 cards give
    // 52 / 7 + 1 = 8. A foundation, limited to 2, reaches its full edge at 7 cards.
    int d = 0;
    if (cards == 2)
        d = 1;
    else if (cards > 2)
        d = cards / 7 + 1;
    return std::min(d, limit);
}

const std::string& stockGroupLine(int i)
{
    return fnPileLineAt(gStockPiles, i);
}

// The name of a pile and its number, from a name with a prefix.
int numberOf(const std::string& name, const char* prefix, int max)
{
    // The result counts from 1 and 0 means that the name does not match, so callers test for 0 and
    // then subtract 1 to get an index.
    return fnPileNumberOf(name, prefix, max);
}

bool settingIsNo(SettingField f)
{
    return fnGetSetting(f) == "N";
}

// The face or back of a pile's top card, raised, as the stock group shows it.
void drawStockGroupTop(int line, TCardId top, bool faceDown, int kind, Canvas& canvas)
{
    // Reads the place that fnDrawStackThickness has set, so the edges must be handled before the
    // top is drawn.
    const int x = stockGroupX(line), y = stockGroupY(line);
    if (faceDown)
        fnDrawCardBack(x, y, gCardHeight, true, canvas);
    else
        fnDrawCard(top, x, y, kind, -1, canvas, true);
}

} // namespace

// --- Canvases --------------------------------------------------------------------------------------

const std::string& fnPileLineAt(const TPileList& list, int index)
{
    // Static, so that the returned reference stays valid. An index out of range reads as an empty
    // pile, which spares callers the range check.
    static const std::string kEmpty;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : kEmpty;
}

platform::WindowSurface& fnWindowSurface()
{
    static platform::WindowSurface surface;
    static bool prepared = false;
    if (!prepared) {
        // Set before the setup runs, so a call that comes back here meanwhile does not start it
        // again.
        prepared = true;
        // What the window was given must be on the screen before a busy wait begins.
        platform::setFlushHook([] { fnWindowSurface().flush(); });
        // The buffers are made and freed with the program's globals, so the surface looks them
        // up at each use; a background still being painted ahead on its thread is waited for.
        surface.setBacking(
            [] {
                fnFinishTableBackground();
                return gTableBuffer;
            },
            [] { return fnScrollPosition(); });
    }
    fnFinishTableBackground(); // before the buffer's size is read below
    // Checked on each call, so the surface follows the table form when that changes.
    if (surface.widget() != fnTableForm())
        surface.setWidget(fnTableForm());
    // Without a usable buffer the surface keeps the size it had.
    if (gTableBuffer != nullptr && !gTableBuffer->isNull() && surface.size() != gTableBuffer->size())
        surface.resize(gTableBuffer->width(), gTableBuffer->height());
    return surface;
}

Canvas fnWindowCanvas()
{
    return fnWindowSurface().canvas();
}

Canvas fnTableCanvas()
{
    // The wait must come before the pointer is used, since the background thread may still be
    // painting.
    fnFinishTableBackground();
    return Canvas(gTableBuffer);
}

Canvas fnBackgroundCanvas()
{
    fnFinishTableBackground();
    return Canvas(gBackgroundBuffer);
}

int fnScrollPosition()
{
    return tableView().mainScrollPosition();
}

TableDrawingHooks& drawingHooks()
{
    return gInstalledHooks != nullptr ? *gInstalledHooks : gPlainHooks;
}

TableDrawingHooks* installDrawingHooks(TableDrawingHooks* h)
{
    // The previous hooks are returned so that a caller can put them back later; installing null
    // brings back the plain ones.
    TableDrawingHooks* previous = gInstalledHooks;
    gInstalledHooks = h;
    return previous;
}

platform::TColor fnDefaultTableColor()
{
    // This large start value stands when there is neither a form nor a screen to ask, as under a
    // plain QCoreApplication, and leads to the darker green.
    int colors = 999999999;
    if (QWidget* form = fnTableForm())
        colors = fnColorCount(*form);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            colors = fnColorCount(*screen);
    return colors > kFewColors ? 0x006000 : 0x008000;
}

void TableDrawingHooks::applyBackground(Canvas& canvas)
{
    const QColor green = platform::colorOf(fnDefaultTableColor());
    canvas.setBrush(green);
    canvas.fillRect(QRect(0, 0, canvas.width(), canvas.height()));
    // The background buffer gets the same colour, because erased areas and card corners are copied
    // from it and would otherwise show up against the canvas.
    if (gBackgroundBuffer != nullptr)
        gBackgroundBuffer->fill(green);
}

// --- Corner groups ---------------------------------------------------------------------------

void fnCopyCorners(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas, const TRect& source,
                   unsigned groups)
{
    // groups is a set of bits, and each corner whose bit is set is copied on its own. Either
    // canvas may be a buffer, as copyGroup scrolls the two sides separately.
    WindowBatch batch(destCanvas);
    for (unsigned g : {kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight})
        if ((groups & g) != 0)
            copyGroup(destCanvas, dest, sourceCanvas, source, g);
}

void fnCopyCornerPixels(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                        const TRect& source)
{
    fnCopyCorners(destCanvas, dest, sourceCanvas, source, kCornersAll);
}

void fnCopyTopCorners(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas, const TRect& source)
{
    fnCopyCorners(destCanvas, dest, sourceCanvas, source, kCornersTop);
}

void fnCopyBottomCorners(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                         const TRect& source)
{
    fnCopyCorners(destCanvas, dest, sourceCanvas, source, kCornersBottom);
}

void fnCopyBottomCornersRaised(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                               const TRect& source)
{
    WindowBatch batch(destCanvas);
    copyGroup(destCanvas, dest, sourceCanvas, source, kCornerBottomLeft);
    // A raised card lies on drawn stack edges, so its bottom-right corner borders on the edges and
    // not on the table; it takes silver instead of the background.
    setGroup(destCanvas, dest, kCornerBottomRight, kSilver, dest.width());
}

void fnCopyBottomRightCorner(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                             const TRect& source)
{
    fnCopyCorners(destCanvas, dest, sourceCanvas, source, kCornerBottomRight);
}

void fnCopyCornersRightFan(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                           const TRect& source)
{
    WindowBatch batch(destCanvas);
    // In a fan to the right the left corners lie over the card before, so they come from the
    // canvas being drawn. The right corners reach past that card and take what gTableBuffer holds
    // there.
    const Canvas buffer = fnTableCanvas();
    copyGroup(destCanvas, dest, sourceCanvas, source, kCornerTopLeft);
    copyGroup(destCanvas, dest, sourceCanvas, source, kCornerBottomLeft);
    copyGroup(destCanvas, dest, buffer, source, kCornerTopRight);
    copyGroup(destCanvas, dest, buffer, source, kCornerBottomRight);
}

void fnCopyCornersLeftFan(Canvas& destCanvas, const TRect& dest, const Canvas& sourceCanvas,
                          const TRect& source)
{
    WindowBatch batch(destCanvas);
    // The mirror of the right fan: here the right corners lie over the card before, and the left
    // ones come from gTableBuffer.
    const Canvas buffer = fnTableCanvas();
    copyGroup(destCanvas, dest, sourceCanvas, source, kCornerTopRight);
    copyGroup(destCanvas, dest, sourceCanvas, source, kCornerBottomRight);
    copyGroup(destCanvas, dest, buffer, source, kCornerTopLeft);
    copyGroup(destCanvas, dest, buffer, source, kCornerBottomLeft);
}

void fnSetCornerPixels(Canvas& canvas, const TRect& rect, QRgb color, int cardWidth)
{
    WindowBatch batch(canvas);
    for (unsigned g : {kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight})
        setGroup(canvas, rect, g, color, cardWidth);
}

// --- Cards -----------------------------------------------------------------------------------------

void fnDrawCard(TCardId card, int x, int y, int pileKind, int pileIndex, Canvas& canvas, bool raised)
{
    // A card without a place on the table is not drawn anywhere, and raises nothing.
    if (!onTable(x, y))
        return;
    QImage* image = card >= kFirstCard ? cardImage(card) : nullptr;
    if (card < kFirstCard) {
        // A number below kFirstCard draws no card; a placeholder marks the spot in games with
        // kWordClickSelect set.
        if (word(kWordClickSelect) != 0)
            placeholder(kMarkNone, x, y, pileIndex, canvas);
    } else if (image != nullptr && !image->isNull()) {
        const TRect d = cardRectAt(x, y);
        // The corners are written into the shared card image itself, which is then copied whole.
        // It keeps the corners of its last place, so each path below has to set all four again
        // before the copy.
        Canvas imageCanvas(image);
        const TRect source{0, 0, gCardWidth, gCardHeight};
        const int fan = word(kWordTableauFan);
        const bool fanned =
            fan == kFanRight || fan == kFanSmallSteps || fan == kFanLeft || word(kWordSplitTableau) != 0;
        if (pileKind == kKindTableau && fanned) {
            // With kFanSplit the columns can spread in different ways, so the kind is asked for
            // this column.
            const int g = fan == kFanSplit ? fnColumnFanKind(pileIndex) : fan;
            if (g == kFanRight || g == kFanSmallSteps)
                fnCopyCornersRightFan(imageCanvas, source, canvas, d);
            else
                fnCopyCornersLeftFan(imageCanvas, source, canvas, d);
        } else {
            // The top corners show what lay under the card; nothing lies below its bottom ones.
            fnCopyTopCorners(imageCanvas, source, canvas, d);
            const Canvas background = fnBackgroundCanvas();
            if (raised)
                fnCopyBottomCornersRaised(imageCanvas, source, background, d);
            else
                fnCopyBottomCorners(imageCanvas, source, background, d);
        }
        canvas.copyFrom(QRect(x, yOn(canvas, y), gCardWidth, gCardHeight), *image, QPoint(0, 0));
    }
    // This is reached for gaps and missing images too, so an empty place also counts towards the
    // table's height.
    raiseLowestDrawn(y);
}

void fnDrawCardBack(int x, int y, int height, bool raised, Canvas& canvas)
{
    fnSettleCardImages();
    if (!onTable(x, y) || gCardBack == nullptr || gCardBack->isNull())
        return;
    // The height picks how many rows of the back are drawn. With a back 96 high, 18 gives a strip
    // of 18 rows, 200 gives all 96, and zero or less gives none.
    const int rows = std::clamp(height, 0, gCardBack->height());
    if (rows > 0) {
        const TRect d{x, y, x + gCardWidth, y + rows};
        const TRect source{0, 0, gCardWidth, rows};
        Canvas backCanvas(gCardBack);
        fnCopyTopCorners(backCanvas, source, canvas, d);
        const Canvas background = fnBackgroundCanvas();
        if (raised)
            fnCopyBottomCornersRaised(backCanvas, source, background, d);
        else
            fnCopyBottomCorners(backCanvas, source, background, d);
        canvas.copyFrom(QRect(x, yOn(canvas, y), gCardWidth, rows), *gCardBack, QPoint(0, 0));
    }
    // A whole card height is counted here, even when just a strip was drawn.
    raiseLowestDrawn(y);
}

void fnDrawCardImage(const QImage& bitmap, int x, int y, Canvas& canvas)
{
    if (!onTable(x, y) || bitmap.isNull())
        return;
    // The bitmap is drawn with its own corners: nothing is copied from beneath it, and
    // LowestDrawnY stays as it is.
    canvas.drawImage(QPoint(x, yOn(canvas, y)), bitmap, QRect(0, 0, gCardWidth, gCardHeight));
}

// --- Piles -----------------------------------------------------------------------------------------

void fnDrawStackThickness(Canvas& canvas, int group, int pileIndex, int pileTextLength, bool force,
                          bool alsoBuffer)
{
    if (gMainGame == nullptr)
        return;
    const bool stockGroup = group == kStockGroupEdges;
    if ((!stockGroup && group != kFoundationEdges) || pileIndex < 0 ||
        pileIndex >= (stockGroup ? 3 : kFoundationLines))
        return;
    TMainGame& game = *gMainGame;
    // The widest edge in pixels: 15 for the stock group and 2 for a foundation. The areas erased
    // below reach this far out.
    const int m = stockGroup ? 15 : 2;
    // The length is in characters, so it is divided by the field width first: 156 characters are
    // 52 cards and give an edge of 8 in the stock group.
    const int d = edgeWidth(std::max(pileTextLength, 0) / kFieldWidth, m);
    const auto i = static_cast<std::size_t>(pileIndex);
    // bx and by are the place of the lowest card, while x and y below are where the top card is
    // now.
    const int bx = stockGroup ? game.LayoutMazzoX[i] : game.LayoutDestX[i];
    const int by = stockGroup ? game.LayoutMazzoScreenY[i] : game.LayoutDestScreenY[i];
    if (!onTable(bx, by))
        return;
    const int x = stockGroup ? game.GetMazzoX(pileIndex) : game.GetDestX(pileIndex);
    const int y = stockGroup ? game.GetMazzoY(pileIndex) : game.GetDestY(pileIndex);
    // Without force nothing is drawn while the edge width stays the same. Going from 52 to 51
    // cards keeps it at 8, so the painted edges still fit.
    if (!force && x == bx - d && y == by - d)
        return;
    const int p = fnScrollPosition();
    if (stockGroup) {
        game.SetMazzoX(pileIndex, bx - d);
        // The setter takes a table row, so the scroll position is added, while GetMazzoY is
        // compared with a window row above. The new place is stored before anything is painted,
        // and callers read it for the top card.
        game.SetMazzoY(pileIndex, by - d + p);
    } else {
        game.SetDestX(pileIndex, bx - d);
        game.SetDestY(pileIndex, by - d + p);
    }

    const int w = gCardWidth, h = gCardHeight;
    const QImage& bottom = fnTableImage(kTiEdgeBottom);
    const QImage& right = fnTableImage(kTiEdgeRight);
    // Together these two areas form the corner shape between the widest edge and the present one.
    // With a base of (100, 100), a 71 x 96 card, m = 15 and d = 8 they are (85, 85, 172, 93) and
    // (85, 86, 93, 197).
    const TRect thickerTop{bx - m, by - m, bx + w + 1, by - d + 1};
    const TRect thickerLeft{bx - m, by - m + 1, bx - d + 1, by + h + 1};
    auto drawOn = [&](Canvas& c) {
        WindowBatch batch(c);
        // Starting at row 15 - d makes row 15 of the picture fall on by + h - 1 for any d, so the
        // edge grows inwards from the lowest card's bottom line. The right edge does the same with
        // columns.
        c.drawImage(QPoint(bx - 13, yOn(c, by + h - d - 1)), bottom, QRect(0, 15 - d, w + 11, d + 1));
        c.drawImage(QPoint(bx + w - d - 1, yOn(c, by - 13)), right, QRect(15 - d, 0, d + 1, h + 13));
        // What a thicker stack would have covered shows the background again.
        eraseFromBackground(c, thickerTop);
        // The erasing has to follow the edge pictures: they start 13 pixels outside the base, and
        // for a thin stack that part must vanish again.
        eraseFromBackground(c, thickerLeft);
    };
    drawOn(canvas);
    // When the canvas already is gTableBuffer, a second pass would only repeat the first.
    if (alsoBuffer && !canvas.isOn(gTableBuffer)) {
        Canvas buffer = fnTableCanvas();
        drawOn(buffer);
    }
}

void fnDrawFixedPiles(Canvas& canvas, bool deal, int originX, int originKind, int originY)
{
    if (gMainGame == nullptr)
        return;
    WindowBatch batch(canvas);
    const int h = gCardHeight, w = gCardWidth;
    auto restoreBase = [&](const TRect& base) {
        // For a pile of one card. It has no edges, so the corners, the silver one included, must
        // show the background at the base.
        fnRestoreCornersOnCanvas(canvas, base.Left, base.Top, base.Left + w, base.Top + h);
    };

    // The stock.
    if (fnIsOnTable(stockGroupX(kStockLine))) {
        const std::string& line = stockGroupLine(kStockLine);
        // Forced, because a redraw may start on a fresh canvas where the edges are missing
        // although the place has not changed. It must come before the top card, whose place it
        // sets.
        fnDrawStackThickness(canvas, kStockGroupEdges, kStockLine, static_cast<int>(line.size()), true,
                             false);
        const int n = cardsIn(line);
        if (n == 0) {
            placeholder(kMarkStock, stockGroupX(kStockLine), stockGroupY(kStockLine), -1, canvas);
        } else {
            // During a deal the stock shows its back even in games that otherwise keep it face up.
            drawStockGroupTop(kStockLine, fnPileTopCard(line), word(kWordStockFaceDown) != 0 || deal,
                              kKindStock, canvas);
            if (n == 1)
                restoreBase(stockGroupBase(kStockLine));
        }
    }
    // The waste.
    if (fnIsOnTable(stockGroupX(kWasteLine))) {
        const std::string& line = stockGroupLine(kWasteLine);
        fnDrawStackThickness(canvas, kStockGroupEdges, kWasteLine, static_cast<int>(line.size()), true,
                             false);
        const int n = cardsIn(line);
        if (n == 0) {
            // With no card the edge width is 0, so the mark stands exactly at the base.
            placeholder(kMarkWaste, stockGroupX(kWasteLine), stockGroupY(kWasteLine), -1, canvas);
        } else if (word(kWordWasteFaceDown) != 0) {
            drawStockGroupTop(kWasteLine, kNoCard, true, kKindWaste, canvas);
        } else {
            drawStockGroupTop(kWasteLine, fnPileTopCard(line), false, kKindWaste, canvas);
            if (n == 1)
                restoreBase(stockGroupBase(kWasteLine));
        }
    }
    // The third pile.
    if (fnIsOnTable(stockGroupX(kThirdPileLine))) {
        const std::string& line = stockGroupLine(kThirdPileLine);
        fnDrawStackThickness(canvas, kStockGroupEdges, kThirdPileLine, static_cast<int>(line.size()), true,
                             false);
        const int n = cardsIn(line);
        if (n == 0) {
            placeholder(kMarkThirdPile, stockGroupX(kThirdPileLine), stockGroupY(kThirdPileLine), -1, canvas);
        } else {
            // This pile has no face-down setting here; its top card is drawn with its face.
            drawStockGroupTop(kThirdPileLine, fnPileTopCard(line), false, kKindThirdPile, canvas);
            if (n == 1)
                restoreBase(stockGroupBase(kThirdPileLine));
        }
    }
    // The foundations.
    const int fan = word(kWordFoundationFan);
    const bool stockEmpty = stockGroupLine(kStockLine).empty();
    // The same rule as in fnDrawTable: true when the deal does not start from the stock, or when
    // the stock has nothing left. It is only handed on to dealCard.
    const bool restoreOrigin = originKind >= 2 || (originKind == 1 && stockEmpty);
    for (int i = 0; i < kFoundationLines; ++i) {
        if (!fnIsOnTable(gMainGame->GetDestX(i)))
            continue;
        const std::string& line = fnPileLineAt(gFoundationPiles, i);
        bool raised = false;
        // A foundation that spreads its cards in one of these two ways gets no stack edges, and so
        // its cards are not raised.
        if (fan != kFanRight && fan != kFanOneStep) {
            fnDrawStackThickness(canvas, kFoundationEdges, i, static_cast<int>(line.size()), true, false);
            raised = true;
        }
        const int n = cardsIn(line);
        // The loop runs one slot past the last card, so an empty foundation still gets one pass,
        // at slot 0, which draws its placeholder.
        for (int k = 0; k <= n; ++k)
            fnDrawPileCard(kFoundationPrefix, line, kKindFoundation, raised, restoreOrigin, canvas, deal,
                           gMainGame->GetDestY(i), gMainGame->GetDestX(i), originY, originX, k, i);
        if (n == 1)
            restoreBase(foundationBase(i));
    }
}

void fnDrawEmptyPlaces(Canvas& canvas)
{
    // Marks are drawn for occupied places as well; the cards drawn afterwards cover them.
    WindowBatch batch(canvas);
    for (int i = 0; i < fnColumnCount(); ++i)
        if (fnIsOnTable(gTableauX[static_cast<std::size_t>(i)]))
            placeholder(kMarkColumn, gTableauX[static_cast<std::size_t>(i)], fnGetTableauY(i), i, canvas);
    if (gMainGame == nullptr)
        return;
    for (int r = 0; r < fnReserveCount(); ++r)
        if (fnIsOnTable(gMainGame->GetAppoggX(r)))
            placeholder(kMarkReserve, gMainGame->GetAppoggX(r), gMainGame->GetAppoggY(r), r, canvas);
}

void fnDrawPileCard(const std::string& prefix, const std::string& pileText, int pileKind, bool raised,
                    bool restoreOrigin, Canvas& canvas, bool deal, int pileY, int pileX, int originY,
                    int originX, int k, int pileIndex)
{
    WindowBatch batch(canvas);
    const bool column = prefix == kTableauPrefix;
    const TCardId card = cardAt(pileText, k);
    const int n = cardsIn(pileText);
    const std::string name = fnPileName(prefix.c_str(), pileIndex + 1);
    // The place a card laid on the k cards below it takes: the card's own place in every fan.
    const int cx = fnCardX(name, pileIndex, n - k, true);
    // The third argument is the number of cards left out at the top end. In a pile of 5, slot 2
    // leaves out 3 and so finds the place on top of two cards.
    const int cy = fnCardY(name, pileIndex, n - k, true);
    const int w = gCardWidth, h = gCardHeight;

    // Covers the slot past the end as well as a "000" gap; the test of k < n tells the two apart.
    if (card < kFirstCard || card > kLastJoker) {
        const bool gap =
            k < n && pileText.compare(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth, "000") == 0;
        if (column && word(kWordTableauFan) == kFanVerticalGaps && gap && onTable(cx, cy) &&
            gMainGame != nullptr) {
            // The card beneath hides all but the lowest step of this slot. With a card height of
            // 96, a step of 18 and cy = 200, rows 278 to 295 are erased. The lowest slot has
            // nothing beneath it and is erased whole.
            const TRect slot = k > 0 ? TRect{cx, cy + h - gMainGame->FanStepVUp, cx + w, cy + h}
                                     : TRect{cx, cy, cx + w, cy + h};
            eraseFromBackground(canvas, slot);
            // The erased area may cut into the pile's top card, so that card is painted again.
            fnDrawPileTop(name, pileIndex, canvas);
        }
    } else if (deal) {
        // During a deal the card is handed over with its target place and its origin, and nothing
        // is painted here directly.
        drawingHooks().dealCard(card, isFaceUp(card), cx, cy, raised, TDealOrigin{0, originX, originY},
                                restoreOrigin);
    } else if (isFaceUp(card)) {
        fnDrawCard(card, cx, cy, pileKind, pileIndex, canvas, raised);
    } else {
        fnDrawCardBack(cx, cy, h, raised, canvas);
    }

    // What follows concerns the bottom of the pile and must happen once, so it hangs on the lowest
    // slot.
    if (k != 0)
        return;
    auto bottomOfPile = [&](Canvas& c) {
        if (n == 0) {
            const int kind = column                        ? kMarkColumn
                             : prefix == kFoundationPrefix ? kMarkFoundation
                                                           : kMarkReserve;
            placeholder(kind, pileX, pileY, pileIndex, c);
            return;
        }
        // A column's lowest card is located by its own place, while the other piles use the place
        // the caller gave.
        const int x = column ? fnGetTableauX(pileIndex) : pileX;
        const int y = column ? cy : pileY;
        if (onTable(x, y)) {
            const TRect place = cardRectAt(x, y);
            // This comes after the card, since the lowest card lies on the bare table and its
            // corners must show the background.
            fnCopyCornerPixels(c, place, fnBackgroundCanvas(), place);
        }
    };
    // A deal needs the mark or the corners in the window and in gTableBuffer, and canvas stands
    // for only one of them.
    if (deal)
        onWindowAndBuffer(bottomOfPile);
    else
        bottomOfPile(canvas);
}

void fnDrawPile(const std::string& pileName, int originX, int originY, Canvas& canvas, bool deal)
{
    if (gMainGame == nullptr)
        return;
    WindowBatch batch(canvas);
    // The prefixes are tried in turn. Reserves and columns are drawn whole, a foundation only by
    // its top card, and other names, the stock and the waste among them, draw nothing.
    if (const int r = numberOf(pileName, kReservePrefix, kReserveLines); r != 0) {
        const int i = r - 1;
        if (!fnIsOnTable(gMainGame->GetAppoggX(i)))
            return;
        const std::string& line = fnPileLineAt(gReservePiles, i);
        // One slot past the end is included, so that an empty reserve draws its placeholder.
        for (int k = 0; k <= cardsIn(line); ++k)
            fnDrawPileCard(kReservePrefix, line, kKindReserve, false, false, canvas, deal,
                           gMainGame->GetAppoggY(i), gMainGame->GetAppoggX(i), originY, originX, k, i);
    } else if (const int c = numberOf(pileName, kTableauPrefix, kTableauLines); c != 0) {
        const int i = c - 1;
        if (!fnIsOnTable(fnGetTableauX(i)))
            return;
        const std::string& line = fnPileLineAt(gTableauPiles, i);
        for (int k = 0; k <= cardsIn(line); ++k)
            fnDrawPileCard(kTableauPrefix, line, kKindTableau, false, false, canvas, deal, fnGetTableauY(i),
                           fnGetTableauX(i), originY, originX, k, i);
    } else if (const int f = numberOf(pileName, kFoundationPrefix, kFoundationLines);
               f != 0 && word(kWordFoundationFan) != kFanRight) {
        fnDrawPileTop(fnPileName(kFoundationPrefix, f), f - 1, canvas);
    }
}

void fnDrawPileTop(const std::string& pileName, int pileIndex, Canvas& canvas)
{
    if (gMainGame == nullptr)
        return;
    WindowBatch batch(canvas);
    const int w = gCardWidth, h = gCardHeight;
    const bool waste = pileName == kWasteName;
    // The waste is ruled out first, so that its name cannot be taken for the stock should both
    // begin alike.
    const bool stock = !waste && fnStartsWith(pileName, kStockName);
    const bool foundation = fnStartsWith(pileName, kFoundationPrefix);
    const bool reserve = fnStartsWith(pileName, kReservePrefix);
    const bool column = fnStartsWith(pileName, kTableauPrefix);
    const TCardId top = gMainGame->TopCardOf(pileName);
    int x = fnCardX(pileName, pileIndex, 0, false);
    int y = fnCardY(pileName, pileIndex, 0, false);

    // The stock and the waste: their edges, the top raised, and the bottom-right corner shows
    // the background.
    auto stockGroupTop = [&](int line, bool faceDown, int kind) {
        const std::string& text = stockGroupLine(line);
        // Not forced, so the edges are painted only when their width changes. The call must
        // precede the drawing of the top, which uses the place it stores.
        fnDrawStackThickness(canvas, kStockGroupEdges, line, static_cast<int>(text.size()), false, false);
        drawStockGroupTop(line, top, faceDown, kind, canvas);
        const TRect base = stockGroupBase(line);
        fnCopyBottomRightCorner(canvas, base, fnBackgroundCanvas(), base);
    };

    // An empty column or third pile draws nothing here; fnRedrawAfterMove puts back the mark of a
    // column.
    if (top < kFirstCard) {
        if (pileName == kStockName)
            placeholder(kMarkStock, stockGroupX(kStockLine), stockGroupY(kStockLine), -1, canvas);
        else if (waste)
            placeholder(kMarkWaste, stockGroupX(kWasteLine), stockGroupY(kWasteLine), -1, canvas);
        else if (foundation)
            placeholder(kMarkFoundation, x, y, pileIndex, canvas);
        else if (reserve)
            placeholder(kMarkReserve, x, y, pileIndex, canvas);
        return;
    }
    // This is the state of the card itself. The game's settings for a face-down stock or waste are
    // applied further down, to cards that lie face up.
    if (fnIsFaceDown(top)) {
        if (waste)
            stockGroupTop(kWasteLine, true, kKindWaste);
        else if (stock)
            stockGroupTop(kStockLine, true, kKindStock);
        else
            fnDrawCardBack(x, y, h, false, canvas);
        return;
    }
    if (column) {
        fnDrawCard(top, x, y, kKindTableau, pileIndex, canvas, false);
    } else if (reserve) {
        fnDrawCard(top, x, y, kKindReserve, pileIndex, canvas, false);
    } else if (foundation) {
        const int fan = word(kWordFoundationFan);
        bool raised = false;
        const std::string& line = fnPileLineAt(gFoundationPiles, pileIndex);
        if (fan != kFanRight && fan != kFanOneStep) {
            fnDrawStackThickness(canvas, kFoundationEdges, pileIndex, static_cast<int>(line.size()), false,
                                 false);
            raised = true;
            // The edges may have moved the foundation's place.
            x = fnCardX(pileName, pileIndex, 0, false);
            y = fnCardY(pileName, pileIndex, 0, false);
        }
        fnDrawCard(top, x, y, kKindFoundation, pileIndex, canvas, raised);
        // A lone card has no edges under it, so its corners go back to the background, in the
        // window and in gTableBuffer, whichever canvas was passed.
        if (cardsIn(line) == 1) {
            const TRect base = foundationBase(pileIndex);
            fnRestoreCorners(base.Left, base.Top, base.Left + w, base.Top + h);
        }
    } else if (waste) {
        stockGroupTop(kWasteLine, word(kWordWasteFaceDown) != 0, kKindWaste);
    } else if (pileName == kStockName) {
        stockGroupTop(kStockLine, word(kWordStockFaceDown) != 0, kKindStock);
    }
}

void fnDrawTable(Canvas& canvas, bool deal)
{
    if (!fnGetRunFlag(rfGameInProgress) || gMainGame == nullptr)
        return;
    TableDrawingHooks& hooks = drawingHooks();
    // Without the animation a deal is the plain redraw into the buffer, shown at once.
    if (deal && !hooks.animatesDeal()) {
        Canvas buffer = fnTableCanvas();
        fnDrawTable(buffer, false);
        if (!canvas.isOn(gTableBuffer))
            fnCopyTableToForm();
        return;
    }
    WindowBatch batch(canvas);
    TMainGame& game = *gMainGame;
    // The scroll position takes part in the places computed below, so it is reset before anything
    // is drawn.
    hooks.resetScrollPosition();
    game.LowestDrawnY = 0;

    // A deal with no card in any column or reserve has nothing to animate, so it ends up as a
    // plain redraw.
    bool anyCards = false;
    for (int i = 0; i < fnColumnCount() && !anyCards; ++i)
        anyCards = !fnPileLineAt(gTableauPiles, i).empty();
    for (int r = 0; r < fnReserveCount() && !anyCards; ++r)
        anyCards = !fnPileLineAt(gReservePiles, r).empty();

    Canvas buffer = fnTableCanvas();
    // The marks go on both targets before the first card is dealt, so the places are visible until
    // cards cover them.
    if (deal && word(kWordTableauFan) != kFanSideBySide) {
        fnDrawEmptyPlaces(canvas);
        fnDrawEmptyPlaces(buffer);
    }
    // The buffer gets the fixed piles in either case. The canvas gets them below, or is handed to
    // beginDeal when cards are dealt.
    fnDrawFixedPiles(buffer, false, 0, 0, 0);
    TDealOrigin origin;
    bool restoreOrigin = false;
    const bool dealing = deal && anyCards;
    if (dealing) {
        origin = hooks.beginDeal(canvas);
        restoreOrigin =
            origin.kind > kOriginStock || (origin.kind == kOriginStock && gStockPiles[kStockLine].empty());
    } else {
        fnDrawFixedPiles(canvas, false, 0, 0, 0);
    }

    for (int r = 0; r < fnReserveCount(); ++r) {
        // When the deal starts from the first reserve, that pile is the origin and is not dealt
        // onto itself.
        if (!fnIsOnTable(game.GetAppoggX(r)) || (dealing && r == 0 && origin.kind == kOriginReserve))
            continue;
        const std::string& line = fnPileLineAt(gReservePiles, r);
        for (int k = 0; k <= cardsIn(line); ++k)
            fnDrawPileCard(kReservePrefix, line, kKindReserve, false, restoreOrigin, canvas, dealing,
                           game.GetAppoggY(r), game.GetAppoggX(r), origin.y, origin.x, k, r);
    }

    const int longest = fnLongestColumn();
    auto columnSlot = [&](int i, int k) {
        const std::string name = fnPileName(kTableauPrefix, i + 1);
        // Columns off the table are skipped for each slot, so both loop orders below can run over
        // them unchecked.
        const int x = fnCardX(name, i, 0, false);
        if (!fnIsOnTable(x))
            return;
        fnDrawPileCard(kTableauPrefix, fnPileLineAt(gTableauPiles, i), kKindTableau, false, restoreOrigin,
                       canvas, dealing, fnGetTableauY(i), x, origin.y, origin.x, k, i);
    };
    // Either order draws the lower cards of a column before the higher ones, as the corner copies
    // need. Slots beyond the end of a shorter column find no card and draw nothing.
    if (word(kWordDealByColumns) != 0) {
        for (int i = 0; i < fnColumnCount(); ++i)
            for (int k = 0; k <= longest; ++k)
                columnSlot(i, k);
    } else {
        // Row by row: the lowest card of each column comes first, then the second ones, and
        // dealCard is called in that order.
        for (int k = 0; k <= longest; ++k)
            for (int i = 0; i < fnColumnCount(); ++i)
                if (!(dealing && i == 0 && origin.kind == kOriginColumn))
                    columnSlot(i, k);
    }
    // Called only when beginDeal was, with the origin that it returned.
    if (dealing)
        hooks.endDeal(origin, canvas);

    const int variant = word(kWordVariant);
    static constexpr std::array<int, 9> kPlainVariants = {9, 59, 10, 23, 50, 40, 42, 56, 58};
    // The listed variants and foundation code 72 get neither the sum labels nor the arrow.
    const bool plain =
        std::find(kPlainVariants.begin(), kPlainVariants.end(), variant) != kPlainVariants.end() ||
        word(kWordFoundationCode) == 72;
    if (!plain) {
        if (variant == kSumVariant) {
            hooks.drawSumLabels();
        } else if (word(kWordTableauArrangement) == kArrowArrangement && fnIsOnTable(gTableauX[5])) {
            // The arrow starts 5 pixels right of the sixth column, at half card height, and is 20
            // long. With the column at 300 and a card width of 71 it runs from 376 to 396.
            const int x = gTableauX[5] + gCardWidth + 5;
            const int y = gTableauY[5] + gCardHeight / 2;
            hooks.drawWhiteArrow(x, y, x + 20);
        }
    }
    game.FullRedrawDone = 1;
    // The redraw has painted over the highlight, so it is put back last.
    if (game.HighlightMark != 0)
        hooks.highlightFoundations(-1);
}

void fnRedrawAfterMove(const std::string& now, const std::string& before, int pileX, Canvas& canvas,
                       const std::string& pileName)
{
    if (gMainGame == nullptr)
        return;
    // Cards that were only added at the end count as no change: "012045" to "012045078" returns
    // early, "012045" to "012" does not. The length test also guards the loop, because compare
    // throws when the position lies beyond the end of now.
    bool changed = now.size() < before.size();
    for (std::size_t pos = 0; !changed && pos + kFieldWidth <= before.size(); pos += kFieldWidth)
        changed = now.compare(pos, kFieldWidth, before, pos, kFieldWidth) != 0;

    const int column = numberOf(pileName, kTableauPrefix, kTableauLines);
    const int reserve = column == 0 ? numberOf(pileName, kReservePrefix, kReserveLines) : 0;
    int index = 0;
    int kind = 0;
    if (column != 0) {
        index = column - 1;
        kind = fnColumnFanKind(index);
        // The cards of a squared column lie on one place, so while some are left there is no fan
        // to erase.
        if (kind == kFanSquared && !now.empty())
            return;
    } else if (reserve != 0) {
        index = reserve - 1;
        kind = word(kWordReserveFan);
    } else {
        return;
    }
    if (!changed)
        return;
    TMainGame& game = *gMainGame;
    const int w = gCardWidth, h = gCardHeight;
    Canvas buffer = fnTableCanvas();
    const int number = index + 1;
    const int pileY = column != 0 ? fnGetTableauY(index) : game.GetAppoggY(index);

    if (kind == kFanVertical || kind == kFanOffsetStack || kind == kFanOneStep || kind == kFanVerticalGaps) {
        // The place the next card would take, which is the first one the removed cards have freed.
        const int y = fnCardY(pileName, index, 0, true);
        const int step = kind == kFanVertical || kind == kFanOneStep ? game.FanStepVUp : game.SquaredStepX;
        // Down to where the pile reached before, so that no card of a lifted run stays painted.
        const int bottom = std::max(y + step + gDragRect.height(), fnPileBottomOfLine(pileName, before));
        // The area is two pixels wider than a card on each side. Cards still in the pile that
        // reach into it are painted again by the calls below.
        eraseFromBackground(canvas, {pileX - 2, y, pileX + w + 2, bottom});
        if (!settingIsNo(kPiles_TT))
            fnDrawPile(fnPileName(kTableauPrefix, number), 0, 0, buffer, false);
        if (column != 0 && (kind == kFanVertical || kind == kFanOneStep)) {
            for (int j = index + 1; j < fnColumnCount(); ++j) {
                const int jx = fnGetTableauX(j);
                // A column that starts lower and whose left side falls within this pile's width
                // may have been cut by the erasing, so the first such column is drawn again. With
                // pileX = 100 and a width of 71, jx may be 100 to 171.
                if (fnGetTableauY(j) > pileY && jx >= pileX && jx <= pileX + w) {
                    fnDrawPile(fnPileName(kTableauPrefix, j + 1), 0, 0, buffer, false);
                    break;
                }
            }
            for (int r = 0; r < fnReserveCount(); ++r) {
                const int rx = game.GetAppoggX(r);
                if (fnIsOnTable(rx) && game.GetAppoggY(r) > pileY &&
                    ((rx >= pileX && rx <= pileX + w) || (pileX >= rx && pileX <= rx + w))) {
                    fnDrawPile(fnPileName(kReservePrefix, r + 1), 0, 0, buffer, false);
                    break;
                }
            }
        } else if (reserve != 0 && kind == kFanVertical) {
            for (int f = 0; f < fnFoundationCount(); ++f) {
                const int fx = game.GetDestX(f);
                // For a reserve that fans downwards it is a foundation below that the erased area
                // may have reached; the first one found is drawn again.
                if (fnIsOnTable(fx) && game.GetDestY(f) > pileY &&
                    ((fx >= pileX && fx <= pileX + w) || (pileX >= fx && pileX <= fx + w))) {
                    fnDrawPile(fnPileName(kFoundationPrefix, f + 1), 0, 0, buffer, false);
                    break;
                }
            }
        }
    } else if (kind == kFanRight || kind == kFanSideBySide || kind == kFanSmallSteps || kind == kFanLeft) {
        // From the next place on the pile as it is now to the far end of the pile as it was, so
        // that none of the cards that left stays painted, whichever way the pile spreads.
        const int x = fnCardX(pileName, index, 0, true);
        const int end = fnCardXOfLine(pileName, before, index, 0, false);
        // The order of x and end depends on the direction of the fan, hence min and max. A right
        // fan at 100 with a step of 20 that went from 5 cards to 3 gives x = 160 and end = 180, so
        // columns 160 to 250 are erased for a 71-wide card.
        const TRect place{std::min(x, end), pileY, std::max(x, end) + w, pileY + h};
        eraseFromBackground(canvas, place);
        // The piles below are redrawn in gTableBuffer, so the old cards must be gone from there
        // too.
        if (!canvas.isOn(gTableBuffer))
            eraseFromBackground(buffer, place);
        if (column != 0) {
            for (int j = index + 1; j < fnColumnCount(); ++j) {
                const int jy = fnGetTableauY(j);
                // Sideways fans can run into the next column on the same row; the first one whose
                // top lies within this pile's height is drawn again.
                if (fnGetTableauX(j) > pileX && jy >= pileY && jy <= pileY + h) {
                    fnDrawPile(fnPileName(kTableauPrefix, j + 1), 0, 0, buffer, false);
                    break;
                }
            }
            for (int f = 0; f < fnFoundationCount(); ++f) {
                const int fy = game.GetDestY(f);
                if (fnIsOnTable(game.GetDestX(f)) && game.GetDestX(f) > pileX && fy >= pileY &&
                    fy <= pileY + h) {
                    fnDrawPile(fnPileName(kFoundationPrefix, f + 1), 0, 0, buffer, false);
                    break;
                }
            }
        }
    }
    if (fnPileLineAt(gTableauPiles, index).empty() && fnIsOnTable(fnGetTableauX(index))) {
        const std::string name = fnPileName(kTableauPrefix, number);
        placeholder(kMarkColumn, fnCardX(name, index, 0, false), fnGetTableauY(index), index, canvas);
    }
    int gameNumber = 0;
    // Game number 3 has its stock painted again here, as a raised back or as the empty mark. A
    // setting that is no number skips this.
    if (fnParseFieldNumber(fnGetSetting(kGame), gameNumber) && gameNumber == 3) {
        if (gStockPiles[kStockLine].empty())
            placeholder(kMarkStock, stockGroupX(kStockLine), stockGroupY(kStockLine), -1, canvas);
        else
            fnDrawCardBack(stockGroupX(kStockLine), stockGroupY(kStockLine), h, true, canvas);
    }
}

// --- Copies and restores ------------------------------------------------------------------------

void fnCopyTableToForm()
{
    // The surface takes its content from gTableBuffer, so this makes what was drawn only there
    // visible.
    fnWindowSurface().refreshAll();
}

void fnCopyBackgroundToCanvas(Canvas& canvas)
{
    if (gBackgroundBuffer == nullptr)
        return;
    // Copied from corner to corner without the scroll position, so it suits a canvas in table
    // coordinates.
    canvas.copyFrom(gBackgroundBuffer->rect(), *gBackgroundBuffer, QPoint(0, 0));
}

void fnRestoreCorners(int left, int top, int right, int bottom)
{
    // Both targets take the same window coordinates; the buffer's scroll is added when the pixels
    // are copied.
    onWindowAndBuffer([&](Canvas& c) { fnRestoreCornersOnCanvas(c, left, top, right, bottom); });
}

void fnRestoreCornersOnCanvas(Canvas& canvas, int left, int top, int right, int bottom)
{
    // The rectangle is judged by its top-left corner alone.
    if (!onTable(left, top))
        return;
    const TRect r{left, top, right, bottom};
    fnCopyCornerPixels(canvas, r, fnBackgroundCanvas(), r);
}

void fnRestoreColumnCorners(int columnIndex)
{
    if (columnIndex < 0 || columnIndex >= kTableauLines)
        return;
    const int x = fnCardX(fnPileName(kTableauPrefix, columnIndex + 1), columnIndex, 0, false);
    const int y = fnGetTableauY(columnIndex);
    if (!onTable(x, y))
        return;
    const TRect r = cardRectAt(x, y);
    const int kind = fnColumnFanKind(columnIndex);
    // A lone card lies on the bare table with all its corners. With more cards in a downward fan
    // just the lowest card's top corners do, since later cards cover its bottom. In a sideways fan
    // fnDrawCard has already set the corners, so nothing is restored.
    unsigned groups = 0;
    if (cardsIn(fnPileLineAt(gTableauPiles, columnIndex)) == 1)
        groups = kCornersAll;
    else if (kind != kFanRight && kind != kFanLeft)
        groups = kCornersTop;
    if (groups == 0)
        return;
    onWindowAndBuffer([&](Canvas& c) { fnCopyCorners(c, r, fnBackgroundCanvas(), r, groups); });
}
