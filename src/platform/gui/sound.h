#pragma once
// The sound device behind one small interface: a WAVE resource played asynchronously, to its end,
// or in a loop, one sound at a time. The desktop backend uses Qt Multimedia and lives in the sound
// module beside the executable (sound_effects/); a machine without an audio output, or a program
// without the module, gets the silent one; tests install the recording one.

#include <QString>
#include <functional>
#include <vector>

namespace platform {

enum class SoundMode { Async, Sync, Loop };

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Plays the WAVE file at path (a ":/..." resource path), ending the sound that plays. Sync
    // returns when the sound has ended; the others return at once, and Loop repeats until the
    // next play or stop.
    virtual void play(const QString& path, SoundMode mode) = 0;
    virtual void stop() = 0;
};

// The installed backend. Unless one is installed, the first call picks Qt Multimedia when the
// machine has an audio output and the silent backend when it has none.
SoundBackend& soundBackend();
// Starts loading the sound module on a thread of its own (once QCoreApplication exists); the
// first soundBackend() waits for it. Without this call that first call loads it.
void preloadSoundBackend();
// Runs the call on this, the main, thread once the sound module has loaded: at once when it has
// (or a backend is installed), otherwise when the load ends, from the event loop after a preload
// or right after the first soundBackend() loaded it.
void whenSoundBackendLoaded(std::function<void()> call);
// Installs b (not owned) and returns the previous one; nullptr goes back to the default.
SoundBackend* installSoundBackend(SoundBackend* b);
// Frees the default backend and its loaded sounds (shut-down); the next use makes a new one.
void releaseSoundBackend();

class SilentSoundBackend final : public SoundBackend {
public:
    void play(const QString&, SoundMode) override {}
    void stop() override {}
};

// Records every call, for tests.
class RecordingSoundBackend final : public SoundBackend {
public:
    struct Call {
        bool stop; // a stop; otherwise a play of path in mode
        QString path;
        SoundMode mode;
    };
    std::vector<Call> calls;

    void play(const QString& path, SoundMode mode) override { calls.push_back({false, path, mode}); }
    void stop() override { calls.push_back({true, QString(), SoundMode::Async}); }
};

} // namespace platform
