// Pictures for people to check the library by eye: the hearts of every face set at sizes B and M,
// every back, every mark, the toolbar glyphs and the small icons, each on the default table.

#include "painter.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>

namespace painter {
namespace {

// Space in pixels round the sheet's edge and between its pictures, used both across and down.
constexpr int kGap = 6;

// Collects pictures in rows and works out positions only in save(), so rows of unlike width and
// height can be mixed freely. The pictures are held as given and are never scaled.
class Sheet {
public:
    explicit Sheet(QColor ground) : ground_(ground) {}

    void newRow()
    {
        // A row that is still empty is reused, so callers may ask for a new row after a group that
        // added nothing without leaving a blank band.
        if (!rows_.empty() && rows_.back().empty())
            return;
        rows_.emplace_back();
    }
    void add(const QImage& img)
    {
        // Allows add() without a newRow() before it.
        if (rows_.empty())
            rows_.emplace_back();
        rows_.back().push_back(img);
    }

    bool save(const QString& path) const
    {
        int width = kGap, height = kGap;
        // First pass: the sheet is as wide as its widest row, and each row is as high as its
        // tallest picture. Two 50 x 70 pictures in one row give 6 + 56 + 56 = 118 by 6 + 70 + 6 =
        // 82.
        for (const auto& row : rows_) {
            int w = kGap, h = 0;
            for (const auto& img : row) {
                w += img.width() + kGap;
                h = std::max(h, img.height());
            }
            width = std::max(width, w);
            height += h + kGap;
        }
        QImage out(width, height, QImage::Format_RGB32);
        out.fill(ground_);
        QPainter p(&out);
        int y = kGap;
        // Second pass: this must advance x and y by the same steps as the measuring loop, or
        // pictures run over the edge. A null picture draws nothing and takes up only its gap.
        for (const auto& row : rows_) {
            int x = kGap, h = 0;
            for (const auto& img : row) {
                p.drawImage(x, y, img);
                x += img.width() + kGap;
                h = std::max(h, img.height());
            }
            y += h + kGap;
        }
        p.end();
        return out.save(path);
    }

private:
    QColor ground_;
    std::vector<std::vector<QImage>> rows_;
};

// The 13 cells of a face grid as one row.
std::vector<QImage> cellsOf(const QImage& grid, QChar size)
{
    const QSize c = cardSize(size);
    std::vector<QImage> cells;
    // The grid has five columns, so cell 7 is column 2, row 1. The last two of its 15 places hold
    // no card and are left out.
    for (int i = 0; i < 13; ++i)
        cells.push_back(grid.copy((i % 5) * c.width(), (i / 5) * c.height(), c.width(), c.height()));
    return cells;
}

} // namespace

// Writes seven PNG files one after another, picking pictures by the pattern of their names. The
// map is sorted, so the order within a row follows the names and stays the same from run to run. A
// failed save throws PaintError, and sheets saved before it stay in the folder.
void writeContactSheets(const std::map<QString, QImage>& pictures, const QString& folder)
{
    QDir().mkpath(folder);
    // A missing name gives a null picture instead of an error. The face loops skip such a grid,
    // while the jokers and strips are added regardless and leave just a gap.
    const auto find = [&](const QString& name) {
        const auto it = pictures.find(name);
        return it == pictures.end() ? QImage() : it->second;
    };
    const auto failIf = [&](bool bad, const QString& file) {
        if (bad)
            throw PaintError("cannot write the contact sheet " + file.toStdString());
    };

    // Faces: for every set, the hearts and then the spades at B and M.
    Sheet faces(kTableGreen);
    std::vector<QString> sets;
    // A set is recognised by its hearts grid at size B: CB001H yields "001". Names are unique, so
    // each set is listed once, and a set without that grid is absent from both face sheets.
    static const QRegularExpression face(QStringLiteral("^CB(\\d{3})H$"));
    for (const auto& [name, img] : pictures)
        if (const auto m = face.match(name); m.hasMatch())
            sets.push_back(m.captured(1));
    for (const QString& set : sets)
        for (const QChar size : {QLatin1Char('B'), QLatin1Char('M')})
            for (const QChar suit : {QLatin1Char('H'), QLatin1Char('S')}) {
                const QImage grid = find(QLatin1Char('C') + size + set + suit);
                if (grid.isNull())
                    continue;
                faces.newRow();
                for (const QImage& c : cellsOf(grid, size))
                    faces.add(c);
            }
    failIf(!faces.save(folder + QStringLiteral("/faces.png")), QStringLiteral("faces.png"));

    // The faces at size L and the jokers, which are all drawn plain.
    Sheet small(kTableGreen);
    for (const QString& set : sets)
        for (const QChar suit : {QLatin1Char('H'), QLatin1Char('D'), QLatin1Char('C'), QLatin1Char('S')}) {
            const QImage grid = find(QStringLiteral("CL") + set + suit);
            if (grid.isNull())
                continue;
            small.newRow();
            for (const QImage& c : cellsOf(grid, QLatin1Char('L')))
                small.add(c);
        }
    // Ends the last row of faces, so the jokers get a row to themselves.
    small.newRow();
    for (const char* j : {"JOKER_S", "JOKER_B", "JOKER_M", "JOKER_L"})
        small.add(find(QLatin1String(j)));
    failIf(!small.save(folder + QStringLiteral("/faces_small_and_jokers.png")),
           QStringLiteral("faces_small_and_jokers.png"));

    // Backs: one row per size.
    Sheet backs(kTableGreen);
    for (const QChar size : {QLatin1Char('S'), QLatin1Char('B'), QLatin1Char('M'), QLatin1Char('L')}) {
        backs.newRow();
        for (const auto& [name, img] : pictures)
            if (name.size() == 5 && name.at(0) == QLatin1Char('D') && name.at(1) == size)
                backs.add(img);
    }
    failIf(!backs.save(folder + QStringLiteral("/backs.png")), QStringLiteral("backs.png"));

    // Marks at every size, with the shadow and stack-edge strips after them.
    Sheet marks(kTableGreen);
    for (const QChar size : {QLatin1Char('S'), QLatin1Char('B'), QLatin1Char('M'), QLatin1Char('L')}) {
        marks.newRow();
        for (const auto& [name, img] : pictures)
            if (name.at(0) == QLatin1Char('W') && name.at(1) == size)
                marks.add(img);
        // If no mark of this size was found, the strips take over the empty row. Their order is
        // SHADOW_ 1 and 2, then 3D_BORDER_ 1 and 2.
        marks.newRow();
        for (const char* strip : {"SHADOW_", "3D_BORDER_"})
            for (const char* part : {"1", "2"})
                marks.add(find(QLatin1String(strip) + size + QLatin1String(part)));
    }
    failIf(!marks.save(folder + QStringLiteral("/marks.png")), QStringLiteral("marks.png"));

    // The strips in use, drawn the way the table draws them: stacks of growing edge width and a
    // card with its drop shadow, at size B.
    {
        const QSize c = cardSize(QLatin1Char('B'));
        const int w = c.width(), h = c.height();
        // The ace is the first cell of its grid, hence the copy from the top left corner.
        const QImage ace = find(QStringLiteral("CB001S")).copy(0, 0, w, h);
        const QImage right = find(QStringLiteral("3D_BORDER_B1")),
                     bottom = find(QStringLiteral("3D_BORDER_B2"));
        const QImage shadowR = find(QStringLiteral("SHADOW_B1")), shadowB = find(QStringLiteral("SHADOW_B2"));
        // Eight places, each a card and 30 pixels wide: seven for the stacks and the last for the
        // shadowed card. The height leaves 30 pixels above and below a stack's base.
        QImage demo(8 * (w + 30) + 20, h + 60, QImage::Format_RGB32);
        demo.fill(kTableGreen);
        // Copies part of a strip but leaves out pixels of the key colour, so what was drawn before
        // shows through there. Alpha is masked off in the comparison. The edge strips use blue as
        // their key and the shadows white.
        const auto keyed = [&](const QImage& src, const QRect& from, QPoint to, QRgb key) {
            for (int y = 0; y < from.height(); ++y)
                for (int x = 0; x < from.width(); ++x) {
                    const QRgb px = src.pixel(from.x() + x, from.y() + y);
                    if ((px & 0xFFFFFF) != (key & 0xFFFFFF))
                        demo.setPixel(to.x() + x, to.y() + y, px);
                }
        };
        const auto card = [&](QPoint at) {
            // Corner groups keep the table under them.
            const QRgb g = kTableGreen.rgb();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (ace.pixel(x, y) != g)
                        demo.setPixel(at.x() + x, at.y() + y, ace.pixel(x, y));
        };
        int i = 0;
        // Here d is the edge width in pixels. At d = 3 the right strip gives its columns 12 to 15,
        // placed from bx + w - 4 to bx + w - 1.
        for (const int d : {0, 1, 2, 3, 5, 8, 15}) {
            const int bx = 20 + i++ * (w + 30), by = 30;
            if (d > 0) {
                keyed(bottom, QRect(0, 15 - d, w + 11, d + 1), QPoint(bx - 13, by + h - d - 1),
                      qRgb(0, 0, 255));
                keyed(right, QRect(15 - d, 0, d + 1, h + 13), QPoint(bx + w - d - 1, by - 13),
                      qRgb(0, 0, 255));
            }
            // The card moves up and left by d while the stack's foot stays put. It must come after
            // the strips: it covers the innermost of their d + 1 lines, leaving d visible, and its
            // open corners show the strip beneath.
            card(QPoint(bx - d, by - d));
        }
        const int bx = 20 + 7 * (w + 30), by = 20, s = 9;
        card(QPoint(bx, by));
        // The shadows lie just outside the card's right and bottom edges, starting 7 pixels below
        // its top and 8 pixels in from its left.
        keyed(shadowR, shadowR.rect(), QPoint(bx + w, by + s - 2), qRgb(255, 255, 255));
        keyed(shadowB, shadowB.rect(), QPoint(bx + s - 1, by + h), qRgb(255, 255, 255));
        // These two pixels sit either side of the bottom right corner and replace whatever card()
        // left there, so they have to be set last.
        demo.setPixel(bx + w - 1, by + h - 2, qRgb(0, 0, 0));
        demo.setPixel(bx + w - 2, by + h - 1, qRgb(0, 0, 0));
        failIf(!demo.save(folder + QStringLiteral("/stacks_and_shadow.png")),
               QStringLiteral("stacks_and_shadow.png"));
    }

    // Toolbar glyphs over a button face.
    Sheet glyphs(QColor(212, 208, 200));
    // One row per pattern. [A-Z]+ admits neither digits nor underscores, so TB_ABC, TB_ABC_DIS and
    // TB_ABC1 fall into different rows. The last pattern has no end anchor, so TB_CANC_DIS would
    // appear in two rows.
    for (const auto* pick :
         {"^TB_[A-Z]+$", "^TB_[A-Z]+_DIS$", "^TB_[A-Z]+1$", "^TB_[A-Z]+1_DIS$", "^TB_CANC_"}) {
        glyphs.newRow();
        const QRegularExpression re{QString::fromLatin1(pick)};
        for (const auto& [name, img] : pictures)
            if (re.match(name).hasMatch())
                glyphs.add(img);
    }
    failIf(!glyphs.save(folder + QStringLiteral("/glyphs.png")), QStringLiteral("glyphs.png"));

    // Tree icons, facts, suits, backgrounds, cursors and the pictures of the small dialogs.
    Sheet icons(QColor(255, 255, 255));
    // TREE is not anchored and matches anywhere in a name; the others match from the start, and
    // the B pattern must fit the whole name, as in B001.
    for (const auto* pick : {"TREE", "^PROG_", "^SUIT_", "^B\\d{3}$", "^CUR_", "^FORM_"}) {
        icons.newRow();
        const QRegularExpression re{QString::fromLatin1(pick)};
        for (const auto& [name, img] : pictures)
            if (re.match(name).hasMatch())
                icons.add(img);
    }
    failIf(!icons.save(folder + QStringLiteral("/icons.png")), QStringLiteral("icons.png"));
}

} // namespace painter
