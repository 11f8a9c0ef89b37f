#pragma once
// The table's background alone, the source of every erase and corner restore: logically a
// picture of the table buffer's size. A background of one colour, or faded in horizontal bands,
// is a function of y alone; it is then held as one colour per row (a few kilobytes) instead of a
// table of memory. A picture background is held whole. Every read gives the same pixels either
// way; a Canvas on the buffer (Canvas(const BackgroundBuffer*)) reads it as a source.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <span>
#include <vector>

namespace platform {

class BackgroundBuffer {
public:
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QRect rect() const { return QRect(QPoint(0, 0), size_); }
    bool isNull() const { return size_.isEmpty(); }

    // A new size, every pixel as a fresh table picture holds it (zero, black), held as rows.
    void resize(int width, int height);
    // Row y takes colors[y] (rows past the list are zero). The picture, if any, is given back.
    void setRows(std::span<const QRgb> colors);
    // Every pixel the colour (opaque), held as rows.
    void fill(const QColor& color);

    bool heldAsRows() const { return picture_.isNull() && !isNull(); }
    // The stored colour of each row while held as rows; empty while a picture is held.
    std::span<const QRgb> rowColors() const { return rows_; }
    // The whole picture held, or null while held as rows.
    const QImage* heldPicture() const { return picture_.isNull() ? nullptr : &picture_; }
    // The whole picture, made from the rows first when they are held.
    QImage& picture();
    // A whole picture to paint a background into: made without drawing the rows when they are
    // held, so its pixels are undefined until painted.
    QImage& pictureToPaint();

    // False (and colour untouched) outside the buffer; the colour is opaque.
    bool pixelAt(int x, int y, QRgb& color) const;
    QRgb pixel(int x, int y) const;
    // A copy as a whole picture.
    QImage toImage() const;
    // Changes whenever the contents may have changed (the picture's own key while one is held).
    qint64 cacheKey() const;

private:
    void holdRows(std::vector<QRgb> rows);

    QSize size_;
    std::vector<QRgb> rows_;
    QImage picture_;
    qint64 rowsKey_ = 0;
};

} // namespace platform
