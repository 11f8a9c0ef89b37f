#pragma once
// What the table window shows, kept as an image beside the table buffer. The table draws on the
// window at any time, not only in a paint event: such drawing goes onto this surface and the
// widget repaints the touched rectangle at once (a synchronous repaint), so the screen shows it
// before the next busy wait. The widget's paint event only copies from the surface. An area
// that is invalidated (by the program or by the window system) is first refreshed from the
// backing table buffer, as the classic paint handler copied the buffer to the window.
//
// Most of the time the window shows the backing buffer unchanged, so the surface holds its own
// picture only in the bands of rows that were drawn on or read since they last showed the
// buffer; the other bands are painted from the buffer and take no memory. A while after the
// last drawing, bands that show what the buffer holds are let go.

#include "platform/gui/canvas.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

class WindowSurface {
public:
    WindowSurface() = default;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // The widget whose paint event calls paint(); none in tests and tools.
    void setWidget(QWidget* widget);
    QWidget* widget() const;

    // The table buffer that invalidated areas come from; window (0, 0) is buffer (0, offsetY()).
    // It is looked up at each use, the delayed release's too: the buffer is freed and made again
    // with the program's globals, and none may be there.
    void setBacking(std::function<const QImage*()> buffer, std::function<int()> offsetY);

    // New size; what overlaps is kept, the rest is taken from the backing buffer.
    void resize(int width, int height);
    QSize size() const { return image_.size(); }
    // The whole picture the window shows.
    QImage& image();

    // Makes the surface hold the window's picture in the area (the canvases call it before
    // they read or write there).
    void prepare(const QRect& rect);

    // A canvas on the surface whose every operation repaints what it touched.
    Canvas canvas() { return Canvas(&image_, this); }

    // Holds the repaints back until the outermost batch ends, so that an operation of many
    // small steps (the corner pixels of a card) reaches the screen as one repaint.
    class Batch {
    public:
        explicit Batch(WindowSurface& surface);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        WindowSurface& surface_;
    };

    // Called by the surface's canvases.
    void touched(const QRect& rect);
    // Repaints what is pending now.
    void flush();
    // The area taken from the backing buffer, then repainted.
    void refresh(const QRect& rect);
    void refreshAll();

    // For the widget's paint event: an area the surface did not repaint itself is refreshed
    // from the backing buffer first; then the surface is copied.
    void paint(QPainter& painter, const QRect& rect);

    // The area that has been repainted (for tests): grows with every repaint, reset on demand.
    QRect repaintedArea() const { return repainted_; }
    void resetRepaintedArea() { repainted_ = QRect(); }

private:
    static constexpr int kBandRows = 16;
    static constexpr int kReleaseDelayMs = 500;

    void repaintNow(const QRect& rect);
    void copyFromBacking(const QRect& rect);
    QRect bandRect(int band) const;
    // The area shows the buffer again: bands that lie wholly inside it are let go.
    void showBacking(const QRect& rect);
    bool backingCovers(const QRect& rect) const;
    void drawBacking(QPainter& painter, const QRect& rect) const;
    bool sameAsBacking(int band) const;
    void releaseAlikeBands();
    void releasePagesWhenNothingHeld();
    const QImage* backing() const;

    QImage image_;
    std::vector<bool> held_; // per band of rows: the surface holds the window's picture
    bool pagesUsed_ = false;
    std::unique_ptr<QObject> releaseContext_; // owns the pending release, if any
    QPointer<QWidget> widget_;
    std::function<const QImage*()> backing_;
    std::function<int()> offsetY_;
    QRect pending_;
    QRect repainted_;
    int batchDepth_ = 0;
    bool repainting_ = false;
};

} // namespace platform
