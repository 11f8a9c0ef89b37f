#pragma once
// The about box: the product and its version line, the maker's web site and mail addresses (each
// opens with a click), and the way to the free newsletter.

#include "common/gui/advanced_form.h"

class QLabel;
class QPushButton;
class TLinkLabel;

// The addresses the box shows and opens.
constexpr const char* kAboutWebSite = "https://www.tornvale.example/";
constexpr const char* kAboutInfoMail = "info@tornvale.example";
constexpr const char* kAboutSalesMail = "sales@tornvale.example";
constexpr const char* kAboutSupportMail = "support@tornvale.example";
// "Tornvale 2001 version 6.2".
const char* fnAboutVersionLine();

class TfrmAbout : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);

    QLabel* imgAbout;
    QLabel* lblProduct;
    QLabel* lblVersion;
    TLinkLabel* lblWeb;
    TLinkLabel* lblMail;
    TLinkLabel* lblMailMark;
    TLinkLabel* lblSupport;
    QPushButton* btnOK;
    QPushButton* btnNewsletter;

    void btnOKClick();
    void lblWebClick();
    void lblMailClick();
    void lblMailMarkClick();
    void lblSupportClick();
    void btnNewsletterClick();

protected:
    bool event(QEvent* e) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
};

// The Help menu's about command: the box owned by owner, built under the hourglass, shown modally
// and freed.
void fnShowAbout(QWidget* owner);
