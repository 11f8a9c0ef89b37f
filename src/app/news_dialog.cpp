#include "app/news_dialog.h"

#include "app/form_parts.h"
#include "app/main_window.h"
#include "common/gui/startup.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "platform/ini_file.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace {

constexpr int kHelpContext = 4017;
constexpr int kNewsWidth = 349;
constexpr int kNewsHeight = 136;
constexpr int kNews2Width = 439;
constexpr int kNews2Height = 158;
constexpr int kMinimumPlaceLength = 3;
// The hourglass stays a while after the mail is handed over: the mail program takes time to come up.
constexpr int kMailStartWaitMs = 5000;

QLabel* addPicture(QWidget* parent, int x, int y)
{
    QLabel* picture = fnAddLabel(parent, "imgNewsletter", QString(), x, y, 48, 48);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

} // namespace

// ---- The prompt ----

TfrmNews::TfrmNews(QWidget* owner) : C_TAdvancedForm(owner)
{
    fnSetupSmallForm(this, "frmNews", kNewsWidth, kNewsHeight, kHelpContext);
    setWindowTitle(QStringLiteral("Newsletter"));

    imgNewsletter = addPicture(this, 12, 12);
    imgNewsletter->setPixmap(fnResourcePixmap("FORM_NEWSLETTER"));
    lblDesc1 = fnAddLabel(this, "lblDesc1", QString(), 72, 12, 265, 56);
    lblDesc1->setWordWrap(true);
    lblDesc1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkNotDisplay = new QCheckBox(QStringLiteral("Don't show this message box again"), this);
    chkNotDisplay->setObjectName(QStringLiteral("chkNotDisplay"));
    // A fixed place: the face may still change with the font mode.
    chkNotDisplay->setGeometry(12, 76, 325, 18);

    btnSend = fnAddButton(this, "btnSend", QStringLiteral("OK"), 176, 102, 75, 25, true);
    btnCancel = fnAddButton(this, "btnCancel", QStringLiteral("Cancel"), 262, 102, 75, 25);
    connect(btnSend, &QPushButton::clicked, this, &TfrmNews::btnSendClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmNews::btnCancelClick);

    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

void TfrmNews::FormCreate()
{
    lblDesc1->setText(platform::fromCp1252(
        fnExpandCaptionMacros("If you'd like to be informed of [Program] updates and new releases via "
                              "E-Mail, please sign up for the Tornvale Newsletter.")));
}

// The mail form takes the prompt's place; the prompt closes when it is done.
void TfrmNews::btnSendClick()
{
    hide();
    repaint();
    gameWindow().updateMainForm();
    {
        TfrmNews2 mail(this);
        mail.imgNewsletter->setPixmap(imgNewsletter->pixmap());
        mail.exec();
    }
    accept();
}

void TfrmNews::btnCancelClick()
{
    reject();
}

// ---- The mail form ----

TfrmNews2::TfrmNews2(QWidget* owner) : C_TAdvancedForm(owner)
{
    fnSetupSmallForm(this, "frmNews2", kNews2Width, kNews2Height, kHelpContext);
    setWindowTitle(QStringLiteral("Newsletter"));

    imgNewsletter = addPicture(this, 10, 10);
    fnAddLabel(this, "lblSend", QStringLiteral("Please send an E-Mail containing your E-Mail address at"), 70,
               8, 360, 15);
    lblEmail = fnAddLabel(this, "lblEmail", QString(), 70, 23, 360, 15);
    QFont bold = lblEmail->font();
    bold.setBold(true);
    lblEmail->setFont(bold);
    fnAddLabel(this, "lblSubject",
               QStringLiteral("and make sure the word \"News\" shows up in \"Subject\". Thank you."), 70, 38,
               360, 15);
    fnAddLabel(this, "lblAlso",
               QStringLiteral("You can also sign up for Tornvale NewsLetter linking at this Web page: "), 70,
               58, 360, 15);
    lblWWW = fnAddLinkLabel(this, "lblWWW", QString(), 70, 73, 360, 15);
    lblWWW->setWordWrap(true);

    fnAddLabel(this, "lblWhere", QStringLiteral("Downloaded from:"), 70, 101, 88, 15);
    edtWhere = new QLineEdit(this);
    edtWhere->setObjectName(QStringLiteral("edtWhere"));
    edtWhere->setGeometry(166, 98, 200, 21);

    btnOK = fnAddButton(this, "btnOK", QStringLiteral("Send E-Mail"), 258, 126, 90, 25, true);
    btnCancel = fnAddButton(this, "btnCancel", QStringLiteral("Cancel"), 354, 126, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmNews2::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmNews2::btnCancelClick);
    connect(lblWWW, &TLinkLabel::clicked, this, &TfrmNews2::lblWWWClick);

    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

void TfrmNews2::FormCreate()
{
    lblEmail->setText(QString::fromLatin1(kNewsletterMail));
    lblWWW->setText(QString::fromLatin1(kNewsletterPage));
}

std::string fnNewsletterMailAddress(const QString& place)
{
    QString trimmed = place;
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    const QString subject = QStringLiteral("News (") + trimmed + QLatin1Char(')');
    return std::string(kNewsletterMail) + "?subject=" + QUrl::toPercentEncoding(subject).toStdString();
}

void TfrmNews2::btnOKClick()
{
    if (edtWhere->text().size() < kMinimumPlaceLength) {
        fnInfoBox("Please enter at least 3 characters.");
        edtWhere->setFocus();
        return;
    }
    hide();
    repaint();
    gameWindow().updateMainForm();
    // A mail program that cannot be started gives no message.
    fnOpenLink("EMAIL", fnNewsletterMailAddress(edtWhere->text()));
    {
        TWaitCursor hourglass;
        fnWaitProcessing(kMailStartWaitMs);
    }
    accept();
}

void TfrmNews2::btnCancelClick()
{
    reject();
}

void TfrmNews2::lblWWWClick()
{
    fnOpenLink("HTTP", kNewsletterPage);
}

// ---- The callers ----

void fnShowNewsletter(QWidget* owner)
{
    std::unique_ptr<TfrmNews> prompt;
    {
        TWaitCursor hourglass;
        prompt = std::make_unique<TfrmNews>(owner);
        prompt->chkNotDisplay->hide();
    }
    prompt->exec();
}

void fnFirstActivationNewsletter(QWidget* owner)
{
    if (fnGetRunCount() < kNewsletterFirstStart)
        return;
    const platform::IniFile config = fnOpenConfig();
    if (config.readString(kSectionPreference, kKeyNews_Question.key, kKeyNews_Question.defaultValue) == "N")
        return;
    const bool firstDisplay = config.readString(kSectionPreference, kKeyNews_First_Display.key,
                                                kKeyNews_First_Display.defaultValue) == "Y";
    bool ticked = false;
    {
        TfrmNews prompt(owner);
        prompt.chkNotDisplay->setVisible(!firstDisplay);
        prompt.exec();
        ticked = !firstDisplay && prompt.chkNotDisplay->isChecked();
    }
    if (ticked)
        fnConfigWriteString(kSectionPreference, kKeyNews_Question.key, "N");
    fnConfigWriteString(kSectionPreference, kKeyNews_First_Display.key, "N");
    if (owner != nullptr)
        owner->repaint();
}
