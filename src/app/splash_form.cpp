/*
 * Builds the fixed-size startup window, a raised frame over a background picture with a title
 * panel and a black band of two notice lines, and manages its single instance. The constructor
 * lays out the child widgets first; only then does FormCreate load the pictures, because each is
 * checked against the size its label already has. The free functions at the end share
 * frmSplashForm as the one owner of the form and do nothing when its state does not suit the call.
 */
#include "app/splash_form.h"

#include "app/form_parts.h"
#include "engine/lifecycle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QImage>
#include <QPixmap>
#include <QResource>

TfrmSplashForm* frmSplashForm = nullptr;

// The pictures are painted at build time (tools/splash_painter) and compiled in.
static void initSplashPictures()
{
    // Qt's macro cannot be used inside a namespace, so this function stands outside the unnamed
    // one below.
    Q_INIT_RESOURCE(splash);
}

namespace {

constexpr int kClientWidth = 393;
constexpr int kClientHeight = 309;
constexpr int kFrameWidth = 2;
constexpr int kNoticeBandHeight = 34;
constexpr int kNoticePixelHeight = 9; // 7 point
constexpr int kTitleLeft = 26;
constexpr int kTitleTop = 72;
constexpr int kTitleWidth = kClientWidth - 2 * kTitleLeft;
constexpr int kTitleHeight = 128;

// A picture compiled in as the raw 32-bit pixels of its label's size; none when they do not fit.
QPixmap compiledPicture(const QString& path, QSize size)
{
    const QByteArray pixels = QResource(path).uncompressedData();
    // The title label is 339 by 126, so its data must be exactly 170856 bytes. A resource that is
    // not found gives no bytes and ends here too, leaving the label empty.
    if (pixels.size() != static_cast<qsizetype>(size.width()) * size.height() * 4)
        return {};
    // QImage does not copy a buffer handed to it, so pixels must outlive picture. Rows follow each
    // other without padding, hence the stride of width times 4.
    const QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                         size.width() * 4, QImage::Format_RGB32);
    return QPixmap::fromImage(picture);
}

QLabel* noticeLine(QWidget* band, const char* name, const QString& text, int y)
{
    // Needs the band's final width: 8 pixels stay free on either side, so a band of 389 gives a
    // label of 373.
    QLabel* label = fnAddLabel(band, name, text, 8, y, band->width() - 16, 13);
    QFont f = label->font();
    f.setPixelSize(kNoticePixelHeight);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

} // namespace

TfrmSplashForm::TfrmSplashForm() : C_TAdvancedForm(nullptr)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    fnSetupSmallForm(this, "frmSplashForm", kClientWidth, kClientHeight);

    pnlFrame = new QFrame(this);
    pnlFrame->setObjectName(QStringLiteral("pnlFrame"));
    pnlFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlFrame->setLineWidth(kFrameWidth);
    pnlFrame->setGeometry(0, 0, kClientWidth, kClientHeight);

    const QRect inside(kFrameWidth, kFrameWidth, kClientWidth - 2 * kFrameWidth,
                       kClientHeight - 2 * kFrameWidth);
    // Created before the title and notice panels, so these later siblings are stacked above the
    // picture.
    imgBackground = fnAddLabel(pnlFrame, "imgBackground", QString(), inside.x(), inside.y(), inside.width(),
                               inside.height());
    imgBackground->setScaledContents(true);

    pnlTitle = new QFrame(pnlFrame);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameStyle(QFrame::Box | QFrame::Plain);
    pnlTitle->setGeometry(kTitleLeft, kTitleTop, kTitleWidth, kTitleHeight);
    pnlTitle->setAutoFillBackground(true);
    QPalette white = pnlTitle->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0, 60, 10));
    pnlTitle->setPalette(white);
    // Inset by one pixel on each side, so that the panel's box line, drawn in its WindowText
    // colour, stays visible around the picture.
    imgTitle = fnAddLabel(pnlTitle, "imgTitle", QString(), 1, 1, kTitleWidth - 2, kTitleHeight - 2);

    pnlNotice = new QFrame(pnlFrame);
    pnlNotice->setObjectName(QStringLiteral("pnlNotice"));
    // QRect::bottom() is the last row inside, here 306, so the band starts at 306 + 1 - 34 = 273
    // and ends just above the frame.
    pnlNotice->setGeometry(inside.x(), inside.bottom() + 1 - kNoticeBandHeight, inside.width(),
                           kNoticeBandHeight);
    pnlNotice->setAutoFillBackground(true);
    QPalette black = pnlNotice->palette();
    black.setColor(QPalette::Window, Qt::black);
    pnlNotice->setPalette(black);
    lblNotice1 = noticeLine(pnlNotice, "lblNotice1",
                            QStringLiteral("%1 %2 - patience card games for one player.")
                                .arg(QLatin1String(kProgramTitle), QLatin1String(kProgramVersion)),
                            4);
    // The first line covers rows 4 to 16 of the band, so this one starts at 17.
    lblNotice2 = noticeLine(pnlNotice, "lblNotice2", QStringLiteral("Starting up, one moment please..."), 17);

    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

void TfrmSplashForm::FormCreate()
{
    initSplashPictures();
    imgBackground->setPixmap(compiledPicture(QStringLiteral(":/splash/background.rgb"), imgBackground->size()));
    imgTitle->setPixmap(compiledPicture(QStringLiteral(":/splash/title.rgb"), imgTitle->size()));
}

void TfrmSplashForm::showEvent(QShowEvent* event)
{
    // Cleared before the base class and FormShow run, so that a paint they cause is counted for
    // this showing.
    paintedSinceShown_ = false;
    C_TAdvancedForm::showEvent(event);
    FormShow();
}

void TfrmSplashForm::paintEvent(QPaintEvent* event)
{
    paintedSinceShown_ = true;
    C_TAdvancedForm::paintEvent(event);
}

bool TfrmSplashForm::event(QEvent* e)
{
    const bool handled = C_TAdvancedForm::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TfrmSplashForm::FormShow()
{
    repaint();
}

void TfrmSplashForm::FormActivate()
{
    repaint();
}

void fnCreateAndShowSplash()
{
    if (frmSplashForm != nullptr)
        return;
    frmSplashForm = new TfrmSplashForm();
    frmSplashForm->show();
    // Where the window system has shown it at once, its showing has painted it already.
    if (!frmSplashForm->paintedSinceShown())
        frmSplashForm->repaint();
}

void fnRepaintSplash()
{
    if (frmSplashForm != nullptr)
        frmSplashForm->repaint();
}

void fnFreeSplash()
{
    if (frmSplashForm == nullptr)
        return;
    // Clearing the pointer afterwards turns later repaint and free calls into no-ops and lets a
    // new splash be created.
    frmSplashForm->hide();
    delete frmSplashForm;
    frmSplashForm = nullptr;
}
