#pragma once
// The program's spine in time: the main block, the global objects, the start-up loader and
// shut-down. The windows that start-up creates and calls belong to the application layer; they
// are reached through StartupHost and ProgramWindows, which the application implements.

#include "common/gui/resources.h"
#include "platform/gui/background_buffer.h"

#include <QImage>
#include <string>
#include <vector>

class QApplication;

// What the start-up loader asks of the main window and of the routines that live beside it.
class StartupHost {
public:
    virtual ~StartupHost() = default;

    // Step 1: every menu caption through the caption macros; the bookmark items disabled.
    virtual void expandMenuCaptions() = 0;
    // Toolbar arrangement and style, the time and score panels; persist false writes nothing.
    virtual void setToolBarLarge(bool large, bool persist) = 0;
    virtual void setToolBarFlat(bool flat, bool persist) = 0;
    virtual void showTime(bool show, bool persist) = 0;
    virtual void showScore(bool show, bool persist) = 0;
    // Colour count of the main window's device.
    virtual int colorCount() = 0;
    // An advice box unless the player turned it off in section Show_Messages.
    virtual void showAdvice(const std::string& key, int page, const std::string& text) = 0;
    // Card set "004" replaced when the library lacks it; card geometry and images from field 128.
    virtual void checkCardSetResource() = 0;
    virtual void applyCardSize() = 0;
    // The table's cursor: 10 is the default cursor, otherwise a registered screen cursor.
    virtual void setTableCursor(int number) = 0;
    // The autoplay command: its check mark, the click that toggles it, and the per-game sync.
    virtual bool autoPlayChecked() const = 0;
    virtual void setAutoPlayChecked(bool checked) = 0;
    virtual void autoPlayClick() = 0;
    virtual void syncAutoplayCommand(int gameNumber) = 0;
    virtual void initMenusAfterLoad() = 0;
    virtual void hideStatusBar() = 0;
    // The card shown whole by a right-button peek is forgotten.
    virtual void clearPeekedCard() = 0;
    // The help file and the window its pages open in ("file>window").
    virtual void setHelpFile(const std::string& helpFile) = 0;
    // The main window's activation handler takes over from here.
    virtual void installActivationHandler() = 0;
    // Work that needs the settings but not the rest of start-up (the table's background),
    // begun once the settings are read and repaired and done while the loader goes on;
    // finishWorkAhead waits for it, at the latest when the loader returns.
    virtual void startWorkAhead() {}
    virtual void finishWorkAhead() {}
};

// The windows of the main block, created and freed in its order.
class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;
    virtual void createAndShowSplash() = 0;
    virtual void repaintSplash() = 0;
    virtual void freeSplash() = 0; // hidden, then freed
    // Creating the main window runs fnLoadStartup with the window as host.
    virtual void createMainWindow() = 0;
    virtual void loadMainWindowState() = 0;
    virtual void createOpenGameDialog() = 0;
    virtual void paintMainWindow() = 0;
    virtual void messageLoopStarts() = 0;
    // Library pictures that creating the main window decodes, to be decoded while the splash
    // is made.
    virtual std::vector<ResourceName> picturesAhead() const { return {}; }
};

// Off-screen bitmaps and image lists made by fnCreateGlobals.
extern QImage* gCardBack;
extern std::vector<QImage>* gTableImages; // 27
extern QImage* gDragImage;
extern std::vector<QImage>* gCardImages; // 53, the joker last
extern platform::BackgroundBuffer* gBackgroundBuffer;
extern QImage* gTableBuffer;

// The application's input filter as start-up found it (none); the filters that animations
// install put it back when they end.
enum class TMessageHandler { None, BlockInput, StopAnimation };
extern TMessageHandler gSavedMessageHandler;

constexpr const char* kVersionMarkerName = "DRKV0620.DAT";
constexpr const char* kVersionMarkerLine = "Tornvale version: 06.20";

// The engine's part of start-up and shut-down, which the app layer gives before the program
// starts, so that common never includes the engine: the engine's lists emptied with the
// globals, and the empty piles and the engine's routines installed by the start-up loader.
struct EngineStartup {
    void (*clearTableLists)() = nullptr;
    void (*installRoutines)() = nullptr;
};
void fnSetEngineStartup(const EngineStartup& engine);

int fnProgramMain(QApplication& app, ProgramWindows& windows);
void fnCreateGlobals();
void fnFreeGlobals();
// Registers program folder + "DRK.RGF"; on failure the fatal message, then the program ends.
void fnLoadResourceLibrary();
void fnInitSounds();
void fnLoadStartup(StartupHost& host);
int fnGetRunCount();
// The screen cursors 10-15 and 20-25 registered at start-up; the default cursor otherwise.
class QCursor;
QCursor fnScreenCursor(int number);
// The table's pointer for a cursor number: the default cursor for the standard arrow (10, and
// 20 while it drags), else the screen cursor of that number.
QCursor fnTableCursor(int number);
// Shut-down step 3: the autoplay switch and the random-game type written back.
void fnSaveShutdownSettings(bool autoPlayChecked);
