/*
 * Builds the about box, fills its labels and opens an address when its label is clicked. The
 * constructor makes the widgets, FormCreate puts the texts in, and the click handlers read the
 * address back from the label, so what is shown is what is opened. Activation repaints the box and
 * asks for its sound. Closing goes through done, which finishes the dialog first and then has
 * FormClose refresh the table beneath it.
 */
#include "app/about_dialog.h"

#include "app/form_parts.h"
#include "app/main_window.h"
#include "app/news_dialog.h"
#include "common/gui/resources.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "engine/lifecycle.h"
#include "platform/text.h"
#include "table/drawing.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>

namespace {

constexpr int kClientWidth = 468;
constexpr int kClientHeight = 281;
constexpr int kHelpContext = 2005;
constexpr int kProductPixelHeight = 20;

// Kept for the whole run, because fnAboutVersionLine hands out a pointer into this string. It is
// built during static initialisation, so code that runs before then must not ask for it.
const std::string kVersionLine = std::string(kProgramTitle) + " version " + kProgramVersion;

QFrame* addRule(QWidget* parent, int x, int y, int w)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(x, y, w, 2);
    return rule;
}

// The label's text as the program holds it.
std::string textOf(const QLabel* label)
{
    return platform::toCp1252(label->text());
}

} // namespace

const char* fnAboutVersionLine()
{
    return kVersionLine.c_str();
}

TfrmAbout::TfrmAbout(QWidget* owner) : C_TAdvancedForm(owner)
{
    fnSetupSmallForm(this, "frmAbout", kClientWidth, kClientHeight, kHelpContext);

    imgAbout = fnAddLabel(this, "imgAbout", QString(), 16, 16, 72, 72);
    imgAbout->setPixmap(fnResourcePixmap("FORM_ABOUT"));
    lblProduct = fnAddLabel(this, "lblProduct", QString::fromLatin1(kProgramTitle), 104, 16, 348, 26);
    QFont productFont = lblProduct->font();
    productFont.setPixelSize(kProductPixelHeight);
    productFont.setBold(true);
    lblProduct->setFont(productFont);
    lblVersion = fnAddLabel(this, "lblVersion", QString(), 104, 46, 348, 16);
    addRule(this, 104, 74, 348);

    fnAddLabel(this, "lblWebCaption", QStringLiteral("Web site:"), 104, 90, 122, 16);
    lblWeb = fnAddLinkLabel(this, "lblWeb", QString(), 230, 90, 222, 16);
    fnAddLabel(this, "lblMailCaption", QStringLiteral("General information:"), 104, 114, 122, 16);
    lblMail = fnAddLinkLabel(this, "lblMail", QString(), 230, 114, 222, 16);
    fnAddLabel(this, "lblMailMarkCaption", QStringLiteral("Sales/marketing:"), 104, 138, 122, 16);
    lblMailMark = fnAddLinkLabel(this, "lblMailMark", QString(), 230, 138, 222, 16);
    fnAddLabel(this, "lblSupportCaption", QStringLiteral("Technical information:"), 104, 162, 122, 16);
    lblSupport = fnAddLinkLabel(this, "lblSupport", QString(), 230, 162, 222, 16);

    // The rule ends at 16 + 436 = 452, which leaves 16 pixels free at the right of the 468 wide
    // client area. The OK button ends there too: 377 + 75 = 452.
    addRule(this, 16, 230, 436);
    btnNewsletter =
        fnAddButton(this, "btnNewsletter", QStringLiteral("Free Newsletter..."), 16, 244, 120, 25);
    btnOK = fnAddButton(this, "btnOK", QStringLiteral("OK"), 377, 244, 75, 25, true);

    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);
    connect(btnNewsletter, &QPushButton::clicked, this, &TfrmAbout::btnNewsletterClick);
    connect(lblWeb, &TLinkLabel::clicked, this, &TfrmAbout::lblWebClick);
    connect(lblMail, &TLinkLabel::clicked, this, &TfrmAbout::lblMailClick);
    connect(lblMailMark, &TLinkLabel::clicked, this, &TfrmAbout::lblMailMarkClick);
    connect(lblSupport, &TLinkLabel::clicked, this, &TfrmAbout::lblSupportClick);

    // FormCreate writes into the labels made above, so it cannot run before them.
    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

void TfrmAbout::FormCreate()
{
    setWindowTitle(platform::fromCp1252(fnExpandCaptionMacros("About [Program]")));
    lblVersion->setText(QString::fromLatin1(fnAboutVersionLine()));
    lblWeb->setText(QString::fromLatin1(kAboutWebSite));
    lblSupport->setText(QString::fromLatin1(kAboutSupportMail));
    lblMail->setText(QString::fromLatin1(kAboutInfoMail));
    lblMailMark->setText(QString::fromLatin1(kAboutSalesMail));
}

bool TfrmAbout::event(QEvent* e)
{
    const bool handled = C_TAdvancedForm::event(e);
    // Activation comes again whenever the player returns to the box, for instance after the
    // newsletter prompt closes, so FormActivate can run several times for one showing.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TfrmAbout::FormActivate()
{
    // An immediate repaint, not a queued update, so the box is drawn before the sound is asked
    // for.
    repaint();
    fnPlaySoundAsync("About", fnGetSetting(kSounds_About) == "Y");
}

// A link the desktop cannot open gives no message.
void TfrmAbout::lblWebClick()
{
    fnOpenLink("HTTP", textOf(lblWeb));
}
void TfrmAbout::lblMailClick()
{
    fnOpenLink("EMAIL", textOf(lblMail));
}
void TfrmAbout::lblMailMarkClick()
{
    fnOpenLink("EMAIL", textOf(lblMailMark));
}
void TfrmAbout::lblSupportClick()
{
    fnOpenLink("EMAIL", textOf(lblSupport));
}

// The Help menu's newsletter command, whose prompt opens over this box.
void TfrmAbout::btnNewsletterClick()
{
    if (frmMain != nullptr)
        frmMain->mnuNewsletterClick();
    else
        fnShowNewsletter(owner());
}

void TfrmAbout::btnOKClick()
{
    accept();
}

void TfrmAbout::done(int result)
{
    // Both accept and reject end here, so Escape gets the same clean-up as OK. The base class
    // hides the box first, and FormClose then refreshes a table that is no longer covered.
    C_TAdvancedForm::done(result);
    FormClose();
}

// The table under the box is brought back, with the selection of a click-select game.
void TfrmAbout::FormClose()
{
    repaint();
    gameWindow().updateMainForm();
    drawingHooks().redrawSelection();
}

void fnShowAbout(QWidget* owner)
{
    fnShowModalForm<TfrmAbout>(owner);
}
