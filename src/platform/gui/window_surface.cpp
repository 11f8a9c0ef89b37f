#include "platform/gui/window_surface.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace platform {

WindowSurface::Batch::Batch(WindowSurface& surface) : surface_(surface)
{
    ++surface_.batchDepth_;
}

WindowSurface::Batch::~Batch()
{
    if (--surface_.batchDepth_ == 0)
        surface_.flush();
}

void WindowSurface::setWidget(QWidget* widget)
{
    widget_ = widget;
}

QWidget* WindowSurface::widget() const
{
    return widget_.data();
}

void WindowSurface::setBacking(std::function<const QImage*()> buffer, std::function<int()> offsetY)
{
    backing_ = std::move(buffer);
    offsetY_ = std::move(offsetY);
}

const QImage* WindowSurface::backing() const
{
    return backing_ ? backing_() : nullptr;
}

void WindowSurface::resize(int width, int height)
{
    if (width < 1 || height < 1) {
        image_ = QImage();
        held_.clear();
        pagesUsed_ = false;
        return;
    }
    if (image_.width() == width && image_.height() == height)
        return;
    const QImage old = image_;
    const std::vector<bool> oldHeld = held_;
    // Not filled: pages nobody draws on are never touched.
    image_ = QImage(width, height, kBitmapFormat);
    held_.assign(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows), false);
    pagesUsed_ = false;
    for (std::size_t band = 0; band < oldHeld.size(); ++band) {
        if (!oldHeld[band])
            continue;
        const QRect kept = QRect(0, static_cast<int>(band) * kBandRows, old.width(), kBandRows)
                               .intersected(old.rect())
                               .intersected(image_.rect());
        if (kept.isEmpty())
            continue;
        prepare(kept);
        Canvas c(&image_);
        c.copyFrom(kept, old, kept.topLeft());
    }
}

QImage& WindowSurface::image()
{
    prepare(image_.rect());
    return image_;
}

QRect WindowSurface::bandRect(int band) const
{
    return QRect(0, band * kBandRows, image_.width(), kBandRows).intersected(image_.rect());
}

void WindowSurface::prepare(const QRect& rect)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return;
    for (int band = r.top() / kBandRows; band <= r.bottom() / kBandRows; ++band) {
        if (held_[static_cast<std::size_t>(band)])
            continue;
        const QRect b = bandRect(band);
        if (!backingCovers(b))
            for (int y = b.top(); y <= b.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)), image_.width(), qRgb(0, 0, 0));
        copyFromBacking(b);
        held_[static_cast<std::size_t>(band)] = true;
        pagesUsed_ = true;
    }
    if (releaseContext_ == nullptr && QCoreApplication::instance() != nullptr) {
        releaseContext_ = std::make_unique<QObject>();
        QTimer::singleShot(kReleaseDelayMs, releaseContext_.get(), [this] {
            releaseContext_.release()->deleteLater();
            releaseAlikeBands();
        });
    }
}

bool WindowSurface::sameAsBacking(int band) const
{
    const QRect b = bandRect(band);
    if (!backingCovers(b))
        return false;
    const QImage* backing = this->backing();
    const int offset = offsetY_ ? offsetY_() : 0;
    const std::size_t bytes = static_cast<std::size_t>(b.width()) * 4;
    for (int y = b.top(); y <= b.bottom(); ++y)
        if (std::memcmp(image_.constScanLine(y), backing->constScanLine(y + offset), bytes) != 0)
            return false;
    return true;
}

void WindowSurface::releaseAlikeBands()
{
    const QImage* backing = this->backing();
    if (backing == nullptr || backing->format() != image_.format())
        return;
    for (std::size_t band = 0; band < held_.size(); ++band)
        if (held_[band] && sameAsBacking(static_cast<int>(band)))
            held_[band] = false;
    releasePagesWhenNothingHeld();
}

void WindowSurface::releasePagesWhenNothingHeld()
{
    if (pagesUsed_ && std::none_of(held_.begin(), held_.end(), [](bool held) { return held; })) {
        image_ = QImage(image_.size(), kBitmapFormat);
        pagesUsed_ = false;
    }
}

void WindowSurface::showBacking(const QRect& rect)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return;
    for (int band = r.top() / kBandRows; band <= r.bottom() / kBandRows; ++band) {
        if (!held_[static_cast<std::size_t>(band)])
            continue;
        const QRect b = bandRect(band);
        if (r.contains(b))
            held_[static_cast<std::size_t>(band)] = false;
        else
            copyFromBacking(r.intersected(b));
    }
    // Nothing held: the pages go back until something is drawn on the window again.
    releasePagesWhenNothingHeld();
}

void WindowSurface::touched(const QRect& rect)
{
    pending_ |= rect.intersected(image_.rect());
    if (batchDepth_ == 0)
        flush();
}

void WindowSurface::flush()
{
    if (pending_.isEmpty())
        return;
    const QRect r = pending_;
    pending_ = QRect();
    repaintNow(r);
}

void WindowSurface::repaintNow(const QRect& rect)
{
    repainted_ |= rect;
    QWidget* w = widget_.data();
    if (w == nullptr || !w->isVisible())
        return;
    repainting_ = true;
    w->repaint(rect);
    repainting_ = false;
}

void WindowSurface::copyFromBacking(const QRect& rect)
{
    const QImage* backing = this->backing();
    if (backing == nullptr || backing->isNull() || image_.isNull())
        return;
    const int offset = offsetY_ ? offsetY_() : 0;
    Canvas c(&image_);
    c.copyFrom(rect, *backing, rect.topLeft() + QPoint(0, offset));
}

void WindowSurface::refresh(const QRect& rect)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return;
    showBacking(r);
    pending_ |= r;
    if (batchDepth_ == 0)
        flush();
}

void WindowSurface::refreshAll()
{
    refresh(image_.rect());
}

bool WindowSurface::backingCovers(const QRect& rect) const
{
    const QImage* backing = this->backing();
    if (backing == nullptr || backing->isNull())
        return false;
    const int offset = offsetY_ ? offsetY_() : 0;
    return backing->rect().contains(rect.translated(0, offset));
}

void WindowSurface::drawBacking(QPainter& painter, const QRect& rect) const
{
    if (!backingCovers(rect))
        painter.fillRect(rect, Qt::black);
    const QImage* backing = this->backing();
    if (backing == nullptr || backing->isNull())
        return;
    const int offset = offsetY_ ? offsetY_() : 0;
    const QRect source = rect.translated(0, offset).intersected(backing->rect());
    if (!source.isEmpty())
        painter.drawImage(source.topLeft() - QPoint(0, offset), *backing, source);
}

void WindowSurface::paint(QPainter& painter, const QRect& rect)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return;
    if (!repainting_)
        showBacking(r);
    // Runs of bands alike are painted in one piece.
    int band = r.top() / kBandRows;
    const int last = r.bottom() / kBandRows;
    while (band <= last) {
        const bool held = held_[static_cast<std::size_t>(band)];
        int end = band;
        while (end + 1 <= last && held_[static_cast<std::size_t>(end + 1)] == held)
            ++end;
        const QRect part = r.intersected(bandRect(band) | bandRect(end));
        if (held)
            painter.drawImage(part.topLeft(), image_, part);
        else
            drawBacking(painter, part);
        band = end + 1;
    }
}

} // namespace platform
