// The table's cursors: arrows and hands, right and left, in the normal form (A) and the form shown
// while a card is dragged (B). Each picture carries its hot spot in the text key "HotSpot".

#include "painter.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace painter {
namespace {

QPainterPath roundRect(double x0, double y0, double x1, double y1)
{
    QPainterPath p;
    const double r = std::min(x1 - x0, y1 - y0) / 2;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), r, r);
    return p;
}

// Only the offsets from the tip are scaled by k. The tip stays at (1, 1), which lets both arrows
// share one hot spot.
QPainterPath arrow(double k)
{
    QPainterPath p;
    const QPointF pts[] = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {9.5, 19}, {6.5, 12.5}, {12, 12.5}};
    p.moveTo(QPointF(1, 1) + pts[0] * k);
    for (std::size_t i = 1; i < std::size(pts); ++i)
        p.lineTo(QPointF(1, 1) + pts[i] * k);
    p.closeSubpath();
    return p;
}

QPainterPath pointingHand()
{
    // Neighbouring fingers overlap by half a pixel and run into the palm, so the union has one
    // outer outline with no lines between them.
    QPainterPath p = roundRect(8, 1, 12.5, 16);
    p = p.united(roundRect(12, 9, 16.5, 17));
    p = p.united(roundRect(16, 10, 20.5, 18));
    p = p.united(roundRect(20, 11.5, 24, 19));
    QPainterPath thumb = roundRect(2, 14, 11, 18.5);
    // Qt applies the last step first: the thumb's pivot moves to the origin, is turned 40 degrees,
    // and moves back.
    QTransform t;
    t.translate(6.5, 16);
    t.rotate(40);
    t.translate(-6.5, -16);
    p = p.united(t.map(thumb));
    p = p.united(roundRect(8, 14, 24, 28));
    return p.simplified();
}

QPainterPath openHand()
{
    QPainterPath p = roundRect(7, 4, 11, 17);
    p = p.united(roundRect(11, 1, 15, 16));
    p = p.united(roundRect(15, 2, 19, 16));
    p = p.united(roundRect(19, 5, 23, 17));
    QPainterPath thumb = roundRect(1, 13, 10, 17.5);
    QTransform t;
    t.translate(6, 15);
    t.rotate(35);
    t.translate(-6, -15);
    p = p.united(t.map(thumb));
    p = p.united(roundRect(7, 13, 23, 28));
    return p.simplified();
}

// The closed hand has short finger bars and a level thumb, so it needs no rotation.
QPainterPath fist()
{
    QPainterPath p = roundRect(7, 9, 11.5, 15);
    p = p.united(roundRect(11, 8, 15.5, 14));
    p = p.united(roundRect(15, 8.5, 19.5, 14.5));
    p = p.united(roundRect(19, 10, 23, 16));
    p = p.united(roundRect(4, 14, 11, 18));
    p = p.united(roundRect(7, 12, 23, 27));
    return p.simplified();
}

// The dragged card that the B cursors carry.
void carriedCard(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(Qt::white);
    // The half-pixel edges let the one-pixel pen fill whole pixels instead of blurring over two.
    p.drawRoundedRect(QRectF(17.5, 15.5, 11, 15), 1.5, 1.5);
    p.fillPath(suitPath(Hearts, QRectF(20, 20, 6, 6)), suitColor(Hearts));
}

} // namespace

// Takes the name apart, chooses shape and hot spot, mirrors both for a left hand, then paints. A
// name without a design throws PaintError.
QImage paintCursor(const ManifestEntry& e)
{
    // CUR_ + ARROW1 / ARROW2 / RIGHT_HAND1 / RIGHT_HAND2 / LEFT_HAND1 / LEFT_HAND2 + A or B
    QString what = e.name.mid(4);
    // LEFT_HAND2B becomes LEFT_HAND2 with dragging set. The side prefix stays, which is why the
    // hands are matched by their endings.
    const bool dragging = what.endsWith(QLatin1Char('B'));
    what.chop(1);
    const bool left = what.startsWith(QLatin1String("LEFT_"));
    QImage img(e.width, e.height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    QPoint hot;
    QColor fill = Qt::white, line = Qt::black;
    if (what == QLatin1String("ARROW1")) {
        shape = arrow(1.0);
        hot = {1, 1};
        // This arrow is black with a white outline; the other shapes keep white with black.
        std::swap(fill, line);
    } else if (what == QLatin1String("ARROW2")) {
        shape = arrow(1.35);
        hot = {1, 1};
    } else if (what.endsWith(QLatin1String("HAND1"))) {
        shape = pointingHand();
        hot = {10, 1};
    } else if (what.endsWith(QLatin1String("HAND2"))) {
        shape = dragging ? fist() : openHand();
        hot = dragging ? QPoint(15, 12) : QPoint(13, 1);
    } else {
        throw PaintError("no design for the cursor " + e.name.toStdString());
    }
    if (left) {
        // The left hand is the right one in a mirror.
        QTransform m;
        m.translate(e.width, 0);
        m.scale(-1, 1);
        shape = m.map(shape);
        // The path mirrors about the full width, but a pixel index needs one less: at width 32,
        // hot spot 10 becomes 21.
        hot.setX(e.width - 1 - hot.x());
    }
    // The card goes down before the shape so that the pointer lies over it. HAND2 shows dragging
    // by its fist and carries no card.
    if (dragging && !what.endsWith(QLatin1String("HAND2"))) {
        if (left) {
            p.save();
            p.translate(e.width, 0);
            p.scale(-1, 1);
            carriedCard(p);
            p.restore();
        } else {
            carriedCard(p);
        }
    }
    p.setPen(QPen(line, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
    p.end();
    img.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hot.x()).arg(hot.y()));
    return img;
}

} // namespace painter
