// The about box: its texts with the program's name, the links it opens, its sound, the way to the
// newsletter, and the table brought back when it closes.

#include "app/about_dialog.h"
#include "app/form_parts.h"
#include "app/news_dialog.h"
#include "app/program_folder.h"
#include "common/settings.h"
#include "engine/game_window.h"
#include "platform/gui/sound.h"
#include "platform/text.h"
#include "support/modal_watchdog.h"
#include "table/drawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the repaints asked of the installed game window, so
// ClosingBringsBackTheTableAndTheSelection can check them without a main window.
class RepaintWindow final : public GameWindow {
public:
    int updates = 0;
    void updateMainForm() override { ++updates; }
};

// Counts the selection redraws that reach the installed drawing hooks; the same test expects
// exactly one.
class SelectionHooks final : public TableDrawingHooks {
public:
    int redraws = 0;
    void redrawSelection() override { ++redraws; }
};

// Puts three recorders (sounds, game window, drawing hooks) in place of the installed ones for the
// length of a test. Each install call returns the previous object, which TearDown needs to put
// back.
class AboutDialog : public test_support::ProgramFolderTest {
protected:
    platform::RecordingSoundBackend sounds;
    platform::SoundBackend* previousSounds = nullptr;
    RepaintWindow window;
    GameWindow* previousWindow = nullptr;
    SelectionHooks hooks;
    TableDrawingHooks* previousHooks = nullptr;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        previousSounds = platform::installSoundBackend(&sounds);
        previousWindow = installGameWindow(&window);
        previousHooks = installDrawingHooks(&hooks);
        // With the general sound switch on, kSounds_About alone decides in
        // PlaysItsSoundOnlyWhenItsSwitchIsOn whether the box is heard.
        fnSetSetting(kSounds_Enabled, "Y");
    }
    void TearDown() override
    {
        // The recorders are members of this fixture and die with it, so the previous objects go
        // back first; otherwise the program would keep pointers to destroyed ones.
        installDrawingHooks(previousHooks);
        installGameWindow(previousWindow);
        platform::installSoundBackend(previousSounds);
        ProgramFolderTest::TearDown();
    }

    // Shows the box as the Help menu does; drive works it (from the event loop) and closes it.
    int show(const std::function<void(TfrmAbout&)>& drive, const std::function<void(QWidget&)>& others = {})
    {
        // The watchdog hands over each modal window it sees: the about box goes to drive, another
        // one to others if that was given. The zero timer puts the work into the event loop
        // instead of running it inside the watchdog's callback. The lambdas hold references, which
        // stay valid because fnShowAbout returns only after the box has closed.
        test_support::ModalWatchdog watchdog(
            [&](QWidget& modal) {
                if (auto* about = qobject_cast<TfrmAbout*>(&modal))
                    QTimer::singleShot(0, about, [&drive, about] { drive(*about); });
                else if (others)
                    QTimer::singleShot(0, &modal, [&others, &modal] { others(modal); });
            },
            2000);
        fnShowAbout(nullptr);
        EXPECT_FALSE(watchdog.timedOut());
        // The number of modal windows seen: 1 for the box alone, 2 when the newsletter prompt
        // opened over it.
        return watchdog.seen();
    }

    // Sends a left press and release straight to the widget, whether it is shown or not. The
    // release carries NoButton because Qt reports the buttons still held after the event.
    static void click(QWidget* w)
    {
        const QPointF at(3, 3);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }

    int aboutSounds() const
    {
        int n = 0;
        // The conditional takes the whole && expression, so a call adds 1 only if it is no stop
        // and its path contains "About" in any case.
        for (const auto& c : sounds.calls)
            n += !c.stop && c.path.contains(QStringLiteral("About"), Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
};

TEST_F(AboutDialog, ShowsTheProgramsNameTheVersionAndTheAddresses)
{
    TfrmAbout d(nullptr);
    EXPECT_EQ(platform::toCp1252(d.windowTitle()), "About Tornvale 2001");
    EXPECT_EQ(platform::toCp1252(d.lblVersion->text()), "Tornvale 2001 version 6.2");
    EXPECT_EQ(d.lblWeb->text(), QString::fromLatin1(kAboutWebSite));
    EXPECT_EQ(d.lblMail->text(), QString::fromLatin1(kAboutInfoMail));
    EXPECT_EQ(d.lblMailMark->text(), QString::fromLatin1(kAboutSalesMail));
    EXPECT_EQ(d.lblSupport->text(), QString::fromLatin1(kAboutSupportMail));
    EXPECT_EQ(d.btnOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(d.btnOK->isDefault());
    EXPECT_EQ(d.btnNewsletter->text(), QStringLiteral("Free Newsletter..."));
    for (const char* caption :
         {"Web site:", "General information:", "Sales/marketing:", "Technical information:"}) {
        // These captions are looked up by text among all child labels of the box.
        bool found = false;
        for (const QLabel* l : d.findChildren<QLabel*>())
            found = found || l->text() == QLatin1String(caption);
        EXPECT_TRUE(found) << caption;
    }
    for (const QLabel* link : {d.lblWeb, d.lblMail, d.lblMailMark, d.lblSupport})
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(d.imgAbout->pixmap().isNull());
    EXPECT_EQ(d.size(), QSize(468, 281));
    EXPECT_EQ(d.property("helpContext").toInt(), 2005);
}

TEST_F(AboutDialog, EachAddressOpensAsItsKind)
{
    TfrmAbout d(nullptr);
    click(d.lblWeb);
    click(d.lblMail);
    click(d.lblMailMark);
    click(d.lblSupport);
    // Stops the test here on a wrong count, as the next lines index entries 0 to 3.
    ASSERT_EQ(services().urls.size(), 4u);
    EXPECT_EQ(services().urls[0].toString(), QString::fromLatin1(kAboutWebSite));
    EXPECT_EQ(services().urls[1].toString(), QStringLiteral("mailto:") + QLatin1String(kAboutInfoMail));
    EXPECT_EQ(services().urls[2].toString(), QStringLiteral("mailto:") + QLatin1String(kAboutSalesMail));
    EXPECT_EQ(services().urls[3].toString(), QStringLiteral("mailto:") + QLatin1String(kAboutSupportMail));
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(AboutDialog, PlaysItsSoundOnlyWhenItsSwitchIsOn)
{
    for (const char* sw : {"Y", "N"}) {
        // The recorder lasts for both rounds, so the sound of the "Y" round must go before "N" is
        // counted.
        sounds.calls.clear();
        fnSetSetting(kSounds_About, sw);
        EXPECT_EQ(show([](TfrmAbout& d) { d.btnOK->click(); }), 1);
        EXPECT_EQ(aboutSounds(), std::string(sw) == "Y" ? 1 : 0) << sw;
    }
}

TEST_F(AboutDialog, TheNewsletterButtonOpensThePromptOverTheBox)
{
    fnSetSetting(kSounds_About, "N");
    bool boxHidden = false;
    const int seen = show(
        [](TfrmAbout& d) {
            // The click returns only once the prompt has closed: the second lambda works the
            // prompt meanwhile, and then this one goes on to close the box.
            d.btnNewsletter->click();
            // Back from the prompt, the box is still open.
            EXPECT_TRUE(d.isVisible());
            d.btnOK->click();
        },
        [&](QWidget& modal) {
            auto* prompt = qobject_cast<TfrmNews*>(&modal);
            ASSERT_NE(prompt, nullptr);
            // Read while the prompt is open, since a child of a closed window reports itself as
            // not visible in any case.
            boxHidden = !prompt->chkNotDisplay->isVisible();
            prompt->btnCancel->click();
        });
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(boxHidden);
}

TEST_F(AboutDialog, ClosingBringsBackTheTableAndTheSelection)
{
    fnSetSetting(kSounds_About, "N");
    show([](TfrmAbout& d) { d.btnOK->click(); });
    // The number of table repaints is left open, at least one, while the selection must be redrawn
    // exactly once.
    EXPECT_GE(window.updates, 1);
    EXPECT_EQ(hooks.redraws, 1);
}

} // namespace
