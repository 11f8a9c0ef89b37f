#include "app/main_menu.h"

#include "app/main_window.h"
#include "common/gui/resources.h"
#include "platform/gui/help_window.h"
#include "platform/text.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <cstring>

namespace {

enum class Kind { Menu, Item, Check, Separator, Button, ToggleButton };

struct Entry {
    Kind kind;
    const char* parent; // nullptr: the menu bar (menus) or no menu (buttons)
    const char* name;
    const char* caption;
    const char* shortcut;
    int helpContext;
    bool hidden;
};

// The menu bar as stored with the form, captions with their macros.
constexpr Entry kEntries[] = {
    {Kind::Menu, nullptr, "mnuFile", "&File", "", 0, false},
    {Kind::Item, "mnuFile", "mnuNew", "&New game", "F2", 4014, false},
    {Kind::Item, "mnuFile", "mnuOpen", "&Open a game...", "Ctrl+F12", 4015, false},
    {Kind::Item, "mnuFile", "mnuFastSearch", "Games &Fast Search...", "", 0, false},
    {Kind::Separator, "mnuFile", "", "", "", 0, false},
    {Kind::Item, "mnuFile", "mnuRestartGame", "&Restart game", "", 0, false},
    {Kind::Item, "mnuFile", "mnuSelect", "S&elect a game number...", "", 0, false},
    {Kind::Menu, "mnuFile", "mnuRandomGame", "R&andom game", "", 0, false},
    {Kind::Item, "mnuRandomGame", "mnuRandomFavorites", "From &favorite games", "", 0, false},
    {Kind::Item, "mnuRandomGame", "mnuRandomAll", "From &all games", "", 0, false},
    {Kind::Separator, "mnuFile", "", "", "", 0, false},
    {Kind::Item, "mnuFile", "mnuSave", "&Save...", "", 0, false},
    {Kind::Separator, "mnuFile", "", "", "", 0, false},
    {Kind::Item, "mnuFile", "mnuPlayers", "&Players...", "Ctrl+L", 1002, false},
    {Kind::Separator, "mnuFile", "", "", "", 0, false},
    {Kind::Item, "mnuFile", "mnuHoldAndExit", "&Hold and exit...", "", 4041, false},
    {Kind::Item, "mnuFile", "mnuEsci", "E&xit", "", 4004, false},

    {Kind::Menu, nullptr, "mnuGame", "&Game", "", 0, false},
    {Kind::Item, "mnuGame", "mnuUndo", "&Undo", "", 0, false},
    {Kind::Item, "mnuGame", "mnuRedo", "&Redo", "", 0, false},
    {Kind::Separator, "mnuGame", "", "", "", 0, false},
    {Kind::Item, "mnuGame", "mnuSnapshotPosition", "Insert &bookmark", "", 0, false},
    {Kind::Item, "mnuGame", "mnuUndoToSnapshot", "Go &to bookmark", "", 0, false},
    {Kind::Separator, "mnuGame", "", "", "", 0, false},
    {Kind::Item, "mnuGame", "mnuPause", "P&ause", "", 0, false},
    {Kind::Item, "mnuGame", "mnuQuitGame", "&Quit game", "", 0, false},
    {Kind::Separator, "mnuGame", "", "", "", 0, false},
    {Kind::Check, "mnuGame", "mnuAutoPlay", "Aut&oplay", "F7", 4007, false},
    {Kind::Separator, "mnuGame", "", "", "", 0, false},
    {Kind::Item, "mnuGame", "mnuCustomizeRules", "Customize &rules...", "", 0, false},
    {Kind::Item, "mnuGame", "mnuCardCounter", "&Card counter...", "", 0, false},
    {Kind::Item, "mnuGame", "mnuComments", "Co&mments...", "", 0, false},
    {Kind::Menu, "mnuGame", "mnuTutor", "T&utor", "", 0, true},
    {Kind::Item, "mnuTutor", "mnuTutorSuggestMove", "Show a legal &move", "", 0, false},
    {Kind::Item, "mnuTutor", "mnuTutorDemo", "&Demo", "", 0, false},

    {Kind::Menu, nullptr, "mnuStatistics", "&Statistics", "", 0, false},
    {Kind::Item, "mnuStatistics", "mnuGameStatistics", "&Game statistics...", "F4", 4008, false},
    {Kind::Item, "mnuStatistics", "mnuHiScores", "&Hi-Scores...", "F9", 4009, false},
    {Kind::Item, "mnuStatistics", "mnuPlayersStatistics", "&Players' statistics...", "", 1007, false},
    {Kind::Item, "mnuStatistics", "mnuAllGamesStatistics", "&All games statistics...", "", 1008, false},
    {Kind::Item, "mnuStatistics", "mnuLogStatistics", "&Log statistics...", "", 1009, false},
    {Kind::Separator, "mnuStatistics", "", "", "", 0, false},
    {Kind::Item, "mnuStatistics", "mnuGameInformation", "Game &information...", "F5", 1012, false},
    {Kind::Separator, "mnuStatistics", "", "", "", 0, false},
    {Kind::Menu, "mnuStatistics", "Publishingyouscore1", "Publish statistics on the &Web", "", 0, false},
    {Kind::Item, "Publishingyouscore1", "mnuOverallScore", "\"&Overall Score\" Champions", "", 0, false},
    {Kind::Item, "Publishingyouscore1", "mnuSingleGame", "\"&Single Game\" Champions", "", 0, false},

    {Kind::Menu, nullptr, "mnuSeries", "Se&ries", "", 0, false},
    {Kind::Item, "mnuSeries", "mnuSeriesStatistics", "Se&ries Hi-Scores...", "", 5984, false},
    {Kind::Check, "mnuSeries", "mnuSeriesDisplay", "Series &Display", "", 5982, false},

    {Kind::Menu, nullptr, "mnuFavorites", "F&avorites", "", 0, false},
    {Kind::Item, "mnuFavorites", "mnuFavoriteGames", "&Favorite games...", "", 0, false},

    {Kind::Menu, nullptr, "mnuTools", "&Tools", "", 0, false},
    {Kind::Item, "mnuTools", "mnuCustomize", "C&ustomize...", "Ctrl+U", 1019, false},

    {Kind::Menu, nullptr, "mnuHelp", "&Help", "", 0, false},
    {Kind::Item, "mnuHelp", "mnuRules", "&Rules", "F1", 4013, false},
    {Kind::Item, "mnuHelp", "mnuContents", "&Contents", "", 4012, false},
    {Kind::Item, "mnuHelp", "mnuTipOfTheDay", "&Tip of the Day...", "", 0, false},
    {Kind::Separator, "mnuHelp", "", "", "", 0, false},
    {Kind::Item, "mnuHelp", "mnuNewsletter", "&Free Newsletter...", "", 4017, false},
    {Kind::Menu, "mnuHelp", "mnuTornvaleontheWeb", "[Program] on the &Web...", "", 4036, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuProductNews", "&Product News", "", 4038, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuUpdate", "[Program] &Update", "", 4021, false},
    {Kind::Separator, "mnuTornvaleontheWeb", "", "", "", 0, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuSeeChampions",
     "Ch&eck out Top [Program_sw] \"Overall Score\" Champions", "", 4035, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuPublishOverallScore",
     "Publish your score to: \"Overall Score\" &Champions", "", 0, false},
    {Kind::Separator, "mnuTornvaleontheWeb", "", "", "", 0, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuPublishingSingleGame",
     "Publish your score to: \"&Single Game\" Champions", "", 0, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuCheckOutSingleGame",
     "Chec&k out Top [Program] \"Single Game\" Champions", "", 0, false},
    {Kind::Separator, "mnuTornvaleontheWeb", "", "", "", 0, false},
    {Kind::Item, "mnuTornvaleontheWeb", "mnuTornvaleHomePage", "[Program] &Home Page", "", 4040, false},
    {Kind::Separator, "mnuHelp", "", "", "", 0, false},
    {Kind::Item, "mnuHelp", "mnuAbout", "A&bout [Program]...", "", 2005, false},

    // The toolbar buttons of the commands, large (no suffix) and small ("1"), with their hints.
    {Kind::Button, nullptr, "tbNew", "New", "", 0, false},
    {Kind::Button, nullptr, "tbNew1", "New", "", 0, false},
    {Kind::Button, nullptr, "tbOpen", "Open", "", 0, false},
    {Kind::Button, nullptr, "tbOpen1", "Open", "", 0, false},
    {Kind::Button, nullptr, "tbFastSearch", "Fast Search", "", 0, false},
    {Kind::Button, nullptr, "tbFastSearch1", "Fast Search", "", 0, false},
    {Kind::Button, nullptr, "tbRestart", "Restart", "", 0, false},
    {Kind::Button, nullptr, "tbRestart1", "Restart", "", 0, false},
    {Kind::Button, nullptr, "tbSave1", "Save", "", 0, false},
    {Kind::Button, nullptr, "tbUndo", "Undo", "", 0, false},
    {Kind::Button, nullptr, "tbUndo1", "Undo", "", 0, false},
    {Kind::Button, nullptr, "tbRedo", "Redo", "", 0, false},
    {Kind::Button, nullptr, "tbRedo1", "Redo", "", 0, false},
    {Kind::ToggleButton, nullptr, "tbAutoPlay", "Autoplay", "", 0, false},
    {Kind::ToggleButton, nullptr, "tbAutoPlay1", "Autoplay", "", 0, false},
    {Kind::Button, nullptr, "tbStat", "Statistics", "", 0, false},
    {Kind::Button, nullptr, "tbStat1", "Statistics", "", 0, false},
    {Kind::Button, nullptr, "tbRules", "Rules", "", 0, false},
    {Kind::Button, nullptr, "tbRules1", "Rules", "", 0, false},
    {Kind::Button, nullptr, "tbExit", "Exit", "", 0, false},
    {Kind::Button, nullptr, "tbExit1", "Exit", "", 0, false},
};

struct ItemName {
    TWindowItem item;
    const char* name;
};

constexpr ItemName kItemNames[] = {
    {TWindowItem::mnuAutoPlay, "mnuAutoPlay"},
    {TWindowItem::mnuUndo, "mnuUndo"},
    {TWindowItem::mnuRedo, "mnuRedo"},
    {TWindowItem::mnuSave, "mnuSave"},
    {TWindowItem::mnuSnapshotPosition, "mnuSnapshotPosition"},
    {TWindowItem::mnuUndoToSnapshot, "mnuUndoToSnapshot"},
    {TWindowItem::mnuPause, "mnuPause"},
    {TWindowItem::mnuQuitGame, "mnuQuitGame"},
    {TWindowItem::mnuHoldAndExit, "mnuHoldAndExit"},
    {TWindowItem::mnuCustomize, "mnuCustomize"},
    {TWindowItem::mnuTutorSuggestMove, "mnuTutorSuggestMove"},
    {TWindowItem::mnuTutorDemo, "mnuTutorDemo"},
    {TWindowItem::tbAutoPlay, "tbAutoPlay"},
    {TWindowItem::tbAutoPlay1, "tbAutoPlay1"},
    {TWindowItem::tbUndo, "tbUndo"},
    {TWindowItem::tbRedo, "tbRedo"},
    {TWindowItem::tbUndo1, "tbUndo1"},
    {TWindowItem::tbRedo1, "tbRedo1"},
    {TWindowItem::tbSave1, "tbSave1"},
    {TWindowItem::tbNew, "tbNew"},
};

constexpr const char* kPictureProperty = "resourcePicture";

} // namespace

const char* fnWindowItemName(TWindowItem item)
{
    for (const ItemName& n : kItemNames)
        if (n.item == item)
            return n.name;
    return "";
}

TMainMenu::TMainMenu(QMainWindow& window)
{
    for (const Entry& e : kEntries) {
        const QString caption = QString::fromLatin1(e.caption);
        QMenu* parent = e.parent != nullptr ? menuNamed(QLatin1String(e.parent)) : nullptr;
        if (e.kind == Kind::Menu) {
            QMenu* menu = parent != nullptr ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
            menu->setObjectName(QLatin1String(e.name));
            menu->menuAction()->setObjectName(QLatin1String(e.name));
            platform::setHelpContext(menu->menuAction(), e.helpContext);
            menu->menuAction()->setVisible(!e.hidden);
            menus_.push_back(menu);
            continue;
        }
        if (e.kind == Kind::Separator) {
            parent->addSeparator();
            continue;
        }
        auto* action = new QAction(caption, &window);
        action->setObjectName(QLatin1String(e.name));
        platform::setHelpContext(action, e.helpContext);
        action->setCheckable(e.kind == Kind::Check || e.kind == Kind::ToggleButton);
        if (std::strlen(e.shortcut) > 0) {
            action->setShortcut(QKeySequence(QLatin1String(e.shortcut)));
            // The menu bar's shortcuts work wherever the focus is in the main window.
            action->setShortcutContext(Qt::WindowShortcut);
            window.addAction(action);
        }
        action->setVisible(!e.hidden);
        if (parent != nullptr)
            parent->addAction(action);
        items_.push_back(action);
    }
}

QMenu* TMainMenu::menuNamed(const QString& name) const
{
    for (QMenu* menu : menus_)
        if (menu->objectName() == name)
            return menu;
    return nullptr;
}

QAction* TMainMenu::item(const char* name) const
{
    const QString wanted = QLatin1String(name);
    for (QAction* action : items_)
        if (action->objectName() == wanted)
            return action;
    if (QMenu* menu = menuNamed(wanted))
        return menu->menuAction();
    return nullptr;
}

QAction* TMainMenu::item(TWindowItem windowItem) const
{
    return item(fnWindowItemName(windowItem));
}

int TMainMenu::helpContext(const QAction* action)
{
    return action != nullptr ? static_cast<int>(platform::helpContextOf(action)) : 0;
}

QString TMainMenu::picture(const QAction* action)
{
    return action != nullptr ? action->property(kPictureProperty).toString() : QString();
}

// A missing bitmap (or no name) leaves the button without a glyph. A "_DIS" glyph is the
// disabled button's own picture, drawn as it is rather than greyed again.
void TMainMenu::setPicture(QAction* action, const std::string& resourceName)
{
    if (action == nullptr)
        return;
    action->setProperty(kPictureProperty, QString::fromStdString(resourceName));
    QImage picture;
    if (resourceName.empty() || !fnLoadResourceBitmap(picture, resourceName)) {
        action->setIcon(QIcon());
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QIcon icon(pixmap);
    if (resourceName.size() > 4 && resourceName.compare(resourceName.size() - 4, 4, "_DIS") == 0)
        icon.addPixmap(pixmap, QIcon::Disabled);
    action->setIcon(icon);
}

void TMainMenu::expandCaptions()
{
    auto expand = [](QAction* action) {
        const std::string caption = platform::toCp1252(action->text());
        const std::string expanded = fnExpandCaptionMacros(caption);
        if (expanded != caption)
            action->setText(platform::fromCp1252(expanded));
    };
    for (QAction* action : items_)
        expand(action);
    for (QMenu* menu : menus_) {
        expand(menu->menuAction());
        menu->setTitle(menu->menuAction()->text());
    }
}
