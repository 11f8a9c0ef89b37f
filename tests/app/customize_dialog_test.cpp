// The "Customize" dialog: its pages and trees, the samples of the chosen back and background, what
// OK stores in the settings record and the configuration file and applies to the running window,
// that every other way out changes nothing, and the backgrounds and backs that no node of the
// trees stands for (the default, the player's own colour, picture and back).

#include "app/customize_dialog.h"
#include "app/main_window_fixture.h"
#include "app/program_folder.h"
#include "app/toolbar.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/settings.h"
#include "engine/game_window.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/colors.h"
#include "platform/gui/help_window.h"
#include "support/modal_watchdog.h"
#include "table/card_images.h"
#include "table/drawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Drive = std::function<void(TfrmCustomize_Freeware&)>;

// The main window as the dialog sees it without one: its colours and its repaints.
class CustomizeWindow final : public GameWindow {
public:
    // 16777216 is 2 to the 24th, enough for the folder "Over 256 colors" to be offered;
    // AtFewColoursTheFadeChangesNothingAndTheRichPicturesAreNotOffered lowers it to 256.
    int colours = 16777216;
    int updates = 0;
    int colorCount() override { return colours; }
    void updateMainForm() override { ++updates; }
};

// Walks the tree from the top, parents before children, and returns the first node whose whole
// text matches, case included; null if there is none. "Moquette" therefore does not find "Moquette
// 1". The const_cast is there because Qt's iterator takes a non-const tree; the walk changes
// nothing.
QTreeWidgetItem* node(const QTreeWidget* tree, const char* text)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if ((*it)->text(0) == QLatin1String(text))
            return *it;
    return nullptr;
}

// A click on a node, as the tree's viewport receives it.
void click(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(item, nullptr);
    // A node below a collapsed parent has no rectangle in the view, so its ancestors are opened
    // before its position is asked for.
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    // Scrolling comes before measuring: the rectangle is in viewport coordinates, and the centre
    // of a node outside the visible part would be no place to click.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QWidget* viewport = tree->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// Finds the node, clicks it and then checks that the dialog itself reports it as selected, so a
// click that missed fails here and not in a later check of samples or settings.
void choose(QTreeWidget* tree, const char* text)
{
    QTreeWidgetItem* item = node(tree, text);
    ASSERT_NE(item, nullptr) << "no node " << text;
    click(tree, item);
    ASSERT_EQ(TfrmCustomize_Freeware::selectedNode(tree), item) << text;
}

// An empty string means that no node is selected.
QString selectedText(const QTreeWidget* tree)
{
    const QTreeWidgetItem* n = TfrmCustomize_Freeware::selectedNode(tree);
    return n == nullptr ? QString() : n->text(0);
}

// Loads a picture from the program's resources to compare with. The names follow the nodes' state
// indexes: "B" and the number for a background (296 gives B296), "DB" and three digits for a back
// (14 gives DB014).
QImage resource(const char* name)
{
    QImage image;
    EXPECT_TRUE(fnLoadResourceBitmap(image, name)) << name;
    return image;
}

// A TColor holds blue in its high byte and red in its low one, the reverse of QRgb: 0x800000 is a
// blue of 128, and 255 is pure red. The alpha is set to full so that the result compares equal to
// what opaque returns.
QRgb rgb(platform::TColor c)
{
    return platform::rgbOf(c) | 0xFF000000u;
}

// Forces the alpha to full, so pixels of images in different formats compare by colour alone.
QRgb opaque(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A picture tiled from the top-left corner.
bool showsTiled(const QImage& shown, const QImage& tile)
{
    // Five probes instead of every pixel. The farthest, (177, 155), is the last pixel of the 178 x
    // 156 Decks sample, so the shown image must be at least that large. The modulo finds the
    // matching tile pixel: x = 130 in a tile 50 wide is column 30.
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 9), QPoint(130, 20), QPoint(40, 140), QPoint(177, 155)})
        if (opaque(shown, p.x(), p.y()) != opaque(tile, p.x() % tile.width(), p.y() % tile.height()))
            return false;
    return true;
}

// The colour's green within one step, as a fade's top row holds it.
bool nearGreen(QRgb pixel, int green)
{
    // Red and blue must be exactly 0; only green may be off by one, which leaves room for rounding
    // in the fade.
    return qRed(pixel) == 0 && qBlue(pixel) == 0 && std::abs(qGreen(pixel) - green) <= 1;
}

// Compares a grid of every 5th column and 7th row, and the bottom-right pixel, with the top-left
// one. A vertical fade shows up because the grid goes down through the rows. The image must not be
// empty.
bool uniform(const QImage& image)
{
    const QRgb first = opaque(image, 0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 5)
            if (opaque(image, x, y) != first)
                return false;
    return opaque(image, image.width() - 1, image.height() - 1) == first;
}

std::string text(const QLabel* label)
{
    return label->text().toStdString();
}

// Writes a picture of one colour, creating its folder first if need be, for the tests of the
// player's own back and background.
void writeBmp(const QString& path, int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(picture.save(path, "BMP"));
}

// ---- Without the main window ----

class CustomizeDialog : public test_support::ProgramFolderTest {
protected:
    CustomizeWindow window;
    // What installGameWindow returned, put back in TearDown because the window above is destroyed
    // with the fixture.
    GameWindow* previousWindow = nullptr;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The configuration file lies in this folder as Data/Cfg.dat. Only the folder is made
        // here, so a test can tell from the file's absence that nothing was written.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        // The settings as a first run stores them.
        fnSetSetting(kBack_Card, "011");
        fnSetSetting(kCard, "001");
        fnSetSetting(kCardSizeLetter, "B");
        fnSetSetting(kBackground_def, "N");
        fnSetSetting(kBackground_bmp, "0");
        fnSetSetting(kBackground_Col, "-2147483633");
        // 32768 is 0x008000, a green of 128: the node "Green". With picture number 0 and the
        // default switched off, this colour is the background the tests start from.
        fnSetSetting(kBackground_Fixed_Col, "32768");
        // With the fade on, the green runs from 128 in the top row to nearly black in the bottom
        // one.
        fnSetSetting(kFade_Background, "Y");
        fnSetSetting(kCustomized_Background, "N");
        fnSetSetting(kCustomized_Deck, "N");
        fnSetSetting(kCustomized_Cards_Set, "N");
        fnSetSetting(kShow_Time, "Y");
        fnSetSetting(kShow_Score, "Y");
        fnSetSetting(kSounds_Enabled, "Y");
        fnSetSetting(kConfirmQuitGame, "N");
        fnSetSetting(kPiles_TT, "N");
        fnSetSetting(kCursor, "10");
        *gTableBuffer = QImage(320, 240, QImage::Format_RGB32);
        // None of the backgrounds used here is magenta, so a buffer the dialog failed to paint
        // fails the colour checks.
        gTableBuffer->fill(Qt::magenta);
        // At a height of 240, row 0 and row 239 are the ends of the fade, which several tests
        // probe.
        gBackgroundBuffer->resize(320, 240);
        gBackgroundBuffer->fill(Qt::magenta);
        previousWindow = installGameWindow(&window);
    }
    void TearDown() override
    {
        installGameWindow(previousWindow);
        ProgramFolderTest::TearDown();
    }

    // Opens the dialog modally; drive sees it open and must close it.
    void run(const Drive& drive)
    {
        // A new dialog for each run, so what a test stores before calling run is what the dialog
        // finds. It lives until run returns, which lets drive still ask it for its state after
        // closing it.
        TfrmCustomize_Freeware dialog(nullptr);
        test_support::ModalWatchdog watchdog([&](QWidget& modal) {
            ASSERT_EQ(&modal, &dialog);
            drive(dialog);
        });
        // Blocks until drive has closed the dialog. One modal seen means that drive ran once and
        // no further modal window, such as a message, came up.
        dialog.exec();
        EXPECT_EQ(watchdog.seen(), 1);
        EXPECT_FALSE(watchdog.timedOut());
    }
    // Opens the dialog, chooses the node of that tree and presses OK.
    void okWith(QTreeWidget* TfrmCustomize_Freeware::*tree, const char* text)
    {
        // The tree is named by a pointer to member because the dialog it belongs to exists only
        // inside run.
        run([&](TfrmCustomize_Freeware& d) {
            choose(d.*tree, text);
            d.btnOK->click();
        });
    }
    // Reads the configuration file, not the settings record. The fallback "absent" tells a key
    // that was never written from one stored as an empty text, as Customized_Deck is after a back
    // of the tree is chosen.
    std::string preference(const char* key) const { return cfg().readString("Preference", key, "absent"); }
};

TEST_F(CustomizeDialog, OpensOnItsFirstPageWithItsPagesGroupsAndHiddenBoxes)
{
    run([](TfrmCustomize_Freeware& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Customize"));
        EXPECT_EQ(d.size(), QSize(400, 300));
        EXPECT_EQ(platform::helpContextOf(&d), 1019);
        // An ASSERT, since the loop below asks for the captions of four pages. Their spaces count
        // too: "&Decks  " ends with two.
        ASSERT_EQ(d.TabbedNotebook1->count(), 4);
        const char* pages[] = {"&General", "&Decks  ", "&Backgrounds", "&Sounds"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.TabbedNotebook1->tabText(i), QLatin1String(pages[i]));
        EXPECT_EQ(d.TabbedNotebook1->currentIndex(), 0);
        EXPECT_EQ(d.btnOK->text(), QStringLiteral("OK"));
        EXPECT_TRUE(d.btnOK->isDefault());
        EXPECT_EQ(d.btnAnnulla->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(d.btnAiuto->text(), QStringLiteral("&?"));
        EXPECT_EQ(d.GroupBox11->title(), QStringLiteral("Toolbar "));
        EXPECT_EQ(d.GroupBox14->title(), QStringLiteral("Time / Scores options"));
        EXPECT_EQ(d.GroupBox12->title(), QStringLiteral("Show "));
        EXPECT_EQ(d.chkShowTime->text(), QStringLiteral("Show &time"));
        EXPECT_EQ(d.chkShowScore->text(), QStringLiteral("Show sco&re"));
        EXPECT_EQ(d.chkConfirmQuitGame->text(), QStringLiteral("C&onfirm quit game"));
        EXPECT_EQ(d.chkConfirmOnExit->text(), QStringLiteral("Confirm on e&xit"));
        EXPECT_EQ(d.chkFadeBackground->text(), QStringLiteral("&Fade background"));
        EXPECT_EQ(d.chkSoundsEnabled->text(), QStringLiteral("Disable all &sounds"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Select a card back:"));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("Select a background:"));
        // The toolbar boxes and the winning animation's are not shown; the latter is ticked.
        EXPECT_FALSE(d.GroupBox13->isVisibleTo(&d));
        EXPECT_EQ(d.chkTBLargeIcons->text(), QStringLiteral("&Large buttons"));
        EXPECT_EQ(d.chkTBFlatBtn->text(), QStringLiteral("&Flat buttons"));
        EXPECT_FALSE(d.chkWinningAnimation->isVisibleTo(&d));
        // The tick matters although the box is hidden: OK stores it, and
        // OkStoresTheBackAndTheBoxesAndAppliesTheBack expects Winning_Animation to be "Y".
        EXPECT_TRUE(d.chkWinningAnimation->isChecked());
        // isVisibleTo asks whether the box would show with the dialog, so a hidden box or one on a
        // page not in front gives false. This group is on the first page.
        EXPECT_TRUE(d.GroupBox14->isVisibleTo(&d));
        EXPECT_FALSE(d.imgToolBar->pixmap().isNull());
        d.btnAnnulla->click();
    });
}

TEST_F(CustomizeDialog, TreesHoldTheStoredBacksAndBackgroundsSortedByText)
{
    run([](TfrmCustomize_Freeware& d) {
        // One expected node: its tree, the text of its direct parent, its own text, and its state
        // index. For backs and pictures the index is the number in the resource name; for the
        // entries of "Colors" it is the colour itself, as 0xFF0000 for "Blue".
        struct Leaf {
            const QTreeWidget* tree;
            const char* folder;
            const char* text;
            int stateIndex;
        };
        const Leaf leaves[] = {
            {d.trvCardBack, "Animals", "Tropical fish", 19},
            {d.trvCardBack, "Children", "Snowman", 3},
            {d.trvCardBack, "Classics", "Classic blue", 7},
            {d.trvCardBack, "Famous pictures", "Evening hills", 1},
            {d.trvCardBack, "Flowers", "Roses", 14},
            {d.trvCardBack, "Geometric", "Plaiting 1", 11},
            {d.trvCardBack, "Geometric", "Plaiting 2", 6},
            {d.trvCardBack, "Nature", "Lake", 20},
            {d.trvBackGround, "Colors", "Blue", 0xFF0000},
            {d.trvBackGround, "Colors", "White", 0xFFFFFF},
            {d.trvBackGround, "Marbles", "Marble 1", 263},
            {d.trvBackGround, "Metal", "Metal gold", 287},
            {d.trvBackGround, "Nature", "Meadow", 324},
            {d.trvBackGround, "Patterns", "Pattern 1", 302},
            {d.trvBackGround, "Tissue", "Moquette 1", 296},
            {d.trvBackGround, "Walls", "Brick wall 1", 304},
            {d.trvBackGround, "Wood", "Parquet", 311},
            {d.trvBackGround, "Geometricals", "Moquette", 102},
        };
        for (const Leaf& leaf : leaves) {
            const QTreeWidgetItem* n = node(leaf.tree, leaf.text);
            // A missing node ends the check here, before the pointer is used below; the parent
            // gets the same care.
            ASSERT_NE(n, nullptr) << leaf.text;
            EXPECT_EQ(TfrmCustomize_Freeware::stateIndexOf(n), leaf.stateIndex) << leaf.text;
            ASSERT_NE(n->parent(), nullptr);
            EXPECT_EQ(n->parent()->text(0), QLatin1String(leaf.folder)) << leaf.text;
            // Folders carry the state index 0, so they name no picture.
            EXPECT_EQ(TfrmCustomize_Freeware::stateIndexOf(n->parent()), 0);
            EXPECT_FALSE(n->icon(0).isNull()) << leaf.text;
        }
        // Index 0 is the folder "Colors", index 1 its first entry "Blue".
        QTreeWidgetItemIterator first(d.trvBackGround);
        EXPECT_EQ((*first)->text(0), QStringLiteral("Colors"));
        // The iterator goes parent first and then its children, collapsed or not, so one step from
        // the first folder leads to its first entry.
        EXPECT_EQ((*++first)->text(0), QStringLiteral("Blue"));
        for (const QTreeWidget* tree : {d.trvCardBack, d.trvBackGround})
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
                // A top-level node has no parent, so the tree's invisible root serves as the one
                // its siblings hang from.
                const QTreeWidgetItem* parent = (*it)->parent() ? (*it)->parent() : tree->invisibleRootItem();
                const int i = parent->indexOfChild(*it);
                if (i > 0) {
                    // Strictly less, so besides the order this also rules out two neighbours whose
                    // texts differ only in case.
                    EXPECT_LT(parent->child(i - 1)->text(0).compare((*it)->text(0), Qt::CaseInsensitive), 0);
                }
            }
        const QStringList backgroundFolders = {QStringLiteral("Colors"), QStringLiteral("Over 256 colors"),
                                               QStringLiteral("Under 256 colors")};
        ASSERT_EQ(d.trvBackGround->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.trvBackGround->topLevelItem(i)->text(0), backgroundFolders[i]);
        d.btnAnnulla->click();
    });
}

TEST_F(CustomizeDialog, ShowTimeTicksTheBoxesAndSelectsTheNodesOfTheStoredSettings)
{
    // These three come from the configuration file, the values after them from the settings
    // record; the dialog has to read both. The values are picked to differ from the fixture's or
    // from what a file without the keys gives.
    ASSERT_TRUE(fnConfigWriteString("Preference", "ToolBar_Large", "Y"));
    ASSERT_TRUE(fnConfigWriteString("Preference", "ToolBar_Flat", "N"));
    ASSERT_TRUE(fnConfigWriteString("Preference", "ConfirmQuit", "Y"));
    fnSetSetting(kShow_Time, "N");
    fnSetSetting(kSounds_Enabled, "N");
    fnSetSetting(kConfirmQuitGame, "Y");
    fnSetSetting(kFade_Background, "N");
    fnSetSetting(kBack_Card, "014");
    // With a picture number set, the fixed colour goes to 0, the same pair that OK stores when a
    // picture is chosen.
    fnSetSetting(kBackground_bmp, "296");
    fnSetSetting(kBackground_Fixed_Col, "0");
    run([](TfrmCustomize_Freeware& d) {
        EXPECT_TRUE(d.chkTBLargeIcons->isChecked());
        EXPECT_FALSE(d.chkTBFlatBtn->isChecked());
        EXPECT_TRUE(d.chkConfirmOnExit->isChecked());
        EXPECT_FALSE(d.chkShowTime->isChecked());
        EXPECT_TRUE(d.chkShowScore->isChecked());
        EXPECT_TRUE(d.chkConfirmQuitGame->isChecked());
        // The box reads "Disable all sounds", so the stored "N" shows as a tick.
        EXPECT_TRUE(d.chkSoundsEnabled->isChecked());
        EXPECT_FALSE(d.chkFadeBackground->isChecked());

        EXPECT_EQ(selectedText(d.trvCardBack), QStringLiteral("Roses"));
        EXPECT_EQ(text(d.lblDecks), "Roses");
        EXPECT_EQ(selectedText(d.trvBackGround), QStringLiteral("Moquette 1"));
        EXPECT_EQ(text(d.lblBackGround), "Moquette 1");
        const QImage tile = resource("B296");
        EXPECT_TRUE(showsTiled(d.backgroundSample(), tile));
        EXPECT_EQ(d.deckSample().size(), QSize(178, 156));
        EXPECT_TRUE(showsTiled(d.deckSample(), tile));

        // The back over the sample: its own picture, its rounded corners showing the background.
        const QImage back = resource("DB014");
        const QImage& shown = d.cardBackSample();
        ASSERT_EQ(shown.size(), QSize(71, 96));
        EXPECT_EQ(opaque(shown, 35, 48), opaque(back, 35, 48));
        // The back lies at (15, 15) in the Decks sample, so a pixel of the back shows the sample's
        // pixel 15 further right and down: (0, 0) matches (15, 15), and (70, 95), the opposite
        // corner, matches (85, 110).
        EXPECT_EQ(opaque(shown, 0, 0), opaque(d.deckSample(), 15, 15));
        EXPECT_EQ(opaque(shown, 70, 95), opaque(d.deckSample(), 85, 110));
        EXPECT_EQ(opaque(shown, 1, 0), opaque(d.deckSample(), 16, 15));
        // The previews put the size letter back.
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), "B");
        d.btnAnnulla->click();
    });
}

TEST_F(CustomizeDialog, ChoosingNodesChangesOnlyTheSamples)
{
    // Taken while the size letter is still "B". The letter is set back before the comparison at
    // the end, so any difference found there is the dialog's doing.
    const std::vector<std::string> before(gSettings.texts.begin(), gSettings.texts.end());
    // A letter other than the fixture's "B": a preview that put back a fixed "B" instead of the
    // letter it found would fail below.
    fnSetSetting(kCardSizeLetter, "M");
    run([&](TfrmCustomize_Freeware& d) {
        // The stored Green colour is selected; the sample fades it to black.
        EXPECT_EQ(selectedText(d.trvBackGround), QStringLiteral("Green"));
        EXPECT_TRUE(nearGreen(d.backgroundSample().pixel(10, 0), 128));
        EXPECT_LT(qGreen(d.backgroundSample().pixel(10, 157)), 16);

        // Pages count from 0, so 2 is Backgrounds and 1 is Decks. Other tests choose nodes without
        // turning the page; here the change itself is tested, as it brings the samples up to date.
        d.TabbedNotebook1->setCurrentIndex(2);
        choose(d.trvBackGround, "Navy");
        EXPECT_EQ(text(d.lblBackGround), "Navy");
        // Navy is 0x800000, a blue of 128, so the fade starts above 120 and is below 16 near the
        // bottom.
        EXPECT_GT(qBlue(d.backgroundSample().pixel(5, 0)), 120);
        EXPECT_LT(qBlue(d.backgroundSample().pixel(5, 157)), 16);
        // Without the fade the sample is the plain colour.
        d.chkFadeBackground->click();
        EXPECT_TRUE(uniform(d.backgroundSample()));
        EXPECT_EQ(opaque(d.backgroundSample(), 0, 0), rgb(0x800000));
        // A page change brings the Decks sample and the back's corners along.
        d.TabbedNotebook1->setCurrentIndex(1);
        EXPECT_TRUE(uniform(d.deckSample()));
        EXPECT_EQ(opaque(d.deckSample(), 0, 0), rgb(0x800000));
        // The corner pixel of the back is see-through, so it must follow the new background
        // although no other back was chosen.
        EXPECT_EQ(opaque(d.cardBackSample(), 0, 0), rgb(0x800000));

        choose(d.trvCardBack, "Lake");
        EXPECT_EQ(text(d.lblDecks), "Lake");
        EXPECT_EQ(opaque(d.cardBackSample(), 35, 48), opaque(resource("DB020"), 35, 48));
        // A folder of backs leaves the sample as it was.
        choose(d.trvCardBack, "Flowers");
        EXPECT_EQ(text(d.lblDecks), "Lake");
        EXPECT_EQ(opaque(d.cardBackSample(), 35, 48), opaque(resource("DB020"), 35, 48));

        d.TabbedNotebook1->setCurrentIndex(2);
        choose(d.trvBackGround, "Parquet");
        // Still without the fade. The picture is tiled at its own size from the top-left corner.
        EXPECT_TRUE(showsTiled(d.backgroundSample(), resource("B311")));
        // A folder stands for the default green.
        choose(d.trvBackGround, "Wood");
        EXPECT_TRUE(uniform(d.backgroundSample()));
        // The default green is 0x006000, a green of 96, and so differs from the node "Green" with
        // its 128.
        EXPECT_EQ(opaque(d.backgroundSample(), 0, 0), rgb(0x006000));
        // Checked while the dialog is open: the choices are held in the dialog, and the settings
        // record still has the values from before.
        EXPECT_EQ(fnGetSetting(kCardSizeLetter), "M");
        EXPECT_EQ(fnGetSetting(kBackground_Fixed_Col), "32768");
        EXPECT_EQ(fnGetSetting(kFade_Background), "Y");
        d.btnAnnulla->click();
    });
    EXPECT_EQ(fnGetSetting(kCardSizeLetter), "M");
    fnSetSetting(kCardSizeLetter, "B");
    EXPECT_EQ(std::vector<std::string>(gSettings.texts.begin(), gSettings.texts.end()), before);
    // Neither opening the dialog, nor choosing, nor Cancel may write; as nothing was stored
    // before, the file must not even exist.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Data/Cfg.dat"))));
}

TEST_F(CustomizeDialog, EveryWayOutButOkLeavesTheSettingsAndTheFileAsTheyWereAndRedrawsTheTable)
{
    // Writes one key so that there is a file whose bytes can be compared after each way out.
    ASSERT_TRUE(fnConfigWriteString("Preference", "ConfirmQuit", "N"));
    QFile file(dir.filePath(QStringLiteral("Data/Cfg.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    const std::vector<std::string> before(gSettings.texts.begin(), gSettings.texts.end());

    // Each way is a name for the failure message and the action that closes the dialog.
    const std::pair<const char*, Drive> ways[] = {
        {"Cancel", [](TfrmCustomize_Freeware& d) { d.btnAnnulla->click(); }},
        {"Escape",
         [](TfrmCustomize_Freeware& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         }},
        {"close box", [](TfrmCustomize_Freeware& d) { d.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Magenta again in each round; otherwise the green painted in the round before would pass
        // the check below without a new repaint.
        gBackgroundBuffer->fill(Qt::magenta);
        const int updates = window.updates;
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        run([&leave = leave](TfrmCustomize_Freeware& d) {
            choose(d.trvCardBack, "Snowman");
            choose(d.trvBackGround, "Moquette 1");
            // Clicks turn all eight boxes round, so each differs from what it showed at opening,
            // and a value that slipped through to the record or the file would be noticed.
            for (QCheckBox* box :
                 {d.chkShowTime, d.chkShowScore, d.chkConfirmQuitGame, d.chkConfirmOnExit,
                  d.chkFadeBackground, d.chkSoundsEnabled, d.chkTBLargeIcons, d.chkTBFlatBtn})
                box->click();
            // Whatever changed the fields meanwhile, the values of show time come back.
            fnSetSetting(kBack_Card, "003");
            fnSetSetting(kCardSizeLetter, "S");
            fnSetSetting(kBackground_def, "Y");
            leave(d);
            // True after every way out tried here; after OK it is false, as
            // OkStoresTheBackAndTheBoxesAndAppliesTheBack checks.
            EXPECT_TRUE(d.restoreFlag());
        });
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), stored);
        file.close();
        // Covers the whole record, so the three fields changed behind the dialog's back must also
        // hold their earlier values again.
        EXPECT_EQ(std::vector<std::string>(gSettings.texts.begin(), gSettings.texts.end()), before);
        // The table's background is painted again from the settings: Green fading to black.
        EXPECT_TRUE(nearGreen(gBackgroundBuffer->pixel(3, 0), 128));
        EXPECT_LT(qGreen(gBackgroundBuffer->pixel(3, 239)), 16);
        EXPECT_GT(window.updates, updates);
    }
}

TEST_F(CustomizeDialog, APictureOrAColourStoresItselfAndTheTableShowsIt)
{
    // One choice and its outcome: the node to click, the picture number and fixed colour that must
    // be stored, a check of the painted background, and the way the buffer holds it.
    struct Choice {
        const char* node;
        const char* picture;
        std::string fixedColor;
        std::function<bool()> shown;
        bool heldAsRows; // a fade is held as one colour per row, a picture whole
    };
    // A picture and a colour exclude each other: "Moquette 1" stores 296 with the colour 0, "Navy"
    // the picture 0 with its colour in decimal, 8388608.
    const Choice choices[] = {
        {"Moquette 1", "296", "0", [] { return showsTiled(gBackgroundBuffer->toImage(), resource("B296")); },
         false},
        {"Navy", "0", std::to_string(0x800000),
         [] {
             return qBlue(gBackgroundBuffer->pixel(3, 0)) > 120 &&
                    qBlue(gBackgroundBuffer->pixel(3, 239)) < 16;
         },
         true},
    };
    // The second round starts from what the first one stored, so choosing "Navy" must also clear
    // the picture number 296.
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.node);
        okWith(&TfrmCustomize_Freeware::trvBackGround, c.node);
        EXPECT_EQ(preference("Background_bmp"), c.picture);
        EXPECT_EQ(preference("Background_Def"), "N");
        EXPECT_EQ(preference("Background_Fixed_Col"), c.fixedColor);
        // The player's own colour is written along with the choice, but with its value unchanged.
        EXPECT_EQ(preference("Background_Col"), "-2147483633");
        EXPECT_EQ(preference("Fade_Background"), "Y");
        EXPECT_EQ(fnGetSetting(kBackground_bmp), c.picture);
        EXPECT_EQ(fnGetSetting(kBackground_def), "N");
        EXPECT_EQ(fnGetSetting(kBackground_Fixed_Col), c.fixedColor);
        EXPECT_TRUE(c.shown());
        EXPECT_EQ(gBackgroundBuffer->heldAsRows(), c.heldAsRows);
        // No game is running in this fixture, so the table shows the background and nothing else.
        EXPECT_TRUE(platform::samePixels(*gTableBuffer, gBackgroundBuffer->toImage()));
    }
}

TEST_F(CustomizeDialog, AFolderStoresTheDefaultBackground)
{
    // Folders at the top of the tree and one further down behave alike.
    for (const char* folderText : {"Colors", "Over 256 colors", "Wood", "Under 256 colors"}) {
        SCOPED_TRACE(folderText);
        // Set anew in each round, since OK has just stored the default; without this, later
        // folders would find nothing to change.
        fnSetSetting(kBackground_def, "N");
        fnSetSetting(kBackground_bmp, "296");
        okWith(&TfrmCustomize_Freeware::trvBackGround, folderText);
        EXPECT_EQ(preference("Background_Def"), "Y");
        EXPECT_EQ(preference("Background_bmp"), "0");
        EXPECT_EQ(preference("Background_Fixed_Col"), "0");
        EXPECT_EQ(fnGetSetting(kBackground_def), "Y");
        // The fixture has the fade switched on, yet the default green is painted plain.
        EXPECT_TRUE(uniform(gBackgroundBuffer->toImage()));
        EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), rgb(0x006000));
    }
}

TEST_F(CustomizeDialog, TheSoundsBoxStoresTheSwitchTheOtherWayRound)
{
    // A tick means silence. In the first round "Y" is stored, so the box starts empty, the click
    // ticks it and OK stores "N"; the second round goes the other way.
    for (const bool disable : {true, false}) {
        fnSetSetting(kSounds_Enabled, disable ? "Y" : "N");
        run([](TfrmCustomize_Freeware& d) {
            d.chkSoundsEnabled->click();
            d.btnOK->click();
        });
        EXPECT_EQ(preference("Sounds_Enabled"), disable ? "N" : "Y");
        EXPECT_EQ(fnGetSetting(kSounds_Enabled), disable ? "N" : "Y");
    }
}

TEST_F(CustomizeDialog, OkStoresTheBackAndTheBoxesAndAppliesTheBack)
{
    run([](TfrmCustomize_Freeware& d) {
        choose(d.trvCardBack, "Roses");
        // From the fixture's values the clicks turn the score off and the two confirmations on, so
        // "N", "Y" and "Y" are expected below.
        d.chkShowScore->click();
        d.chkConfirmQuitGame->click();
        d.chkConfirmOnExit->click();
        d.btnOK->click();
        EXPECT_FALSE(d.restoreFlag());
    });
    // The file gets the plain number, the record the same number padded to three digits, as it
    // appears in the resource name DB014.
    EXPECT_EQ(preference("Back_Card"), "14");
    EXPECT_EQ(fnGetSetting(kBack_Card), "014");
    EXPECT_TRUE(platform::samePixels(*gCardBack, resource("DB014")));
    // Not touched in the dialog and still written: OK stores the state of the boxes, not just
    // those that changed.
    EXPECT_EQ(preference("Show_Time"), "Y");
    EXPECT_EQ(preference("Show_Score"), "N");
    EXPECT_EQ(fnGetSetting(kShow_Score), "N");
    EXPECT_EQ(preference("ConfirmQuitGame"), "Y");
    EXPECT_EQ(fnGetSetting(kConfirmQuitGame), "Y");
    EXPECT_EQ(preference("ConfirmQuit"), "Y");
    EXPECT_EQ(preference("Winning_Animation"), "Y");
    // The file held no toolbar keys, so these two are what the dialog takes when they are missing:
    // small buttons, flat.
    EXPECT_EQ(preference("ToolBar_Large"), "N");
    EXPECT_EQ(preference("ToolBar_Flat"), "Y");
    EXPECT_EQ(preference("Fade_Background"), "Y");
}

TEST_F(CustomizeDialog, AtFewColoursTheFadeChangesNothingAndTheRichPicturesAreNotOffered)
{
    // Set before the dialog is built, because the backgrounds offered depend on the colour count.
    window.colours = 256;
    fnSetSetting(kBackground_Fixed_Col, std::to_string(0x800000));
    run([](TfrmCustomize_Freeware& d) {
        EXPECT_EQ(node(d.trvBackGround, "Over 256 colors"), nullptr);
        EXPECT_EQ(node(d.trvBackGround, "Moquette 1"), nullptr);
        // The nodes are told apart by their whole text: "Moquette", picture 102, is still offered,
        // while "Moquette 1", picture 296, is gone with its folder.
        EXPECT_NE(node(d.trvBackGround, "Moquette"), nullptr);
        ASSERT_EQ(selectedText(d.trvBackGround), QStringLiteral("Navy"));
        EXPECT_TRUE(d.chkFadeBackground->isChecked());
        EXPECT_TRUE(uniform(d.backgroundSample()));
        // Two clicks bring the tick back, so the sample is drawn again in both states and OK still
        // finds the box ticked.
        d.chkFadeBackground->click();
        d.chkFadeBackground->click();
        EXPECT_TRUE(uniform(d.backgroundSample()));
        d.TabbedNotebook1->setCurrentIndex(1);
        EXPECT_TRUE(uniform(d.deckSample()));
        d.btnOK->click();
    });
    // The wish for a fade is kept in the settings although at 256 colours the table is painted
    // plain.
    EXPECT_EQ(fnGetSetting(kFade_Background), "Y");
    EXPECT_TRUE(uniform(gBackgroundBuffer->toImage()));
    EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), rgb(0x800000));
}

TEST_F(CustomizeDialog, ABackgroundNoNodeStandsForIsShownWithoutASelectionAndKeptByOk)
{
    // A stored background that matches no node: the default switch, picture number and fixed
    // colour to set, and the colour that must then appear.
    struct Stored {
        const char* what;
        const char* byDefault;
        const char* picture;
        const char* fixedColor;
        QRgb shown; // the sample's and the table's top-left pixel
    };
    // The first case shows that the default switch outranks a picture and a colour stored beside
    // it. In the second, picture 600 cannot be loaded and the default green appears. In the third,
    // 1193046 is 0x123456: blue 0x12, green 0x34, red 0x56.
    const Stored cases[] = {
        {"the default background", "Y", "296", "32768", rgb(0x006000)},
        {"a picture drawn once that the library lacks", "N", "600", "0", rgb(0x006000)},
        {"a colour of no node", "N", "0", "1193046", rgb(0x123456)},
    };
    // Without the fade the top-left pixel has exactly the stored colour.
    fnSetSetting(kFade_Background, "N");
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.what);
        fnSetSetting(kBackground_def, c.byDefault);
        fnSetSetting(kBackground_bmp, c.picture);
        fnSetSetting(kBackground_Fixed_Col, c.fixedColor);
        const std::vector<std::string> before(gSettings.texts.begin(), gSettings.texts.end());
        run([&c](TfrmCustomize_Freeware& d) {
            EXPECT_EQ(TfrmCustomize_Freeware::selectedNode(d.trvBackGround), nullptr);
            EXPECT_EQ(opaque(d.backgroundSample(), 0, 0), c.shown);
            d.btnOK->click();
        });
        EXPECT_EQ(std::vector<std::string>(gSettings.texts.begin(), gSettings.texts.end()), before);
        // With no node selected, OK leaves the four background keys out of the file, so a
        // background the tree cannot show is not overwritten by a default.
        for (const char* key : {"Background_bmp", "Background_Def", "Background_Fixed_Col", "Background_Col"})
            EXPECT_EQ(preference(key), "absent") << key;
        // Nothing was stored, but the table is painted all the same, and from the unchanged
        // settings.
        EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), c.shown);
    }
}

TEST_F(CustomizeDialog, ThePlayersOwnColourIsKeptByOkAndStoredAgainAfterAnotherChoice)
{
    fnSetSetting(kBackground_Col, "255"); // red
    // The player's own colour shows only when nothing goes before it: the default is off and the
    // picture number 0 from the fixture, and here the fixed colour becomes 0 too.
    fnSetSetting(kBackground_Fixed_Col, "0");
    fnSetSetting(kFade_Background, "N");
    run([](TfrmCustomize_Freeware& d) {
        EXPECT_EQ(TfrmCustomize_Freeware::selectedNode(d.trvBackGround), nullptr);
        EXPECT_TRUE(uniform(d.backgroundSample()));
        EXPECT_EQ(opaque(d.backgroundSample(), 0, 0), rgb(255));
        d.btnOK->click();
    });
    // Pressing OK without a choice writes no background key; the 255 stays in the settings record,
    // where it was.
    EXPECT_EQ(preference("Background_Col"), "absent");
    EXPECT_EQ(fnGetSetting(kBackground_Col), "255");
    EXPECT_EQ(fnGetSetting(kBackground_def), "N");
    EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), rgb(255));

    for (const char* choice : {"Moquette 1", "Navy"}) {
        SCOPED_TRACE(choice);
        okWith(&TfrmCustomize_Freeware::trvBackGround, choice);
        // The file now holds the own colour beside the new choice, so it is not lost when a node
        // is chosen.
        EXPECT_EQ(preference("Background_Col"), "255");
    }
    // The last choice was "Navy", and its fixed colour goes before the own colour that is still
    // stored.
    EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), rgb(0x800000));
}

TEST_F(CustomizeDialog, ThePlayersOwnBackStaysUntilABackOfTheTreeIsChosen)
{
    writeBmp(dir.filePath(QStringLiteral("data/custom decks/mine.bmp")), 40, 60, qRgb(255, 0, 255));
    // The file names the back without folder or extension; "mine" means the picture just written.
    // The switch in the settings record, set next, makes it count.
    ASSERT_TRUE(fnConfigWriteString("Preference", "Customized_Deck", "mine"));
    fnSetSetting(kCustomized_Deck, "Y");
    fnLoadCardBack();
    // Checked before the dialog opens, so the same check after OK shows that the back stayed and
    // not that it was loaded only then.
    ASSERT_EQ(opaque(*gCardBack, 30, 40), qRgb(255, 0, 255));

    run([](TfrmCustomize_Freeware& d) {
        // No node stands for the player's own back, and with none selected OK keeps both the name
        // and the switch.
        EXPECT_EQ(TfrmCustomize_Freeware::selectedNode(d.trvCardBack), nullptr);
        EXPECT_EQ(opaque(d.cardBackSample(), 35, 48), qRgb(255, 0, 255));
        d.btnOK->click();
    });
    EXPECT_EQ(preference("Customized_Deck"), "mine");
    EXPECT_EQ(fnGetSetting(kCustomized_Deck), "Y");
    EXPECT_EQ(opaque(*gCardBack, 30, 40), qRgb(255, 0, 255));

    okWith(&TfrmCustomize_Freeware::trvCardBack, "Roses");
    // The name is emptied, not removed: a missing key would read as "absent". The switch goes to
    // "N" with it, and only then does the back number 014 take effect.
    EXPECT_EQ(preference("Customized_Deck"), "");
    EXPECT_EQ(fnGetSetting(kCustomized_Deck), "N");
    EXPECT_EQ(fnGetSetting(kBack_Card), "014");
    EXPECT_TRUE(platform::samePixels(*gCardBack, resource("DB014")));
}

TEST_F(CustomizeDialog, ThePlayersOwnPictureStaysUntilABackgroundOfTheTreeIsChosen)
{
    // The own background lies directly in the program folder, unlike the own back. It has a single
    // colour, so the tiled sample must come out uniform.
    writeBmp(dir.filePath(QStringLiteral("mine.bmp")), 50, 50, qRgb(10, 200, 30));
    ASSERT_TRUE(fnConfigWriteString("Preference", "Customized_Background", "mine"));
    fnSetSetting(kCustomized_Background, "Y");
    run([](TfrmCustomize_Freeware& d) {
        EXPECT_EQ(TfrmCustomize_Freeware::selectedNode(d.trvBackGround), nullptr);
        EXPECT_TRUE(uniform(d.backgroundSample()));
        // The fade is on in the fixture, but a picture is shown in its own colours.
        EXPECT_EQ(opaque(d.backgroundSample(), 0, 0), qRgb(10, 200, 30));
        d.btnOK->click();
    });
    EXPECT_EQ(preference("Customized_Background"), "mine");
    EXPECT_EQ(gBackgroundBuffer->pixel(0, 0), qRgb(10, 200, 30));

    // Choosing a node empties the name and turns the switch off, just as it does for the player's
    // own back.
    okWith(&TfrmCustomize_Freeware::trvBackGround, "Parquet");
    EXPECT_EQ(preference("Customized_Background"), "");
    EXPECT_EQ(fnGetSetting(kCustomized_Background), "N");
    EXPECT_TRUE(showsTiled(gBackgroundBuffer->toImage(), resource("B311")));
}

TEST_F(CustomizeDialog, TheHelpButtonOpensTheDialogsTopicAndLeavesItOpen)
{
    platform::RecordingHelpViewer help;
    platform::HelpViewer* previous = platform::installHelpViewer(&help);
    // The part after ">" names the help window to use, which is why the recorded call must carry
    // "proc".
    platform::setApplicationHelpFile(folder() + "tornvale.hlp>proc");
    run([&help](TfrmCustomize_Freeware& d) {
        d.btnAiuto->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(help.shown.size(), 1u);
        EXPECT_EQ(help.shown[0].window, "proc");
        // 1019 is the help context the dialog itself carries, so the button must open the page
        // that belongs to it.
        EXPECT_EQ(help.shown[0].page.fileName().toStdString(),
                  platform::helpPageOfContext(help.shown[0].helpFolder, 1019));
        d.btnAnnulla->click();
    });
    // The recorder is a local object, so the previous viewer must be back before the test ends.
    platform::installHelpViewer(previous);
}

// ---- In the running program ----

class CustomizeInProgram : public test_support::MainWindowTest {
protected:
    TToolBars& bars() const { return window->toolBars(); }
    std::string preference(const char* key) const { return cfg().readString("Preference", key, "absent"); }

    // Like run in the fixture above, but the program creates the dialog itself, so it is
    // recognised by its type among the modal windows, and its parent must be the main window.
    void runCustomize(const Drive& drive)
    {
        test_support::ModalWatchdog watchdog([&](QWidget& modal) {
            auto* d = qobject_cast<TfrmCustomize_Freeware*>(&modal);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->parentWidget(), window.get());
            drive(*d);
        });
        fnShowCustomizeDialog(window.get());
        EXPECT_EQ(watchdog.seen(), 1);
        EXPECT_FALSE(watchdog.timedOut());
    }
};

TEST_F(CustomizeInProgram, OkAppliesTheBackgroundBackPanelsAndToolbarToTheRunningTable)
{
    startProgram();
    ASSERT_TRUE(fnGetRunFlag(rfGameInProgress));
    // Both panels must be visible now; otherwise their absence after OK would prove nothing.
    ASSERT_TRUE(fnShownInForm(bars().pnlTempo));
    ASSERT_TRUE(fnShownInForm(bars().pnlTB1));
    // Stored meanwhile, as another copy of the program would: OK applies what it read.
    ASSERT_TRUE(fnConfigWriteString("Preference", "ToolBar_Large", "Y"));
    ASSERT_TRUE(fnConfigWriteString("Preference", "ToolBar_Flat", "N"));

    // The toolbar boxes are hidden, so their state can only come from the file; OK then stores it
    // again and applies it to the bar.
    runCustomize([](TfrmCustomize_Freeware& d) {
        EXPECT_TRUE(d.chkTBLargeIcons->isChecked());
        EXPECT_FALSE(d.chkTBFlatBtn->isChecked());
        choose(d.trvBackGround, "Moquette 1");
        choose(d.trvCardBack, "Classic blue");
        d.chkShowTime->click();
        d.chkSoundsEnabled->click();
        d.btnOK->click();
    });

    EXPECT_EQ(preference("Background_bmp"), "296");
    // "Classic blue" has the number 7, stored plain in the file; its picture is DB007.
    EXPECT_EQ(preference("Back_Card"), "7");
    EXPECT_EQ(preference("Show_Time"), "N");
    EXPECT_EQ(preference("Sounds_Enabled"), "N");
    EXPECT_EQ(preference("ToolBar_Large"), "Y");
    EXPECT_EQ(preference("ToolBar_Flat"), "N");
    EXPECT_EQ(fnGetSetting(kShow_Time), "N");
    EXPECT_EQ(fnGetSetting(kSounds_Enabled), "N");
    // Only the time was switched off, so its panel goes while the score's stays.
    EXPECT_FALSE(fnShownInForm(bars().pnlTempo));
    EXPECT_TRUE(fnShownInForm(bars().pnlScore));
    // Large buttons swap the two toolbars: pnlTB1, visible before, gives way to pnlTB.
    EXPECT_TRUE(fnShownInForm(bars().pnlTB));
    EXPECT_FALSE(fnShownInForm(bars().pnlTB1));
    EXPECT_FALSE(bars().button("tbNew")->flat());
    // The table: the picture behind the cards, the new back on the face-down cards' image.
    EXPECT_TRUE(showsTiled(gBackgroundBuffer->toImage(), resource("B296")));
    const QImage tile = resource("B296");
    // Probes a point at the bottom-left, which must be free of cards. Tiling starts at the top of
    // the table, so the row within the tile is the remainder of the table row by the tile's
    // height.
    EXPECT_EQ(opaque(*gTableBuffer, 2, gTableBuffer->height() - 3),
              opaque(tile, 2, (gTableBuffer->height() - 3) % tile.height()));
    EXPECT_TRUE(platform::samePixels(*gCardBack, resource("DB007")));
    // Applying the new look must not end the running game.
    EXPECT_TRUE(fnGetRunFlag(rfGameInProgress));
}

TEST_F(CustomizeInProgram, CancelPutsTheTableBackAsItWas)
{
    startProgram();
    // The table as a full redraw leaves it, once everything queued at start has run.
    QApplication::processEvents();
    // Cancel redraws the table in full, so the picture to compare with has to come from a full
    // redraw as well; what is left over from the start could differ.
    window->fnRepaintPlayArea();
    const QImage table = gTableBuffer->copy();
    const std::vector<std::string> before(gSettings.texts.begin(), gSettings.texts.end());
    runCustomize([](TfrmCustomize_Freeware& d) {
        choose(d.trvBackGround, "Brick wall 1");
        choose(d.trvCardBack, "Snowman");
        d.chkShowScore->click();
        d.btnAnnulla->click();
    });
    EXPECT_EQ(std::vector<std::string>(gSettings.texts.begin(), gSettings.texts.end()), before);
    // Compares the whole table, cards included, so the chosen wall and back must have left no
    // trace on it.
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, table));
    // The box for the score was clicked, but only OK applies it, so the panel is still there.
    EXPECT_TRUE(fnShownInForm(bars().pnlScore));
    EXPECT_EQ(preference("Background_bmp"), "absent");
}

} // namespace
