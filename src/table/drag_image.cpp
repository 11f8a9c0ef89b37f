/*
 * Paints the card or run that follows the pointer straight onto the window, while gTableBuffer
 * keeps the table without it until the drop. fnSetDragRectangle has to come first, because the
 * drawing, the strips to repair and the shadow work from gDragRect and gDragSourceRect.
 * fnDrawDragImage then fills gDragImage, and fnMoveDragImage repairs the old place, draws the new
 * one and stores it in gDragRect for the next move. The shadow of a moving image never enters
 * gTableBuffer, so copying that buffer back is enough to remove it.
 */
#include "table/drag_image.h"

#include "common/card_geometry.h"
#include "common/game.h"
#include "common/gui/startup.h"
#include "common/settings.h"
#include "engine/table_model.h"
#include "table/drawing.h"
#include "table/table_invalidate.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::Canvas;

TRect gDragSourceRect;
int gDragGrabX = 0;
int gDragGrabY = 0;
int gPeekCardX = 0;
int gPeekCardY = 0;

namespace {

constexpr QRgb kShadowBlack = 0xFF000000u;
constexpr int kDitherWidth = 7;
// A drag image never grows past this; a taller run is cut at its bottom edge.
constexpr int kMaxDragImageHeight = 4096;

bool shadowsOn()
{
    // Shadows are off for exactly "N"; any other text leaves them on.
    return fnGetSetting(kCards_Shadowed) != "N";
}

QRect toQRect(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: (10, 20, 81, 116) becomes a QRect 71 wide and 96 high.
    return QRect(left, top, right - left, bottom - top);
}

// The rectangle (window coordinates) copied from gTableBuffer back to the window.
void restoreFromTable(Canvas& window, int left, int top, int right, int bottom)
{
    // A strip can come out inverted when the drag size has changed since gDragRect was set; it is
    // dropped here.
    if (gTableBuffer == nullptr || right <= left || bottom <= top)
        return;
    // With a scroll position of 40, window row 100 is read from buffer row 140.
    window.copyFrom(toQRect(left, top, right, bottom), *gTableBuffer, QPoint(left, top + fnScrollPosition()));
}

// The two strips where the shadow of the image at r lies.
void restoreShadowStrips(Canvas& window, const TRect& r)
{
    // These starts must match fnDrawCardShadow. With an offset of 7 and r = (100, 100, 171, 196),
    // the bottom strip is (106, 196, 178, 203) and the right one (171, 105, 178, 203).
    const int s = gShadowOffset;
    restoreFromTable(window, r.Left + s - 1, r.Bottom, r.Right + s, r.Bottom + s);
    restoreFromTable(window, r.Right, r.Top + s - 2, r.Right + s, r.Bottom + s);
}

// The moving cards' part of gDragImage, cut to what the image holds.
QRect dragSourceInImage(int width, int height)
{
    // A run of height 5000 in an image of 4096 gives a source 4096 high, so callers place
    // source.size() and not gDragHeight.
    return QRect(gDragSourceRect.Left, gDragSourceRect.Top, width, height).intersected(gDragImage->rect());
}

void darkenShadowCorner(Canvas& canvas, const TRect& r)
{
    canvas.setPixel(r.Right - 1, r.Bottom - 2, kShadowBlack);
    canvas.setPixel(r.Right - 2, r.Bottom - 1, kShadowBlack);
}

const QImage* faceOf(TCardId card)
{
    const QImage* image = fnCardImage(fnCardImageIndex(card));
    return image == nullptr || image->isNull() ? nullptr : image;
}

// gDragImage at least w x height (never taller than the cap), keeping what it holds.
void fitDragImage(int height)
{
    const int h = std::min(height, kMaxDragImageHeight);
    // The image grows and never shrinks here, so after a long run it may be larger than the cards
    // now moving.
    if (gDragImage->width() >= gCardWidth && gDragImage->height() >= h)
        return;
    QImage grown(std::max(gDragImage->width(), gCardWidth), std::max(gDragImage->height(), h),
                 QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so it is filled before the old content is copied
    // in.
    grown.fill(Qt::black);
    Canvas(&grown).copyFrom(gDragImage->rect(), *gDragImage, QPoint(0, 0));
    *gDragImage = grown;
}

} // namespace

void fnSetDragRectangle(int left, int top, int right, int bottom)
{
    gDragRect = {left, top, right, bottom};
    // gDragHeight is read here, so it must be set before the call.
    gDragSourceRect = {0, 0, gCardWidth, gDragHeight};
}

void fnDrawDragImage()
{
    fnSettleCardImages(); // it would replace the drag image below
    if (gMainGame == nullptr || gDragImage == nullptr)
        return;
    const TCardId card = gMainGame->DraggedCard;
    const int w = gCardWidth, h = gCardHeight;
    // The taller of the two heights decides between one card and a run, so either value can ask
    // for the run.
    const int height = std::max(gDragHeight, gDragRect.height());
    if (height <= h) {
        fitDragImage(h);
        if (const QImage* face = faceOf(card))
            Canvas(gDragImage).copyFrom(QRect(0, 0, w, h), *face, QPoint(0, 0));
        return;
    }
    fitDragImage(height);
    std::vector<std::string> run;
    fnGetCardStack(run, card);
    Canvas drag(gDragImage);
    QImage piece;
    int y = 0;
    for (const std::string& entry : run) {
        const QImage* face = faceOf(fnCardField(entry, 0));
        if (face != nullptr) {
            // The card's top corners show the card it lies on.
            piece = face->copy(0, 0, w, h);
            // The corners are changed in a copy, which keeps the shared face image as it was.
            // Cards are drawn from the lowest up, so the drag image already holds the card
            // beneath.
            Canvas pieceCanvas(&piece);
            const int x = gDragSourceRect.Left;
            fnCopyTopCorners(pieceCanvas, TRect{0, 0, w, h}, drag, TRect{x, y, x + w, y + h});
            drag.copyFrom(QRect(x, y, gDragSourceRect.width(), h), piece, QPoint(0, 0));
        }
        // A card without an image still takes its step, so those after it keep their places; with
        // a step of 18 the third card starts at 36.
        y += gMainGame->FanStepVUp;
    }
}

bool fnMoveDragImage(int x, int y, bool drop, bool copyCorners)
{
    fnSettleCardImages();
    if (gMainGame == nullptr || gDragImage == nullptr || gTableBuffer == nullptr)
        return false;
    // This comes before drop is looked at, so a drop at the point of the last move returns false
    // and writes nothing into gTableBuffer.
    if (x == gMainGame->LastDragPointX && y == gMainGame->LastDragPointY)
        return false;
    const bool shadows = shadowsOn();
    const int w = gCardWidth, h = gDragHeight;
    const TRect n{x, y, x + w, y + h};
    const TRect o = gDragRect;
    Canvas window = fnWindowCanvas();

    // The strips the image uncovers, each a pixel wider and higher than the gap.
    const TRect top{o.Left, o.Top, o.Right + 1, y};
    const TRect bottom{o.Left, n.Bottom, o.Right + 1, o.Bottom};
    const TRect left{o.Left, o.Top, x, o.Bottom};
    const TRect right{n.Right, o.Top, o.Right + 2, o.Bottom};
    // One horizontal and one vertical band cover what a move uncovers. From (100, 100) to (110,
    // 105) with a 71 x 96 card they are (100, 100, 172, 105) and (100, 100, 110, 196).
    TRect strips[2];
    if (x >= o.Left && y >= o.Top) {
        strips[0] = top;
        strips[1] = left;
    } else if (x <= o.Left && y >= o.Top) {
        strips[0] = top;
        strips[1] = right;
    } else if (x <= o.Left && y <= o.Top) {
        strips[0] = bottom;
        strips[1] = right;
    } else {
        strips[0] = bottom;
        strips[1] = left;
    }
    // Both restores must precede the drawing of the image, because the widened strips and the old
    // shadow can reach into the new place.
    for (const TRect& s : strips)
        restoreFromTable(window, s.Left, s.Top, s.Right + 1, s.Bottom + 1);
    if (shadows)
        restoreShadowStrips(window, o);

    if (copyCorners) {
        Canvas drag(gDragImage);
        Canvas table = fnTableCanvas();
        // The height is limited to the image's own, so that the bottom corners of a cut run still
        // fall inside it.
        fnCopyCornerPixels(drag, TRect{0, 0, w, std::min(h, gDragImage->height())}, table, n);
    }
    // Only what the image holds is drawn: a run taller than it is cut at its bottom edge.
    const QRect source = dragSourceInImage(w, h);
    const QRect placed(QPoint(x, y), source.size());
    window.copyFrom(placed, *gDragImage, source.topLeft());
    gDragRect = n;

    if (drop) {
        // The buffer takes the image without a shadow, and the invalidated areas make the form
        // repaint from it.
        Canvas table = fnTableCanvas();
        table.copyFrom(placed.translated(0, fnScrollPosition()), *gDragImage, source.topLeft());
        QWidget* form = fnTableForm();
        for (const TRect& s : strips)
            fnInvalidateRect(form, toQRect(s.Left, s.Top, s.Right + 1, s.Bottom + 1));
        fnInvalidateRect(form, placed);
    } else if (shadows) {
        const TRect drawn{x, y, x + source.width(), y + source.height()};
        if (h > gCardHeight)
            fnDrawDitherShadow(window, drawn);
        else
            fnDrawCardShadow(window, drawn);
    }
    gMainGame->LastDragPointX = static_cast<TWord>(x);
    gMainGame->LastDragPointY = static_cast<TWord>(y);
    return true;
}

void fnEraseDragShadow()
{
    if (!shadowsOn())
        return;
    Canvas window = fnWindowCanvas();
    restoreShadowStrips(window, gDragRect);
}

void fnShiftDragImage()
{
    // With an offset of 7 the image moves 5 up and left. A grab offset of (20, 30) becomes (25,
    // 35), so the pointer keeps matching the lifted image.
    const int lift = gShadowOffset - 2;
    fnMoveDragImage(gDragRect.Left - lift, gDragRect.Top - lift, false, true);
    gDragGrabX += lift;
    gDragGrabY += lift;
}

void fnDrawCardShadow(Canvas& canvas, const TRect& r)
{
    const int s = gShadowOffset;
    canvas.drawImage(QPoint(r.Right, r.Top + s - 2), fnTableImage(kTiShadowRight));
    canvas.drawImage(QPoint(r.Left + s - 1, r.Bottom), fnTableImage(kTiShadowBottom));
    darkenShadowCorner(canvas, r);
}

void fnDrawDitherShadow(Canvas& canvas, const TRect& r)
{
    const int last = kDitherWidth - 1;
    for (int i = 0; i < kDitherWidth; ++i) {
        // Odd columns start one row lower, which makes the checker pattern; with Top 100 the
        // columns start at 107, 108, 107 and so on, and the last at 109.
        const int start = r.Top + 7 + i % 2 + (i == last ? 2 : 0);
        for (int y = start; y < r.Bottom; y += 2)
            canvas.setPixel(r.Right + i, y, kShadowBlack);
    }
    for (int j = 0; j < kDitherWidth; ++j) {
        const int start = r.Left + 8 + j % 2 + (j == last ? 2 : 0);
        // The last two rows end two pixels earlier, which rounds off the shadow's outer corner.
        const int end = r.Right + (j >= last - 1 ? 4 : 6);
        for (int x = start; x <= end; x += 2)
            canvas.setPixel(x, r.Bottom + j, kShadowBlack);
    }
    darkenShadowCorner(canvas, r);
}

void fnErasePeekCard()
{
    if (gPeekCardX == 0 && gPeekCardY == 0)
        return;
    Canvas window = fnWindowCanvas();
    restoreFromTable(window, gPeekCardX, gPeekCardY, gPeekCardX + gCardWidth, gPeekCardY + gCardHeight);
    // (0, 0) means no peeked card, so a second call does nothing.
    gPeekCardX = 0;
    gPeekCardY = 0;
}
