// The small pictures of the dialogs: tree icons (maroon is their transparent colour, so they are
// drawn without smoothing), the game-fact meters and the suit pictures (on white).

#include "painter.h"

#include <QPainter>
#include <cmath>

namespace painter {
namespace {

// Draws small pictures pixel by pixel and picks each design from the manifest name. paintTreeIcon
// composes its icons from shared pieces: a folder or a card first, then a sign, then a win or loss
// badge on top. paintFactIcon looks up a scale and a level in a table and draws a row of cells,
// while paintSuitPicture fills a single outline. The pieces rely on whole-pixel coordinates and on
// the painter being unsmoothed, so their positions are tied to each other. A name that has no
// design throws PaintError.
const QColor kMaroon(128, 0, 0);
const QColor kOutline(64, 48, 0);
const QColor kFolder(250, 200, 60);
const QColor kFolderLight(255, 230, 130);

// Draws at fixed positions between (1, 3) and (15, 13) and changes the painter's pen and brush. To
// place a folder elsewhere the caller moves the painter, as the D icons do.
void folder(QPainter& p, bool open)
{
    p.setPen(kOutline);
    p.setBrush(kFolder);
    // Back with its tab.
    QPolygon back;
    back << QPoint(1, 3) << QPoint(6, 3) << QPoint(7, 4) << QPoint(14, 4) << QPoint(14, 13) << QPoint(1, 13);
    p.drawPolygon(back);
    if (open) {
        p.setBrush(kFolderLight);
        // The front flap leans to the right, from x = 1 at the foot to x = 3 at the top, and is
        // painted over the back, whose upper edge and tab stay visible.
        QPolygon front;
        front << QPoint(1, 13) << QPoint(3, 7) << QPoint(15, 7) << QPoint(13, 13);
        p.drawPolygon(front);
    } else {
        // A closed folder gets only a light crease, from x = 2 to 13, so that it stays within the
        // outline at 1 and 14.
        p.setPen(kFolderLight);
        p.drawLine(2, 6, 13, 6);
    }
}

// With a one-pixel pen drawRect covers one pixel more than the rectangle's size in each direction:
// QRect(1, 1, 8, 11) paints columns 1 to 9 and rows 1 to 12.
void miniCard(QPainter& p, const QRect& r, QColor face)
{
    p.setPen(QColor(0, 0, 0));
    p.setBrush(face);
    p.drawRect(r);
}

// A tiny sign on a folder or a card, by kind; drawn in a 5 x 5 box at (x, y).
void sign(QPainter& p, int kind, int x, int y, QColor c)
{
    p.setPen(c);
    p.setBrush(c);
    switch (kind) {
    case 0: // heart
        p.drawPoints(QPolygon() << QPoint(x + 1, y) << QPoint(x + 3, y));
        // Outlined, a height of 1 fills two rows and a width of 4 fills five columns, so this is
        // the full-width middle of the heart. The other rectangles in this switch count the same
        // way.
        p.drawRect(x, y + 1, 4, 1);
        p.drawLine(x + 1, y + 3, x + 3, y + 3);
        p.drawPoint(x + 2, y + 4);
        break;
    case 1: // diamond
        p.drawPoint(x + 2, y);
        p.drawLine(x + 1, y + 1, x + 3, y + 1);
        p.drawLine(x, y + 2, x + 4, y + 2);
        p.drawLine(x + 1, y + 3, x + 3, y + 3);
        p.drawPoint(x + 2, y + 4);
        break;
    case 2: // club
        p.drawLine(x + 1, y, x + 3, y);
        p.drawLine(x, y + 1, x + 4, y + 1);
        p.drawLine(x, y + 2, x + 4, y + 2);
        p.drawPoint(x + 2, y + 3);
        p.drawLine(x + 1, y + 4, x + 3, y + 4);
        break;
    case 3: // spade
        p.drawPoint(x + 2, y);
        p.drawLine(x + 1, y + 1, x + 3, y + 1);
        p.drawLine(x, y + 2, x + 4, y + 2);
        p.drawPoint(x + 2, y + 3);
        p.drawLine(x + 1, y + 4, x + 3, y + 4);
        break;
    case 4: // disc
        p.drawLine(x + 1, y, x + 3, y);
        // Covers the three middle rows, y + 1 to y + 3, at full width. The shorter lines above and
        // below round off the corners.
        p.drawRect(x, y + 1, 4, 2);
        p.drawLine(x + 1, y + 4, x + 3, y + 4);
        break;
    case 5: // square
        p.drawRect(x, y, 4, 4);
        break;
    case 6: // triangle
        p.drawPoint(x + 2, y);
        p.drawLine(x + 1, y + 1, x + 3, y + 1);
        p.drawLine(x + 1, y + 2, x + 3, y + 2);
        p.drawLine(x, y + 3, x + 4, y + 3);
        p.drawLine(x, y + 4, x + 4, y + 4);
        break;
    default: // cross
        p.drawLine(x + 2, y, x + 2, y + 4);
        p.drawLine(x, y + 2, x + 4, y + 2);
        p.drawLine(x + 1, y + 1, x + 3, y + 1);
        p.drawLine(x + 1, y + 3, x + 3, y + 3);
        break;
    }
}

// Covers columns and rows 9 to 15, the lower right corner of the icon, so it must be drawn after
// the picture it marks. It shows a white tick on green for a win and a white cross on red for a
// loss.
void badge(QPainter& p, bool won)
{
    p.setPen(QColor(0, 0, 0));
    p.setBrush(won ? QColor(0, 170, 0) : QColor(210, 0, 0));
    p.drawRect(9, 9, 6, 6);
    p.setPen(Qt::white);
    if (won) {
        p.drawLine(10, 12, 11, 13);
        p.drawLine(11, 13, 14, 10);
    } else {
        p.drawLine(10, 10, 14, 14);
        p.drawLine(14, 10, 10, 14);
    }
}

// Game categories in the order of the manifest; each gets its own sign and colour.
const char* const kTypes[] = {"CANFIELD",     "FORTYTHIEVES", "FREECELL",         "KLONDIKE",
                              "PAIRING",      "SIMPLEGAMES",  "SPIDER",           "1DECK",
                              "2DECK",        "FAN",          "BAKERSDOZEN",      "ROW",
                              "PUZZLE",       "ADDITION",     "MEMORY",           "BELEAGUEREDCASTLE",
                              "QUEENOFITALY", "YUKON",        "MATHEMATICAL",     "SIRTOMMY",
                              "NONBUILDERS",  "STRIPPEDDECK", "CUSTOMIZED_GAMES", "ORIGINAL"};

// The type is an index into kTypes, so the order of that table decides the look. Inserting a name
// in the middle shifts the sign and perhaps the colour of the categories after it.
void gameIcon(QPainter& p, int type)
{
    static const QColor colours[] = {QColor(200, 0, 0), QColor(0, 0, 200), QColor(0, 130, 0)};
    miniCard(p, QRect(1, 1, 8, 11), QColor(40, 80, 200));
    p.setPen(QColor(150, 180, 255));
    // The front card covers these lines from x = 5 on; only their first two pixels show, as the
    // pattern of the card behind.
    p.drawLine(3, 3, 7, 3);
    p.drawLine(3, 5, 7, 5);
    p.drawLine(3, 7, 7, 7);
    p.drawLine(3, 9, 7, 9);
    miniCard(p, QRect(5, 3, 8, 11), Qt::white);
    // The remainder by 8 picks the sign and the quotient picks the colour. MEMORY has index 14:
    // sign 6, the triangle, in colour 1, blue. MATHEMATICAL has index 18: sign 2, the club, in
    // colour 2, green.
    sign(p, type % 8, 7, 6, colours[type / 8 % 3]);
}

} // namespace

QImage paintTreeIcon(const ManifestEntry& e)
{
    QImage img(e.width, e.height, QImage::Format_RGB32);
    img.fill(kMaroon);
    QPainter p(&img);
    const QString n = e.name;
    if (n == QLatin1String("TREE1") || n == QLatin1String("TREE2")) {
        // In the folder names a final 2 means the open form and a final 1 the closed one.
        folder(p, n.endsWith(QLatin1Char('2')));
    } else if (n == QLatin1String("N_TREE3")) {
        // A card back among the backs.
        miniCard(p, QRect(3, 1, 9, 13), QColor(170, 20, 30));
        p.setPen(QColor(230, 180, 70));
        for (int y = 3; y <= 12; y += 2)
            p.drawLine(5, y, 10, y);
    } else if (n == QLatin1String("N_TREE4")) {
        // A table background: a small landscape swatch.
        p.setPen(QColor(0, 0, 0));
        p.setBrush(QColor(90, 160, 230));
        p.drawRect(1, 2, 13, 11);
        // Without a pen drawRect fills exactly its width and height. The green strip therefore
        // covers columns 2 to 13 and rows 9 to 12 and just touches the inside of the black frame.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 130, 40));
        p.drawRect(2, 9, 12, 4);
        p.setBrush(QColor(255, 220, 60));
        p.drawRect(9, 4, 3, 3);
    } else if (n == QLatin1String("N_TREE5")) {
        miniCard(p, QRect(3, 1, 9, 13), Qt::white);
        sign(p, 0, 5, 5, QColor(200, 0, 0));
    } else if (n.startsWith(QLatin1String("TREE5_"))) {
        // What follows TREE5_ is a category, perhaps _TYPE, and perhaps a result.
        // TREE5_FREECELL_TYPE_NOWIN loses _NOWIN first and _TYPE next, which leaves FREECELL. The
        // result has to go first because it stands last.
        QString key = n.mid(6);
        // The two endings can't be confused: a name in _NOWIN has O, not an underscore, before its
        // WIN. With neither ending the chop below removes nothing.
        const bool won = key.endsWith(QLatin1String("_WIN"));
        const bool lost = key.endsWith(QLatin1String("_NOWIN"));
        key.chop(won ? 4 : (lost ? 6 : 0));
        if (key.endsWith(QLatin1String("_TYPE")))
            key.chop(5);
        // Stays -1 when no category matches, which keeps an unknown name from being used as an
        // index.
        int type = -1;
        for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i)
            if (key == QLatin1String(kTypes[i]))
                type = i;
        if (type < 0)
            throw PaintError("no game category " + key.toStdString());
        gameIcon(p, type);
        if (won || lost)
            badge(p, won);
    } else if (n.size() == 7 && n.mid(1, 5) == QLatin1String("_TREE")) {
        // Folders with a sign: S favourites, F selected, D the folder list, C own and new games,
        // T other groups, I game groups.
        const bool open = n.endsWith(QLatin1Char('2'));
        const QChar k = n.at(0);
        // A second, closed folder is drawn first, two pixels to the right and up, so that it shows
        // behind the main one. The move is taken back before the main folder is drawn at its usual
        // place.
        if (k == QLatin1Char('D')) {
            p.translate(2, -2);
            folder(p, false);
            p.translate(-2, 2);
        }
        folder(p, open);
        const int sx = 8, sy = 7;
        switch (k.unicode()) {
        case 'S':
            sign(p, 7, sx, sy, QColor(220, 140, 0));
            break;
        case 'F': {
            p.setPen(QColor(0, 120, 0));
            p.drawLine(sx, sy + 2, sx + 1, sy + 4);
            p.drawLine(sx + 1, sy + 4, sx + 4, sy);
            // Repeats the long stroke of the tick one pixel higher, which makes it thicker.
            p.drawLine(sx + 1, sy + 3, sx + 4, sy - 1);
            break;
        }
        case 'D':
            break;
        case 'C':
            sign(p, 5, sx, sy, QColor(0, 0, 200));
            break;
        case 'T':
            sign(p, 1, sx, sy, QColor(200, 0, 0));
            break;
        case 'I': {
            p.setPen(QColor(0, 0, 0));
            p.setBrush(Qt::white);
            // Four little cards of 3 by 3 pixels each, with black edges: 7 to 9 and 10 to 12 in
            // both directions. They touch but do not overlap.
            p.drawRect(sx - 1, sy, 2, 2);
            p.drawRect(sx + 2, sy, 2, 2);
            p.drawRect(sx - 1, sy + 3, 2, 2);
            p.drawRect(sx + 2, sy + 3, 2, 2);
            break;
        }
        default:
            throw PaintError("no design for the tree icon " + n.toStdString());
        }
    } else {
        throw PaintError("no design for the tree icon " + n.toStdString());
    }
    return img;
}

QImage paintFactIcon(const ManifestEntry& e)
{
    // PROG_ + fact + _ + level: a meter of 3 or 5 cells, filled by level, on white.
    QImage img(e.width, e.height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // PROG_TIME_QUICK splits into the fact TIME and the level QUICK. The level takes everything
    // after the second underscore, so a level name may itself contain one.
    const QString fact = e.name.section(QLatin1Char('_'), 1, 1);
    const QString level = e.name.section(QLatin1Char('_'), 2);
    struct Scale {
        const char* fact;
        // The order matters, because the position of a level is the number of cells it fills. The
        // same word can differ between facts: MEDIUM fills two of three cells for TIME but three
        // of five for CHAN.
        std::vector<const char*> levels; // from the lowest fill to the highest
        QColor low, high;
    };
    static const Scale scales[] = {
        {"TIME", {"QUICK", "MEDIUM", "LONG"}, QColor(120, 170, 240), QColor(20, 60, 170)},
        {"DIFF", {"EASY", "MEDIUM", "HARD"}, QColor(60, 180, 60), QColor(210, 30, 30)},
        {"CHAN", {"VERYLOW", "LOW", "MEDIUM", "HIGH", "VERYHIGH"}, QColor(210, 60, 30), QColor(30, 170, 50)},
        {"SKILL",
         {"CHANCEONLY", "MOSTLYCHANCE", "MODERATE", "MOSTLYSKILL", "DIFFICULT"},
         QColor(230, 160, 30),
         QColor(110, 40, 180)},
    };
    const Scale* scale = nullptr;
    for (const auto& s : scales)
        if (fact == QLatin1String(s.fact))
            scale = &s;
    if (!scale)
        throw PaintError("no design for the fact " + e.name.toStdString());
    // Counts cells from 1, so even the lowest level fills one and -1 can stand for a level that
    // this fact does not have.
    int filled = -1;
    const int n = static_cast<int>(scale->levels.size());
    for (int i = 0; i < n; ++i)
        if (level == QLatin1String(scale->levels[i]))
            filled = i + 1;
    if (filled < 0)
        throw PaintError("no level " + e.name.toStdString());
    // Both layouts take up about the same width: three cells of 14 pixels end at column 46, five
    // cells of 8 pixels at column 48.
    const int cellW = n == 3 ? 14 : 8, gap = n == 3 ? 2 : 2;
    for (int i = 0; i < n; ++i) {
        const QRect r(1 + i * (cellW + gap), 2, cellW - 1, 8);
        // Runs from 0 for the first cell to 255 for the last, so the end cells get exactly the low
        // and high colours. With three cells the middle one has t = 127, and for DIFF its red is
        // 60 + 150 * 127 / 255 = 134.
        const int t = 255 * i / (n - 1);
        const auto blend = [t](int a, int b) { return a + (b - a) * t / 255; };
        const QColor c(blend(scale->low.red(), scale->high.red()),
                       blend(scale->low.green(), scale->high.green()),
                       blend(scale->low.blue(), scale->high.blue()));
        p.setPen(QColor(80, 80, 80));
        // The colour belongs to the cell's place, not to the level: HARD shows green, a mixture
        // and red side by side, while EASY shows the green cell and two pale ones.
        p.setBrush(i < filled ? c : QColor(232, 232, 232));
        p.drawRect(r);
    }
    return img;
}

QImage paintSuitPicture(const ManifestEntry& e)
{
    static const std::map<QString, Suit> suits = {{QStringLiteral("SUIT_HEARTS"), Hearts},
                                                  {QStringLiteral("SUIT_DIAMONDS"), Diamonds},
                                                  {QStringLiteral("SUIT_CLUBS"), Clubs},
                                                  {QStringLiteral("SUIT_SPADES"), Spades}};
    const auto it = suits.find(e.name);
    if (it == suits.end())
        throw PaintError("no suit picture " + e.name.toStdString());
    QImage img(e.width, e.height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is drawn in by half a pixel at the sides and a whole one above and below, which
    // leaves room for the smoothed edge.
    p.fillPath(suitPath(it->second, QRectF(0.5, 1, e.width - 1, e.height - 2)), suitColor(it->second));
    return img;
}

} // namespace painter
