// Card faces: sets rendered from the SVG card themes, and the plain set drawn here, which must
// read well at the two small sizes.

#include "painter.h"

#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace painter {
namespace {

const QColor kFace(255, 255, 255);
const QColor kBorder(40, 40, 40);

// Face sets taken from a card theme. Sets not listed here are drawn plain.
struct ThemeSet {
    const char* set;
    const char* file;
};
constexpr ThemeSet kThemeSets[] = {{"001", "tango.svgz"}, {"002", "ornamental.svgz"}};

const char* themeOf(const QString& set)
{
    for (const auto& t : kThemeSets)
        if (set == QLatin1String(t.set))
            return t.file;
    return nullptr;
}

QSvgRenderer& theme(const QString& folder, const char* file)
{
    static std::map<QString, std::unique_ptr<QSvgRenderer>> loaded;
    const QString path = folder + QLatin1Char('/') + QLatin1String(file);
    auto& r = loaded[path];
    if (!r) {
        r = std::make_unique<QSvgRenderer>(path);
        if (!r->isValid())
            throw PaintError("cannot read the card theme " + path.toStdString());
    }
    return *r;
}

QString svgElement(Suit s, int rank)
{
    static const char* const suits[] = {"heart", "diamond", "club", "spade"};
    QString r;
    switch (rank) {
    case 11:
        r = QStringLiteral("jack");
        break;
    case 12:
        r = QStringLiteral("queen");
        break;
    case 13:
        r = QStringLiteral("king");
        break;
    default:
        r = QString::number(rank);
    }
    return QLatin1String(suits[s]) + QLatin1Char('_') + r;
}

// One theme card into its cell. The theme's own edge is covered by our frame, so every set has
// the same outline and the corner groups of the program fall outside the card.
void renderThemeCard(QImage& grid, const QRect& cell, QSvgRenderer& svg, const QString& id)
{
    if (!svg.elementExists(id))
        throw PaintError("card theme lacks the element " + id.toStdString());
    // Drawn three times larger and reduced: thin lines keep their weight at the small sizes.
    constexpr int k = 3;
    QImage big(cell.width() * k, cell.height() * k, QImage::Format_ARGB32_Premultiplied);
    big.fill(kFace);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A little past the cell on every side, so that the theme's rounded edge is cut off.
        const double m = 0.6 * k;
        svg.render(&p, id, QRectF(-m, -m, big.width() + 2 * m, big.height() + 2 * m));
    }
    const QImage small = big.scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    QPainter p(&grid);
    p.drawImage(cell.topLeft(), small);
    p.end();
    // Re-draw only the frame's outline over the picture.
    QImage frame(cell.size(), QImage::Format_RGB32);
    drawCardFrame(frame, QRect(QPoint(0, 0), cell.size()), kFace, kBorder);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb f = frame.pixel(x, y);
            if (f != kFace.rgb())
                grid.setPixel(cell.left() + x, cell.top() + y, f);
        }
}

// The plain set: large index, plain pips, courts as a framed letter.
struct PlainLayout {
    QRectF rank;     // index rank, top left
    QRectF indexPip; // index suit, below the rank (beside it at size L)
    QRectF pipArea;  // centres of the outer pips
    double pip = 0;  // pip size
    QRectF bigPip;   // ace, and every card at size L
    QRectF court;    // court frame
};

PlainLayout plainLayout(QSize s)
{
    PlainLayout l;
    switch (s.width()) {
    case 85:
        l.rank = {2, 3, 14, 15};
        l.indexPip = {3, 20, 12, 12};
        l.pipArea = {28, 15, 29, 85};
        l.pip = 14;
        l.bigPip = {22, 37, 41, 41};
        l.court = {18, 12, 49, 91};
        break;
    case 71:
        l.rank = {2, 3, 12, 13};
        l.indexPip = {2, 18, 11, 11};
        l.pipArea = {24, 13, 23, 70};
        l.pip = 12;
        l.bigPip = {18, 30, 35, 35};
        l.court = {16, 10, 39, 76};
        break;
    case 59:
        l.rank = {2, 3, 11, 12};
        l.indexPip = {2, 17, 10, 10};
        l.pipArea = {21, 11, 17, 58};
        l.pip = 10;
        l.bigPip = {15, 25, 29, 29};
        l.court = {14, 8, 31, 64};
        break;
    default: // 25 x 32
        l.rank = {2, 2, 10, 10};
        l.indexPip = {14, 2, 9, 9};
        l.bigPip = {5, 14, 15, 15};
        break;
    }
    return l;
}

std::vector<QPointF> pipPositions(int rank)
{
    // Columns 0, 0.5, 1 and rows 0..1 over the pip area.
    switch (rank) {
    case 2:
        return {{.5, 0}, {.5, 1}};
    case 3:
        return {{.5, 0}, {.5, .5}, {.5, 1}};
    case 4:
        return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5:
        return {{0, 0}, {1, 0}, {.5, .5}, {0, 1}, {1, 1}};
    case 6:
        return {{0, 0}, {1, 0}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
    case 7:
        return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
    case 8:
        return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {.5, .75}, {0, 1}, {1, 1}};
    case 9:
        return {{0, 0}, {1, 0}, {0, 1. / 3}, {1, 1. / 3}, {.5, .5}, {0, 2. / 3}, {1, 2. / 3}, {0, 1}, {1, 1}};
    case 10:
        return {{0, 0},      {1, 0},      {.5, 1. / 6}, {0, 1. / 3}, {1, 1. / 3},
                {0, 2. / 3}, {1, 2. / 3}, {.5, 5. / 6}, {0, 1},      {1, 1}};
    default:
        return {};
    }
}

void drawPlainCard(QPainter& p, const QRect& cell, Suit suit, int rank)
{
    const QSize s = cell.size();
    const PlainLayout l = plainLayout(s);
    const QColor ink = suitColor(suit);
    const QRectF card(0, 0, s.width(), s.height());
    p.save();
    p.translate(cell.topLeft());
    const QPainterPath rankPath = textPath(rankText(rank), l.rank);
    const QPainterPath indexPip = suitPath(suit, l.indexPip);
    // A thin outline in the same ink makes the index a little heavier than the typeface's bold.
    const QPen heavy(ink, s.width() == 25 ? 0.5 : 0.7);
    p.setPen(heavy);
    p.setBrush(ink);
    p.drawPath(rankPath);
    p.fillPath(indexPip, ink);
    if (s.width() == 25) {
        p.fillPath(suitPath(suit, l.bigPip), ink);
        p.restore();
        return;
    }
    p.save();
    p.translate(card.center());
    p.rotate(180);
    p.translate(-card.center());
    p.drawPath(rankPath);
    p.fillPath(indexPip, ink);
    p.restore();
    if (rank == 1) {
        p.fillPath(suitPath(suit, l.bigPip), ink);
    } else if (rank <= 10) {
        for (const QPointF& q : pipPositions(rank)) {
            const QPointF c(l.pipArea.left() + q.x() * l.pipArea.width(),
                            l.pipArea.top() + q.y() * l.pipArea.height());
            const QRectF box(c.x() - l.pip / 2, c.y() - l.pip / 2, l.pip, l.pip);
            const QPainterPath pip = suitPath(suit, box);
            if (q.y() > 0.5) {
                // The lower pips point the other way, as on printed cards.
                QTransform t;
                t.translate(c.x(), c.y());
                t.rotate(180);
                t.translate(-c.x(), -c.y());
                p.fillPath(t.map(pip), ink);
            } else {
                p.fillPath(pip, ink);
            }
        }
    } else {
        const QRectF f = l.court;
        QColor tint = ink;
        tint.setAlpha(28);
        p.fillRect(f, QColor(255, 255, 255));
        p.fillRect(f, tint);
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
        const double half = f.height() / 2;
        const QRectF letter(f.left() + 3, f.top() + 4, f.width() - 6, half - 6);
        p.fillPath(textPath(rankText(rank), letter), ink);
        const double ps = std::min(f.width() - 8, half - 8);
        const QRectF pipBox(f.center().x() - ps / 2, f.top() + half + 3, ps, ps);
        p.fillPath(suitPath(suit, pipBox), ink);
    }
    p.restore();
}

} // namespace

QImage paintFaceGrid(const ManifestEntry& e, const QString& cardThemes)
{
    // C + size letter + set + suit letter
    const QChar size = e.name.at(1);
    const QString set = e.name.mid(2, 3);
    const Suit suit = suitOfLetter(e.name.at(5));
    const QSize c = cardSize(size);
    QImage grid(5 * c.width(), 3 * c.height(), QImage::Format_RGB32);
    grid.fill(kTableGreen);
    // At size L every set shows the plain faces: no printed design reads at 25 x 32.
    const char* file = size == QLatin1Char('L') ? nullptr : themeOf(set);
    for (int rank = 1; rank <= 13; ++rank) {
        const int i = rank - 1;
        const QRect cell((i % 5) * c.width(), (i / 5) * c.height(), c.width(), c.height());
        if (file) {
            renderThemeCard(grid, cell, theme(cardThemes, file), svgElement(suit, rank));
        } else {
            drawCardFrame(grid, cell, kFace, kBorder);
            QPainter p(&grid);
            p.setRenderHint(QPainter::Antialiasing);
            drawPlainCard(p, cell, suit, rank);
        }
    }
    return grid;
}

QImage paintJoker(const ManifestEntry& e)
{
    const QSize c = cardSize(e.name.back());
    QImage img(c, QImage::Format_RGB32);
    const QRect card(QPoint(0, 0), c);
    drawCardFrame(img, card, kFace, kBorder);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = c.width(), h = c.height();
    const double sw = w * (c.width() == 25 ? 0.72 : 0.56);
    const QRectF box(w / 2 - sw / 2, h / 2 - sw / 2 + (c.width() == 25 ? 3 : 0), sw, sw);
    // A five-pointed star in the middle.
    const QPainterPath star = starPath(box.center(), box.width() / 2, box.width() / 2 * 0.42);
    p.fillPath(star, QColor(214, 160, 0));
    p.setPen(QPen(QColor(150, 0, 0), c.width() == 25 ? 1.0 : 1.5));
    p.drawPath(star);
    const QColor ink(180, 0, 0);
    if (c.width() == 25) {
        p.fillPath(textPath(QStringLiteral("J"), QRectF(2, 2, 7, 9)), ink);
        return img;
    }
    // "JOKER" down the top left corner and, turned, the bottom right one.
    const double lh = c.width() == 85 ? 11 : (c.width() == 71 ? 9.5 : 8);
    QPainterPath letters;
    const QString word = QStringLiteral("JOKER");
    for (int i = 0; i < word.size(); ++i)
        letters.addPath(textPath(word.mid(i, 1), QRectF(2, 3 + i * (lh + 1.5), lh * 0.85, lh)));
    p.fillPath(letters, ink);
    p.translate(w / 2, h / 2);
    p.rotate(180);
    p.translate(-w / 2, -h / 2);
    p.fillPath(letters, ink);
    return img;
}

} // namespace painter
