#pragma once
// The main window's two toolbars, of which exactly one is shown: the large bar pnlTB (44 x 42
// buttons) and the small bar pnlTB1 (23 x 22 buttons), flat or raised, with the time and score
// panels at the right end of the toolbar row, the thin white line above the bars and the grey and
// black lines under them, and the pop-up menus that switch them. The buttons stand for the
// menu's button actions (main_menu.h): a button is enabled, held down and given its glyph
// through its action.

#include <QToolButton>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class TMainMenu;
class TfrmMain;

// A speed button: a glyph and no caption, flat (a border only under the mouse) or raised, the
// glyph a margin from the top or centred, the hint shown only while hints are switched on.
class TSpeedButton final : public QToolButton {
public:
    TSpeedButton(QWidget* bar, QAction* action, int glyphMargin);

    bool flat() const { return autoRaise(); }
    void setFlat(bool flat) { setAutoRaise(flat); }
    bool showHint() const { return showHint_; }
    void setShowHint(bool show) { showHint_ = show; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int glyphMargin_; // from the top; -1 centres the glyph
    bool showHint_ = true;
};

// The components of the toolbar row, by their form names.
class TToolBars {
public:
    TToolBars(TfrmMain& form, TMainMenu& menu);

    // A button of either bar by its name ("tbUndo1"); nullptr when there is none.
    TSpeedButton* button(const char* name) const;
    // The buttons of one bar, left to right.
    const std::vector<TSpeedButton*>& largeButtons() const { return largeButtons_; }
    const std::vector<TSpeedButton*>& smallButtons() const { return smallButtons_; }
    // The separators sep_tb_large_1 .. _4 and sep_tb_small_1 .. _5.
    const std::vector<QFrame*>& largeSeparators() const { return largeSeparators_; }
    const std::vector<QFrame*>& smallSeparators() const { return smallSeparators_; }
    // The bar shown (pnlTB when it is visible, else pnlTB1) and its Exit button.
    QFrame* shownBar() const;
    TSpeedButton* shownExitButton() const;

    QFrame* Panel1 = nullptr;
    QFrame* pnlTB = nullptr;
    QFrame* pnlTB1 = nullptr;
    QFrame* pnlTempo = nullptr;
    QLabel* lblTempo = nullptr;
    QLabel* lblTempo2 = nullptr;
    QFrame* pnlScore = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lblScore2 = nullptr;
    QFrame* pnlLineaGrigia = nullptr;
    QFrame* pnlLineaNera = nullptr;

    QMenu* popTB = nullptr;
    QAction* Largeicons1 = nullptr;
    QAction* Smallicons1 = nullptr;
    QAction* Buttonflat1 = nullptr;
    QAction* Buttonnoflat1 = nullptr;
    QAction* mnuShowTime = nullptr;
    QAction* mnuShowScore = nullptr;
    QMenu* popTime = nullptr;
    QAction* mnuHideTime = nullptr;
    QMenu* popScore = nullptr;
    QAction* mnuHideScore = nullptr;

private:
    std::vector<TSpeedButton*> largeButtons_;
    std::vector<TSpeedButton*> smallButtons_;
    std::vector<QFrame*> largeSeparators_;
    std::vector<QFrame*> smallSeparators_;
};

// Every glyph the two bars can show, the disabled forms too.
std::vector<std::string> fnToolBarGlyphs();

// Whether a widget is shown by its own switch, whether or not its window is on the screen yet.
bool fnShownInForm(const QWidget* widget);

// The time panel shown or hidden; "Show time" enabled exactly when it is hidden; with persist the
// Show_Time setting and preference written "Y" or "N"; then the panels arranged.
void fnShowTime(bool on, bool persist);
// The same for the score panel, "Show score" and Show_Score.
void fnShowScore(bool on, bool persist);
// The time and score panels right-aligned in the toolbar row, the lines under the shown bar; a
// panel that would come within 3 pixels of the Exit button stays hidden.
void fnArrangeStatusPanels();
