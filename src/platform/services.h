#pragma once
// Services the program gets from the desktop: message boxes, the beep, opening links and the
// fatal exit. The GUI installs the real ones at start-up; tests install a recording stand-in so
// that a box or a fatal error can be checked without a person or the end of the test process.

#include <QUrl>
#include <string>

namespace platform {

enum class BoxIcon { None, Information, Warning, Error, Question };

// Buttons and answers use the values of the classic message-box API (IDOK 1, IDCANCEL 2,
// IDYES 6, IDNO 7) because callers compare with them.
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum BoxAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class Services {
public:
    virtual ~Services() = default;

    // A modal box; texts are CP1252. Returns one of BoxAnswer.
    virtual int messageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                           BoxButtons buttons) = 0;
    virtual void beep(int type) = 0;
    // Hands the address to the desktop's default handler; true when it was accepted.
    virtual bool openUrl(const QUrl& url) = 0;
    // Ends the program with this status. The real service never returns; a test stand-in
    // throws FatalExit so the test can see it.
    [[noreturn]] virtual void fatalExit(int status) = 0;
};

struct FatalExit {
    int status;
};

// The installed services; before anything is installed a console fallback writes boxes to
// standard error and answers OK.
Services& services();
// Installs s (not owned) and returns the previous one; nullptr restores the fallback.
Services* installServices(Services* s);

// The application's title, which boxes without a caption of their own and the help windows
// show. Kept apart from Qt's display name, which the X11 platform would append to every
// window caption.
void setApplicationTitle(const std::string& title);
const std::string& applicationTitle();

} // namespace platform
