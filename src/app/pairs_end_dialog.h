#pragma once
// The end dialog of the four memory games: how the score was made (start, points per match and
// per miss, the counts with their products, the total and the score to win) with a green or a
// red picture for a won or a lost game. Created and freed on each use.

#include "common/gui/advanced_form.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The memory variants (definition word 51) and their notebook pages.
constexpr int kFirstMemoryEndVariant = 36;
constexpr int kLastMemoryEndVariant = 39;
enum TMemoryEndPage { kPagePairs = 0, kPageAceToKing = 1, kPageForgetMeNot = 2, kPageConcentration = 3 };

class TfrmMemoryEnd : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmMemoryEnd(QWidget* owner);

    // One notebook page: its first group box with the points per match and miss, and the score
    // box's rows.
    struct TPage {
        QWidget* page;
        QGroupBox* grbRules;
        QLabel* lblEach; // points for each match
        QLabel* lblMiss; // points for each miss
        QGroupBox* grbScore;
        QLabel* lblStart;
        QLabel* lblMatches;
        QLabel* lblMisses;
        QLabel* lblEach2; // copies of the two values in the score box
        QLabel* lblMiss2;
        QLabel* lblTotMatches;
        QLabel* lblTotMisses;
        QLabel* lblTotal;
        QLabel* lblScoreToWin;
        QLabel* img;
    };

    // Set before the dialog is shown: the caption, the page of the current game and its figures.
    void m_Prepare(bool won);
    bool won() const { return won_; }

    QStackedWidget* Notebook1;
    std::array<TPage, 4> pages;
    QLabel* imgGreen;
    QLabel* imgRed;
    QPushButton* btnOK;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TPage buildPage(int index, const char* pageName, const char* rulesCaption);
    void FormCreate();
    void FormShow();
    void FormClose();

    bool won_ = false;
};

// The end dialog of the current game when its variant is 36 to 39, modal, owned by owner (the
// main window when null); any other variant shows nothing.
void fnShowPairsEndDialog(bool won, QWidget* owner = nullptr);
