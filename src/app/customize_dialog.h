#pragma once
// The settings dialog "Customize": the card back and the table background picked from two trees
// with a live sample each, the fade of a coloured background, all sounds, the clock and score
// panels and the two confirmations. OK stores the choice in the settings record and the
// configuration file and rebuilds the table with it; every other way out puts back what was in
// force when the dialog opened and rebuilds the table with that.

#include "common/gui/advanced_form.h"
#include "common/settings.h"
#include "platform/gui/colors.h"

#include <QImage>
#include <QPixmap>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// What a node of either tree stands for (its StateIndex). Folders hold 0, or -256 for the
// folder of pictures that need more than 256 colours, which such screens do not offer. Card
// backs hold the back number. Backgrounds: 0 and below the default background, 1 the player's
// own colour, 2 to 1000 a picture number (2 the player's own picture), above 1000 a colour.
constexpr int kStateIndexRole = Qt::UserRole;
constexpr int kManyColorsFolder = -256;

class TfrmCustomize_Freeware : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmCustomize_Freeware(QWidget* owner);
    ~TfrmCustomize_Freeware() override;

    // The node's StateIndex; 0 for none.
    static int stateIndexOf(const QTreeWidgetItem* node);
    // The selected node of a tree, nullptr when none is selected.
    static QTreeWidgetItem* selectedNode(const QTreeWidget* tree);
    // The first node of the tree (depth first, in tree order) with that StateIndex.
    static QTreeWidgetItem* findNode(const QTreeWidget* tree, int stateIndex);

    // The pictures as the dialog shows them (tests).
    const QImage& backgroundSample() const { return backgroundSample_; }
    const QImage& deckSample() const { return deckSample_; }
    const QImage& cardBackSample() const { return cardBackSample_; }
    bool restoreFlag() const { return restore_; }

    // The components, by their form names.
    QPushButton* btnOK;
    QPushButton* btnAnnulla;
    QPushButton* btnAiuto;
    QTabWidget* TabbedNotebook1;
    QGroupBox* GroupBox11;
    QLabel* imgToolBar;
    QGroupBox* GroupBox13;
    QCheckBox* chkTBLargeIcons;
    QCheckBox* chkTBFlatBtn;
    QGroupBox* GroupBox14;
    QCheckBox* chkShowTime;
    QCheckBox* chkShowScore;
    QGroupBox* GroupBox12;
    QCheckBox* chkConfirmQuitGame;
    QCheckBox* chkConfirmOnExit;
    QCheckBox* chkWinningAnimation;
    QLabel* Label1;
    QTreeWidget* trvCardBack;
    QLabel* lblDecks;
    QLabel* imgSfondoEsempio2;
    QLabel* imgDorsoEsempio;
    QLabel* Label2;
    QTreeWidget* trvBackGround;
    QLabel* lblBackGround;
    QLabel* imgSfondoEsempio;
    QCheckBox* chkFadeBackground;
    QCheckBox* chkSoundsEnabled;
    // The trees' icons: folder closed, folder selected, card back, background, and a spare.
    std::vector<QPixmap> ImageList1;

    // Handlers, public so that tests reach them.
    void btnOKClick();
    void btnAnnullaClick();
    void btnAiutoClick();
    void trvCardBackChange();
    void trvBackGroundChange();
    void chkFadeBackgroundClick();
    void TabbedNotebook1Change();

    // The settings record applied to the table: card back and size, layout, background, drawing.
    // Unless the restore flag is set, the dialog's choice goes into the record first.
    void m_ApplySettings();
    // The background sample of the selected node (or of the stored background when none is).
    void m_PreviewBackground();
    // The card-back sample of the selected back, its rounded corners over the Decks sample.
    void m_PreviewCardBack();
    // Both background samples again, from the selected background (flag unused, always 0).
    void m_RefreshSamples(int flag);
    // The image in the colour, fading to black when the fade box is ticked on a screen of more
    // than 256 colours.
    void m_PaintColorSample(QImage& image, platform::TColor color);
    // The fields saved at show time written back.
    void m_RestoreSettings();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void buildPages();
    void buildTrees();
    void loadImageList();
    void setNodeIcons(QTreeWidget* tree);
    void selectNode(QTreeWidget* tree, QTreeWidgetItem* node);
    // The background the samples show: the selected node's StateIndex, else the one the stored
    // background was shown with.
    int backgroundIndex() const;
    void previewBackgroundIndex(int stateIndex, const QString& text);
    void showSamples();

    bool restore_ = true;
    bool shown_ = false;
    platform::TColor ownColor_ = 0;
    int shownBackground_ = 0; // the stored background's StateIndex when no node stands for it
    int previewedBack_ = 0;   // the back number the sample shows; 0: the player's own back
    std::vector<std::pair<SettingField, std::string>> cancelValues_;
    QImage backgroundSample_;
    QImage deckSample_;
    QImage cardBackSample_;
};

// The Customize command: the dialog owned by owner, built under the hourglass, shown modally on
// its first page and freed.
void fnShowCustomizeDialog(QWidget* owner);
