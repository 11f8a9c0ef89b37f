#pragma once
// The program's table globals for a benchmark, without a window: the resource library and the
// catalogue opened from gamesFile and library, the buffers sized to the table, the table view
// installed. Call after a QGuiApplication exists.

#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/deal.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "engine/table_model.h"
#include "platform/gui/canvas.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/pile_layout.h"
#include "table/table_screen.h"
#include "table/table_view_impl.h"

#include <QImage>
#include <string>

inline bool fnBenchOpenTable(const std::string& programFolder, const std::string& gamesFile,
                             const std::string& library, int width, int height)
{
    fnCreateGlobals();
    fnSetProgramFolder(programFolder);
    const int module = fnOpenResourceLibrary(library);
    if (module < 32)
        return false;
    fnSetResourceModule(module);
    fnFillCardTable(gCardTable);
    fnInitPiles();
    fnLoadGameCatalogue(gamesFile);
    fnSetSetting(kScoreMode, "01");
    fnSetSetting(kPiles_TT, "N");
    fnSetTableScreenSize(width, height);
    *gTableBuffer = QImage(width, height, QImage::Format_RGB32);
    gBackgroundBuffer->resize(width, height);
    platform::Canvas table = fnTableCanvas();
    drawingHooks().applyBackground(table);
    fnInstallTableView();
    return true;
}

// Loads the game from gamesFile at the card size letter and deals it from a fixed number, so
// every run measures the same table.
inline bool fnBenchDealGame(const std::string& gamesFile, int gameNumber, const char* letter)
{
    fnSetSetting(kCardSizeLetter, letter);
    fnApplyCardSize();
    fnSetSetting(kGame, std::to_string(gameNumber));
    gGameDef.fill(0);
    if (!fnLoadGameDefFile(gamesFile, gameNumber))
        return false;
    fnSetFanSteps();
    fnSetPilesOffTable();
    fnInitPiles();
    fnSaveRestoreEmptyRules(1);
    fnSetSetting(kDealNumber, "1234567890123");
    if (!fnDealGame())
        return false;
    fnSetRunFlag(rfGameInProgress, true);
    return true;
}
