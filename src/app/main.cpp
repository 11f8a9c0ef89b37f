#include "app/main_window.h"
#include "app/open_game_dialog.h"
#include "app/splash_form.h"
#include "app/toolbar.h"
#include "common/gui/advanced_form.h"
#include "common/gui/startup.h"
#include "engine/engine_startup.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/font_config.h"
#include "platform/gui/help_window.h"
#include "platform/gui/sound.h"
#include "table/card_images.h"

#include <QApplication>
#include <QFont>
#include <QSocketNotifier>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <malloc.h>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gTerminatePipe[2] = {-1, -1};
bool gMessageLoopRunning = false;
bool gTerminatePending = false;

void closeMainWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    QTimer::singleShot(0, frmMain, &QWidget::close);
}

void onTerminateSignal(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(gTerminatePipe[1], &c, 1);
}

// A session that ends sends SIGTERM: the main window then closes as if its close box were
// clicked, so the settings are kept.
void closeMainWindowOnTerminate(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gTerminatePipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(gTerminatePipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] auto n = ::read(gTerminatePipe[0], &c, 1);
        // Before the main window exists there is nothing to keep.
        if (!frmMain)
            std::_Exit(128 + SIGTERM);
        // Start-up still runs (the splash handles events): close once the message loop runs.
        if (!gMessageLoopRunning) {
            gTerminatePending = true;
            return;
        }
        closeMainWindow();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

class AppWindows final : public ProgramWindows {
public:
    explicit AppWindows(platform::DesktopServices& services) : services_(services) {}

    void createAndShowSplash() override
    {
        fnCreateAndShowSplash();
        services_.setOwnerWindow(frmSplashForm);
    }
    void repaintSplash() override { fnRepaintSplash(); }
    void freeSplash() override { fnFreeSplash(); }
    void createMainWindow() override
    {
        main_ = std::make_unique<TfrmMain>();
        services_.setOwnerWindow(main_.get());
    }
    void loadMainWindowState() override
    {
        main_->fnLoadMainWindowState();
        // The window is on the screen: the card images decoded meanwhile are taken now.
        fnSettleCardImages();
    }
    void createOpenGameDialog() override { fnCreateOpenGameDialog(main_.get()); }
    void paintMainWindow() override { main_->repaint(); }
    std::vector<ResourceName> picturesAhead() const override
    {
        std::vector<ResourceName> pictures;
        for (std::string& glyph : fnToolBarGlyphs())
            pictures.emplace_back(ResourceKind::Bitmap, std::move(glyph));
        return pictures;
    }
    void messageLoopStarts() override
    {
        gMessageLoopRunning = true;
        // Qt Multimedia loads once the main window is painted: while it loads, the dynamic
        // loader's lock holds up every new thread and library of the start-up. The splash
        // sound waits for it.
        platform::preloadSoundBackend();
        // The start-up benchmark measures process start to the first painted window, which the
        // main block has painted by now. A close asked for first comes before the first
        // activation's dialogs.
        if (gTerminatePending || qEnvironmentVariableIsSet("QUESSALY_QUIT_AFTER_FIRST_PAINT"))
            closeMainWindow();
        main_->messageLoopStarts();
    }

private:
    platform::DesktopServices& services_;
    std::unique_ptr<TfrmMain> main_;
};

} // namespace

int main(int argc, char** argv)
{
    // Pictures of the table's size are mapped on their own and given back when freed; with
    // glibc's moving threshold a freed one would raise it and later ones would stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The first texts wait for fontconfig and the font database: both are filled on threads
    // while the application object and the first form are made.
    platform::preloadFontConfiguration();
    QApplication app(argc, argv);
    // Qt's painting splits each fill or scaled picture of more than about a hundred lines across
    // its global thread pool, which makes a new thread whenever a piece finds none idle: with a
    // thread per core the splash's first painting spent longer making threads than painting.
    // Four keep the table's full repaints parallel.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThread::idealThreadCount(), 4));
    fnLookUpDesignFontAhead();
    fnPrepareTableBuffers();
    QApplication::setApplicationName(QStringLiteral("quessaly"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    const std::future<void> fontsAhead = fnResolveFormFontsAhead(QApplication::font().family());
    platform::DesktopServices services;
    platform::installServices(&services);
    closeMainWindowOnTerminate(app);
    // F1 on a highlighted menu item or a dialog's control opens its help.
    app.installEventFilter(new platform::HelpKeyFilter(&app));
    AppWindows windows(services);
    fnSetEngineStartup({fnClearTableLists, fnInstallEngineRoutines});
    const int status = fnProgramMain(app, windows);
    platform::installServices(nullptr);
    return status;
}
