#include "platform/gui/canvas.h"

#include "platform/gui/window_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Whether the pattern of a hatch has a line through the pixel; the pattern is fixed to the
// picture's origin.
bool hatchHas(BrushStyle style, int x, int y)
{
    const auto mod8 = [](int v) { return ((v % 8) + 8) % 8; };
    switch (style) {
    case BrushStyle::Horizontal:
        return mod8(y) == 0;
    case BrushStyle::Vertical:
        return mod8(x) == 0;
    case BrushStyle::Cross:
        return mod8(x) == 0 || mod8(y) == 0;
    case BrushStyle::ForwardDiagonal: // "/"
        return mod8(x + y) == 7;
    case BrushStyle::BackwardDiagonal: // "\"
        return mod8(x - y) == 0;
    case BrushStyle::DiagonalCross:
        return mod8(x + y) == 7 || mod8(x - y) == 0;
    case BrushStyle::Solid:
        return true;
    case BrushStyle::Clear:
        return false;
    }
    return false;
}

QRgb opaque(QRgb c)
{
    return c | 0xFF000000u;
}

} // namespace

bool Canvas::isNull() const
{
    return background_ != nullptr ? background_->isNull() : !drawable();
}

int Canvas::width() const
{
    return background_ != nullptr ? background_->width() : image_ != nullptr ? image_->width() : 0;
}

int Canvas::height() const
{
    return background_ != nullptr ? background_->height() : image_ != nullptr ? image_->height() : 0;
}

QRect Canvas::clipped(const QRect& r) const
{
    if (!drawable())
        return {};
    return r.intersected(image_->rect());
}

bool Canvas::clippedCopy(const QRect& dest, const QRect& sourceRect, QPoint sourceTopLeft, QRect& d,
                         QRect& s) const
{
    d = clipped(dest);
    if (d.isEmpty())
        return false;
    s = d.translated(sourceTopLeft - dest.topLeft());
    const QRect sClipped = s.intersected(sourceRect);
    if (sClipped.isEmpty())
        return false;
    d = sClipped.translated(d.topLeft() - s.topLeft());
    s = sClipped;
    return true;
}

void Canvas::prepare(const QRect& r) const
{
    if (surface_ != nullptr && !r.isEmpty())
        surface_->prepare(r);
}

void Canvas::touched(const QRect& r)
{
    if (surface_ != nullptr && !r.isEmpty())
        surface_->touched(r);
}

bool Canvas::pixelAt(int x, int y, QRgb& color) const
{
    if (background_ != nullptr)
        return background_->pixelAt(x, y, color);
    if (!drawable() || !image_->rect().contains(x, y))
        return false;
    prepare(QRect(x, y, 1, 1));
    color = opaque(image_->pixel(x, y));
    return true;
}

QRgb Canvas::pixel(int x, int y) const
{
    QRgb c = 0;
    return pixelAt(x, y, c) ? c : 0;
}

void Canvas::setPixel(int x, int y, QRgb color)
{
    if (!drawable() || !image_->rect().contains(x, y))
        return;
    prepare(QRect(x, y, 1, 1));
    if (holdsRgbWords(image_->format()))
        reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = opaque(color);
    else
        image_->setPixel(x, y, opaque(color));
    touched(QRect(x, y, 1, 1));
}

void Canvas::copyFrom(const QRect& dest, const QImage& source, QPoint sourceTopLeft)
{
    QRect d, s;
    if (source.isNull() || dest.isEmpty() || !clippedCopy(dest, source.rect(), sourceTopLeft, d, s))
        return;

    const bool same = &source == image_ || source.constBits() == image_->constBits();
    if (same)
        prepare(s);
    prepare(d);
    QImage part;
    const QImage* from = &source;
    QPoint at = s.topLeft();
    if (same || source.format() != image_->format() || !holdsRgbWords(image_->format())) {
        part = source.copy(s);
        if (part.format() != image_->format())
            part = part.convertToFormat(image_->format());
        from = &part;
        at = QPoint(0, 0);
    }
    if (holdsRgbWords(image_->format())) {
        const std::size_t bytes = static_cast<std::size_t>(d.width()) * 4;
        for (int row = 0; row < d.height(); ++row)
            std::memcpy(image_->scanLine(d.top() + row) + static_cast<std::ptrdiff_t>(d.left()) * 4,
                        from->constScanLine(at.y() + row) + static_cast<std::ptrdiff_t>(at.x()) * 4, bytes);
    } else {
        QPainter p(image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(d.topLeft(), *from, QRect(at, d.size()));
    }
    touched(d);
}

void Canvas::copyFrom(const QRect& dest, const Canvas& source, QPoint sourceTopLeft)
{
    if (source.background_ != nullptr) {
        copyFrom(dest, *source.background_, sourceTopLeft);
        return;
    }
    if (source.image_ == nullptr)
        return;
    source.prepare(QRect(sourceTopLeft, dest.size()).intersected(source.image_->rect()));
    copyFrom(dest, *source.image_, sourceTopLeft);
}

void Canvas::copyFrom(const QRect& dest, const BackgroundBuffer& source, QPoint sourceTopLeft)
{
    if (const QImage* picture = source.heldPicture()) {
        copyFrom(dest, *picture, sourceTopLeft);
        return;
    }
    QRect d, s;
    if (source.isNull() || dest.isEmpty() || !clippedCopy(dest, source.rect(), sourceTopLeft, d, s))
        return;
    fillRows(d, source.rowColors().subspan(static_cast<std::size_t>(s.top()),
                                           static_cast<std::size_t>(s.height())));
}

void Canvas::fillRows(const QRect& dest, std::span<const QRgb> colors)
{
    const QRect d = clipped(dest);
    if (d.isEmpty())
        return;
    prepare(d);
    platform::fillRows(*image_, dest, colors);
    touched(d);
}

void Canvas::drawImage(QPoint at, const QImage& source, const QRect& sourceRect)
{
    if (!drawable() || source.isNull())
        return;
    const QRect asked = sourceRect.isEmpty() ? source.rect() : sourceRect;
    const QRect s = asked.intersected(source.rect());
    if (s.isEmpty())
        return;
    const QRect dest(at + (s.topLeft() - asked.topLeft()), s.size());
    if (!source.hasAlphaChannel()) {
        copyFrom(dest, source, s.topLeft());
        return;
    }
    const QRect d = clipped(dest);
    if (d.isEmpty())
        return;
    prepare(d);
    {
        QPainter p(image_);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(dest.topLeft(), source, s);
    }
    touched(d);
}

void Canvas::drawBitmap(QPoint at, const Bitmap& source, const QRect& sourceRect)
{
    if (!source.transparent()) {
        drawImage(at, source.image(), sourceRect);
        return;
    }
    const QRect asked = sourceRect.isEmpty() ? source.image().rect() : sourceRect;
    const QRect s = asked.intersected(source.image().rect());
    if (s.isEmpty())
        return;
    drawImage(at + (s.topLeft() - asked.topLeft()), source.drawable(s));
}

void Canvas::stretchDraw(const QRect& dest, const QImage& source)
{
    if (!drawable() || source.isNull() || dest.isEmpty())
        return;
    const QImage scaled =
        source.size() == dest.size() ? source : stretched(source, dest.width(), dest.height());
    drawImage(dest.topLeft(), scaled);
}

void Canvas::invertRect(const QRect& rect)
{
    const QRect r = clipped(rect);
    if (r.isEmpty())
        return;
    prepare(r);
    if (holdsRgbWords(image_->format()) && image_->format() != QImage::Format_ARGB32_Premultiplied) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                line[x] = opaque(line[x] ^ 0xFFFFFFu);
        }
    } else {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image_->setPixel(x, y, opaque(image_->pixel(x, y) ^ 0xFFFFFFu));
    }
    touched(r);
}

void Canvas::setPen(const QColor& color, PenStyle style)
{
    penColor_ = color;
    penStyle_ = style;
}

void Canvas::setBrush(const QColor& color, BrushStyle style)
{
    brushColor_ = color;
    brushStyle_ = style;
}

void Canvas::line(QPoint from, QPoint to)
{
    if (!drawable() || penStyle_ == PenStyle::Clear || from == to)
        return;
    const QRgb c = penColor_.rgb();
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    QRect bounds;
    const QRect picture = image_->rect();
    prepare(QRect(from, to).normalized().intersected(picture));
    while (x != to.x() || y != to.y()) {
        if (picture.contains(x, y)) {
            reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = opaque(c);
            bounds |= QRect(x, y, 1, 1);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    touched(bounds);
}

void Canvas::fillRect(const QRect& rect)
{
    const QRect r = clipped(rect);
    if (r.isEmpty() || brushStyle_ == BrushStyle::Clear)
        return;
    const QRgb c = opaque(brushColor_.rgb());
    prepare(r);
    if (!holdsRgbWords(image_->format())) {
        QPainter p(image_);
        p.fillRect(r, QColor::fromRgb(c));
    } else {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
            if (brushStyle_ == BrushStyle::Solid) {
                std::fill(line + r.left(), line + r.right() + 1, c);
                continue;
            }
            for (int x = r.left(); x <= r.right(); ++x)
                if (hatchHas(brushStyle_, x, y))
                    line[x] = c;
        }
    }
    touched(r);
}

void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (penStyle_ == PenStyle::Clear) {
        fillRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
        return;
    }
    fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)));
    line(QPoint(left, top), QPoint(right - 1, top));
    line(QPoint(right - 1, top), QPoint(right - 1, bottom - 1));
    line(QPoint(right - 1, bottom - 1), QPoint(left, bottom - 1));
    line(QPoint(left, bottom - 1), QPoint(left, top));
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!drawable() || text.isEmpty())
        return;
    const QFontMetrics m(font_);
    const QRect box(x, y, m.horizontalAdvance(text), m.height());
    prepare(clipped(box.adjusted(-2, -2, 2, 2)));
    {
        QPainter p(image_);
        p.setFont(font_);
        p.setPen(penColor_);
        p.drawText(QPoint(x, y + m.ascent()), text);
    }
    touched(clipped(box));
}

QSize Canvas::textSize(const QString& text) const
{
    const QFontMetrics m(font_);
    return QSize(m.horizontalAdvance(text), m.height());
}

} // namespace platform
