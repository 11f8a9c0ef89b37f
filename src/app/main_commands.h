#pragma once
// The main window's commands that other windows call too.

#include <cstdint>

// The rules page of a game in the help's rules window; a negative number means the current game.
// Custom games (8000 and above) have no rules page.
void fnShowRulesHelp(std::int16_t game);
// The settings dialog; the page is not used.
void fnShowCustomize(int page);
// The game commands of the menus and toolbars, enabled or disabled together.
void fnEnableGameCommands(bool enable);
