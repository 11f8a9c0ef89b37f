#pragma once
// TSortGrid: the program's string grid. A click on a column header sorts the rows by that column
// (numbers, dates and times are recognised), ties keeping their order, over further columns named
// in SecondaryIndex; data rows are banded in light colours, each column may carry its own
// alignment letter, the current row stands out, rows can be marked, filtered, inserted, moved and
// deleted, and columns fit their texts.
//
// Rows and columns are counted as the string grid counts them: row 0 is the header (the fixed
// row, shown by the header view), rows 1 .. RowCount() - 1 the data. Qt's own rowCount() counts
// the data rows only; the grid's routines use RowCount(). Cell texts are CP1252.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

class TSortGrid;

enum TSortStyle { ssAutomatic, ssNormal, ssNumeric, ssExtended, ssDateTime, ssTime };
enum TSortDirection { sdAscending, sdDescending };
enum TCellBevelStyle { cbNone, cbRaised, cbLowered };
enum TVertAlignment { taTopJustify, taBottomJustify, taMiddle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The string grid's options that the grid reads.
enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goColSizing = 1u << 4,
    goColMoving = 1u << 5,
    goEditing = 1u << 6,
    goRowSelect = 1u << 7,
    goAlwaysShowEditor = 1u << 8,
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

class TSortOptions {
public:
    TSortStyle SortStyle = ssAutomatic;
    bool SortCaseSensitive = false;
    TSortDirection SortDirection = sdAscending;
    // The column sorted last.
    int SortCol() const { return sortCol_; }

private:
    friend class TSortGrid;
    int sortCol_ = 0;
};

class TSearchOptions {
public:
    void SetGrid(TSortGrid* grid) { grid_ = grid; }
    bool Filtered() const { return filtered_; }
    // Runs the filter (true) or brings the hidden rows back (false).
    void SetFiltered(bool on);
    int SearchCol = -1; // -1: every column
    std::string SearchText;
    bool CaseSensitive = false;

private:
    friend class TSortGrid;
    TSortGrid* grid_ = nullptr;
    bool filtered_ = false;
};

// Kept for whoever prints; the grid prints nothing.
struct TPrintOptions {
    std::string JobTitle;
    std::string PageTitle;
    unsigned Copies = 0;
    unsigned PreviewPage = 0;
    unsigned FromRow = 0;
    unsigned ToRow = 0;
};

// One row of a sort pass: the text of its key cell and its row number before the pass.
struct TSortedItem {
    std::string text;
    int row = 0;
};

class TSortedList {
public:
    const TSortedItem& GetItem(int i) const { return items_[static_cast<std::size_t>(i)]; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(TSortedItem item) { items_.push_back(std::move(item)); }
    void ClearItems() { items_.clear(); }
    std::vector<TSortedItem>& Items() { return items_; }

private:
    std::vector<TSortedItem> items_;
};

// How one cell is drawn; OnGetCellFormat may change any of it.
struct TCellFormat {
    QBrush Brush;
    QFont Font;
    QColor FontColor;
    TAlignment AlignmentHorz = taLeftJustify;
    TVertAlignment AlignmentVert = taTopJustify;
    TCellBevelStyle BevelStyle = cbNone;
    QColor UpperLeftColor;  // top and left bevel lines
    QColor LowerRightColor; // bottom and right bevel lines
    bool HideText = false;
};

// ---- The sort's comparisons, also used by the grid's tests ----

// The number a cell text stands for: optional blanks, sign, digits with one '.', an exponent.
bool fnSortTextToFloat(const std::string& text, double& value);
// A date in the short date format of the default locale (day, month and year in its order, its
// separator; the year may be left out, two-digit years fall within yearWindow years before now),
// as a day number.
bool fnSortTextToDate(const std::string& text, int yearWindow, double& value);
// "h:mm", "h:mm:ss", with an optional AM or PM, as a part of the day.
bool fnSortTextToTime(const std::string& text, double& value);
// Negative when a sorts before b: the texts under the style (lower case A-Z unless case counts),
// then, when they are equal, the smaller row number first in either direction.
int fnSortCompare(const TSortedItem& a, const TSortedItem& b, TSortStyle style, const TSortOptions& options,
                  int yearWindow);
// The header text shortened with ".." until it fits maxWidth; texts shorter than 2 characters
// stay as they are.
std::string fnShortenHeaderText(const std::string& text, int maxWidth,
                                const std::function<int(const std::string&)>& width);
// Where a cell's text goes within its rectangle: the format's alignments, then the column's
// letter of cellsAlignment ("L", "R", "C"), when it has one.
QPoint fnCellTextOffset(const TCellFormat& format, const std::string& cellsAlignment, int col, QSize cell,
                        QSize text);
// The data-row background of m_CellsColor for a cell; invalid when the brush stays as it is.
QColor fnBandColor(int cellsColor, int col, int row);

class TSortGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TSortGrid(QWidget* parent = nullptr);
    ~TSortGrid() override;

    // ---- The string grid ----

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    // Header included; at least 1.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int count);
    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 0; }
    // The current cell; the row is 1 or more.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);
    // Makes (col, row) current unless SelectCell refuses it; the check runs even when it already
    // is the current cell.
    void FocusCell(int col, int row);
    // The first data row shown; rows that are not yet laid out take it when the grid is shown.
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    // Data rows (columns) wholly inside the view.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // Row height and column widths without the grid line, as the string grid counts them.
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing = true;

    // Asks OnSelectCell whether (col, row) may become current.
    virtual bool SelectCell(int col, int row);

    // ---- Properties ----

    int m_CellsColor = 2;
    std::string m_CellsAlignment;
    TSortOptions SortOptions;
    TSearchOptions SearchOptions;
    TPrintOptions PrintOptions;
    std::string SecondaryIndex;
    bool MultiSelect = false;
    bool ExtendedKeys = false;
    bool UpdateOnSizeChange = false;

    TAlignment AlignmentHorz() const { return alignmentHorz_; }
    void SetAlignmentHorz(TAlignment a);
    TVertAlignment AlignmentVert() const { return alignmentVert_; }
    void SetAlignmentVert(TVertAlignment a);
    TCellBevelStyle BevelStyle() const { return bevelStyle_; }
    void SetBevelStyle(TCellBevelStyle s);
    // Qt's scroll-bar thumbs always show the visible part; the switch is kept for its readers.
    bool ProportionalScrollBars() const { return proportionalScrollBars_; }
    void SetProportionalScrollBars(bool on);

    // ---- Events ----

    std::function<void(int col, int row, TGridDrawState state, TCellFormat& format)> OnGetCellFormat;
    std::function<void(int index)> OnRowInsert;
    std::function<void(int index)> OnRowDelete;
    std::function<void(int index)> OnColumnInsert;
    std::function<void(int index)> OnColumnDelete;
    std::function<void()> OnColumnWidthsChanged;
    std::function<void()> OnRowHeightsChanged;
    std::function<void(int oldColCount, int oldRowCount)> OnSizeChanged;
    std::function<void(int col)> OnBeginSort;
    std::function<void(int col)> OnEndSort;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)>
        OnDrawCell;

    // ---- Operations ----

    virtual TSortStyle DetectSortStyle(int col);
    virtual void UpdateScrollBars();
    // Only while the grid is visible.
    virtual void SortByColumn(int col);
    // Header and one empty data row are left.
    virtual void ClearRows();
    // Calls nest; the outermost pair saves and restores UpdateOnSizeChange.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void GotoCell(int col, int row);
    virtual void InsertRow(int row);
    virtual void InsertColumn(int col);
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int col);
    virtual void MoveRow(int from, int to);
    virtual void MoveColumn(int from, int to);
    virtual void SwapRows(int a, int b);
    virtual void SwapColumns(int a, int b);
    virtual void AutoSizeColumn(int col);
    virtual void AutoSizeColumns();

    bool IsRowMarked(int row) const;
    void ClearRowMarks();
    int MarkAnchor() const { return markAnchor_; }

    // The format a cell is drawn with.
    TCellFormat MakeCellFormat(int col, int row, TGridDrawState state) const;
    TGridDrawState DrawStateOf(int col, int row) const;
    // Draws one cell into rect (the cell without its grid line).
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state);

    // A header press and release as the mouse gives them (the header view forwards its own).
    void HeaderMouseDown(Qt::MouseButton button, int col, bool sizing);
    void HeaderMouseUp(Qt::MouseButton button, int col);
    int PressedHeaderCol() const { return pressedHeaderCol_; }
    bool Edited() const { return edited_; }

    // The two arrows of the sort direction; kept with the grid, not drawn.
    const QPixmap& UpBitmap() const { return up_; }
    const QPixmap& DownBitmap() const { return down_; }

protected:
    virtual void ColumnMoved(int from, int to);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void SizeChanged(int oldColCount, int oldRowCount);
    virtual void SetEditText(int col, int row, const std::string& text);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TSearchOptions;
    friend class TSortGridDelegate;

    QTableWidgetItem* cellItem(int col, int row) const;
    void moveCurrentQuietly(int col, int row);
    void setRowCountQuietly(int count);
    void applyPendingTopRow();
    void fitRowHeightToHeader();
    void syncMarks();
    void markRange(int a, int b);
    void typeAhead(char upper);
    void runFilter();
    void endFilter();
    std::vector<QTableWidgetItem*> takeRow(int dataRow);
    void putRow(int dataRow, std::vector<QTableWidgetItem*>& items);
    static bool isNavigationKey(int key);

    int defaultRowHeight_ = 16;
    TGridOptions options_ = 0;
    TAlignment alignmentHorz_ = taLeftJustify;
    TVertAlignment alignmentVert_ = taTopJustify;
    TCellBevelStyle bevelStyle_ = cbNone;
    bool proportionalScrollBars_ = false;
    QPixmap up_;
    QPixmap down_;

    // In the order the string grid declared them.
    int pressLeftCol_ = 0;
    std::vector<char> marks_; // 'Y' or 'N' per row
    int marksBuiltFor_ = 0;
    int markAnchor_ = 1;
    int pressCol_ = -1;
    int pressRow_ = -1;
    TSortedList sortedList_;
    bool sorting_ = false;
    bool edited_ = false;

    int pressedHeaderCol_ = -1;
    bool headerSizing_ = false;
    int updateDepth_ = 0;
    bool savedUpdateOnSizeChange_ = false;
    bool quietCurrent_ = false;
    int pendingTopRow_ = 0;
    bool rowHeightFitted_ = false;
    // Rows the filter hides, with their cells, and whether the one row shown is an empty stand-in.
    std::vector<std::vector<QTableWidgetItem*>> hiddenRows_;
    bool filterStandIn_ = false;
};

// The header row of the grid: the string grid's fixed row, drawn by the grid.
class TSortGridHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit TSortGridHeader(TSortGrid* grid);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool onSizingEdge(int x) const;
    TSortGrid* grid_;
};

class TSortGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TSortGridDelegate(TSortGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TSortGrid* grid_;
};
