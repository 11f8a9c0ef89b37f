#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/util_gui.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/lifecycle.h"
#include "platform/services.h"
#include "table/card_images.h"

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

} // namespace

TfrmMain::TfrmMain()
{
    frmMain = this;
    setWindowTitle(QStringLiteral("0"));
    lblTempo_ = new QLabel(this);
    addToolBar(QStringLiteral("Time"))->addWidget(lblTempo_);
    statusBar();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    lblTempo_->setText(clockText(0, 0, 0));
    fnLoadStartup(*this);
}

// The window's placement from the configuration file; a first run opens maximised.
void TfrmMain::fnLoadMainWindowState()
{
    const platform::IniFile ini = fnOpenConfig();
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                       : QRect(0, 0, 1024, 768);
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
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    repaint();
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
        canClose = platform::services().messageBox(kProgramTitle, "Exit Tornvale 2001?",
                                                   platform::BoxIcon::Question,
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
    fnFreeGlobals();
    closed_ = true;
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
void TfrmMain::showTime(bool show, bool) { lblTempo_->setVisible(show); }
void TfrmMain::showScore(bool, bool) {}
int TfrmMain::colorCount() { return fnColorCount(*this); }
void TfrmMain::showAdvice(const std::string&, int, const std::string&) {}
void TfrmMain::checkCardSetResource() { fnCheckCardSetResource(); }
void TfrmMain::applyCardSize() { fnApplyCardSize(); }
void TfrmMain::setTableCursor(int number) { setCursor(fnScreenCursor(number)); }
bool TfrmMain::autoPlayChecked() const { return autoPlayChecked_; }
void TfrmMain::setAutoPlayChecked(bool checked) { autoPlayChecked_ = checked; }
void TfrmMain::autoPlayClick() { autoPlayChecked_ = !autoPlayChecked_; }
void TfrmMain::syncAutoplayCommand(int gameNumber) { fnSyncAutoplayCommand(gameNumber); }
void TfrmMain::initMenusAfterLoad() { fnInitMenusAfterLoad(); }
void TfrmMain::hideStatusBar() { statusBar()->setVisible(false); }
void TfrmMain::clearPeekedCard() {}
void TfrmMain::setHelpFile(const std::string&) {}
void TfrmMain::installActivationHandler() { activationHandlerInstalled_ = true; }
