#include "table/background.h"

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/gui/util_gui.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/game_window.h"
#include "engine/table_model.h"
#include "platform/gui/bitmap.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "table/card_images.h"
#include "table/card_positions.h"
#include "table/drawing.h"
#include "table/hit_test.h"
#include "table/pile_layout.h"
#include "table/table_invalidate.h"
#include "table/variant_labels.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <future>
#include <optional>
#include <string>
#include <vector>

using platform::Canvas;
using platform::TColor;

namespace {

// Definition words read here.

constexpr int kQueenOnlyCode = 10;
constexpr int kQueenRank = 12;
constexpr int kNoMarkCode = 94;

constexpr TColor kManyColorsGreen = 0x006000;
constexpr TColor kFewColorsGreen = 0x008000;
constexpr TColor kBlack = 0x000000;
constexpr int kFieldWidth = 3;

constexpr const char* kKeyHighlightMark = "HighLights_Foundations_Mark";

constexpr std::array<TColor, 15> kHighlightColors = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xDCB9FF, 0x4646FF, 0x80FFFF, 0xA00000,
    0x808000, 0x408000, 0xFF80FF, 0x400080, 0x008080, 0x000080, 0xC0C0C0,
};

// The adding game: four rows of four columns.
constexpr int kSumRows = 4;
constexpr int kSumBoxWidth = 58;
constexpr int kSumBoxHeight = 18;
constexpr int kSumBoxGap = 20;
constexpr int kPlusBoxWidth = 14;
constexpr int kRuleHeight = 2;
constexpr int kLabelFontPixels = 11; // "MS Sans Serif" 8 point

int word(int w)
{
    return fnDefWord(w);
}

bool isBuffer(const Canvas& c)
{
    return c.isOn(gTableBuffer) || c.isOn(gBackgroundBuffer);
}

// y on the canvas for a window y.
int yOn(const Canvas& c, int y)
{
    return isBuffer(c) ? y + fnScrollPosition() : y;
}

bool onTable(int x, int y)
{
    return fnIsOnTable(x) && fnIsOnTable(y);
}

bool manyColors()
{
    return gameWindow().colorCount() > kFewColors;
}

TColor settingColor(SettingField field)
{
    TColor c = 0;
    return platform::parseTColor(fnGetSetting(field), c) ? c : 0;
}

// What gBackgroundBuffer was last painted with. The table is laid out again on every showing,
// resize and deal; a background of the same kind, colours and size is then copied from the
// buffer instead of being painted anew. The buffer's cache key tells whether anything has
// written to it since.
struct PaintedBackground {
    int kind = 0;
    TColor color = 0;
    TColor fixedColor = 0;
    std::string fade;
    bool manyColors = false;
    QSize size;
    qint64 bufferKey = 0;
    bool operator==(const PaintedBackground&) const = default;
};
std::optional<PaintedBackground> gPaintedBackground;

PaintedBackground backgroundAsked(int kind, TColor color, TColor fixedColor, QSize size)
{
    return {kind, color, fixedColor, fnGetSetting(kFade_Background), manyColors(), size,
            gBackgroundBuffer != nullptr ? gBackgroundBuffer->cacheKey() : 0};
}

// The background the table buffer last took whole, and the buffer's cache key then: while the
// key is the same nothing has drawn on the table since, and it holds that background already.
struct TableBackground {
    PaintedBackground background;
    qint64 tableKey = 0;
};
std::optional<TableBackground> gTableBackground;

bool tableHoldsBackground(const Canvas& canvas, const PaintedBackground& asked)
{
    return canvas.isOn(gTableBuffer) && gTableBackground && gTableBackground->background == asked &&
           gTableBackground->tableKey == gTableBuffer->cacheKey();
}

// After the whole of gPaintedBackground went onto the canvas.
void noteTableBackground(const Canvas& canvas)
{
    if (canvas.isOn(gTableBuffer) && gPaintedBackground && gTableBuffer->size() == gPaintedBackground->size)
        gTableBackground = TableBackground{*gPaintedBackground, gTableBuffer->cacheKey()};
}

bool copyPaintedBackground(Canvas& canvas, const PaintedBackground& asked)
{
    if (gBackgroundBuffer == nullptr || gPaintedBackground != asked ||
        gBackgroundBuffer->size() != asked.size)
        return false;
    // The window's first showing and its resize both lay out and paint the empty table.
    if (tableHoldsBackground(canvas, asked))
        return true;
    canvas.copyFrom(QRect(QPoint(0, 0), asked.size), *gBackgroundBuffer, QPoint(0, 0));
    noteTableBackground(canvas);
    return true;
}

void fill(QImage& picture, TColor color)
{
    picture.fill(platform::colorOf(color));
}

TColor defaultGreen()
{
    return manyColors() ? kManyColorsGreen : kFewColorsGreen;
}

// A picture that does not cover the table leaves the default green around it, never what the
// table showed before.
void tileOverGreen(QImage& picture, const QImage& tile, int width, int height)
{
    fill(picture, defaultGreen());
    fnTileImage(picture, width, height, "", false, tile);
}

std::string ownPictureFile(const std::string& fileName)
{
    std::string name = fileName;
    if (name.empty())
        name = fnOpenConfig().readString(kSectionPreference, kKeyCustomizedBackground, "");
    if (name.find_first_of("/\\") == std::string::npos)
        name = fnProgramFolder() + name + ".bmp";
    return name;
}

// The player's picture is gone: said once, and the default background from now on.
void forgetOwnPicture(const std::string& name)
{
    fnInfoBox("Customized background image not found: " + name);
    fnSetSetting(kCustomized_Background, "N");
    fnSetSetting(kBackground_def, "Y");
    fnConfigWriteString(kSectionPreference, kKeyCustomizedBackground, "");
    fnConfigWriteString(kSectionPreference, kKeyBackgroundDef, "Y");
}

const QImage& markImage(int tableImage)
{
    return fnTableImage(tableImage);
}

// The marks are see-through pictures: the place shows the background under them, never what
// was drawn there before (a mark drawn twice stays the same).
void drawMark(int tableImage, int x, int y, Canvas& canvas)
{
    const QImage& image = markImage(tableImage);
    if (image.isNull() || !onTable(x, y))
        return;
    if (gBackgroundBuffer != nullptr)
        canvas.copyFrom(QRect(x, yOn(canvas, y), gCardWidth, gCardHeight), *gBackgroundBuffer,
                        QPoint(x, y + fnScrollPosition()));
    fnDrawCardImage(image, x, y, canvas);
}

// The table image of a rank code, -1 for none.
int rankMarkImage(int code)
{
    switch (code) {
    case 1:
    case 58:
    case 81:
    case 85:
        return kTiRankAce;
    case 2:
    case 90:
        return kTiRank2;
    case 11:
        return kTiRankJack;
    case 12:
        return kTiRankQueen;
    case 13:
    case 64:
    case 84:
        return kTiRankKing;
    default:
        break;
    }
    if (code >= 3 && code <= 10)
        return kTiRank2 + code - 2;
    return -1;
}

bool passesLeft()
{
    const int passes = word(kWordStockPasses);
    return passes == -1 || passes > (gMainGame != nullptr ? gMainGame->StockPassesDone : 0);
}

void drawStockMark(int x, int y, Canvas& canvas)
{
    const int variant = word(kWordVariant);
    if (variant == 8 || variant == 45) {
        fnLoadStockVariantImage();
        drawMark(kTiStockVariant, x, y, canvas);
        return;
    }
    const std::string& stock = fnPileLineAt(gStockPiles, 0);
    const std::string& waste = fnPileLineAt(gStockPiles, 1);
    int image = kTiStockNoPass;
    if (word(kWordRedealRule) > 0 && passesLeft())
        image = kTiStockPass;
    else if (stock.empty() && fnPileCount(waste) <= 1)
        image = kTiStockNoPass;
    else if (word(kWordStockPasses) < 0 || passesLeft())
        image = kTiStockPass;
    drawMark(image, x, y, canvas);
}

void drawWasteMark(int x, int y, Canvas& canvas)
{
    const int placement = word(kWordRedealMarksOnStock);
    if (placement == 1)
        drawMark(kTiWaste, x, y, canvas);
    else if (word(kWordStockPasses) == 0)
        drawMark(kTiStockNoPass, x, y, canvas);
    else if (word(kWordRedealRule) > 0 && placement == 0)
        drawMark(passesLeft() ? kTiStockPass : kTiStockNoPass, x, y, canvas);
}

void drawReserveMark(int index, int x, int y, Canvas& canvas)
{
    const int r = word(kWordReserveRule + index);
    const int first = word(kWordReserveRule);
    int image = kTiReserve;
    if (r == 4)
        image = kTiTableau;
    else if (first == 9)
        image = kTiReserve9;
    else if (first == 8 || r == 90)
        image = kTiRankKing;
    else if (r == 88)
        image = kTiRankJack;
    else if (r == 89)
        image = kTiRankQueen;
    else if (r == 107)
        image = kTiRankAce;
    drawMark(image, x, y, canvas);
}

// Draws on the window and on gTableBuffer; the routine gets each canvas.
template <typename Draw> void onWindowAndTable(Draw draw)
{
    Canvas window = fnWindowCanvas();
    draw(window);
    Canvas table = fnTableCanvas();
    draw(table);
}

// The label font and colour, as the adding game writes its labels.
void labelStyle(Canvas& canvas)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(kLabelFontPixels);
    canvas.setFont(font);
    canvas.setPen(Qt::black);
}

// A boxed text centred in the box (x, y, x + width, y + height), window coordinates.
void boxedText(Canvas& canvas, const QString& text, int x, int y, int width, int height)
{
    const int top = yOn(canvas, y);
    fnDrawWhiteBoxOn(canvas, x, top, x + width, top + height);
    const QSize size = canvas.textSize(text);
    canvas.textOut(x + (width - size.width()) / 2, top + (height - size.height()) / 2, text);
}

} // namespace

// --- Background ------------------------------------------------------------------------------------

namespace {

// The kind and colours of the configured background, as fnApplyBackground paints it.
struct ConfiguredBackground {
    int kind = kBackgroundDefault;
    TColor color = 0;
    TColor fixedColor = 0;
};

ConfiguredBackground configuredBackground()
{
    int number = 0;
    if (fnGetSetting(kBackground_def) == "Y")
        return {kBackgroundDefault, 0, 0};
    if (fnGetSetting(kCustomized_Background) == "Y")
        return {kBackgroundOwnPicture, 0, 0};
    if (fnParseFieldNumber(fnGetSetting(kBackground_bmp), number) && number != 0)
        return {number, 0, 0};
    return {kBackgroundColor, settingColor(kBackground_Col), settingColor(kBackground_Fixed_Col)};
}

// A background of one colour or faded from it, which needs no picture: its colours are worked
// out here, on the GUI thread, and it may then be painted on any thread.
struct PlainBackground {
    QColor color;
    bool fade = false;
    QColor fadeTo;
};

std::optional<PlainBackground> plainBackground(int kind, TColor color, TColor fixedColor,
                                               const PaintedBackground& asked)
{
    if (kind == kBackgroundColor || (kind != kBackgroundDefault && fixedColor != 0)) {
        if (fixedColor > 0)
            color = fixedColor;
        return PlainBackground{platform::colorOf(color), asked.fade == "Y" && asked.manyColors,
                               platform::colorOf(kBlack)};
    }
    if (kind == kBackgroundOwnPicture || kind >= kFirstBackgroundPicture)
        return std::nullopt;
    // Kind 0, and a kind that names nothing.
    return PlainBackground{
        platform::colorOf(asked.manyColors ? kManyColorsGreen : kFewColorsGreen), false, {}};
}

// Every row of a plain background is one colour: the colours of its rows, as a picture of the
// height would hold them.
std::vector<QRgb> plainRows(const PlainBackground& plain, int height)
{
    // The fade's bands depend on the height alone: a picture one pixel wide has the same rows.
    QImage column(1, height, platform::kBitmapFormat);
    if (!plain.fade) {
        column.fill(plain.color);
    } else {
        // The bands cover every row: nothing to fill first.
        QPainter painter(&column);
        fnGradientFill(painter, QRect(0, 0, column.width() + 1, column.height() + 1), plain.color,
                       plain.fadeTo);
    }
    std::vector<QRgb> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<const QRgb*>(column.constScanLine(y))[0];
    return rows;
}

// gBackgroundBuffer takes the rows of a plain background painted over width x height; a buffer
// larger than that keeps the rest as it was, so it takes them as a picture.
void holdPlainRows(const std::vector<QRgb>& rows, int width, int height)
{
    if (gBackgroundBuffer->width() <= width && gBackgroundBuffer->height() <= height) {
        gBackgroundBuffer->setRows(rows);
        return;
    }
    Canvas(&gBackgroundBuffer->picture()).fillRows(QRect(0, 0, width, height), rows);
}

// The table's background painted on a thread of its own while start-up goes on.
struct BackgroundAhead {
    std::future<void> painting;
    PaintedBackground asked;
};
std::optional<BackgroundAhead> gBackgroundAhead;

} // namespace

void fnApplyBackground(Canvas& canvas)
{
    const ConfiguredBackground b = configuredBackground();
    fnPaintBackground(canvas, b.kind, b.color, b.fixedColor, false, "");
}

void fnStartTableBackground()
{
    fnFinishTableBackground();
    if (gBackgroundBuffer == nullptr || gTableBuffer == nullptr || gBackgroundBuffer->isNull() ||
        gBackgroundBuffer->size() != gTableBuffer->size() ||
        gTableBuffer->format() != platform::kBitmapFormat)
        return;
    const ConfiguredBackground b = configuredBackground();
    const PaintedBackground asked = backgroundAsked(b.kind, b.color, b.fixedColor, gTableBuffer->size());
    const std::optional<PlainBackground> plain = plainBackground(b.kind, b.color, b.fixedColor, asked);
    if (!plain)
        return;
    gPaintedBackground.reset();
    std::vector<QRgb> rows = plainRows(*plain, gTableBuffer->height());
    gBackgroundBuffer->setRows(rows);
    QImage* table = gTableBuffer;
    // The rows are a few kilobytes; the table's pages are what take the time.
    auto painting = std::async(std::launch::async, [table, rows = std::move(rows)] {
        platform::fillRows(*table, table->rect(), rows);
    });
    gBackgroundAhead = BackgroundAhead{std::move(painting), asked};
}

void fnFinishTableBackground()
{
    if (!gBackgroundAhead)
        return;
    BackgroundAhead ahead = std::move(*gBackgroundAhead);
    gBackgroundAhead.reset();
    ahead.painting.get();
    if (gBackgroundBuffer != nullptr) {
        ahead.asked.bufferKey = gBackgroundBuffer->cacheKey();
        gPaintedBackground = ahead.asked;
        noteTableBackground(Canvas(gTableBuffer));
    }
}

void fnPaintBackground(Canvas& canvas, int kind, TColor color, TColor fixedColor, bool sample,
                       const std::string& fileName)
{
    int w = canvas.width(), h = canvas.height();
    if (gTableBuffer != nullptr && !gTableBuffer->isNull()) {
        w = std::max(w, gTableBuffer->width());
        h = std::max(h, gTableBuffer->height());
    }
    if (w <= 0 || h <= 0)
        return;
    // A picture file of the player's own is read each time: it may have changed.
    const bool repeatable = !sample && kind != kBackgroundOwnPicture;
    PaintedBackground asked = backgroundAsked(kind, color, fixedColor, QSize(w, h));
    if (repeatable && copyPaintedBackground(canvas, asked))
        return;
    gPaintedBackground.reset();
    const bool toBuffer = !sample && gBackgroundBuffer != nullptr;
    const auto remember = [&] {
        if (repeatable && gBackgroundBuffer != nullptr) {
            asked.bufferKey = gBackgroundBuffer->cacheKey();
            gPaintedBackground = asked;
        }
    };
    if (const std::optional<PlainBackground> plain = plainBackground(kind, color, fixedColor, asked)) {
        const std::vector<QRgb> rows = plainRows(*plain, h);
        canvas.fillRows(QRect(0, 0, w, h), rows);
        if (toBuffer)
            holdPlainRows(rows, w, h);
        remember();
        if (repeatable)
            noteTableBackground(canvas);
        return;
    }
    // A picture background is painted in its buffer itself: a picture of the table's size more
    // would be one more table of memory written and given back on every painting.
    const bool inBuffer = toBuffer && gBackgroundBuffer->size() == QSize(w, h);
    QImage own;
    if (!inBuffer)
        own = QImage(w, h, platform::kBitmapFormat);
    QImage& picture = inBuffer ? gBackgroundBuffer->pictureToPaint() : own;

    if (kind == kBackgroundOwnPicture) {
        const std::string name = ownPictureFile(fileName);
        if (!platform::fileExists(name)) {
            forgetOwnPicture(name);
            fnApplyBackground(canvas);
            return;
        }
        QImage tile;
        if (fnIsJpegFileName(name))
            fnLoadJpegFile(tile, name);
        else
            fnLoadBmpFile(tile, name);
        tileOverGreen(picture, tile, w, h);
    } else {
        QImage library;
        fnLoadResourceBitmap(library, "B" + fnIntToZeroText(kind, 3));
        if (kind > kLastTiledBackground) {
            fill(picture, defaultGreen());
            QPainter painter(&picture);
            painter.drawImage(0, 0, library);
        } else {
            tileOverGreen(picture, library, sample ? w : w + 1, sample ? h : h + 1);
        }
    }
    const QRect all(0, 0, w, h);
    canvas.copyFrom(all, picture, QPoint(0, 0));
    if (toBuffer && !inBuffer)
        Canvas(&gBackgroundBuffer->picture()).copyFrom(all, picture, QPoint(0, 0));
    remember();
}

// --- Placeholders -----------------------------------------------------------------------------------

void fnDrawPlaceholder(int kind, int x, int y, int pileIndex, Canvas& canvas)
{
    if (kind < kPlaceholderStock || kind > kPlaceholderThirdPile || kind == kPlaceholderNone)
        return;
    canvas.setBrush(Qt::black);
    canvas.setPen(Qt::black, platform::PenStyle::Solid);
    const int i = std::max(pileIndex, 0);
    switch (kind) {
    case kPlaceholderStock:
        drawStockMark(x, y, canvas);
        break;
    case kPlaceholderWaste:
        drawWasteMark(x, y, canvas);
        break;
    case kPlaceholderFoundation: {
        const int code = word(kWordFoundationBase + i);
        const bool drawn = word(kWordFoundationCode + i) == kQueenOnlyCode
                               ? fnDrawRankMark(kQueenRank, x, y, canvas)
                               : fnDrawRankMark(code, x, y, canvas);
        if (!drawn)
            drawMark(kTiFoundation, x, y, canvas);
        break;
    }
    case kPlaceholderReserve:
        drawReserveMark(i, x, y, canvas);
        break;
    case kPlaceholderColumn: {
        const int code = word(kWordColumnEmptyRule + i);
        if (!fnDrawRankMark(code, x, y, canvas))
            drawMark(code == 0 ? kTiTableau : kTiAnyCard, x, y, canvas);
        break;
    }
    default: // the third pile
        drawMark(kTiWaste, x, y, canvas);
        break;
    }
    canvas.setBrush(canvas.brushColor(), platform::BrushStyle::Solid);
    if (gMainGame != nullptr && onTable(x, y)) {
        const int reached = y + gCardHeight + fnScrollPosition();
        if (reached > gMainGame->LowestDrawnY)
            gMainGame->LowestDrawnY = fnToWord(reached);
    }
}

bool fnDrawRankMark(int code, int x, int y, Canvas& canvas)
{
    if (code == kNoMarkCode)
        return true;
    const int image = rankMarkImage(code);
    if (image < 0)
        return false;
    drawMark(image, x, y, canvas);
    return true;
}

// --- Highlights -------------------------------------------------------------------------------------

TColor fnHighlightColor(int colorIndex, TColor defaultColor)
{
    if (colorIndex < 0 || colorIndex >= static_cast<int>(kHighlightColors.size()))
        return defaultColor;
    return kHighlightColors[static_cast<std::size_t>(colorIndex)];
}

void fnDrawHighlightMark(int x, int y, int width, int height, Canvas& canvas, int mark, int colorIndex,
                         bool fullRectangle)
{
    if (mark < 1 || mark > 5)
        return;
    y = yOn(canvas, y);
    const QColor savedPen = canvas.penColor();
    const platform::PenStyle savedPenStyle = canvas.penStyle();
    const QColor savedBrush = canvas.brushColor();
    const platform::BrushStyle savedBrushStyle = canvas.brushStyle();
    if (!fullRectangle) {
        // Inside the card's edge; the corner groups stay outside the mark.
        ++x;
        ++y;
        --width;
        --height;
    }
    // An index outside the table: black, the first colour.
    const QColor color = platform::colorOf(fnHighlightColor(colorIndex, kBlack));
    if (mark == 1) {
        --width;
        --height;
        if (width > 0 && height > 0) {
            QImage hatch(width, height, QImage::Format_ARGB32);
            hatch.fill(Qt::transparent);
            Canvas lines(&hatch);
            lines.setPen(color);
            const int H = height;
            for (int i = 0; i <= height; i += 2)
                lines.line(QPoint(0, i), QPoint(H, i + H));
            for (int i = 0; i <= width; i += 2)
                lines.line(QPoint(i, 0), QPoint(i + H, H));
            canvas.drawImage(QPoint(x, y), hatch);
        }
    } else {
        static constexpr std::array<platform::BrushStyle, 4> kStyles = {
            platform::BrushStyle::Solid, platform::BrushStyle::BackwardDiagonal, platform::BrushStyle::Cross,
            platform::BrushStyle::DiagonalCross};
        canvas.setBrush(color, kStyles[static_cast<std::size_t>(mark - 2)]);
        canvas.setPen(color, platform::PenStyle::Clear);
        canvas.rectangle(x, y, x + width, y + height);
    }
    canvas.setPen(savedPen, savedPenStyle);
    canvas.setBrush(savedBrush, savedBrushStyle);
}

void fnHighlightFoundations(int foundationIndex)
{
    if (gMainGame == nullptr)
        return;
    const platform::IniFile ini = fnOpenConfig();
    const int mark = ini.readInteger(kSectionPreference, kKeyHighlightMark, 0);
    const int colorIndex = ini.readInteger(kSectionPreference, kKeyHighLights_Foundations_Color.key,
                                           kKeyHighLights_Foundations_Color.defaultValue);
    if (mark == 0)
        return;
    int first = 0, last = fnFoundationCount() - 1;
    if (foundationIndex >= 0) {
        first = foundationIndex;
        last = std::min(foundationIndex, last);
    }
    const int w = gCardWidth, h = gCardHeight;
    for (int i = first; i <= last; ++i) {
        const int count = fnPileCount(fnPileLineAt(gFoundationPiles, i));
        const int complete = word(kWordFoundationComplete + i);
        // An empty foundation is never complete, whatever its word says.
        if (count == 0 || !(count == complete || (complete == -1 && count == word(kWordFoundationCapacity))))
            continue;
        const std::string name = fnPileName(kFoundationPrefix, i + 1);
        const int x = fnCardX(name, i, 0, false), y = fnCardY(name, i, 0, false);
        if (!onTable(x, y))
            continue;
        Canvas table = fnTableCanvas();
        fnDrawHighlightMark(x, y, w, h, table, mark, colorIndex, false);
        Canvas window = fnWindowCanvas();
        fnDrawHighlightMark(x, y, w, h, window, mark, colorIndex, false);
        fnInvalidateRect(nullptr, QRect(x, y, w, h));
    }
}

// --- Selection -------------------------------------------------------------------------------------

void fnInvertCard(Canvas& canvas, bool onCanvas, int left, int top, int right, int bottom)
{
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    Canvas table = fnTableCanvas();
    Canvas& inverted = onCanvas ? canvas : table;
    const TRect place{left, top, right, bottom};
    // The corners keep what they showed: what lies under the rounded card does not invert.
    QImage corners(w, h, platform::kBitmapFormat);
    Canvas saved(&corners);
    const TRect whole{0, 0, w, h};
    fnCopyCornerPixels(saved, whole, inverted, place);
    inverted.invertRect(QRect(left, yOn(inverted, top), w, h));
    fnCopyCornerPixels(table, place, saved, whole);
    if (!canvas.isOn(gTableBuffer))
        fnCopyCornerPixels(canvas, place, saved, whole);
}

void fnRedrawSelection(Canvas& canvas, bool onCanvas)
{
    const int variant = word(kWordVariant);
    if (variant != 3 && variant != 4 && variant != 33 && word(kWordClickSelect) == 0)
        return;
    const std::string& line = fnPileLineAt(gFoundationPiles, 0);
    std::vector<TRect> places;
    for (std::size_t pos = 0; pos + kFieldWidth <= line.size(); pos += kFieldWidth) {
        const int card = fnCardField(line, pos);
        TRect r;
        if (card <= 0 || !fnLocateCard(card, r.Left, r.Top, r.Right, r.Bottom))
            continue;
        fnDrawCard(card, r.Left, r.Top, kKindTableau, -1, canvas, false);
        places.push_back(r);
    }
    gameWindow().updateMainForm();
    for (const TRect& r : places)
        fnInvertCard(canvas, onCanvas, r.Left, r.Top, r.Right, r.Bottom);
}

// --- The adding game ------------------------------------------------------------------------------

void fnDrawPlusSign(const std::string& text, int columnIndex)
{
    if (columnIndex < 0 || columnIndex >= kTableauPlaces)
        return;
    const int w = gCardWidth, h = gCardHeight;
    const int a = fnLabelHeight();
    const int x =
        fnGetTableauX(columnIndex) + w + (fnGetTableauX(1) - fnGetTableauX(0) - w - kPlusBoxWidth) / 2;
    const int y = fnGetTableauY(columnIndex) + (h - a) / 2;
    const QString label = platform::fromCp1252(text);
    onWindowAndTable([&](Canvas& c) {
        labelStyle(c);
        boxedText(c, label, x, y, kPlusBoxWidth, a);
    });
}

void fnDrawSumLabels()
{
    if (gMainGame == nullptr)
        return;
    const int w = gCardWidth, h = gCardHeight;
    const int x = fnGetTableauX(3) + w + kSumBoxGap;
    onWindowAndTable([&](Canvas& c) {
        labelStyle(c);
        for (int r = 0; r < kSumRows; ++r) {
            const int y = fnGetTableauY(4 * r) + (h - kSumBoxHeight) / 2;
            const QString text = QStringLiteral("Sum = %1").arg(gMainGame->GroupSums[r]);
            boxedText(c, text, x, y, kSumBoxWidth, kSumBoxHeight);
        }
    });
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14})
        fnDrawPlusSign("+", k);
    const int left = fnGetTableauX(0), right = fnGetTableauX(3) + w;
    onWindowAndTable([&](Canvas& c) {
        c.setBrush(Qt::white);
        for (int col = 4; col < 4 * kSumRows; col += 4) {
            const int below = fnGetTableauY(col), above = fnGetTableauY(col - 4);
            const int y = below - (below - above - h) / 2;
            c.fillRect(QRect(left, yOn(c, y), right - left, kRuleHeight));
        }
    });
}
