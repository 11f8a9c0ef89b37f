#pragma once
// A drawing target with the raster operations the table uses: block copies between pictures,
// transparent and stretched copies, colour inversion, pixel reads and writes, lines with a pen,
// fills with a plain or hatched brush, and text. It draws on an image it does not own; the
// window's canvas (WindowSurface) also has the window repaint what each operation touched.
// Rectangles are QRect as x, y, width, height; everything is clipped to the image.
// A canvas on the table's background (a BackgroundBuffer) reads it, as a source of copies and
// pixels, and draws nothing: the background is painted through the buffer itself.

#include "platform/gui/background_buffer.h"
#include "platform/gui/bitmap.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace platform {

class WindowSurface;

enum class PenStyle { Solid, Clear };
// The hatches are the classic 8 x 8 patterns: lines one pixel wide, eight pixels apart.
enum class BrushStyle {
    Solid,
    Clear,
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross
};

class Canvas {
public:
    // A canvas on nothing: it reads nothing and draws nothing.
    Canvas() = default;
    explicit Canvas(QImage* image) : image_(image) {}
    explicit Canvas(Bitmap& bitmap) : image_(&bitmap.image()) {}
    Canvas(QImage* image, WindowSurface* surface) : image_(image), surface_(surface) {}
    explicit Canvas(const BackgroundBuffer* background) : background_(background) {}

    // Two canvases are the same device when they draw on the same image.
    bool isOn(const QImage* image) const { return image_ != nullptr && image_ == image; }
    bool isOn(const BackgroundBuffer* background) const
    {
        return background_ != nullptr && background_ == background;
    }
    const QImage* image() const { return image_; }
    // The window surface this canvas repaints, or null.
    WindowSurface* surface() const { return surface_; }
    bool isNull() const;
    int width() const;
    int height() const;

    // --- Pixels ---
    // False (and colour untouched) outside the picture.
    bool pixelAt(int x, int y, QRgb& color) const;
    // The pixel's colour, opaque; 0 outside the picture.
    QRgb pixel(int x, int y) const;
    void setPixel(int x, int y, QRgb color);

    // --- Copies ---
    // The size of dest from source at sourceTopLeft, pixel for pixel (alpha is copied as colour).
    // The source may be this canvas's own image; overlapping areas copy as if from a snapshot.
    void copyFrom(const QRect& dest, const QImage& source, QPoint sourceTopLeft);
    void copyFrom(const QRect& dest, const Canvas& source, QPoint sourceTopLeft);
    void copyFrom(const QRect& dest, const BackgroundBuffer& source, QPoint sourceTopLeft);
    // Row dest.top() + i of the rectangle filled with colors[i] (alpha copied as colour).
    void fillRows(const QRect& dest, std::span<const QRgb> colors);
    // The source part drawn at the point over what lies there: its alpha is respected (an opaque
    // picture is a plain copy). An empty source rectangle means the whole picture.
    void drawImage(QPoint at, const QImage& source, const QRect& sourceRect = QRect());
    // The same for a bitmap; a transparent bitmap leaves its transparent colour undrawn.
    void drawBitmap(QPoint at, const Bitmap& source, const QRect& sourceRect = QRect());
    // The whole source stretched into the rectangle.
    void stretchDraw(const QRect& dest, const QImage& source);

    // --- Raster operations ---
    // Every pixel's colour inverted.
    void invertRect(const QRect& rect);

    // --- Pen, brush, shapes ---
    void setPen(const QColor& color, PenStyle style = PenStyle::Solid);
    QColor penColor() const { return penColor_; }
    PenStyle penStyle() const { return penStyle_; }
    void setBrush(const QColor& color, BrushStyle style = BrushStyle::Solid);
    QColor brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }

    // A line one pixel wide from the first point up to, not including, the last.
    void line(QPoint from, QPoint to);
    // The rectangle filled with the brush; the pen is not used.
    void fillRect(const QRect& rect);
    // The classic rectangle of (left, top, right, bottom): outlined with the pen and filled with
    // the brush; with a clear pen the filled area is one pixel narrower and lower, (left, top)
    // to (right - 1, bottom - 1) exclusive.
    void rectangle(int left, int top, int right, int bottom);

    // --- Text ---
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    // The text with its top-left corner at the point, in the pen colour, on a clear background.
    void textOut(int x, int y, const QString& text);
    QSize textSize(const QString& text) const;

private:
    // Whether there is an image to draw on.
    bool drawable() const { return image_ != nullptr && !image_->isNull(); }
    QRect clipped(const QRect& r) const;
    // dest clipped to this canvas and to the source's rectangle, the two kept in step; false
    // when nothing is left.
    bool clippedCopy(const QRect& dest, const QRect& sourceRect, QPoint sourceTopLeft, QRect& d,
                     QRect& s) const;
    // A window canvas makes the surface hold the window's picture there before a read or write.
    void prepare(const QRect& r) const;
    void touched(const QRect& r);

    QImage* image_ = nullptr;
    const BackgroundBuffer* background_ = nullptr;
    WindowSurface* surface_ = nullptr;
    QColor penColor_{Qt::black};
    PenStyle penStyle_ = PenStyle::Solid;
    QColor brushColor_{Qt::white};
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QFont font_;
};

} // namespace platform
