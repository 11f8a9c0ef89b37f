#include "painter.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTextStream>
#include <QTransform>
#include <cmath>

namespace painter {

std::vector<ManifestEntry> readManifest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw PaintError("cannot read the manifest " + path.toStdString());
    std::vector<ManifestEntry> entries;
    QTextStream in(&f);
    int lineNo = 0;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(space);
        const auto bad = [&](const char* why) {
            return PaintError(path.toStdString() + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (parts.size() != 4)
            throw bad("expected: kind name width height");
        ManifestEntry e;
        e.kind = parts[0];
        e.name = parts[1];
        e.line = lineNo;
        if (e.kind == QLatin1String("wave")) {
            if (parts[2] != QLatin1String("-") || parts[3] != QLatin1String("-"))
                throw bad("a sound has no size");
        } else if (e.kind == QLatin1String("bitmap") || e.kind == QLatin1String("cursor")) {
            bool okW = false, okH = false;
            e.width = parts[2].toInt(&okW);
            e.height = parts[3].toInt(&okH);
            if (!okW || !okH || e.width <= 0 || e.height <= 0)
                throw bad("bad size");
        } else {
            throw bad("unknown kind");
        }
        entries.push_back(e);
    }
    return entries;
}

QSize cardSize(QChar letter)
{
    switch (letter.unicode()) {
    case 'S':
        return {85, 115};
    case 'B':
        return {71, 96};
    case 'M':
        return {59, 80};
    case 'L':
        return {25, 32};
    default:
        throw PaintError("unknown card size letter");
    }
}

Suit suitOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'H':
        return Hearts;
    case 'D':
        return Diamonds;
    case 'C':
        return Clubs;
    case 'S':
        return Spades;
    default:
        throw PaintError("unknown suit letter");
    }
}

bool isRed(Suit s)
{
    return s == Hearts || s == Diamonds;
}
QColor suitColor(Suit s)
{
    return isRed(s) ? QColor(204, 0, 0) : QColor(0, 0, 0);
}

namespace {

// Each suit drawn in a unit box, 1 wide and 1 high.
QPainterPath unitSuit(Suit s)
{
    QPainterPath p;
    switch (s) {
    case Hearts:
        p.moveTo(0.5, 1.0);
        p.cubicTo(0.36, 0.82, 0.0, 0.62, 0.0, 0.3);
        p.cubicTo(0.0, 0.1, 0.14, 0.0, 0.27, 0.0);
        p.cubicTo(0.38, 0.0, 0.47, 0.07, 0.5, 0.19);
        p.cubicTo(0.53, 0.07, 0.62, 0.0, 0.73, 0.0);
        p.cubicTo(0.86, 0.0, 1.0, 0.1, 1.0, 0.3);
        p.cubicTo(1.0, 0.62, 0.64, 0.82, 0.5, 1.0);
        break;
    case Diamonds:
        p.moveTo(0.5, 0.0);
        p.quadTo(0.66, 0.3, 0.9, 0.5);
        p.quadTo(0.66, 0.7, 0.5, 1.0);
        p.quadTo(0.34, 0.7, 0.1, 0.5);
        p.quadTo(0.34, 0.3, 0.5, 0.0);
        break;
    case Clubs: {
        p.setFillRule(Qt::WindingFill);
        p.addEllipse(QPointF(0.5, 0.25), 0.235, 0.235);
        p.addEllipse(QPointF(0.245, 0.58), 0.235, 0.235);
        p.addEllipse(QPointF(0.755, 0.58), 0.235, 0.235);
        p.addRect(QRectF(0.4, 0.35, 0.2, 0.3));
        QPainterPath stem;
        stem.moveTo(0.5, 0.5);
        stem.cubicTo(0.52, 0.78, 0.58, 0.93, 0.72, 1.0);
        stem.lineTo(0.28, 1.0);
        stem.cubicTo(0.42, 0.93, 0.48, 0.78, 0.5, 0.5);
        p.addPath(stem);
        p = p.simplified();
        break;
    }
    case Spades: {
        p.setFillRule(Qt::WindingFill);
        p.moveTo(0.5, 0.0);
        p.cubicTo(0.64, 0.2, 1.0, 0.38, 1.0, 0.62);
        p.cubicTo(1.0, 0.79, 0.87, 0.87, 0.75, 0.87);
        p.cubicTo(0.65, 0.87, 0.57, 0.82, 0.53, 0.74);
        p.cubicTo(0.55, 0.86, 0.6, 0.95, 0.72, 1.0);
        p.lineTo(0.28, 1.0);
        p.cubicTo(0.4, 0.95, 0.45, 0.86, 0.47, 0.74);
        p.cubicTo(0.43, 0.82, 0.35, 0.87, 0.25, 0.87);
        p.cubicTo(0.13, 0.87, 0.0, 0.79, 0.0, 0.62);
        p.cubicTo(0.0, 0.38, 0.36, 0.2, 0.5, 0.0);
        break;
    }
    }
    p.closeSubpath();
    return p;
}

// Maps the ink box of a path onto the largest box of the same aspect that fits, centred.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box)
{
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty())
        return path;
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    const QPointF centre = box.center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QString gSansFamily;

} // namespace

QPainterPath suitPath(Suit s, const QRectF& box)
{
    return fitPath(unitSuit(s), box);
}

void loadFonts()
{
    // The painter never asks the system for a font by name: it loads the one file it draws with.
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"));
    const int idRegular = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    if (id < 0 || idRegular < 0)
        throw PaintError("Liberation Sans (fonts-liberation2) is missing");
    gSansFamily = QFontDatabase::applicationFontFamilies(id).value(0);
}

QPainterPath textPath(const QString& text, const QRectF& box, bool bold)
{
    QFont font(gSansFamily);
    font.setPixelSize(100);
    font.setBold(bold);
    QPainterPath p;
    p.addText(0, 0, font, text);
    const QRectF ink = p.boundingRect();
    if (ink.isEmpty())
        return p;
    // Fill the height; squeeze sideways when the text would be wider than the box.
    const double sy = box.height() / ink.height();
    const double sx = std::min(sy, box.width() / ink.width());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(p);
}

QPainterPath starPath(QPointF c, double ro, double ri)
{
    QPainterPath s;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? ri : ro;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            s.moveTo(q);
        else
            s.lineTo(q);
    }
    s.closeSubpath();
    return s;
}

QString rankText(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

void cutCardCorners(QImage& img, const QRect& c)
{
    const QRgb g = kTableGreen.rgb();
    const int l = c.left(), t = c.top(), r = c.right(), b = c.bottom();
    const auto set = [&](int x, int y) { img.setPixel(x, y, g); };
    set(l, t);
    set(r, t);
    set(l, b);
    set(r, b);
    if (c.width() == 25)
        return;
    set(l + 1, t);
    set(l, t + 1);
    set(r - 1, t);
    set(r, t + 1);
    set(l + 1, b);
    set(l, b - 1);
    set(r - 1, b);
    set(r, b - 1);
}

void drawCardFrame(QImage& img, const QRect& c, QColor face, QColor border)
{
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x) {
            const bool edge = x == c.left() || x == c.right() || y == c.top() || y == c.bottom();
            img.setPixel(x, y, (edge ? border : face).rgb());
        }
    if (c.width() != 25) {
        // The border turns the corner one pixel in, where the corner group ends.
        img.setPixel(c.left() + 1, c.top() + 1, border.rgb());
        img.setPixel(c.right() - 1, c.top() + 1, border.rgb());
        img.setPixel(c.left() + 1, c.bottom() - 1, border.rgb());
        img.setPixel(c.right() - 1, c.bottom() - 1, border.rgb());
    }
    cutCardCorners(img, c);
}

std::uint32_t Noise::next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Noise::uniform()
{
    return static_cast<double>(next() >> 8) / 16777216.0;
}

namespace {

double latticeValue(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFF) / 16777215.0;
}

double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double tileNoise(double x, double y, int period, std::uint32_t seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = smooth(x - x0), fy = smooth(y - y0);
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const double a = latticeValue(wrap(x0), wrap(y0), seed);
    const double b = latticeValue(wrap(x0 + 1), wrap(y0), seed);
    const double c = latticeValue(wrap(x0), wrap(y0 + 1), seed);
    const double d = latticeValue(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

} // namespace painter
