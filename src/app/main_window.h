#pragma once
// The main window. It runs the start-up loader on creation, keeps its placement, shows and
// repaints the card table from the table buffer, starts the current game at its first
// activation, runs the clock and on close ends the run in order. It is the engine's window
// (game_window.h). The toolbars, menus and dialogs are added to it as they are built.

#include "common/gui/startup.h"
#include "engine/game_window.h"

#include <QMainWindow>
#include <QString>

class QLabel;
class QTimer;

// The clock's text for a deal begun at start and now (times of day as fractions of a day):
// h:nn:ss with the locale's separator; past midnight the day wraps, 24 hours or more wrap too.
QString fnElapsedClockText(double start, double now);
// The caption macros "[Program]", "[Program_sw]", "[GameNum_sw]" and "[GameNum_fw]", each
// replaced at its first occurrence only, in that order.
std::string fnExpandCaptionMacros(const std::string& text);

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

    // GameWindow
    void updateMainForm() override;
    std::string caption() override;
    void setCaption(const std::string& text) override;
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
    void closeMainWindow() override;

    void fnLoadMainWindowState();
    void fnRepaintPlayArea();
    void fnResizeMainWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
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
    void imgSfondoMouseUp();
    bool FormCloseQuery();
    void FormClose();
    void m_AppActivate();
    void Timer1Timer();
    void sizeTableBuffers();

    QLabel* lblTempo_ = nullptr;
    QTimer* Timer1 = nullptr;
    GameWindow* previousGameWindow_ = nullptr;
    bool firstShowDone_ = false;
    bool autoPlayChecked_ = false;
    bool activationHandlerInstalled_ = false;
    bool closed_ = false;
};

extern TfrmMain* frmMain;
