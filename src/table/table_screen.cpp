#include "table/table_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

int gScreenWidth = 0;
int gScreenHeight = 0;

QSize primaryScreenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->size();
    }
    return QSize(1024, 768);
}

} // namespace

void fnSetTableScreenSize(int width, int height)
{
    gScreenWidth = width;
    gScreenHeight = height;
}

int fnTableScreenWidth()
{
    return gScreenWidth >= 1 ? gScreenWidth : primaryScreenSize().width();
}

int fnTableScreenHeight()
{
    return gScreenHeight >= 1 ? gScreenHeight : primaryScreenSize().height();
}
