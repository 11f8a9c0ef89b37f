/*
 * Works out which card a joker on a foundation stands for and paints it as a small label above
 * that pile. A search finds the first joker, its neighbour in the pile gives the rank, and a
 * signature of its place is compared with TMainGame.JokerValueState so that an unchanged label is
 * not painted again. Drawing goes through a helper that runs the same code once for the window and
 * once for the table buffer, with y shifted for the buffer. Erasing copies the label's rectangle
 * back from the background buffer, so a label leaves no trace in either picture.
 */
#include "table/variant_labels.h"

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "engine/game_def.h"
#include "engine/game_window.h"
#include "engine/table_model.h"
#include "platform/text.h"
#include "table/drawing.h"
#include "table/table_invalidate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using platform::Canvas;

namespace {

constexpr int kLabelWidth = 59;
constexpr int kLabelHalfWidth = 29;
constexpr int kLabelAboveFoundation = 20;
constexpr int kLabelFontPixels = 11; // "MS Sans Serif" 8 point
// One past the king, so fnDrawJokerValue takes it as a request to erase.
constexpr int kNoValue = 14;
constexpr int kFullFoundation = 14;
constexpr int kArrowHead = 12;
constexpr int kLayoutDestPlaces = 17;

bool isBuffer(const Canvas& c)
{
    return c.isOn(gTableBuffer) || c.isOn(gBackgroundBuffer);
}

// With a scroll position of 40, window y 100 is 100 on the window and 140 in a buffer.
int yOn(const Canvas& c, int y)
{
    return isBuffer(c) ? y + fnScrollPosition() : y;
}

int mainFormDpi()
{
    if (const QWidget* form = fnTableForm())
        return form->logicalDpiY();
    // primaryScreen needs a QGuiApplication, so with a plain QCoreApplication or none the result
    // is 96.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInchY());
    return 96;
}

// draw runs twice with different canvases, so it must pass each y through yOn rather than work it
// out beforehand.
template <typename Draw> void onWindowAndTable(Draw draw)
{
    Canvas window = fnWindowCanvas();
    draw(window);
    Canvas table = fnTableCanvas();
    draw(table);
}

const char* suitPicture(int suit)
{
    switch (suit) {
    case 1:
        return "SUIT_DIAMONDS";
    case 2:
        return "SUIT_CLUBS";
    case 3:
        return "SUIT_SPADES";
    default:
        return "SUIT_HEARTS";
    }
}

// A 3-pixel-wide stroke: the one-pixel line and its neighbours above and below.
void wideLine(Canvas& c, QPoint from, QPoint to)
{
    for (int dy = -1; dy <= 1; ++dy)
        c.line(from + QPoint(0, dy), to + QPoint(0, dy));
}

} // namespace

int fnLabelHeight()
{
    return mainFormDpi() == 96 ? 16 : 17;
}

void fnDrawWhiteBoxOn(Canvas& canvas, int left, int top, int right, int bottom)
{
    const QColor brush = canvas.brushColor();
    const platform::BrushStyle brushStyle = canvas.brushStyle();
    const QColor pen = canvas.penColor();
    const platform::PenStyle penStyle = canvas.penStyle();
    canvas.setBrush(Qt::white);
    // The cleared pen keeps the rectangle free of an outline; the shadow below then takes the pen
    // colour the canvas came with.
    canvas.setPen(pen, platform::PenStyle::Clear);
    canvas.rectangle(left, top, right, bottom);
    canvas.setPen(pen, platform::PenStyle::Solid);
    canvas.line(QPoint(left + 1, bottom - 1), QPoint(right - 1, bottom - 1));
    // Starts on the corner pixel that the line before stops short of.
    canvas.line(QPoint(right - 1, bottom - 1), QPoint(right - 1, top));
    canvas.setBrush(brush, brushStyle);
    canvas.setPen(pen, penStyle);
}

void fnDrawWhiteBox(int left, int top, int right, int bottom)
{
    onWindowAndTable([&](Canvas& c) { fnDrawWhiteBoxOn(c, left, yOn(c, top), right, yOn(c, bottom)); });
}

void fnDrawWhiteArrow(int x1, int y, int x2)
{
    onWindowAndTable([&](Canvas& c) {
        const QColor pen = c.penColor();
        const platform::PenStyle penStyle = c.penStyle();
        const QColor brush = c.brushColor();
        const platform::BrushStyle brushStyle = c.brushStyle();
        c.setPen(Qt::white, platform::PenStyle::Solid);
        const int yy = yOn(c, y);
        // Canvas lines stop short of their end point: one pixel more keeps the arrow's tip.
        wideLine(c, QPoint(x1, yy), QPoint(x2 + 1, yy));
        wideLine(c, QPoint(x2 - 2, yy - 1), QPoint(x2 - kArrowHead, yy - 6));
        wideLine(c, QPoint(x2 - 2, yy), QPoint(x2 - kArrowHead, yy + 5));
        c.setPen(pen, penStyle);
        c.setBrush(brush, brushStyle);
    });
}

// An erasing call returns before JokerValueState is written, so the caller's state stands.
void fnDrawJokerValue(int foundationIndex, int y, int suit, int signature, int value)
{
    if (gMainGame == nullptr || foundationIndex < 0 || foundationIndex >= kLayoutDestPlaces)
        return;
    TMainGame& game = *gMainGame;
    const int height = fnLabelHeight();
    const int x = gCardWidth / 2 + game.LayoutDestX[foundationIndex] - kLabelHalfWidth;
    const int scroll = fnScrollPosition();
    if (value < 1 || value > 13) {
        if (gBackgroundBuffer == nullptr)
            return;
        // The background is read at the scrolled y for both targets, as it is laid out like the
        // table buffer.
        const QPoint from(x, y + scroll);
        Canvas window = fnWindowCanvas();
        window.copyFrom(QRect(x, y, kLabelWidth, height), *gBackgroundBuffer, from);
        Canvas table = fnTableCanvas();
        table.copyFrom(QRect(x, y + scroll, kLabelWidth, height), *gBackgroundBuffer, from);
        return;
    }
    game.JokerValueState = static_cast<TWord>(signature);
    const std::string rank = fnRankText(value);
    std::string text = mainFormDpi() == 96 ? "Joker" : "J";
    // A one-character rank gives "Joker = 7"; a longer one drops the spaces, as the picture starts
    // 48 pixels in.
    text += rank.size() == 1 ? " = " : "=";
    text += rank;
    const QString label = platform::fromCp1252(text);
    QImage picture;
    const bool havePicture = fnLoadResourceBitmap(picture, suitPicture(suit));
    fnDrawWhiteBox(x, y, x + kLabelWidth, y + height);
    onWindowAndTable([&](Canvas& c) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(kLabelFontPixels);
        c.setFont(font);
        const QColor pen = c.penColor();
        c.setPen(Qt::black);
        c.textOut(x + 2, yOn(c, y), label);
        if (havePicture)
            c.drawImage(QPoint(x + 48, yOn(c, y + 2)), picture);
        c.setPen(pen);
    });
    gameWindow().updateMainForm();
}

void fnShowJokerValues()
{
    if (gMainGame == nullptr)
        return;
    TMainGame& game = *gMainGame;
    int found = -1;
    int slot = -1;
    const int foundations = fnFoundationCount();
    for (int f = 0; f < foundations && found < 0; ++f) {
        const std::string& line = gFoundationPiles[static_cast<std::size_t>(f)];
        for (int p = 0; p < fnPileCount(line); ++p) {
            if (fnIsJoker(fnPileCardAt(line, p))) {
                found = f;
                slot = p;
                break;
            }
        }
    }
    // Foundation index 1 with the joker at slot 2 gives 100 + 7 + 100 = 207. Cards added above the
    // joker leave the number unchanged.
    const int signature = found * 100 + (slot * 3 + 1) + 100;
    if (found >= 0 && signature == game.JokerValueState)
        return;
    const int y = game.LayoutDestScreenY[0] - kLabelAboveFoundation;
    for (int j = 0; j < foundations; ++j)
        if (j != found)
            fnDrawJokerValue(j, y, 0, signature, kNoValue);
    if (found < 0)
        return;

    const std::string& line = gFoundationPiles[static_cast<std::size_t>(found)];
    const int count = fnPileCount(line);
    int suit = fnCardSuit(fnPileCardAt(line, 0));
    int value = kNoValue;
    if (slot == 0) {
        if (count > 1) {
            // A joker at the bottom takes its value from the card on it: under a 5 it is a 4.
            const TCardId on = fnPileCardAt(line, 1);
            value = fnCardRank(on) - 1;
            suit = fnCardSuit(on);
        }
    } else {
        const TCardId under = fnPileCardAt(line, slot - 1);
        // On a 6 the joker is a 7. On a king it wraps to 1 while the pile holds fewer than 14
        // cards; otherwise it stays 14 and the label is erased.
        value = fnCardRank(under) + 1;
        if (fnCardRank(under) == 13 && count < kFullFoundation)
            value = 1;
    }
    // A joker alone on its pile has no value yet, and its signature will be the same once a card
    // lands on it. Storing -1 instead makes the next call go on and draw the label.
    if (value == kNoValue)
        game.JokerValueState = -1;
    fnDrawJokerValue(found, y, suit, signature, value);
}
