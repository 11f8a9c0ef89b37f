#pragma once
// The main window. It runs the start-up loader on creation, keeps its placement, shows and
// repaints the card table from the table buffer, starts the current game at its first
// activation, runs the clock and on close ends the run in order. It is the engine's window
// (game_window.h). Its menus are TMainMenu's, its toolbars and status panels TToolBars'.

#include "common/gui/startup.h"
#include "engine/game_window.h"

#include <QCursor>
#include <QMainWindow>
#include <QString>
#include <memory>

class QFrame;
class QTimer;
class TMainMenu;
class TToolBars;

// The clock's text for a deal begun at start and now (times of day as fractions of a day):
// h:nn:ss with the locale's separator; past midnight the day wraps, 24 hours or more wrap too.
QString fnElapsedClockText(double start, double now);
// The caption macros "[Program]", "[Program_sw]", "[GameNum_sw]" and "[GameNum_fw]", each
// replaced at its first occurrence only, in that order.
std::string fnExpandCaptionMacros(const std::string& text);
// The table picture of the primary screen's size is made on a thread from here on, so that the
// main window finds its pages in memory.
void fnPrepareTableBuffers();

class TfrmMain final : public QMainWindow, public StartupHost, public GameWindow {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // StartupHost
    void expandMenuCaptions() override;
    void setToolBarLarge(bool large, bool persist) override;
    void setToolBarFlat(bool flat, bool persist) override;
    void showTime(bool show, bool persist) override;
    void showScore(bool show, bool persist) override;
    int colorCount() override; // also GameWindow's
    void showAdvice(const std::string& key, int page, const std::string& text) override;
    void checkCardSetResource() override;
    void applyCardSize() override; // also GameWindow's
    void setTableCursor(int number) override;
    bool autoPlayChecked() const override;
    void setAutoPlayChecked(bool checked) override;
    void autoPlayClick() override; // also GameWindow's
    void syncAutoplayCommand(int gameNumber) override;
    void initMenusAfterLoad() override;
    void hideStatusBar() override;
    void clearPeekedCard() override;
    void setHelpFile(const std::string& helpFile) override;
    void installActivationHandler() override;
    void startWorkAhead() override;
    void finishWorkAhead() override;

    // GameWindow
    void showHourglass() override;
    void restoreCursor() override;
    void updateMainForm() override;
    std::string caption() override;
    void setCaption(const std::string& text) override;
    bool itemEnabled(TWindowItem item) override;
    void setItemEnabled(TWindowItem item, bool enabled) override;
    bool itemChecked(TWindowItem item) override;
    void setItemChecked(TWindowItem item, bool checked) override;
    bool buttonDown(TWindowItem item) override;
    void setButtonPicture(TWindowItem item, const std::string& resourceName) override;
    void repaintItem(TWindowItem item) override;
    bool smallToolbarVisible() override;
    void enableGameCommands(bool enable) override;
    void clearClock() override;
    void refreshClock() override;
    int screenWidth() override;
    void showAdvice(const std::string& text, const std::string& key, int page) override;
    void setPilesOffTable() override;
    TPlayArea playArea() override;
    void setPilePositions(const std::string& stockCode, int nStock, const std::string& foundCode, int nFound,
                          const std::string& tabCode, int nTab, const std::string& resCode, int nRes,
                          const std::string& thirdCode, int nThird, const TPlayArea& area) override;
    void applyBackground() override;
    void drawTable(bool dealAnimation) override;
    void copyTableToForm() override;
    void setInputFilter(TInputFilter filter) override;
    void winningAnimation() override;
    void showPairsEndDialog(bool won) override;
    void closeMainWindow() override;
    bool wonLostIconsShown() override;
    void refreshGameIcon(int game) override;
    void refreshGameIcons() override;

    void fnLoadMainWindowState();
    void fnRepaintPlayArea();
    void fnResizeMainWindow();
    bool fnCursorInPlayArea() const;
    // The main block has entered the message loop: the first activation's dialogs may open.
    void messageLoopStarts();
    // Ends the winning animation when it runs (its flag cleared); whether it ran.
    bool m_StopAnimation();

    TMainMenu& menu() { return *menu_; }
    TToolBars& toolBars() { return *toolBars_; }

    // The toolbars (toolbar.cpp): the large or the small bar, flat or raised buttons, and the
    // heights and tops of the bars and buttons; persist writes the choice to the preferences.
    void m_SetToolBarLarge(bool large, bool persist);
    void m_SetToolBarFlat(bool flat, bool persist);
    void m_ArrangeToolBar();
    // The pop-up menus of the bars and panels.
    void Largeicons1Click();
    void Smallicons1Click();
    void Buttonflat1Click();
    void Buttonnoflat1Click();
    void mnuShowTimeClick();
    void mnuHideTimeClick();
    void mnuShowScoreClick();
    void mnuHideScoreClick();

    // The commands (main_commands.cpp).
    void mnuNewClick();
    void mnuOpenClick();
    void mnuPlayersClick();
    void mnuHoldAndExitClick();
    void mnuEsciClick();
    void mnuAutoPlayClick();
    void mnuStatisticheClick();
    void mnuHiScoresClick();
    void mnuPlayersStatisticsClick();
    void mnuAllGamesStatisticsClick();
    void mnuLogStatisticsClick();
    void mnuPopGameInformationClick();
    void mnuOverallScoreClick();
    void mnuSeriesStatisticsClick();
    void mnuSingleGameClick();
    void mnuSeriesDisplayClick();
    void mnuCustomizeClick();
    void mnuRulesClick();
    void mnuContentsClick();
    void mnuNewsletterClick();
    void mnuAboutClick();
    void mnuProductNewsClick();
    void mnuUpdateClick();
    void mnuSeeChampionsClick();
    void mnuCheckOutSingleGameClick();
    void mnuTornvaleHomePageClick();
    void tbNewClick();
    void tbOpen1Click();
    void tbExitClick();
    void tbStatClick();
    void tbRulesClick();
    void tbAutoPlayClick();
    void tbAutoPlay1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormPaint(const QRect& rect);
    void FormResize();
    void imgSfondoMouseDown(int button, bool ctrl, int x, int y);
    void imgSfondoMouseMove(int x, int y);
    void imgSfondoMouseUp();
    // The table's pointer, on the window as well as on the widget.
    void showTableCursor(const QCursor& cursor);
    void imgSfondoDblClick();
    bool FormCloseQuery();
    void FormClose();
    void m_AppActivate();
    void Timer1Timer();
    void sizeTableBuffers();
    QSize screenSize() const;
    void allocateTableBuffers();
    void FormKeyPress();
    void buildPilesSizeTip();
    void buildStatusBar();
    void connectCommands();
    // The white line and the bars under the menu bar, as wide as the window.
    void placeTopPanels();
    void pnlTB1MouseMove();
    // The autoplay switch after its check mark has changed.
    void autoPlaySwitched();
    // The deferred start-up work of the first activation.
    void firstActivation();
    void redrawFadedBackground();
    bool filterInput(QObject* watched, QEvent* event);

    std::unique_ptr<TMainMenu> menu_;
    std::unique_ptr<TToolBars> toolBars_;
    QFrame* pnlPilesSize = nullptr;
    TInputFilter inputFilter_ = TInputFilter::Saved;
    bool drainingInput_ = false;
    bool dragCursorShown_ = false; // from the first move of a drag to the release
    bool closeAfterDrain_ = false;
    bool closing_ = false;
    QSize shownSize_;
    bool messageLoopRunning_ = false;
    bool firstActivationPending_ = false;
    QTimer* Timer1 = nullptr;
    GameWindow* previousGameWindow_ = nullptr;
    bool firstShowDone_ = false;
    bool activationHandlerInstalled_ = false;
    bool closed_ = false;
};

extern TfrmMain* frmMain;
