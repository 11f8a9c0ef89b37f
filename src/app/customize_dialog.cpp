/*
 * Lets the player choose a card back, a background and various display, sound and prompt options,
 * with samples that follow the choice. Tree nodes carry one number, the state index, which the
 * previews, the OK handler and the apply step all interpret by the same ranges. On the first
 * showing FormShow saves the settings that Cancel restores, then sets the controls and draws the
 * samples. Selection changes redraw off-screen images, which showSamples copies into the labels.
 * OK stores the choices in the settings record and the config file; both ways out then reach
 * FormClose, which restores the old values if restore_ is set and redraws the table.
 */
#include "app/customize_dialog.h"

#include "app/form_parts.h"
#include "app/main_window.h"
#include "app/toolbar.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/gui/util_gui.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "engine/lifecycle.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/help_window.h"
#include "platform/text.h"
#include "table/background.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/table_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <memory>

using platform::TColor;

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;
constexpr int kHelpContext = 1019;

// One integer holds several kinds of background: 0 or less is the default, 1 the player's own
// colour, 2 to 1000 a picture, and anything higher a colour value. So 263 is a picture, while
// 0x008000, which is 32768, is a colour. A colour value of 1000 or less cannot be given to a node,
// as it would be taken for a picture.
constexpr int kColorIndexLimit = 1000; // StateIndex above: a colour value
constexpr int kFirstDrawnOnce = 500;   // pictures from here to the limit are drawn once
constexpr int kFirstPicture = 2;
constexpr int kOwnColor = 1;

// The samples and the card back over the Decks sample.
constexpr QSize kBackgroundSampleSize(178, 158);
// As wide as the background sample and two rows shorter, so m_RefreshSamples can cut it from that
// image's top left corner without leaving a gap.
constexpr QSize kDeckSampleSize(178, 156);
constexpr QPoint kCardBackAt(15, 15);
constexpr int kBackWidth = 71;
constexpr int kBackHeight = 96;

// The trees' icons: folder, selected folder, card back, background, spare; maroon is see-through.
constexpr const char* kTreeImageNames[] = {"TREE1", "TREE2", "N_TREE3", "N_TREE4", "N_TREE5"};
// QRgb has red in its high colour byte and TColor has it in the low one, so the same maroon is
// 0x800000 here and 0x000080 there.
constexpr QRgb kTreeMaskColor = 0xFF800000u; // colour value 0x000080
// These four are positions in kTreeImageNames and so in ImageList1; a change in the order of the
// names must be made here as well.
constexpr int kImageFolder = 0;
constexpr int kImageFolderSelected = 1;
constexpr int kImageCardBack = 2;
constexpr int kImageBackground = 3;

constexpr const char* kKeySoundsEnabled = "Sounds_Enabled";
constexpr const char* kKeyBackCard = "Back_Card";
constexpr const char* kKeyBackgroundBmp = "Background_bmp";
constexpr const char* kKeyBackgroundCol = "Background_Col";
constexpr const char* kKeyBackgroundFixedCol = "Background_Fixed_Col";
constexpr const char* kKeyFadeBackground = "Fade_Background";
constexpr const char* kKeyConfirmQuitGame = "ConfirmQuitGame";
constexpr const char* kKeyCustomizedDeck = "Customized_Deck";

// The fields Cancel puts back.
constexpr SettingField kCancelFields[] = {
    kCardSizeLetter,       kCard,           kFade_Background, kBack_Card, kBackground_bmp, kBackground_Col,
    kBackground_Fixed_Col, kBackground_def, kPiles_TT};

// The trees as stored, one row per node in tree order.
struct TTreeRow {
    // 0 is the top level. A row may be at most one level deeper than the row before it, because
    // fillTree hangs it under the last node made one level up; a jump of two would leave it a null
    // parent.
    int depth;
    const char* text;
    int stateIndex;
};

// The folders carry 0, which the change handler and OK both pass over, so selecting a folder
// leaves the card back as it was.
constexpr TTreeRow kCardBackTree[] = {
    {0, "Animals", 0},    {1, "Tropical fish", 19}, {0, "Children", 0},        {1, "Snowman", 3},
    {0, "Classics", 0},   {1, "Classic blue", 7},   {0, "Famous pictures", 0}, {1, "Evening hills", 1},
    {0, "Flowers", 0},    {1, "Roses", 14},         {0, "Geometric", 0},       {1, "Plaiting 1", 11},
    {1, "Plaiting 2", 6}, {0, "Nature", 0},         {1, "Lake", 20},
};

// Colour values have blue in the high byte and red in the low one: 0xFF0000 is Blue and 0x008080,
// green plus red, is Olive. kManyColorsFolder marks the folder that FormShow looks up and removes
// on screens with few colours.
constexpr TTreeRow kBackgroundTree[] = {
    {0, "Colors", 0},
    {1, "Blue", 0xFF0000},
    {1, "Green", 0x008000},
    {1, "Navy", 0x800000},
    {1, "Olive", 0x008080},
    {1, "Teal", 0x808000},
    {1, "White", 0xFFFFFF},
    {0, "Over 256 colors", kManyColorsFolder},
    {1, "Marbles", 0},
    {2, "Marble 1", 263},
    {1, "Metal", 0},
    {2, "Metal gold", 287},
    {1, "Nature", 0},
    {2, "Meadow", 324},
    {1, "Patterns", 0},
    {2, "Pattern 1", 302},
    {1, "Tissue", 0},
    {2, "Moquette 1", 296},
    {1, "Walls", 0},
    {2, "Brick wall 1", 304},
    {1, "Wood", 0},
    {2, "Parquet", 311},
    {0, "Under 256 colors", 0},
    {1, "Geometricals", 0},
    {2, "Moquette", 102},
};

// The small bar's buttons and separators (x), as the main window lays them out.
struct TBarButton {
    const char* glyph;
    int x;
    int width;
};
// Button groups leave gaps for the separators: the fast search button ends at 50 + 11 = 61, its
// separator stands at 64 and the next button starts at 69.
constexpr TBarButton kSmallBar[] = {
    {"TB_NEW1", 4, 23},    {"TB_OPEN1", 27, 23},   {"TB_FASTSEARCH1", 50, 11}, {"TB_RESTART1", 69, 23},
    {"TB_SAVE1", 92, 23},  {"TB_UNDO1", 123, 23},  {"TB_REDO1", 146, 23},      {"TB_AUTOPLAY1", 177, 23},
    {"TB_STAT1", 208, 23}, {"TB_RULES1", 231, 23}, {"TB_EXIT1", 262, 23},
};
constexpr int kSmallBarSeparators[] = {64, 118, 172, 203, 257};
// The last button ends at 262 + 23 = 285, so a width of 289 leaves 4 pixels at the right, as at
// the left.
constexpr QSize kSmallBarSize(289, 24);
constexpr int kSmallButtonHeight = 22;

const char* yesNo(bool on)
{
    return on ? "Y" : "N";
}

int fieldNumber(SettingField field, int fallback)
{
    int n = fallback;
    // On failure the fallback itself is returned, whatever the parser may have left in n.
    return fnParseFieldNumber(fnGetSetting(field), n) ? n : fallback;
}

TColor fieldColor(SettingField field)
{
    TColor c = 0;
    // Text that is not a colour gives 0, which FormShow treats the same as no colour stored.
    return platform::parseTColor(fnGetSetting(field), c) ? c : 0;
}

bool manyColors()
{
    return gameWindow().colorCount() > kFewColors;
}

QTreeWidget* makeTree(QWidget* page, const char* name)
{
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(QSize(16, 16));
    tree->setIndentation(16);
    // The selection stays visible while the tree has no focus.
    QPalette pal = tree->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    tree->setPalette(pal);
    return tree;
}

// A page with its prompt over its tree at the left.
QWidget* treePage(const char* name, QLabel*& prompt, const char* promptName, const char* promptText,
                  QTreeWidget*& tree, const char* treeName)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    prompt = fnAddLabel(page, promptName, QString::fromLatin1(promptText), 8, 6, 186, 14);
    tree = makeTree(page, treeName);
    tree->setGeometry(8, 22, 186, 204);
    return page;
}

// Siblings in the order of their texts, without regard to case, at every level.
void sortChildren(QTreeWidgetItem* parent)
{
    // takeChildren hands the nodes over to this list, so they can be sorted as plain pointers, and
    // addChildren gives them back to the parent. The sort is stable: nodes with equal texts keep
    // the order of the table.
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
                     });
    parent->addChildren(children);
    for (QTreeWidgetItem* child : children)
        sortChildren(child);
}

template <std::size_t N> void fillTree(QTreeWidget* tree, const TTreeRow (&rows)[N])
{
    std::vector<QTreeWidgetItem*> parents; // the last folder made at each depth
    for (std::size_t i = 0; i < N; ++i) {
        const TTreeRow& row = rows[i];
        // Cutting the list to the row's depth leaves just its ancestors. After Marble 1 the list
        // is Over 256 colors, Marbles, Marble 1; Metal has depth 1, so the list shrinks to Over
        // 256 colors, Metal is hung under that and is then added as the possible parent of Metal
        // gold.
        parents.resize(static_cast<std::size_t>(row.depth));
        auto* node = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
        node->setText(0, QString::fromLatin1(row.text));
        node->setData(0, kStateIndexRole, row.stateIndex);
        parents.push_back(node);
    }
    // The invisible root is the parent of the top-level nodes, so this one call sorts the whole
    // tree, folders included.
    sortChildren(tree->invisibleRootItem());
}

QCheckBox* addCheckBox(QWidget* parent, const char* name, const char* text, int x, int y, int w)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, w, 17);
    return box;
}

QGroupBox* addGroup(QWidget* parent, const char* name, const char* title, const QRect& at)
{
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(at);
    return group;
}

// The small toolbar as the main window shows it with flat buttons, from the library's glyphs.
QPixmap smallBarPicture()
{
    QImage picture(kSmallBarSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(platform::colorOf(platform::fnSystemColor(platform::kColorBtnFace)));
    QPainter p(&picture);
    const QColor shadow = platform::colorOf(platform::fnSystemColor(platform::kColorBtnShadow));
    const QColor light = platform::colorOf(platform::fnSystemColor(platform::kColorBtnHighlight));
    for (const TBarButton& b : kSmallBar) {
        QImage glyph;
        if (!fnLoadResourceBitmap(glyph, b.glyph))
            continue;
        // The glyph is centred in its button: one that is 16 pixels high starts at row 1 + (22 -
        // 16) / 2 = 4. A glyph that fails to load is skipped and leaves the bare button face.
        p.drawImage(b.x + (b.width - glyph.width()) / 2, 1 + (kSmallButtonHeight - glyph.height()) / 2,
                    glyph);
    }
    for (int x : kSmallBarSeparators) {
        // A dark line with a light one directly to its right looks like a groove cut into the bar.
        p.setPen(shadow);
        p.drawLine(x, 1, x, kSmallBarSize.height() - 2);
        p.setPen(light);
        p.drawLine(x + 1, 1, x + 1, kSmallBarSize.height() - 2);
    }
    p.setPen(shadow);
    // drawRect with a one pixel pen covers one pixel more than the size it is given, so the frame
    // is made one smaller each way to stay inside the picture.
    p.drawRect(0, 0, kSmallBarSize.width() - 1, kSmallBarSize.height() - 1);
    return QPixmap::fromImage(picture);
}

} // namespace

// ---- The form ----

TfrmCustomize_Freeware::TfrmCustomize_Freeware(QWidget* owner) : C_TAdvancedForm(owner)
{
    fnSetupSmallForm(this, "frmCustomize_Freeware", kClientWidth, kClientHeight, kHelpContext);
    setWindowTitle(QStringLiteral("Customize"));

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(4, 4, kClientWidth - 8, 260);
    // The pages come before the connections, which need their widgets. Adding the first tab also
    // changes the current tab, and at this point no handler is connected to hear it.
    buildPages();

    btnOK = fnAddButton(this, "btnOK", QStringLiteral("OK"), 160, 270, 75, 23, true);
    btnAnnulla = fnAddButton(this, "btnAnnulla", QStringLiteral("Cancel"), 241, 270, 75, 23);
    btnAiuto = fnAddButton(this, "btnAiuto", QStringLiteral("&?"), 322, 270, 74, 23);

    connect(btnOK, &QPushButton::clicked, this, &TfrmCustomize_Freeware::btnOKClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCustomize_Freeware::btnAnnullaClick);
    connect(btnAiuto, &QPushButton::clicked, this, &TfrmCustomize_Freeware::btnAiutoClick);
    // A click makes a node current before it selects it: the change is the selection's.
    connect(trvCardBack, &QTreeWidget::itemSelectionChanged, this,
            &TfrmCustomize_Freeware::trvCardBackChange);
    connect(trvBackGround, &QTreeWidget::itemSelectionChanged, this,
            &TfrmCustomize_Freeware::trvBackGroundChange);
    // clicked is sent for the player's clicks but not for setChecked, so FormShow can set this box
    // without starting a redraw.
    connect(chkFadeBackground, &QCheckBox::clicked, this, &TfrmCustomize_Freeware::chkFadeBackgroundClick);
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this,
            &TfrmCustomize_Freeware::TabbedNotebook1Change);

    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

TfrmCustomize_Freeware::~TfrmCustomize_Freeware()
{
    FormDestroy();
}

void TfrmCustomize_Freeware::buildPages()
{
    // General.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("pageGeneral"));
    GroupBox11 = addGroup(general, "GroupBox11", "Toolbar ", QRect(8, 6, 370, 124));
    imgToolBar = fnAddLabel(GroupBox11, "imgToolBar", QString(), 12, 20, kSmallBarSize.width(),
                            kSmallBarSize.height());
    imgToolBar->setPixmap(smallBarPicture());
    GroupBox13 = addGroup(GroupBox11, "GroupBox13", "Buttons ", QRect(196, 52, 162, 62));
    chkTBLargeIcons = addCheckBox(GroupBox13, "chkTBLargeIcons", "&Large buttons", 10, 18, 144);
    chkTBFlatBtn = addCheckBox(GroupBox13, "chkTBFlatBtn", "&Flat buttons", 10, 38, 144);
    // Though hidden, its two boxes are still loaded by FormShow and written back by OK, so the
    // stored toolbar style passes through unchanged.
    GroupBox13->hide();
    GroupBox14 = addGroup(GroupBox11, "GroupBox14", "Time / Scores options", QRect(12, 52, 172, 62));
    chkShowTime = addCheckBox(GroupBox14, "chkShowTime", "Show &time", 10, 18, 154);
    chkShowScore = addCheckBox(GroupBox14, "chkShowScore", "Show sco&re", 10, 38, 154);
    GroupBox12 = addGroup(general, "GroupBox12", "Show ", QRect(8, 136, 370, 70));
    chkConfirmQuitGame = addCheckBox(GroupBox12, "chkConfirmQuitGame", "C&onfirm quit game", 12, 20, 200);
    chkConfirmOnExit = addCheckBox(GroupBox12, "chkConfirmOnExit", "Confirm on e&xit", 12, 42, 200);
    chkWinningAnimation = addCheckBox(GroupBox12, "chkWinningAnimation", "&Winning animation", 220, 20, 140);
    chkWinningAnimation->setChecked(true);
    chkWinningAnimation->hide();
    TabbedNotebook1->addTab(general, QStringLiteral("&General"));

    // Decks.
    QWidget* decks =
        treePage("pageDecks", Label1, "Label1", "Select a card back:", trvCardBack, "trvCardBack");
    lblDecks = fnAddLabel(decks, "lblDecks", QStringLiteral("Sample "), 202, 6, 178, 14);
    imgSfondoEsempio2 = fnAddLabel(decks, "imgSfondoEsempio2", QString(), 202, 22, kDeckSampleSize.width(),
                                   kDeckSampleSize.height());
    // The back's label is a child of the sample's label, so kCardBackAt is counted from the
    // sample's corner. m_PreviewCardBack uses the same point to find the background pixels under
    // the card.
    imgDorsoEsempio = fnAddLabel(imgSfondoEsempio2, "imgDorsoEsempio", QString(), kCardBackAt.x(),
                                 kCardBackAt.y(), kBackWidth, kBackHeight);
    TabbedNotebook1->addTab(decks, QStringLiteral("&Decks  "));

    // Backgrounds.
    QWidget* backgrounds =
        treePage("pageBackgrounds", Label2, "Label2", "Select a background:", trvBackGround, "trvBackGround");
    lblBackGround = fnAddLabel(backgrounds, "lblBackGround", QString(), 202, 6, 178, 14);
    imgSfondoEsempio = fnAddLabel(backgrounds, "imgSfondoEsempio", QString(), 202, 22,
                                  kBackgroundSampleSize.width(), kBackgroundSampleSize.height());
    chkFadeBackground = addCheckBox(backgrounds, "chkFadeBackground", "&Fade background", 202, 188, 178);
    TabbedNotebook1->addTab(backgrounds, QStringLiteral("&Backgrounds"));

    // Sounds.
    auto* sounds = new QWidget;
    sounds->setObjectName(QStringLiteral("pageSounds"));
    // A tick here means sounds off, the reverse of the setting, so FormShow and OK both turn the
    // value round: a stored Y shows as an empty box.
    chkSoundsEnabled = addCheckBox(sounds, "chkSoundsEnabled", "Disable all &sounds", 12, 12, 250);
    TabbedNotebook1->addTab(sounds, QStringLiteral("&Sounds"));

    for (QLabel* sample : {imgSfondoEsempio, imgSfondoEsempio2})
        sample->setFrameStyle(QFrame::NoFrame);
    buildTrees();
}

void TfrmCustomize_Freeware::buildTrees()
{
    fillTree(trvCardBack, kCardBackTree);
    fillTree(trvBackGround, kBackgroundTree);
}

void TfrmCustomize_Freeware::FormCreate() {}

void TfrmCustomize_Freeware::FormDestroy() {}

int TfrmCustomize_Freeware::stateIndexOf(const QTreeWidgetItem* node)
{
    // No node gives 0, the same as a folder with 0, so callers can pass the result of selectedNode
    // without a test of their own.
    return node == nullptr ? 0 : node->data(0, kStateIndexRole).toInt();
}

QTreeWidgetItem* TfrmCustomize_Freeware::selectedNode(const QTreeWidget* tree)
{
    QTreeWidgetItem* node = tree->currentItem();
    // Qt can have a current item that is not selected. Such an item is not a choice of the
    // player's and counts here as none, which lets OK keep a stored background or back that the
    // tree does not show.
    return node != nullptr && node->isSelected() ? node : nullptr;
}

QTreeWidgetItem* TfrmCustomize_Freeware::findNode(const QTreeWidget* tree, int stateIndex)
{
    // The iterator takes a non-const tree, hence the cast; the search changes nothing. The first
    // match in tree order wins, so a number shared by several nodes, such as the 0 of the folders,
    // finds just the first of them.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (stateIndexOf(*it) == stateIndex)
            return *it;
    return nullptr;
}

void TfrmCustomize_Freeware::selectNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // findNode may find nothing, and its result is passed straight in; the tree then stays without
    // a selection.
    if (node == nullptr)
        return;
    for (QTreeWidgetItem* parent = node->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    // Making the node current also selects it, which sends the selection signal. The tree's change
    // handler therefore runs inside this call and draws the preview before the caller goes on.
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
}

void TfrmCustomize_Freeware::loadImageList()
{
    // The list gets one entry per name even when a bitmap fails to load, which keeps the kImage
    // positions valid.
    ImageList1.clear();
    for (const char* name : kTreeImageNames) {
        QImage bitmap;
        if (fnLoadResourceBitmap(bitmap, name)) {
            platform::makeColorTransparent(bitmap, kTreeMaskColor);
            ImageList1.push_back(QPixmap::fromImage(bitmap));
        } else {
            ImageList1.emplace_back(); // a missing bitmap leaves its nodes without a picture
        }
    }
}

void TfrmCustomize_Freeware::setNodeIcons(QTreeWidget* tree)
{
    // The icons are looked up by position without a range check, so loadImageList has to run
    // before this.
    const int leafImage = tree == trvCardBack ? kImageCardBack : kImageBackground;
    const auto at = [this](int index) { return ImageList1[static_cast<std::size_t>(index)]; };
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QIcon icon;
        if ((*it)->childCount() > 0) {
            icon.addPixmap(at(kImageFolder), QIcon::Normal);
            icon.addPixmap(at(kImageFolderSelected), QIcon::Selected);
        } else {
            icon.addPixmap(at(leafImage), QIcon::Normal);
        }
        (*it)->setIcon(0, icon);
    }
}

// ---- Showing ----

void TfrmCustomize_Freeware::showEvent(QShowEvent* event)
{
    C_TAdvancedForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Together with shown_ this test makes FormShow run once, so a later show cannot
    // overwrite what the player has changed.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TfrmCustomize_Freeware::FormShow()
{
    TWaitCursor hourglass;
    // Cancel is assumed from the start: closing the box by Escape or its title bar restores the
    // settings, and btnOKClick is what clears the flag.
    restore_ = true;
    cancelValues_.clear();
    for (const SettingField& field : kCancelFields)
        cancelValues_.emplace_back(field, fnGetSetting(field));

    // Screens of 256 colours or fewer are not offered the pictures that need more.
    if (!manyColors())
        delete findNode(trvBackGround, kManyColorsFolder);

    // Set before any sample is drawn, because m_PaintColorSample reads this box to decide between
    // a fade and a plain fill.
    chkFadeBackground->setChecked(fnGetSetting(kFade_Background) == "Y");

    // The player's own back, while it is in use, is kept until a back of the tree is chosen.
    previewedBack_ = fnGetSetting(kCustomized_Deck) == "Y" ? 0 : fieldNumber(kBack_Card, 0);
    // A stored number that the tree lacks is still previewed, but no node gets selected, and OK
    // then leaves the stored back alone.
    if (previewedBack_ > 0)
        selectNode(trvCardBack, findNode(trvCardBack, previewedBack_));

    const std::string picture = fnGetSetting(kBackground_bmp);
    const TColor color = fieldColor(kBackground_Col);
    const TColor fixedColor = fieldColor(kBackground_Fixed_Col);
    const bool byDefault = fnGetSetting(kBackground_def) == "Y";
    // A stored 0 counts as no colour of the player's own, and the button face stands in for it. OK
    // stores this value again whenever a background node is selected.
    ownColor_ = color != 0 ? color : platform::fnSystemColor(platform::kColorBtnFace);

    // The stored background, in the order the table picks it; a background that no node stands
    // for (the default, the player's own picture or colour, a value the tree lacks) is shown
    // without a selection and kept by OK.
    int pictureNumber = 0;
    fnParseFieldNumber(picture, pictureNumber);
    if (byDefault)
        shownBackground_ = kBackgroundDefault;
    else if (fnGetSetting(kCustomized_Background) == "Y")
        shownBackground_ = kBackgroundOwnPicture;
    else if (pictureNumber != 0)
        shownBackground_ = pictureNumber;
    else if (fixedColor > 0)
        shownBackground_ = fixedColor;
    else
        shownBackground_ = kOwnColor;
    // Drawn first without a caption, for backgrounds that no node stands for. If a node is found
    // below, selecting it draws the sample again with the node's text.
    previewBackgroundIndex(shownBackground_, QString());
    if (!byDefault && shownBackground_ != kBackgroundOwnPicture)
        selectNode(trvBackGround, findNode(trvBackGround, shownBackground_));

    // This creates deckSample_, and the card back is drawn after it because its corners are taken
    // from that image. A preview started by the selection above came before this sample was ready,
    // so the back is drawn once more.
    m_RefreshSamples(0);
    m_PreviewCardBack();

    chkSoundsEnabled->setChecked(fnGetSetting(kSounds_Enabled) != "Y");

    loadImageList();
    setNodeIcons(trvCardBack);
    setNodeIcons(trvBackGround);

    // The two toolbar options and the exit prompt are read from the config file, not from the
    // settings record. A missing toolbar key means small, flat buttons.
    const platform::IniFile config = fnOpenConfig();
    chkTBLargeIcons->setChecked(config.readString(kSectionPreference, kKeyToolBarLarge, "N") == "Y");
    chkTBFlatBtn->setChecked(config.readString(kSectionPreference, kKeyToolBarFlat, "Y") == "Y");
    chkConfirmOnExit->setChecked(
        config.readString(kSectionPreference, kKeyConfirmQuit.key, kKeyConfirmQuit.defaultValue) == "Y");

    // For these three any value but N counts as on, so an empty setting shows a tick; the fade box
    // above, in contrast, needs a Y.
    chkShowTime->setChecked(fnGetSetting(kShow_Time) != "N");
    chkShowScore->setChecked(fnGetSetting(kShow_Score) != "N");
    chkConfirmQuitGame->setChecked(fnGetSetting(kConfirmQuitGame) != "N");
}

// ---- Samples ----

int TfrmCustomize_Freeware::backgroundIndex() const
{
    const QTreeWidgetItem* node = selectedNode(trvBackGround);
    // Without a selection the background found by FormShow still counts, so redraws after a tab
    // change keep showing it.
    return node != nullptr ? stateIndexOf(node) : shownBackground_;
}

void TfrmCustomize_Freeware::trvBackGroundChange()
{
    // The signal also comes when a selection is cleared; the last sample then stays in place.
    if (selectedNode(trvBackGround) == nullptr)
        return;
    TWaitCursor hourglass;
    m_PreviewBackground();
}

void TfrmCustomize_Freeware::m_PreviewBackground()
{
    const QTreeWidgetItem* node = selectedNode(trvBackGround);
    previewBackgroundIndex(backgroundIndex(), node != nullptr ? node->text(0) : QString());
}

void TfrmCustomize_Freeware::previewBackgroundIndex(int s, const QString& text)
{
    const TColor c = s == kOwnColor ? ownColor_ : platform::fnSystemColor(platform::kColorBtnFace);
    // Teal, 0x808000, is far above 1000 and is painted as a colour; 500 to 1000 goes to the
    // reduced picture of the whole table; 287 falls through to the tiled pictures, as do 0 and
    // below.
    if (s > kColorIndexLimit || s == kOwnColor) {
        backgroundSample_ = QImage(kBackgroundSampleSize, platform::kBitmapFormat);
        m_PaintColorSample(backgroundSample_, s == kOwnColor ? ownColor_ : s);
    } else if (s >= kFirstDrawnOnce) {
        // A picture drawn once at its own size: the table's size, shown reduced.
        int barBottom = 0;
        if (frmMain != nullptr) {
            const QFrame* bar = frmMain->toolBars().pnlTB;
            barBottom = bar->y() + bar->height();
        }
        // The table's area is the screen less what lies above the toolbar's lower edge: 1024 by
        // 768 with the edge at 24 gives 1024 by 744. The minimum of 1 keeps the image valid when
        // no height is left.
        const QSize table(fnTableScreenWidth(), std::max(1, fnTableScreenHeight() - barBottom));
        // A copy of the table's buffer is painted, so the preview leaves the real table untouched.
        // With no buffer yet, a new image of the same size serves.
        QImage whole = gTableBuffer != nullptr ? gTableBuffer->copy(QRect(QPoint(0, 0), table))
                                               : QImage(table, platform::kBitmapFormat);
        platform::Canvas canvas(&whole);
        fnPaintBackground(canvas, s, c, 0, true, "");
        // The proportions are given up so that the reduced picture fills the sample to its edges.
        backgroundSample_ =
            whole.scaled(kBackgroundSampleSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // The default green (0 and below), the player's picture (2), a tiled picture.
        QImage bitmap(kBackgroundSampleSize, platform::kBitmapFormat);
        platform::Canvas canvas(&bitmap);
        // The own colour, 1, was dealt with in the first branch, so a value below kFirstPicture
        // can here only be 0 or negative.
        fnPaintBackground(canvas, s < kFirstPicture ? kBackgroundDefault : s, c, 0, true, "");
        backgroundSample_ = bitmap;
    }
    lblBackGround->setText(text);
    // deckSample_ has not been touched here and still holds the earlier background; the next
    // change of tab brings it in line through m_RefreshSamples.
    showSamples();
    update();
}

void TfrmCustomize_Freeware::m_PaintColorSample(QImage& image, TColor color)
{
    // On screens with few colours the tick has no effect on the sample, which gets a plain fill.
    if (chkFadeBackground->isChecked() && manyColors()) {
        QPainter painter(&image);
        fnGradientFill(painter, image.rect(), platform::colorOf(color), Qt::black);
    } else {
        image.fill(platform::colorOf(color));
    }
}

void TfrmCustomize_Freeware::chkFadeBackgroundClick()
{
    const int s = backgroundIndex();
    // Pictures are drawn without regard to the fade box, so there is nothing to repaint for them.
    // The own colour and values above 1000 go on.
    if (s != kOwnColor && s <= kColorIndexLimit)
        return;
    TWaitCursor hourglass;
    m_PaintColorSample(backgroundSample_, s == kOwnColor ? ownColor_ : s);
    showSamples();
}

void TfrmCustomize_Freeware::m_RefreshSamples(int flag)
{
    (void)flag;
    if (backgroundSample_.size() != kBackgroundSampleSize)
        backgroundSample_ = backgroundSample_.copy(QRect(QPoint(0, 0), kBackgroundSampleSize));
    deckSample_ = QImage(kDeckSampleSize, platform::kBitmapFormat);
    const int s = backgroundIndex();
    // A colour is painted separately into both samples, so that a fade runs its full length in the
    // shorter one as well. A picture is simply cropped.
    if (s == kOwnColor || s > kColorIndexLimit) {
        const TColor color = s == kOwnColor ? ownColor_ : s;
        m_PaintColorSample(backgroundSample_, color);
        m_PaintColorSample(deckSample_, color);
    } else {
        deckSample_ = backgroundSample_.copy(QRect(QPoint(0, 0), kDeckSampleSize));
    }
    showSamples();
}

void TfrmCustomize_Freeware::trvCardBackChange()
{
    const int s = stateIndexOf(selectedNode(trvCardBack));
    // A folder or a cleared selection gives 0; the back last previewed and its caption then stay.
    if (s <= 0)
        return;
    TWaitCursor hourglass;
    previewedBack_ = s;
    m_PreviewCardBack();
}

void TfrmCustomize_Freeware::m_PreviewCardBack()
{
    const QTreeWidgetItem* node = selectedNode(trvCardBack);
    if (stateIndexOf(node) > 0)
        previewedBack_ = stateIndexOf(node);
    const std::string sizeLetter = fnGetSetting(kCardSizeLetter);
    // The size letter is a shared setting, changed just while the back is fetched and put back
    // straight after. A return added between the two calls would leave the rest of the program
    // with the wrong letter.
    fnSetSetting(kCardSizeLetter, "B");
    // Stays null when neither the resources nor the table supply a back. The corner step is then
    // skipped and the label over the sample is left empty.
    QImage back;
    if (previewedBack_ > 0)
        fnLoadResourceBitmap(back, "DB" + fnIntToZeroText(previewedBack_, 3));
    else if (fnSettleCardImages(); gCardBack != nullptr) // the player's own back, as the table has it
        back = platform::stretched(*gCardBack, kBackWidth, kBackHeight);
    fnSetSetting(kCardSizeLetter, sizeLetter);
    if (!back.isNull()) {
        back = back.convertToFormat(platform::kBitmapFormat);
        platform::Canvas backCanvas(&back);
        const platform::Canvas sampleCanvas(&deckSample_);
        // The second rectangle is the part of the deck sample that lies under the card: for a back
        // of 71 by 96 it runs from 15, 15 to 86, 111. The sample must already show the current
        // background, which is why a tab change runs m_RefreshSamples first.
        fnCopyCornerPixels(backCanvas, TRect{0, 0, back.width(), back.height()}, sampleCanvas,
                           TRect{kCardBackAt.x(), kCardBackAt.y(), kCardBackAt.x() + back.width(),
                                 kCardBackAt.y() + back.height()});
    }
    cardBackSample_ = back;
    if (node != nullptr && stateIndexOf(node) > 0)
        lblDecks->setText(node->text(0));
    showSamples();
}

void TfrmCustomize_Freeware::showSamples()
{
    // The labels hold pixmaps made from the images, so a change to an image stays unseen until
    // this is called again.
    imgSfondoEsempio->setPixmap(QPixmap::fromImage(backgroundSample_));
    imgSfondoEsempio2->setPixmap(QPixmap::fromImage(deckSample_));
    imgDorsoEsempio->setPixmap(QPixmap::fromImage(cardBackSample_));
}

void TfrmCustomize_Freeware::TabbedNotebook1Change()
{
    // Before the first showing there are no samples to refresh, as FormShow has yet to read the
    // settings.
    if (!shown_)
        return;
    TWaitCursor hourglass;
    m_RefreshSamples(0);
    // The back's corners show the background it now lies on.
    m_PreviewCardBack();
}

// ---- Closing ----

void TfrmCustomize_Freeware::btnOKClick()
{
    TWaitCursor hourglass;
    // Has to be cleared before accept, which leads to FormClose, where a set flag would put the
    // old values back over the new ones.
    restore_ = false;
    const char* soundsEnabled = yesNo(!chkSoundsEnabled->isChecked());
    const char* fade = yesNo(chkFadeBackground->isChecked());

    fnConfigWriteString(kSectionPreference, kKeySoundsEnabled, soundsEnabled);

    // With no node selected, or just a folder, both the record and the file keep the back they
    // have, including the player's own.
    if (const int back = stateIndexOf(selectedNode(trvCardBack)); back > 0) {
        fnSetSetting(kBack_Card, fnIntToZeroText(back, 3));
        fnConfigWriteInteger(kSectionPreference, kKeyBackCard, fieldNumber(kBack_Card, back));
        // A back of the tree takes the place of the player's own.
        if (fnGetSetting(kCustomized_Deck) == "Y") {
            fnSetSetting(kCustomized_Deck, "N");
            fnConfigWriteString(kSectionPreference, kKeyCustomizedDeck, "");
        }
    }

    const QTreeWidgetItem* node = selectedNode(trvBackGround);
    if (node != nullptr) {
        const int s = stateIndexOf(node);
        // These start as no picture, not the default and no fixed colour, and at most one of them
        // changes. For 263 the picture becomes 263; for Teal the fixed colour becomes 8421376; for
        // a folder with 0 the default becomes Y.
        std::string picture = "0";
        std::string byDefault = "N";
        TColor fixedColor = 0;
        if (s <= 0)
            byDefault = "Y";
        else if (s >= kFirstPicture && s <= kColorIndexLimit)
            picture = std::to_string(s);
        else if (s > kColorIndexLimit)
            fixedColor = s;
        fnSetSetting(kBackground_bmp, picture);
        fnSetSetting(kBackground_Col, std::to_string(ownColor_));
        fnSetSetting(kBackground_Fixed_Col, std::to_string(fixedColor));
        fnSetSetting(kBackground_def, byDefault);
        // A background of the tree takes the place of the player's own picture.
        if (fnGetSetting(kCustomized_Background) == "Y") {
            fnSetSetting(kCustomized_Background, "N");
            fnConfigWriteString(kSectionPreference, kKeyCustomizedBackground, "");
        }
    }
    fnSetSetting(kFade_Background, fade);
    fnSetSetting(kSounds_Enabled, soundsEnabled);

    // A background no node stands for is kept as the file has it.
    if (node != nullptr) {
        fnConfigWriteString(kSectionPreference, kKeyBackgroundBmp, fnGetSetting(kBackground_bmp));
        fnConfigWriteInteger(kSectionPreference, kKeyBackgroundCol, ownColor_);
        fnConfigWriteInteger(kSectionPreference, kKeyBackgroundFixedCol, fieldColor(kBackground_Fixed_Col));
        fnConfigWriteString(kSectionPreference, kKeyBackgroundDef, fnGetSetting(kBackground_def));
    }
    fnConfigWriteString(kSectionPreference, kKeyFadeBackground, fade);
    fnConfigWriteString(kSectionPreference, kKeyToolBarLarge, yesNo(chkTBLargeIcons->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyToolBarFlat, yesNo(chkTBFlatBtn->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyShowTime, yesNo(chkShowTime->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyShowScore, yesNo(chkShowScore->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyConfirmQuit.key, yesNo(chkConfirmOnExit->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyConfirmQuitGame, yesNo(chkConfirmQuitGame->isChecked()));
    fnConfigWriteString(kSectionPreference, kKeyWinning_Animation, yesNo(chkWinningAnimation->isChecked()));

    // The record must have the new values before fnShowTime and fnShowScore are called below,
    // since their arguments are read back from it.
    fnSetSetting(kShow_Time, yesNo(chkShowTime->isChecked()));
    fnSetSetting(kShow_Score, yesNo(chkShowScore->isChecked()));
    if (frmMain != nullptr) {
        frmMain->m_SetToolBarLarge(chkTBLargeIcons->isChecked(), false);
        frmMain->m_SetToolBarFlat(chkTBFlatBtn->isChecked(), false);
    }
    fnShowTime(fnGetSetting(kShow_Time) == "Y", false);
    fnShowScore(fnGetSetting(kShow_Score) == "Y", false);
    fnSetSetting(kConfirmQuitGame, yesNo(chkConfirmQuitGame->isChecked()));

    // The table's cursor, as the settings have it.
    if (frmMain != nullptr)
        frmMain->setTableCursor(fieldNumber(kCursor, 10));
    // Closes the box through done, so the table has been redrawn with the new choices by the time
    // this returns. The config file has been written before that.
    accept();
}

void TfrmCustomize_Freeware::btnAnnullaClick()
{
    restore_ = true;
    reject();
}

void TfrmCustomize_Freeware::btnAiutoClick()
{
    platform::fnHelpCommand(platform::kHelpContext, kHelpContext);
}

void TfrmCustomize_Freeware::done(int result)
{
    // OK, Cancel and Escape all arrive here. The result is not passed on: FormClose tells the
    // cases apart by restore_.
    C_TAdvancedForm::done(result);
    FormClose();
}

void TfrmCustomize_Freeware::FormClose()
{
    TWaitCursor hourglass;
    // The box is taken away and the main window refreshed first, so that the uncovered area is not
    // left blank while the table is drawn anew.
    hide();
    repaint();
    gameWindow().updateMainForm();
    if (restore_)
        m_RestoreSettings();
    // Runs after Cancel too, and has to follow the restoring, because it draws the table from
    // whatever the settings then hold.
    m_ApplySettings();
    drawingHooks().redrawSelection();
}

void TfrmCustomize_Freeware::m_RestoreSettings()
{
    // Puts back the saved texts in the record alone. The config file needs no such step, as
    // nothing is written to it before OK.
    for (const auto& [field, value] : cancelValues_)
        fnSetSetting(field, value);
}

void TfrmCustomize_Freeware::m_ApplySettings()
{
    // After Cancel the controls are not read, so the values just restored stand. After OK the
    // choices are set from the same ranges as in btnOKClick, and the two places must be kept
    // alike.
    if (!restore_) {
        fnSetSetting(kFade_Background, yesNo(chkFadeBackground->isChecked()));
        if (const int back = stateIndexOf(selectedNode(trvCardBack)); back > 0)
            fnSetSetting(kBack_Card, fnIntToZeroText(back, 3));
        if (const QTreeWidgetItem* node = selectedNode(trvBackGround)) {
            // The player's own colour stays in the record whatever wins over it, so that a later
            // OK in this run stores it again rather than the button face.
            const int s = stateIndexOf(node);
            fnSetSetting(kBackground_bmp,
                         s >= kFirstPicture && s <= kColorIndexLimit ? std::to_string(s) : "0");
            fnSetSetting(kBackground_Col, std::to_string(ownColor_));
            // Meadow, 324, gives 0 here and goes into the picture field above; White, 0xFFFFFF,
            // gives 16777215 here and leaves the picture at 0.
            fnSetSetting(kBackground_Fixed_Col, std::to_string(s > kColorIndexLimit ? s : 0));
            fnSetSetting(kBackground_def, yesNo(s <= 0));
        }
    }
    // Without a game or a table buffer there is nothing to redraw. The settings are already in
    // place for the next table.
    if (gMainGame == nullptr || gTableBuffer == nullptr)
        return;
    // The order matters: the card back and size are settled before the layout is computed, and the
    // background goes onto the table before the game is drawn over it. The finished table is then
    // copied to the form, and the window is updated last.
    fnLoadCardBack();
    fnApplyCardSize();
    fnComputeLayout();
    platform::Canvas table = fnTableCanvas();
    fnApplyBackground(table);
    fnDrawTable(table, false);
    fnCopyTableToForm();
    gameWindow().updateMainForm();
}

void fnShowCustomizeDialog(QWidget* owner)
{
    fnShowModalForm<TfrmCustomize_Freeware>(owner);
}
