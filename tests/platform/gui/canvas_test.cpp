// Bitmaps with a transparent colour, the raster operations of the canvas, and the window
// surface that repaints what the table draws outside a paint event.

#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/window_surface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace platform;

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, kBitmapFormat);
    img.fill(c);
    return img;
}

// Each pixel numbered by its place, so that a copy shows where every pixel came from.
QImage numbered(int w, int h)
{
    QImage img(w, h, kBitmapFormat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(y * 256 + x));
    return img;
}

QRgb at(const QImage& img, int x, int y)
{
    return img.pixel(x, y) | 0xFF000000u;
}

std::set<std::pair<int, int>> pixelsOf(const QImage& img, QRgb c)
{
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) == c)
                s.insert({x, y});
    return s;
}

// --- Bitmaps -------------------------------------------------------------------------------------

TEST(Bitmaps, TransparentColourTurnsIntoAlphaForExactlyThatColour)
{
    QImage img = filled(4, 1, kBlue);
    img.setPixel(1, 0, 0xFF0000FEu); // one step off pure blue stays
    img.setPixel(2, 0, kWhite);
    makeColorTransparent(img, kBlue);
    ASSERT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(1, 0)), 255);
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 255);
    EXPECT_EQ(qAlpha(img.pixel(3, 0)), 0);

    // A picture without the colour is left as it is.
    QImage plain = filled(2, 2, kWhite);
    makeColorTransparent(plain, kBlue);
    EXPECT_EQ(plain.format(), kBitmapFormat);
}

TEST(Bitmaps, DrawnTransparentTheyLeaveTheirColourUndrawn)
{
    Bitmap strip(3, 1, kWhite);
    strip.image().setPixel(1, 0, kBlack);
    strip.setTransparentColor(kWhite);
    QImage target = filled(5, 1, kGreen);
    Canvas c(&target);
    c.drawBitmap(QPoint(1, 0), strip);
    EXPECT_EQ(at(target, 1, 0), kGreen);
    EXPECT_EQ(at(target, 2, 0), kBlack);
    EXPECT_EQ(at(target, 3, 0), kGreen);

    // Not transparent: every pixel is drawn.
    strip.setTransparent(false);
    c.drawBitmap(QPoint(1, 0), strip);
    EXPECT_EQ(at(target, 1, 0), kWhite);
}

TEST(Bitmaps, NewSizeKeepsWhatOverlaps)
{
    Bitmap b(2, 2, kRed);
    b.setSize(3, 1);
    ASSERT_EQ(b.width(), 3);
    EXPECT_EQ(at(b.image(), 1, 0), kRed);
    EXPECT_EQ(at(b.image(), 2, 0), kWhite);
    b.setSize(0, 5);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(Bitmap(-1, 4).isNull());
}

TEST(Bitmaps, CornerColourTransparency)
{
    QImage img = filled(3, 3, kGreen);
    img.setPixel(1, 1, kRed);
    makeCornerColorTransparent(img);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 255);
    EXPECT_EQ(stretched(img, 6, 2).size(), QSize(6, 2));
    EXPECT_TRUE(stretched(img, 0, 2).isNull());
}

// --- Copies --------------------------------------------------------------------------------------

TEST(CanvasCopies, CopyIsClippedToBothPictures)
{
    const QImage source = numbered(4, 4);
    struct Case {
        QRect dest;
        QPoint from;
        QPoint probeDest;   // a pixel that must come from...
        QPoint probeSource; // ...this source pixel
        int changed;        // how many pixels of the target change
    };
    const Case cases[] = {
        {QRect(0, 0, 2, 2), QPoint(1, 1), QPoint(1, 1), QPoint(2, 2), 4},
        {QRect(-1, -1, 3, 3), QPoint(0, 0), QPoint(0, 0), QPoint(1, 1), 4}, // past the target's corner
        {QRect(4, 4, 4, 4), QPoint(2, 2), QPoint(5, 5), QPoint(3, 3), 4},   // past the source's edge
        {QRect(7, 7, 3, 3), QPoint(0, 0), QPoint(7, 7), QPoint(0, 0), 1},
        {QRect(0, 0, 2, 2), QPoint(-2, -2), QPoint(0, 0), QPoint(0, 0), 0}, // nothing of the source there
    };
    for (const Case& k : cases) {
        QImage target = filled(8, 8, kWhite);
        Canvas c(&target);
        c.copyFrom(k.dest, source, k.from);
        EXPECT_EQ(64 - static_cast<int>(pixelsOf(target, kWhite).size()), k.changed) << k.dest.x();
        if (k.changed > 0) {
            EXPECT_EQ(at(target, k.probeDest.x(), k.probeDest.y()),
                      at(source, k.probeSource.x(), k.probeSource.y()));
        }
    }
}

// A background held as one colour per row reads, copies and clips as the same picture held
// whole; a canvas on it draws nothing.
TEST(CanvasCopies, ABackgroundHeldAsRowsReadsAsItsWholePicture)
{
    std::vector<QRgb> colors;
    for (QRgb y = 1; y <= 6; ++y)
        colors.push_back(0xFF000000u | (0x102030u * y));
    BackgroundBuffer rows, whole;
    for (BackgroundBuffer* b : {&rows, &whole}) {
        b->resize(5, 6);
        b->setRows(colors);
    }
    const qint64 key = whole.cacheKey();
    whole.picture();
    ASSERT_TRUE(rows.heldAsRows());
    ASSERT_NE(whole.heldPicture(), nullptr);
    EXPECT_NE(whole.cacheKey(), key);
    EXPECT_TRUE(rows.toImage() == whole.toImage());

    const struct {
        QRect dest;
        QPoint from;
    } cases[] = {
        {QRect(0, 0, 5, 6), QPoint(0, 0)},   // the whole buffer
        {QRect(-1, -2, 4, 4), QPoint(0, 0)}, // past the target's corner
        {QRect(3, 3, 4, 4), QPoint(2, 4)},   // past the source's bottom and right
        {QRect(1, 1, 3, 3), QPoint(-1, -2)}, // from above the source
        {QRect(0, 0, 2, 2), QPoint(7, 0)},   // nothing of the source there
    };
    const Canvas fromRows(&rows), fromWhole(&whole);
    for (const auto& k : cases) {
        QImage a = filled(8, 8, kWhite), b = filled(8, 8, kWhite);
        Canvas(&a).copyFrom(k.dest, fromRows, k.from);
        Canvas(&b).copyFrom(k.dest, fromWhole, k.from);
        EXPECT_TRUE(a == b) << k.dest.x() << "," << k.dest.y();
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(4, 5), QPoint(5, 0), QPoint(0, 6), QPoint(-1, 2)}) {
        QRgb r = kWhite, w = kWhite;
        EXPECT_EQ(fromRows.pixelAt(p.x(), p.y(), r), fromWhole.pixelAt(p.x(), p.y(), w));
        EXPECT_EQ(r, w) << p.x() << "," << p.y();
    }

    Canvas onRows(&rows);
    onRows.setPixel(0, 0, kRed);
    onRows.fillRect(QRect(0, 0, 5, 6));
    EXPECT_TRUE(rows.toImage() == whole.toImage());
    const qint64 rowsKey = rows.cacheKey();
    rows.fill(kBlue);
    EXPECT_NE(rows.cacheKey(), rowsKey);
    EXPECT_EQ(rows.pixel(4, 5), kBlue);
}

TEST(CanvasCopies, OverlappingCopyOntoItselfReadsTheOldPixels)
{
    QImage img = numbered(6, 1);
    const QImage before = img.copy();
    Canvas c(&img);
    c.copyFrom(QRect(1, 0, 5, 1), img, QPoint(0, 0));
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(at(img, x, 0), at(before, x - 1, 0)) << x;
}

TEST(CanvasCopies, PicturesWithAlphaAreDrawnOverWhatLiesThere)
{
    QImage mark(2, 1, QImage::Format_ARGB32_Premultiplied);
    mark.setPixel(0, 0, 0x00000000u);
    mark.setPixel(1, 0, kRed);
    QImage target = filled(2, 1, kGreen);
    Canvas c(&target);
    c.drawImage(QPoint(0, 0), mark);
    EXPECT_EQ(at(target, 0, 0), kGreen);
    EXPECT_EQ(at(target, 1, 0), kRed);
    // A part of the picture lands where that part is asked for.
    QImage wide = filled(4, 1, kGreen);
    Canvas w(&wide);
    w.drawImage(QPoint(2, 0), numbered(4, 1), QRect(1, 0, 2, 1));
    EXPECT_EQ(at(wide, 2, 0), 0xFF000001u);
    EXPECT_EQ(at(wide, 3, 0), 0xFF000002u);
    EXPECT_EQ(at(wide, 1, 0), kGreen);
}

TEST(CanvasCopies, StretchFillsTheRectangle)
{
    QImage target = filled(10, 10, kWhite);
    Canvas c(&target);
    c.stretchDraw(QRect(2, 2, 6, 4), filled(2, 2, kRed));
    EXPECT_EQ(pixelsOf(target, kRed).size(), 24u);
    EXPECT_EQ(at(target, 2, 2), kRed);
    EXPECT_EQ(at(target, 8, 2), kWhite);
}

// --- Pixels and raster operations ---------------------------------------------------------------

TEST(CanvasPixels, OutsideThePictureNothingIsReadOrWritten)
{
    QImage img = filled(2, 2, kRed);
    Canvas c(&img);
    QRgb got = 123;
    EXPECT_FALSE(c.pixelAt(2, 0, got));
    EXPECT_FALSE(c.pixelAt(0, -1, got));
    EXPECT_EQ(got, 123u);
    EXPECT_TRUE(c.pixelAt(1, 1, got));
    EXPECT_EQ(got, kRed);
    c.setPixel(-1, 0, kBlue);
    c.setPixel(5, 5, kBlue);
    EXPECT_TRUE(pixelsOf(img, kBlue).empty());
    c.setPixel(0, 1, kBlue);
    EXPECT_EQ(at(img, 0, 1), kBlue);

    Canvas none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.pixelAt(0, 0, got));
    none.setPixel(0, 0, kRed);
    none.fillRect(QRect(0, 0, 5, 5));
    none.copyFrom(QRect(0, 0, 2, 2), img, QPoint(0, 0));
}

TEST(CanvasPixels, InversionFlipsEveryColourAndTwiceRestoresIt)
{
    QImage img = numbered(5, 5);
    const QImage before = img.copy();
    Canvas c(&img);
    c.invertRect(QRect(1, 1, 3, 3));
    EXPECT_EQ(at(img, 2, 2), (at(before, 2, 2) ^ 0xFFFFFFu) | 0xFF000000u);
    EXPECT_EQ(at(img, 0, 0), at(before, 0, 0));
    EXPECT_EQ(at(img, 4, 4), at(before, 4, 4));
    c.invertRect(QRect(1, 1, 3, 3));
    EXPECT_TRUE(samePixels(img, before));
}

TEST(CanvasShapes, LinesStopBeforeTheirLastPoint)
{
    QImage img = filled(10, 10, kWhite);
    Canvas c(&img);
    c.setPen(QColor(kBlack));
    c.line(QPoint(1, 1), QPoint(5, 1));
    c.line(QPoint(0, 3), QPoint(4, 7)); // a diagonal
    const auto black = pixelsOf(img, kBlack);
    EXPECT_TRUE(black.count({1, 1}) && black.count({4, 1}));
    EXPECT_FALSE(black.count({5, 1}));
    EXPECT_TRUE(black.count({0, 3}) && black.count({3, 6}));
    EXPECT_FALSE(black.count({4, 7}));
    EXPECT_EQ(black.size(), 8u);

    c.setPen(QColor(kRed), PenStyle::Clear);
    c.line(QPoint(0, 9), QPoint(9, 9));
    EXPECT_TRUE(pixelsOf(img, kRed).empty());
}

TEST(CanvasShapes, ClassicRectangleWithAClearPenFillsOnePixelLess)
{
    QImage img = filled(10, 10, kWhite);
    Canvas c(&img);
    c.setPen(QColor(kBlack), PenStyle::Clear);
    c.setBrush(QColor(kGreen));
    c.rectangle(0, 0, 5, 4);
    EXPECT_EQ(pixelsOf(img, kGreen).size(), 12u); // 4 x 3
    EXPECT_EQ(at(img, 3, 2), kGreen);
    EXPECT_EQ(at(img, 4, 2), kWhite);

    // With a pen the outline takes the whole rectangle and the brush its inside.
    img.fill(kWhite);
    c.setPen(QColor(kBlack));
    c.rectangle(0, 0, 5, 4);
    EXPECT_EQ(pixelsOf(img, kBlack).size(), 14u);
    EXPECT_EQ(pixelsOf(img, kGreen).size(), 6u);
}

TEST(CanvasShapes, HatchedBrushesDrawOnlyTheirLines)
{
    struct Hatch {
        BrushStyle style;
        std::size_t linesIn16x16;
        std::pair<int, int> on;
        std::pair<int, int> off;
    };
    const Hatch cases[] = {
        {BrushStyle::Solid, 256, {3, 3}, {-1, -1}},
        {BrushStyle::Clear, 0, {-1, -1}, {3, 3}},
        {BrushStyle::Horizontal, 32, {5, 8}, {5, 9}},
        {BrushStyle::Vertical, 32, {8, 5}, {9, 5}},
        {BrushStyle::Cross, 60, {8, 3}, {3, 3}},
        {BrushStyle::ForwardDiagonal, 32, {7, 0}, {1, 1}},
        {BrushStyle::BackwardDiagonal, 32, {1, 1}, {7, 0}},
        {BrushStyle::DiagonalCross, 64, {1, 1}, {2, 1}},
    };
    for (const Hatch& h : cases) {
        QImage img = filled(16, 16, kWhite);
        Canvas c(&img);
        c.setBrush(QColor(kBlue), h.style);
        c.fillRect(QRect(0, 0, 16, 16));
        const auto blue = pixelsOf(img, kBlue);
        EXPECT_EQ(blue.size(), h.linesIn16x16) << static_cast<int>(h.style);
        if (h.on.first >= 0) {
            EXPECT_TRUE(blue.count(h.on)) << static_cast<int>(h.style);
        }
        if (h.off.first >= 0) {
            EXPECT_FALSE(blue.count(h.off)) << static_cast<int>(h.style);
        }
    }
}

TEST(CanvasIdentity, CanvasesOnTheSameImageAreTheSameDevice)
{
    QImage a = filled(2, 2, kWhite), b = filled(2, 2, kWhite);
    const Canvas ca(&a);
    EXPECT_TRUE(ca.isOn(&a));
    EXPECT_FALSE(ca.isOn(&b));
    EXPECT_FALSE(Canvas().isOn(static_cast<const QImage*>(nullptr)));
}

// --- The window surface -----------------------------------------------------------------------

class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(WindowSurface& s) : surface(s) { resize(40, 30); }
    // Shown and exposed, with the first paints done.
    void showNow()
    {
        show();
        for (int i = 0; i < 20 && paints.empty(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        paints.clear();
    }
    WindowSurface& surface;
    std::vector<QRect> paints;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        paints.push_back(e->rect());
        QPainter p(this);
        surface.paint(p, e->rect());
    }
};

TEST(WindowSurfaces, DrawingRepaintsTheTouchedAreaAtOnce)
{
    WindowSurface surface;
    surface.resize(40, 30);
    SurfaceWidget widget(surface);
    widget.showNow();
    surface.setWidget(&widget);

    Canvas c = surface.canvas();
    c.setPixel(3, 4, kRed);
    // The repaint has happened before the call returns: no event loop ran.
    ASSERT_EQ(widget.paints.size(), 1u);
    EXPECT_TRUE(widget.paints[0].contains(3, 4));
    EXPECT_EQ(at(surface.image(), 3, 4), kRed);

    // A batch makes one repaint of everything its operations touched.
    widget.paints.clear();
    {
        WindowSurface::Batch batch(surface);
        c.setPixel(1, 1, kRed);
        c.setPixel(20, 10, kRed);
        EXPECT_TRUE(widget.paints.empty());
    }
    ASSERT_EQ(widget.paints.size(), 1u);
    EXPECT_TRUE(widget.paints[0].contains(1, 1));
    EXPECT_TRUE(widget.paints[0].contains(20, 10));
}

TEST(WindowSurfaces, InvalidatedAreasComeFromTheBackingBuffer)
{
    QImage buffer = numbered(40, 40);
    int offset = 5;
    WindowSurface surface;
    surface.setBacking([&] { return &buffer; }, [&] { return offset; });
    surface.resize(40, 30);
    EXPECT_EQ(at(surface.image(), 2, 0), at(buffer, 2, 5));

    // What is drawn on the window only stays until the area is refreshed from the buffer.
    Canvas c = surface.canvas();
    c.setPixel(2, 2, kRed);
    EXPECT_EQ(at(surface.image(), 2, 2), kRed);
    offset = 0;
    surface.refresh(QRect(0, 0, 3, 3));
    EXPECT_EQ(at(surface.image(), 2, 2), at(buffer, 2, 2));
    EXPECT_TRUE(surface.repaintedArea().contains(2, 2));

    // A paint the window system asks for shows the buffer; one the surface asked for shows
    // what was drawn on the window.
    SurfaceWidget widget(surface);
    widget.showNow();
    surface.setWidget(&widget);
    c.setPixel(10, 10, kRed);
    EXPECT_EQ(at(surface.image(), 10, 10), kRed);
    widget.repaint(QRect(8, 8, 5, 5));
    EXPECT_EQ(at(surface.image(), 10, 10), at(buffer, 10, 10));
}

// A while after the last drawing the surface lets go of the bands that show the buffer again,
// looking the buffer up then: one freed meanwhile (the program's globals go before its event
// loop ends) is neither read nor taken for black.
TEST(WindowSurfaces, TheDelayedReleaseLooksTheBufferUpAgain)
{
    auto buffer = std::make_unique<QImage>(numbered(40, 40));
    const QImage* current = buffer.get();
    WindowSurface surface;
    surface.setBacking([&] { return current; }, [] { return 0; });
    surface.resize(40, 40);
    const QRgb kept = at(*buffer, 20, 20);
    Canvas c = surface.canvas();
    c.setPixel(2, 2, kRed);
    c.setPixel(20, 20, kept);
    buffer.reset();
    current = nullptr;

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(at(surface.image(), 2, 2), kRed);
    EXPECT_EQ(at(surface.image(), 20, 20), kept);
}

} // namespace
