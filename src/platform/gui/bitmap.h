#pragma once
// Pictures as the table keeps them. A Bitmap is a QImage that may carry a transparent colour:
// drawn transparent, its pixels of exactly that colour leave what lies under them, as the
// classic bitmaps do (white for the shadow strips, pure blue for the stack edges, maroon for
// the dialogs' icons). Pictures that are stored and drawn often get the colour turned into
// alpha once, with makeColorTransparent, and are then drawn like any picture with alpha.

#include <QImage>
#include <QRect>
#include <span>

namespace platform {

// The pixel format of new bitmaps and of the table buffers: 32 bits, no alpha.
constexpr QImage::Format kBitmapFormat = QImage::Format_RGB32;

class Bitmap {
public:
    Bitmap() = default;
    // A width x height bitmap filled with the colour (white by default); a size below 1 gives
    // an empty bitmap.
    Bitmap(int width, int height, QRgb fill = 0xFFFFFFFFu);
    explicit Bitmap(QImage image);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isNull() const { return image_.isNull(); }

    // New size; what overlaps the old picture is kept, the rest white.
    void setSize(int width, int height);

    bool transparent() const { return transparent_; }
    QRgb transparentColor() const { return transparentColor_; }
    // Also switches transparency on.
    void setTransparentColor(QRgb color);
    void setTransparent(bool on) { transparent_ = on; }

    // The part of the picture as it is drawn: with the transparent colour as alpha 0 when the
    // bitmap is transparent. An empty source rectangle means the whole picture.
    QImage drawable(const QRect& source = QRect()) const;

private:
    QImage image_;
    bool transparent_ = false;
    QRgb transparentColor_ = 0xFFFFFFFFu;
};

// Pixels of exactly the key colour (alpha ignored) become fully transparent; the image becomes
// ARGB32 premultiplied. An image that holds no such pixel is left as it is.
void makeColorTransparent(QImage& image, QRgb key);
// The colour of pixel (0, 0) made transparent (pictures that name their own background that way).
void makeCornerColorTransparent(QImage& image);

// A black picture of the table's size in memory mapped for it alone and given back when freed:
// its pages come zeroed (so nothing fills it black) and, where the system offers them, as huge
// pages, so that the first painting of the table is not one page fault per four kilobytes.
// A picture of that size made ahead by prepareTablePicture is taken instead of a new one.
QImage tablePicture(int width, int height);
// Makes a table picture of that size on a thread, its pages already in memory, so that the
// start-up's first table painting meets no page faults. Only the main thread calls these two.
void prepareTablePicture(int width, int height);

// Formats whose pixels are QRgb words, copied and filled word for word.
bool holdsRgbWords(QImage::Format format);
// Row rect.top() + i of the rectangle filled with colors[i] as stored (alpha copied as colour),
// clipped to the picture and to the list.
void fillRows(QImage& image, const QRect& rect, std::span<const QRgb> colors);

// A copy stretched to width x height (smooth); empty for a size below 1 or an empty source.
QImage stretched(const QImage& source, int width, int height);

// Exactly the same pixels, compared as colours (alpha ignored where a format has none).
bool samePixels(const QImage& a, const QImage& b);

} // namespace platform
