#include "app/sortable_grid.h"

#include "platform/gui/colors.h"
#include "platform/text.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Two-digit years fall within this many years before the current one while a sort runs.
constexpr int kSortYearWindow = 50;
// An empty cell under the numeric style, and under the date style.
constexpr double kEmptyNumber = -999999999999.0;
constexpr double kEmptyDate = -1.0;
// Room left beside the sort column's header text.
constexpr int kSortColumnExtra = 12;
constexpr int kInitialColCount = 5;
constexpr int kInitialRowCount = 5;
constexpr int kInitialColWidth = 64;
constexpr int kGridLine = 1;
constexpr int kSecondsPerDay = 86400;

const QColor kCurrentRowColor(0, 128, 128);
const QColor kDataLineColor(192, 192, 192);
const QColor kFixedLineColor(0, 0, 0);

QColor systemColor(int index)
{
    return platform::colorOf(platform::fnSystemColor(index));
}
constexpr int kColorHighlight = 13;
constexpr int kColorHighlightText = 14;

char upperAZ(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Up to four digits as a number; false for anything else.
bool smallNumber(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    value = std::stoi(text);
    return true;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The order of day, month and year in the locale's short date format ("DMY", "MDY", "YMD") and
// its separator.
void shortDateLayout(std::string& order, char& separator)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0) {
        order = "MDY";
        separator = '/';
        return;
    }
    std::vector<std::pair<qsizetype, char>> parts = {{day, 'D'}, {month, 'M'}, {year, 'Y'}};
    std::sort(parts.begin(), parts.end());
    order.clear();
    for (const auto& p : parts)
        order += p.second;
    separator = '/';
    for (const QChar c : format) {
        if (!c.isLetter() && c != QLatin1Char('\'')) {
            separator = static_cast<char>(c.toLatin1());
            break;
        }
    }
}

// The rows of a sort pass in order: a merge sort that stays inside its arrays whatever the
// comparison answers, as texts that do not convert compare equal to everything.
void mergeSort(std::vector<TSortedItem>& items,
               const std::function<bool(const TSortedItem&, const TSortedItem&)>& less)
{
    std::vector<TSortedItem> buffer(items.size());
    const std::size_t n = items.size();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t mid = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left, j = mid, k = left;
            while (i < mid && j < right)
                buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid)
                buffer[k++] = items[i++];
            while (j < right)
                buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

QPixmap arrowPixmap(bool up)
{
    QPixmap pixmap(9, 5);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(systemColor(platform::kColorBtnShadow));
    const QPolygon triangle = up ? QPolygon({QPoint(0, 5), QPoint(9, 5), QPoint(4, 0)})
                                 : QPolygon({QPoint(0, 0), QPoint(9, 0), QPoint(4, 5)});
    p.drawPolygon(triangle);
    return pixmap;
}

} // namespace

// ---- Conversions and comparison ----

bool fnSortTextToFloat(const std::string& text, double& value)
{
    const std::string t = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        const std::size_t exponentStart = j;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        if (j == exponentStart)
            return false;
        i = j;
    }
    if (i != t.size())
        return false;
    double v = 0;
    const auto result = std::from_chars(t.data() + start, t.data() + t.size(), v);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = negative ? -v : v;
    return true;
}

bool fnSortTextToDate(const std::string& text, int yearWindow, double& value)
{
    std::string order;
    char separator = '/';
    shortDateLayout(order, separator);
    const std::vector<std::string> parts = split(trimBlanks(text), separator);
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    const QDate today = QDate::currentDate();
    int day = 0, month = 0, year = today.year();
    bool shortYear = false;
    if (parts.size() == 2)
        order.erase(order.find('Y'), 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        int n = 0;
        if (!smallNumber(parts[i], n))
            return false;
        switch (order[i]) {
        case 'D':
            day = n;
            break;
        case 'M':
            month = n;
            break;
        default:
            year = n;
            shortYear = parts[i].size() <= 2;
            break;
        }
    }
    if (shortYear) {
        if (yearWindow > 0) {
            const int centuryBase = today.year() - yearWindow;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        } else {
            year += today.year() / 100 * 100;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    value = static_cast<double>(date.toJulianDay());
    return true;
}

bool fnSortTextToTime(const std::string& text, double& value)
{
    std::string t = trimBlanks(text);
    int addHours = -1; // -1: a 24-hour clock; 0 AM, 12 PM
    if (t.size() >= 2) {
        const std::string suffix = platform::toLowerAscii(t.substr(t.size() - 2));
        if (suffix == "am" || suffix == "pm") {
            addHours = suffix == "pm" ? 12 : 0;
            t = trimBlanks(t.substr(0, t.size() - 2));
        }
    }
    const std::vector<std::string> parts = split(t, ':');
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    int fields[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].size() > 2 || !smallNumber(parts[i], fields[i]))
            return false;
    int hour = fields[0];
    if (fields[1] > 59 || fields[2] > 59)
        return false;
    if (addHours >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + addHours;
    } else if (hour > 23) {
        return false;
    }
    value = (hour * 3600 + fields[1] * 60 + fields[2]) / static_cast<double>(kSecondsPerDay);
    return true;
}

int fnSortCompare(const TSortedItem& a, const TSortedItem& b, TSortStyle style, const TSortOptions& options,
                  int yearWindow)
{
    const std::string ta = options.SortCaseSensitive ? a.text : platform::toLowerAscii(a.text);
    const std::string tb = options.SortCaseSensitive ? b.text : platform::toLowerAscii(b.text);
    int result = 0;
    const auto compareValues = [&result](bool okA, double va, bool okB, double vb) {
        if (okA && okB)
            result = va < vb ? -1 : (va > vb ? 1 : 0);
    };
    double va = 0, vb = 0;
    switch (style) {
    case ssNumeric: {
        const bool okA = ta.empty() ? (va = kEmptyNumber, true) : fnSortTextToFloat(ta, va);
        const bool okB = tb.empty() ? (vb = kEmptyNumber, true) : fnSortTextToFloat(tb, vb);
        compareValues(okA, va, okB, vb);
        break;
    }
    case ssDateTime: {
        const bool okA = ta.empty() ? (va = kEmptyDate, true) : fnSortTextToDate(ta, yearWindow, va);
        const bool okB = tb.empty() ? (vb = kEmptyDate, true) : fnSortTextToDate(tb, yearWindow, vb);
        compareValues(okA, va, okB, vb);
        break;
    }
    case ssTime: {
        const bool okA = fnSortTextToTime(ta, va);
        const bool okB = fnSortTextToTime(tb, vb);
        compareValues(okA, va, okB, vb);
        break;
    }
    default: {
        const int c = ta.compare(tb);
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
        break;
    }
    }
    if (result != 0)
        return options.SortDirection == sdDescending ? -result : result;
    return a.row < b.row ? -1 : (a.row > b.row ? 1 : 0);
}

std::string fnShortenHeaderText(const std::string& text, int maxWidth,
                                const std::function<int(const std::string&)>& width)
{
    if (text.size() < 2 || width(text) <= maxWidth)
        return text;
    std::string t = text;
    t.replace(t.size() - 2, 2, "..");
    while (width(t) > maxWidth && t.size() > 3) {
        t.pop_back();
        t[t.size() - 2] = '.';
    }
    return t;
}

QPoint fnCellTextOffset(const TCellFormat& format, const std::string& cellsAlignment, int col, QSize cell,
                        QSize text)
{
    int x = 2;
    switch (format.AlignmentHorz) {
    case taRightJustify:
        x = cell.width() - text.width() - 2;
        break;
    case taCenter:
        x = (cell.width() - text.width()) / 2;
        break;
    default:
        break;
    }
    int y = 2;
    switch (format.AlignmentVert) {
    case taBottomJustify:
        y = cell.height() - text.height() - 3;
        break;
    case taMiddle:
        y = (cell.height() - text.height()) / 2;
        break;
    default:
        break;
    }
    if (col >= 0 && static_cast<std::size_t>(col) < cellsAlignment.size()) {
        switch (cellsAlignment[static_cast<std::size_t>(col)]) {
        case 'L':
            x = 2;
            break;
        case 'R':
            x = cell.width() - text.width() - 3;
            break;
        case 'C':
            x = (cell.width() - text.width()) / 2;
            break;
        default:
            break;
        }
    }
    return {x, y};
}

QColor fnBandColor(int cellsColor, int col, int row)
{
    const QColor white(255, 255, 255);
    const QColor cyan(200, 255, 255);
    const QColor yellow(255, 255, 200);
    const QColor green(200, 255, 200);
    const bool oddRow = row % 2 != 0;
    const bool oddCol = col % 2 != 0;
    switch (cellsColor) {
    case 1:
        return oddRow ? white : cyan;
    case 2:
        if (oddRow)
            return oddCol ? white : yellow;
        return oddCol ? cyan : green;
    case 3:
        return oddRow ? white : yellow;
    default:
        return QColor();
    }
}

// ---- Search options ----

void TSearchOptions::SetFiltered(bool on)
{
    if (grid_ == nullptr) {
        filtered_ = on;
        return;
    }
    if (on) {
        if (filtered_)
            grid_->endFilter();
        filtered_ = true;
        grid_->runFilter();
    } else if (filtered_) {
        filtered_ = false;
        grid_->endFilter();
    }
}

// ---- The grid ----

TSortGrid::TSortGrid(QWidget* parent) : QTableWidget(parent)
{
    setHorizontalHeader(new TSortGridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new TSortGridDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SearchOptions.SetGrid(this);

    setColumnCount(kInitialColCount);
    setRowCount(kInitialRowCount - 1);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
    SetDefaultRowHeight(16);
    for (int c = 0; c < kInitialColCount; ++c)
        SetColWidths(c, kInitialColWidth);
    up_ = arrowPixmap(true);
    down_ = arrowPixmap(false);
    marks_.assign(static_cast<std::size_t>(RowCount()), 'N');
    marks_[1] = 'Y';
    marksBuiltFor_ = RowCount();
    moveCurrentQuietly(0, 1);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ColWidthsChanged(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { RowHeightsChanged(); });
    // A column the player drags carries its cells with it, as MoveColumn does.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int oldVisual, int newVisual) {
        QHeaderView* header = horizontalHeader();
        const QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
        MoveColumn(oldVisual, newVisual);
    });
}

TSortGrid::~TSortGrid()
{
    for (auto& row : hiddenRows_)
        for (QTableWidgetItem* item : row)
            delete item;
}

QTableWidgetItem* TSortGrid::cellItem(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return nullptr;
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

std::string TSortGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* cell = cellItem(col, row);
    return cell == nullptr ? std::string() : platform::toCp1252(cell->text());
}

void TSortGrid::SetCells(int col, int row, const std::string& text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    const QString value = platform::fromCp1252(text);
    if (QTableWidgetItem* cell = cellItem(col, row)) {
        cell->setText(value);
    } else if (row == 0) {
        setHorizontalHeaderItem(col, new QTableWidgetItem(value));
    } else {
        setItem(row - 1, col, new QTableWidgetItem(value));
    }
    if (row == 0) {
        horizontalHeader()->viewport()->update();
        if (col == 0 && isVisible())
            fitRowHeightToHeader();
    }
}

void TSortGrid::setRowCountQuietly(int count)
{
    const int row = Row();
    const int col = Col();
    // Qt moves the cursor off removed rows by itself; the row it lands on is set below, checked
    // by whoever changed the count.
    const bool was = quietCurrent_;
    quietCurrent_ = true;
    setRowCount(std::max(count, 2) - 1);
    if (Row() != std::min(row, RowCount() - 1) || currentColumn() < 0)
        moveCurrentQuietly(col, std::min(row, RowCount() - 1));
    quietCurrent_ = was;
}

void TSortGrid::SetRowCount(int count)
{
    count = std::max(count, 2);
    const int old = RowCount();
    if (count == old)
        return;
    setRowCountQuietly(count);
    SizeChanged(ColCount(), old);
}

void TSortGrid::SetColCount(int count)
{
    count = std::max(count, 1);
    const int old = ColCount();
    if (count == old)
        return;
    const int row = Row();
    const int col = Col();
    const bool was = quietCurrent_;
    quietCurrent_ = true;
    setColumnCount(count);
    for (int c = old; c < count; ++c)
        SetColWidths(c, kInitialColWidth);
    if (currentRow() < 0 || currentColumn() < 0)
        moveCurrentQuietly(std::min(col, count - 1), row);
    quietCurrent_ = was;
    SizeChanged(old, RowCount());
}

int TSortGrid::Row() const
{
    const int r = currentRow();
    return r < 0 ? 1 : r + 1;
}

int TSortGrid::Col() const
{
    const int c = currentColumn();
    return c < 0 ? 0 : c;
}

void TSortGrid::SetRow(int row)
{
    if (row != Row())
        FocusCell(Col(), row);
}

void TSortGrid::SetCol(int col)
{
    if (col != Col())
        FocusCell(col, Row());
}

bool TSortGrid::SelectCell(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    return canSelect;
}

void TSortGrid::FocusCell(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount())
        return;
    if (SelectCell(col, row))
        moveCurrentQuietly(col, row);
}

void TSortGrid::moveCurrentQuietly(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount())
        return;
    const bool was = quietCurrent_;
    quietCurrent_ = true;
    setCurrentCell(row - 1, col);
    quietCurrent_ = was;
}

void TSortGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    viewport()->update();
    if (quietCurrent_ || !current.isValid())
        return;
    // A move made by the mouse or the keys: the check may send the cursor back.
    if (!SelectCell(current.column(), current.row() + 1) && previous.isValid())
        moveCurrentQuietly(previous.column(), previous.row() + 1);
}

int TSortGrid::TopRow() const
{
    if (!isVisible() && pendingTopRow_ > 0)
        return pendingTopRow_;
    return verticalScrollBar()->value() + 1;
}

void TSortGrid::SetTopRow(int row)
{
    row = std::clamp(row, 1, RowCount() - 1);
    if (!isVisible()) {
        // The scroll range is known once the grid is laid out.
        pendingTopRow_ = row;
        return;
    }
    verticalScrollBar()->setValue(row - 1);
}

void TSortGrid::applyPendingTopRow()
{
    if (pendingTopRow_ <= 0)
        return;
    const int row = pendingTopRow_;
    pendingTopRow_ = 0;
    updateGeometries();
    verticalScrollBar()->setValue(row - 1);
}

int TSortGrid::LeftCol() const
{
    return horizontalScrollBar()->value();
}

void TSortGrid::SetLeftCol(int col)
{
    horizontalScrollBar()->setValue(col);
}

int TSortGrid::VisibleRowCount() const
{
    const int h = defaultRowHeight_ + kGridLine;
    return std::max(0, viewport()->height() / h);
}

int TSortGrid::VisibleColCount() const
{
    int x = 0;
    int count = 0;
    for (int c = LeftCol(); c < ColCount(); ++c) {
        x += columnWidth(c);
        if (x > viewport()->width())
            break;
        ++count;
    }
    return count;
}

void TSortGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(height, 1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + kGridLine);
    horizontalHeader()->updateGeometry();
    updateGeometries();
}

int TSortGrid::ColWidths(int col) const
{
    return columnWidth(col) - kGridLine;
}

void TSortGrid::SetColWidths(int col, int width)
{
    setColumnWidth(col, std::max(width, 0) + kGridLine);
}

void TSortGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    setSelectionBehavior((options & goRowSelect) != 0 ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
    setEditTriggers((options & goEditing) != 0
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable((options & goColMoving) != 0);
    horizontalHeader()->setSectionResizeMode((options & goColSizing) != 0 ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TSortGrid::SetAlignmentHorz(TAlignment a)
{
    alignmentHorz_ = a;
    viewport()->update();
}

void TSortGrid::SetAlignmentVert(TVertAlignment a)
{
    alignmentVert_ = a;
    viewport()->update();
}

void TSortGrid::SetBevelStyle(TCellBevelStyle s)
{
    bevelStyle_ = s;
    viewport()->update();
}

void TSortGrid::SetProportionalScrollBars(bool on)
{
    proportionalScrollBars_ = on;
    UpdateScrollBars();
}

void TSortGrid::UpdateScrollBars()
{
    if (isVisible())
        updateGeometries();
}

// ---- Updates ----

void TSortGrid::BeginUpdate()
{
    if (updateDepth_++ > 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* locked = parentWidget() != nullptr ? parentWidget() : this;
    locked->setUpdatesEnabled(false);
    savedUpdateOnSizeChange_ = UpdateOnSizeChange;
    UpdateOnSizeChange = false;
}

void TSortGrid::EndUpdate()
{
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    QWidget* locked = parentWidget() != nullptr ? parentWidget() : this;
    locked->setUpdatesEnabled(true);
    UpdateOnSizeChange = savedUpdateOnSizeChange_;
    QApplication::restoreOverrideCursor();
}

void TSortGrid::ClearRows()
{
    BeginUpdate();
    for (int r = 1; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            delete takeItem(r - 1, c);
    edited_ = false;
    SetRowCount(2);
    AutoSizeColumns();
    EndUpdate();
}

void TSortGrid::GotoCell(int col, int row)
{
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, 1, RowCount() - 1);
    if (!SelectCell(col, row))
        return;
    BeginUpdate();
    moveCurrentQuietly(col, row);
    // Sideways only: the rows are placed below.
    const int vertical = verticalScrollBar()->value();
    scrollTo(model()->index(row - 1, col));
    verticalScrollBar()->setValue(vertical);
    const int lastTop = RowCount() - VisibleRowCount();
    SetTopRow(lastTop >= row ? std::max(1, row - 1) : std::max(1, lastTop));
    EndUpdate();
}

// ---- Rows and columns ----

std::vector<QTableWidgetItem*> TSortGrid::takeRow(int dataRow)
{
    std::vector<QTableWidgetItem*> items(static_cast<std::size_t>(ColCount()));
    for (int c = 0; c < ColCount(); ++c)
        items[static_cast<std::size_t>(c)] = takeItem(dataRow - 1, c);
    return items;
}

void TSortGrid::putRow(int dataRow, std::vector<QTableWidgetItem*>& items)
{
    for (int c = 0; c < ColCount(); ++c) {
        QTableWidgetItem*& cell = items[static_cast<std::size_t>(c)];
        delete takeItem(dataRow - 1, c);
        if (cell != nullptr)
            setItem(dataRow - 1, c, cell);
        cell = nullptr;
    }
}

void TSortGrid::MoveRow(int from, int to)
{
    if (from < 1 || to < 1 || from >= RowCount() || to >= RowCount() || from == to)
        return;
    const bool editor = (options_ & goAlwaysShowEditor) != 0;
    if (editor)
        options_ &= ~goAlwaysShowEditor;
    std::vector<QTableWidgetItem*> moving = takeRow(from);
    const int step = from < to ? 1 : -1;
    for (int r = from; r != to; r += step) {
        std::vector<QTableWidgetItem*> next = takeRow(r + step);
        putRow(r, next);
    }
    putRow(to, moving);
    if (editor)
        options_ |= goAlwaysShowEditor;
}

void TSortGrid::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= ColCount() || to >= ColCount() || from == to)
        return;
    const bool editor = (options_ & goAlwaysShowEditor) != 0;
    if (editor)
        options_ &= ~goAlwaysShowEditor;
    const int step = from < to ? 1 : -1;
    for (int r = 0; r < RowCount(); ++r) {
        const auto take = [this, r](int c) {
            return r == 0 ? takeHorizontalHeaderItem(c) : takeItem(r - 1, c);
        };
        const auto put = [this, r](int c, QTableWidgetItem* cell) {
            if (cell == nullptr)
                return;
            if (r == 0)
                setHorizontalHeaderItem(c, cell);
            else
                setItem(r - 1, c, cell);
        };
        QTableWidgetItem* moving = take(from);
        for (int c = from; c != to; c += step)
            put(c, take(c + step));
        put(to, moving);
    }
    const int width = ColWidths(from);
    for (int c = from; c != to; c += step)
        SetColWidths(c, ColWidths(c + step));
    SetColWidths(to, width);
    if (editor)
        options_ |= goAlwaysShowEditor;
    ColumnMoved(from, to);
}

void TSortGrid::InsertRow(int row)
{
    SetRowCount(RowCount() + 1);
    row = std::clamp(row, 1, RowCount() - 1);
    MoveRow(RowCount() - 1, row);
    for (int c = 0; c < ColCount(); ++c)
        delete takeItem(row - 1, c);
    SetRow(row);
    if (OnRowInsert)
        OnRowInsert(row);
}

void TSortGrid::InsertColumn(int col)
{
    SetColCount(ColCount() + 1);
    col = std::clamp(col, 0, ColCount() - 1);
    MoveColumn(ColCount() - 1, col);
    delete takeHorizontalHeaderItem(col);
    for (int r = 1; r < RowCount(); ++r)
        delete takeItem(r - 1, col);
    SetCol(col);
    if (OnColumnInsert)
        OnColumnInsert(col);
}

void TSortGrid::DeleteRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    for (int c = 0; c < ColCount(); ++c)
        delete takeItem(row - 1, c);
    // The header and one data row always stay.
    if (RowCount() > 2) {
        MoveRow(row, RowCount() - 1);
        SetRowCount(RowCount() - 1);
    }
    if (OnRowDelete)
        OnRowDelete(row);
}

void TSortGrid::DeleteColumn(int col)
{
    if (col < 0 || col >= ColCount())
        return;
    delete takeHorizontalHeaderItem(col);
    for (int r = 1; r < RowCount(); ++r)
        delete takeItem(r - 1, col);
    if (ColCount() > 1) {
        MoveColumn(col, ColCount() - 1);
        SetColCount(ColCount() - 1);
    }
    if (OnColumnDelete)
        OnColumnDelete(col);
}

void TSortGrid::SwapRows(int a, int b)
{
    if (a < b) {
        MoveRow(b, a);
        MoveRow(a + 1, b);
    } else if (b < a) {
        MoveRow(a, b);
        MoveRow(b + 1, a);
    }
}

void TSortGrid::SwapColumns(int a, int b)
{
    if (a < b) {
        MoveColumn(b, a);
        MoveColumn(a + 1, b);
    } else if (b < a) {
        MoveColumn(a, b);
        MoveColumn(b + 1, a);
    }
}

void TSortGrid::AutoSizeColumn(int col)
{
    if (col < 0 || col >= ColCount())
        return;
    int widest = 0;
    for (int r = 1; r < RowCount(); ++r) {
        const TCellFormat format = MakeCellFormat(col, r, DrawStateOf(col, r));
        widest = std::max(widest,
                          QFontMetrics(format.Font).horizontalAdvance(platform::fromCp1252(Cells(col, r))));
    }
    const TCellFormat header = MakeCellFormat(col, 0, DrawStateOf(col, 0));
    const QFontMetrics headerMetrics(header.Font);
    widest = std::max(widest, headerMetrics.horizontalAdvance(platform::fromCp1252(Cells(col, 0))));
    if (col == SortOptions.SortCol())
        widest += kSortColumnExtra;
    SetColWidths(col, widest == 0 ? headerMetrics.horizontalAdvance(QStringLiteral("xx"))
                                  : headerMetrics.horizontalAdvance(QStringLiteral("X")) + widest);
}

void TSortGrid::AutoSizeColumns()
{
    for (int c = 0; c < ColCount(); ++c)
        AutoSizeColumn(c);
}

void TSortGrid::ColumnMoved(int from, int to)
{
    const int sortCol = SortOptions.SortCol();
    if (from == sortCol)
        SortByColumn(to);
    else if (sortCol < from && sortCol >= to)
        SortByColumn(sortCol + 1);
    else if (sortCol > from && sortCol <= to)
        SortByColumn(sortCol - 1);
}

void TSortGrid::ColWidthsChanged()
{
    if (OnColumnWidthsChanged)
        OnColumnWidthsChanged();
    UpdateScrollBars();
}

void TSortGrid::RowHeightsChanged()
{
    if (OnRowHeightsChanged)
        OnRowHeightsChanged();
    UpdateScrollBars();
}

void TSortGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    UpdateScrollBars();
    if (UpdateOnSizeChange)
        SortByColumn(SortOptions.SortCol());
    if (OnSizeChanged)
        OnSizeChanged(oldColCount, oldRowCount);
}

void TSortGrid::SetEditText(int col, int row, const std::string& text)
{
    if (text != Cells(col, row))
        edited_ = true;
    SetCells(col, row, text);
}

// ---- Sorting ----

TSortStyle TSortGrid::DetectSortStyle(int col)
{
    bool any = false;
    bool numbers = true;
    bool dates = true;
    for (int r = 1; r < RowCount() && (numbers || dates); ++r) {
        std::string text = Cells(col, r);
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty())
            continue;
        any = true;
        double value = 0;
        numbers = numbers && fnSortTextToFloat(text, value);
        dates = dates && fnSortTextToDate(text, kSortYearWindow, value);
    }
    if (!any || numbers)
        return ssNumeric;
    return dates ? ssDateTime : ssNormal;
}

void TSortGrid::SortByColumn(int col)
{
    if (!isVisible() || col < 0 || col >= ColCount())
        return;
    const TSortStyle savedStyle = SortOptions.SortStyle;
    if (OnBeginSort)
        OnBeginSort(col);
    BeginUpdate();
    sorting_ = true;
    SortOptions.sortCol_ = col;

    std::vector<int> keys;
    for (const std::string& part : split(SecondaryIndex, ',')) {
        double value = 0;
        if (!fnSortTextToFloat(part, value) || value != std::floor(value))
            continue;
        const int key = static_cast<int>(value);
        if (key != col && key >= 0 && key < ColCount())
            keys.push_back(key);
    }
    keys.insert(keys.begin(), col);

    // The last key first: each pass keeps the order of the one before on ties.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        const int key = *k;
        if (RowCount() - 1 <= 1)
            continue;
        // Every key its own style: a text column sorted before a number column must not make
        // the numbers compare as texts.
        const TSortStyle style = savedStyle == ssAutomatic ? DetectSortStyle(key) : savedStyle;
        SortOptions.SortStyle = style;
        sortedList_.ClearItems();
        for (int r = 1; r < RowCount(); ++r)
            sortedList_.Add({Cells(key, r), r});
        mergeSort(sortedList_.Items(), [this, style](const TSortedItem& a, const TSortedItem& b) {
            return fnSortCompare(a, b, style, SortOptions, kSortYearWindow) < 0;
        });
        std::vector<std::vector<QTableWidgetItem*>> rows;
        rows.reserve(static_cast<std::size_t>(RowCount() - 1));
        for (int r = 1; r < RowCount(); ++r)
            rows.push_back(takeRow(r));
        for (int i = 0; i < sortedList_.Count(); ++i)
            putRow(i + 1, rows[static_cast<std::size_t>(sortedList_.GetItem(i).row - 1)]);
        moveCurrentQuietly(0, Row());
        if (OnEndSort)
            OnEndSort(key);
    }

    // The data under the cursor has changed: the select check sees the row's new cells.
    FocusCell(col, Row());
    SortOptions.SortStyle = savedStyle;
    sorting_ = false;
    EndUpdate();
}

// ---- Marks ----

void TSortGrid::syncMarks()
{
    const auto count = static_cast<std::size_t>(RowCount());
    if (RowCount() < marksBuiltFor_)
        marks_.assign(count, 'N');
    else if (marks_.size() < count)
        marks_.resize(count, 'N');
    marksBuiltFor_ = RowCount();
}

bool TSortGrid::IsRowMarked(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < marks_.size() &&
           marks_[static_cast<std::size_t>(row)] == 'Y';
}

void TSortGrid::ClearRowMarks()
{
    syncMarks();
    std::fill(marks_.begin(), marks_.end(), 'N');
    viewport()->update();
}

void TSortGrid::markRange(int a, int b)
{
    syncMarks();
    if (a > b)
        std::swap(a, b);
    for (int r = std::max(a, 1); r <= b && r < RowCount(); ++r)
        marks_[static_cast<std::size_t>(r)] = 'Y';
    viewport()->update();
}

// ---- Filter ----

void TSortGrid::runFilter()
{
    BeginUpdate();
    const std::string needle = SearchOptions.CaseSensitive ? SearchOptions.SearchText
                                                           : platform::toLowerAscii(SearchOptions.SearchText);
    const auto holds = [&](int c, int r) {
        const std::string cell =
            SearchOptions.CaseSensitive ? Cells(c, r) : platform::toLowerAscii(Cells(c, r));
        return cell.find(needle) != std::string::npos;
    };
    int matches = 0;
    for (int r = 1; r < RowCount(); ++r) {
        bool hit = false;
        if (SearchOptions.SearchCol >= 0) {
            hit = holds(SearchOptions.SearchCol, r);
        } else {
            for (int c = 0; c < ColCount() && !hit; ++c)
                hit = holds(c, r);
        }
        if (hit) {
            MoveRow(r, 1);
            ++matches;
        }
    }
    moveCurrentQuietly(0, 1);
    UpdateOnSizeChange = true;
    for (int r = matches + 1; r < RowCount(); ++r)
        hiddenRows_.push_back(takeRow(r));
    // With no match one empty row stands in, as the grid always has a data row.
    filterStandIn_ = matches == 0;
    SetRowCount(std::max(matches, 1) + 1);
    SortByColumn(SortOptions.SortCol());
    EndUpdate();
}

void TSortGrid::endFilter()
{
    BeginUpdate();
    const int shown = filterStandIn_ ? 0 : RowCount() - 1;
    const int total = shown + static_cast<int>(hiddenRows_.size());
    SetRowCount(std::max(total, 1) + 1);
    for (std::size_t i = 0; i < hiddenRows_.size(); ++i)
        putRow(shown + 1 + static_cast<int>(i), hiddenRows_[i]);
    hiddenRows_.clear();
    filterStandIn_ = false;
    SortByColumn(SortOptions.SortCol());
    EndUpdate();
}

// ---- Drawing ----

TGridDrawState TSortGrid::DrawStateOf(int col, int row) const
{
    TGridDrawState state = 0;
    if (row == 0)
        state |= gdFixed;
    if (hasFocus() && col == Col() && row == Row())
        state |= gdFocused;
    if (row > 0 && row == Row() && ((options_ & goRowSelect) != 0 || col == Col()))
        state |= gdSelected;
    return state;
}

TCellFormat TSortGrid::MakeCellFormat(int col, int row, TGridDrawState state) const
{
    // What the string grid puts on its canvas before a cell: the fixed colour for the header,
    // the highlight for the selection (but the focused cell of a cell selection), else the
    // grid's own colours.
    TCellFormat f;
    f.Font = font();
    if (row == 0) {
        f.Brush = systemColor(platform::kColorBtnFace);
        f.FontColor = systemColor(platform::kColorWindowText);
    } else if ((state & gdSelected) != 0 && ((state & gdFocused) == 0 || (options_ & goRowSelect) != 0)) {
        f.Brush = systemColor(kColorHighlight);
        f.FontColor = systemColor(kColorHighlightText);
    } else {
        f.Brush = systemColor(platform::kColorWindow);
        f.FontColor = systemColor(platform::kColorWindowText);
    }
    f.AlignmentHorz = alignmentHorz_;
    f.AlignmentVert = alignmentVert_;
    f.BevelStyle = bevelStyle_;
    const QColor highlight = systemColor(platform::kColorBtnHighlight);
    const QColor shadow = systemColor(platform::kColorBtnShadow);
    if (bevelStyle_ == cbRaised) {
        f.UpperLeftColor = highlight;
        f.LowerRightColor = shadow;
    } else if (bevelStyle_ == cbLowered) {
        f.UpperLeftColor = shadow;
        f.LowerRightColor = highlight;
    } else {
        f.UpperLeftColor = f.LowerRightColor = systemColor(platform::kColorWindow);
    }
    if (row == 0)
        f.FontColor = systemColor(platform::kColorBtnText);
    if (row > 0) {
        const QColor band = fnBandColor(m_CellsColor, col, row);
        if (band.isValid())
            f.Brush = band;
        if (row == Row()) {
            f.Brush = kCurrentRowColor;
            f.FontColor = Qt::white;
        }
    }
    if (OnGetCellFormat)
        OnGetCellFormat(col, row, state, f);
    return f;
}

void TSortGrid::fitRowHeightToHeader()
{
    if (Cells(0, 0).empty())
        return;
    const int height = QFontMetrics(MakeCellFormat(0, 0, DrawStateOf(0, 0)).Font).height() + 3;
    if (height == defaultRowHeight_)
        return;
    SetDefaultRowHeight(height);
    int total = 0;
    for (int c = 0; c < ColCount(); ++c)
        total += ColWidths(c);
    if (total <= 0)
        return;
    // The columns share what is left of the view between them, in proportion to their widths.
    const int extra = viewport()->width() - total - ColCount() * kGridLine;
    std::vector<int> widths;
    for (int c = 0; c < ColCount(); ++c) {
        const int w = ColWidths(c);
        widths.push_back(w + static_cast<int>(std::lround(static_cast<double>(w) * extra / total)));
    }
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, widths[static_cast<std::size_t>(c)]);
}

void TSortGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    painter.save();
    painter.setClipRect(rect);
    bool marked = false;
    if (MultiSelect) {
        syncMarks();
        if (row > 0 && col >= 0 && IsRowMarked(row)) {
            marked = true;
            if (!IsRowMarked(Row())) {
                // Not while painting: the cursor moves once this paint is over.
                markAnchor_ = row;
                QMetaObject::invokeMethod(
                    this, [this, row] { FocusCell(Col(), row); }, Qt::QueuedConnection);
            }
        }
    }
    TCellFormat f = MakeCellFormat(col, row, state);
    if (marked && row != Row()) {
        f.FontColor = systemColor(kColorHighlightText);
        if (m_CellsColor == 0)
            f.Brush = systemColor(kColorHighlight);
    }
    painter.setFont(f.Font);
    if (!DefaultDrawing) {
        if (OnDrawCell)
            OnDrawCell(painter, col, row, rect, state);
        painter.restore();
        return;
    }
    const QFontMetrics metrics(f.Font);
    std::string text = Cells(col, row);
    if (row == 0)
        text = fnShortenHeaderText(text, ColWidths(col) - 1, [&metrics](const std::string& t) {
            return metrics.horizontalAdvance(platform::fromCp1252(t));
        });
    const QString shown = platform::fromCp1252(text);
    const QSize textSize(metrics.horizontalAdvance(shown), metrics.height());
    const QPoint offset = fnCellTextOffset(f, m_CellsAlignment, col, rect.size(), textSize);
    painter.fillRect(rect, f.Brush);
    if (!f.HideText) {
        painter.setPen(f.FontColor);
        painter.drawText(rect.x() + offset.x(), rect.y() + offset.y() + metrics.ascent(), shown);
    }
    if (f.BevelStyle != cbNone && row > 0) {
        const int right = rect.x() + rect.width() - 1;
        const int bottom = rect.y() + rect.height() - 1;
        const bool vertical = (options_ & goFixedVertLine) != 0;
        const bool horizontal = (options_ & goFixedHorzLine) != 0;
        if (vertical) {
            painter.setPen(f.LowerRightColor);
            painter.drawLine(right, rect.y(), right, bottom);
        }
        if (horizontal) {
            painter.setPen(f.LowerRightColor);
            painter.drawLine(rect.x(), bottom, right, bottom);
        }
        if (vertical) {
            painter.setPen(f.UpperLeftColor);
            painter.drawLine(rect.x(), rect.y(), rect.x(), bottom);
        }
        if (horizontal) {
            painter.setPen(f.UpperLeftColor);
            painter.drawLine(rect.x(), rect.y(), right, rect.y());
        }
    }
    if (OnDrawCell)
        OnDrawCell(painter, col, row, rect, state);
    painter.restore();
}

// ---- Mouse and keys ----

void TSortGrid::HeaderMouseDown(Qt::MouseButton button, int col, bool sizing)
{
    (void)button;
    pressLeftCol_ = LeftCol();
    pressCol_ = col;
    pressRow_ = 0;
    headerSizing_ = sizing;
    if (!sizing && col >= 0) {
        pressedHeaderCol_ = col;
        horizontalHeader()->viewport()->update();
    }
}

void TSortGrid::HeaderMouseUp(Qt::MouseButton button, int col)
{
    SetLeftCol(pressLeftCol_);
    const bool pressedHere = pressRow_ == 0 && !headerSizing_ && col >= 0 && col == pressCol_;
    pressRow_ = -1;
    headerSizing_ = false;
    pressedHeaderCol_ = -1;
    horizontalHeader()->viewport()->update();
    if (!pressedHere)
        return;
    if (button == Qt::RightButton)
        SortOptions.SortDirection = sdDescending;
    else if (SortOptions.SortDirection == sdDescending || SortOptions.SortCol() != col)
        SortOptions.SortDirection = sdAscending;
    else
        SortOptions.SortDirection = sdDescending;
    SortByColumn(col);
    if (RowCount() - 1 <= 1)
        viewport()->update();
}

void TSortGrid::mousePressEvent(QMouseEvent* event)
{
    pressLeftCol_ = LeftCol();
    const QPoint at = event->position().toPoint();
    pressCol_ = columnAt(at.x());
    const int r = rowAt(at.y());
    // A press below the last row counts as one on the last row.
    pressRow_ = r >= 0 ? r + 1 : (at.y() >= 0 && rowCount() > 0 ? RowCount() - 1 : -1);
    QTableWidget::mousePressEvent(event);
    if (!MultiSelect || event->button() != Qt::LeftButton || pressRow_ < 1)
        return;
    syncMarks();
    const auto mark = static_cast<std::size_t>(pressRow_);
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        marks_[mark] = marks_[mark] == 'Y' ? 'N' : 'Y';
        if (marks_[mark] == 'Y')
            markAnchor_ = pressRow_;
    } else if ((event->modifiers() & Qt::ShiftModifier) == 0) {
        std::fill(marks_.begin(), marks_.end(), 'N');
        marks_[mark] = 'Y';
        markAnchor_ = pressRow_;
    }
    viewport()->update();
}

void TSortGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    SetLeftCol(pressLeftCol_);
    const QPoint at = event->position().toPoint();
    const int r = rowAt(at.y());
    const int releaseRow = r >= 0 ? r + 1 : RowCount() - 1;
    if (MultiSelect && event->button() == Qt::LeftButton) {
        if (pressRow_ >= 1 && pressRow_ < releaseRow)
            markRange(pressRow_, releaseRow);
        if ((event->modifiers() & Qt::ShiftModifier) != 0) {
            syncMarks();
            std::fill(marks_.begin(), marks_.end(), 'N');
            markRange(markAnchor_, releaseRow);
        }
    }
    pressRow_ = -1;
}

bool TSortGrid::isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

void TSortGrid::keyPressEvent(QKeyEvent* event)
{
    const bool editing = state() == QAbstractItemView::EditingState;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (ExtendedKeys && !editing && (mods & Qt::ControlModifier) != 0 && (mods & Qt::AltModifier) == 0) {
        const bool shift = (mods & Qt::ShiftModifier) != 0;
        if (event->key() == Qt::Key_Insert) {
            if (shift)
                InsertColumn(Col());
            else
                InsertRow(Row());
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            if (shift && ColCount() > 1)
                DeleteColumn(Col());
            else if (!shift && RowCount() > 2)
                DeleteRow(Row());
            return;
        }
    }
    if (isNavigationKey(event->key())) {
        if (mods == Qt::NoModifier || !MultiSelect)
            ClearRowMarks();
        QTableWidget::keyPressEvent(event);
        if (MultiSelect && mods == Qt::ShiftModifier) {
            // The range runs from the anchor to where the cursor went.
            ClearRowMarks();
            markRange(markAnchor_, Row());
        }
        return;
    }
    const QString text = event->text();
    if (!editing && text.size() == 1 && text[0].isPrint() &&
        (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        const std::string typed = platform::toCp1252(text);
        const char upper = upperAZ(typed.empty() ? '\0' : typed[0]);
        if ((options_ & goEditing) != 0) {
            QKeyEvent upperEvent(event->type(), event->key(), event->modifiers(),
                                 platform::fromCp1252(std::string(1, upper)));
            QTableWidget::keyPressEvent(&upperEvent);
        }
        typeAhead(upper);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TSortGrid::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (MultiSelect && !event->isAutoRepeat() && isNavigationKey(event->key()) && mods == Qt::NoModifier) {
        syncMarks();
        marks_[static_cast<std::size_t>(Row())] = 'Y';
        markAnchor_ = Row();
        viewport()->update();
    }
    QTableWidget::keyReleaseEvent(event);
}

void TSortGrid::typeAhead(char upper)
{
    const auto startsWith = [this, upper](int r) {
        const std::string text = Cells(0, r);
        return !text.empty() && upperAZ(text[0]) == upper;
    };
    for (int r = Row() + 1; r < RowCount(); ++r) {
        if (startsWith(r)) {
            GotoCell(0, r);
            return;
        }
    }
    for (int r = 1; r <= Row() && r < RowCount(); ++r) {
        if (startsWith(r)) {
            GotoCell(0, r);
            return;
        }
    }
}

// ---- Widget events ----

void TSortGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    viewport()->update();
    UpdateScrollBars();
}

void TSortGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    fitRowHeightToHeader();
    applyPendingTopRow();
}

void TSortGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        fitRowHeightToHeader();
}

// ---- Header and cells ----

TSortGridHeader::TSortGridHeader(TSortGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setStretchLastSection(false);
}

QSize TSortGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(grid_->DefaultRowHeight() + kGridLine);
    return size;
}

QSize TSortGridHeader::minimumSizeHint() const
{
    return sizeHint();
}

void TSortGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QRect cell = rect.adjusted(0, 0, -kGridLine, -kGridLine);
    const TGridOptions options = grid_->Options();
    painter->save();
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()),
                      (options & goFixedVertLine) != 0 ? kFixedLineColor
                                                       : systemColor(platform::kColorBtnFace));
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1),
                      (options & goFixedHorzLine) != 0 ? kFixedLineColor
                                                       : systemColor(platform::kColorBtnFace));
    painter->restore();
    grid_->DrawCell(*painter, logicalIndex, 0, cell, grid_->DrawStateOf(logicalIndex, 0));
    painter->save();
    // The raised edge the string grid gives its fixed cells.
    const int right = cell.x() + cell.width() - 1;
    const int bottom = cell.y() + cell.height() - 1;
    painter->setPen(systemColor(platform::kColorBtnHighlight));
    if ((options & goFixedHorzLine) != 0)
        painter->drawLine(cell.x(), cell.y(), right, cell.y());
    if ((options & goFixedVertLine) != 0)
        painter->drawLine(cell.x(), cell.y(), cell.x(), bottom);
    painter->setPen(systemColor(platform::kColorBtnShadow));
    if ((options & goFixedHorzLine) != 0)
        painter->drawLine(cell.x(), bottom, right, bottom);
    if ((options & goFixedVertLine) != 0)
        painter->drawLine(right, cell.y(), right, bottom);
    if (grid_->PressedHeaderCol() == logicalIndex) {
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->fillRect(cell, Qt::black);
    }
    painter->restore();
}

bool TSortGridHeader::onSizingEdge(int x) const
{
    if (sectionResizeMode(0) != QHeaderView::Interactive)
        return false;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int logical = logicalIndexAt(x);
    if (logical < 0)
        return count() > 0 && x - (sectionViewportPosition(logicalIndex(count() - 1)) +
                                   sectionSize(logicalIndex(count() - 1))) <
                                  grip;
    const int left = sectionViewportPosition(logical);
    const int right = left + sectionSize(logical);
    return (x - left < grip && visualIndex(logical) > 0) || right - x <= grip;
}

void TSortGridHeader::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool sizing = event->button() == Qt::LeftButton && onSizingEdge(at.x());
    QHeaderView::mousePressEvent(event);
    grid_->HeaderMouseDown(event->button(), logicalIndexAt(at.x()), sizing);
}

void TSortGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    grid_->HeaderMouseUp(event->button(), rect().contains(at) ? logicalIndexAt(at.x()) : -1);
}

TSortGridDelegate::TSortGridDelegate(TSortGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void TSortGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + 1;
    const QRect section = option.rect;
    const QRect cell = section.adjusted(0, 0, -kGridLine, -kGridLine);
    const TGridOptions options = grid_->Options();
    const QColor window = systemColor(platform::kColorWindow);
    painter->fillRect(QRect(section.right(), section.top(), 1, section.height()),
                      (options & goVertLine) != 0 ? kDataLineColor : window);
    painter->fillRect(QRect(section.left(), section.bottom(), section.width(), 1),
                      (options & goHorzLine) != 0 ? kDataLineColor : window);
    grid_->DrawCell(*painter, col, row, cell, grid_->DrawStateOf(col, row));
}

void TSortGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    grid_->SetEditText(index.column(), index.row() + 1, platform::toCp1252(line->text()));
}
