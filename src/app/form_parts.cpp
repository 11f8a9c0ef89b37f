/*
 * Builds the common parts of small dialogs as plain Qt widgets. The add functions hand each new
 * widget to its parent, which then owns and deletes it, so callers keep the returned pointer only
 * for access. Form setup fixes the size that centring later reads, so it comes first.
 */
#include "app/form_parts.h"

#include "common/gui/resources.h"
#include "platform/gui/help_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

void fnSetupSmallForm(QWidget* form, const char* name, int clientWidth, int clientHeight, int helpContext)
{
    form->setObjectName(QLatin1String(name));
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setPixelSize(kDesignPixelHeight);
    form->setFont(designFont);
    // A frameless form must carry its flag before this call. Changing window flags hides a visible
    // widget, so this belongs before the form is shown.
    if (!form->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        form->setWindowModality(Qt::ApplicationModal);
    }
    if (helpContext != 0)
        form->setProperty("helpContext", helpContext);
    form->setFixedSize(clientWidth, clientHeight);
}

void fnCentreOnScreen(QWidget* form)
{
    // Both centres are relative to their own rectangle: a 300 x 200 form on a free area of 1920 x
    // 1040 at 0,0 moves to 959-149, 519-99, that is 810,420. Without a screen the form stays put.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
}

QLabel* fnAddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Keeps Qt from reading markup in the text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, w, h);
    return label;
}

QPushButton* fnAddButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                         bool isDefault)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and would then take Enter
    // when focused.
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    button->setGeometry(x, y, w, h);
    return button;
}

QPushButton* fnAddHelpButton(QWidget* parent, const char* name, const QString& text, const QRect& place,
                             int helpContext)
{
    QPushButton* button =
        fnAddButton(parent, name, text, place.x(), place.y(), place.width(), place.height());
    if (helpContext != 0)
        platform::setHelpContext(button, helpContext);
    return button;
}

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The release also arrives when the pointer was dragged off the label, so leaving it before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TLinkLabel* fnAddLinkLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* label = new TLinkLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    label->setGeometry(x, y, w, h);
    return label;
}

QPixmap fnResourcePixmap(const std::string& name)
{
    QImage image;
    if (!fnLoadResourceBitmap(image, name))
        return QPixmap();
    return QPixmap::fromImage(image);
}

TWaitCursor::TWaitCursor()
{
    // Qt stacks override cursors, so nested objects work as long as each push has its pop in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
