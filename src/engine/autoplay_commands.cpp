// The Autoplay and Undo/Redo commands with their button pictures, the per-game autoplay switch in
// section [Autoplay] of the configuration file, and the autoplay run that follows a deal.

#include "common/game.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "engine/lifecycle.h"

#include <initializer_list>
#include <string>

namespace {

AutoplayRoutines gQuietRoutines;
AutoplayRoutines* gInstalledRoutines = nullptr;

constexpr int kAutoplayPerGame = 2;
constexpr const char* kKeyGames = "Games";

// A command on both toolbars: the large toolbar's button, the small one's and the picture name
// of the large one (the small one's adds "1"; a disabled one adds "_DIS").
struct ToolbarCommand {
    TWindowItem large;
    TWindowItem small;
    const char* picture;
};

// Sets the commands' enabled state, menu items included, unless the first command's two buttons
// already have it; the shown toolbar's buttons get the picture of the state.
void enableCommands(bool on, std::initializer_list<ToolbarCommand> commands,
                    std::initializer_list<TWindowItem> menuItems)
{
    GameWindow& window = gameWindow();
    const ToolbarCommand& first = *commands.begin();
    if (window.itemEnabled(first.large) == on && window.itemEnabled(first.small) == on)
        return;
    const bool small = window.smallToolbarVisible();
    const std::string state = on ? "" : "_DIS";
    for (const ToolbarCommand& c : commands)
        window.setButtonPicture(small ? c.small : c.large, c.picture + std::string(small ? "1" : "") + state);
    for (TWindowItem item : menuItems)
        window.setItemEnabled(item, on);
    for (const ToolbarCommand& c : commands) {
        window.setItemEnabled(c.large, on);
        window.setItemEnabled(c.small, on);
    }
    for (const ToolbarCommand& c : commands) {
        window.repaintItem(c.large);
        window.repaintItem(c.small);
    }
}

bool perGameSwitchInUse()
{
    return gameWindow().itemEnabled(TWindowItem::mnuAutoPlay) &&
           gMainGame->AutoPlayAllGames == kAutoplayPerGame;
}

std::string customGameKey(int game)
{
    return "Cust_" + fnIntToZeroText(game, 4);
}

} // namespace

AutoplayRoutines& autoplayRoutines()
{
    return gInstalledRoutines != nullptr ? *gInstalledRoutines : gQuietRoutines;
}

AutoplayRoutines* installAutoplayRoutines(AutoplayRoutines* r)
{
    AutoplayRoutines* previous = gInstalledRoutines;
    gInstalledRoutines = r;
    return previous;
}

void fnEnableAutoplay(bool on)
{
    enableCommands(on, {{TWindowItem::tbAutoPlay, TWindowItem::tbAutoPlay1, "TB_AUTOPLAY"}},
                   {TWindowItem::mnuAutoPlay});
}

void fnEnableUndoRedo(bool on)
{
    enableCommands(on,
                   {{TWindowItem::tbUndo, TWindowItem::tbUndo1, "TB_UNDO"},
                    {TWindowItem::tbRedo, TWindowItem::tbRedo1, "TB_REDO"}},
                   {TWindowItem::mnuUndo, TWindowItem::mnuRedo});
}

void fnInitMenusAfterLoad()
{
    fnEnableUndoRedo(fnGetSetting(kUndo_Enabled) != "2");
}

bool fnGameAutoplayOn(int game)
{
    const platform::IniFile ini = fnOpenConfig();
    if (game >= kFirstCustomGame)
        return ini.readString(kSectionAutoplay, customGameKey(game), "Y").substr(0, 1) != "N";
    // Character game + 1 of the text; no game has a character of its own below 0.
    const std::string games = ini.readString(kSectionAutoplay, kKeyGames, "");
    if (game < 0 || static_cast<std::size_t>(game) >= games.size())
        return true;
    return games[static_cast<std::size_t>(game)] != 'N';
}

void fnStoreGameAutoplay(int game)
{
    if (!perGameSwitchInUse() || game < 0)
        return;
    const std::string on = gameWindow().buttonDown(TWindowItem::tbAutoPlay) ? "Y" : "N";
    if (game >= kFirstCustomGame) {
        fnConfigWriteString(kSectionAutoplay, customGameKey(game), on);
        return;
    }
    std::string games = fnOpenConfig().readString(kSectionAutoplay, kKeyGames, "");
    const auto position = static_cast<std::size_t>(game); // character game + 1, counted from 1
    if (games.size() <= position + 1)
        games.resize(position + 10, 'Y');
    games[position] = on[0];
    fnConfigWriteString(kSectionAutoplay, kKeyGames, games);
}

void fnSyncAutoplayCommand(int game)
{
    if (!perGameSwitchInUse())
        return;
    GameWindow& window = gameWindow();
    const bool on = fnGameAutoplayOn(game);
    const bool down = window.buttonDown(TWindowItem::tbAutoPlay);
    // The click handler toggles the check mark; it is set to the opposite first.
    if (on && !down) {
        window.setItemChecked(TWindowItem::mnuAutoPlay, false);
        window.autoPlayClick();
    } else if (!on && down) {
        window.setItemChecked(TWindowItem::mnuAutoPlay, true);
        window.autoPlayClick();
    }
}

bool fnAutoplayCommandOn()
{
    GameWindow& window = gameWindow();
    return window.itemEnabled(TWindowItem::mnuAutoPlay) && window.itemChecked(TWindowItem::mnuAutoPlay);
}

void fnRunAutoplay()
{
    if (!fnAutoplayCommandOn())
        return;
    AutoplayRoutines& routines = autoplayRoutines();
    if (routines.autoPlay()) {
        do
            routines.autoFillEmptyTableaus();
        while (routines.autoPlay());
    }
    fnEndGameIfWon();
}
