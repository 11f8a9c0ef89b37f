#include "platform/gui/window_surface.h"

#include <QPainter>
#include <QWidget>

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

void WindowSurface::setBacking(const QImage* buffer, std::function<int()> offsetY)
{
    backing_ = buffer;
    offsetY_ = std::move(offsetY);
}

void WindowSurface::resize(int width, int height)
{
    if (width < 1 || height < 1) {
        image_ = QImage();
        return;
    }
    if (image_.width() == width && image_.height() == height)
        return;
    const QImage old = image_;
    image_ = QImage(width, height, kBitmapFormat);
    image_.fill(Qt::black);
    copyFromBacking(image_.rect());
    if (!old.isNull()) {
        Canvas c(&image_);
        c.copyFrom(old.rect(), old, QPoint(0, 0));
    }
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
    if (backing_ == nullptr || backing_->isNull() || image_.isNull())
        return;
    const int offset = offsetY_ ? offsetY_() : 0;
    Canvas c(&image_);
    c.copyFrom(rect, *backing_, rect.topLeft() + QPoint(0, offset));
}

void WindowSurface::refresh(const QRect& rect)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return;
    copyFromBacking(r);
    pending_ |= r;
    if (batchDepth_ == 0)
        flush();
}

void WindowSurface::refreshAll()
{
    refresh(image_.rect());
}

void WindowSurface::paint(QPainter& painter, const QRect& rect)
{
    if (image_.isNull())
        return;
    if (!repainting_)
        copyFromBacking(rect.intersected(image_.rect()));
    painter.drawImage(rect.topLeft(), image_, rect);
}

} // namespace platform
