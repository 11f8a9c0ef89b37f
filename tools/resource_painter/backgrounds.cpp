// Table backgrounds: tiles that repeat without a seam.

#include "painter.h"

#include <QPainter>
#include <cmath>

namespace painter {
namespace {

QRgb mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return qRgb(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * t)),
                static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * t)),
                static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// Sum of octaves of wrapping noise over a tile of n pixels; cells is the coarsest period.
double fractal(double x, double y, int n, int cells, std::uint32_t seed, int octaves)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        const int period = cells << o;
        sum += amp * tileNoise(x * period / n, y * period / n, period, seed + static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

QImage marble(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double t = fractal(x, y, n, 4, 263, 5);
            const double v = std::sin((x + y) * 2 * M_PI / n * 2 + t * 9.0);
            const double vein = std::pow(1.0 - std::abs(v), 6.0);
            const QRgb ground = mix(QColor(16, 70, 45), QColor(30, 100, 65), fractal(x, y, n, 8, 26, 3));
            img.setPixel(x, y, mix(QColor(ground), QColor(170, 210, 185), vein * 0.8));
        }
    return img;
}

QImage gold(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Brushed metal: fine streaks across, a slow sheen down.
            const double streak =
                fractal(x, y * 8, n, 2, 287, 2) * 0.5 + fractal(x, y * 8, n, 16, 28, 2) * 0.5;
            const double sheen = 0.5 + 0.5 * std::sin(y * 2 * M_PI / n);
            img.setPixel(x, y, mix(QColor(120, 85, 20), QColor(235, 195, 90), streak * 0.55 + sheen * 0.45));
        }
    return img;
}

QImage meadow(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double t = fractal(x, y, n, 8, 324, 4);
            const double blades = fractal(x * 4, y, n, 64, 32, 1);
            img.setPixel(x, y, mix(QColor(25, 80, 20), QColor(90, 160, 50), t * 0.6 + blades * 0.4));
        }
    Noise r(324);
    for (int i = 0; i < 18; ++i) {
        const int x = static_cast<int>(r.uniform() * n), y = static_cast<int>(r.uniform() * n);
        const QRgb c =
            i % 3 == 0 ? qRgb(250, 240, 120) : (i % 3 == 1 ? qRgb(250, 250, 250) : qRgb(200, 150, 230));
        for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            img.setPixel((x + d.x() + n) % n, (y + d.y() + n) % n, d.isNull() ? qRgb(230, 170, 30) : c);
    }
    return img;
}

QImage moquette(int n, QColor dark, QColor light, std::uint32_t seed)
{
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Tufts of pile in a fine grid, with a slow cloud through them.
            const double cloud = fractal(x, y, n, 4, seed, 3);
            const double tuft = (x % 4 == 0 || y % 4 == 0) ? 0.0 : fractal(x, y, n, 32, seed + 9, 1);
            const double diamond = ((x / 16 + y / 16) % 2) ? 0.08 : 0.0;
            img.setPixel(x, y, mix(dark, light, cloud * 0.5 + tuft * 0.35 + diamond));
        }
    return img;
}

QImage geometric(int n)
{
    // Few flat colours, for screens with a small palette.
    QImage img(n, n, QImage::Format_RGB32);
    const QRgb ground = qRgb(0, 96, 96), tile = qRgb(0, 128, 128), dot = qRgb(0, 64, 64);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int cx = x % 16 - 8, cy = y % 16 - 8;
            const int d = std::abs(cx) + std::abs(cy);
            img.setPixel(x, y, d <= 2 ? dot : (d <= 6 ? tile : ground));
        }
    return img;
}

QImage pattern(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(QColor(20, 30, 90));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 100, 190), 2.0));
    p.setBrush(Qt::NoBrush);
    // Interlocking rings on a 32-pixel lattice; rings that cross the edge are drawn on both sides.
    for (int j = -1; j <= n / 32; ++j)
        for (int i = -1; i <= n / 32; ++i) {
            p.drawEllipse(QPointF(i * 32 + 16, j * 32 + 16), 15, 15);
            p.drawEllipse(QPointF(i * 32, j * 32), 15, 15);
        }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 170, 70));
    for (int j = 0; j <= n / 32; ++j)
        for (int i = 0; i <= n / 32; ++i)
            p.drawEllipse(QPointF(i * 32 + 16, j * 32), 2.2, 2.2);
    return img;
}

QImage bricks(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    constexpr int bw = 32, bh = 16;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int row = y / bh;
            const int xs = (x + (row % 2) * bw / 2) % n;
            const int bx = xs % bw, by = y % bh;
            const bool mortar = bx < 2 || by < 2;
            const int brick = (xs / bw) + row * 7;
            const double grain = fractal(x, y, n, 32, 304, 2);
            if (mortar) {
                img.setPixel(x, y, mix(QColor(110, 105, 95), QColor(150, 145, 135), grain));
            } else {
                Noise tone(static_cast<std::uint32_t>(brick * 31 + 5));
                const double t = tone.uniform() * 0.5 + grain * 0.5;
                img.setPixel(x, y, mix(QColor(120, 45, 30), QColor(175, 80, 50), t));
            }
        }
    return img;
}

QImage parquet(int n)
{
    // Basket weave: squares of three planks, turned from square to square.
    QImage img(n, n, QImage::Format_RGB32);
    constexpr int sq = 32, plank = sq / 3 + 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool across = ((x / sq) + (y / sq)) % 2 == 0;
            const int u = across ? x : y, v = across ? y % sq : x % sq;
            const int k = v / plank;
            const bool seam = v % plank == 0 || (u % sq == 0);
            const int plankId = (x / sq) * 13 + (y / sq) * 7 + k;
            Noise tone(static_cast<std::uint32_t>(plankId + 311));
            const double base = tone.uniform();
            const double grain = fractal(across ? x : x * 8, across ? y * 8 : y, n, across ? 4 : 32, 311, 2);
            const QRgb wood = mix(QColor(120, 70, 30), QColor(190, 130, 70), base * 0.5 + grain * 0.5);
            img.setPixel(x, y, seam ? mix(QColor(wood), QColor(40, 20, 5), 0.6) : wood);
        }
    return img;
}

} // namespace

QImage paintBackground(const ManifestEntry& e)
{
    // B + picture number
    const int n = e.width;
    if (e.width != e.height)
        throw PaintError("background tiles are square");
    const QString code = e.name.mid(1);
    if (code == QLatin1String("102"))
        return geometric(n);
    if (code == QLatin1String("263"))
        return marble(n);
    if (code == QLatin1String("287"))
        return gold(n);
    if (code == QLatin1String("296"))
        return moquette(n, QColor(70, 10, 20), QColor(150, 40, 50), 296);
    if (code == QLatin1String("302"))
        return pattern(n);
    if (code == QLatin1String("304"))
        return bricks(n);
    if (code == QLatin1String("311"))
        return parquet(n);
    if (code == QLatin1String("324"))
        return meadow(n);
    throw PaintError("no design for background " + e.name.toStdString());
}

} // namespace painter
