#include "platform/gui/background_buffer.h"

#include "platform/gui/bitmap.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// Keys of the rows are negative, so they never meet a picture's key.
qint64 nextRowsKey()
{
    static std::atomic<qint64> last{0};
    return -++last;
}

} // namespace

void BackgroundBuffer::holdRows(std::vector<QRgb> rows)
{
    picture_ = QImage();
    rows.resize(static_cast<std::size_t>(height()), 0);
    rows_ = std::move(rows);
    rowsKey_ = nextRowsKey();
}

void BackgroundBuffer::resize(int width, int height)
{
    size_ = width > 0 && height > 0 ? QSize(width, height) : QSize();
    holdRows({});
}

void BackgroundBuffer::setRows(std::span<const QRgb> colors)
{
    const std::span<const QRgb> kept =
        colors.first(std::min(colors.size(), static_cast<std::size_t>(height())));
    holdRows(std::vector<QRgb>(kept.begin(), kept.end()));
}

void BackgroundBuffer::fill(const QColor& color)
{
    holdRows(std::vector<QRgb>(static_cast<std::size_t>(height()), color.rgb()));
}

QImage& BackgroundBuffer::picture()
{
    if (heldAsRows()) {
        const std::vector<QRgb> rows = std::move(rows_);
        pictureToPaint();
        fillRows(picture_, rect(), rows);
    }
    return picture_;
}

QImage& BackgroundBuffer::pictureToPaint()
{
    if (heldAsRows()) {
        picture_ = tablePicture(width(), height());
        rows_.clear();
        rows_.shrink_to_fit();
    }
    return picture_;
}

bool BackgroundBuffer::pixelAt(int x, int y, QRgb& color) const
{
    if (!rect().contains(x, y))
        return false;
    color = (picture_.isNull() ? rows_[static_cast<std::size_t>(y)] : picture_.pixel(x, y)) | 0xFF000000u;
    return true;
}

QRgb BackgroundBuffer::pixel(int x, int y) const
{
    QRgb c = 0;
    return pixelAt(x, y, c) ? c : 0;
}

QImage BackgroundBuffer::toImage() const
{
    if (!picture_.isNull())
        return picture_.copy();
    if (isNull())
        return QImage();
    QImage image(size_, kBitmapFormat);
    fillRows(image, rect(), rows_);
    return image;
}

qint64 BackgroundBuffer::cacheKey() const
{
    return picture_.isNull() ? rowsKey_ : picture_.cacheKey();
}

} // namespace platform
