// Card backs, the marks of empty places, the drop-shadow strips and the stack edges.

#include "painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace painter {
namespace {

// Four painters turn a manifest name into a finished picture: paintBack, paintMark, paintShadow
// and paintStackEdge. Each takes a size letter from a fixed place in the name, gets the pixel size
// from cardSize, and lets the characters after it choose the design. Backs and marks are drawn
// with an antialiased QPainter and scaled from a card 71 pixels wide, while the shadow and stack
// edges are set pixel by pixel, because particular colours stand for transparency there. The back
// designs draw past their area and rely on the clip that paintBack sets first. An unknown back or
// mark code ends in a PaintError, not in a blank picture.
const QColor kBackBorder(40, 40, 40);

// --- Backs -------------------------------------------------------------------------------------

// An over-and-under weave of two colours of band on a ground.
void weave(QPainter& p, const QRectF& a, double s, QColor ground, QColor across, QColor down)
{
    p.fillRect(a, ground);
    // The minimum of 3 keeps the weave readable on the smallest cards: at width 25, s is about
    // 0.35 and 8 * s only 2.8, so 3 is used. At s = 1 a cell is 8 pixels and its band 5.76, which
    // leaves 2.24 pixels of ground between neighbouring bands.
    const double cell = std::max(3.0, 8.0 * s);
    const double band = cell * 0.72;
    const int nx = static_cast<int>(std::ceil(a.width() / cell)) + 1;
    const int ny = static_cast<int>(std::ceil(a.height() / cell)) + 1;
    // The band is centred across the cell but reaches half a pixel beyond it at both ends, so that
    // bands in neighbouring cells overlap and antialiasing leaves no seam of ground between them.
    const auto bandRect = [&](int i, int j, bool horizontal) {
        const double x = a.left() + i * cell, y = a.top() + j * cell;
        const double o = (cell - band) / 2;
        return horizontal ? QRectF(x - 0.5, y + o, cell + 1, band) : QRectF(x + o, y - 0.5, band, cell + 1);
    };
    // Takes one brightness scale with 100 as unchanged and maps it to Qt's two calls: 125 becomes
    // lighter(125), 75 becomes darker(125), and 100 becomes darker(100), which leaves the colour
    // as it is.
    const auto shade = [](QColor c, int f) { return f > 100 ? c.lighter(f) : c.darker(200 - f); };
    // The passes must each cover the whole grid. Since bands stick out into the next cell, doing
    // both bands cell by cell would let a later lower band paint over the end of an upper band
    // already drawn.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const bool acrossOnTop = (i + j) % 2 == 0;
                // First pass the band underneath, then the one on top.
                const bool horizontal = pass == 0 ? !acrossOnTop : acrossOnTop;
                const QRectF r = bandRect(i, j, horizontal);
                // The gradient runs across the band's width, from top to bottom for a horizontal
                // band and from left to right for a vertical one, which makes the strip look
                // rounded.
                QLinearGradient g(horizontal ? r.topLeft() : r.topLeft(),
                                  horizontal ? r.bottomLeft() : r.topRight());
                const QColor c = horizontal ? across : down;
                // The lower band is darker as a whole, so it seems to dip under the other: its
                // three stops are 105, 80 and 55, against 125, 100 and 75 for the upper one.
                const int lift = pass == 0 ? 80 : 100;
                g.setColorAt(0, shade(c, lift + 25));
                g.setColorAt(0.5, shade(c, lift));
                g.setColorAt(1, shade(c, lift - 25));
                p.fillRect(r, g);
            }
}

void classicBlue(QPainter& p, const QRectF& a, double s)
{
    p.fillRect(a, QColor(20, 50, 150));
    p.setPen(QPen(QColor(120, 160, 240), std::max(0.7, 0.8 * s)));
    const double step = std::max(3.0, 6.0 * s);
    // Each line moves sideways by the full height on its way between top and bottom, so it lies at
    // 45 degrees. Starting at minus the height brings in the lines that begin left of the area and
    // still cross it; without them one triangle at the left would stay bare in each direction.
    for (double d = -a.height(); d < a.width() + a.height(); d += step) {
        p.drawLine(QPointF(a.left() + d, a.top()), QPointF(a.left() + d + a.height(), a.bottom()));
        p.drawLine(QPointF(a.left() + d, a.bottom()), QPointF(a.left() + d + a.height(), a.top()));
    }
    p.setPen(QPen(QColor(235, 240, 255), std::max(1.0, 1.5 * s)));
    const double m = 3.5 * s;
    p.setBrush(Qt::NoBrush);
    p.drawRect(a.adjusted(m, m, -m, -m));
}

void hillsPicture(QPainter& p, const QRectF& a, double s)
{
    // A framed evening landscape.
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(40, 60, 140));
    sky.setColorAt(0.55, QColor(240, 150, 80));
    sky.setColorAt(1, QColor(250, 210, 120));
    p.fillRect(a, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 235, 150));
    p.drawEllipse(QPointF(a.left() + a.width() * 0.66, a.top() + a.height() * 0.5), 7 * s, 7 * s);
    // Fills the ground below one full sine wave. The base is a fraction of the height measured
    // from the top, the amplitude is in pixels at s = 1, and the phase is in radians. The sine is
    // subtracted because y grows downwards, so positive values raise the hill.
    const auto hill = [&](double base, double amp, double phase, QColor c) {
        QPainterPath h;
        h.moveTo(a.left(), a.bottom());
        for (int i = 0; i <= 40; ++i) {
            const double x = a.left() + a.width() * i / 40.0;
            const double y = a.top() + a.height() * base - amp * s * std::sin(i / 40.0 * 2 * M_PI + phase);
            h.lineTo(x, y);
        }
        h.lineTo(a.right(), a.bottom());
        h.closeSubpath();
        p.fillPath(h, c);
    };
    // Far to near: each hill starts lower and covers the foot of the one before.
    hill(0.62, 5, 0.5, QColor(90, 60, 90));
    hill(0.72, 6, 2.4, QColor(50, 90, 50));
    hill(0.84, 4, 4.0, QColor(30, 60, 30));
    // The gilt frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 150, 50), std::max(1.0, 2.5 * s)));
    // Half of the 2.5 * s pen width, so the outer side of the stroke runs along the edge of the
    // area instead of being cut in half by the clip.
    const double m = 1.25 * s;
    p.drawRect(a.adjusted(m, m, -m, -m));
    p.setPen(QPen(QColor(120, 90, 20), std::max(0.6, 0.8 * s)));
    p.drawRect(a.adjusted(3 * s, 3 * s, -3 * s, -3 * s));
}

void snowman(QPainter& p, const QRectF& a, double s)
{
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(60, 110, 200));
    sky.setColorAt(1, QColor(170, 210, 250));
    p.fillRect(a, sky);
    p.setPen(Qt::NoPen);
    Noise n(7);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPointF(a.left() + n.uniform() * a.width(), a.top() + n.uniform() * a.height()),
                      0.9 * s, 0.9 * s);
    p.setBrush(QColor(245, 250, 255));
    p.drawRect(QRectF(a.left(), a.bottom() - a.height() * 0.22, a.width(), a.height() * 0.22));
    const double cx = a.center().x();
    // The snow strip is 0.22 of the height, so a ground line at 0.16 puts the figure's foot inside
    // the snow and not on its far edge.
    const double ground = a.bottom() - a.height() * 0.16;
    const double r1 = 13 * s, r2 = 9.5 * s, r3 = 7 * s;
    p.setPen(QPen(QColor(150, 170, 200), std::max(0.6, 0.7 * s)));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(cx, ground - r1), r1, r1);
    p.drawEllipse(QPointF(cx, ground - 2 * r1 - r2 + 2 * s), r2, r2);
    // The balls are stacked from the ground up, each sunk 2 * s into the one below. At s = 1 the
    // centres lie 13, 33.5 and 48 above the ground. Hat, eyes, nose and scarf hang on this head
    // centre, so a change to a radius has to go into the ball positions and the button row too.
    const double hy = ground - 2 * r1 - 2 * r2 - r3 + 4 * s;
    p.drawEllipse(QPointF(cx, hy), r3, r3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(cx - 7 * s, hy - r3 - 1 * s, 14 * s, 2 * s));
    // The crown ends half a unit below the top edge of the brim, so that no sky shows between
    // them.
    p.drawRect(QRectF(cx - 4.5 * s, hy - r3 - 9 * s, 9 * s, 8.5 * s));
    p.drawEllipse(QPointF(cx - 2.5 * s, hy - 1.5 * s), 1 * s, 1 * s);
    p.drawEllipse(QPointF(cx + 2.5 * s, hy - 1.5 * s), 1 * s, 1 * s);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(cx, ground - 2 * r1 - r2 + 2 * s - 4 * s + i * 4 * s), 0.9 * s, 0.9 * s);
    p.setBrush(QColor(240, 120, 20));
    QPainterPath nose;
    nose.moveTo(cx, hy);
    nose.lineTo(cx + 6 * s, hy + 1.2 * s);
    nose.lineTo(cx, hy + 2 * s);
    p.drawPath(nose);
    p.setBrush(QColor(200, 30, 30));
    // Covers the joint of head and body: at s = 1 the balls overlap from hy + 5 to hy + 7, and the
    // scarf reaches from hy + 5 to hy + 7.2.
    p.drawRect(QRectF(cx - r3, hy + r3 - 2 * s, 2 * r3, 2.2 * s));
}

void roses(QPainter& p, const QRectF& a, double s)
{
    p.fillRect(a, QColor(20, 60, 30));
    const double step = 17 * s;
    int row = 0;
    // Odd rows are shifted by half a step and rows stand 0.86 of a step apart, close to an even
    // triangular spacing: at s = 1, 17 across and 14.6 down. Both loops run up to a step past the
    // edge so that cut-off blossoms fill the right and bottom margins.
    for (double y = a.top() + step / 2 - 2; y < a.bottom() + step; y += step * 0.86, ++row) {
        const double off = (row % 2) ? step / 2 : 0;
        for (double x = a.left() + off; x < a.right() + step; x += step) {
            const QPointF c(x, y);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 120, 50));
            p.drawEllipse(QPointF(c.x() - 5 * s, c.y() + 4 * s), 3.5 * s, 1.8 * s);
            p.drawEllipse(QPointF(c.x() + 5 * s, c.y() + 4 * s), 3.5 * s, 1.8 * s);
            QRadialGradient g(c, 6 * s);
            g.setColorAt(0, QColor(250, 80, 90));
            g.setColorAt(1, QColor(150, 10, 30));
            p.setBrush(g);
            p.drawEllipse(c, 5.5 * s, 5 * s);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(110, 0, 20), std::max(0.5, 0.7 * s)));
            p.drawEllipse(c, 3.2 * s, 2.8 * s);
            p.drawEllipse(QPointF(c.x() + 0.5 * s, c.y() - 0.3 * s), 1.5 * s, 1.3 * s);
        }
    }
}

void tropicalFish(QPainter& p, const QRectF& a, double s)
{
    QLinearGradient water(a.topLeft(), a.bottomLeft());
    water.setColorAt(0, QColor(40, 170, 220));
    water.setColorAt(1, QColor(10, 50, 120));
    p.fillRect(a, water);
    // Draws a fish facing right in its own units with the body's centre at the origin. The
    // mirroring has to follow the translation, so that it flips the fish about its own centre and
    // not about the picture's origin. Save and restore keep one fish's transform, pen and brush
    // from reaching the next.
    const auto fish = [&](QPointF c, double size, bool left, QColor body, QColor stripe) {
        p.save();
        p.translate(c);
        if (left)
            p.scale(-1, 1);
        p.scale(size * s, size * s);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        QPainterPath tail;
        tail.moveTo(-3, 0);
        tail.lineTo(-6.5, -3);
        tail.lineTo(-6.5, 3);
        tail.closeSubpath();
        p.drawPath(tail);
        p.drawEllipse(QPointF(0, 0), 4.5, 3);
        p.setBrush(stripe);
        p.drawRect(QRectF(-1, -2.8, 1.3, 5.6));
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(QPointF(2.6, -0.6), 0.6, 0.6);
        p.restore();
    };
    const double w = a.width(), h = a.height();
    fish(a.topLeft() + QPointF(w * 0.3, h * 0.2), 1.3, false, QColor(255, 140, 0), QColor(255, 255, 255));
    fish(a.topLeft() + QPointF(w * 0.68, h * 0.38), 1.1, true, QColor(255, 220, 30), QColor(30, 30, 140));
    fish(a.topLeft() + QPointF(w * 0.35, h * 0.6), 1.2, true, QColor(240, 60, 120), QColor(255, 230, 0));
    fish(a.topLeft() + QPointF(w * 0.7, h * 0.8), 1.4, false, QColor(255, 140, 0), QColor(255, 255, 255));
    p.setPen(QPen(QColor(220, 245, 255), std::max(0.5, 0.6 * s)));
    p.setBrush(Qt::NoBrush);
    Noise n(19);
    for (int i = 0; i < 10; ++i)
        p.drawEllipse(QPointF(a.left() + n.uniform() * w, a.top() + n.uniform() * h), 1.1 * s, 1.1 * s);
    // Weed along the bottom.
    p.setPen(QPen(QColor(30, 140, 60), std::max(0.8, 1.2 * s)));
    // The brush is still NoBrush from the bubbles above; with a filling brush each open curve
    // would be closed and filled as a shape.
    for (int i = 0; i < 6; ++i) {
        const double x = a.left() + w * (0.08 + i * 0.17);
        QPainterPath weed;
        weed.moveTo(x, a.bottom());
        weed.cubicTo(x - 3 * s, a.bottom() - 6 * s, x + 3 * s, a.bottom() - 10 * s, x, a.bottom() - 15 * s);
        p.drawPath(weed);
    }
}

void lake(QPainter& p, const QRectF& a, double s)
{
    const double w = a.width(), h = a.height();
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(0.5, QColor(200, 225, 250));
    p.fillRect(a, sky);
    const double shore = a.top() + h * 0.52;
    // The foot runs from x0 to x1 as fractions of the width, and may lie outside 0 to 1 where the
    // clip cuts it; the peak stands midway, at a fraction of the height.
    const auto mountain = [&](double x0, double x1, double peak, QColor c, bool snow) {
        QPainterPath m;
        m.moveTo(a.left() + w * x0, shore);
        m.lineTo(a.left() + w * (x0 + x1) / 2, a.top() + h * peak);
        m.lineTo(a.left() + w * x1, shore);
        m.closeSubpath();
        p.fillPath(m, c);
        if (snow) {
            const double px = a.left() + w * (x0 + x1) / 2, py = a.top() + h * peak;
            // The cap's lower corners lie 0.28 of the way down each slope, so they fall exactly on
            // the mountain's edges, and the middle point at 0.7 of that depth makes the notch. For
            // the first mountain, the peak is at 0.2 w and 0.14 h, the corners at 0.088 w and
            // 0.312 w, both near 0.246 h.
            const double k = 0.28;
            QPainterPath cap;
            cap.moveTo(px, py);
            cap.lineTo(px + (a.left() + w * x1 - px) * k, py + (shore - py) * k);
            cap.lineTo(px, py + (shore - py) * k * 0.7);
            cap.lineTo(px - (px - a.left() - w * x0) * k, py + (shore - py) * k);
            cap.closeSubpath();
            p.fillPath(cap, QColor(250, 250, 255));
        }
    };
    mountain(-0.2, 0.6, 0.14, QColor(100, 110, 140), true);
    mountain(0.3, 1.2, 0.2, QColor(80, 95, 125), true);
    QLinearGradient water(QPointF(0, shore), QPointF(0, a.bottom()));
    water.setColorAt(0, QColor(60, 110, 170));
    water.setColorAt(1, QColor(20, 50, 100));
    p.fillRect(QRectF(a.left(), shore, w, a.bottom() - shore), water);
    p.setPen(QPen(QColor(200, 225, 250, 160), std::max(0.5, 0.7 * s)));
    // The remainders vary the ripples without random numbers: i = 1 runs from 0.15 w to 0.6 w, i =
    // 2 from 0.3 w to 0.5 w, i = 3 from 0 to 0.6 w. Counting 1 to 5 of 6 keeps them off the shore
    // and the bottom edge.
    for (int i = 1; i < 6; ++i) {
        const double y = shore + (a.bottom() - shore) * i / 6.0;
        p.drawLine(QPointF(a.left() + w * 0.15 * (i % 3), y),
                   QPointF(a.left() + w * (0.5 + 0.1 * (i % 2)), y));
    }
    // Dark firs on the near shore.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const double x = a.left() + w * (0.06 + i * 0.07), base = shore + 2 * s;
        QPainterPath tree;
        tree.moveTo(x, base - (9 + 2 * (i % 2)) * s);
        tree.lineTo(x + 3 * s, base);
        tree.lineTo(x - 3 * s, base);
        tree.closeSubpath();
        p.fillPath(tree, QColor(20, 70, 40));
    }
}

// The codes are matched as whole strings, leading zeros included. They are separate from the mark
// codes: "020" is the lake here but a rank in markRank.
void paintBackDesign(QPainter& p, const QString& back, const QRectF& a, double s)
{
    if (back == QLatin1String("011"))
        weave(p, a, s, QColor(110, 10, 20), QColor(220, 170, 60), QColor(190, 40, 40));
    else if (back == QLatin1String("006"))
        weave(p, a, s, QColor(10, 60, 40), QColor(230, 225, 190), QColor(40, 140, 90));
    else if (back == QLatin1String("007"))
        classicBlue(p, a, s);
    else if (back == QLatin1String("001"))
        hillsPicture(p, a, s);
    else if (back == QLatin1String("003"))
        snowman(p, a, s);
    else if (back == QLatin1String("014"))
        roses(p, a, s);
    else if (back == QLatin1String("019"))
        tropicalFish(p, a, s);
    else if (back == QLatin1String("020"))
        lake(p, a, s);
    else
        throw PaintError("no design for back " + back.toStdString());
}

// --- Marks -------------------------------------------------------------------------------------

const QColor kMarkLine(255, 255, 255, 175);
const QColor kMarkFill(0, 0, 0, 45);
const QColor kMarkSign(255, 255, 255, 200);

// Returns 1 to 13 for a mark that shows a rank and 0 for any other code, so paintMark can use the
// result as its condition. The codes don't follow rank order at the top: 11, 12 and 13 belong to
// "006", "003" and "011".
int markRank(const QString& code)
{
    static const std::map<QString, int> ranks = {
        {"010", 1}, {"012", 2}, {"013", 3},  {"014", 4},  {"015", 5},  {"016", 6},  {"017", 7},
        {"018", 8}, {"019", 9}, {"020", 10}, {"006", 11}, {"003", 12}, {"011", 13},
    };
    const auto it = ranks.find(code);
    return it == ranks.end() ? 0 : it->second;
}

} // namespace

// The name needs at least two characters before the size letter can be read. The new image holds
// undefined pixels, so drawCardFrame has to come first and supply what lies outside the design
// area.
QImage paintBack(const ManifestEntry& e)
{
    // D + size letter + back number
    const QSize c = cardSize(e.name.at(1));
    const QString back = e.name.mid(2);
    QImage img(c, QImage::Format_RGB32);
    const QRect card(QPoint(0, 0), c);
    drawCardFrame(img, card, QColor(255, 255, 255), kBackBorder);
    const double s = c.width() / 71.0;
    // Rounding puts the edges of the area on whole pixels, which keeps the clip and the fills
    // sharp. Width 25 is set by hand, since 3 * s would round to a margin of 1 there.
    const double m = c.width() == 25 ? 2 : std::round(3 * s);
    const QRectF area(m, m, c.width() - 2 * m, c.height() - 2 * m);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    paintBackDesign(p, back, area, s);
    return img;
}

// Draws the tinted, outlined place first and then at most one sign on it. Ranks are tried before
// the other codes.
QImage paintMark(const ManifestEntry& e)
{
    // W + size letter + code
    const QSize c = cardSize(e.name.at(1));
    const QString code = e.name.mid(2);
    QImage img(c, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = c.width(), h = c.height();
    const bool tiny = c.width() == 25;
    const double radius = tiny ? 2 : 4 * w / 71.0;
    const double line = tiny ? 1.0 : std::max(1.0, 1.5 * w / 71.0);
    // Pulled in by half the pen width, because a stroke is centred on its path and its outer half
    // would otherwise fall outside the image.
    const QRectF outline(line / 2, line / 2, w - line, h - line);
    p.setPen(QPen(kMarkLine, line));
    p.setBrush(kMarkFill);
    p.drawRoundedRect(outline, radius, radius);
    const QPointF centre(w / 2, h / 2);
    const double r = w * 0.26;
    const double sign = tiny ? 1.5 : std::max(1.5, 3.0 * w / 71.0);
    p.setBrush(Qt::NoBrush);

    if (const int rank = markRank(code)) {
        const double th = h * (tiny ? 0.5 : 0.36);
        const double tw = w * (rank == 10 ? 0.62 : 0.5);
        p.fillPath(textPath(rankText(rank), QRectF(centre.x() - tw / 2, centre.y() - th / 2, tw, th)),
                   kMarkSign);
    } else if (code == QLatin1String("004")) {
        // The plain place: its outline alone.
    } else if (code == QLatin1String("001")) {
        p.setPen(QPen(kMarkSign, line, Qt::DashLine));
        const double m = w * 0.2;
        p.drawRoundedRect(QRectF(m, m * 1.2, w - 2 * m, h - 2.4 * m), radius, radius);
    } else if (code == QLatin1String("009")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkSign);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawEllipse(QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a)), sign * 0.7,
                          sign * 0.7);
        }
    } else if (code == QLatin1String("005")) {
        p.setPen(QPen(kMarkSign, line));
        p.drawPath(starPath(centre, r, r * 0.42));
    } else if (code == QLatin1String("008")) {
        // No pass through the stock is left.
        p.setPen(QPen(QColor(235, 80, 70, 220), sign, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + QPointF(-r, -r), centre + QPointF(r, r));
        p.drawLine(centre + QPointF(r, -r), centre + QPointF(-r, r));
    } else if (code == QLatin1String("022")) {
        // A pass is left: turn the waste over.
        p.setPen(QPen(QColor(110, 235, 110, 220), sign));
        p.drawEllipse(centre, r, r);
    } else if (code == QLatin1String("021")) {
        p.setPen(QPen(kMarkSign, sign, Qt::SolidLine, Qt::RoundCap));
        const QRectF arc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top and sweeps 290 degrees to end at 20, leaving a gap of 70 degrees at
        // the upper right. The arrowhead sits at the top end and points right into that gap, so
        // the sign reads as clockwise.
        p.drawArc(arc, 90 * 16, 290 * 16);
        const QPointF tip(centre.x(), centre.y() - r);
        const double a = sign * 1.6;
        QPainterPath head;
        head.moveTo(tip + QPointF(a * 1.2, 0));
        head.lineTo(tip + QPointF(-a * 0.6, -a));
        head.lineTo(tip + QPointF(-a * 0.6, a));
        head.closeSubpath();
        p.fillPath(head, kMarkSign);
    } else if (code == QLatin1String("_WASTE")) {
        p.setPen(QPen(kMarkSign, line));
        const double cw = w * 0.32, ch = h * 0.34;
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(centre + QPointF(0, ch * 0.3));
            // The turn is about the middle of the card's bottom edge, which the translation has
            // put a little below the centre. The three outlines therefore fan out at -20, 0 and 20
            // degrees from a shared foot.
            p.rotate(-20 + i * 20);
            p.drawRoundedRect(QRectF(-cw / 2, -ch, cw, ch), radius / 2, radius / 2);
            p.restore();
        }
    } else if (code == QLatin1String("_TABLEAU")) {
        // Nothing may be placed here.
        p.setPen(QPen(kMarkSign, sign));
        p.drawEllipse(centre, r, r);
        // An offset of 0.7 r both ways is about 0.99 r from the centre, so the bar ends on the
        // circle.
        p.drawLine(centre + QPointF(-r * 0.7, r * 0.7), centre + QPointF(r * 0.7, -r * 0.7));
    } else {
        // The plain place has its own empty branch above so that it doesn't end up here.
        throw PaintError("no design for the mark " + e.name.toStdString());
    }
    return img;
}

QImage paintShadow(const ManifestEntry& e)
{
    // SHADOW_ + size letter + 1 (right strip) or 2 (bottom strip). Black pixels in a checkerboard,
    // white transparent, in step with the checkered shadow of a dragged run: strip 1 starts at
    // (right, top + 7) of the card, strip 2 at (left + 8, bottom).
    const QSize c = cardSize(e.name.at(7));
    const bool right = e.name.at(8) == QLatin1Char('1');
    const int w = c.width(), h = c.height();
    QImage img(right ? QSize(9, h + 2) : QSize(w - 8, 9), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Offsets from the start of strip 1, so both strips share one checkerboard.
            const int i = right ? x : x + 8 - w;
            // In card coordinates strip 1 begins at (w, 7) and strip 2 at (8, h), so a pixel of
            // strip 2 lies at (x + 8 - w, y + h - 7) from the start of strip 1. The strips meet
            // without overlapping: strip 2 ends at column w - 1, and the shadow in both ends at
            // row h + 6.
            const int j = right ? y : y + h - 7;
            bool on;
            if (right)
                on = i <= 6 && j <= h - 1 && !(i == 6 && j < 2) && !(i >= 5 && j >= h - 2);
            else
                on = y <= 6 && !(y == 6 && x < 2);
            // In strip 2 the column offset is negative, and % keeps the sign in C++; adding 2
            // brings the remainder back to 0 or 1.
            if (on && ((i + j) % 2 + 2) % 2 == 0)
                img.setPixel(x, y, qRgb(0, 0, 0));
        }
    return img;
}

QImage paintStackEdge(const ManifestEntry& e)
{
    // 3D_BORDER_ + size letter + 1 (right edge) or 2 (bottom edge). Both are cut from one picture
    // of sixteen cards, each one pixel up and left of the one below; pure blue is transparent.
    const QSize c = cardSize(e.name.at(10));
    const bool right = e.name.at(11) == QLatin1Char('1');
    const int w = c.width(), h = c.height();
    constexpr int base = 16;
    QImage stack(w + 2 * base, h + 2 * base, QImage::Format_RGB32);
    stack.fill(QColor(0, 0, 255));
    // Painted from the bottom card at (16, 16) to the top one at (1, 1), so each card covers all
    // but one column and one row of the card below.
    for (int k = 0; k <= 15; ++k) {
        QImage card(c, QImage::Format_RGB32);
        // Alternate edge shades so that the cards read one by one.
        const QColor border = k % 2 ? QColor(150, 150, 150) : QColor(70, 70, 70);
        drawCardFrame(card, QRect(QPoint(0, 0), c), QColor(250, 250, 250), border);
        // Square bottom-right corners: a rounded one would let the white of the card below show
        // through as a streak down the stack's corner.
        card.setPixel(w - 1, h - 1, border.rgb());
        card.setPixel(w - 2, h - 1, border.rgb());
        card.setPixel(w - 1, h - 2, border.rgb());
        const int ox = base - k, oy = base - k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb px = card.pixel(x, y);
                // Table green marks the pixels of the card image that lie outside its rounded
                // corners. Skipping them keeps the cards below, or the blue, visible there, so no
                // part of the card itself may use that exact colour.
                if (px != kTableGreen.rgb())
                    stack.setPixel(ox + x, oy + y, px);
            }
    }
    // The bottom card lies at (base, base).
    const QRect cut =
        right ? QRect(base + w - 16, base - 13, 16, h + 13) : QRect(base - 13, base + h - 16, w + 11, 16);
    // The right strip covers columns w to w + 15. Card k has its right edge in column w + 15 - k,
    // so the top card's edge comes first and the bottom card's last, one column each. The bottom
    // strip does the same with rows h to h + 15.
    return stack.copy(cut);
}

} // namespace painter
