#include "common/gui/advanced_form.h"
#include "common/gui/advice_dialog.h"
#include "common/settings.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "support/recording_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Advice : public test_support::WithServices {
protected:
    QTemporaryDir dir;
    int savedFontMode = 0;

    void SetUp() override
    {
        WithServices::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        fnInitSettings(true);
        fnSetProgramFolder(dir.path().toStdString() + "/");
        fnResetConfigWriteReport();
        savedFontMode = gFontMode;
    }
    void TearDown() override
    {
        gFontMode = savedFontMode;
        WithServices::TearDown();
    }

    platform::IniFile cfg() const { return fnOpenConfig(); }

    // Runs fnShowAdvice while a timer answers the dialog: `answer` sees the open dialog and closes
    // it. A second, later timer rejects any dialog still open so a fault fails instead of hanging.
    struct Outcome {
        bool shown = false;
        int dialogsSeen = 0;
        std::string message;
        int page = -1;
        bool watchdogFired = false;
    };
    Outcome show(const std::string& text, const std::string& key, int page,
                 const std::function<void(TfrmMsgAdvice&)>& answer)
    {
        Outcome out;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TfrmMsgAdvice*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            ++out.dialogsSeen;
            out.message = form->lblMessage->text().toStdString();
            out.page = form->Notebook1->currentIndex();
            answer(*form);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                out.watchdogFired = true;
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            }
        });
        watchdog.start(5000);
        out.shown = fnShowAdvice(text, key, page);
        return out;
    }
};

TEST_F(Advice, KeySetToNShowsNothing)
{
    ASSERT_TRUE(fnConfigWriteString(kSectionShowMessages, "Msg_Cards_Large", "N"));
    bool dialogOpened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogOpened = true;
            qobject_cast<QDialog*>(w)->reject();
        }
    });
    EXPECT_FALSE(fnShowAdvice("hint", "Msg_Cards_Large", 0));
    QApplication::processEvents();
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(cfg().readString(kSectionShowMessages, "Msg_Cards_Large", ""), "N");
}

TEST_F(Advice, OtherValuesShowTheDialogAndTheTickDecidesTheWrite)
{
    const struct {
        const char* stored; // nullptr: no key yet
        bool tick;
        const char* after; // "" when the key must stay absent
    } cases[] = {
        {nullptr, false, ""}, {nullptr, true, "N"}, {"Y", false, "Y"},
        {"Y", true, "N"},     {"n", false, "n"},    {"", true, "N"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string key = "Advice" + std::to_string(i++);
        if (c.stored != nullptr) {
            ASSERT_TRUE(fnConfigWriteString(kSectionShowMessages, key, c.stored));
        }
        const Outcome out = show("Some hint", key, 0, [&](TfrmMsgAdvice& form) {
            form.chkNotDisplay->setChecked(c.tick);
            form.btnOK->click();
        });
        SCOPED_TRACE(key);
        EXPECT_TRUE(out.shown);
        EXPECT_EQ(out.dialogsSeen, 1);
        EXPECT_FALSE(out.watchdogFired);
        if (*c.after == '\0') {
            EXPECT_FALSE(cfg().keyExists(kSectionShowMessages, key));
        } else {
            EXPECT_EQ(cfg().readString(kSectionShowMessages, key, ""), c.after);
        }
    }
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(Advice, DialogShowsTextWithBreaksAndThePageAsked)
{
    const Outcome colour =
        show("First line\rSecond \xE9t\xE9\r\nThird", "K1", 0, [](TfrmMsgAdvice& form) { form.accept(); });
    EXPECT_EQ(colour.message, "First line\nSecond \xC3\xA9t\xC3\xA9\nThird");
    EXPECT_EQ(colour.page, 0);

    const Outcome small = show("x", "K2", 1, [](TfrmMsgAdvice& form) { form.reject(); });
    EXPECT_EQ(small.page, 1);
    EXPECT_FALSE(cfg().keyExists(kSectionShowMessages, "K2"));
}

TEST_F(Advice, FormLayoutAndCaption)
{
    TfrmMsgAdvice form(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(form.size(), QSize(418, 177));
    EXPECT_EQ(form.lblMessage->geometry(), QRect(83, 10, 326, 97));
    EXPECT_TRUE(form.lblMessage->wordWrap());
    EXPECT_EQ(form.chkNotDisplay->pos(), QPoint(11, 116));
    EXPECT_EQ(form.chkNotDisplay->text(), QStringLiteral("&Don't show this message box again"));
    EXPECT_EQ(form.btnOK->geometry(), QRect(168, 147, 97, 22));
    EXPECT_EQ(form.Notebook1->geometry(), QRect(6, 6, 65, 81));
    ASSERT_EQ(form.Notebook1->count(), 2);
    EXPECT_EQ(form.Notebook1->widget(0)->objectName(), QStringLiteral("Color"));
    EXPECT_EQ(form.Notebook1->widget(1)->objectName(), QStringLiteral("640x480"));
    EXPECT_EQ(form.font().pixelSize(), 11);
}

// A form drawn in "Tahoma" with an editor in "Tahoma" and a label in another face.
class SampleForm : public C_TAdvancedForm {
public:
    explicit SampleForm(QWidget* owner) : C_TAdvancedForm(owner)
    {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(11);
        tahoma.setBold(true);
        setFont(tahoma);
        inherited = new QLabel(QStringLiteral("a"), this);
        ownFont = new QLabel(QStringLiteral("b"), this);
        ownFont->setFont(tahoma);
        other = new QLabel(QStringLiteral("c"), this);
        QFont courier(QStringLiteral("Courier New"));
        courier.setPixelSize(13);
        other->setFont(courier);
        button = new QPushButton(QStringLiteral("OK"), this);
        memoInherited = new QTextEdit(this);
        memoOwn = new QTextEdit(this);
        memoOwn->setFont(tahoma);
        m_ApplyFontMode();
    }
    QLabel* inherited;
    QLabel* ownFont;
    QLabel* other;
    QPushButton* button;
    QTextEdit* memoInherited;
    QTextEdit* memoOwn;
};

TEST_F(Advice, FallbackModeSwapsTahomaOnLabelsButNotOnMemos)
{
    gFontMode = 11;
    SampleForm form(nullptr);
    const QString fallback = QStringLiteral("MS Sans Serif");
    EXPECT_EQ(form.font().family(), fallback);
    for (const QWidget* w : {static_cast<QWidget*>(form.inherited), static_cast<QWidget*>(form.ownFont),
                             static_cast<QWidget*>(form.button)}) {
        EXPECT_EQ(w->font().family(), fallback) << w->metaObject()->className();
        EXPECT_EQ(w->font().pixelSize(), 11);
        EXPECT_TRUE(w->font().bold());
    }
    EXPECT_EQ(form.other->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form.other->font().pixelSize(), 13);
    EXPECT_EQ(form.memoInherited->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.memoOwn->font().family(), QStringLiteral("Tahoma"));
}

TEST_F(Advice, InstalledModeLeavesFontsAlone)
{
    gFontMode = 10;
    SampleForm form(nullptr);
    EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.inherited->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(gFontMode, 10);
}

TEST_F(Advice, FontModeIsDecidedOnceFromTheInstalledFaces)
{
    gFontMode = 0;
    SampleForm first(nullptr);
    const int decided = gFontMode;
    EXPECT_EQ(decided, fnFontInstalled("Tahoma") ? 10 : 11);
    SampleForm second(nullptr);
    EXPECT_EQ(gFontMode, decided);
}

TEST_F(Advice, FontModeLookedUpAheadIsTheSame)
{
    gFontMode = 0;
    fnLookUpDesignFontAhead();
    SampleForm form(nullptr);
    EXPECT_EQ(gFontMode, fnFontInstalled("Tahoma") ? 10 : 11);
}

TEST_F(Advice, FontInstalledIgnoresCase)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const std::string name = families.front().toStdString();
    EXPECT_TRUE(fnFontInstalled(name));
    EXPECT_TRUE(fnFontInstalled(platform::toUpperAscii(name)));
    EXPECT_TRUE(fnFontInstalled(platform::toLowerAscii(name)));
    EXPECT_FALSE(fnFontInstalled("No Such Face 1234"));
}

} // namespace
