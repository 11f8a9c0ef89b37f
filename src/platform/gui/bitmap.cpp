#include "platform/gui/bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

bool hasKey(const QImage& image, QRgb key)
{
    const QRgb want = key & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == want)
                return true;
    }
    return false;
}

struct PictureMapping {
    void* start;
    std::size_t length;
};

void unmapPicture(void* info)
{
    auto* mapping = static_cast<PictureMapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

QImage mappedTablePicture(int width, int height)
{
    if (width < 1 || height < 1)
        return QImage();
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    const std::uintptr_t length = (static_cast<std::uintptr_t>(bytesPerLine) * height + page - 1) & ~(page - 1);
    // A huge page more than needed, so that the picture can start on a huge-page boundary.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        QImage picture(width, height, kBitmapFormat);
        picture.fill(Qt::black);
        return picture;
    }
    const auto from = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (from + kHugePage - 1) & ~(kHugePage - 1);
    if (start > from)
        ::munmap(raw, start - from);
    if (from + kHugePage > start)
        ::munmap(reinterpret_cast<void*>(start + length), from + kHugePage - start);
    if (length >= kHugePage)
        ::madvise(reinterpret_cast<void*>(start), length & ~(kHugePage - 1), MADV_HUGEPAGE);
    auto* mapping = new PictureMapping{reinterpret_cast<void*>(start), length};
    return QImage(reinterpret_cast<uchar*>(start), width, height, bytesPerLine, kBitmapFormat, unmapPicture,
                  mapping);
}

std::future<QImage> gPreparedTablePicture;

} // namespace

void prepareTablePicture(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    try {
        gPreparedTablePicture = std::async(std::launch::async, [width, height] {
            QImage picture = mappedTablePicture(width, height);
            // Written once so that every page is there; zero is what fresh pages hold anyway.
            std::memset(picture.bits(), 0, static_cast<std::size_t>(picture.sizeInBytes()));
            return picture;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is made when it is asked for.
    }
}

QImage tablePicture(int width, int height)
{
    if (gPreparedTablePicture.valid()) {
        QImage prepared = gPreparedTablePicture.get();
        if (prepared.width() == width && prepared.height() == height)
            return prepared;
    }
    return mappedTablePicture(width, height);
}


bool holdsRgbWords(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void fillRows(QImage& image, const QRect& rect, std::span<const QRgb> colors)
{
    const int listed =
        static_cast<int>(std::min(colors.size(), static_cast<std::size_t>(std::max(rect.height(), 0))));
    const QRect r =
        rect.intersected(image.rect()).intersected(QRect(rect.left(), rect.top(), rect.width(), listed));
    if (r.isEmpty())
        return;
    const auto color = [&](int y) { return colors[static_cast<std::size_t>(y - rect.top())]; };
    if (holdsRgbWords(image.format())) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line + r.left(), line + r.right() + 1, color(y));
        }
        return;
    }
    // As a copy from a picture without alpha would convert it.
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = r.top(); y <= r.bottom(); ++y)
        p.fillRect(QRect(r.left(), y, r.width(), 1), QColor::fromRgb(color(y)));
}

Bitmap::Bitmap(int width, int height, QRgb fill)
{
    if (width < 1 || height < 1)
        return;
    image_ = QImage(width, height, kBitmapFormat);
    image_.fill(fill);
}

Bitmap::Bitmap(QImage image) : image_(std::move(image)) {}

void Bitmap::setSize(int width, int height)
{
    if (width == image_.width() && height == image_.height())
        return;
    if (width < 1 || height < 1) {
        image_ = QImage();
        return;
    }
    QImage grown(width, height, image_.isNull() ? kBitmapFormat : image_.format());
    grown.fill(0xFFFFFFFFu);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

void Bitmap::setTransparentColor(QRgb color)
{
    transparentColor_ = color;
    transparent_ = true;
}

QImage Bitmap::drawable(const QRect& source) const
{
    QImage part = source.isEmpty() ? image_ : image_.copy(source);
    if (transparent_)
        makeColorTransparent(part, transparentColor_);
    return part;
}

void makeColorTransparent(QImage& image, QRgb key)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Straight and premultiplied colours agree for opaque pixels, which are the only ones the key
    // is compared with; pixels already transparent stay so.
    if (!hasKey(image, key))
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb want = key & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFFu) == want)
                line[x] = 0;
    }
}

void makeCornerColorTransparent(QImage& image)
{
    if (image.isNull())
        return;
    makeColorTransparent(image, image.pixel(0, 0));
}

QImage stretched(const QImage& source, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage ca = a.convertToFormat(QImage::Format_RGB32);
    const QImage cb = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ca.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(ca.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(cb.constScanLine(y));
        for (int x = 0; x < ca.width(); ++x)
            if ((la[x] & 0xFFFFFFu) != (lb[x] & 0xFFFFFFu))
                return false;
    }
    return true;
}

} // namespace platform
