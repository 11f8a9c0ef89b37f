#pragma once
// The engine's door to the main window: its caption, cursor, menu items and toolbar buttons, the
// clock label, the advice box, the table's layout and card size, the whole-table drawing with or
// without the deal animation, the input filters, the winning animation, the memory games' end
// dialog and the won/lost icons of the game chooser. The engine never includes a widget; the main
// window implements this and installs itself. Until one is installed (and in tests that do not
// care) a window that does nothing answers.

#include <string>

// The window's components that the game's life switches, by their form names.
enum class TWindowItem {
    mnuAutoPlay,
    mnuUndo,
    mnuRedo,
    mnuSave,
    mnuSnapshotPosition,
    mnuUndoToSnapshot,
    mnuPause,
    mnuQuitGame,
    mnuHoldAndExit,
    mnuCustomize,
    mnuTutorSuggestMove,
    mnuTutorDemo,
    tbAutoPlay,  // large toolbar
    tbAutoPlay1, // small toolbar
    tbUndo,
    tbRedo,
    tbUndo1,
    tbRedo1,
    tbSave1,
    tbNew,
};

// The application's input filter: the one saved at start-up, the deal's (key presses and left
// and right button presses dropped) or the winning animation's (the first press stops it).
enum class TInputFilter { Saved, BlockInput, StopAnimation };

// The free client area the pile layout works in: the window's width less its vertical scroll
// bar, its height, its client height less 1, and the bottom edge of the visible toolbar (5 when
// none is shown).
struct TPlayArea {
    int width = 0;
    int formHeight = 0;
    int clientBottom = 0;
    int top = 5;
};

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // ---- Cursor, caption, repaint ----

    // The hourglass over whatever cursor is shown; restoreCursor brings back the one before.
    // Calls nest: each showHourglass is matched by one restoreCursor.
    virtual void showHourglass() {}
    virtual void restoreCursor() {}
    // Repaints any invalid part of the main window at once (fnUpdateMainForm).
    virtual void updateMainForm() {}
    virtual std::string caption() { return std::string(); }
    virtual void setCaption(const std::string& text) { (void)text; }

    // ---- Menu items and toolbar buttons ----

    virtual bool itemEnabled(TWindowItem item)
    {
        (void)item;
        return false;
    }
    virtual void setItemEnabled(TWindowItem item, bool enabled)
    {
        (void)item;
        (void)enabled;
    }
    // A menu item's check mark (mnuAutoPlay).
    virtual bool itemChecked(TWindowItem item)
    {
        (void)item;
        return false;
    }
    virtual void setItemChecked(TWindowItem item, bool checked)
    {
        (void)item;
        (void)checked;
    }
    // A toolbar button held down (tbAutoPlay while autoplay is on).
    virtual bool buttonDown(TWindowItem item)
    {
        (void)item;
        return false;
    }
    // A toolbar button's glyph from the resource bitmap of that name ("TB_AUTOPLAY1_DIS").
    virtual void setButtonPicture(TWindowItem item, const std::string& resourceName)
    {
        (void)item;
        (void)resourceName;
    }
    virtual void repaintItem(TWindowItem item) { (void)item; }
    // The small toolbar (pnlTB1) is the one shown.
    virtual bool smallToolbarVisible() { return false; }
    // The Autoplay command's click handler (mnuAutoPlayClick): toggles the check mark and the
    // buttons, plays when switched on during a game, stores the game's switch.
    virtual void autoPlayClick() {}
    // fnEnableGameCommands.
    virtual void enableGameCommands(bool enable) { (void)enable; }

    // ---- Clock ----

    // The clock label shows 0:00:00 with the locale's time separator.
    virtual void clearClock() {}
    // Runs the clock tick once and repaints the label at once (fnRefreshClock).
    virtual void refreshClock() {}

    // ---- Screen, advice ----

    virtual int screenWidth() { return 1024; }
    // Colours of the main window's device (fnColorCount).
    virtual int colorCount() { return 16777216; }
    // An advice box unless the player turned it off in section Show_Messages (fnShowAdvice).
    virtual void showAdvice(const std::string& text, const std::string& key, int page)
    {
        (void)text;
        (void)key;
        (void)page;
    }

    // ---- Table layout and card size ----

    // Card geometry and images from the size letter and the card set (fnApplyCardSize).
    virtual void applyCardSize() {}
    // Every pile place, the columns' included, set to its off-table value.
    virtual void setPilesOffTable() {}
    virtual TPlayArea playArea() { return TPlayArea{}; }
    // The pile layout (fnSetPilePositions) with the five layout codes and the pile counts.
    virtual void setPilePositions(const std::string& stockCode, int nStock, const std::string& foundCode,
                                  int nFound, const std::string& tabCode, int nTab,
                                  const std::string& resCode, int nRes, const std::string& thirdCode,
                                  int nThird, const TPlayArea& area)
    {
        (void)stockCode;
        (void)nStock;
        (void)foundCode;
        (void)nFound;
        (void)tabCode;
        (void)nTab;
        (void)resCode;
        (void)nRes;
        (void)thirdCode;
        (void)nThird;
        (void)area;
    }

    // ---- Drawing the whole table ----

    // The background into the table buffer (fnApplyBackground).
    virtual void applyBackground() {}
    // The whole table: into the table buffer, or with dealAnimation onto the window card by card
    // with the deal animation (fnDrawTable). Draws nothing while no game is in progress.
    virtual void drawTable(bool dealAnimation) { (void)dealAnimation; }
    // The table buffer to the window (fnCopyTableToForm).
    virtual void copyTableToForm() {}
    virtual void setInputFilter(TInputFilter filter) { (void)filter; }
    // The winning animation (fnWinningAnimation); it handles messages while it runs.
    virtual void winningAnimation() {}
    // The memory games' end dialog (fnShowPairsEndDialog).
    virtual void showPairsEndDialog(bool won) { (void)won; }
    // Closes the main window as its close box would. The window may close once control is back
    // in the event loop; callers touch nothing of the game after asking.
    virtual void closeMainWindow() {}

    // ---- The game chooser's won/lost icons ----

    // Its chkWonLost box is ticked.
    virtual bool wonLostIconsShown() { return false; }
    // The icon of one game (m_RefreshGameIcon), or of every game (chkWonLostClick).
    virtual void refreshGameIcon(int game) { (void)game; }
    virtual void refreshGameIcons() {}
};

// The installed window; a do-nothing window before anything is installed.
GameWindow& gameWindow();
// Installs w (not owned) and returns the previous one; nullptr restores the do-nothing window.
GameWindow* installGameWindow(GameWindow* w);
