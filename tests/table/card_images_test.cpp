// Card sizes, the faces cut from the library's suit pictures and from card sets of the player's
// own, the backs, and the table images.

#include "drawing_fixture.h"
#include "platform/gui/bitmap.h"

#include <QPainter>

using test_support::DrawingTest;

namespace {

constexpr const char* kCardSetKey = "Customized_Cards_Set";
constexpr const char* kDeckKey = "Customized_Deck";

const QImage& face(int index)
{
    return (*gCardImages)[static_cast<std::size_t>(index)];
}

QImage resourcePicture(const std::string& name)
{
    QImage img;
    EXPECT_TRUE(fnLoadResourceBitmap(img, name)) << name;
    return img;
}

// A card set of the player's own whose 60 cells are each one flat colour, numbered row by row.
QImage cardSetPicture(int w, int h)
{
    QImage img(5 * w, 12 * h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int cell = 0; cell < 60; ++cell)
        p.fillRect((cell % 5) * w, (cell / 5) * h, w, h, QColor(cell * 4, 255 - cell * 4, 100));
    return img;
}

QRgb cellColour(int cell)
{
    return qRgb(cell * 4, 255 - cell * 4, 100);
}

// The cell of the card set that face k of a suit starting at row r comes from.
int cellOf(int startRow, int k)
{
    return (startRow + k / 5) * 5 + k % 5;
}

QRgb centre(const QImage& img)
{
    return img.pixel(img.width() / 2, img.height() / 2) | 0xFF000000u;
}

class CardImages : public DrawingTest {};

TEST_F(CardImages, EachLetterGivesItsCardSizeAndEveryImageThatSize)
{
    struct Size {
        const char* letter;
        int w, h;
    };
    for (const Size& s : {Size{"S", 85, 115}, Size{"B", 71, 96}, Size{"M", 59, 80}, Size{"L", 25, 32}}) {
        SCOPED_TRACE(s.letter);
        fnSetSetting(kCardSizeLetter, s.letter);
        fnApplyCardSize();
        EXPECT_EQ(gCardWidth, s.w);
        EXPECT_EQ(gCardHeight, s.h);
        EXPECT_EQ(gCardRect.Right, s.w);
        EXPECT_EQ(gCardRect.Bottom, s.h);
        EXPECT_EQ(gDragRect.width(), s.w);
        EXPECT_EQ(gDragRect.height(), s.h);
        for (int i = 0; i < kCardImageCount; ++i)
            ASSERT_EQ(face(i).size(), QSize(s.w, s.h)) << "image " << i;
        EXPECT_EQ(gCardBack->size(), QSize(s.w, s.h));
        EXPECT_TRUE(platform::samePixels(*gDragImage, face(0)));
        EXPECT_EQ(fnTableImage(kTiFoundation).size(), QSize(s.w, s.h));
        EXPECT_EQ(fnTableImage(kTiEdgeRight).size(), QSize(16, s.h + 13));
        EXPECT_EQ(fnTableImage(kTiShadowBottom).height(), 9);
    }
}

TEST_F(CardImages, AnUnknownLetterKeepsSizeBNeverEmptyCards)
{
    for (const char* letter : {"X", "", "b"}) {
        SCOPED_TRACE(letter);
        fnSetSetting(kCardSizeLetter, "M");
        fnApplyCardSize();
        fnSetSetting(kCardSizeLetter, letter);
        fnApplyCardSize();
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), "B");
        EXPECT_EQ(gCardWidth, 71);
        EXPECT_EQ(gCardHeight, 96);
        EXPECT_EQ(face(12).size(), QSize(71, 96));
    }
    int w = 1, h = 2;
    EXPECT_FALSE(fnCardSizeOfLetter('Q', w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
}

TEST_F(CardImages, FacesAreTheCellsOfTheSuitPictures)
{
    const QImage hearts = resourcePicture("CB001H");
    const QImage spades = resourcePicture("CB001S");
    // Ace to five in the first row, six to ten in the second, the court cards in the third.
    for (int k : {0, 4, 5, 9, 10, 12}) {
        const QRect cell((k % 5) * 71, (k / 5) * 96, 71, 96);
        EXPECT_TRUE(platform::samePixels(face(k), hearts.copy(cell))) << "hearts " << k;
        EXPECT_TRUE(platform::samePixels(face(39 + k), spades.copy(cell))) << "spades " << k;
    }
    EXPECT_TRUE(platform::samePixels(face(52), resourcePicture("JOKER_B")));
}

// Start-up decodes and cuts the pictures of the configured set on threads before it applies the
// card size: the faces are those of a direct load, and a set or back chosen in between still
// gets its own pictures, now and at the next load.
TEST_F(CardImages, PicturesDecodedAheadEqualADirectLoadAndGiveWayToASetChosenAfterwards)
{
    const QRect ace(0, 0, 59, 80), king(2 * 59, 2 * 80, 59, 80);
    const auto expectFaces = [&](const std::string& set, const std::string& back) {
        fnSettleCardImages(); // as start-up does once the main window is shown
        for (const char* suit : {"H", "D", "C", "S"}) {
            const QImage picture = resourcePicture("CM" + set + suit);
            const int base = static_cast<int>(std::string("HDCS").find(suit[0])) * 13;
            EXPECT_TRUE(platform::samePixels(face(base), picture.copy(ace))) << set << suit;
            EXPECT_TRUE(platform::samePixels(face(base + 12), picture.copy(king))) << set << suit;
            EXPECT_EQ(face(base).format(), platform::kBitmapFormat);
        }
        if (!back.empty()) { // back 011 is stretched from size B
            EXPECT_TRUE(platform::samePixels(*gCardBack, resourcePicture("DM" + back)));
        }
        EXPECT_TRUE(platform::samePixels(face(52), resourcePicture("JOKER_M")));
        EXPECT_EQ(fnTableImage(kTiFoundation).size(), QSize(59, 80));
    };
    fnSetSetting(kCardSizeLetter, "M");
    fnStartDecodingCardImages();
    fnApplyCardSize();
    expectFaces("001", "");

    fnSetSetting(kCard, "003");
    fnStartDecodingCardImages();
    fnSetSetting(kCard, "002");
    fnSetSetting(kBack_Card, "006");
    fnApplyCardSize();
    expectFaces("002", "006");

    fnStartDecodingCardImages();
    fnSetSetting(kCard, "001");
    fnApplyCardSize();
    expectFaces("001", "006");
}

TEST_F(CardImages, ASizeAppliedWhileDecodingAheadSetsTheSizeAndLeavesTheImagesToTheirFirstReader)
{
    const QImage before = face(0);
    fnSetSetting(kCardSizeLetter, "M");
    fnStartDecodingCardImages();
    fnApplyCardSize();
    EXPECT_EQ(gCardWidth, 59);
    EXPECT_EQ(gCardHeight, 80);
    EXPECT_TRUE(platform::samePixels(face(0), before)); // nothing taken yet
    // A reader takes them: the mark, the faces and the drag image are all of the new size.
    EXPECT_EQ(fnTableImage(kTiFoundation).size(), QSize(59, 80));
    EXPECT_TRUE(platform::samePixels(face(0), resourcePicture("CM001H").copy(0, 0, 59, 80)));
    EXPECT_TRUE(platform::samePixels(gDragImage->copy(0, 0, 59, 80), face(0)));
    fnSettleCardImages(); // nothing left to take
    EXPECT_TRUE(platform::samePixels(face(0), resourcePicture("CM001H").copy(0, 0, 59, 80)));
}

TEST_F(CardImages, APlayersOwnDeckIsLoadedWhereTheSizeIsAppliedSoItsMessageComesThere)
{
    setPreference(kDeckKey, "gone");
    fnSetSetting(kCustomized_Deck, "Y");
    fnStartDecodingCardImages();
    fnApplyCardSize();
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text.rfind("Customized deck image not found: ", 0), 0u);
    fnSettleCardImages();
    EXPECT_EQ(services().boxes.size(), 1u);
}

TEST_F(CardImages, SuitPicturesFollowWord48AndKeepTheirIndexes)
{
    def(48, 1);
    fnApplyCardSize();
    for (int k = 0; k < 13; ++k) {
        EXPECT_TRUE(platform::samePixels(face(k), face(39 + k))) << k;      // hearts as spades
        EXPECT_TRUE(platform::samePixels(face(26 + k), face(39 + k))) << k; // clubs as spades
    }
    def(48, 2);
    fnApplyCardSize();
    EXPECT_TRUE(platform::samePixels(face(13 + 4), face(4)));  // diamonds as hearts
    EXPECT_TRUE(platform::samePixels(face(26 + 4), face(43))); // clubs as spades
    EXPECT_FALSE(platform::samePixels(face(4), face(43)));
}

TEST_F(CardImages, ACardSetOfEachSizeLoadsAndFixesTheSize)
{
    struct SetSize {
        int w, h;
        const char* letter;
    };
    for (const SetSize& s : {SetSize{85, 115, "S"}, SetSize{71, 96, "B"}, SetSize{59, 80, "M"}}) {
        SCOPED_TRACE(s.letter);
        writeBmp(QStringLiteral("Data/custom card sets/mine.crs"), cardSetPicture(s.w, s.h));
        setPreference(kCardSetKey, "mine");
        fnSetSetting(kCustomized_Cards_Set, "Y");
        fnSetSetting(kCardSizeLetter, "L");
        fnApplyCardSize();
        EXPECT_TRUE(services().boxes.empty());
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), s.letter);
        EXPECT_EQ(fnGetSetting(kCustomized_Cards_Set), "Y");
        EXPECT_EQ(gCardWidth, s.w);
        for (int suit = 0; suit < 4; ++suit)
            for (int k : {0, 6, 12})
                EXPECT_EQ(centre(face(13 * suit + k)), cellColour(cellOf(3 * suit, k))) << suit << " " << k;
        // The joker is still the library's.
        EXPECT_EQ(face(52).size(), QSize(s.w, s.h));
    }
}

TEST_F(CardImages, CardSetsFollowWord48Too)
{
    writeBmp(QStringLiteral("Data/custom card sets/mine.crs"), cardSetPicture(71, 96));
    setPreference(kCardSetKey, "mine");
    fnSetSetting(kCustomized_Cards_Set, "Y");
    def(48, 1);
    fnApplyCardSize();
    EXPECT_EQ(centre(face(3)), cellColour(cellOf(9, 3)));
    def(48, 2);
    fnApplyCardSize();
    EXPECT_EQ(centre(face(13 + 3)), cellColour(cellOf(0, 3)));
    EXPECT_EQ(centre(face(26 + 3)), cellColour(cellOf(9, 3)));
}

TEST_F(CardImages, ACardSetThatCannotBeUsedFallsBackWithoutAMessage)
{
    struct Case {
        const char* what;
        int w, h; // 0: no file
        int screenWidth;
        const char* card;
        const char* letter;
    };
    const Case cases[] = {
        {"wrong size", 400, 1200, 1024, "001", "S"},
        {"no file", 0, 0, 1024, "001", "S"},
        {"wrong size on a small screen", 400, 1200, 640, "003", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir_.path() + QStringLiteral("/Data/custom card sets/mine.crs"));
        if (c.w > 0)
            writeBmp(QStringLiteral("Data/custom card sets/mine.crs"), cardSetPicture(c.w / 5, c.h / 12));
        setPreference(kCardSetKey, "mine");
        fnSetSetting(kCustomized_Cards_Set, "Y");
        fnSetSetting(kCard, "002");
        fnSetSetting(kCardSizeLetter, "S");
        fnSetTableScreenSize(c.screenWidth, 768);
        fnApplyCardSize();
        EXPECT_TRUE(services().boxes.empty());
        EXPECT_EQ(fnGetSetting(kCustomized_Cards_Set), "N");
        EXPECT_EQ(fnGetSetting(kCard), c.card);
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), c.letter);
        // The built-in faces are in place.
        EXPECT_EQ(face(0).width(), gCardWidth);
        EXPECT_NE(centre(face(0)), cellColour(0));
    }
    TCardSizeLetter letter = 'x';
    EXPECT_FALSE(fnCustomCardSetSize(dir_.path().toStdString() + "/Data/custom card sets/mine.crs", letter));
    EXPECT_EQ(letter, ' ');
}

TEST_F(CardImages, AMissingOrMisshapenCardSetIsReportedWhenLoadedAndTheBuiltInSetComesBack)
{
    setPreference(kCardSetKey, "gone");
    setPreference("Card", "002");
    fnSetSetting(kCustomized_Cards_Set, "Y");
    fnLoadCardAndTableImages(true);
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text.rfind("Customized cards set image not found: ", 0), 0u);
    EXPECT_NE(services().boxes[0].text.find("gone.crs"), std::string::npos);
    EXPECT_EQ(fnGetSetting(kCustomized_Cards_Set), "N");
    EXPECT_EQ(preference(kCardSetKey), "");
    EXPECT_EQ(preference("Card"), "001");
    EXPECT_EQ(fnGetSetting(kCard), "001");

    services().clear();
    const std::string file =
        writeBmp(QStringLiteral("Data/custom card sets/odd.crs"), cardSetPicture(80, 100));
    fnLoadCustomCardSet(file, false);
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "The format of the Customized card set image is not valid.\r" + file);
}

TEST_F(CardImages, ACardSetNameNeverLeavesItsFolder)
{
    writeBmp(QStringLiteral("outside.crs"), cardSetPicture(71, 96));
    setPreference(kCardSetKey, "../../outside");
    TCardSizeLetter letter = ' ';
    EXPECT_FALSE(fnCustomCardSetSize("", letter));
    EXPECT_EQ(fnConfiguredCardSetFile(), "");
    fnSetSetting(kCustomized_Cards_Set, "Y");
    fnApplyCardSize();
    EXPECT_EQ(fnGetSetting(kCustomized_Cards_Set), "N");
}

TEST_F(CardImages, BackOfThePlayersOwnIsStretchedToTheCard)
{
    QImage back(20, 30, QImage::Format_RGB32);
    back.fill(qRgb(200, 10, 10));
    writeBmp(QStringLiteral("Data/custom decks/red.bmp"), back);
    setPreference(kDeckKey, "red");
    fnSetSetting(kCustomized_Deck, "Y");
    fnSetSetting(kCardSizeLetter, "M");
    fnApplyCardSize();
    EXPECT_EQ(gCardBack->size(), QSize(59, 80));
    EXPECT_EQ(centre(*gCardBack), qRgb(200, 10, 10));
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(CardImages, AMissingBackFileResetsToBack011Once)
{
    setPreference(kDeckKey, "gone");
    fnSetSetting(kCustomized_Deck, "Y");
    fnSetSetting(kBack_Card, "003");
    fnLoadCardBack();
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text.rfind("Customized deck image not found: ", 0), 0u);
    EXPECT_EQ(fnGetSetting(kCustomized_Deck), "N");
    EXPECT_EQ(fnGetSetting(kBack_Card), "011");
    EXPECT_EQ(preference(kDeckKey), "");
    EXPECT_TRUE(platform::samePixels(*gCardBack, resourcePicture("DB011")));
    fnLoadCardBack();
    EXPECT_EQ(services().boxes.size(), 1u);
}

TEST_F(CardImages, Back011AtAnotherSizeIsTheSizeBBackStretched)
{
    fnSetSetting(kCardSizeLetter, "M");
    fnApplyCardSize();
    EXPECT_TRUE(platform::samePixels(*gCardBack, platform::stretched(resourcePicture("DB011"), 59, 80)));
    fnSetSetting(kBack_Card, "006");
    fnLoadCardBack();
    EXPECT_TRUE(platform::samePixels(*gCardBack, resourcePicture("DM006")));
}

TEST_F(CardImages, SetsAndBacksTheLibraryLacksStillGiveEveryCardAPicture)
{
    // Nothing is cached between these: the images are made anew.
    *gCardImages = std::vector<QImage>(kCardImageCount);
    *gCardBack = QImage();
    fnSetSetting(kCard, "009");
    fnSetSetting(kBack_Card, "002");
    fnApplyCardSize();
    EXPECT_EQ(fnGetSetting(kCard), "009");
    EXPECT_EQ(fnGetSetting(kBack_Card), "002");
    const QImage hearts = resourcePicture("CB001H");
    EXPECT_TRUE(platform::samePixels(face(0), hearts.copy(0, 0, 71, 96)));
    EXPECT_TRUE(platform::samePixels(*gCardBack, resourcePicture("DB011")));
}

TEST_F(CardImages, SetFourIsReplacedWhenTheLibraryLacksIt)
{
    fnSetSetting(kCard, "004");
    fnCheckCardSetResource();
    EXPECT_EQ(fnGetSetting(kCard), "001");
}

TEST_F(CardImages, StripsAreTransparentByTheirFixedColours)
{
    // Pure blue beside the bottom card of the edge strip, white between the shadow's checks.
    EXPECT_EQ(qAlpha(fnTableImage(kTiEdgeRight).pixel(15, 0)), 0);
    EXPECT_EQ(qAlpha(fnTableImage(kTiShadowRight).pixel(8, 0)), 0);
    EXPECT_EQ(qAlpha(fnTableImage(kTiShadowRight).pixel(0, 0)), 255);
    EXPECT_EQ(fnTableImageOfCode("004"), kTiFoundation);
    EXPECT_EQ(fnTableImageOfCode("_TABLEAU"), kTiTableau);
    EXPECT_EQ(fnTableImageOfCode("011"), kTiRankKing);
    EXPECT_EQ(fnTableImageOfCode("021"), kTiStockVariant);
    EXPECT_EQ(fnTableImageOfCode("777"), -1);
    EXPECT_TRUE(fnTableImage(99).isNull());
    EXPECT_TRUE(fnTableImage(kTiStockVariant).isNull());
    fnLoadStockVariantImage();
    EXPECT_EQ(fnTableImage(kTiStockVariant).size(), QSize(71, 96));
}

TEST_F(CardImages, NothingIsLoadedWhileTheCardTableIsEmpty)
{
    *gCardImages = std::vector<QImage>(kCardImageCount);
    gCardTable.clear();
    fnLoadCardAndTableImages(false);
    EXPECT_TRUE(face(0).isNull());
}

} // namespace
