#include "platform/gui/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <dlfcn.h>
#include <functional>
#include <future>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr char kSoundModule[] = "quessaly_sound.so";
constexpr char kCreateBackend[] = "quessaly_create_sound_backend";

// The sound module beside the executable, loaded once; nullptr when it cannot be.
std::future<void*> gModuleLoading;
void* gModule = nullptr;
bool gModuleLoaded = false;

QByteArray modulePath()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QLatin1String(kSoundModule));
}

void* openModule(const QByteArray& path)
{
    return ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
}

// Calls waiting for the module to load.
std::vector<std::function<void()>> gWaiting;

void runWaiting()
{
    std::vector<std::function<void()>> calls;
    calls.swap(gWaiting);
    for (const std::function<void()>& call : calls)
        call();
}

void* soundModule()
{
    if (gModuleLoaded)
        return gModule;
    gModule = gModuleLoading.valid() ? gModuleLoading.get() : openModule(modulePath());
    gModuleLoaded = true;
    return gModule;
}

SoundBackend* gInstalled = nullptr;
// Freed by releaseSoundBackend while the application object lives, never by a destructor at exit.
SoundBackend* gDefault = nullptr;

} // namespace

SoundBackend& soundBackend()
{
    if (gInstalled)
        return *gInstalled;
    if (!gDefault) {
        using Create = SoundBackend* (*)();
        if (void* module = soundModule())
            if (void* create = ::dlsym(module, kCreateBackend))
                gDefault = reinterpret_cast<Create>(create)();
        if (!gDefault)
            gDefault = new SilentSoundBackend;
        runWaiting();
    }
    return *gDefault;
}

void preloadSoundBackend()
{
    if (gModuleLoaded || gModuleLoading.valid())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    try {
        gModuleLoading = std::async(std::launch::async, [app, path = modulePath()] {
            void* module = openModule(path);
            // What waits for the module runs on the main thread, from its event loop.
            if (app != nullptr)
                QMetaObject::invokeMethod(
                    app,
                    [] {
                        soundModule(); // the result is set a moment after this was posted
                        runWaiting();
                    },
                    Qt::QueuedConnection);
            return module;
        });
    } catch (const std::system_error&) {
        // no thread to be had: the first sound loads the module
    }
}

void whenSoundBackendLoaded(std::function<void()> call)
{
    gWaiting.push_back(std::move(call));
    if (gInstalled != nullptr || gModuleLoaded)
        runWaiting();
}

void releaseSoundBackend()
{
    delete gDefault;
    gDefault = nullptr;
}

SoundBackend* installSoundBackend(SoundBackend* b)
{
    SoundBackend* previous = gInstalled;
    gInstalled = b;
    return previous;
}

} // namespace platform
