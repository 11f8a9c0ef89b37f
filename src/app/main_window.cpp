#include "app/main_window.h"

#include "app/main_commands.h"
#include "app/main_menu.h"
#include "app/news_dialog.h"
#include "app/open_game_dialog.h"
#include "app/pairs_end_dialog.h"
#include "app/toolbar.h"
#include "common/game.h"
#include "common/gui/advice_dialog.h"
#include "common/gui/resources.h"
#include "common/gui/util_gui.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/stat_files.h"
#include "engine/lifecycle.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/help_window.h"
#include "platform/services.h"
#include "platform/text.h"
#include "table/background.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/mouse_press.h"
#include "table/mouse_release.h"
#include "table/pile_layout.h"
#include "table/table_hooks.h"
#include "table/table_invalidate.h"
#include "table/table_screen.h"
#include "table/table_view_impl.h"
#include "table/win_animations.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QWindow>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

TfrmMain* frmMain = nullptr;

namespace {

// The separator the system locale puts between hours and minutes.
QString timeSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    qsizetype hour = 0;
    while (hour < format.size() && format[hour] != u'h' && format[hour] != u'H')
        ++hour;
    for (qsizetype i = hour + 1; i < format.size(); ++i)
        if (!format[i].isLetter())
            return QString(format[i]);
    return QStringLiteral(":");
}

QString clockText(int hours, int minutes, int seconds)
{
    // Looked up once: the clock asks every second.
    static const QString separator = timeSeparator();
    return QString::number(hours) + separator + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) +
           separator + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

constexpr int kClockIntervalMs = 1000;
constexpr int kSecondsPerDay = 24 * 60 * 60;
// The table buffers stay the screen's size plus this margin, whatever the window's size.
constexpr int kTableBufferMargin = 30;
// The top of the play area when no toolbar is shown.
constexpr int kPlayAreaTopWithoutToolbar = 5;
// A maximised window overhangs the screen by its frame; its bars are that much wider.
constexpr int kMaximisedFrameWidth = 8;

} // namespace

std::string fnExpandCaptionMacros(const std::string& text)
{
    static const std::pair<const char*, const char*> kMacros[] = {{"[Program]", kProgramTitle},
                                                                  {"[Program_sw]", kProgramTitle},
                                                                  {"[GameNum_sw]", "260"},
                                                                  {"[GameNum_fw]", "12"}};
    std::string result = text;
    for (const auto& [macro, value] : kMacros) {
        const std::size_t at = result.find(macro);
        if (at != std::string::npos)
            result.replace(at, std::strlen(macro), value);
    }
    return result;
}

QString fnElapsedClockText(double start, double now)
{
    double elapsed = now >= start ? now - start : now + 1.0 - start;
    elapsed -= std::floor(elapsed);
    // A hair over the exact second, so that 10 s stored as a day's fraction is not 9.999 s.
    const auto total = static_cast<long long>(std::floor(elapsed * kSecondsPerDay + 1e-6)) % kSecondsPerDay;
    const int seconds = static_cast<int>(total);
    return clockText(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

TfrmMain::TfrmMain()
{
    frmMain = this;
    setWindowTitle(QStringLiteral("0"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    // The table is painted whole from its buffer: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The table follows the pointer even without a button held (the stock's redeal mark, tips).
    setMouseTracking(true);
    menu_ = std::make_unique<TMainMenu>(*this);
    // Menus keep the desktop's font, as menus do; the window's own font is for its panels.
    menuBar()->setFont(QApplication::font());
    connectCommands();
    buildPilesSizeTip();
    toolBars_ = std::make_unique<TToolBars>(*this, *menu_);
    buildStatusBar();
    fnInstallTableView();
    fnInstallTableHooks();
    previousGameWindow_ = installGameWindow(this);
    fnSetTableForm(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(kClockIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();
    qApp->installEventFilter(this);
    FormCreate();
    sizeTableBuffers();
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    if (&gameWindow() == static_cast<GameWindow*>(this))
        installGameWindow(previousGameWindow_);
    if (fnTableForm() == this)
        fnSetTableForm(nullptr);
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    toolBars_->lblTempo->setText(clockText(0, 0, 0));
    fnLoadStartup(*this);
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    FormShow();
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    // Without a window manager nothing ever activates the window; the deferred start-up work
    // must run all the same. A later real activation finds it done.
    QTimer::singleShot(0, this, [this] {
        if (activationHandlerInstalled_)
            m_AppActivate();
    });
}

void TfrmMain::FormShow()
{
    if (!fnGetRunFlag(rfStartupPending) || closed_)
        return;
    fnRepaintPlayArea();
    repaint();
    shownSize_ = size();
}

void TfrmMain::paintEvent(QPaintEvent* e)
{
    FormPaint(e->rect());
}

void TfrmMain::FormPaint(const QRect& rect)
{
    QPainter painter(this);
    if (closed_ || gTableBuffer == nullptr || gTableBuffer->isNull()) {
        painter.fillRect(rect, palette().window());
        return;
    }
    fnWindowSurface().paint(painter, rect);
}

// The table's mouse: the window has no child over the table and hands every event on.
namespace {

// The table's button numbers; -1 for the buttons it does not know (back, forward, ...).
int tableButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void TfrmMain::imgSfondoMouseDown(int button, bool ctrl, int x, int y)
{
    if (closed_)
        return;
    fnTableMouseDown(button, ctrl, x, y);
}

void TfrmMain::imgSfondoMouseUp()
{
    if (closed_)
        return;
    showTableCursor(fnTableCursor(std::atoi(fnGetSetting(kCursor).c_str())));
    dragCursorShown_ = false;
    fnTableMouseUp();
}

void TfrmMain::mousePressEvent(QMouseEvent* e)
{
    const int button = tableButton(e->button());
    if (button < 0)
        return;
    const QPoint p = e->position().toPoint();
    imgSfondoMouseDown(button, e->modifiers().testFlag(Qt::ControlModifier), p.x(), p.y());
}

void TfrmMain::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    imgSfondoMouseMove(p.x(), p.y());
}

void TfrmMain::imgSfondoMouseMove(int x, int y)
{
    if (closed_)
        return;
    if (pnlPilesSize->isVisible() && fnCursorInPlayArea())
        pnlPilesSize->hide();
    fnTableMouseMove(x, y);
    // While a card is dragged the pointer is the drag cursor (the chosen cursor's second set).
    if (!dragCursorShown_ && gMainGame != nullptr && gMainGame->DraggedCard != 0) {
        showTableCursor(fnTableCursor(fnDragCursorNumber()));
        dragCursorShown_ = true;
    }
}

void TfrmMain::mouseReleaseEvent(QMouseEvent* e)
{
    if (tableButton(e->button()) >= 0)
        imgSfondoMouseUp();
}

// Qt sends the double click in place of the second press; the table expects the double click
// first and then that press. Only the left button double-clicks; for the others it is a press.
void TfrmMain::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        imgSfondoDblClick();
    mousePressEvent(e);
}

void TfrmMain::imgSfondoDblClick()
{
    if (closed_)
        return;
    fnTableDoubleClick(true, true);
}

void TfrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    placeTopPanels();
    FormResize();
}

void TfrmMain::FormResize()
{
    if (fnGetRunFlag(rfStartupPending) || closed_)
        return;
    fnResizeMainWindow();
}

QSize TfrmMain::screenSize() const
{
    const QScreen* shown = screen() != nullptr ? screen() : QApplication::primaryScreen();
    return shown != nullptr ? shown->geometry().size() : QSize(1024, 768);
}

namespace {

QSize tableBufferSize(QSize screen)
{
    return {screen.width() + kTableBufferMargin, screen.height() + kTableBufferMargin};
}

} // namespace

void fnPrepareTableBuffers()
{
    if (const QScreen* primary = QApplication::primaryScreen()) {
        const QSize buffer = tableBufferSize(primary->geometry().size());
        platform::prepareTablePicture(buffer.width(), buffer.height());
    }
}

void TfrmMain::allocateTableBuffers()
{
    const QSize buffer = tableBufferSize(screenSize());
    if (gTableBuffer != nullptr && gTableBuffer->size() != buffer)
        *gTableBuffer = platform::tablePicture(buffer.width(), buffer.height());
    if (gBackgroundBuffer != nullptr && gBackgroundBuffer->size() != buffer)
        gBackgroundBuffer->resize(buffer.width(), buffer.height());
}

void TfrmMain::sizeTableBuffers()
{
    fnFinishTableBackground();
    const QSize size = screenSize();
    fnSetTableScreenSize(size.width(), size.height());
    allocateTableBuffers();
}

// The card pictures are decoded and the table's background is painted while the loader reads
// the rest; the buffers have their final size already, so the first showing finds it painted.
void TfrmMain::startWorkAhead()
{
    allocateTableBuffers();
    fnStartTableBackground();
    fnStartDecodingCardImages();
}

void TfrmMain::finishWorkAhead()
{
    fnFinishTableBackground();
}

void TfrmMain::fnResizeMainWindow()
{
    fnArrangeStatusPanels();
    sizeTableBuffers();
    fnRepaintPlayArea();
}

void TfrmMain::fnRepaintPlayArea()
{
    if (gMainGame == nullptr)
        return;
    fnComputeLayout();
    applyBackground();
    drawTable(false);
    copyTableToForm();
    drawingHooks().redrawSelection();
    repaint();
}

// The window's placement from the configuration file; a first run opens maximised.
void TfrmMain::fnLoadMainWindowState()
{
    const platform::IniFile ini = fnOpenConfig();
    const QRect screen =
        QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const int left = ini.readInteger(kSectionPreference, kKeyMainWindowState_Left.key,
                                     kKeyMainWindowState_Left.defaultValue);
    const int top = ini.readInteger(kSectionPreference, kKeyMainWindowState_Top.key,
                                    kKeyMainWindowState_Top.defaultValue);
    const int width = ini.readInteger(kSectionPreference, kKeyMainWindowState_Width,
                                      screen.width() - kMainWindowSizeMargin);
    const int height = ini.readInteger(kSectionPreference, kKeyMainWindowState_Height,
                                       screen.height() - kMainWindowSizeMargin);
    const bool maximized = ini.readString(kSectionPreference, kKeyMainWindowState_Maximized.key,
                                          kKeyMainWindowState_Maximized.defaultValue) == "Y";
    setGeometry(left, top, std::max(width, 200), std::max(height, 150));
    if (maximized) {
        for (QFrame* bar : {toolBars_->pnlTB, toolBars_->pnlTB1})
            bar->resize(screen.width() + kMaximisedFrameWidth, bar->height());
        showMaximized();
    } else {
        showNormal();
    }
    fnResizeMainWindow();
}

void TfrmMain::m_AppActivate()
{
    if (!fnGetRunFlag(rfStartupPending)) {
        redrawFadedBackground();
        return;
    }
    fnSetRunFlag(rfStartupPending, false);
    // A window manager may have resized the window (maximised it) after its first showing,
    // while resizes were still ignored.
    if (size() != shownSize_)
        FormResize();
    else
        fnArrangeStatusPanels(); // the panels were placed for the width a maximised window would have
    fnUpdateCaption();
    repaint();
    // The rest opens dialogs: it runs once the activation has been handled and the main block
    // has made the dialogs and entered the message loop.
    firstActivationPending_ = true;
    if (messageLoopRunning_)
        QTimer::singleShot(0, this, &TfrmMain::firstActivation);
}

// At 256 colours a faded default background is redrawn on every activation.
void TfrmMain::redrawFadedBackground()
{
    if (colorCount() <= kFewColors && fnGetSetting(kFade_Background) == "Y" &&
        (fnGetSetting(kBackground_def) == "Y" || std::atoi(fnGetSetting(kBackground_bmp).c_str()) == 0))
        FormResize();
}

void TfrmMain::messageLoopStarts()
{
    messageLoopRunning_ = true;
    if (firstActivationPending_)
        QTimer::singleShot(0, this, &TfrmMain::firstActivation);
}

void TfrmMain::firstActivation()
{
    if (closed_ || !firstActivationPending_)
        return;
    firstActivationPending_ = false;
    fnUpgradeScoreFile();
    fnFirstActivationNewsletter(this);
    // The window may have closed while the prompt was open.
    if (closed_)
        return;
    // The tip of the day has no effect in this program.
    if (!fnSeriesFileExists(true))
        mnuOpenClick();
    if (!closed_)
        redrawFadedBackground();
}

void TfrmMain::Timer1Timer()
{
    if (!fnGetRunFlag(rfClockRunning))
        return;
    toolBars_->lblTempo->setText(fnElapsedClockText(gTimeValues[kTimeDealStart], fnTimeOfDay()));
}

bool TfrmMain::FormCloseQuery()
{
    const platform::IniFile ini = fnOpenConfig();
    const bool confirm =
        ini.readString(kSectionPreference, kKeyConfirmQuit.key, kKeyConfirmQuit.defaultValue) != "N";
    if (isMaximized()) {
        fnConfigWriteString(kSectionPreference, kKeyMainWindowState_Maximized.key, "Y");
    } else {
        fnConfigWriteString(kSectionPreference, kKeyMainWindowState_Maximized.key, "N");
        const QRect bounds = geometry();
        fnConfigWriteInteger(kSectionPreference, kKeyMainWindowState_Left.key, bounds.left());
        fnConfigWriteInteger(kSectionPreference, kKeyMainWindowState_Top.key, bounds.top());
        fnConfigWriteInteger(kSectionPreference, kKeyMainWindowState_Width, bounds.width());
        fnConfigWriteInteger(kSectionPreference, kKeyMainWindowState_Height, bounds.height());
    }
    bool canClose = true;
    if (fnGetRunFlag(rfWinAnimationRunning)) {
        m_StopAnimation();
        setInputFilter(TInputFilter::Saved);
        gMainGame->CloseAfterWinAnimation = 1;
        canClose = false;
    } else if (confirm) {
        canClose =
            platform::services().messageBox(kProgramTitle, "Exit Tornvale 2001?", platform::BoxIcon::Question,
                                            platform::BoxButtons::OkCancel) == platform::kAnswerOk;
        if (!canClose)
            gMainGame->CloseAfterWinAnimation = 0;
    }
    if (!canClose)
        fnSetRunFlag(rfHoldAndExit, false);
    return canClose;
}

void TfrmMain::FormClose()
{
    closing_ = true;
    fnEndGame();
    repaint();
    hide();
    repaint();
    fnStopSound();
    platform::fnHelpCommand(platform::kHelpQuit, 0);
    fnSaveShutdownSettings(menu_->item("mnuAutoPlay")->isChecked());
    Timer1->stop();
    closed_ = true;
    fnFreeGlobals();
    // The message loop ends with the main window, whatever other windows are left.
    QApplication::exit(0);
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    // Once closed, the quit that follows asks again; the answer stays yes.
    if (closed_) {
        e->accept();
        return;
    }
    // The close itself handles events while the game ends (the winning ending); a second close
    // meanwhile must not end the run under it.
    if (closing_) {
        e->ignore();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// ---- Start-up's calls into the window ----

void TfrmMain::expandMenuCaptions()
{
    menu_->expandCaptions();
    for (const char* bookmark : {"mnuSnapshotPosition", "mnuUndoToSnapshot"})
        menu_->item(bookmark)->setEnabled(false);
}
void TfrmMain::setToolBarLarge(bool large, bool persist)
{
    m_SetToolBarLarge(large, persist);
}
void TfrmMain::setToolBarFlat(bool flat, bool persist)
{
    m_SetToolBarFlat(flat, persist);
}
void TfrmMain::showTime(bool show, bool persist)
{
    fnShowTime(show, persist);
}
void TfrmMain::showScore(bool show, bool persist)
{
    fnShowScore(show, persist);
}
int TfrmMain::colorCount()
{
    return fnColorCount(*this);
}
void TfrmMain::showAdvice(const std::string& key, int page, const std::string& text)
{
    fnShowAdvice(text, key, page, this);
}
void TfrmMain::checkCardSetResource()
{
    fnCheckCardSetResource();
}
void TfrmMain::applyCardSize()
{
    fnApplyCardSize();
}
void TfrmMain::setTableCursor(int number)
{
    showTableCursor(fnTableCursor(number));
}

void TfrmMain::showTableCursor(const QCursor& cursor)
{
    setCursor(cursor);
    // Qt applies a widget's cursor through the child widget the pointer last entered; when that
    // was a bar of this window, the table would keep the plain arrow. The pointer is over the
    // table here, so the window itself takes the cursor at once.
    if (QWindow* window = windowHandle())
        window->setCursor(cursor);
}
bool TfrmMain::autoPlayChecked() const
{
    return menu_->item("mnuAutoPlay")->isChecked();
}
void TfrmMain::setAutoPlayChecked(bool checked)
{
    menu_->item("mnuAutoPlay")->setChecked(checked);
}
void TfrmMain::autoPlayClick()
{
    mnuAutoPlayClick();
}
void TfrmMain::syncAutoplayCommand(int gameNumber)
{
    fnSyncAutoplayCommand(gameNumber);
}
void TfrmMain::initMenusAfterLoad()
{
    fnInitMenusAfterLoad();
}
void TfrmMain::hideStatusBar()
{
    statusBar()->setVisible(false);
}
void TfrmMain::clearPeekedCard() {}
void TfrmMain::setHelpFile(const std::string& helpFile)
{
    platform::setApplicationHelpFile(helpFile);
}
void TfrmMain::installActivationHandler()
{
    activationHandlerInstalled_ = true;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !closed_)
            m_AppActivate();
    });
}

// ---- The engine's calls into the window ----

void TfrmMain::updateMainForm()
{
    repaint();
}
std::string TfrmMain::caption()
{
    return platform::toCp1252(windowTitle());
}
void TfrmMain::setCaption(const std::string& text)
{
    setWindowTitle(platform::fromCp1252(text));
}
void TfrmMain::enableGameCommands(bool enable)
{
    fnEnableGameCommands(enable);
}
void TfrmMain::clearClock()
{
    toolBars_->lblTempo->setText(clockText(0, 0, 0));
}
void TfrmMain::refreshClock()
{
    Timer1Timer();
    toolBars_->lblTempo->repaint();
}
int TfrmMain::screenWidth()
{
    return fnTableScreenWidth();
}
void TfrmMain::showAdvice(const std::string& text, const std::string& key, int page)
{
    fnShowAdvice(text, key, page, this);
}
void TfrmMain::setPilesOffTable()
{
    fnSetPilesOffTable();
}

TPlayArea TfrmMain::playArea()
{
    TPlayArea area;
    area.width = width(); // the vertical scroll bar is never shown
    area.formHeight = frameGeometry().height();
    area.clientBottom = height() - 1;
    area.top = kPlayAreaTopWithoutToolbar;
    for (const QFrame* bar : {toolBars_->pnlTB, toolBars_->pnlTB1})
        if (fnShownInForm(bar)) {
            area.top = bar->y() + bar->height();
            break;
        }
    return area;
}

void TfrmMain::setPilePositions(const std::string& stockCode, int nStock, const std::string& foundCode,
                                int nFound, const std::string& tabCode, int nTab, const std::string& resCode,
                                int nRes, const std::string& thirdCode, int nThird, const TPlayArea& area)
{
    fnSetPilePositions(stockCode, nStock, foundCode, nFound, tabCode, nTab, resCode, nRes, thirdCode, nThird,
                       area.width, area.formHeight, area.clientBottom, area.top);
}

void TfrmMain::applyBackground()
{
    platform::Canvas canvas = fnTableCanvas();
    drawingHooks().applyBackground(canvas);
}

void TfrmMain::drawTable(bool dealAnimation)
{
    // The animated deal draws on the window card by card; otherwise the buffer is drawn.
    platform::Canvas canvas = dealAnimation ? fnWindowCanvas() : fnTableCanvas();
    fnDrawTable(canvas, dealAnimation);
}

void TfrmMain::copyTableToForm()
{
    fnCopyTableToForm();
}
void TfrmMain::closeMainWindow()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

// ---- Cursor, menu items and buttons ----

void TfrmMain::showHourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmMain::restoreCursor()
{
    if (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
}

bool TfrmMain::itemEnabled(TWindowItem item)
{
    const QAction* action = menu_->item(item);
    return action != nullptr && action->isEnabled();
}

void TfrmMain::setItemEnabled(TWindowItem item, bool enabled)
{
    if (QAction* action = menu_->item(item))
        action->setEnabled(enabled);
}

bool TfrmMain::itemChecked(TWindowItem item)
{
    const QAction* action = menu_->item(item);
    return action != nullptr && action->isChecked();
}

void TfrmMain::setItemChecked(TWindowItem item, bool checked)
{
    if (QAction* action = menu_->item(item))
        action->setChecked(checked);
}

bool TfrmMain::buttonDown(TWindowItem item)
{
    return itemChecked(item);
}

void TfrmMain::setButtonPicture(TWindowItem item, const std::string& resourceName)
{
    TMainMenu::setPicture(menu_->item(item), resourceName);
}

void TfrmMain::repaintItem(TWindowItem item)
{
    if (TSpeedButton* button = toolBars_->button(fnWindowItemName(item)))
        button->repaint();
}

bool TfrmMain::smallToolbarVisible()
{
    return fnShownInForm(toolBars_->pnlTB1);
}

// ---- The game chooser's icons ----

bool TfrmMain::wonLostIconsShown()
{
    return frmOpenGame != nullptr && frmOpenGame->wonLostShown();
}

void TfrmMain::refreshGameIcon(int game)
{
    if (frmOpenGame != nullptr)
        frmOpenGame->m_RefreshGameIcon(game);
}

void TfrmMain::refreshGameIcons()
{
    if (frmOpenGame != nullptr)
        frmOpenGame->chkWonLostClick();
}

// ---- Input filters ----

bool TfrmMain::m_StopAnimation()
{
    if (!fnGetRunFlag(rfWinAnimationRunning))
        return false;
    fnSetRunFlag(rfWinAnimationRunning, false);
    return true;
}

void TfrmMain::setInputFilter(TInputFilter filter)
{
    if (filter == TInputFilter::Saved && inputFilter_ != TInputFilter::Saved && !drainingInput_) {
        // Input given during the animation waits in the queue; it is handled, and so dropped,
        // while the filter is still in place, so that none of it acts once the animation is over.
        // The animation's caller goes on with the game afterwards: a close asked for meanwhile
        // (the close box, the session's end) waits until then.
        drainingInput_ = true;
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        drainingInput_ = false;
        if (closeAfterDrain_) {
            closeAfterDrain_ = false;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
    inputFilter_ = filter;
    gSavedMessageHandler = TMessageHandler::None;
}

bool TfrmMain::filterInput(QObject* watched, QEvent* e)
{
    if (inputFilter_ == TInputFilter::Saved)
        return false;
    const QEvent::Type type = e->type();
    if (drainingInput_ && type == QEvent::Close && watched == this) {
        closeAfterDrain_ = true;
        e->ignore();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken by the filter: no shortcut runs; the key press that follows is dropped.
        e->accept();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (inputFilter_ == TInputFilter::BlockInput) {
        if (type == QEvent::KeyPress)
            return true;
        if (press) {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
            return button == Qt::LeftButton || button == Qt::RightButton;
        }
        return false;
    }
    if (type == QEvent::KeyPress || press || type == QEvent::NonClientAreaMouseButtonPress) {
        m_StopAnimation();
        return true;
    }
    return false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (filterInput(watched, e))
        return true;
    if (watched == pnlPilesSize && e->type() == QEvent::MouseMove)
        pnlPilesSize->hide();
    if (toolBars_ && watched == toolBars_->pnlTB1 && e->type() == QEvent::MouseMove)
        pnlTB1MouseMove();
    // The bars lie under the menu bar wherever its layout puts it.
    if (watched == menuBar() && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        placeTopPanels();
    return QMainWindow::eventFilter(watched, e);
}

// ---- Keys and the pile-size tip ----

void TfrmMain::keyPressEvent(QKeyEvent* e)
{
    FormKeyPress();
    QMainWindow::keyPressEvent(e);
}

void TfrmMain::FormKeyPress()
{
    if (pnlPilesSize->isVisible())
        pnlPilesSize->hide();
}

// Two empty panels that nothing writes into; start-up hides the bar unless the StatusBar
// setting is "Y".
void TfrmMain::buildStatusBar()
{
    for (const char* name : {"pnl_sb_giocatori", "pnl_sb_livello"}) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QLatin1String(name));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panel, 1);
    }
}

void TfrmMain::buildPilesSizeTip()
{
    pnlPilesSize = new QFrame(this);
    pnlPilesSize->setObjectName(QStringLiteral("pnlPilesSize"));
    pnlPilesSize->setFrameShape(QFrame::Box);
    pnlPilesSize->setAutoFillBackground(true);
    QPalette tip = pnlPilesSize->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    pnlPilesSize->setPalette(tip);
    auto* layout = new QVBoxLayout(pnlPilesSize);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("12 cards"), pnlPilesSize));
    layout->addWidget(new QLabel(QStringLiteral("in this pile"), pnlPilesSize));
    pnlPilesSize->adjustSize();
    pnlPilesSize->setMouseTracking(true);
    pnlPilesSize->installEventFilter(this);
    pnlPilesSize->hide();
}

bool TfrmMain::fnCursorInPlayArea() const
{
    const QPoint cursor = QCursor::pos();
    const QRect frame = frameGeometry();
    // The menu bar lies inside Qt's client area, above the bars.
    const QFrame* bar = toolBars_->shownBar();
    const int toolbarBottom = bar->y() + bar->height();
    const int left = frame.left();
    const int top = frame.top();
    return cursor.x() > left && cursor.x() < left + frame.width() &&
           cursor.y() > top + frame.height() - height() + toolbarBottom && cursor.y() < top + frame.height();
}

// ---- The end of a won game ----

void TfrmMain::winningAnimation()
{
    // A deal started during the pause before the animation keeps its table.
    if (fnGetRunFlag(rfGameInProgress))
        return;
    fnWinningAnimation();
}

void TfrmMain::showPairsEndDialog(bool won)
{
    fnShowPairsEndDialog(won, this);
}
