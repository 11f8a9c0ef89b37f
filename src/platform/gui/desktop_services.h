#pragma once
// The desktop's own message boxes, beep and link handler behind platform::Services.

#include "platform/services.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class DesktopServices final : public Services {
public:
    // Boxes are owned by this window when it is set (the main window once it exists).
    void setOwnerWindow(QWidget* owner) { owner_ = owner; }

    int messageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                   BoxButtons buttons) override;
    void beep(int type) override;
    bool openUrl(const QUrl& url) override;
    [[noreturn]] void fatalExit(int status) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace platform
