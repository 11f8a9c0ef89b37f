#include "table/card_images.h"

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/gui/util_gui.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/work_ahead.h"
#include "table/table_invalidate.h"
#include "table/table_screen.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <utility>

TRect gCardRect{0, 0, 71, 96};
TRect gDragRect{0, 0, 71, 96};

namespace {

constexpr const char* kCardSetFolder = "data\\custom card sets\\";
constexpr const char* kDeckFolder = "data\\custom decks\\";
constexpr const char* kKeyCustomCardSet = "Customized_Cards_Set";
constexpr const char* kKeyCustomDeck = "Customized_Deck";
constexpr const char* kKeyCard = "Card";
constexpr int kNarrowScreen = 650;
constexpr int kCardsPerSuit = 13;
constexpr QRgb kShadowTransparent = 0xFFFFFFFFu; // white
constexpr QRgb kEdgeTransparent = 0xFF0000FFu;   // pure blue

// The codes of the marks in load order, after "W" + letter.
constexpr std::array<const char*, 22> kMarkCodes = {
    "004", "_WASTE", "022", "005", "008", "004", "010", "012", "013",      "014", "015",
    "016", "017",    "018", "019", "020", "006", "003", "011", "_TABLEAU", "001", "009"};

struct SizeOfLetter {
    TCardSizeLetter letter;
    int w, h;
    int setWidth, setHeight; // a card set file of the player's own; 0 for none
};
constexpr std::array<SizeOfLetter, 4> kSizes = {{
    {'S', 85, 115, 425, 1380},
    {'B', 71, 96, 355, 1152},
    {'M', 59, 80, 295, 960},
    {'L', 25, 32, 0, 0},
}};

const QImage kNoImage;

// Start-up applies the card size while the pictures it needs are still being decoded on
// threads (fnStartDecodingCardImages). Waiting for them there would hold up the main window;
// they are taken once the window is on the screen, or where an image is needed first.
bool gLoadOnceShown = false; // the next card size applied leaves its images owed
bool gImagesOwed = false;

std::string letterText()
{
    return std::string(1, fnCurrentCardSizeLetter());
}

// The main form's colour count decides between the coloured and the plain set.
bool showsManyColors()
{
    if (QWidget* form = fnTableForm())
        return fnColorCount(*form) > kFewColors;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return fnColorCount(*screen) > kFewColors;
    return true;
}

const char* defaultCardSet()
{
    return showsManyColors() ? "001" : "003";
}

// A name of the player's own names a file in its folder, never a path elsewhere.
bool isPlainName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Program folder + a folder written the program's way + a CP1252 name + extension, as a path.
std::string playerFile(const char* folder, const std::string& name, const char* extension)
{
    const std::string localName = QFile::encodeName(platform::fromCp1252(name)).toStdString();
    return platform::joinPath(fnProgramFolder(), std::string(folder) + localName + extension);
}

// A path as the program's messages show it.
std::string shownPath(const std::string& path)
{
    return platform::toCp1252(QFile::decodeName(QByteArray::fromStdString(path)));
}

std::string preference(const char* key)
{
    return fnOpenConfig().readString(kSectionPreference, key, "");
}

// The library's picture into the image; a missing one leaves the image as it was.
bool loadInto(QImage& image, const std::string& name)
{
    QImage loaded;
    if (!fnLoadResourceBitmap(loaded, name))
        return false;
    image = std::move(loaded);
    return true;
}

// Which library picture an image holds, as it stood after it was loaded (its cache key). The
// card size is applied at start-up and again at every deal; a picture still there unchanged is
// not decoded again.
struct LoadedPicture {
    std::string name;
    qint64 key = 0;
};
std::map<const QImage*, LoadedPicture> gLoadedPictures;

bool alreadyLoaded(const QImage& image, const std::string& name)
{
    const auto it = gLoadedPictures.find(&image);
    return it != gLoadedPictures.end() && !image.isNull() && it->second.name == name &&
           it->second.key == image.cacheKey();
}

void rememberLoaded(const QImage& image, const std::string& name)
{
    gLoadedPictures[&image] = {name, image.cacheKey()};
}

QImage* tableImage(int index)
{
    fnSettleCardImages();
    if (gTableImages == nullptr || index < 0 || index >= static_cast<int>(gTableImages->size()))
        return nullptr;
    return &(*gTableImages)[static_cast<std::size_t>(index)];
}

bool isCardSized(const QImage& image)
{
    return image.width() == gCardWidth && image.height() == gCardHeight;
}

// A cw x ch cell of a picture of cells; false when the cell is not wholly inside the picture.
bool cutCell(const QImage& picture, const QRect& cell, QImage& into)
{
    if (cell.isEmpty() || !picture.rect().contains(cell))
        return false;
    into = picture.copy(cell).convertToFormat(platform::kBitmapFormat);
    return true;
}

// The letter a suit takes its pictures from, by definition word 48.
char pictureSuit(char suit)
{
    switch (fnDefWord(kWordSuitPictures)) {
    case 1:
        return 'S';
    case 2:
        return suit == 'H' || suit == 'D' ? 'H' : 'S';
    default:
        return suit;
    }
}

int suitBase(char suit)
{
    switch (suit) {
    case 'H':
        return 0;
    case 'D':
        return 13;
    case 'C':
        return 26;
    case 'S':
        return 39;
    default:
        return -1;
    }
}

// Face k of a suit in cells of cw x ch in rows of 5, 5 and 3, the first row at y0.
QRect faceCell(int k, int y0, int cw, int ch)
{
    return QRect((k % 5) * cw, y0 + (k / 5) * ch, cw, ch);
}

// The 13 images of a suit from cells of cw x ch in rows of 5, 5 and 3, the first row at y0.
void cutSuit(const QImage& picture, int base, int y0, int cw, int ch)
{
    for (int k = 0; k < kCardsPerSuit; ++k)
        if (QImage* image = fnCardImage(base + k))
            cutCell(picture, faceCell(k, y0, cw, ch), *image);
}

// The faces of a built-in suit picture cut on a thread at start-up; a face stays empty where
// its cell is not wholly inside the picture, nothing at all when the picture is missing.
using FacesCut = std::array<QImage, kCardsPerSuit>;
using FacesKey = std::pair<std::string, QSize>; // the picture and the cell
std::array<platform::WorkAhead<FacesKey, std::optional<FacesCut>>, 4> gFacesAhead;

// The faces cut ahead for the suit whose images start at base.
platform::WorkAhead<FacesKey, std::optional<FacesCut>>& facesAhead(int base)
{
    return gFacesAhead[static_cast<std::size_t>(base / kCardsPerSuit)];
}

std::optional<FacesCut> cutFaces(const QString& path, QSize cell)
{
    const QImage picture = fnDecodeResourceBitmap(path);
    if (picture.isNull())
        return std::nullopt;
    FacesCut faces;
    for (int k = 0; k < kCardsPerSuit; ++k)
        cutCell(picture, faceCell(k, 0, cell.width(), cell.height()), faces[static_cast<std::size_t>(k)]);
    return faces;
}

// The faces of a suit as last cut from a built-in picture. Start-up and the first deal both
// apply the card size; when the picture and the cell are the same and nothing has written to
// those images since (their cache keys), they are not decoded and cut again.
struct CutSuit {
    std::string picture;
    QSize cell;
    std::array<qint64, kCardsPerSuit> keys{};
    bool operator==(const CutSuit&) const = default;
};
std::array<std::optional<CutSuit>, 4> gCutSuits;

CutSuit suitAsCut(int base, const std::string& picture, QSize cell)
{
    CutSuit cut{picture, cell, {}};
    for (int k = 0; k < kCardsPerSuit; ++k)
        if (const QImage* image = fnCardImage(base + k))
            cut.keys[static_cast<std::size_t>(k)] = image->cacheKey();
    return cut;
}

// A set or back the library lacks would leave cards without a picture: the default set's faces
// and back 011 stand in, without changing the settings.
void fillMissingFaces()
{
    for (char suit : {'H', 'D', 'C', 'S'}) {
        const int base = suitBase(suit);
        bool missing = false;
        for (int k = 0; k < kCardsPerSuit; ++k)
            if (const QImage* image = fnCardImage(base + k); image != nullptr && !isCardSized(*image))
                missing = true;
        if (!missing)
            continue;
        QImage picture;
        if (fnLoadResourceBitmap(picture, "C" + letterText() + defaultCardSet() + pictureSuit(suit)))
            cutSuit(picture, base, 0, gCardWidth, gCardHeight);
    }
}

void loadBuiltInBack(QImage& back, const std::string& number)
{
    const std::string letter = letterText();
    if (letter != "B" && number == "011") {
        QImage atB;
        if (fnLoadResourceBitmap(atB, "DB011"))
            back = platform::stretched(atB, gCardWidth, gCardHeight).convertToFormat(platform::kBitmapFormat);
        return;
    }
    loadInto(back, "D" + letter + number);
}

void loadTableImages()
{
    const std::string w = "W" + letterText();
    for (std::size_t i = 0; i < kMarkCodes.size(); ++i)
        if (QImage* image = tableImage(static_cast<int>(i))) {
            const std::string name = w + kMarkCodes[i];
            if (!alreadyLoaded(*image, name) && loadInto(*image, name))
                rememberLoaded(*image, name);
        }
}

// The strips of the current size with their transparent colours, in the order they are loaded.
std::array<std::pair<int, std::string>, 4> stripNames()
{
    const std::string letter = letterText();
    return {{{kTiShadowRight, "SHADOW_" + letter + "1"},
             {kTiShadowBottom, "SHADOW_" + letter + "2"},
             {kTiEdgeRight, "3D_BORDER_" + letter + "1"},
             {kTiEdgeBottom, "3D_BORDER_" + letter + "2"}}};
}

// The library pictures of the marks, strips, back and joker that loading them would decode.
std::vector<std::string> tablePicturesToLoad()
{
    std::vector<std::string> names;
    const std::string w = "W" + letterText();
    for (std::size_t i = 0; i < kMarkCodes.size(); ++i)
        if (const QImage* image = tableImage(static_cast<int>(i)); image && !alreadyLoaded(*image, w + kMarkCodes[i]))
            names.push_back(w + kMarkCodes[i]);
    for (const auto& [index, name] : stripNames())
        if (const QImage* image = tableImage(index); image && !alreadyLoaded(*image, name))
            names.push_back(name);
    if (gCardBack != nullptr && fnGetSetting(kCustomized_Deck) != "Y") {
        const std::string back = fnGetSetting(kBack_Card);
        names.push_back(letterText() != "B" && back == "011" ? "DB011" : "D" + letterText() + back);
    }
    return names;
}

void loadStrip(int index, const std::string& name, QRgb transparent)
{
    QImage* image = tableImage(index);
    if (image == nullptr || alreadyLoaded(*image, name) || !loadInto(*image, name))
        return;
    platform::makeColorTransparent(*image, transparent);
    rememberLoaded(*image, name);
}

// Every image of the card size, and the drag image as a copy of the first face.
void loadImagesOfSize()
{
    fnLoadCardAndTableImages(false);
    if (gDragImage != nullptr)
        if (const QImage* first = fnCardImage(0))
            *gDragImage = first->copy();
}

} // namespace

bool fnCardSizeOfLetter(TCardSizeLetter letter, int& w, int& h)
{
    for (const SizeOfLetter& s : kSizes)
        if (s.letter == letter) {
            w = s.w;
            h = s.h;
            return true;
        }
    return false;
}

TCardSizeLetter fnCurrentCardSizeLetter()
{
    const std::string text = fnGetSetting(kCardSizeLetter);
    int w = 0, h = 0;
    return !text.empty() && fnCardSizeOfLetter(text[0], w, h) ? text[0] : kDefaultCardSizeLetter;
}

std::string fnConfiguredCardSetFile()
{
    const std::string name = preference(kKeyCustomCardSet);
    if (!isPlainName(name))
        return {};
    return playerFile(kCardSetFolder, name, ".crs");
}

bool fnCustomCardSetSize(const std::string& fileName, TCardSizeLetter& letter)
{
    std::string file = fileName;
    if (file.empty()) {
        if (preference(kKeyCustomCardSet).empty())
            return false;
        file = fnConfiguredCardSetFile();
    }
    if (file.empty() || !platform::fileExists(file))
        return false;
    // The file is a bitmap whatever its extension says.
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(platform::resolvePath(file))), "bmp");
    const QSize size = reader.size();
    for (const SizeOfLetter& s : kSizes)
        if (s.setWidth > 0 && size == QSize(s.setWidth, s.setHeight)) {
            letter = s.letter;
            return true;
        }
    letter = ' ';
    return false;
}

void fnApplyCardSize()
{
    fnSettleCardImages();
    if (fnGetSetting(kCustomized_Cards_Set) == "Y") {
        TCardSizeLetter letter = ' ';
        if (fnCustomCardSetSize("", letter)) {
            fnSetSetting(kCardSizeLetter, std::string(1, letter));
        } else {
            fnSetSetting(kCustomized_Cards_Set, "N");
            if (fnTableScreenWidth() < kNarrowScreen) {
                fnSetSetting(kCard, "003");
                fnSetSetting(kCardSizeLetter, "M");
            } else {
                fnSetSetting(kCard, defaultCardSet());
            }
        }
    }
    // A letter the program does not know would give cards without a size or a picture.
    const TCardSizeLetter letter = fnCurrentCardSizeLetter();
    fnSetSetting(kCardSizeLetter, std::string(1, letter));
    fnCardSizeOfLetter(letter, gCardWidth, gCardHeight);
    gCardRect = {0, 0, gCardWidth, gCardHeight};
    gDragRect = {0, 0, gCardWidth, gCardHeight};
    // The player's own set or deck may have to say it is missing: that stays in its place.
    if (std::exchange(gLoadOnceShown, false) && fnGetSetting(kCustomized_Cards_Set) != "Y" &&
        fnGetSetting(kCustomized_Deck) != "Y") {
        gImagesOwed = true;
        return;
    }
    loadImagesOfSize();
}

void fnSettleCardImages()
{
    if (std::exchange(gImagesOwed, false))
        loadImagesOfSize();
}

QImage* fnCardImage(int index)
{
    fnSettleCardImages();
    if (gCardImages == nullptr || index < 0 || index >= static_cast<int>(gCardImages->size()))
        return nullptr;
    return &(*gCardImages)[static_cast<std::size_t>(index)];
}

namespace {

QSize suitCell()
{
    int cw = gCardWidth, ch = gCardHeight;
    fnCardSizeOfLetter(fnCurrentCardSizeLetter(), cw, ch);
    return {cw, ch};
}

std::string suitPictureName(char suitLetter)
{
    return "C" + letterText() + fnGetSetting(kCard) + pictureSuit(suitLetter);
}

// The picture a suit's faces are cut from, unless they hold that cut already.
std::string suitPictureToCut(char suitLetter)
{
    const int base = suitBase(suitLetter);
    if (base < 0)
        return {};
    const std::string name = suitPictureName(suitLetter);
    const std::optional<CutSuit>& last = gCutSuits[static_cast<std::size_t>(base / kCardsPerSuit)];
    return last && *last == suitAsCut(base, name, suitCell()) ? std::string() : name;
}

} // namespace

namespace {

// The library pictures that loading the card and table images decodes, as the settings stand.
std::vector<std::string> cardAndTablePictures(bool facesOnly)
{
    std::vector<std::string> pictures;
    if (fnGetSetting(kCustomized_Cards_Set) != "Y")
        for (char suit : {'H', 'D', 'C', 'S'})
            if (const std::string name = suitPictureToCut(suit);
                !name.empty() && !facesAhead(suitBase(suit)).pendingFor({name, suitCell()}))
                pictures.push_back(name);
    if (!facesOnly)
        for (std::string& name : tablePicturesToLoad())
            pictures.push_back(std::move(name));
    if (QImage* joker = fnCardImage(kCardImageCount - 1); joker && !alreadyLoaded(*joker, "JOKER_" + letterText()))
        pictures.push_back("JOKER_" + letterText());
    return pictures;
}

} // namespace

void fnStartDecodingCardImages()
{
    // Each suit is decoded and cut on a thread of its own, the other pictures side by side.
    if (fnGetSetting(kCustomized_Cards_Set) != "Y")
        for (char suit : {'H', 'D', 'C', 'S'})
            if (const std::string name = suitPictureToCut(suit); !name.empty()) {
                const QString path = fnResourcePath(ResourceKind::Bitmap, name);
                const QSize cell = suitCell();
                facesAhead(suitBase(suit)).start({name, cell}, [path, cell] { return cutFaces(path, cell); });
            }
    fnStartDecodingResourceBitmaps(cardAndTablePictures(false));
    gLoadOnceShown = true;
}

void fnLoadCardAndTableImages(bool facesOnly)
{
    fnSettleCardImages();
    if (gCardTable.empty())
        return;
    // What follows decodes one picture after another; they are decoded side by side first.
    fnDecodeResourceBitmapsAhead(cardAndTablePictures(facesOnly));
    if (fnGetSetting(kCustomized_Cards_Set) != "Y") {
        for (char suit : {'H', 'D', 'C', 'S'})
            fnLoadSuitImages(suit);
    } else {
        fnLoadCustomCardSet("", true);
    }
    if (!facesOnly) {
        loadTableImages();
        fnLoadCardBack();
        for (const auto& [index, name] : stripNames())
            loadStrip(index, name,
                      index == kTiShadowRight || index == kTiShadowBottom ? kShadowTransparent : kEdgeTransparent);
    }
    if (QImage* joker = fnCardImage(kCardImageCount - 1)) {
        const std::string name = "JOKER_" + letterText();
        if (!alreadyLoaded(*joker, name) && loadInto(*joker, name)) {
            *joker = joker->convertToFormat(platform::kBitmapFormat);
            rememberLoaded(*joker, name);
        }
    }
    fnReleaseResourcePages();
}

void fnLoadSuitImages(char suitLetter)
{
    fnSettleCardImages();
    const int base = suitBase(suitLetter);
    if (base < 0)
        return;
    const QSize cell = suitCell();
    const int cw = cell.width(), ch = cell.height();
    const std::string name = suitPictureName(suitLetter);
    std::optional<CutSuit>& last = gCutSuits[static_cast<std::size_t>(base / kCardsPerSuit)];
    if (last && *last == suitAsCut(base, name, cell))
        return;
    last.reset();
    if (std::optional<std::optional<FacesCut>> ahead = facesAhead(base).take({name, cell}); ahead && *ahead) {
        for (int k = 0; k < kCardsPerSuit; ++k)
            if (QImage& face = (**ahead)[static_cast<std::size_t>(k)]; !face.isNull())
                if (QImage* image = fnCardImage(base + k))
                    *image = std::move(face);
    } else {
        QImage picture;
        if (!fnLoadResourceBitmap(picture, name)) {
            fillMissingFaces();
            return;
        }
        cutSuit(picture, base, 0, cw, ch);
    }
    const CutSuit cut = suitAsCut(base, name, QSize(cw, ch));
    if (std::find(cut.keys.begin(), cut.keys.end(), 0) == cut.keys.end())
        last = cut;
}

void fnLoadCustomCardSet(const std::string& fileName, bool resetOnFailure)
{
    fnSettleCardImages();
    const std::string file = fileName.empty() ? fnConfiguredCardSetFile() : fileName;
    if (file.empty() || !platform::fileExists(file)) {
        const std::string shown =
            file.empty() ? kCardSetFolder + preference(kKeyCustomCardSet) + ".crs" : shownPath(file);
        fnInfoBox("Customized cards set image not found: " + shown);
        if (resetOnFailure)
            fnResetCardSet();
        return;
    }
    TCardSizeLetter letter = ' ';
    if (!fnCustomCardSetSize(file, letter)) {
        fnInfoBox("The format of the Customized card set image is not valid.\r" + shownPath(file));
        if (resetOnFailure)
            fnResetCardSet();
        return;
    }
    QImage picture;
    if (!fnLoadBmpFile(picture, file)) {
        // The loader has said why; the built-in faces are better than none.
        if (resetOnFailure)
            fnResetCardSet();
        return;
    }
    const int h = gCardHeight;
    const int mode = fnDefWord(kWordSuitPictures);
    for (int suit = 0; suit < 4; ++suit) {
        int y0 = 3 * h * suit;
        if (mode == 1)
            y0 = 9 * h;
        else if (mode == 2)
            y0 = suit < 2 ? 0 : 9 * h;
        cutSuit(picture, suit * kCardsPerSuit, y0, gCardWidth, h);
    }
}

void fnResetCardSet()
{
    fnSetSetting(kCustomized_Cards_Set, "N");
    fnConfigWriteString(kSectionPreference, kKeyCustomCardSet, "");
    const char* set = defaultCardSet();
    fnSetSetting(kCard, set);
    fnConfigWriteString(kSectionPreference, kKeyCard, set);
    for (char suit : {'H', 'D', 'C', 'S'})
        fnLoadSuitImages(suit);
}

void fnLoadCardBack()
{
    fnSettleCardImages();
    if (gCardBack == nullptr)
        return;
    if (fnGetSetting(kCustomized_Deck) == "Y")
        fnLoadCustomDeckBack(*gCardBack);
    else
        loadBuiltInBack(*gCardBack, fnGetSetting(kBack_Card));
    if (!isCardSized(*gCardBack))
        loadBuiltInBack(*gCardBack, "011");
}

void fnLoadCustomDeckBack(QImage& bitmap)
{
    const std::string name = preference(kKeyCustomDeck);
    if (name.empty())
        return;
    const std::string file = isPlainName(name) ? playerFile(kDeckFolder, name, ".bmp") : std::string();
    if (!file.empty() && platform::fileExists(file)) {
        QImage picture;
        if (fnLoadBmpFile(picture, file))
            bitmap = platform::stretched(picture, gCardWidth, gCardHeight)
                         .convertToFormat(platform::kBitmapFormat);
        return;
    }
    fnInfoBox("Customized deck image not found: " +
              (file.empty() ? kDeckFolder + name + ".bmp" : shownPath(file)));
    fnSetSetting(kCustomized_Deck, "N");
    fnSetSetting(kBack_Card, "011");
    fnConfigWriteString(kSectionPreference, kKeyCustomDeck, "");
    loadInto(bitmap, "D" + letterText() + "011");
}

void fnCheckCardSetResource()
{
    QImage probe;
    if (!fnLoadResourceBitmap(probe, "CB004H"))
        fnSetSetting(kCard, defaultCardSet());
}

const QImage& fnTableImage(int index)
{
    const QImage* image = tableImage(index);
    return image != nullptr ? *image : kNoImage;
}

int fnTableImageOfCode(const std::string& code)
{
    for (std::size_t i = 0; i < kMarkCodes.size(); ++i)
        if (code == kMarkCodes[i])
            return static_cast<int>(i);
    return code == "021" ? kTiStockVariant : -1;
}

void fnLoadStockVariantImage()
{
    if (QImage* image = tableImage(kTiStockVariant))
        loadInto(*image, "W" + letterText() + "021");
}
