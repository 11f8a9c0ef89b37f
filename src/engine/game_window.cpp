#include "engine/game_window.h"

namespace {

GameWindow gQuietWindow;
GameWindow* gInstalledWindow = nullptr;

} // namespace

GameWindow& gameWindow()
{
    return gInstalledWindow != nullptr ? *gInstalledWindow : gQuietWindow;
}

GameWindow* installGameWindow(GameWindow* w)
{
    GameWindow* previous = gInstalledWindow;
    gInstalledWindow = w;
    return previous;
}
