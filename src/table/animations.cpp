#include "table/animations.h"

#include "common/card_geometry.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "table/card_images.h"
#include "table/card_positions.h"
#include "table/drag_image.h"
#include "table/pile_layout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using platform::Canvas;

namespace {

constexpr int kDefaultGlideDelay = 10;
constexpr int kDeckPause = 100;
constexpr int kStockLine = 0;
constexpr int kWasteLine = 1;
constexpr int kThirdPileLine = 2;

// What the full redraw drew where the deck is shown, for a deck on a pile that the deal does not
// fill: put back when the deal ends, so the pile looks as the plain redraw leaves it.
QImage gOriginPicture;

// Milliseconds per glide step; an unreadable setting counts as the default, a negative one as 0.
int glideDelay()
{
    int ms = kDefaultGlideDelay;
    if (!fnParseFieldNumber(fnGetSetting(kSpeed_Move_Card), ms))
        ms = kDefaultGlideDelay;
    return std::max(ms, 0);
}

void pause(int ms)
{
    if (ms > 0)
        fnPause(ms);
}

// The drag image of one card (or a back) lying at (x, y); nothing of it drawn yet.
void buildGlideImage(TCardId card, int x, int y)
{
    fnSettleCardImages();
    TMainGame& game = *gMainGame;
    game.DraggedCard = fnToWord(card);
    gDragHeight = gCardHeight;
    fnSetDragRectangle(x, y, x + gCardWidth, y + gCardHeight);
    // For a back this only makes room for one card.
    fnDrawDragImage();
    if (card == kGlideBack && gCardBack != nullptr && !gCardBack->isNull())
        Canvas(gDragImage).copyFrom(QRect(0, 0, gCardWidth, gCardHeight), *gCardBack, QPoint(0, 0));
    game.DraggedCard = 0;
    game.RunSourceCard = 0;
    game.LastDragPointX = 0;
    game.LastDragPointY = 0;
}

// One axis of a glide.
struct Axis {
    int start, target, value;
    bool arrived = false;

    int direction() const { return target < start ? -1 : 1; }
    void checkArrival()
    {
        if (arrived || (value - target) * direction() >= 0) {
            value = target;
            arrived = true;
        }
    }
};

// The place of a card in gTableBuffer: window y plus the scroll position.
QRect bufferRect(int x, int y, int w, int h)
{
    return QRect(x, y + fnScrollPosition(), w, h);
}

void showOnWindow(const QRect& windowRect)
{
    fnWindowSurface().refresh(windowRect);
}

// The pile kind and index of a card on the table, for the corners of its picture.
void pileOfCard(TCardId card, int& kind, int& index)
{
    const TPileCode code = fnFindCardPile(card);
    kind = -1;
    index = -1;
    if (code >= 1 && code <= kTableauLines) {
        kind = kKindTableau;
        index = code - 1;
    } else if (code <= -21 && code > -21 - kReserveLines) {
        kind = kKindReserve;
        index = -code - 21;
    }
}

// A pile left of the window's edge (or with no place at all) cannot show the deck.
bool offTheTable(const TDealOrigin& o)
{
    return o.x < 0;
}

// The rectangle that every card of a pile covers (its place when it is empty).
QRect pileArea(const std::string& name)
{
    const std::string* line = fnPileLineByName(name);
    const int n = line != nullptr ? fnPileCount(*line) : 0;
    QRect area;
    for (int leftOut = 0; leftOut < std::max(n, 1); ++leftOut) {
        const int x = fnCardX(name, 0, leftOut, false), y = fnCardY(name, 0, leftOut, false);
        if (fnIsOnTable(x) && fnIsOnTable(y))
            area |= QRect(x, y, gCardWidth, gCardHeight);
    }
    return area;
}

} // namespace

// --- The glide -----------------------------------------------------------------------------------

int fnGlideStep(int distance, bool fast)
{
    if (distance <= 0)
        return 0;
    const double d = distance;
    int step = static_cast<int>(d / (d * 0.0128 + 4.0) + 0.5);
    if (fast)
        step = static_cast<int>(step * 0.9);
    return std::min(step, distance);
}

void fnGlideCard(TCardId card, int fromX, int fromY, int toX, int toY, bool land, bool fast, bool lift,
                 bool build)
{
    fnSettleCardImages();
    if (gMainGame == nullptr || gDragImage == nullptr || gTableBuffer == nullptr)
        return;
    TMainGame& game = *gMainGame;
    const int delay = glideDelay();
    const int s = gShadowOffset;
    if (lift) {
        toX -= s;
        toY -= s;
    }
    // A pile with no place: the card leaves, or comes in, over the top-left corner.
    if (fromX < kOnTableLimit)
        fromX = -3 * gCardWidth;
    if (fromY < kOnTableLimit)
        fromY = -3 * gCardHeight;
    if (toX < kOnTableLimit)
        toX = -3 * gCardWidth;
    if (toY < kOnTableLimit)
        toY = -3 * gCardHeight;

    Axis ax{fromX, toX, fromX};
    Axis ay{fromY, toY, fromY};
    const bool yMajor = std::abs(toX - fromX) < std::abs(toY - fromY);
    Axis& major = yMajor ? ay : ax;
    Axis& minor = yMajor ? ax : ay;
    const int distance = std::abs(major.target - major.start);
    const int step = fnGlideStep(distance, fast) * major.direction();

    if (build)
        buildGlideImage(card, fromX, fromY);

    // A shadow left from before the glide goes while the setting still says it is shown.
    const std::string shadowed = fnGetSetting(kCards_Shadowed);
    fnEraseDragShadow();
    if (game.FillMoveRunning == 0)
        fnSetSetting(kCards_Shadowed, "N");

    while (step != 0) {
        major.value += step;
        major.checkArrival();
        const int ratio = static_cast<int>(std::abs(major.value - major.start) * 100.0 / distance + 0.5);
        minor.value = minor.start + (minor.target - minor.start) * ratio / 100;
        minor.checkArrival();
        pause(fast ? delay / 4 : delay);
        if (major.arrived && minor.arrived)
            break;
        fnMoveDragImage(ax.value, ay.value, false, false);
    }
    fnSetSetting(kCards_Shadowed, shadowed);

    int x = toX, y = toY;
    if (lift) {
        fnMoveDragImage(x, y, false, true);
        x += s;
        y += s;
        pause(2 * delay);
    }
    if (!fnMoveDragImage(x, y, land, true) && land) {
        // The image was there already: the card still lands in the buffer.
        const QRect source(gDragSourceRect.Left, gDragSourceRect.Top, gCardWidth, gDragRect.height());
        Canvas(gTableBuffer)
            .copyFrom(bufferRect(x, y, source.width(), source.height()), *gDragImage, source.topLeft());
    }
}

// --- The animated deal -----------------------------------------------------------------------------

bool fnDealAnimationOn()
{
    return fnGetSetting(kDeal_Animation) != "N" && gDragImage != nullptr && gTableBuffer != nullptr &&
           gMainGame != nullptr;
}

TDealOrigin fnDealOrigin()
{
    if (gMainGame == nullptr)
        return {};
    const TMainGame& game = *gMainGame;
    TDealOrigin o{kDealFromStock, game.GetMazzoX(kStockLine), game.GetMazzoY(kStockLine)};
    const bool stockEmpty = fnPileLineAt(gStockPiles, kStockLine).empty();
    const bool wasteHolds = !fnPileLineAt(gStockPiles, kWasteLine).empty();
    if (offTheTable(o) || (stockEmpty && wasteHolds))
        o = {kDealFromWaste, game.GetMazzoX(kWasteLine), game.GetMazzoY(kWasteLine)};
    if (offTheTable(o) && fnPileCount(fnPileLineAt(gReservePiles, 0)) <= 1)
        o = {kDealFromReserve, game.GetAppoggX(0), game.GetAppoggY(0)};
    if (offTheTable(o))
        o = {kDealFromThirdPile, game.GetMazzoX(kThirdPileLine), game.GetMazzoY(kThirdPileLine)};
    if (offTheTable(o))
        o = {kDealFromFoundation, game.GetDestX(0), game.GetDestY(0)};
    if (offTheTable(o)) {
        // Column 1; a column with no place either deals from just left of the window.
        o = {kDealFromColumn, fnGetTableauX(0), fnGetTableauY(0)};
        if (fnDefWord(kWordVariant) == kVariantDealsFromTheLeft || !fnIsOnTable(o.x) || !fnIsOnTable(o.y))
            o = {kDealFromColumn, -static_cast<int>(1.1 * gCardWidth), 0};
    }
    return o;
}

bool fnDealRestoresOrigin(const TDealOrigin& origin)
{
    return origin.kind > kDealFromStock ||
           (origin.kind == kDealFromStock && fnPileLineAt(gStockPiles, kStockLine).empty());
}

TDealOrigin fnShowDealDeck(Canvas& window)
{
    const TDealOrigin o = fnDealOrigin();
    const int w = gCardWidth, h = gCardHeight;
    Canvas buffer = fnTableCanvas();
    gOriginPicture = QImage();
    if (o.kind != kDealFromReserve && o.kind != kDealFromColumn && gTableBuffer != nullptr)
        gOriginPicture = gTableBuffer->copy(bufferRect(o.x, o.y, w, h));
    fnDrawCardBack(o.x, o.y, h, true, buffer);
    fnCopyTableToForm();
    if (fnDealRestoresOrigin(o))
        fnRestoreCornersOnCanvas(window, o.x, o.y, o.x + w, o.y + h);
    fnWindowSurface().flush();
    fnWait(kDeckPause);
    fnPlaySoundLoop("Shuffle", fnGetSetting(kSounds_Shuffle) == "Y");
    return o;
}

void fnDealPileCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                    bool restoreOrigin)
{
    const int w = gCardWidth, h = gCardHeight;
    const int ox = origin.x, oy = origin.y;
    const int dx = w / 7, dy = h / 7;
    int kind = -1, index = -1;
    pileOfCard(card, kind, index);
    Canvas window = fnWindowCanvas();
    Canvas buffer = fnTableCanvas();
    auto restoreDeckCorners = [&] {
        if (restoreOrigin)
            fnRestoreCornersOnCanvas(buffer, ox, oy, ox + w, oy + h);
    };

    fnWait(2);
    if (faceUp) {
        // The card is turned up on the deck, then lifted off it.
        fnDrawCard(card, ox, oy, kind, index, window, true);
        restoreDeckCorners();
        fnWait(2);
        fnDrawCardBack(ox, oy, h, true, window);
        fnDrawCard(card, ox + dx, oy + dy, kind, index, window, true);
    } else {
        restoreDeckCorners();
        fnDrawCardBack(ox + dx, oy + dy, h, true, window);
    }
    fnWait(1);
    fnGlideCard(faceUp ? card : kGlideBack, ox + dx, oy + dy, x, y, true, true, false, true);
    if (faceUp)
        fnDrawCard(card, x, y, kind, index, buffer, raised);
    else
        fnDrawCardBack(x, y, h, raised, buffer);
    // The corners the card takes in the buffer reach the window too.
    showOnWindow(QRect(x, y, w, h));
}

void fnEndDealAnimation(const TDealOrigin& origin, Canvas& window)
{
    (void)window;
    fnStopSound();
    if (gTableBuffer == nullptr)
        return;
    const int w = gCardWidth, h = gCardHeight;
    const QRect place(origin.x, origin.y, w, h);
    Canvas buffer = fnTableCanvas();
    if (origin.kind == kDealFromReserve || origin.kind == kDealFromColumn) {
        // The pile the deck lay on is drawn whole over the background.
        const std::string name =
            origin.kind == kDealFromReserve ? fnPileName(kReservePrefix, 1) : fnPileName(kTableauPrefix, 1);
        if (gBackgroundBuffer != nullptr)
            buffer.copyFrom(bufferRect(origin.x, origin.y, w, h), *gBackgroundBuffer,
                            bufferRect(origin.x, origin.y, w, h).topLeft());
        fnDrawPile(name, 0, 0, buffer, false);
        showOnWindow(place | pileArea(name));
    } else if (!gOriginPicture.isNull()) {
        buffer.copyFrom(bufferRect(origin.x, origin.y, w, h), gOriginPicture, QPoint(0, 0));
        showOnWindow(place);
    }
    gOriginPicture = QImage();
}
