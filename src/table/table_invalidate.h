#pragma once
// Repainting parts of the main window at once, without erasing: the window's whole client area,
// or one rectangle of a given window followed by the main window's pending repaint. The main
// window registers itself; before it does, these do nothing.

class QRect;
class QWidget;

void fnSetTableForm(QWidget* mainForm);
QWidget* fnTableForm();

// The rectangle (0, 0, form width, form height) of the main window.
void fnInvalidateTable();
// That rectangle of the given window (the main window when null).
void fnInvalidateRect(QWidget* window, const QRect& rect);
