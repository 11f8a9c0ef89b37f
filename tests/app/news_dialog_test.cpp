// The newsletter: when the first activation offers the prompt and what it writes, the prompt's
// text and its box, and the mail form's check and the mail it hands to the desktop.

#include "app/form_parts.h"
#include "app/news_dialog.h"
#include "app/program_folder.h"
#include "common/settings.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "support/modal_watchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class Newsletter : public test_support::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        platform::useVirtualTime(true);
    }
    void TearDown() override
    {
        platform::useVirtualTime(false);
        ProgramFolderTest::TearDown();
    }

    void runCount(int n) { ASSERT_TRUE(fnConfigWriteInteger(kSectionParameters, "Run_Exe", n)); }
    std::string preference(const char* key) const
    {
        return cfg().readString(kSectionPreference, key, "<none>");
    }

    // Runs call with every modal window handed to drive in turn (at most the ones given); the
    // windows seen.
    int run(const std::function<void()>& call, std::vector<std::function<void(QWidget&)>> drivers = {})
    {
        std::size_t next = 0;
        test_support::ModalWatchdog watchdog(
            [&](QWidget& modal) {
                ASSERT_LT(next, drivers.size())
                    << "an unexpected window: " << modal.windowTitle().toStdString();
                auto drive = drivers[next++];
                // Driven from the event loop, so that a window it opens runs its own.
                QTimer::singleShot(0, &modal, [drive, &modal] { drive(modal); });
            },
            2000);
        call();
        EXPECT_FALSE(watchdog.timedOut());
        return watchdog.seen();
    }

    static TfrmNews& prompt(QWidget& w)
    {
        auto* p = qobject_cast<TfrmNews*>(&w);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static TfrmNews2& mailForm(QWidget& w)
    {
        auto* m = qobject_cast<TfrmNews2*>(&w);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static void cancel(QWidget& w) { prompt(w).btnCancel->click(); }
};

TEST_F(Newsletter, FewerThanFiveStartsNeverOfferIt)
{
    for (int starts = 0; starts < 5; ++starts) {
        runCount(starts);
        EXPECT_EQ(run([] { fnFirstActivationNewsletter(nullptr); }), 0) << starts;
    }
    EXPECT_EQ(preference("News_First_Display"), "<none>");
    EXPECT_EQ(preference("News_Question"), "<none>");
}

TEST_F(Newsletter, FromTheFifthStartItIsOfferedUntilTheBoxIsTicked)
{
    bool boxShown = true;
    const auto look = [&](QWidget& w) {
        boxShown = prompt(w).chkNotDisplay->isVisible();
        cancel(w);
    };
    // Fifth start: the first showing, without the box.
    runCount(5);
    EXPECT_EQ(run([] { fnFirstActivationNewsletter(nullptr); }, {look}), 1);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(preference("News_First_Display"), "N");
    EXPECT_EQ(preference("News_Question"), "<none>");

    // Sixth: the box is there; left clear, the prompt comes again.
    runCount(6);
    EXPECT_EQ(run([] { fnFirstActivationNewsletter(nullptr); }, {look}), 1);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(preference("News_Question"), "<none>");

    // Seventh: ticked, even with Cancel, it never comes again.
    runCount(7);
    EXPECT_EQ(run([] { fnFirstActivationNewsletter(nullptr); }, {[](QWidget& w) {
                      prompt(w).chkNotDisplay->click();
                      cancel(w);
                  }}),
              1);
    EXPECT_EQ(preference("News_Question"), "N");
    EXPECT_EQ(preference("News_First_Display"), "N");
    runCount(51);
    EXPECT_EQ(run([] { fnFirstActivationNewsletter(nullptr); }), 0);
}

TEST_F(Newsletter, TheFirstShowingKeepsTheBoxHiddenEvenWhenItsValueIsSet)
{
    runCount(5);
    run([] { fnFirstActivationNewsletter(nullptr); }, {[](QWidget& w) {
            // A box that cannot be seen cannot have been ticked by the player.
            prompt(w).chkNotDisplay->setChecked(true);
            cancel(w);
        }});
    EXPECT_EQ(preference("News_Question"), "<none>");
}

TEST_F(Newsletter, PromptTextHasTheProgramsName)
{
    TfrmNews p(nullptr);
    EXPECT_EQ(
        platform::toCp1252(p.lblDesc1->text()),
        "If you'd like to be informed of Tornvale 2001 updates and new releases via E-Mail, please sign up "
        "for the Tornvale Newsletter.");
    EXPECT_TRUE(p.lblDesc1->wordWrap());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Newsletter"));
    EXPECT_EQ(p.chkNotDisplay->text(), QStringLiteral("Don't show this message box again"));
    EXPECT_EQ(p.btnSend->text(), QStringLiteral("OK"));
    EXPECT_EQ(p.btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(p.imgNewsletter->pixmap().isNull());
    EXPECT_EQ(p.size(), QSize(349, 136));
    EXPECT_EQ(p.property("helpContext").toInt(), 4017);
}

TEST_F(Newsletter, TheMenuCommandHidesTheBox)
{
    bool boxShown = true;
    EXPECT_EQ(run([] { fnShowNewsletter(nullptr); }, {[&](QWidget& w) {
                      boxShown = prompt(w).chkNotDisplay->isVisible();
                      cancel(w);
                  }}),
              1);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(preference("News_First_Display"), "<none>");
}

TEST_F(Newsletter, CancelClosesThePromptWithoutTheMailForm)
{
    EXPECT_EQ(run([] { fnShowNewsletter(nullptr); }, {cancel}), 1);
    EXPECT_TRUE(services().urls.empty());
}

TEST_F(Newsletter, TheMailFormRefusesAShortPlaceThenSendsTheMail)
{
    bool promptHidden = false;
    bool pictureCopied = false;
    const int seen = run([] { fnShowNewsletter(nullptr); },
                         {[](QWidget& w) { prompt(w).btnSend->click(); },
                          [&](QWidget& w) {
                              TfrmNews2& m = mailForm(w);
                              promptHidden = !m.parentWidget()->isVisible();
                              pictureCopied = !m.imgNewsletter->pixmap().isNull();
                              m.edtWhere->setText(QStringLiteral("ab"));
                              m.btnOK->click();
                              ASSERT_EQ(services().boxes.size(), 1u);
                              EXPECT_EQ(services().boxes[0].text, "Please enter at least 3 characters.");
                              EXPECT_TRUE(m.isVisible());
                              EXPECT_TRUE(services().urls.empty());
                              m.edtWhere->setText(QStringLiteral("abc  "));
                              m.btnOK->click();
                          }});
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(promptHidden);
    EXPECT_TRUE(pictureCopied);
    ASSERT_EQ(services().urls.size(), 1u);
    const QUrl mail = services().urls[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("news@tornvale.example"));
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("News (abc)"));
}

TEST_F(Newsletter, WhatIsTypedStaysInsideTheSubject)
{
    const QUrl mail(QString::fromStdString("mailto:" + fnNewsletterMailAddress(
                                                           QStringLiteral("x&body=hi#top?cc=a@b.example ü"))),
                    QUrl::StrictMode);
    ASSERT_TRUE(mail.isValid());
    const QUrlQuery query(mail);
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("News (x&body=hi#top?cc=a@b.example ü)"));
    EXPECT_TRUE(mail.fragment().isEmpty());
}

TEST_F(Newsletter, TheMailFormShowsTheAddressesAndOpensThePage)
{
    TfrmNews2 m(nullptr);
    EXPECT_EQ(m.lblEmail->text(), QStringLiteral("news@tornvale.example"));
    EXPECT_TRUE(m.lblWWW->text().endsWith(QStringLiteral("newsletter.htm")));
    EXPECT_EQ(m.btnOK->text(), QStringLiteral("Send E-Mail"));
    EXPECT_TRUE(m.btnOK->isDefault());
    EXPECT_EQ(m.size(), QSize(439, 158));
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, m.lblWWW->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, m.lblWWW->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m.lblWWW, &press);
    QApplication::sendEvent(m.lblWWW, &release);
    ASSERT_EQ(services().urls.size(), 1u);
    EXPECT_EQ(services().urls[0].toString(), QStringLiteral("https://www.tornvale.example/newsletter.htm"));
}

} // namespace
