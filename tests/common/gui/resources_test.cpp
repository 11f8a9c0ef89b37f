// Look-ups in the resource library and the sound routines, over the built DRK.RGF.

#include "common/gui/resources.h"
#include "common/settings.h"
#include "platform/gui/sound.h"
#include "support/recording_services.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::string kLibrary = QUESSALY_PROGRAM_DIR "/DRK.RGF";

// The built library as the current module, for the length of a test.
class WithLibrary : public test_support::WithServices {
protected:
    void SetUp() override
    {
        WithServices::SetUp();
        module = fnOpenResourceLibrary(kLibrary);
        ASSERT_GE(module, 32) << "the build has not painted " << kLibrary;
        previous = fnGetResourceModule();
        fnSetResourceModule(module);
    }
    void TearDown() override
    {
        fnSetResourceModule(previous);
        fnCloseResourceLibrary(module);
        WithServices::TearDown();
    }
    int module = 0;
    int previous = 0;
};

using ResourceLookup = WithLibrary;

TEST_F(ResourceLookup, FindsBitmapsWhateverTheCaseOfTheName)
{
    for (const char* name : {"CB001H", "cb001h", "Cb001H", "tb_undo1_dis", "3d_border_b1"}) {
        QImage img;
        EXPECT_TRUE(fnLoadResourceBitmap(img, name)) << name;
        EXPECT_FALSE(img.isNull()) << name;
    }
    QImage grid;
    ASSERT_TRUE(fnLoadResourceBitmap(grid, "cb001h"));
    EXPECT_EQ(grid.size(), QSize(355, 288));
}

TEST_F(ResourceLookup, MissingBitmapEmptiesTheBitmapWithoutAMessage)
{
    QImage img(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(fnLoadResourceBitmap(img, "CB004H"));
    EXPECT_TRUE(img.isNull());
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(ResourceLookup, KindsAreSeparate)
{
    // A sound is no bitmap and a bitmap no sound, even where a name would match.
    EXPECT_FALSE(fnResourcePath(ResourceKind::Wave, "Splash").isEmpty());
    EXPECT_TRUE(fnResourcePath(ResourceKind::Bitmap, "Splash").isEmpty());
    EXPECT_TRUE(fnResourcePath(ResourceKind::Wave, "CB001H").isEmpty());
    EXPECT_FALSE(fnResourcePath(ResourceKind::Cursor, "cur_arrow1a").isEmpty());
    EXPECT_TRUE(fnResourcePath(ResourceKind::Bitmap, "CUR_ARROW1A").isEmpty());
}

TEST_F(ResourceLookup, KeyColoursOfTheStripsAreExact)
{
    // The table draws these strips transparent by one fixed colour each.
    QImage shadow, right, bottom;
    ASSERT_TRUE(fnLoadResourceBitmap(shadow, "SHADOW_B1"));
    ASSERT_TRUE(fnLoadResourceBitmap(right, "3D_BORDER_B1"));
    ASSERT_TRUE(fnLoadResourceBitmap(bottom, "3D_BORDER_B2"));
    EXPECT_EQ(shadow.pixel(8, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shadow.pixel(0, 0), qRgb(0, 0, 0));
    // Beside the bottom card of a stack there is only the table.
    EXPECT_EQ(right.pixel(15, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bottom.pixel(0, 15), qRgb(0, 0, 255));
    // The bottom card's own edge is the last column and row of the strips.
    EXPECT_NE(right.pixel(15, 50), qRgb(0, 0, 255));
    EXPECT_NE(bottom.pixel(40, 15), qRgb(0, 0, 255));
    QImage icon;
    ASSERT_TRUE(fnLoadResourceBitmap(icon, "TREE1"));
    EXPECT_EQ(icon.pixel(0, 0), qRgb(128, 0, 0));
}

TEST_F(ResourceLookup, CursorsCarryTheirHotSpot)
{
    const QCursor arrow = fnLoadResourceCursor("CUR_ARROW1A");
    EXPECT_EQ(arrow.shape(), Qt::BitmapCursor);
    EXPECT_EQ(arrow.hotSpot(), QPoint(1, 1));
    const QCursor hand = fnLoadResourceCursor("cur_right_hand1a");
    EXPECT_EQ(hand.hotSpot(), QPoint(10, 1));
    // The left hand is the right one mirrored, hot spot and all.
    EXPECT_EQ(fnLoadResourceCursor("CUR_LEFT_HAND1A").hotSpot(), QPoint(21, 1));
    EXPECT_EQ(fnLoadResourceCursor("CUR_NONE").shape(), Qt::ArrowCursor);
}

TEST(ResourceModule, OpeningFailsForAMissingOrForeignFile)
{
    EXPECT_EQ(fnOpenResourceLibrary("/nonexistent/DRK.RGF"), 0);
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("DRK.RGF"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no resource file");
    f.close();
    EXPECT_LT(fnOpenResourceLibrary(QFile::encodeName(junk).toStdString()), 32);
}

TEST(ResourceModule, LookupsGoThroughTheCurrentModuleOnly)
{
    const int previous = fnGetResourceModule();
    const int a = fnOpenResourceLibrary(kLibrary);
    ASSERT_GE(a, 32);
    fnSetResourceModule(0);
    QImage img;
    EXPECT_FALSE(fnLoadResourceBitmap(img, "CB001H"));
    fnSetResourceModule(a);
    EXPECT_EQ(fnGetResourceModule(), a);
    EXPECT_TRUE(fnLoadResourceBitmap(img, "CB001H"));
    // Shut-down: the library goes and the module with it.
    fnUnloadResourceLibrary();
    EXPECT_EQ(fnGetResourceModule(), 0);
    fnSetResourceModule(a);
    EXPECT_FALSE(fnLoadResourceBitmap(img, "CB001H"));
    fnSetResourceModule(previous);
}

// Start-up opens the library and decodes its first pictures on a thread; what it then finds
// is what opening the file directly gives, and a file that fails ahead fails as it would.
TEST(ResourceModule, ALibraryOpenedAheadAnswersAsOneOpenedDirectly)
{
    const int previous = fnGetResourceModule();
    fnOpenResourceLibraryAhead("/nonexistent/DRK.RGF", {{ResourceKind::Bitmap, "TB_NEW1"}});
    EXPECT_EQ(fnOpenResourceLibrary("/nonexistent/DRK.RGF"), 0);

    const int direct = fnOpenResourceLibrary(kLibrary);
    fnOpenResourceLibraryAhead(kLibrary, {{ResourceKind::Cursor, "cur_right_hand1a"},
                                          {ResourceKind::Bitmap, "TB_UNDO1_DIS"},
                                          {ResourceKind::Bitmap, "NO_SUCH_PICTURE"}});
    const int ahead = fnOpenResourceLibrary(kLibrary);
    ASSERT_GE(direct, 32);
    ASSERT_GE(ahead, 32);
    EXPECT_NE(ahead, direct);

    fnSetResourceModule(ahead);
    QImage glyphAhead;
    ASSERT_TRUE(fnLoadResourceBitmap(glyphAhead, "TB_UNDO1_DIS"));
    const QCursor handAhead = fnLoadResourceCursor("CUR_RIGHT_HAND1A");
    QImage none;
    EXPECT_FALSE(fnLoadResourceBitmap(none, "NO_SUCH_PICTURE"));
    fnSetResourceModule(direct);
    QImage glyph;
    ASSERT_TRUE(fnLoadResourceBitmap(glyph, "TB_UNDO1_DIS"));
    const QCursor hand = fnLoadResourceCursor("CUR_RIGHT_HAND1A");

    EXPECT_EQ(glyphAhead.format(), glyph.format());
    EXPECT_EQ(glyphAhead, glyph);
    EXPECT_EQ(handAhead.hotSpot(), hand.hotSpot());
    EXPECT_EQ(handAhead.pixmap().toImage(), hand.pixmap().toImage());
    fnCloseResourceLibrary(ahead);
    fnCloseResourceLibrary(direct);
    fnSetResourceModule(previous);
}

// --- Sounds ----------------------------------------------------------------------------------------

class Sounds : public WithLibrary {
protected:
    void SetUp() override
    {
        WithLibrary::SetUp();
        fnCreateSettings();
        fnSetSetting(kSounds_Enabled, "Y");
        saved = platform::installSoundBackend(&backend);
    }
    void TearDown() override
    {
        platform::installSoundBackend(saved);
        WithLibrary::TearDown();
    }
    static bool played(const platform::RecordingSoundBackend::Call& c, const char* name,
                       platform::SoundMode mode)
    {
        return !c.stop && c.path == fnResourcePath(ResourceKind::Wave, name) && c.mode == mode;
    }
    platform::RecordingSoundBackend backend;
    platform::SoundBackend* saved = nullptr;
};

struct ModeCase {
    void (*routine)(const std::string&, bool);
    const char* name;
    platform::SoundMode mode;
};

TEST_F(Sounds, EachRoutinePlaysInItsMode)
{
    const ModeCase cases[] = {
        {fnPlaySoundAsync, "Stock", platform::SoundMode::Async},
        {fnPlaySoundSync, "New", platform::SoundMode::Sync},
        {fnPlaySoundSync, "Red_no_a", platform::SoundMode::Sync},
        {fnPlaySoundLoop, "Redeal", platform::SoundMode::Loop},
        {fnPlaySoundLoop, "Shuffle", platform::SoundMode::Loop},
    };
    for (const auto& c : cases) {
        backend.calls.clear();
        c.routine(c.name, true);
        ASSERT_EQ(backend.calls.size(), 1u) << c.name;
        EXPECT_TRUE(played(backend.calls[0], c.name, c.mode)) << c.name;
    }
}

TEST_F(Sounds, MasterSwitchOffSilencesEverythingAndStopDoesNothing)
{
    fnSetSetting(kSounds_Enabled, "N");
    fnPlaySoundAsync("Won", true);
    fnPlaySoundSync("New", true);
    fnPlaySoundLoop("Redeal", true);
    fnStopSound();
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(Sounds, SingleSwitchOffSilencesThatSound)
{
    fnPlaySoundAsync("Won", false);
    fnPlaySoundSync("New", false);
    fnPlaySoundLoop("Redeal", false);
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(Sounds, ALoopEndsWhenTheNextSoundStarts)
{
    fnPlaySoundLoop("Redeal", true);
    fnPlaySoundAsync("Stock", true);
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_TRUE(played(backend.calls[0], "Redeal", platform::SoundMode::Loop));
    // The backend plays one sound at a time: the async "Stock" replaces the loop and plays once.
    EXPECT_TRUE(played(backend.calls[1], "Stock", platform::SoundMode::Async));
}

TEST_F(Sounds, StopAndUnknownNamesStopThePlayingSound)
{
    fnStopSound();
    fnPlaySoundAsync("no such sound", true);
    fnPlayWave("_tmp_stop_", kSndAsync);
    ASSERT_EQ(backend.calls.size(), 3u);
    for (const auto& c : backend.calls)
        EXPECT_TRUE(c.stop);
}

TEST_F(Sounds, NamesMatchWhateverTheirCase)
{
    fnPlaySoundAsync("SPLASH", true);
    fnPlaySoundAsync("face_up", true);
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_TRUE(played(backend.calls[0], "Splash", platform::SoundMode::Async));
    EXPECT_TRUE(played(backend.calls[1], "Face_up", platform::SoundMode::Async));
}

TEST_F(Sounds, PlayWaveFlagsChooseTheMode)
{
    fnPlayWave("Eddy", kSndAsync | kSndNoDefault | kSndLoop);
    fnPlayWave("Eddy", kSndNoDefault);
    fnPlayWave("Eddy", kSndAsync);
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_TRUE(played(backend.calls[0], "Eddy", platform::SoundMode::Loop));
    EXPECT_TRUE(played(backend.calls[1], "Eddy", platform::SoundMode::Sync));
    EXPECT_TRUE(played(backend.calls[2], "Eddy", platform::SoundMode::Async));
}

TEST(SoundDevice, WithoutAnOutputTheDefaultBackendIsSilentAndHarmless)
{
    // Whatever this machine has, playing and stopping through the default backend must not fail;
    // the synchronous sound must come back.
    const int module = fnOpenResourceLibrary(kLibrary);
    ASSERT_GE(module, 32);
    const int previous = fnGetResourceModule();
    fnSetResourceModule(module);
    platform::SoundBackend* saved = platform::installSoundBackend(nullptr);
    fnCreateSettings();
    fnSetSetting(kSounds_Enabled, "Y");
    fnPlaySoundAsync("card_up", true);
    fnPlaySoundSync("New", true);
    fnPlaySoundLoop("Shuffle", true);
    fnStopSound();
    platform::installSoundBackend(saved);
    fnSetResourceModule(previous);
    fnCloseResourceLibrary(module);
}

TEST(SoundDevice, ASoundWaitingForTheModuleStartsOnceItHasLoaded)
{
    // Start-up asks for the splash sound before the module is loaded, which happens later on a
    // thread; the sound must come from the event loop then, and later asks at once.
    platform::SoundBackend* saved = platform::installSoundBackend(nullptr);
    int waited = 0;
    platform::whenSoundBackendLoaded([&] { ++waited; });
    EXPECT_EQ(waited, 0);
    platform::preloadSoundBackend();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waited == 0 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(waited, 1);
    platform::whenSoundBackendLoaded([&] { ++waited; });
    EXPECT_EQ(waited, 2);
    platform::installSoundBackend(saved);
}

} // namespace
