#include "app/main_window.h"

#include "common/game.h"
#include "common/gui/advice_dialog.h"
#include "common/gui/resources.h"
#include "common/gui/util_gui.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/lifecycle.h"
#include "platform/services.h"
#include "platform/text.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/mouse_press.h"
#include "table/mouse_release.h"
#include "table/pile_layout.h"
#include "table/table_invalidate.h"
#include "table/table_screen.h"
#include "table/table_view_impl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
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
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    for (qsizetype i = hour + 1; hour >= 0 && i < format.size(); ++i)
        if (!format[i].isLetter())
            return QString(format[i]);
    return QStringLiteral(":");
}

QString clockText(int hours, int minutes, int seconds)
{
    const QString separator = timeSeparator();
    return QString::number(hours) + separator + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) +
           separator + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

constexpr int kClockIntervalMs = 1000;
constexpr int kSecondsPerDay = 24 * 60 * 60;
// The table buffers stay the screen's size plus this margin, whatever the window's size.
constexpr int kTableBufferMargin = 30;
// The top of the play area when no toolbar is shown.
constexpr int kPlayAreaTopWithoutToolbar = 5;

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
    // The table is painted whole from its buffer: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The table follows the pointer even without a button held (the stock's redeal mark, tips).
    setMouseTracking(true);
    lblTempo_ = new QLabel(this);
    addToolBar(QStringLiteral("Time"))->addWidget(lblTempo_);
    statusBar();
    fnInstallTableView();
    previousGameWindow_ = installGameWindow(this);
    fnSetTableForm(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(kClockIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();
    FormCreate();
    sizeTableBuffers();
}

TfrmMain::~TfrmMain()
{
    if (&gameWindow() == static_cast<GameWindow*>(this))
        installGameWindow(previousGameWindow_);
    if (fnTableForm() == this)
        fnSetTableForm(nullptr);
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    lblTempo_->setText(clockText(0, 0, 0));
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

int tableButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return 0;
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
    const std::string cursor = fnGetSetting(kCursor);
    setCursor(cursor == "10" ? QCursor() : fnScreenCursor(std::atoi(cursor.c_str())));
    fnTableMouseUp();
}

void TfrmMain::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    imgSfondoMouseDown(tableButton(e->button()), e->modifiers().testFlag(Qt::ControlModifier), p.x(), p.y());
}

void TfrmMain::mouseMoveEvent(QMouseEvent* e)
{
    if (closed_)
        return;
    const QPoint p = e->position().toPoint();
    fnTableMouseMove(p.x(), p.y());
}

void TfrmMain::mouseReleaseEvent(QMouseEvent*)
{
    imgSfondoMouseUp();
}

// Qt sends the double click in place of the second press; the table expects the double click
// first and then that press.
void TfrmMain::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (closed_)
        return;
    fnTableDoubleClick(true, true);
    mousePressEvent(e);
}

void TfrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TfrmMain::FormResize()
{
    if (fnGetRunFlag(rfStartupPending) || closed_)
        return;
    fnResizeMainWindow();
}

void TfrmMain::sizeTableBuffers()
{
    const QScreen* shown = screen() != nullptr ? screen() : QApplication::primaryScreen();
    const QSize size = shown != nullptr ? shown->geometry().size() : QSize(1024, 768);
    fnSetTableScreenSize(size.width(), size.height());
    const QSize buffer(size.width() + kTableBufferMargin, size.height() + kTableBufferMargin);
    for (QImage* image : {gTableBuffer, gBackgroundBuffer})
        if (image != nullptr && image->size() != buffer) {
            *image = QImage(buffer, QImage::Format_RGB32);
            image->fill(Qt::black);
        }
}

void TfrmMain::fnResizeMainWindow()
{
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
    if (maximized)
        showMaximized();
    else
        showNormal();
    fnResizeMainWindow();
}

bool TfrmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && activationHandlerInstalled_)
        m_AppActivate();
    return QMainWindow::event(e);
}

void TfrmMain::m_AppActivate()
{
    if (!fnGetRunFlag(rfStartupPending))
        return;
    fnSetRunFlag(rfStartupPending, false);
    fnUpdateCaption();
    repaint();
    // The game chooser opens here once it exists; until then the current game is dealt.
    int game = -1;
    if (fnParseFieldNumber(fnGetSetting(kGame), game) && gMainGame->GameIndexOf(game) >= 0)
        fnStartGame(true, true, 2, false);
}

void TfrmMain::Timer1Timer()
{
    if (!fnGetRunFlag(rfClockRunning))
        return;
    lblTempo_->setText(fnElapsedClockText(gTimeValues[kTimeDealStart], fnTimeOfDay()));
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
        fnSetRunFlag(rfWinAnimationRunning, false);
        gSavedMessageHandler = TMessageHandler::None;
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
    fnEndGame();
    repaint();
    hide();
    repaint();
    fnStopSound();
    fnSaveShutdownSettings(autoPlayChecked_);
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
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// ---- Start-up's calls into the window. The toolbars, menus, table and dialogs arrive later;
// until then the plain window keeps what start-up tells it.

void TfrmMain::expandMenuCaptions() {}
void TfrmMain::setToolBarLarge(bool, bool) {}
void TfrmMain::setToolBarFlat(bool, bool) {}
void TfrmMain::showTime(bool show, bool)
{
    lblTempo_->setVisible(show);
}
void TfrmMain::showScore(bool, bool) {}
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
    setCursor(fnScreenCursor(number));
}
bool TfrmMain::autoPlayChecked() const
{
    return autoPlayChecked_;
}
void TfrmMain::setAutoPlayChecked(bool checked)
{
    autoPlayChecked_ = checked;
}
void TfrmMain::autoPlayClick()
{
    autoPlayChecked_ = !autoPlayChecked_;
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
void TfrmMain::setHelpFile(const std::string&) {}
void TfrmMain::installActivationHandler()
{
    activationHandlerInstalled_ = true;
}

// ---- The engine's calls into the window. Menus and toolbars arrive later.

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
void TfrmMain::enableGameCommands(bool) {}
void TfrmMain::clearClock()
{
    lblTempo_->setText(clockText(0, 0, 0));
}
void TfrmMain::refreshClock()
{
    Timer1Timer();
    lblTempo_->repaint();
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
    if (const auto* toolBar = qobject_cast<const QToolBar*>(lblTempo_->parentWidget());
        toolBar && toolBar->isVisible())
        area.top = toolBar->geometry().bottom() + 1;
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
