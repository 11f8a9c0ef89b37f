#pragma once
// The main window over a test's own program folder, started as the main block starts it: the
// window, the game chooser, the first showing and the first activation, whose chooser is
// answered with OK (the current game).

#include "app/main_window.h"
#include "app/open_game_dialog.h"
#include "app/program_folder.h"
#include "common/run_flags.h"
#include "engine/game_def.h"
#include "engine/table_model.h"
#include "support/modal_watchdog.h"
#include "table/drawing.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace test_support {

class MainWindowTest : public ProgramFolderTest {
protected:
    std::unique_ptr<TfrmMain> window;

    void TearDown() override
    {
        window.reset();
        // A closed main window ends the application's event loop, and Qt then ends every event
        // loop at once, modal dialogs' too, until the application's loop runs again: one short
        // run gives the next test a working exec().
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        ProgramFolderTest::TearDown();
    }

    // Lets queued work run until the test's condition holds (at most a few hundred rounds).
    template <typename Done> static void processUntil(Done done)
    {
        for (int i = 0; i < 500 && !done(); ++i)
            QApplication::processEvents();
    }

    void startProgram(bool chooseCurrentGame = true)
    {
        window = std::make_unique<TfrmMain>();
        fnCreateOpenGameDialog(window.get());
        window->resize(1000, 700);
        window->show();
        ModalWatchdog watchdog([chooseCurrentGame](QWidget& modal) {
            if (&modal != frmOpenGame)
                return;
            if (chooseCurrentGame)
                frmOpenGame->btnOK->click();
            else
                frmOpenGame->reject();
        });
        window->messageLoopStarts();
        processUntil([&] {
            return !fnGetRunFlag(rfStartupPending) && watchdog.seen() > 0 &&
                   QApplication::activeModalWidget() == nullptr;
        });
        ASSERT_FALSE(fnGetRunFlag(rfStartupPending));
        ASSERT_EQ(watchdog.seen(), 1) << "the first activation did not open the chooser";
    }

    // The cards on the table: columns, foundations (autoplay may have moved some there),
    // reserves and the stock group.
    static int tableCards()
    {
        int cards = 0;
        for (const auto* piles : {&gTableauPiles, &gFoundationPiles, &gReservePiles, &gStockPiles})
            for (const std::string& line : *piles)
                cards += fnPileCount(line);
        return cards;
    }
};

} // namespace test_support
