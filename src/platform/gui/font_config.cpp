#include "platform/gui/font_config.h"

#include <clocale>
#include <fontconfig/fontconfig.h>
#include <future>
#include <system_error>

namespace platform {
namespace {

// Joined at exit, so the thread never outlives the program's objects.
std::future<void> gLoading;

} // namespace

void preloadFontConfiguration()
{
    if (gLoading.valid())
        return;
    // Fontconfig reads its numbers by the locale, which the application object sets from the
    // environment: set here first, the thread never sees it change.
    std::setlocale(LC_ALL, "");
    try {
        gLoading = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error&) {
        // no thread to be had: Qt loads it when it first needs it
    }
}

} // namespace platform
