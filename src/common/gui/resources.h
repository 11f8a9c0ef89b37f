#pragma once
// The resource library DRK.RGF and the pictures of the player's own: bitmaps, cursors and WAVE
// sounds fetched by name (without regard to case), the sound routines with their switches, the
// BMP and JPEG file loaders, tiling, and the fatal checks for required files.
//
// DRK.RGF is a Qt binary resource file holding bitmap/NAME.png, cursor/NAME.png (hot spot in the
// PNG text key "HotSpot") and wave/NAME.wav; tools/resource_painter/manifest.txt lists them all.

#include <QCursor>
#include <QImage>
#include <QString>
#include <string>
#include <utility>
#include <vector>

// --- The library ---------------------------------------------------------------------------------

enum class ResourceKind { Bitmap, Cursor, Wave };
using ResourceName = std::pair<ResourceKind, std::string>;

// Registers a resource library file and indexes its names. Returns its module handle (32 or
// more), or 0 when the file is missing or is no resource library.
int fnOpenResourceLibrary(const std::string& path);
// Registers and indexes that library file on a thread now, and decodes these pictures of it
// there; the next fnOpenResourceLibrary of the same file takes the library and its pictures.
void fnOpenResourceLibraryAhead(const std::string& path, const std::vector<ResourceName>& pictures);
// Unregisters one library; lookups through its handle find nothing afterwards.
void fnCloseResourceLibrary(int module);
// Closes the library of the current module and sets the module to 0 (shut-down).
void fnUnloadResourceLibrary();
// The library's file is mapped; once its pictures are decoded, the pages read are let go, as
// the system would under memory pressure. Nothing read from it afterwards changes.
void fnReleaseResourcePages();

// The module that every look-up uses, kept in state integer 2.
void fnSetResourceModule(int module);
int fnGetResourceModule();

// The resource path (":/...") of a name in the current module, empty when it has none.
QString fnResourcePath(ResourceKind kind, const std::string& name);

// The library's bitmap of that name; true when found. Otherwise the bitmap becomes empty and the
// result is false, without a message. Bitmaps come as RGB32, or ARGB32 where the picture has
// transparent parts (marks, glyphs).
bool fnLoadResourceBitmap(QImage& bitmap, const std::string& name);
// A bitmap of the library by its resource path, as fnLoadResourceBitmap gives it; touches no
// state of the program, so a thread may call it.
QImage fnDecodeResourceBitmap(const QString& path);
// Decodes the library's bitmaps of these names side by side, one thread each; the next
// fnLoadResourceBitmap of each name takes its picture from there. Pictures not taken are let go
// with the library's pages.
void fnDecodeResourceBitmapsAhead(const std::vector<std::string>& names);
// The same on a thread while the caller goes on; the first fnLoadResourceBitmap of one of them,
// or the next fnDecodeResourceBitmapsAhead, waits for them.
void fnStartDecodingResourceBitmaps(const std::vector<std::string>& names);
// The library's cursor of that name with its hot spot; the standard arrow when it has none.
QCursor fnLoadResourceCursor(const std::string& name);

// --- Sounds ----------------------------------------------------------------------------------------

// Flags of fnPlayWave, as the classic sound call numbers them.
constexpr unsigned kSndSync = 0x0000;
constexpr unsigned kSndAsync = 0x0001;
constexpr unsigned kSndNoDefault = 0x0002;
constexpr unsigned kSndMemory = 0x0004;
constexpr unsigned kSndLoop = 0x0008;

// Plays the library's WAVE of that name; with no such sound, stops the one that plays.
void fnPlayWave(const std::string& name, unsigned flags);
// Each plays only when soundOn is true and settings field 141 (Sounds_Enabled) is "Y".
void fnPlaySoundAsync(const std::string& name, bool soundOn);
void fnPlaySoundSync(const std::string& name, bool soundOn); // returns when the sound has ended
void fnPlaySoundLoop(const std::string& name, bool soundOn); // until another sound or fnStopSound
// Stops the playing sound; does nothing unless field 141 is "Y".
void fnStopSound();

// --- Pictures of the player's own ------------------------------------------------------------------

// A name with no folder part is program folder + name + ".bmp"; fnCheckImageFile (fatal when
// missing); then the file is decoded as BMP. A file that cannot be decoded gives the error box
// and leaves the bitmap empty. True when a picture was read.
bool fnLoadBmpFile(QImage& bitmap, const std::string& fileName);
// The name as given; fnCheckImageFile; decoded as JPEG at full size. A file that libjpeg cannot
// decode, or decodes only with warnings (a truncated file), gives the error box and leaves the
// bitmap empty. True when a picture was read.
bool fnLoadJpegFile(QImage& bitmap, const std::string& fileName);
// True when the name holds ".jpg", ".jpe" or ".jpeg" in any case.
bool fnIsJpegFileName(const std::string& fileName);

// Fills (0, 0)-(width, height) of the canvas with copies of a picture: the given bitmap when the
// name is empty, else the library's bitmap (fromLibrary) or the file of that name (JPEG or BMP
// by its name). Tiles start at the top-left corner; the last ones may reach past the area.
void fnTileImage(QImage& canvas, int width, int height, const std::string& name, bool fromLibrary,
                 const QImage& bitmap);
// The library's bitmap of that name once at (0, 0) at its own size; nothing when it is missing.
void fnDrawResourceBitmap(QImage& canvas, const std::string& name);

// True when the file exists; otherwise the fatal message and the end of the program (status 1).
bool fnCheckImageFile(const std::string& fileName);
// The same for a required data file, with the shorter message.
void fnCheckFile(const std::string& fileName);

// The status the program ends with after a fatal message of a missing file.
constexpr int kMissingFileExitStatus = 1;
