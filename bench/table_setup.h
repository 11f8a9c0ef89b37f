#pragma once
// The program's table globals for a benchmark, without a window: the resource library and the
// catalogue opened from gamesFile and library, the buffers sized to the table, the table view
// installed. Call after a QGuiApplication exists.

#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/settings.h"
#include "engine/table_model.h"
#include "platform/gui/canvas.h"
#include "table/drawing.h"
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
    *gBackgroundBuffer = QImage(width, height, QImage::Format_RGB32);
    platform::Canvas table = fnTableCanvas();
    drawingHooks().applyBackground(table);
    fnInstallTableView();
    return true;
}
