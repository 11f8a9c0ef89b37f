// The pictures of the small forms: the won and lost marks of the memory games' end dialog, the
// newsletter's envelope and the about box's fan of cards. They have an alpha channel, so they sit
// on any dialog face.

#include "painter.h"

#include <QPainter>
#include <QPainterPath>

namespace painter {
namespace {

// A shaded disc with a white sign: a tick for a won game, a cross for a lost one.
void resultMark(QPainter& p, double w, double h, bool won)
{
    const QRectF box(1.5, 1.5, w - 3.0, h - 3.0);
    const QColor dark = won ? QColor(0, 110, 0) : QColor(160, 0, 0);
    const QColor light = won ? QColor(90, 210, 90) : QColor(250, 90, 80);
    QRadialGradient shade(box.center() - QPointF(box.width() / 5, box.height() / 5), box.width() * 0.75);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(140), 1.5));
    p.setBrush(shade);
    p.drawEllipse(box);
    p.setPen(QPen(Qt::white, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (won) {
        QPainterPath tick;
        tick.moveTo(w * 0.28, h * 0.52);
        tick.lineTo(w * 0.44, h * 0.68);
        tick.lineTo(w * 0.72, h * 0.34);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(w * 0.33, h * 0.33), QPointF(w * 0.67, h * 0.67));
        p.drawLine(QPointF(w * 0.67, h * 0.33), QPointF(w * 0.33, h * 0.67));
    }
}

// An envelope with a folded news sheet coming out of it.
void newsletter(QPainter& p, double w, double h)
{
    // The sheet, behind the envelope's front.
    const QRectF sheet(w * 0.22, h * 0.08, w * 0.56, h * 0.55);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 255, 250));
    p.drawRect(sheet);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 160));
    p.drawRect(QRectF(sheet.left() + 3, sheet.top() + 3, sheet.width() - 6, h * 0.08));
    p.setBrush(QColor(150, 150, 150));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(sheet.left() + 3, sheet.top() + h * 0.15 + i * h * 0.07, sheet.width() - 6, 1.5));
    // The envelope: body, then the two lower flaps and the open top flap behind the sheet.
    const QRectF body(w * 0.06, h * 0.38, w * 0.88, h * 0.54);
    p.setPen(QPen(QColor(120, 95, 40), 1.2));
    p.setBrush(QColor(236, 206, 132));
    p.drawRect(body);
    QPainterPath flaps;
    flaps.moveTo(body.bottomLeft());
    flaps.lineTo(body.center().x(), body.top() + body.height() * 0.45);
    flaps.lineTo(body.bottomRight());
    p.setBrush(QColor(248, 224, 160));
    p.drawPath(flaps);
    QPainterPath sides;
    sides.moveTo(body.topLeft());
    sides.lineTo(body.center().x(), body.top() + body.height() * 0.45);
    sides.lineTo(body.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(sides);
}

// One card of the fan: white with a thin border, its suit sign in the middle and its rank above.
void fanCard(QPainter& p, const QRectF& card, double angle, QPointF pivot, Suit suit, int rank)
{
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    p.translate(-pivot);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit));
    const double s = card.width() * 0.5;
    p.drawPath(suitPath(suit, QRectF(card.center().x() - s / 2, card.center().y() - s / 2 + 2, s, s)));
    p.drawPath(textPath(rankText(rank), QRectF(card.left() + 3, card.top() + 3, card.width() * 0.3, 8)));
    p.restore();
}

// Three cards fanned from one corner, as a patience program's emblem.
void aboutPicture(QPainter& p, double w, double h)
{
    const QRectF card(w * 0.32, h * 0.12, w * 0.40, h * 0.56);
    const QPointF pivot(card.center().x(), card.bottom() + h * 0.2);
    fanCard(p, card, -24, pivot, Clubs, 11);
    fanCard(p, card, 0, pivot, Hearts, 12);
    fanCard(p, card, 24, pivot, Spades, 1);
}

} // namespace

QImage paintFormPicture(const ManifestEntry& e)
{
    QImage img(e.width, e.height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = e.width, h = e.height;
    if (e.name == QLatin1String("FORM_MEMORY_WON"))
        resultMark(p, w, h, true);
    else if (e.name == QLatin1String("FORM_MEMORY_LOST"))
        resultMark(p, w, h, false);
    else if (e.name == QLatin1String("FORM_NEWSLETTER"))
        newsletter(p, w, h);
    else if (e.name == QLatin1String("FORM_ABOUT"))
        aboutPicture(p, w, h);
    else
        throw PaintError("no form picture named " + e.name.toStdString());
    p.end();
    return img;
}

} // namespace painter
