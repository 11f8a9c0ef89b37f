#pragma once
// Pieces the small dialogs share: the face and size they were drawn with, the dialog border,
// their place in the middle of the screen, plain and clickable labels, pictures of the resource
// library, and the hourglass while a dialog is being built.

#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <memory>
#include <string>

class QPushButton;

// "Tahoma" 8 point, in pixels as the forms were drawn.
constexpr int kDesignPixelHeight = 11;

// The form's name, design font ("Tahoma", kDesignPixelHeight), fixed client size and help context
// (0: none) and, unless frameless, a modal dialog border with a caption and a close box but no
// resizing.
void fnSetupSmallForm(QWidget* form, const char* name, int clientWidth, int clientHeight,
                      int helpContext = 0);
void fnCentreOnScreen(QWidget* form);

// A label of plain text at its design place.
QLabel* fnAddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h);
// The default button answers Enter wherever the focus is in the form.
QPushButton* fnAddButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                         bool isDefault = false);
// A button at its place with its help context (none for 0); Enter does not press it.
QPushButton* fnAddHelpButton(QWidget* parent, const char* name, const QString& text, const QRect& place,
                             int helpContext);

// A label that is a link: blue, underlined, with the hand cursor; a left click emits clicked.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
TLinkLabel* fnAddLinkLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                           int h);

// The library's bitmap of that name; an empty pixmap when the library lacks it.
QPixmap fnResourcePixmap(const std::string& name);

// The hourglass for the life of the object; the cursor before it comes back after.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A command's dialog: built under the hourglass, shown modally, freed.
template <typename Form> void fnShowModalForm(QWidget* owner)
{
    std::unique_ptr<Form> form;
    {
        TWaitCursor hourglass;
        form = std::make_unique<Form>(owner);
    }
    form->exec();
}
