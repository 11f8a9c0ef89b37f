#pragma once
// The resource painter's shared pieces: the manifest, the card geometry, suit shapes, text shapes
// and a seeded noise source. Everything is drawn from code, so the same build gives the same
// pictures and sounds.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace painter {

struct ManifestEntry {
    QString kind; // "bitmap", "cursor" or "wave"
    QString name;
    int width = 0; // 0 for sounds
    int height = 0;
    int line = 0;
};

// Reads the manifest; throws std::runtime_error naming the line of a malformed entry.
std::vector<ManifestEntry> readManifest(const QString& path);

struct PaintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Card sizes by size letter.
QSize cardSize(QChar letter);

enum Suit { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };
Suit suitOfLetter(QChar letter); // H D C S
bool isRed(Suit s);
QColor suitColor(Suit s);

// A suit symbol filling the box (its aspect ratio is kept, centred).
QPainterPath suitPath(Suit s, const QRectF& box);
// Loads the one typeface the painter draws text with; throws when it is not installed.
void loadFonts();
// Text as an outline whose ink box fills the box's height (or its width, when narrower), centred.
QPainterPath textPath(const QString& text, const QRectF& box, bool bold = true);
// A five-pointed star about a centre, outer and inner radius.
QPainterPath starPath(QPointF centre, double outer, double inner);
// Rank texts: 1 "A", 2-10, 11 "J", 12 "Q", 13 "K".
QString rankText(int rank);

// The shape every card picture has: a plain rectangle whose three-pixel corner groups (one pixel
// at width 25) lie outside the card. Fills them with the default table green.
void cutCardCorners(QImage& img, const QRect& card);
// A card blank: face colour inside, a one-pixel border, cut corners.
void drawCardFrame(QImage& img, const QRect& card, QColor face, QColor border);
const QColor kTableGreen(0, 96, 0);

// A small deterministic noise source (no library generator, so every machine paints alike).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next();
    double uniform(); // [0, 1)
    double signedUnit() { return uniform() * 2.0 - 1.0; }

private:
    std::uint32_t state_;
};
// Smooth value noise over a tile that wraps around (period cells in each direction).
double tileNoise(double x, double y, int period, std::uint32_t seed);

// The painters by family. Each returns the picture for one manifest entry; the size is checked
// by the caller against the entry.
QImage paintFaceGrid(const ManifestEntry& e, const QString& cardThemes);
QImage paintJoker(const ManifestEntry& e);
QImage paintBack(const ManifestEntry& e);
QImage paintMark(const ManifestEntry& e);
QImage paintShadow(const ManifestEntry& e);
QImage paintStackEdge(const ManifestEntry& e);
QImage paintBackground(const ManifestEntry& e);
QImage paintGlyph(const ManifestEntry& e);
QImage paintTreeIcon(const ManifestEntry& e);
QImage paintFactIcon(const ManifestEntry& e);
QImage paintSuitPicture(const ManifestEntry& e);
QImage paintFormPicture(const ManifestEntry& e); // FORM_...: pictures of the small dialogs
QImage paintCursor(const ManifestEntry& e); // carries the "HotSpot" text key
QByteArray synthesizeSound(const ManifestEntry& e);

// Contact sheets for people to look at: written beside the build, never packed.
void writeContactSheets(const std::map<QString, QImage>& pictures, const QString& folder);

} // namespace painter
