// Toolbar glyphs, drawn on a 32-unit grid and scaled for the small bar. They carry an alpha
// channel; the disabled forms are greyed and embossed from the enabled ones.

#include "painter.h"

#include <QPainter>
#include <cmath>

namespace painter {
namespace {

// Paints one toolbar picture from its manifest name. paintGlyph takes the state suffixes off the
// name, sets up a painter whose unit is 1/32 of the picture's width and hands the bare name to
// drawGlyph, which builds the design from back to front. The pressed shade and the disabled look
// are made afterwards from the finished pixels, so a design is drawn once, in its enabled form.
// miniCard leaves its own pen and brush on the painter, so a branch that outlines more shapes
// after it must set both again.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 200);

// Pen width in glyph units: thicker on the small bar so that lines survive the halving.
struct Pens {
    // Multiplies the pen widths only, not the shapes. On a 16-pixel picture the painter halves
    // everything, so a 4-unit line with k = 1.5 comes out 3 pixels wide instead of 2.
    double k;
    QPen pen(QColor c, double w) const { return QPen(c, w * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
};

void miniCard(QPainter& p, const Pens& pens, const QRectF& r)
{
    p.setPen(pens.pen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
}

// Builds a closed triangle from its tip backwards. The angle is in degrees and, as y grows
// downwards, positive angles turn clockwise on the screen. The base is 1.5 times as wide as the
// head is long: tip (31, 16), angle 0 and size 8 give base corners (23, 22) and (23, 10).
QPainterPath arrowHead(QPointF tip, double angle, double size)
{
    QPainterPath h;
    const double a = angle * M_PI / 180;
    const QPointF back(-std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-std::sin(a) * size * 0.75, std::cos(a) * size * 0.75);
    h.moveTo(tip);
    h.lineTo(tip + back + side);
    h.lineTo(tip + back - side);
    h.closeSubpath();
    return h;
}

// Only the left-pointing arrow is designed; the right-pointing one is its mirror image, x becoming
// 32 - x, so the tip at 3 moves to 29. The save and restore keep the mirroring from reaching
// whatever is drawn next.
void curvedArrow(QPainter& p, const Pens& pens, bool toLeft, QColor c)
{
    p.save();
    if (!toLeft) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(26, 26);
    path.cubicTo(27, 14, 20, 10, 11, 11);
    p.setPen(pens.pen(c, 4));
    // drawPath also fills an open path when a brush is set, which would colour the area between
    // the curve and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The base of the head lies at x = 11.5, just past the end of the curve at 11, so shaft and
    // head join without a gap.
    p.fillPath(arrowHead(QPointF(3, 11.5), 180, 8.5), c);
    p.restore();
}

// Expects the bare design name, with the size and state suffixes already removed, and a painter
// scaled to the 32-unit grid. An unknown name throws, so a new toolbar entry in the manifest stops
// the run until it has a branch here.
void drawGlyph(QPainter& p, const QString& what, const Pens& pens)
{
    if (what == QLatin1String("NEW")) {
        miniCard(p, pens, QRectF(5, 4, 17, 24));
        p.fillPath(suitPath(Hearts, QRectF(9, 10, 9, 9)), suitColor(Hearts));
        p.setPen(pens.pen(QColor(200, 140, 0), 1));
        p.setBrush(QColor(255, 210, 40));
        QPainterPath star;
        // Eight corners, 45 degrees apart, with radius 8 and 3 in turn, make a star of four
        // points. Corner 0 is at (32, 22) and starts the path; corner 1 is at about (26.1, 24.1).
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4, r = i % 2 ? 3.0 : 8.0;
            const QPointF q(24 + r * std::cos(a), 22 + r * std::sin(a));
            i ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        p.drawPath(star);
    } else if (what == QLatin1String("OPEN")) {
        p.setPen(pens.pen(QColor(140, 100, 0), 1.2));
        p.setBrush(QColor(230, 180, 40));
        QPainterPath back;
        back.moveTo(2, 27);
        back.lineTo(2, 8);
        back.lineTo(10, 8);
        back.lineTo(12, 11);
        back.lineTo(27, 11);
        back.lineTo(27, 27);
        back.closeSubpath();
        p.drawPath(back);
        // The card goes between the back and the front of the folder: it reaches down to y = 20
        // and the front starts at y = 15, so its lower part is hidden and it seems to stand
        // inside.
        miniCard(p, pens, QRectF(12, 3, 12, 17));
        p.fillPath(suitPath(Spades, QRectF(15, 7, 6, 6)), Qt::black);
        p.setPen(pens.pen(QColor(140, 100, 0), 1.2));
        p.setBrush(QColor(255, 215, 90));
        QPainterPath front;
        front.moveTo(2, 27);
        front.lineTo(7, 15);
        front.lineTo(31, 15);
        front.lineTo(27, 27);
        front.closeSubpath();
        p.drawPath(front);
    } else if (what == QLatin1String("RESTART")) {
        p.setPen(pens.pen(QColor(0, 140, 60), 4));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // This arc runs from 60 to 340 degrees and leaves a gap of 80 degrees on the right.
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        const double a = 60 * M_PI / 180;
        // The point of the circle at 60 degrees, about (21, 7.3), where the arc begins. The sine
        // is subtracted because arc angles go upwards while y goes downwards. The head is set
        // slightly beyond this point to cover the round cap of the line.
        const QPointF end(16 + 10 * std::cos(a), 16 - 10 * std::sin(a));
        p.fillPath(arrowHead(end + QPointF(2.5, 1.5), -10, 9), QColor(0, 140, 60));
    } else if (what == QLatin1String("UNDO") || what == QLatin1String("REDO")) {
        curvedArrow(p, pens, what == QLatin1String("UNDO"), kBlue);
    } else if (what == QLatin1String("AUTOPLAY")) {
        miniCard(p, pens, QRectF(3, 4, 16, 23));
        p.fillPath(suitPath(Clubs, QRectF(6, 8, 8, 8)), Qt::black);
        p.setPen(pens.pen(QColor(0, 100, 0), 1.2));
        p.setBrush(QColor(40, 190, 60));
        QPainterPath play;
        play.moveTo(15, 11);
        play.lineTo(30, 19.5);
        play.lineTo(15, 28);
        play.closeSubpath();
        p.drawPath(play);
    } else if (what == QLatin1String("STAT")) {
        const QColor bars[] = {QColor(220, 50, 40), QColor(40, 170, 60), QColor(40, 90, 210),
                               QColor(240, 190, 30)};
        const double heights[] = {10, 18, 14, 23};
        p.setPen(pens.pen(kInk, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(bars[i]);
            // Each bar hangs from its height so that its foot is at y = 28. Bars are 5 wide at
            // steps of 6, so the last one covers x = 24 to 29.
            p.drawRect(QRectF(6 + i * 6, 28 - heights[i], 5, heights[i]));
        }
        // The axes come last so that the base line covers the lower outlines of the bars.
        p.setPen(pens.pen(kInk, 1.6));
        p.drawLine(QPointF(3, 28.5), QPointF(30, 28.5));
        p.drawLine(QPointF(3.5, 4), QPointF(3.5, 28.5));
    } else if (what == QLatin1String("RULES")) {
        p.setPen(pens.pen(QColor(20, 50, 140), 1.2));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.fillPath(textPath(QStringLiteral("?"), QRectF(9, 7, 14, 18)), Qt::white);
    } else if (what == QLatin1String("EXIT")) {
        p.setPen(pens.pen(QColor(90, 50, 10), 1.2));
        p.setBrush(QColor(170, 110, 50));
        p.drawRect(QRectF(4, 3, 14, 26));
        p.setBrush(QColor(240, 200, 60));
        p.drawEllipse(QPointF(15, 16), 1.3, 1.3);
        p.setPen(pens.pen(QColor(200, 30, 30), 3.5));
        // The shaft stops at x = 25, inside the head, whose base is at 23. Drawn to the tip, its
        // thick round end would blunt the point.
        p.drawLine(QPointF(14, 16), QPointF(25, 16));
        p.fillPath(arrowHead(QPointF(31, 16), 0, 8), QColor(200, 30, 30));
    } else if (what == QLatin1String("SAVE")) {
        p.setPen(pens.pen(QColor(10, 20, 60), 1.2));
        p.setBrush(QColor(40, 70, 150));
        QPainterPath disk;
        disk.moveTo(3, 3);
        disk.lineTo(26, 3);
        disk.lineTo(29, 6);
        disk.lineTo(29, 29);
        disk.lineTo(3, 29);
        disk.closeSubpath();
        p.drawPath(disk);
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(40, 70, 150));
        p.drawRect(QRectF(18, 4.5, 3, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 17, 18, 12));
    } else if (what == QLatin1String("CANC")) {
        p.setPen(pens.pen(QColor(120, 0, 0), 1.2));
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(pens.pen(Qt::white, 4));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else {
        throw PaintError("no design for the glyph " + what.toStdString());
    }
}

QImage disabledForm(const QImage& on)
{
    // Grey and flat, with a white copy one pixel down and right: the usual look of a dead button.
    QImage grey(on.size(), QImage::Format_ARGB32);
    QImage light(on.size(), QImage::Format_ARGB32);
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x) {
            const QRgb c = on.pixel(x, y);
            const int a = qAlpha(c);
            // Squeezes the brightness into a narrow middle band: black becomes 128 and white 178.
            // The design stays readable but loses its contrast, while the alpha is kept so that
            // the edges remain smooth.
            const int level = 128 + qGray(c) * 50 / 255;
            grey.setPixel(x, y, qRgba(level, level, level, a));
            light.setPixel(x, y, qRgba(255, 255, 255, a * 3 / 4));
        }
    QImage out(on.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The white copy must go first, so that the grey form covers it and only a light rim shows at
    // the lower right. What the shift pushes past the last row and column is cut off.
    p.drawImage(1, 1, light);
    p.drawImage(0, 0, grey);
    return out;
}

} // namespace

QImage paintGlyph(const ManifestEntry& e)
{
    // TB_ + what [+ "1" for the small bar] [+ "_DIS"], and TB_CANC_UP / TB_CANC_DOWN.
    QString what = e.name.mid(3);
    // The suffixes are removed from the end inwards, so _DIS has to go before the size digit is
    // looked for: TB_NEW1_DIS gives NEW1_DIS, then NEW1, then NEW with small and disabled set.
    const bool disabled = what.endsWith(QLatin1String("_DIS"));
    if (disabled)
        what.chop(4);
    bool pressed = false;
    if (what == QLatin1String("CANC_UP") || what == QLatin1String("CANC_DOWN")) {
        pressed = what == QLatin1String("CANC_DOWN");
        what = QStringLiteral("CANC");
    }
    const bool small = what.endsWith(QLatin1Char('1'));
    if (small)
        what.chop(1);
    QImage img(e.width, e.height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (what == QLatin1String("FASTSEARCH")) {
        // A narrow button beside Open: the arrow of a drop-down list.
        const double w = e.width, mid = e.height / 2.0, half = small ? 2.5 : 3.5;
        // This design is laid out in pixels around the picture's centre, not on the 32-unit grid,
        // because the button is narrow. With half = 3.5 the triangle is 7 pixels wide and reaches
        // from 1.75 above the middle to 2.75 below it.
        QPainterPath t;
        t.moveTo(w / 2 - half, mid - half / 2);
        t.lineTo(w / 2 + half, mid - half / 2);
        t.lineTo(w / 2, mid + half / 2 + 1);
        t.closeSubpath();
        p.fillPath(t, kInk);
    } else {
        // The width alone sets the scale for both directions, so the designs keep their
        // proportions.
        const double scale = e.width / 32.0;
        p.scale(scale, scale);
        // Shrinks the drawing about its centre: grid points 0 and 32 land on 1 and 31, leaving one
        // unit free on each side.
        if (pressed) {
            p.translate(1, 1);
            p.scale(30.0 / 32, 30.0 / 32);
        }
        drawGlyph(p, what, Pens{small ? 1.5 : 1.0});
    }
    // Painting has to be finished before the pixels are read and rewritten directly.
    p.end();
    if (pressed) {
        // Pressed: a shade darker.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // darker(130) divides the brightness by 1.3, so 200 becomes about 153. A QColor
                // made from a QRgb drops the alpha, which is why it is taken from the old pixel
                // again.
                const QColor d = QColor(c).darker(130);
                img.setPixel(x, y, qRgba(d.red(), d.green(), d.blue(), qAlpha(c)));
            }
    }
    return disabled ? disabledForm(img) : img;
}

} // namespace painter
