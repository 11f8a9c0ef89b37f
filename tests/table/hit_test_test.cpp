// Hit testing: the rectangle tests, the pile and card under a point for every fan kind, finding a
// card's place, and the ranking of drop candidates by overlap.

#include "table/card_positions.h"
#include "table/hit_test.h"
#include "table/pile_layout.h"
#include "table_fixture.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::TableTest;

// ---- Rectangle tests ----

struct OverlapCase {
    const char* what;
    QRect moving; // left, top, right, bottom as given
    QRect fixed;
    bool overlap;
    int area;
};

QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

class RectsOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(RectsOverlap, OverlapAndAreaAsTheCornersAndTheScanFindThem)
{
    const OverlapCase c = GetParam();
    const QRect m = c.moving;
    const QRect f = c.fixed;
    EXPECT_EQ(
        fnRectsOverlap(m.left(), m.top(), m.right(), m.bottom(), f.left(), f.top(), f.right(), f.bottom()),
        c.overlap);
    EXPECT_EQ(
        fnOverlapArea(m.left(), m.top(), m.right(), m.bottom(), f.left(), f.top(), f.right(), f.bottom()),
        c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectsOverlap,
    testing::Values(
        OverlapCase{"top-left corner inside", edges(50, 60, 121, 156), edges(10, 20, 81, 116), true, 31 * 56},
        OverlapCase{"bottom-right corner inside", edges(0, 0, 71, 96), edges(30, 40, 101, 136), true,
                    41 * 56},
        OverlapCase{"top-right corner inside", edges(0, 50, 71, 146), edges(30, 40, 101, 136), true, 41 * 86},
        OverlapCase{"bottom-left corner inside", edges(50, 0, 121, 96), edges(30, 40, 101, 136), true,
                    51 * 56},
        OverlapCase{"touching edges", edges(81, 20, 152, 116), edges(10, 20, 81, 116), true, 0},
        // A run 200 tall straddling a card with its left edge inside: the scan meets the card
        // and the run's whole height counts.
        OverlapCase{"tall run straddling", edges(30, 0, 101, 200), edges(10, 60, 81, 156), true, 51 * 200},
        OverlapCase{"tall run, right edge inside", edges(0, 0, 40, 200), edges(10, 60, 81, 156), true,
                    30 * 200},
        // Wider than the card on both sides: neither side lies over it.
        OverlapCase{"wider on both sides", edges(0, 0, 120, 200), edges(10, 60, 81, 156), false, 0},
        OverlapCase{"apart", edges(200, 0, 271, 96), edges(10, 20, 81, 116), false, 0},
        // The scan steps by 50 from the top: a card 60 to 80 is missed by a run from 0 to 100.
        OverlapCase{"between scan steps", edges(30, 0, 101, 100), edges(10, 60, 81, 80), false, 0}),
    [](const testing::TestParamInfo<OverlapCase>& p) {
        std::string name = p.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '-' || ch == ',')
                ch = '_';
        return name;
    });

// ---- A table set by hand ----

class HitTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        setFanSteps();
        def(kWordTableauFan, 1);
        def(4, 3);
        def(5, 3);
    }
    static void column(int i, int x, int y, std::initializer_list<TCardId> cards)
    {
        gTableauX[static_cast<std::size_t>(i)] = static_cast<TWord>(x);
        gTableauY[static_cast<std::size_t>(i)] = static_cast<TWord>(y);
        gTableauPiles[static_cast<std::size_t>(i)] = pile(cards);
    }
    void foundation(int j, int x, int y, std::initializer_list<TCardId> cards)
    {
        game_.SetDestX(j, x);
        game_.SetDestY(j, y);
        gFoundationPiles[static_cast<std::size_t>(j)] = pile(cards);
    }
    void reserve(int j, int x, int y, std::initializer_list<TCardId> cards)
    {
        game_.SetAppoggX(j, x);
        game_.SetAppoggY(j, y);
        gReservePiles[static_cast<std::size_t>(j)] = pile(cards);
    }
    void stockPile(int i, int x, int y, std::initializer_list<TCardId> cards)
    {
        game_.SetMazzoX(i, x);
        game_.SetMazzoY(i, y);
        gStockPiles[static_cast<std::size_t>(i)] = pile(cards);
    }
    static TPileHit at(int x, int y) { return fnFindPileAtPoint(QPoint(x, y)); }
};

// ---- The card of one pile under a point, by fan kind ----

struct Probe {
    int x;
    int y;
    TCardId card; // 0: none
    int cardX;
    int cardY;
};

struct KindCase {
    int kind;
    std::vector<Probe> probes;
};

class CardAtPoint : public HitTest, public testing::WithParamInterface<KindCase> {};

// Column 1 at (100, 100): cards 1-3 face down under 4 and 5 face up. With the steps above the
// vertical kinds place them at y 100, 104, 108, 112, 130 and the horizontal ones spread
// them by 4, 4, 4, 12 (kind 2), 7 (kind 6), 77 (kind 4) or leftwards (kind 10).
TEST_P(CardAtPoint, AnswersTheCardWhoseBandHoldsThePoint)
{
    const KindCase c = GetParam();
    def(kWordTableauFan, c.kind);
    def(43, 5);
    def(kWordColumns, 1);
    column(0, 100, 100, {1, 2, 3, 4, 5});
    for (TCardId id : {1, 2, 3})
        faceDown(id);
    if (c.kind == 12 || c.kind == 8) {
        // Card 1 face down, a gap (a slot separator for kind 8), cards 2 and 3 face up.
        column(0, 100, 100, {1, 0, 2, 3});
        fnSetCardFace(gCardTable, 2, kFaceUp);
        fnSetCardFace(gCardTable, 3, kFaceUp);
    }
    for (const Probe& p : c.probes) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        int cx = -1;
        int cy = -1;
        const TCardId card = fnCardInPileAtPoint("Fila", gTableauPiles[0], 0, p.x, p.y, cx, cy);
        EXPECT_EQ(card, p.card);
        if (p.card >= 1)
            EXPECT_EQ(QPoint(cx, cy), QPoint(p.cardX, p.cardY));
        else
            EXPECT_EQ(cy, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CardAtPoint,
    testing::Values(
        KindCase{1,
                 {{110, 102, 1, 100, 100},
                  {110, 106, 2, 100, 104},
                  {110, 110, 3, 100, 108},
                  {110, 120, 4, 100, 112},
                  {110, 200, 5, 100, 130},
                  {110, 227, 0, 0, 0},
                  {110, 90, 0, 0, 0}}},
        // Squared piles answer their top card, at the pile's place, wherever they are hit.
        KindCase{3, {{110, 102, 5, 100, 100}, {110, 150, 5, 100, 100}}},
        KindCase{5, {{110, 101, 1, 100, 100}, {110, 104, 2, 100, 103}, {110, 150, 5, 100, 112}}},
        KindCase{7, {{110, 110, 1, 100, 100}, {110, 150, 5, 100, 118}}},
        // Gaps of kind 12 take a face-up step and answer nothing.
        KindCase{
            12,
            {{110, 102, 1, 100, 100}, {110, 110, 0, 0, 0}, {110, 130, 2, 100, 122}, {110, 200, 3, 100, 140}}},
        KindCase{2,
                 {{102, 150, 1, 100, 100},
                  {106, 150, 2, 104, 100},
                  {118, 150, 4, 112, 100},
                  {150, 150, 5, 124, 100},
                  {196, 150, 0, 0, 0}}},
        // Side by side: the gap between two cards is no card.
        KindCase{
            4,
            {{150, 150, 1, 100, 100}, {174, 150, 0, 0, 0}, {200, 150, 2, 177, 100}, {420, 150, 5, 408, 100}}},
        KindCase{6, {{103, 150, 1, 100, 100}, {117, 150, 3, 114, 100}, {150, 150, 5, 128, 100}}},
        // Leftward fans: only the top card can be hit.
        KindCase{10, {{80, 150, 5, 76, 100}, {140, 150, 5, 76, 100}, {160, 150, 0, 0, 0}}},
        // Row-wrapped, five slots a row: card 1 in slot 0, cards 2 and 3 in slot 1 (the lowest
        // answers).
        KindCase{8, {{120, 150, 1, 100, 100}, {190, 150, 2, 183, 100}, {300, 150, 0, 0, 0}}},
        KindCase{9, {{120, 150, 1, 100, 100}, {180, 150, 2, 173, 100}, {400, 150, 5, 392, 100}}}),
    [](const testing::TestParamInfo<KindCase>& p) { return "kind" + std::to_string(p.param.kind); });

TEST_F(HitTest, EmptyPileTextOrAPileOffTheTableAnswersNothing)
{
    int cx = 0;
    int cy = 7;
    EXPECT_EQ(fnCardInPileAtPoint("Fila", "", 0, 0, 0, cx, cy), 0);
    EXPECT_EQ(cy, 0);
    // Column 1 keeps its off-table preset: no band reaches a point near it.
    gTableauPiles[0] = pile({1, 2});
    EXPECT_EQ(fnCardInPileAtPoint("Fila", gTableauPiles[0], 0, -10000, -9990, cx, cy), 0);
    EXPECT_EQ(fnCardInPileAtPoint("Fila", gTableauPiles[0], 45, 0, 0, cx, cy), 0);
    EXPECT_EQ(fnCardInPileAtPoint("Dest", gTableauPiles[0], 0, 0, 0, cx, cy), 0);
}

// ---- The pile under a point ----

TEST_F(HitTest, StockGroupAndFoundationsAreNamedEvenWhenEmpty)
{
    def(kWordFoundations, 1);
    def(kWordColumns, 1);
    stockPile(0, 10, 10, {});
    stockPile(1, 90, 10, {7, 8});
    stockPile(2, 170, 10, {});
    foundation(0, 300, 10, {});
    column(0, 10, 200, {});
    EXPECT_EQ(at(20, 20).name, kStockName);
    EXPECT_EQ(at(20, 20).card, 0);
    const TPileHit waste = at(161, 106);
    EXPECT_EQ(waste.name, kWasteName);
    EXPECT_EQ(waste.card, 8);
    EXPECT_EQ(waste.rect, edges(90, 10, 161, 106));
    EXPECT_EQ(at(180, 20).name, kThirdPileStockName);
    EXPECT_EQ(at(310, 20).name, "Dest1");
    // An empty column names nothing.
    const TPileHit none = at(20, 220);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.rect, QRect());
    int card = 0;
    int l = 1;
    int t = 1;
    int r = 1;
    int b = 1;
    std::string name = "x";
    fnPileAtPoint(20, 220, card, l, t, r, b, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(l + t + r + b, 0);
}

// Piles that were never placed keep presets just below -10000; a point there finds nothing.
TEST_F(HitTest, PilesOffTheTableAreNeverHit)
{
    def(kWordFoundations, 4);
    def(kWordColumns, 4);
    def(kWordReserves, 2);
    gFoundationPiles[0] = pile({1});
    gTableauPiles[0] = pile({2});
    gReservePiles[0] = pile({3});
    for (const QPoint p : {QPoint(-9995, -9995), QPoint(-9990, -9980), QPoint(-9970, -9960), QPoint(0, 0)})
        EXPECT_EQ(at(p.x(), p.y()).name, "") << p.x();
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    EXPECT_FALSE(fnLocateCard(1, l, t, r, b));
    EXPECT_FALSE(fnLocateCard(2, l, t, r, b));
    EXPECT_FALSE(fnLocateCard(3, l, t, r, b));
}

TEST_F(HitTest, SideBySideGapFallsThroughToTheColumnsBefore)
{
    def(kWordTableauFan, 4);
    def(kWordColumns, 2);
    column(0, 10, 200, {1, 2, 3, 4}); // cards at x 10, 87, 164, 241
    column(1, 100, 200, {5, 6});      // cards at x 100, 177
    // In column 2's rectangle, between its two cards: column 1's third card lies there.
    const TPileHit hit = at(175, 250);
    EXPECT_EQ(hit.name, "Fila1");
    EXPECT_EQ(hit.card, 3);
    EXPECT_EQ(hit.rect, edges(164, 200, 235, 296));
    EXPECT_EQ(at(200, 250).name, "Fila2");
    EXPECT_EQ(at(200, 250).card, 6);
}

TEST_F(HitTest, LeftwardAndSquaredColumnsAnswerTheirTopCard)
{
    def(kWordTableauFan, 10);
    def(kWordColumns, 1);
    column(0, 300, 200, {1, 2, 3}); // top card at 300 - 24
    EXPECT_EQ(at(290, 250).card, 3);
    // The uncovered strip of the bottom card ends the search without a card.
    EXPECT_EQ(at(360, 250).name, "");
    def(kWordTableauFan, 3);
    EXPECT_EQ(at(310, 210).card, 3);
    EXPECT_EQ(at(310, 210).rect, edges(300, 200, 371, 296));
}

TEST_F(HitTest, ReserveHitReachesDownToItsBottom)
{
    def(kWordReserves, 2);
    def(5, 1);
    reserve(0, 500, 100, {1, 2, 3}); // cards at y 100, 118, 136
    reserve(1, 600, 100, {});
    const TPileHit low = at(510, 110);
    EXPECT_EQ(low.name, "Appogg1");
    EXPECT_EQ(low.card, 1);
    EXPECT_EQ(low.rect, edges(500, 100, 571, 136 + 96));
    EXPECT_EQ(at(510, 130).rect, edges(500, 118, 571, 136 + 96));
    // Where any reserve card may be taken, the rectangle is the card's alone.
    def(14, -11);
    EXPECT_EQ(at(510, 110).rect, edges(500, 100, 571, 196));
    // An empty reserve is not named.
    EXPECT_EQ(at(610, 110).name, "");
}

TEST_F(HitTest, FoundationsByTheirFanKind)
{
    def(kWordFoundations, 2);
    foundation(0, 300, 10, {1, 2, 3});
    foundation(1, 400, 10, {});
    def(4, 1); // vertical: the top card's rectangle, from the bottom up
    EXPECT_EQ(at(310, 140).rect, edges(300, 46, 371, 142));
    EXPECT_EQ(at(310, 140).card, 3);
    def(4, 2); // horizontal: from the top card's x
    EXPECT_EQ(at(340, 20).rect, edges(324, 10, 395, 106));
    EXPECT_EQ(at(310, 20).name, "");
}

TEST_F(HitTest, LocateFindsTheCardsAClickCanReach)
{
    def(kWordFoundations, 1);
    def(kWordColumns, 2);
    def(kWordReserves, 1);
    stockPile(0, 10, 10, {40, 41, 42});
    foundation(0, 300, 10, {1, 2});
    column(0, 10, 200, {3, 4, 5}); // vertical: top card at y 236
    reserve(0, 500, 10, {6});
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    // Anywhere in the stock.
    EXPECT_TRUE(fnLocateCard(41, l, t, r, b));
    EXPECT_EQ(edges(l, t, r, b), edges(10, 10, 81, 106));
    EXPECT_TRUE(fnLocateCard(2, l, t, r, b));
    EXPECT_EQ(edges(l, t, r, b), edges(300, 10, 371, 106));
    EXPECT_TRUE(fnLocateCard(5, l, t, r, b));
    EXPECT_EQ(edges(l, t, r, b), edges(10, 236, 81, 332));
    EXPECT_TRUE(fnLocateCard(6, l, t, r, b));
    // A covered card of a fan is not found.
    EXPECT_FALSE(fnLocateCard(3, l, t, r, b));
    EXPECT_EQ(l + t + r + b, 0);
    EXPECT_FALSE(fnLocateCard(1, l, t, r, b));
    // Side by side every card is reached.
    def(kWordTableauFan, 4);
    EXPECT_TRUE(fnLocateCard(3, l, t, r, b));
    EXPECT_EQ(edges(l, t, r, b), edges(10, 200, 81, 296));
    EXPECT_TRUE(fnLocateCard(4, l, t, r, b));
    EXPECT_EQ(l, 87);
    // Fanned rows: the card where it lies.
    def(kWordTableauFan, 9);
    column(1, 10, 400, {7, 8, 9});
    EXPECT_TRUE(fnLocateCard(8, l, t, r, b));
    EXPECT_EQ(edges(l, t, r, b), edges(83, 400, 154, 496));
}

// ---- Drop candidates ----

using Candidates = std::vector<std::pair<int, int>>; // (kind, index), best first

struct DropCase {
    const char* what;
    QRect drag;
    Candidates expected;
};

class DropTargets : public HitTest, public testing::WithParamInterface<DropCase> {
protected:
    // Foundations at (400, 10) and (480, 10), a reserve at (400, 300), columns of one card at
    // (10, 200) and (90, 200) and an empty one at (170, 200), the waste at (600, 10).
    void SetUp() override
    {
        HitTest::SetUp();
        def(kWordFoundations, 2);
        def(kWordReserves, 1);
        def(kWordColumns, 3);
        def(kWordStockGroup, 2);
        foundation(0, 400, 10, {1});
        foundation(1, 480, 10, {});
        reserve(0, 400, 300, {});
        column(0, 10, 200, {20});
        column(1, 90, 200, {21});
        column(2, 170, 200, {});
        stockPile(0, 700, 10, {30});
        stockPile(1, 600, 10, {31});
    }
};

Candidates ranked(const QRect& r)
{
    Candidates out;
    for (const TDropTarget& t : fnRankDropTargets(r))
        out.emplace_back(t.kind, t.index);
    return out;
}

TEST_P(DropTargets, RankedByAreaThenKindThenIndex)
{
    const DropCase c = GetParam();
    EXPECT_EQ(ranked(c.drag), c.expected);
    int k[4] = {-7, -7, -7, -7};
    int i[4] = {-7, -7, -7, -7};
    const QRect d = c.drag;
    EXPECT_EQ(fnFindDropTargets(d.left(), d.top(), d.right(), d.bottom(), k[0], i[0], k[1], i[1], k[2], i[2],
                                k[3], i[3]),
              !c.expected.empty());
    for (std::size_t n = 0; n < 4; ++n) {
        if (n < c.expected.size())
            EXPECT_EQ(std::make_pair(k[n], i[n]), c.expected[n]) << n;
        else
            EXPECT_EQ(std::make_pair(k[n], i[n]), std::make_pair(-7, -7)) << "pair " << n << " written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropTargets,
    testing::Values(DropCase{"exactly over a foundation", edges(400, 10, 471, 106), {{5, 0}}},
                    // 71 x 48 over each: the reserve outranks the foundation.
                    DropCase{"reserve before foundation", edges(400, 58, 471, 348), {{6, 0}, {5, 0}}},
                    // 31 x 96 over each column: the higher index first.
                    DropCase{"higher column first", edges(50, 200, 121, 296), {{4, 1}, {4, 0}}},
                    DropCase{"larger area first", edges(20, 210, 91, 306), {{4, 0}, {4, 1}}},
                    // Touching foundation 1's right edge: area 0, still a candidate.
                    DropCase{"touching counts", edges(471, 10, 542, 106), {{5, 1}, {5, 0}}},
                    DropCase{"empty column by its place", edges(170, 200, 241, 296), {{4, 2}}},
                    DropCase{"waste", edges(600, 10, 671, 106), {{2, 1}}},
                    // Wider than foundation 1 on both sides: only foundation 2 is covered.
                    DropCase{"wider on both sides", edges(390, 0, 481, 120), {{5, 1}}},
                    DropCase{"nothing", edges(800, 500, 871, 596), {}}),
    [](const testing::TestParamInfo<DropCase>& p) {
        std::string name = p.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(DropTargets, AtMostFourAndLargeAreasKeptWhole)
{
    // Six foundations one under the other and a run over all of them: five overlap, four are
    // kept. Foundations 2-6 are met by the scan with the run's whole height (71 x 600, beyond
    // 16 bits), foundation 1 by its corner (71 x 96).
    def(kWordFoundations, 6);
    for (int j = 0; j < 6; ++j)
        foundation(j, 400, j * 100, {});
    reserve(0, 900, 900, {});
    const std::vector<TDropTarget> t = fnRankDropTargets(edges(400, 0, 471, 600));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].area, 71 * 600);
    for (std::size_t n = 0; n < 4; ++n)
        EXPECT_EQ(std::make_pair(t[n].kind, t[n].index), std::make_pair(5, 5 - static_cast<int>(n)));
}

TEST_F(DropTargets, WasteThatIsNoTargetOrOffTheTable)
{
    def(354, 4);
    EXPECT_TRUE(ranked(edges(600, 10, 671, 106)).empty());
    def(354, 0);
    game_.SetMazzoX(1, kOffTableStock);
    EXPECT_TRUE(ranked(edges(-10000, 10, -9929, 106)).empty());
}

TEST_F(DropTargets, FannedRowsOfferEveryCardAndRowWrappedPilesNone)
{
    def(kWordTableauFan, 9);
    column(0, 10, 200, {20, 22, 23}); // cards at x 10, 83, 156
    // Over cards 2 and 3 of column 1 (54 and 15 pixels wide) and column 2's card (61): one key
    // per card.
    EXPECT_EQ(ranked(edges(100, 200, 171, 296)), (Candidates{{4, 1}, {4, 0}, {4, 0}}));
    // An empty column of rows offers nothing.
    column(0, 10, 200, {20});
    EXPECT_TRUE(ranked(edges(170, 200, 241, 296)).empty());
    def(kWordTableauFan, 8);
    EXPECT_TRUE(ranked(edges(10, 200, 81, 296)).empty());
}

} // namespace
