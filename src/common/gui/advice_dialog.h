#pragma once
// A hint the player can turn off for good; the choice is kept under [Show_Messages].

#include "common/gui/advanced_form.h"

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

class TfrmMsgAdvice : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmMsgAdvice(QWidget* owner);

    // CP1252 text; a lone '\r' breaks the line.
    void setMessage(const std::string& text);
    // 0 "Color", 1 "640x480"; others are ignored.
    void setPage(int page);
    bool notDisplayChecked() const;

    QLabel* lblMessage;
    QCheckBox* chkNotDisplay;
    QPushButton* btnOK;
    QStackedWidget* Notebook1;

protected:
    void done(int result) override;

private:
    void btnOKClick();
};

// Shows the advice modally unless [Show_Messages] key is "N"; writes "N" there when the player
// ticked the box. The owner (the main window) is repainted when it closes. True when it was shown.
bool fnShowAdvice(const std::string& text, const std::string& key, int page, QWidget* owner = nullptr);
