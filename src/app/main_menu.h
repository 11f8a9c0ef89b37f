#pragma once
// The main window's menu bar and its commands' toolbar buttons, every item by its component name
// with its caption as stored, shortcut and help context. The buttons are actions too (their
// caption is their hint); the toolbars (toolbar.h) show them, and their state (enabled, down,
// glyph) lives in the action.

#include "engine/game_window.h"

#include <QString>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

class TMainMenu {
public:
    explicit TMainMenu(QMainWindow& window);

    // The item or button of that component name; nullptr when there is none.
    QAction* item(const char* name) const;
    QAction* item(TWindowItem item) const;
    // The help context of an item, 0 when it has none.
    static int helpContext(const QAction* action);
    // The resource picture last given to a button ("TB_AUTOPLAY_DIS"); empty when it has none.
    static QString picture(const QAction* action);
    // The button's glyph from the resource bitmap of that name; an empty name frees it.
    static void setPicture(QAction* action, const std::string& resourceName);

    // Every caption through the caption macros (start-up).
    void expandCaptions();
    const std::vector<QMenu*>& menus() const { return menus_; }
    const std::vector<QAction*>& items() const { return items_; }

private:
    QMenu* menuNamed(const QString& name) const;

    std::vector<QMenu*> menus_;
    std::vector<QAction*> items_;
};

// The component name of a window item ("mnuAutoPlay").
const char* fnWindowItemName(TWindowItem item);
