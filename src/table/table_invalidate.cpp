#include "table/table_invalidate.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

QPointer<QWidget> gTableForm;

} // namespace

void fnSetTableForm(QWidget* mainForm)
{
    gTableForm = mainForm;
}

QWidget* fnTableForm()
{
    return gTableForm.data();
}

void fnInvalidateTable()
{
    // The widget paints from the table buffer, so nothing needs erasing first.
    if (QWidget* form = gTableForm.data())
        form->repaint(0, 0, form->width(), form->height());
}

void fnInvalidateRect(QWidget* window, const QRect& rect)
{
    QWidget* target = window != nullptr ? window : gTableForm.data();
    if (target == nullptr)
        return;
    // A synchronous repaint of just that rectangle: what invalidating and then updating gives.
    target->repaint(rect);
}
