#include "platform/services.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

class ConsoleServices final : public Services {
public:
    int messageBox(const std::string& caption, const std::string& text, BoxIcon, BoxButtons) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return kAnswerOk;
    }
    void beep(int) override {}
    bool openUrl(const QUrl&) override { return false; }
    [[noreturn]] void fatalExit(int status) override { std::exit(status); }
};

ConsoleServices gConsoleServices;
Services* gInstalled = nullptr;

} // namespace

Services& services()
{
    return gInstalled ? *gInstalled : gConsoleServices;
}

Services* installServices(Services* s)
{
    Services* previous = gInstalled;
    gInstalled = s;
    return previous;
}

namespace {
std::string gApplicationTitle;
}

void setApplicationTitle(const std::string& title)
{
    gApplicationTitle = title;
}

const std::string& applicationTitle()
{
    return gApplicationTitle;
}

} // namespace platform
