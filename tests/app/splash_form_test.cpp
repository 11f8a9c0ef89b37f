// The splash form of the main block: shown without a resource library, on top and without a
// border, painted again on request, and freed.

#include "app/splash_form.h"
#include "common/gui/resources.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

TEST(SplashForm, ShowsBeforeTheLibraryIsLoadedAndIsFreed)
{
    // The main block shows the splash before it loads the resource library.
    const int module = fnGetResourceModule();
    fnSetResourceModule(0);
    ASSERT_EQ(frmSplashForm, nullptr);
    fnCreateAndShowSplash();
    ASSERT_NE(frmSplashForm, nullptr);
    TfrmSplashForm& s = *frmSplashForm;
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.paintedSinceShown()); // painted at once, the message loop not running yet
    EXPECT_FALSE(s.isModal());
    EXPECT_EQ(s.size(), QSize(393, 309));
    EXPECT_TRUE(s.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(s.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The pictures painted at build time fit their labels.
    EXPECT_EQ(s.imgBackground->pixmap().size(), s.imgBackground->size());
    EXPECT_EQ(s.imgTitle->pixmap().size(), s.imgTitle->size());
    EXPECT_FALSE(s.lblNotice1->text().isEmpty());
    EXPECT_FALSE(s.lblNotice2->text().isEmpty());
    EXPECT_EQ(s.lblNotice1->font().pixelSize(), 9);

    // A second creation keeps the one form.
    fnCreateAndShowSplash();
    EXPECT_EQ(frmSplashForm, &s);
    fnRepaintSplash();

    QPointer<TfrmSplashForm> alive(frmSplashForm);
    fnFreeSplash();
    EXPECT_EQ(frmSplashForm, nullptr);
    EXPECT_TRUE(alive.isNull());
    // Nothing left to free or paint.
    fnFreeSplash();
    fnRepaintSplash();
    fnSetResourceModule(module);
}

} // namespace
