// The glide and the animated deal: the glide's steps and waits, where it leaves the card, its
// shadows, and a deal that ends with the same table as the plain redraw, with every origin of the
// deck. The clock runs on virtual time, so nothing here waits.

#include "common/run_flags.h"
#include "platform/clock.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/sound.h"
#include "table/animations.h"
#include "table/card_positions.h"
#include "table/drag_image.h"
#include "table/drawing_fixture.h"
#include "table/pile_layout.h"
#include "table/table_hooks.h"
#include "table/table_view_impl.h"

#include <algorithm>
#include <functional>

namespace {

using test_support::DrawingTest;
using test_support::TableWindow;

constexpr int kFreeCell = 1;

// The table's deal hooks, with the places of the cards dealt one by one written down. Empty
// places get an opaque mark of their kind and the background is the default green, so the
// pictures depend on the deal alone.
struct DealHooks : TableDrawingHooks {
    TTableHooks table;
    std::vector<std::pair<int, int>> dealt;

    void drawPlaceholder(int kind, int x, int y, int, platform::Canvas& c) override
    {
        const int p = c.isOn(gTableBuffer) || c.isOn(gBackgroundBuffer) ? fnScrollPosition() : 0;
        c.setBrush(QColor::fromRgb(qRgb(40 * kind, 200 - 20 * kind, 90)));
        c.fillRect(QRect(x, y + p, gCardWidth, gCardHeight));
    }
    bool animatesDeal() override { return table.animatesDeal(); }
    TDealOrigin beginDeal(platform::Canvas& c) override { return table.beginDeal(c); }
    void dealCard(TCardId card, bool up, int x, int y, bool raised, const TDealOrigin& o, bool r) override
    {
        dealt.emplace_back(x, y);
        table.dealCard(card, up, x, y, raised, o, r);
    }
    void endDeal(const TDealOrigin& o, platform::Canvas& c) override { table.endDeal(o, c); }
};

// One picture of the window at a busy wait, and where the drag image was then.
struct Frame {
    QImage window;
    TRect dragRect;
};

class Animation : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        previousHooks_ = installDrawingHooks(&hooks_);
        previousSounds_ = platform::installSoundBackend(&sounds_);
        fnInstallTableView();
        platform::useVirtualTime(true);
        fnSetSetting(kSpeed_Move_Card, "10");
        fnSetSetting(kDeal_Animation, "Y");
        fnSetSetting(kSounds_Enabled, "Y");
        fnSetSetting(kSounds_Shuffle, "Y");
        gShadowOffset = 9;
        game_.FillMoveRunning = 0;
    }
    void TearDown() override
    {
        platform::setFlushHook([] { fnWindowSurface().flush(); });
        platform::useVirtualTime(false);
        platform::installSoundBackend(previousSounds_);
        installDrawingHooks(previousHooks_);
        DrawingTest::TearDown();
    }

    static QImage& window() { return fnWindowSurface().image(); }
    static const QImage& face(TCardId card)
    {
        return (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(card))];
    }
    // The picture at (x, y) shows the card's face, its corners left out.
    static bool showsFace(const QImage& img, int x, int y, TCardId card)
    {
        const QImage& f = face(card);
        for (int r = 3; r < gCardHeight - 3; ++r)
            for (int c = 3; c < gCardWidth - 3; ++c)
                if (px(img, x + c, y + r) != px(f, c, r))
                    return false;
        return true;
    }
    // The pixels of a and b that differ, leaving out the rectangle.
    static int differencesOutside(const QImage& a, const QImage& b, const QRect& out)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!out.contains(x, y) && px(a, x, y) != px(b, x, y))
                    ++n;
        return n;
    }
    // Where two pictures of one size differ, for the failure messages.
    static std::string differingArea(const QImage& a, const QImage& b)
    {
        QRect area;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (px(a, x, y) != px(b, x, y))
                    area |= QRect(x, y, 1, 1);
        return area.isEmpty() ? std::string("none")
                              : QStringLiteral("%1,%2 %3x%4")
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())
                                    .toStdString();
    }
    static QRect rectOf(const TRect& r) { return QRect(r.Left, r.Top, r.width(), r.height()); }

    // Every busy wait from now on looks at the window as it is then, or records it.
    static void watchFrames(std::function<void()> look)
    {
        platform::setFlushHook([look] {
            fnWindowSurface().flush();
            look();
        });
    }
    void recordFrames()
    {
        watchFrames([this] { frames_.push_back({window().copy(), gDragRect}); });
    }
    std::uint32_t elapsedSince(std::uint32_t start) const { return platform::tickCount() - start; }

    // The top card of column c, taken out of the picture as a press lifts it: the buffer shows
    // the column without it, the window still shows it.
    TCardId liftTopOfColumn(int c)
    {
        const std::string name = fnPileName(kTableauPrefix, c + 1);
        const TCardId card = fnPileTopCard(gTableauPiles[static_cast<std::size_t>(c)]);
        liftedFrom_ = {fnCardX(name, c, 0, false), fnCardY(name, c, 0, false)};
        fnCopyTableToForm();
        const auto lists = gTableauPiles;
        fnRemoveAndRepaintSource(card, true);
        gTableauPiles = lists;
        return card;
    }

    // The shipped game dealt and drawn plainly; then drawn again as the game's start does with
    // the animation. Returns the plain picture.
    QImage dealAnimated(int number)
    {
        EXPECT_TRUE(drawDealtGame(number, TableWindow{1024, 768}));
        return redealAnimated();
    }
    QImage redealAnimated()
    {
        drawWholeTable();
        const QImage plain = gTableBuffer->copy();
        paintBackground();
        fnCopyTableToForm();
        platform::Canvas canvas = fnWindowCanvas();
        fnDrawTable(canvas, true);
        return plain;
    }
    int shufflePlays() const
    {
        int n = 0;
        for (const auto& c : sounds_.calls)
            n += !c.stop && c.mode == platform::SoundMode::Loop &&
                         c.path.contains(QStringLiteral("shuffle"), Qt::CaseInsensitive)
                     ? 1
                     : 0;
        return n;
    }

    // A table of three columns of three cards fanned down, and nothing else on it.
    void threeColumns()
    {
        gGameDef.fill(0);
        def(3, 1);
        def(368, 3);
        setFanSteps();
        for (int c = 0; c < 3; ++c) {
            gTableauX[static_cast<std::size_t>(c)] = fnToWord(100 + 120 * c);
            gTableauY[static_cast<std::size_t>(c)] = fnToWord(150);
            gTableauPiles[static_cast<std::size_t>(c)] = pile({1 + 3 * c, 2 + 3 * c, 3 + 3 * c});
        }
        faceDown(1);
    }

    struct Point {
        int x, y;
    };
    Point liftedFrom_{0, 0};
    std::vector<Frame> frames_;
    DealHooks hooks_;
    platform::RecordingSoundBackend sounds_;

private:
    TableDrawingHooks* previousHooks_ = nullptr;
    platform::SoundBackend* previousSounds_ = nullptr;
};

// --- The glide -----------------------------------------------------------------------------------

TEST(GlideStep, GrowsWithTheDistanceAndLevelsOff)
{
    struct Case {
        int distance;
        bool fast;
        int step;
    } const cases[] = {
        {0, false, 0},     {2, false, 0},       {3, false, 1}, {100, false, 19}, {500, false, 48},
        {1000, false, 60}, {100000, false, 78}, {6, true, 0},  {7, true, 1},     {500, true, 43},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnGlideStep(c.distance, c.fast), c.step) << c.distance << (c.fast ? " fast" : "");
}

TEST_F(Animation, AGlideLeavesTheCardAtItsTargetAndTheSourceAsTheBufferHasIt)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    const QImage before = gTableBuffer->copy();
    fnGlideCard(card, liftedFrom_.x, liftedFrom_.y, 600, 560, true, false, false, true);

    EXPECT_TRUE(showsFace(*gTableBuffer, 600, 560, card));
    EXPECT_TRUE(showsFace(window(), 600, 560, card));
    EXPECT_TRUE(platform::samePixels(window(), *gTableBuffer))
        << differingArea(window(), *gTableBuffer) << "a trail on the window";
    EXPECT_EQ(differencesOutside(*gTableBuffer, before, QRect(600, 560, gCardWidth, gCardHeight)), 0);
    EXPECT_EQ(gDragRect.Left, 600);
    EXPECT_EQ(gDragRect.Top, 560);
    EXPECT_EQ(game_.DraggedCard, 0);
    EXPECT_EQ(fnGetSetting(kCards_Shadowed), "Y");
}

TEST_F(Animation, WithoutLandingTheCardIsOnTheWindowOnly)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    const QImage before = gTableBuffer->copy();
    fnGlideCard(card, liftedFrom_.x, liftedFrom_.y, 600, 560, false, false, false, true);
    EXPECT_TRUE(showsFace(window(), 600, 560, card));
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, before)) << differingArea(*gTableBuffer, before);
}

TEST_F(Animation, EachStepWaitsTheDelayAndMovesOnlyTheCard)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    const int fromX = liftedFrom_.x, fromY = liftedFrom_.y;
    const int toX = fromX + 500, toY = fromY + 300;
    const QImage table = gTableBuffer->copy();
    recordFrames();
    const std::uint32_t start = platform::tickCount();
    fnGlideCard(card, fromX, fromY, toX, toY, true, false, false, true);

    // 500 pixels in steps of 48: eleven steps of 10 ms; the card drawn after each but the last.
    EXPECT_EQ(elapsedSince(start), 110u);
    ASSERT_EQ(frames_.size(), 11u);
    int lastX = fromX, lastY = fromY;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const TRect r = frames_[i].dragRect;
        EXPECT_EQ(r.Left, std::min(fromX + 48 * static_cast<int>(i), toX));
        EXPECT_GT(r.Top, lastY);
        EXPECT_LE(r.Top, toY);
        EXPECT_GT(r.Left, lastX);
        lastX = r.Left;
        lastY = r.Top;
        EXPECT_TRUE(showsFace(frames_[i].window, r.Left, r.Top, card));
        // No shadow and no trail: the rest of the window is the table buffer.
        EXPECT_EQ(differencesOutside(frames_[i].window, table, rectOf(r)), 0);
    }
}

TEST_F(Animation, TheFastGlideTakesSmallerStepsAndAQuarterOfTheDelay)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    const std::uint32_t start = platform::tickCount();
    fnGlideCard(card, 100, 300, 600, 300, true, true, false, true);
    // Steps of 43 over 500 pixels: twelve waits of 2 ms.
    EXPECT_EQ(elapsedSince(start), 24u);
    EXPECT_TRUE(showsFace(*gTableBuffer, 600, 300, card));
}

TEST_F(Animation, ALiftedGlidePausesAboveTheTargetAndDropsOntoIt)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    recordFrames();
    const std::uint32_t start = platform::tickCount();
    const int x = liftedFrom_.x, y = liftedFrom_.y + 100;
    fnGlideCard(card, liftedFrom_.x, liftedFrom_.y, x, y, true, false, true, true);
    // 91 pixels up to the lifted target in steps of 18: six steps, then twice the delay.
    EXPECT_EQ(elapsedSince(start), 80u);
    ASSERT_FALSE(frames_.empty());
    EXPECT_EQ(frames_.back().dragRect.Left, x - 9);
    EXPECT_EQ(frames_.back().dragRect.Top, y - 9);
    EXPECT_EQ(gDragRect.Left, x);
    EXPECT_EQ(gDragRect.Top, y);
    EXPECT_TRUE(showsFace(*gTableBuffer, x, y, card));
    EXPECT_TRUE(platform::samePixels(window(), *gTableBuffer)) << differingArea(window(), *gTableBuffer);
}

TEST_F(Animation, WithoutADelayNothingWaits)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    fnSetSetting(kSpeed_Move_Card, "0");
    recordFrames();
    fnGlideCard(card, 100, 300, 700, 500, true, false, true, true);
    fnGlideCard(card, 700, 500, 100, 300, true, true, false, true);
    EXPECT_TRUE(frames_.empty()) << "a busy wait ran";
    EXPECT_TRUE(showsFace(*gTableBuffer, 100, 300, card));
}

TEST_F(Animation, AShortGlideDrawsTheCardOnceAtItsTarget)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    struct Case {
        int dx, dy;
        bool fast;
    } const cases[] = {{0, 0, false}, {2, 1, false}, {-1, 2, false}, {6, -3, true}, {-5, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        paintBackground();
        fnCopyTableToForm();
        recordFrames();
        frames_.clear();
        fnGlideCard(card, 300, 400, 300 + c.dx, 400 + c.dy, true, c.fast, false, true);
        EXPECT_TRUE(frames_.empty());
        EXPECT_EQ(gDragRect.Left, 300 + c.dx);
        EXPECT_EQ(gDragRect.Top, 400 + c.dy);
        EXPECT_TRUE(showsFace(*gTableBuffer, 300 + c.dx, 400 + c.dy, card));
    }
}

TEST_F(Animation, ACardAlreadyAtItsTargetStillLandsInTheBuffer)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    fnGlideCard(card, 100, 300, 300, 400, false, false, false, true);
    ASSERT_FALSE(showsFace(*gTableBuffer, 300, 400, card));
    // The image lies there already: the glide's only move draws nothing.
    fnGlideCard(card, 300, 400, 300, 400, true, false, false, false);
    EXPECT_TRUE(showsFace(*gTableBuffer, 300, 400, card));
}

TEST_F(Animation, APileWithNoPlaceIsLeftOverTheTopLeftCorner)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    const QImage before = gTableBuffer->copy();
    fnGlideCard(card, liftedFrom_.x, liftedFrom_.y, kOffTableFoundation, kOffTableFoundation, true, false,
                false, true);
    EXPECT_EQ(gDragRect.Left, -3 * gCardWidth);
    EXPECT_EQ(gDragRect.Top, -3 * gCardHeight);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, before)) << differingArea(*gTableBuffer, before);
    EXPECT_TRUE(platform::samePixels(window(), before)) << differingArea(window(), before);
}

TEST_F(Animation, ABackGlidesAsACardBack)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    fnCopyTableToForm();
    // The drag image grows to a card when it is smaller.
    *gDragImage = QImage(10, 10, platform::kBitmapFormat);
    fnGlideCard(kGlideBack, 100, 300, 500, 450, true, false, false, true);
    for (int r = 3; r < gCardHeight - 3; ++r)
        for (int c = 3; c < gCardWidth - 3; ++c)
            ASSERT_EQ(tablePx(500 + c, 450 + r), px(*gCardBack, c, r));
}

TEST_F(Animation, ShadowsAreOffDuringAGlideButKeptDuringFillMoves)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    for (const bool fillMove : {false, true}) {
        SCOPED_TRACE(fillMove ? "fill move" : "plain glide");
        game_.FillMoveRunning = fillMove ? 1 : 0;
        paintBackground();
        fnCopyTableToForm();
        const QImage table = gTableBuffer->copy();
        frames_.clear();
        recordFrames();
        fnGlideCard(card, 100, 300, 600, 400, true, false, false, true);
        EXPECT_EQ(fnGetSetting(kCards_Shadowed), "Y");
        ASSERT_GT(frames_.size(), 2u);
        const Frame& f = frames_[frames_.size() / 2];
        const QRect cardRect(rectOf(f.dragRect));
        const int reach =
            std::max(fnTableImage(kTiShadowRight).width(), fnTableImage(kTiShadowBottom).height());
        const QRect shadow = cardRect.adjusted(0, 0, reach, reach);
        EXPECT_EQ(differencesOutside(f.window, table, cardRect) > 0, fillMove);
        EXPECT_EQ(differencesOutside(f.window, table, shadow), 0);
        EXPECT_TRUE(platform::samePixels(window(), *gTableBuffer)) << differingArea(window(), *gTableBuffer);
    }
}

TEST_F(Animation, TheShadowOfALiftedCardGoesWithIt)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const TCardId card = liftTopOfColumn(0);
    // Lifted as a drop tries it: drawn raised, with its shadow.
    game_.DraggedCard = fnToWord(card);
    gDragHeight = gCardHeight;
    fnSetDragRectangle(liftedFrom_.x, liftedFrom_.y, liftedFrom_.x + gCardWidth, liftedFrom_.y + gCardHeight);
    fnDrawDragImage();
    game_.LastDragPointX = 0;
    game_.LastDragPointY = 0;
    fnMoveDragImage(liftedFrom_.x, liftedFrom_.y, false, true);
    fnShiftDragImage();
    ASSERT_GT(differencesOutside(window(), *gTableBuffer, rectOf(gDragRect)), 0) << "no shadow drawn";

    fnGlideCard(card, gDragRect.Left, gDragRect.Top, 20, 20, true, false, true, false);
    EXPECT_TRUE(platform::samePixels(window(), *gTableBuffer)) << differingArea(window(), *gTableBuffer);
    EXPECT_TRUE(showsFace(*gTableBuffer, 20, 20, card));
}

TEST_F(Animation, TheViewGlidesACardFromOneColumnOntoAnother)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    fnCopyTableToForm();
    const std::string& line = gTableauPiles[2];
    const TCardId top = fnPileTopCard(line);
    const int toX = fnCardX("Fila6", 5, 0, true), toY = fnCardY("Fila6", 5, 0, true);
    fnTableView().glideCardBetweenColumns(top, 2, 5);
    EXPECT_TRUE(showsFace(*gTableBuffer, toX, toY, top));
    EXPECT_EQ(gDragRect.Left, toX);
    EXPECT_EQ(gDragRect.Top, toY);
}

// --- The animated deal ---------------------------------------------------------------------------

TEST_F(Animation, EveryShippedGameIsDealtToTheSameTableAsThePlainRedraw)
{
    const std::vector<int> numbers = test_support::shippedGameNumbers();
    ASSERT_FALSE(numbers.empty());
    // With the stand-in marks, and with the table's own marks and background.
    TTableHooks table;
    fnSetSetting(kBackground_def, "Y");
    const std::pair<TableDrawingHooks*, const char*> hookSets[] = {{&hooks_, ""},
                                                                   {&table, " with the table's marks"}};
    for (const auto& [hooks, which] : hookSets) {
        installDrawingHooks(hooks);
        for (int number : numbers) {
            SCOPED_TRACE("game " + std::to_string(number) + which);
            sounds_.calls.clear();
            const std::uint32_t start = platform::tickCount();
            const QImage plain = dealAnimated(number);
            EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain)) << differingArea(*gTableBuffer, plain);
            EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
            EXPECT_EQ(game_.FullRedrawDone, 1);
            // A game that deals nothing to its columns and reserves shows no deck.
            const bool dealt = std::any_of(gTableauPiles.begin(), gTableauPiles.end(),
                                           [](const std::string& l) { return !l.empty(); }) ||
                               std::any_of(gReservePiles.begin(), gReservePiles.end(),
                                           [](const std::string& l) { return !l.empty(); });
            EXPECT_EQ(shufflePlays(), dealt ? 1 : 0);
            if (dealt) {
                ASSERT_FALSE(sounds_.calls.empty());
                EXPECT_TRUE(sounds_.calls.back().stop) << "the shuffle still plays";
                EXPECT_GT(elapsedSince(start), 100u);
            }
        }
    }
    installDrawingHooks(&hooks_);
}

TEST_F(Animation, TheDealShowsEachCardAtTheDeckAndGlidesItToItsPlace)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    const QImage plain = gTableBuffer->copy();
    paintBackground();
    fnCopyTableToForm();
    const TDealOrigin origin = fnDealOrigin();
    // FreeCell has no stock or waste: the deck lies on the first free cell.
    EXPECT_EQ(origin.kind, kDealFromReserve);
    const TCardId first = fnPileCardAt(gTableauPiles[0], 0);
    const int dx = gCardWidth / 7, dy = gCardHeight / 7;
    bool turnedUp = false, lifted = false, glided = false;
    watchFrames([&] {
        turnedUp = turnedUp || showsFace(window(), origin.x, origin.y, first);
        lifted = lifted || showsFace(window(), origin.x + dx, origin.y + dy, first);
        glided = glided || (lifted && showsFace(window(), gDragRect.Left, gDragRect.Top, first) &&
                            gDragRect.Left != origin.x + dx);
    });
    platform::Canvas canvas = fnWindowCanvas();
    fnDrawTable(canvas, true);

    EXPECT_TRUE(turnedUp);
    EXPECT_TRUE(glided);
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
}

TEST_F(Animation, WithTheAnimationOffTheDealIsDrawnAtOnce)
{
    fnSetSetting(kDeal_Animation, "N");
    EXPECT_FALSE(hooks_.table.animatesDeal());
    recordFrames();
    const std::uint32_t start = platform::tickCount();
    const QImage plain = dealAnimated(kFreeCell);
    EXPECT_TRUE(frames_.empty());
    EXPECT_EQ(elapsedSince(start), 0u);
    EXPECT_EQ(shufflePlays(), 0);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain)) << differingArea(*gTableBuffer, plain);
    EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
}

TEST_F(Animation, ATableWithNoColumnOrReserveCardsShowsNoDeckAndPlaysNoShuffle)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    for (auto& line : gTableauPiles)
        line.clear();
    for (auto& line : gReservePiles)
        line.clear();
    recordFrames();
    const QImage plain = redealAnimated();
    EXPECT_TRUE(frames_.empty());
    EXPECT_EQ(shufflePlays(), 0);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain)) << differingArea(*gTableBuffer, plain);
    EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
}

TEST_F(Animation, TheDeckLiesOnTheFirstPileOnTheTableInTheOrderOfPreference)
{
    struct Case {
        const char* what;
        std::function<void(TMainGame&)> arrange;
        int kind;
    } const cases[] = {
        {"stock", [](TMainGame&) {}, kDealFromStock},
        {"stock empty, waste holding", [](TMainGame&) { gStockPiles[0].clear(); }, kDealFromWaste},
        {"stock and waste empty", [](TMainGame&) { gStockPiles[0].clear(), gStockPiles[1].clear(); },
         kDealFromStock},
        {"no stock", [](TMainGame& g) { g.SetMazzoX(0, kOffTableStock); }, kDealFromWaste},
        {"no stock, no waste",
         [](TMainGame& g) { g.SetMazzoX(0, kOffTableStock), g.SetMazzoX(1, kOffTableStock); },
         kDealFromReserve},
        {"no stock group, reserve of two",
         [](TMainGame& g) {
             g.SetMazzoX(0, kOffTableStock), g.SetMazzoX(1, kOffTableStock);
             gReservePiles[0] = pile({40, 41});
         },
         kDealFromThirdPile},
        {"nothing but foundations",
         [](TMainGame& g) {
             for (int i = 0; i < 3; ++i)
                 g.SetMazzoX(i, kOffTableStock);
             g.SetAppoggX(0, kOffTableReserve);
         },
         kDealFromFoundation},
        {"columns only",
         [](TMainGame& g) {
             for (int i = 0; i < 3; ++i)
                 g.SetMazzoX(i, kOffTableStock);
             g.SetAppoggX(0, kOffTableReserve);
             g.SetDestX(0, kOffTableFoundation);
         },
         kDealFromColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gStockPiles = {pile({30, 31}), pile({32}), pile({33})};
        gReservePiles[0] = pile({34});
        game_.SetMazzoX(0, 10), game_.SetMazzoY(0, 20);
        game_.SetMazzoX(1, 110), game_.SetMazzoY(1, 20);
        game_.SetMazzoX(2, 210), game_.SetMazzoY(2, 20);
        game_.SetAppoggX(0, 310), game_.SetAppoggY(0, 20);
        game_.SetDestX(0, 410), game_.SetDestY(0, 20);
        gTableauX[0] = 510;
        gTableauY[0] = 200;
        c.arrange(game_);
        const TDealOrigin o = fnDealOrigin();
        EXPECT_EQ(o.kind, c.kind);
        const int expectedX[] = {0, 10, 310, 210, 410, 110, 510};
        EXPECT_EQ(o.x, expectedX[c.kind]);
        EXPECT_EQ(o.y, c.kind == kDealFromColumn ? 200 : 20);
        EXPECT_EQ(fnDealRestoresOrigin(o), c.kind != kDealFromStock || gStockPiles[0].empty());
    }
    // The game that deals from beyond the left edge.
    def(kWordVariant, 46);
    const TDealOrigin o = fnDealOrigin();
    EXPECT_EQ(o.kind, kDealFromColumn);
    EXPECT_EQ(o.x, -78);
    EXPECT_EQ(o.y, 0);
}

TEST_F(Animation, DealtFromColumnOneByRowsItIsDrawnAtTheEndByColumnsCardByCard)
{
    for (const bool byColumns : {false, true}) {
        SCOPED_TRACE(byColumns ? "by columns" : "by rows");
        threeColumns();
        def(24, byColumns ? 1 : 0);
        hooks_.dealt.clear();
        const QImage plain = redealAnimated();
        EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain)) << differingArea(*gTableBuffer, plain);
        EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
        EXPECT_EQ(fnDealOrigin().kind, kDealFromColumn);
        const auto fromColumnOne = std::count_if(hooks_.dealt.begin(), hooks_.dealt.end(),
                                                 [](const std::pair<int, int>& p) { return p.first == 100; });
        EXPECT_EQ(fromColumnOne, byColumns ? 3 : 0);
        EXPECT_EQ(hooks_.dealt.size(), byColumns ? 9u : 6u);
    }
}

TEST_F(Animation, ADeckOnAReserveOrAColumnEndsAsThatPileIsDrawn)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int origin;
    } const cases[] = {
        {"reserve of one card",
         [this] {
             def(369, 1);
             game_.SetAppoggX(0, 500), game_.SetAppoggY(0, 20);
             gReservePiles[0] = pile({20});
         },
         kDealFromReserve},
        {"empty reserve",
         [this] {
             def(369, 1);
             game_.SetAppoggX(0, 500), game_.SetAppoggY(0, 20);
         },
         kDealFromReserve},
        {"jittered column", [] { fnSetSetting(kPiles_TT, "Y"); }, kDealFromColumn},
        {"the game dealing from the left", [] { def(kWordVariant, 46); }, kDealFromColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fnInitPiles();
        fnSetPilesOffTable();
        fnSetSetting(kPiles_TT, "N");
        threeColumns();
        c.arrange();
        EXPECT_EQ(fnDealOrigin().kind, c.origin);
        const QImage plain = redealAnimated();
        EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain)) << differingArea(*gTableBuffer, plain);
        EXPECT_TRUE(platform::samePixels(window(), plain)) << differingArea(window(), plain);
    }
}

} // namespace
