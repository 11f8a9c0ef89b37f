// The sortable grid: header clicks that sort numbers, texts and dates with ties kept in order, the
// direction switch, secondary keys, the alignment letters, the header's shortened texts, the
// banded rows and the current row, rows cleared, moved and filtered, type-ahead, row marks and
// the column widths fitted to their texts.

#include "app/sortable_grid.h"
#include "platform/text.h"
#include "support/recording_services.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test gets its own visible grid. The helpers speak in grid rows, where row 0 is the header
// and the data starts at row 1; model indexes start at 0 with the first data row, so the helpers
// subtract one when they ask for a cell's rectangle.
class SortGrid : public test_support::WithServices {
protected:
    std::unique_ptr<TSortGrid> grid;

    void SetUp() override
    {
        WithServices::SetUp();
        grid = std::make_unique<TSortGrid>();
        grid->resize(420, 300);
        // A hidden grid refuses to sort, so the tests need it shown; the fixed size above also
        // settles how many rows are in view.
        grid->show();
    }
    void TearDown() override
    {
        // Released here by hand because the member would otherwise live until the fixture is
        // destroyed, after the services have been torn down.
        grid.reset();
        WithServices::TearDown();
    }

    // Header "A", "B", ... and the rows below it.
    void fill(const Rows& rows)
    {
        // The first row sets the column count, so there must be at least one row and no later row
        // may be shorter: the cells are read below without a bounds check. Sort options are not
        // touched, so a direction set before a second fill still holds after it.
        const int cols = static_cast<int>(rows.front().size());
        grid->SetColCount(cols);
        grid->SetRowCount(static_cast<int>(rows.size()) + 1);
        for (int c = 0; c < cols; ++c)
            grid->SetCells(c, 0, std::string(1, static_cast<char>('A' + c)));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCells(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
    }
    // Gives the data cells in their present display order, header left out, so a comparison with a
    // list checks both the order and the number of rows.
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> texts;
        for (int r = 1; r < grid->RowCount(); ++r)
            texts.push_back(grid->Cells(c, r));
        return texts;
    }

    // Without a point, or with a negative x, the event lands in the middle of the section, well
    // away from the edges where sizing starts. It goes to the viewport, which is where a Qt header
    // receives its mouse input, and is handled before the call returns.
    void mouseOnHeader(QEvent::Type type, int col, Qt::MouseButton button, QPoint at = QPoint(-1, -1))
    {
        QHeaderView* header = grid->horizontalHeader();
        if (at.x() < 0)
            at = QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        // Qt reports the button that changed apart from the buttons still held, so a release names
        // its button but holds none.
        QMouseEvent event(type, QPointF(at), header->viewport()->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &event);
    }
    void clickHeader(int col, Qt::MouseButton button = Qt::LeftButton)
    {
        mouseOnHeader(QEvent::MouseButtonPress, col, button);
        mouseOnHeader(QEvent::MouseButtonRelease, col, button);
    }
    void mouseOnRow(QEvent::Type type, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The row has to be scrolled into view, or its rectangle lies outside the viewport and the
        // click misses it.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 0)).center();
        QMouseEvent event(type, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    void type(char c)
    {
        const QString text(QChar::fromLatin1(c));
        // Qt's letter codes run on from Key_A and are the same for both cases, so the case travels
        // in the text alone: 'm' and 'M' both give Key_A + 12. The helper is meant for letters.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (std::toupper(c) - 'A'), Qt::NoModifier, text);
        QApplication::sendEvent(grid.get(), &press);
    }
    // The grab covers the whole widget, header included, so the viewport point is mapped to the
    // grid first. It lies three pixels in from the right edge at mid height, away from any short
    // text at the left.
    QColor pixelInCell(int col, int row)
    {
        const QImage image = grid->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
        const QPoint at = grid->viewport()->mapTo(grid.get(), QPoint(cell.right() - 3, cell.center().y()));
        return image.pixelColor(at);
    }
};

TEST_F(SortGrid, AHeaderClickSortsNumbersByValueAndTheNextClickReversesThem)
{
    fill({{"100", "a"}, {"9", "b"}, {"10", "c"}});
    // Set against the expected result, so that the ascending order must come from the click and
    // not from a default.
    grid->SortOptions.SortDirection = sdDescending;
    clickHeader(0);
    // As texts the order would be 10, 100, 9; by value it is 9, 10, 100.
    EXPECT_EQ(column(0), (std::vector<std::string>{"9", "10", "100"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"b", "c", "a"})) << "rows move whole";
    EXPECT_EQ(grid->SortOptions.SortDirection, sdAscending);
    EXPECT_EQ(grid->SortOptions.SortCol(), 0);
    clickHeader(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"100", "10", "9"}));
    clickHeader(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"9", "10", "100"}));
    // Another column starts ascending; a right click always sorts descending.
    clickHeader(0);
    // Four clicks have left column 0 descending, which shows that the direction is not carried
    // over to the next column.
    clickHeader(1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"a", "b", "c"}));
    // Done twice to show that a repeated right click does not toggle as a left click does.
    for (int i = 0; i < 2; ++i) {
        clickHeader(0, Qt::RightButton);
        EXPECT_EQ(column(0), (std::vector<std::string>{"100", "10", "9"}));
        EXPECT_EQ(grid->SortOptions.SortDirection, sdDescending);
    }
    // The detected style lasts for one sort only.
    EXPECT_EQ(grid->SortOptions.SortStyle, ssAutomatic);
}

TEST_F(SortGrid, APressOnOneHeaderReleasedOnAnotherOrOnASizingEdgeDoesNotSort)
{
    fill({{"2", "x"}, {"1", "y"}});
    mouseOnHeader(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // The column is remembered between press and release, and the release resets it to -1 whether
    // or not a sort follows.
    EXPECT_EQ(grid->PressedHeaderCol(), 0) << "the pressed header shows inverted";
    mouseOnHeader(QEvent::MouseButtonRelease, 1, Qt::LeftButton);
    EXPECT_EQ(grid->PressedHeaderCol(), -1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"2", "1"}));

    grid->SetOptions(grid->Options() | goColSizing);
    QHeaderView* header = grid->horizontalHeader();
    // One pixel inside the left edge of column 1, where the border with column 0 is dragged. Press
    // and release name the same column here, so the position alone sets this apart from a click.
    const QPoint edge(header->sectionViewportPosition(1) + 1, header->height() / 2);
    mouseOnHeader(QEvent::MouseButtonPress, 1, Qt::LeftButton, edge);
    mouseOnHeader(QEvent::MouseButtonRelease, 1, Qt::LeftButton, edge);
    EXPECT_EQ(column(0), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"x", "y"}));
}

TEST_F(SortGrid, EqualKeysKeepTheirOrderInBothDirections)
{
    fill({{"5", "first"}, {"3", "a"}, {"5", "second"}, {"3", "b"}, {"5", "third"}});
    grid->SortByColumn(0);
    EXPECT_EQ(column(1), (std::vector<std::string>{"a", "b", "first", "second", "third"}));
    grid->SortOptions.SortDirection = sdDescending;
    grid->SortByColumn(0);
    // Descending swaps the groups of 3 and 5 but not the rows within them. Simply reversing the
    // ascending result would give third, second, first, b, a.
    EXPECT_EQ(column(1), (std::vector<std::string>{"first", "second", "third", "a", "b"}));

    // Texts equal but for case are ties unless case counts, then they sort byte-wise.
    fill({{"b"}, {"B"}, {"a"}, {"A"}});
    // The direction is still descending from the sort above, since filling the grid leaves the
    // options alone.
    grid->SortOptions.SortDirection = sdAscending;
    grid->SortByColumn(0);
    // "a" was in row 3 and "A" in row 4, so as ties they keep that order; likewise "b" before "B".
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "A", "b", "B"}));
    grid->SortOptions.SortCaseSensitive = true;
    grid->SortByColumn(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"A", "B", "a", "b"}));
}

TEST_F(SortGrid, MixedTextsSortByteWiseAndEmptyNumbersComeFirst)
{
    fill({{"abc"}, {"12"}, {"Abd"}, {"100"}});
    EXPECT_EQ(grid->DetectSortStyle(0), ssNormal);
    grid->SortByColumn(0);
    // One text that is no number makes the whole column text, so "100" precedes "12" because '0'
    // is below '2'. Case is ignored here: "abc" comes before "Abd" on the third letter, although
    // 'A' is the smaller byte.
    EXPECT_EQ(column(0), (std::vector<std::string>{"100", "12", "abc", "Abd"}));

    fill({{"7"}, {""}, {"-3"}, {"  "}, {"0.5"}});
    // Neither the empty cell nor the blank one keeps the column from being taken as numeric.
    EXPECT_EQ(grid->DetectSortStyle(0), ssNumeric);
    grid->SortByColumn(0);
    // A blank that is not empty does not convert and stays where the others leave it.
    EXPECT_EQ(column(0).front(), "");
    const std::vector<std::string> numbers = {"-3", "0.5", "7"};
    // The blank cell has no fixed place, so the numbers are picked out and their order among
    // themselves is checked alone.
    std::vector<std::string> seen;
    for (const std::string& t : column(0))
        if (t == "-3" || t == "0.5" || t == "7")
            seen.push_back(t);
    EXPECT_EQ(seen, numbers);
}

TEST_F(SortGrid, DatesInTheShortFormatSortByDayWithEmptyCellsFirst)
{
    // A default-built QLocale copies the current default. That default is shared by the whole
    // process, so it is put back at the end, or later tests would read dates in the American
    // format.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // M/d/yy
    // The expected order places 1/2/99 in 1999, before the dates of 2019 and 2020, and 1/2/30 in
    // 2030, after them. 2/29/2020 is accepted because 2020 is a leap year.
    fill({{"12/1/2020"}, {""}, {"3/15/2019"}, {"1/2/30"}, {"1/2/99"}, {"2/29/2020"}});
    EXPECT_EQ(grid->DetectSortStyle(0), ssDateTime);
    grid->SortByColumn(0);
    // Two-digit years lie within the 50 years before this one and the 49 after.
    EXPECT_EQ(column(0),
              (std::vector<std::string>{"", "1/2/99", "3/15/2019", "2/29/2020", "12/1/2020", "1/2/30"}));
    // A single impossible date is enough to turn the whole column back to text.
    fill({{"2/30/2020"}, {"1/2/2020"}});
    EXPECT_EQ(grid->DetectSortStyle(0), ssNormal) << "no 30th of February";
    QLocale::setDefault(saved);
}

TEST_F(SortGrid, TheTextConversionsOfTheSort)
{
    // The value counts only where the conversion is expected to succeed; for failures it is a
    // filler and is not compared.
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case numbers[] = {{" 12 ", true, 12}, {"+3", true, 3},     {"-0.5", true, -0.5}, {".5", true, 0.5},
                            {"5.", true, 5},    {"1e3", true, 1000}, {"", false, 0},       {"abc", false, 0},
                            {"1,5", false, 0},  {"1e", false, 0},    {"--1", false, 0},    {"inf", false, 0},
                            {"0x10", false, 0}, {".", false, 0},     {"1 2", false, 0}};
    for (const Case& c : numbers) {
        // No row of either table expects -1, so a conversion that reports success without storing
        // a result is caught.
        double v = -1;
        EXPECT_EQ(fnSortTextToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // Times are fractions of a day: 9:05 is 545 minutes or 32700 seconds, and 32700 / 86400 is
    // about 0.378. Midnight written as 12:00 AM gives 0, and 1:30 pm counts as 13:30.
    const Case times[] = {{"9:05", true, (9 * 60 + 5) * 60 / 86400.0},
                          {"23:59:59", true, 86399 / 86400.0},
                          {"12:00 AM", true, 0},
                          {"1:30 pm", true, (13 * 60 + 30) * 60 / 86400.0},
                          {"24:00", false, 0},
                          {"13:00 PM", false, 0},
                          {"9", false, 0},
                          {"9:60", false, 0}};
    for (const Case& c : times) {
        double v = -1;
        EXPECT_EQ(fnSortTextToTime(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    TSortOptions options;
    // The number beside the text is the row, which settles ties. The earlier time has the later
    // row, so a comparison that fell through to the rows would give the opposite sign.
    const TSortedItem early{"9:05", 2};
    const TSortedItem late{"18:00", 1};
    EXPECT_LT(fnSortCompare(early, late, ssTime, options, 50), 0);
    EXPECT_GT(fnSortCompare(early, late, ssNormal, options, 50), 0) << "as texts \"9\" follows \"1\"";
    options.SortDirection = sdDescending;
    EXPECT_GT(fnSortCompare(early, late, ssTime, options, 50), 0);
    // Texts that do not convert are equal: the earlier row first, in either direction.
    EXPECT_GT(fnSortCompare({"x", 4}, {"y", 3}, ssNumeric, options, 50), 0);
}

TEST_F(SortGrid, AChosenStyleThatTheTextsDoNotFitStillSortsEveryRow)
{
    Rows rows;
    // Every third text, 14 of the 40, does not convert, and the other 26 are distinct numbers in
    // scrambled order. Since unconvertible texts compare as equal to others, the comparison is not
    // a consistent ordering, and the sort must still end without losing or doubling a row.
    for (int i = 0; i < 40; ++i)
        rows.push_back({i % 3 == 0 ? "x" + std::to_string(i) : std::to_string((i * 37) % 41)});
    fill(rows);
    std::vector<std::string> before = column(0);
    grid->SortOptions.SortStyle = ssNumeric;
    grid->SortByColumn(0);
    std::vector<std::string> after = column(0);
    // A style set by the caller stays after the sort, unlike a detected one, which falls back to
    // automatic.
    EXPECT_EQ(grid->SortOptions.SortStyle, ssNumeric);
    // Both lists are put into the same order first, so the check is about which texts are there
    // and not about where they ended up.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(SortGrid, SecondaryColumnsOrderTheTiesEachByItsOwnKind)
{
    fill({{"b", "100", "r1"}, {"b", "9", "r2"}, {"a", "10", "r3"}, {"a", "9", "r4"}});
    grid->SecondaryIndex = "0";
    grid->SortByColumn(1);
    // The two rows with 9 tie, and column 0 decides: r4 has "a" and r2 has "b". Then follow 10 and
    // 100.
    EXPECT_EQ(column(2), (std::vector<std::string>{"r4", "r2", "r3", "r1"}));
    // The grid has no column 9 and "x" is no number; neither disturbs the valid entry before them.
    // Column 1 still compares as numbers, so 9 precedes 10 and 100 within the ties.
    grid->SecondaryIndex = "1, 9, x";
    grid->SortByColumn(0);
    EXPECT_EQ(column(2), (std::vector<std::string>{"r4", "r3", "r2", "r1"}));
    EXPECT_EQ(grid->SortOptions.SortCol(), 0);
}

TEST_F(SortGrid, TheCurrentRowKeepsItsNumberAndTheSelectCheckSeesItsNewCells)
{
    fill({{"c"}, {"a"}, {"b"}});
    // Focused before the handler is set, so this move is not recorded in the list.
    grid->FocusCell(0, 2);
    std::vector<std::string> asked;
    grid->OnSelectCell = [&](int col, int row, bool& canSelect) {
        asked.push_back(grid->Cells(col, row));
        canSelect = true;
    };
    int began = 0;
    int ended = 0;
    grid->OnBeginSort = [&](int) { ++began; };
    grid->OnEndSort = [&](int) { ++ended; };
    grid->SortByColumn(0);
    EXPECT_EQ(grid->Row(), 2);
    // Row 2 held "a" before the sort and holds "b" after it. Reading "b" inside the handler shows
    // that the cells had already moved, and the single entry that it was asked once.
    EXPECT_EQ(asked, (std::vector<std::string>{"b"}));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);

    // Hidden, the grid does not sort.
    grid->hide();
    // Without the changed direction a sort would leave a, b, c as they are and could not be
    // noticed.
    grid->SortOptions.SortDirection = sdDescending;
    grid->SortByColumn(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SortGrid, TextOffsetsFollowTheAlignmentLettersBeforeTheFormat)
{
    TCellFormat format;
    // The numbers below follow from these sizes: left and top keep 2 pixels, centred is (50 - 20)
    // / 2 = 15, right by the format is 50 - 20 - 2 = 28, and bottom is 16 - 12 - 3 = 1.
    const QSize cell(50, 16);
    const QSize text(20, 12);
    struct Case {
        TAlignment horz;
        TVertAlignment vert;
        const char* letters;
        int col;
        QPoint expected;
    };
    // The letter at the column's own position wins over the horizontal format. "R" keeps 3 pixels,
    // so it gives 27 and not 28. A column past the end of the letters, or an unknown letter such
    // as x, falls back to the format.
    const Case cases[] = {
        {taLeftJustify, taTopJustify, "LRRRR", 0, {2, 2}},
        {taLeftJustify, taTopJustify, "LRRRR", 1, {27, 2}},
        {taRightJustify, taTopJustify, "LRRRR", 0, {2, 2}},
        {taRightJustify, taBottomJustify, "", 0, {28, 1}},
        {taCenter, taMiddle, "", 0, {15, 2}},
        {taRightJustify, taTopJustify, "LR", 3, {28, 2}},
        {taLeftJustify, taTopJustify, "LCx", 1, {15, 2}},
        {taRightJustify, taTopJustify, "LCx", 2, {28, 2}},
    };
    for (const Case& c : cases) {
        format.AlignmentHorz = c.horz;
        format.AlignmentVert = c.vert;
        EXPECT_EQ(fnCellTextOffset(format, c.letters, c.col, cell, text), c.expected)
            << c.letters << " " << c.col;
    }
}

TEST_F(SortGrid, WithLRRRRTheNameStartsAtTheLeftAndTheNumbersEndAtTheRight)
{
    fill({{"8", "8"}, {"", ""}});
    grid->m_CellsAlignment = "LRRRR";
    grid->m_CellsColor = 0;
    // The current row is drawn on dark cyan, whose grey value of about 84 would pass for ink
    // below, so the cursor is parked on the empty second row.
    grid->FocusCell(0, 2);
    grid->SetColWidths(0, 60);
    grid->SetColWidths(1, 60);
    const QImage image = grid->grab().toImage();
    // Finds the leftmost and rightmost dark pixel columns, counted from the cell's left edge, or
    // -1 for both when nothing was drawn. The outer loop runs over x, so the first hit is the
    // leftmost and the last one the rightmost.
    const auto inkColumns = [&](int col) {
        const QRect cell = grid->visualRect(grid->model()->index(0, col));
        const QPoint origin = grid->viewport()->mapTo(grid.get(), cell.topLeft());
        int first = -1;
        int last = -1;
        for (int x = 0; x < cell.width() - 1; ++x)
            for (int y = 0; y < cell.height() - 1; ++y)
                if (qGray(image.pixel(origin.x() + x, origin.y() + y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::make_pair(first, last);
    };
    const QFontMetrics metrics(grid->font());
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("8"));
    const auto [leftFirst, leftLast] = inkColumns(0);
    const auto [rightFirst, rightLast] = inkColumns(1);
    ASSERT_GE(leftFirst, 0);
    ASSERT_GE(rightFirst, 0);
    EXPECT_NEAR(leftFirst, 2, 1);
    // The text should start where "R" puts it: with a digit 7 pixels wide that is 60 - 7 - 3 = 50.
    // One pixel of tolerance allows for the blank edge of the glyph.
    EXPECT_NEAR(rightFirst, 60 - textWidth - 3, 1);
    EXPECT_LE(rightLast, 60 - 3);
}

TEST_F(SortGrid, AHeaderTooWideForItsColumnEndsInTwoDots)
{
    const auto sixEach = [](const std::string& t) { return static_cast<int>(t.size()) * 6; };
    EXPECT_EQ(fnShortenHeaderText("Total", 30, sixEach), "Total");
    EXPECT_EQ(fnShortenHeaderText("Total", 29, sixEach), "To..");
    EXPECT_EQ(fnShortenHeaderText("Total", 24, sixEach), "To..");
    EXPECT_EQ(fnShortenHeaderText("Total", 20, sixEach), "T..");
    // Even the shortest form, 18 pixels, does not fit in 5, and the shortening stops there with
    // one letter kept. A single letter is never replaced by dots, while a text of two letters
    // becomes the dots alone.
    EXPECT_EQ(fnShortenHeaderText("Total", 5, sixEach), "T..");
    EXPECT_EQ(fnShortenHeaderText("W", 1, sixEach), "W");
    EXPECT_EQ(fnShortenHeaderText("Wo", 1, sixEach), "..");

    // Drawn: the cut header's dots stand where the full text's end would have been cut off.
    fill({{"1"}});
    grid->SetCells(0, 0, "Percentage of games won");
    grid->SetColWidths(0, 40);
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid->DrawCell(painter, 0, 0, QRect(0, 0, 40, 16), gdFixed);
    // Ended before the pixels are read, so that all drawing has reached the image.
    painter.end();
    int lastInk = -1;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 16; ++y)
            if (qGray(image.pixel(x, y)) < 100)
                lastInk = x;
    EXPECT_GT(lastInk, 20);
    EXPECT_LT(lastInk, 39) << "the text is cut to fit, not clipped";
}

TEST_F(SortGrid, BandsAreACheckerboardOfFourColoursAndTheCurrentRowIsWhiteOnDarkCyan)
{
    // Left empty so that the sampled pixels show the background and no text.
    fill({{"", ""}, {"", ""}, {"", ""}, {"", ""}});
    grid->m_CellsColor = 2;
    grid->FocusCell(0, 3);
    EXPECT_EQ(pixelInCell(0, 1), QColor(255, 255, 200));
    EXPECT_EQ(pixelInCell(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(pixelInCell(0, 2), QColor(200, 255, 200));
    EXPECT_EQ(pixelInCell(1, 2), QColor(200, 255, 255));
    // By its place row 3 would repeat the colours of row 1; the current row's colour covers the
    // bands across both columns.
    EXPECT_EQ(pixelInCell(0, 3), QColor(0, 128, 128));
    EXPECT_EQ(pixelInCell(1, 3), QColor(0, 128, 128));
    EXPECT_EQ(grid->MakeCellFormat(1, 3, grid->DrawStateOf(1, 3)).FontColor, QColor(Qt::white));
    EXPECT_EQ(grid->MakeCellFormat(1, 4, grid->DrawStateOf(1, 4)).FontColor, QColor(Qt::black));

    // The first argument picks the pattern, as m_CellsColor does for the grid. The same cell
    // changes colour with it, and the values 0 and 4, just outside the patterns, give an invalid
    // colour, meaning no band.
    EXPECT_EQ(fnBandColor(1, 0, 1), QColor(255, 255, 255));
    EXPECT_EQ(fnBandColor(1, 3, 2), QColor(200, 255, 255));
    EXPECT_EQ(fnBandColor(3, 0, 2), QColor(255, 255, 200));
    EXPECT_FALSE(fnBandColor(0, 0, 2).isValid());
    EXPECT_FALSE(fnBandColor(4, 0, 2).isValid());

    // The format event has the last word.
    grid->OnGetCellFormat = [](int col, int row, TGridDrawState, TCellFormat& f) {
        if (col == 1 && row == 1)
            f.Brush = QColor(10, 20, 30);
    };
    // This same pixel was white in the check above, so the change comes from the handler.
    EXPECT_EQ(pixelInCell(1, 1), QColor(10, 20, 30));
}

TEST_F(SortGrid, ClearRowsLeavesOneEmptyDataRowAndColumnsFitTheirTexts)
{
    fill({{"one", "2"}, {"three", "4"}});
    grid->ClearRows();
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_EQ(grid->Cells(0, 0), "A") << "the header stays";
    EXPECT_FALSE(grid->Edited());

    const QFontMetrics m(grid->font());
    fill({{"wide text", ""}, {"x", ""}});
    // With its header blanked, column 1 has no text at all, which brings out the least width, that
    // of "xx".
    grid->SetCells(1, 0, "");
    grid->AutoSizeColumns();
    EXPECT_EQ(grid->ColWidths(0), m.horizontalAdvance(QStringLiteral("X")) +
                                      m.horizontalAdvance(QStringLiteral("wide text")) + 12)
        << "the sort column keeps room beside its text";
    EXPECT_EQ(grid->ColWidths(1), m.horizontalAdvance(QStringLiteral("xx")));
}

TEST_F(SortGrid, TypingALetterGoesToTheNextRowBeginningWithItAndWrapsToTheTop)
{
    // The rows beginning with m in either case are 2, 3 and 5. The search starts below the current
    // row, so repeated keys step through 2, 3, 5 and then back to 2, and a letter without a match
    // leaves the cursor alone.
    fill({{"apple"}, {"Mango"}, {"melon"}, {"banana"}, {"mint"}});
    grid->FocusCell(0, 1);
    type('m');
    EXPECT_EQ(grid->Row(), 2);
    type('M');
    EXPECT_EQ(grid->Row(), 3);
    type('m');
    EXPECT_EQ(grid->Row(), 5);
    type('m');
    EXPECT_EQ(grid->Row(), 2);
    type('z');
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(SortGrid, GotoCellShowsTheRowBelowOneRowOfContextOrTheLastPage)
{
    Rows rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({std::to_string(i)});
    fill(rows);
    const int visible = grid->VisibleRowCount();
    // The checks of the top row need a page of several rows, so the test stops here if the grid
    // shows fewer.
    ASSERT_GT(visible, 3);
    // The negative column is raised to 0. Row 10 is shown with row 9 above it, so the top row is
    // 9.
    grid->GotoCell(-4, 10);
    EXPECT_EQ(grid->Row(), 10);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->TopRow(), 9);
    grid->GotoCell(0, 59);
    // One row of context would ask for 58 at the top, but the view cannot scroll past the last
    // page: with 61 rows and, say, 10 visible, the top is 51.
    EXPECT_EQ(grid->TopRow(), grid->RowCount() - visible);
    // Row 0 is the header and cannot be current, so the request ends at the first data row.
    grid->GotoCell(0, 0);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);

    // A refusing select check keeps the cursor.
    grid->OnSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
    grid->GotoCell(0, 30);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(SortGrid, RowsAreInsertedMovedSwappedAndDeletedWithTheirCells)
{
    fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid->SwapRows(1, 3);
    EXPECT_EQ(column(0), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"3", "2", "1"}));
    std::vector<int> inserted;
    grid->OnRowInsert = [&](int row) { inserted.push_back(row); };
    // The new row takes number 2 and becomes current, and the old row 2 moves down with everything
    // below it.
    grid->InsertRow(2);
    EXPECT_EQ(column(0), (std::vector<std::string>{"c", "", "b", "a"}));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(inserted, (std::vector<int>{2}));
    grid->DeleteRow(1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"", "b", "a"}));
    // Three data rows are left: the first two calls remove one each, and the third empties the
    // last row instead of removing it.
    grid->DeleteRow(1);
    grid->DeleteRow(1);
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 2) << "one data row always stays";
    EXPECT_EQ(grid->Cells(0, 1), "");

    fill({{"a", "1", "x"}});
    // The header texts are swapped along with the data, which is why column 0 is now headed C.
    grid->SwapColumns(0, 2);
    EXPECT_EQ(grid->Cells(0, 0), "C");
    EXPECT_EQ(grid->Cells(0, 1), "x");
    EXPECT_EQ(grid->Cells(2, 1), "a");
}

TEST_F(SortGrid, ExtendedKeysInsertAndDeleteRowsAndColumns)
{
    fill({{"a", "1"}, {"b", "2"}});
    const auto key = [this](int k, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(grid.get(), &press);
    };
    // Two data rows and the header make 3, so the unchanged count shows the key was ignored.
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 3) << "off until asked for";
    grid->ExtendedKeys = true;
    grid->FocusCell(0, 2);
    key(Qt::Key_Insert, Qt::ControlModifier);
    // The row goes in at the current row 2, and the cursor stays on it, so the delete that follows
    // removes that same row.
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "", "b"}));
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "b"}));
    // Shift turns the same keys from rows to columns. The deletes take the count from 3 to 2 to 1,
    // and a further one changes nothing.
    key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->ColCount(), 3);
    key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->ColCount(), 1);
    key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->ColCount(), 1);
}

TEST_F(SortGrid, AMovedColumnTakesTheSortWithIt)
{
    fill({{"b", "2", "z"}, {"a", "1", "y"}});
    grid->SortByColumn(2);
    // The sorted column C goes to the front, giving C, A, B. The next move happens behind it and
    // leaves its index at 0; the last puts B before it and pushes the index to 1.
    grid->MoveColumn(2, 0);
    EXPECT_EQ(grid->SortOptions.SortCol(), 0);
    EXPECT_EQ(grid->Cells(0, 0), "C");
    grid->MoveColumn(2, 1);
    EXPECT_EQ(grid->SortOptions.SortCol(), 0);
    grid->MoveColumn(1, 0);
    EXPECT_EQ(grid->SortOptions.SortCol(), 1);
}

TEST_F(SortGrid, TheFilterHidesRowsWithoutTheTextAndBringsThemBack)
{
    fill({{"Klondike", "1"}, {"Freecell", "2"}, {"Spider", "3"}, {"Flower garden", "4"}});
    grid->SearchOptions.SearchText = "E";
    grid->SearchOptions.SearchCol = 0;
    grid->SearchOptions.SetFiltered(true);
    // All four names contain an e in one case or the other, so none is hidden, but filtering also
    // sorts the rows by the search column.
    EXPECT_EQ(column(0), (std::vector<std::string>{"Flower garden", "Freecell", "Klondike", "Spider"}));
    grid->SearchOptions.SearchText = "fl";
    // Changed search settings are applied by calling this again. It looks through all the rows and
    // not just those still showing.
    grid->SearchOptions.SetFiltered(true);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Flower garden"}));
    grid->SearchOptions.CaseSensitive = true;
    grid->SearchOptions.SetFiltered(true);
    EXPECT_EQ(column(0), (std::vector<std::string>{""})) << "no match leaves one empty row";
    // The hidden rows come back whole and in sorted order, not in the order in which they were
    // filled in.
    grid->SearchOptions.SetFiltered(false);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Flower garden", "Freecell", "Klondike", "Spider"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_FALSE(grid->UpdateOnSizeChange);

    grid->SearchOptions.CaseSensitive = false;
    grid->SearchOptions.SearchText = "3";
    // With -1 all columns are searched: the 3 stands in the second column, in Spider's row.
    grid->SearchOptions.SearchCol = -1;
    grid->SearchOptions.SetFiltered(true);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Spider"}));
    grid->SearchOptions.SetFiltered(false);
    EXPECT_EQ(grid->RowCount(), 5);
}

TEST_F(SortGrid, MarksFollowPlainCtrlAndShiftClicks)
{
    fill({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    grid->MultiSelect = true;
    // One letter per data row from the top, Y for marked, so "NYNNN" means that row 2 alone is
    // marked.
    const auto marked = [this] {
        std::string m;
        for (int r = 1; r < grid->RowCount(); ++r)
            m += grid->IsRowMarked(r) ? 'Y' : 'N';
        return m;
    };
    mouseOnRow(QEvent::MouseButtonPress, 2);
    mouseOnRow(QEvent::MouseButtonRelease, 2);
    EXPECT_EQ(marked(), "NYNNN");
    // Ctrl toggles the mark of one row, leaves the others as they are and moves the anchor to that
    // row.
    mouseOnRow(QEvent::MouseButtonPress, 4, Qt::ControlModifier);
    mouseOnRow(QEvent::MouseButtonRelease, 4, Qt::ControlModifier);
    EXPECT_EQ(marked(), "NYNYN");
    EXPECT_EQ(grid->MarkAnchor(), 4);
    mouseOnRow(QEvent::MouseButtonPress, 4, Qt::ControlModifier);
    mouseOnRow(QEvent::MouseButtonRelease, 4, Qt::ControlModifier);
    EXPECT_EQ(marked(), "NYNNN");
    // Shift replaces the marks with the range from the anchor to the clicked row, here 4 to 5, so
    // the mark on row 2 is lost.
    mouseOnRow(QEvent::MouseButtonPress, 5, Qt::ShiftModifier);
    mouseOnRow(QEvent::MouseButtonRelease, 5, Qt::ShiftModifier);
    EXPECT_EQ(marked(), "NNNYY") << "the anchor stayed at the row whose mark was taken back";
    // A plain press and a release lower down mark the rows between.
    mouseOnRow(QEvent::MouseButtonPress, 1);
    mouseOnRow(QEvent::MouseButtonRelease, 3);
    EXPECT_EQ(marked(), "YYYNN");
    grid->ClearRowMarks();
    EXPECT_EQ(marked(), "NNNNN");
}

} // namespace
