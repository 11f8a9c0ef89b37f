#pragma once
// The free newsletter in two steps: the prompt, and the mail form that writes the sign-up mail
// (subject "News" with the place the program was downloaded from) and hands it to the desktop.

#include "common/gui/advanced_form.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLinkLabel;

// The newsletter's mail address and sign-up page.
constexpr const char* kNewsletterMail = "news@tornvale.example";
constexpr const char* kNewsletterPage = "https://www.tornvale.example/newsletter.htm";
// The prompt is offered at the first activation from this program start on.
constexpr int kNewsletterFirstStart = 5;

class TfrmNews : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmNews(QWidget* owner);

    QLabel* imgNewsletter;
    QLabel* lblDesc1;
    QCheckBox* chkNotDisplay;
    QPushButton* btnSend;
    QPushButton* btnCancel;

    void btnSendClick();
    void btnCancelClick();

private:
    void FormCreate();
};

class TfrmNews2 : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmNews2(QWidget* owner);

    QLabel* imgNewsletter;
    QLabel* lblEmail;
    TLinkLabel* lblWWW;
    QLineEdit* edtWhere;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void btnOKClick();
    void btnCancelClick();
    void lblWWWClick();

private:
    void FormCreate();
};

// The mailto address of the sign-up mail: the newsletter address with the subject
// "News (" + place + ")", the place's trailing blanks removed. The subject is percent-encoded, so
// nothing typed can end it or add other fields (a body, more recipients) to the mail.
std::string fnNewsletterMailAddress(const QString& place);

// The Help menu's newsletter command: the prompt owned by owner, built under the hourglass with
// its box hidden, shown modally and freed.
void fnShowNewsletter(QWidget* owner);
// The first activation's offer: from the fifth program start on, while [Preference] News_Question
// is not "N", the prompt (its box hidden while News_First_Display is "Y"); a ticked box writes
// News_Question "N"; News_First_Display becomes "N". The owner is repainted after.
void fnFirstActivationNewsletter(QWidget* owner);
