// The main window over a real program folder: start-up, the first showing and activation open
// the game chooser, its OK deals the current game onto the table, the window shows it, and
// closing ends the run in order.

#include "app/main_window.h"
#include "app/main_window_fixture.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "platform/ini_file.h"
#include "support/recording_services.h"
#include "table/card_images.h"
#include "table/card_positions.h"
#include "table/drawing.h"
#include "table/table_view_impl.h"

#include <algorithm>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using MainWindow = test_support::MainWindowTest;

// The window shows the bare table (its background) at this point.
bool showsBackground(const QImage& shot, QPoint at)
{
    return gBackgroundBuffer != nullptr && shot.pixel(at) == gBackgroundBuffer->pixel(at.x(), at.y());
}

TEST_F(MainWindow, TheChoosersOkAtFirstActivationDealsTheCurrentGameAndTheWindowShowsIt)
{
    startProgram();

    EXPECT_TRUE(fnGetRunFlag(rfGameInProgress));
    EXPECT_EQ(fnGetSetting(kGame_name), "Freecell");
    EXPECT_EQ(fnColumnCount(), 8);
    EXPECT_EQ(tableCards(), 52);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Tornvale 2001 6.2")))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(fnGetRunFlag(rfClockRunning));

    int x = 0;
    int y = 0;
    fnTableView().cardPlace("Fila1", false, x, y);
    ASSERT_GT(gCardRect.width(), 0);
    const QImage shot = window->grab().toImage();
    const QPoint inside(x + gCardRect.width() / 2, y + gCardRect.height() / 2);
    ASSERT_TRUE(shot.rect().contains(inside)) << x << "," << y;
    EXPECT_FALSE(showsBackground(shot, inside));
    // Between the columns, below the cards, lies the table.
    EXPECT_TRUE(showsBackground(shot, QPoint(2, shot.height() - 5)));
}

TEST_F(MainWindow, ResizeAfterStartUpLaysTheTableOutAgain)
{
    startProgram();
    int before = 0;
    int y = 0;
    fnTableView().cardPlace("Fila8", false, before, y);

    window->resize(700, 600);
    QApplication::processEvents();
    int after = 0;
    fnTableView().cardPlace("Fila8", false, after, y);
    EXPECT_LT(after, before);
    EXPECT_EQ(tableCards(), 52);
    EXPECT_FALSE(showsBackground(window->grab().toImage(),
                                 QPoint(after + gCardRect.width() / 2, y + gCardRect.height() / 2)));
}

TEST_F(MainWindow, ClosingEndsTheGameAndWritesWhatShutDownKeeps)
{
    startProgram();
    ASSERT_TRUE(fnGetRunFlag(rfGameInProgress));

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(fnGetRunFlag(rfGameInProgress));
    EXPECT_EQ(gMainGame, nullptr); // the globals are freed last
    const platform::IniFile ini = cfg();
    EXPECT_NE(ini.readString("Preference", "AutoPlay", ""), "");
    EXPECT_NE(ini.readString("Preference", "MainWindowState_Maximized", ""), "");
}

// The same pointer: the same shape, and for the program's own cursors the same picture.
bool sameCursor(const QCursor& a, const QCursor& b)
{
    if (a.shape() != b.shape())
        return false;
    return a.shape() != Qt::BitmapCursor ||
           (a.pixmap().toImage() == b.pixmap().toImage() && a.hotSpot() == b.hotSpot());
}

void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The table's pointer follows the Cursor setting from the start, shows the second set while a card
// is dragged and comes back at the release; the standard arrow (10) is the default pointer
// throughout.
class TablePointer : public MainWindow, public testing::WithParamInterface<int> {};

TEST_P(TablePointer, FollowsTheSettingFromTheStartAndTheSecondSetWhileDragging)
{
    const int number = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    ASSERT_TRUE(cfg().writeString("Preference", "Cursor", std::to_string(number)));
    startProgram();
    const QCursor normal = number == 10 ? QCursor() : fnScreenCursor(number);
    const QCursor dragging = number == 10 ? QCursor() : fnScreenCursor(number + 10);
    if (number != 10) {
        ASSERT_FALSE(sameCursor(normal, dragging)) << "the two sets look alike";
    }
    EXPECT_TRUE(sameCursor(window->cursor(), normal)) << "at start-up";

    int x = 0;
    int y = 0;
    fnTableView().cardPlace("Fila1", false, x, y);
    const QPoint on(x + 10, y + 10);
    sendMouse(*window, QEvent::MouseButtonPress, on, Qt::LeftButton);
    ASSERT_NE(gMainGame->DraggedCard, 0);
    sendMouse(*window, QEvent::MouseMove, on + QPoint(40, 60), Qt::LeftButton);
    EXPECT_TRUE(sameCursor(window->cursor(), dragging)) << "while dragging";
    sendMouse(*window, QEvent::MouseButtonRelease, on + QPoint(40, 60), Qt::NoButton);
    EXPECT_EQ(gMainGame->DraggedCard, 0);
    EXPECT_TRUE(sameCursor(window->cursor(), normal)) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(StandardArrowAndRightHand, TablePointer, testing::Values(10, 12));

// ---- Memory 12 on the screen ----

class MemoryOnScreen : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        ASSERT_TRUE(cfg().writeString("Preference", "Game", "121"));
        ASSERT_TRUE(cfg().writeString("Preference", "Game_Name", "Memory 12"));
        startProgram();
        ASSERT_EQ(fnGetSetting(kGame_name), "Memory 12");
        ASSERT_EQ(fnColumnCount(), 3);
    }

    // The cell of row c, place k, in window coordinates.
    static QRect cell(int c, int k)
    {
        return QRect(fnFanRowCardX(k, c), fnGetTableauY(c), gCardRect.width(), gCardRect.height());
    }

    void click(const QRect& at)
    {
        sendMouse(*window, QEvent::MouseButtonPress, at.center(), Qt::LeftButton);
        sendMouse(*window, QEvent::MouseButtonRelease, at.center(), Qt::NoButton);
        QApplication::processEvents();
    }

    // What the window shows on the screen against the table buffer over the rows of cards
    // and the discard pile at their right: "" when alike, else the first pixel that differs.
    std::string screenAgainstBuffer() const
    {
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QRect area = QRect(cell(0, 0).topLeft(), cell(2, 3).bottomRight()).adjusted(-20, -20, 300, 20);
        const int scroll = fnScrollPosition();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!screen.rect().contains(x, y) || !gTableBuffer->rect().contains(x, y + scroll))
                    continue;
                const QRgb shown = screen.pixel(x, y) | 0xff000000u;
                const QRgb held = gTableBuffer->pixel(x, y + scroll) | 0xff000000u;
                if (shown != held)
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return "";
    }
};

// A pair taken away leaves two gaps and every other card at its place, and a miss turns both
// cards back; each time the screen shows what the table buffer holds.
TEST_F(MemoryOnScreen, APairTakenAwayAndATurnBackShowOnTheScreenWhatTheTableHolds)
{
    // The places of the six twin pairs (the same card of both decks).
    struct Place {
        int row, slot;
        TCardId card;
    };
    std::vector<Place> places;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < fnPileCount(gTableauPiles[static_cast<std::size_t>(c)]); ++k)
            places.push_back({c, k, fnPileCardAt(gTableauPiles[static_cast<std::size_t>(c)], k)});
    ASSERT_EQ(places.size(), 12u);
    auto twinOf = [&](const Place& p) {
        for (const Place& o : places)
            if (o.card == p.card + 52 || o.card + 52 == p.card)
                return o;
        return p;
    };
    // A pair whose first card lies before its twin in the same row, so that the cards after
    // the gap are the ones a wrong repaint would move; else any pair.
    Place first = places[0];
    for (const Place& p : places)
        if (twinOf(p).row != p.row && p.slot < 3) {
            first = p;
            break;
        }
    const Place second = twinOf(first);
    ASSERT_NE(second.card, first.card);
    EXPECT_EQ(screenAgainstBuffer(), "") << "after the deal";

    click(cell(first.row, first.slot));
    EXPECT_EQ(screenAgainstBuffer(), "") << "after the first card was turned";
    click(cell(second.row, second.slot));
    EXPECT_EQ(screenAgainstBuffer(), "") << "after the pair was taken";
    for (const Place& p : places) {
        SCOPED_TRACE(p.card);
        const bool taken = p.card == first.card || p.card == second.card;
        const QPoint middle = cell(p.row, p.slot).center();
        EXPECT_EQ(showsBackground(window->grab().toImage(), middle), taken);
        EXPECT_EQ(fnPileCardAt(gTableauPiles[static_cast<std::size_t>(p.row)], p.slot), taken ? 0 : p.card);
    }

    // A miss: two cards that are no pair go face down again.
    std::vector<Place> left;
    for (const Place& p : places)
        if (p.card != first.card && p.card != second.card)
            left.push_back(p);
    Place a = left[0];
    Place b = left[1];
    for (const Place& p : left)
        if (p.card != twinOf(a).card && p.card != a.card) {
            b = p;
            break;
        }
    click(cell(a.row, a.slot));
    click(cell(b.row, b.slot));
    EXPECT_EQ(gMainGame->TurnBackCount, 1);
    EXPECT_TRUE(fnIsFaceDown(a.card));
    EXPECT_TRUE(fnIsFaceDown(b.card));
    EXPECT_EQ(screenAgainstBuffer(), "") << "after the turn-back";

    // Three more pairs, short of the score that ends the game, in rows with gaps already.
    std::vector<TCardId> taken{first.card, second.card};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair + 2));
        const Place* one = nullptr;
        for (const Place& p : places)
            if (std::find(taken.begin(), taken.end(), p.card) == taken.end() && (one == nullptr || p.slot > 0)) {
                one = &p;
                if (p.slot > 0)
                    break;
            }
        ASSERT_NE(one, nullptr);
        const Place two = twinOf(*one);
        click(cell(one->row, one->slot));
        click(cell(two.row, two.slot));
        taken.push_back(one->card);
        taken.push_back(two.card);
        EXPECT_EQ(screenAgainstBuffer(), "");
        const QImage shot = window->grab().toImage();
        for (const Place& p : places) {
            SCOPED_TRACE(p.card);
            const bool gone = std::find(taken.begin(), taken.end(), p.card) != taken.end();
            EXPECT_EQ(showsBackground(shot, cell(p.row, p.slot).center()), gone);
        }
    }
}

TEST(MainWindowClock, ShowsTheTimeSinceTheDealAcrossMidnight)
{
    constexpr double kSecond = 1.0 / (24 * 60 * 60);
    const QString sep = fnElapsedClockText(0, kSecond).mid(1, 1);
    struct Case {
        double start;
        double now;
        const char* shown;
    };
    const Case cases[] = {
        {0.5, 0.5, "0:00:00"},
        {0.5, 0.5 + 75 * kSecond, "0:01:15"},
        {0.25, 0.25 + (3 * 3600 + 4 * 60 + 5) * kSecond, "3:04:05"},
        {1.0 - 10 * kSecond, 10 * kSecond, "0:00:20"}, // begun 23:59:50, now 00:00:10
    };
    for (const Case& c : cases) {
        QString expected = QString::fromLatin1(c.shown);
        expected.replace(QLatin1Char(':'), sep);
        EXPECT_EQ(fnElapsedClockText(c.start, c.now), expected) << c.shown;
    }
}

} // namespace

TEST(CaptionMacros, EachMacroIsReplacedAtItsFirstOccurrenceOnly)
{
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"About [Program]...", "About Tornvale 2001..."},
        {"[Program] and [Program]", "Tornvale 2001 and [Program]"},
        {"[Program_sw]: [GameNum_sw] games, [GameNum_fw] free", "Tornvale 2001: 260 games, 12 free"},
        {"no macros here", "no macros here"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnExpandCaptionMacros(c.text), c.expanded) << c.text;
}
