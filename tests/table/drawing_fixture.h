#pragma once
// A table that can be drawn: the prepared table of table_fixture.h, plus the built DRK.RGF as the
// resource module, the image globals and the two table buffers, a program folder of its own with
// a Data folder (for DATA\Cfg.dat and the player's card sets and backs), the card images of the
// size letter, and a game in progress.

#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "engine/rules.h"
#include "platform/gui/canvas.h"
#include "table/card_images.h"
#include "table/card_positions.h"
#include "table/drawing.h"
#include "table/table_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace test_support {

inline const std::string kLibraryFile = QUESSALY_PROGRAM_DIR "/DRK.RGF";

class DrawingTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        savedFolder_ = fnProgramFolder();
        fnSetProgramFolder(dir_.path().toStdString());
        fnSetSetting(kConfigFileName, "DATA\\Cfg.dat");
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Data/custom card sets")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Data/custom decks")));

        module_ = fnOpenResourceLibrary(kLibraryFile);
        ASSERT_GE(module_, 32) << "the build has not painted " << kLibraryFile;
        previousModule_ = fnGetResourceModule();
        fnSetResourceModule(module_);

        saved_ = {gCardBack, gTableImages, gDragImage, gCardImages, gBackgroundBuffer, gTableBuffer};
        cardBack_ = std::make_unique<QImage>();
        tableImages_ = std::make_unique<std::vector<QImage>>(kTableImageSlots);
        dragImage_ = std::make_unique<QImage>(100, 200, platform::kBitmapFormat);
        cardImages_ = std::make_unique<std::vector<QImage>>(kCardImageCount);
        background_ = std::make_unique<platform::BackgroundBuffer>();
        table_ = std::make_unique<QImage>();
        gCardBack = cardBack_.get();
        gTableImages = tableImages_.get();
        gDragImage = dragImage_.get();
        gCardImages = cardImages_.get();
        gBackgroundBuffer = background_.get();
        gTableBuffer = table_.get();
        setBuffers(1024, 768);

        fnSetSetting(kCard, "001");
        fnSetSetting(kBack_Card, "011");
        fnSetSetting(kCustomized_Cards_Set, "N");
        fnSetSetting(kCustomized_Deck, "N");
        fnSetSetting(kCards_Shadowed, "Y");
        fnApplyCardSize();
        fnSetRunFlag(rfGameInProgress, true);
        previousView_ = installTableView(nullptr);
    }

    void TearDown() override
    {
        installTableView(previousView_);
        fnSetRunFlag(rfGameInProgress, false);
        gCardBack = saved_.cardBack;
        gTableImages = saved_.tableImages;
        gDragImage = saved_.dragImage;
        gCardImages = saved_.cardImages;
        gBackgroundBuffer = saved_.background;
        gTableBuffer = saved_.table;
        fnSetResourceModule(previousModule_);
        fnCloseResourceLibrary(module_);
        fnSetProgramFolder(savedFolder_);
        TableTest::TearDown();
    }

    // Both buffers of the given size, the background the default green, the table a copy of it.
    static void setBuffers(int w, int h)
    {
        gBackgroundBuffer->resize(w, h);
        *gTableBuffer = QImage(w, h, platform::kBitmapFormat);
        paintBackground();
    }
    static void paintBackground()
    {
        platform::Canvas table = fnTableCanvas();
        drawingHooks().applyBackground(table);
    }

    // The current game drawn whole into gTableBuffer.
    static void drawWholeTable()
    {
        paintBackground();
        platform::Canvas table = fnTableCanvas();
        fnDrawTable(table, false);
    }

    // Where the table buffer differs from a full redraw of the table as its lines are now; empty
    // when the two are pixel-equal. The buffer is left as it was.
    static std::string differenceFromFullRedraw()
    {
        const QImage drawn = gTableBuffer->copy();
        drawWholeTable();
        const QImage fresh = gTableBuffer->copy();
        *gTableBuffer = drawn;
        int count = 0;
        QRect box;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != fresh.pixel(x, y)) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        if (count == 0)
            return std::string();
        return std::to_string(count) + " pixels differ within (" + std::to_string(box.left()) + ", " +
               std::to_string(box.top()) + ") - (" + std::to_string(box.right()) + ", " +
               std::to_string(box.bottom()) + ")";
    }

    // A shipped game loaded, dealt, laid out at the screen size and drawn.
    bool drawDealtGame(int number, const TableWindow& window)
    {
        if (!loadGame(number) || !deal())
            return false;
        setBuffers(window.screenWidth, window.screenHeight);
        layOut(window);
        drawWholeTable();
        return true;
    }

    // The loaded game's columns fanned by another kind (with the fan steps it gives), each in a
    // row of its own below the stock group and the foundations: from the left edge, or for a fan
    // to the left from the right edge of a window that wide.
    void refanColumns(int fan, int windowWidth)
    {
        def(kWordTableauFan, fan);
        fnSetFanSteps();
        int top = 0;
        for (int i = 0; i < kFoundationLines; ++i)
            top = std::max(top, game_.GetDestY(i) + gCardHeight);
        for (int i = 0; i < 3; ++i)
            top = std::max(top, game_.GetMazzoY(i) + gCardHeight);
        for (int c = 0; c < fnColumnCount(); ++c) {
            const int x = fnColumnFanKind(c) == kFanLeft ? windowWidth - gCardWidth - 20 : 20;
            placeColumn(c, x, top + 12 + c * (gCardHeight + 12));
        }
    }

    // Writes a picture into the program folder's Data folder.
    std::string writeBmp(const QString& relative, const QImage& image)
    {
        const QString path = dir_.path() + QLatin1Char('/') + relative;
        EXPECT_TRUE(image.save(path, "BMP")) << path.toStdString();
        return path.toStdString();
    }
    void setPreference(const char* key, const std::string& value)
    {
        fnConfigWriteString(kSectionPreference, key, value);
    }
    std::string preference(const char* key) { return fnOpenConfig().readString(kSectionPreference, key, ""); }

    // A foundation's or a column's place, set by hand.
    void placeFoundation(int i, int x, int y)
    {
        game_.LayoutDestX[i] = fnToWord(x);
        game_.LayoutDestScreenY[i] = fnToWord(y);
        game_.SetDestX(i, x);
        game_.SetDestY(i, y);
    }
    static void placeColumn(int i, int x, int y)
    {
        gTableauX[static_cast<std::size_t>(i)] = fnToWord(x);
        gTableauY[static_cast<std::size_t>(i)] = fnToWord(y);
    }

    // Every pile line, to see that an action changed nothing.
    struct Piles {
        TPileList stock, foundations, tableau, reserves;
        bool operator==(const Piles&) const = default;
    };
    static Piles piles() { return {gStockPiles, gFoundationPiles, gTableauPiles, gReservePiles}; }
    static std::string column(int c) { return fnPileName(kTableauPrefix, c + 1); }
    static TCardId topOf(int c) { return fnPileTopCard(gTableauPiles[static_cast<std::size_t>(c)]); }
    // A column top card and another column that accepts it (or refuses it, with legal false).
    static std::optional<std::pair<int, int>> columnPair(bool legal)
    {
        const int n = gGameDef[kWordColumns];
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to)
                if (from != to && fnCanDropOnPile(topOf(from), column(to)) == legal)
                    return std::make_pair(from, to);
        return std::nullopt;
    }

    // A rectangle of the table buffer filled with one colour.
    static void paint(const QRect& r, QRgb c)
    {
        platform::Canvas t = fnTableCanvas();
        t.setBrush(QColor::fromRgb(c));
        t.fillRect(r);
    }

    static QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
    static QRgb tablePx(int x, int y) { return px(*gTableBuffer, x, y); }
    static QRgb green() { return platform::rgbOf(fnDefaultTableColor()); }

    QTemporaryDir dir_;

private:
    struct Globals {
        QImage* cardBack;
        std::vector<QImage>* tableImages;
        QImage* dragImage;
        std::vector<QImage>* cardImages;
        platform::BackgroundBuffer* background;
        QImage* table;
    } saved_{};
    std::unique_ptr<QImage> cardBack_, dragImage_, table_;
    std::unique_ptr<platform::BackgroundBuffer> background_;
    std::unique_ptr<std::vector<QImage>> tableImages_, cardImages_;
    std::string savedFolder_;
    int module_ = 0;
    int previousModule_ = 0;
    TableView* previousView_ = nullptr;
};

} // namespace test_support
