#pragma once
// The splash form shown while the program starts. It comes up before the resource library is
// loaded (whose failure is reported over it), so its pictures are compiled into the program.

#include "common/gui/advanced_form.h"

class QFrame;
class QLabel;

class TfrmSplashForm : public C_TAdvancedForm {
    Q_OBJECT
public:
    TfrmSplashForm();

    QFrame* pnlFrame;
    QLabel* imgBackground;
    QFrame* pnlTitle;
    QLabel* imgTitle;
    QFrame* pnlNotice;
    QLabel* lblNotice1;
    QLabel* lblNotice2;

    // Whether the form has been painted since it was last shown.
    bool paintedSinceShown() const { return paintedSinceShown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();

    bool paintedSinceShown_ = false;
};

// The one splash form of the main block; null before it is created and after it is freed.
extern TfrmSplashForm* frmSplashForm;

// Created with no owner, shown (not modal) and painted at once.
void fnCreateAndShowSplash();
// Painted again at once: the message loop does not run yet while the program starts.
void fnRepaintSplash();
// Hidden, then freed.
void fnFreeSplash();
