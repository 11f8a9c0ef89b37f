#pragma once
// The base of the program's dialogs. The forms were drawn for "Tahoma"; where that face is
// missing they fall back to "MS Sans Serif", keeping their pixel sizes.

#include <QDialog>
#include <future>
#include <string>

// 0 until the first form is built, then 10 when "Tahoma" is installed, else 11. Decided once per
// run (tests may set it).
extern int gFontMode;

// True when a typeface of that name is installed; the comparison ignores case.
bool fnFontInstalled(const std::string& fontName);

// Asks fnFontInstalled("Tahoma") on a thread of its own, once the application object exists:
// filling the font database is the costliest part of the first form, and the thread fills it
// while the main thread goes on. The first form takes the answer (waiting for it if need be), so
// the font mode is the same as without it.
void fnLookUpDesignFontAhead();

// Resolves the forms' two families and the menus' one on a thread of its own, once their
// substitutes are set: the font database keeps the families it has read and their fallback lists
// for every thread, so the first texts on the screen find them ready. The thread uses the
// application's fonts, so the answer is waited for before the application object goes.
[[nodiscard]] std::future<void> fnResolveFormFontsAhead(const QString& menuFamily);

class C_TAdvancedForm : public QDialog {
    Q_OBJECT
public:
    explicit C_TAdvancedForm(QWidget* owner);

    QWidget* owner() const { return owner_; }

protected:
    // Qt builds a form's widgets after this constructor has run, so every derived form calls this
    // at the end of its own constructor: in font mode 11 the form's font and those of its labels,
    // group boxes, buttons, panels, combo boxes and tab widgets that are "Tahoma" become
    // "MS Sans Serif". Other widgets keep theirs; nothing is rescaled.
    void m_ApplyFontMode();

private:
    QWidget* owner_;
};
