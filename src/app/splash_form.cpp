#include "app/splash_form.h"

#include "app/form_parts.h"
#include "engine/lifecycle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TfrmSplashForm* frmSplashForm = nullptr;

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
const QColor kTableGreen(0, 96, 0);

// The table's green, lit from the middle, with a scatter of faint suit signs.
QPixmap backgroundPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(QPointF(size.width() / 2.0, size.height() * 0.4), size.width() * 0.7);
    light.setColorAt(0, QColor(0, 140, 40));
    light.setColorAt(1, QColor(0, 60, 10));
    p.fillRect(picture.rect(), light);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 28));
    const QString suits = QStringLiteral("\u2660\u2665\u2666\u2663");
    int k = 0;
    for (int y = 14; y < size.height(); y += 38)
        for (int x = (y / 38) % 2 ? 8 : 30; x < size.width(); x += 44)
            p.drawText(QPointF(x, y + 16), suits.at(k++ % suits.size()));
    return picture;
}

// One card of the title's fan.
void card(QPainter& p, QPointF pivot, double angle, const QString& rank, const QString& suit, bool red)
{
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    const QRectF face(-20, -62, 40, 56);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(face, 4, 4);
    p.setPen(red ? QColor(200, 0, 0) : Qt::black);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(face.left() + 3, face.top() + 2, 16, 14), Qt::AlignLeft, rank);
    f.setPixelSize(24);
    p.setFont(f);
    p.drawText(face, Qt::AlignCenter, suit);
    p.restore();
}

// The program's title: a fan of cards and the name, on white.
QPixmap titlePicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF pivot(58, size.height() - 22);
    card(p, pivot, -26, QStringLiteral("K"), QStringLiteral("\u2663"), false);
    card(p, pivot, -4, QStringLiteral("Q"), QStringLiteral("\u2665"), true);
    card(p, pivot, 18, QStringLiteral("A"), QStringLiteral("\u2660"), false);

    QFont name(QStringLiteral("Tahoma"));
    name.setPixelSize(34);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kTableGreen);
    const QRectF text(112, 20, size.width() - 120, 44);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tornvale"));
    name.setPixelSize(26);
    p.setFont(name);
    p.setPen(QColor(160, 0, 0));
    p.drawText(QRectF(text.left(), text.bottom() - 2, text.width(), 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("2001"));
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(text.left(), text.bottom() + 34, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Patience card games"));
    return picture;
}

QLabel* noticeLine(QWidget* band, const char* name, const QString& text, int y)
{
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
    imgTitle = fnAddLabel(pnlTitle, "imgTitle", QString(), 1, 1, kTitleWidth - 2, kTitleHeight - 2);

    pnlNotice = new QFrame(pnlFrame);
    pnlNotice->setObjectName(QStringLiteral("pnlNotice"));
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
    lblNotice2 = noticeLine(pnlNotice, "lblNotice2", QStringLiteral("Starting up, one moment please..."), 17);

    FormCreate();
    fnCentreOnScreen(this);
    m_ApplyFontMode();
}

void TfrmSplashForm::FormCreate()
{
    imgBackground->setPixmap(backgroundPicture(imgBackground->size()));
    imgTitle->setPixmap(titlePicture(imgTitle->size()));
}

void TfrmSplashForm::showEvent(QShowEvent* event)
{
    C_TAdvancedForm::showEvent(event);
    FormShow();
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
    frmSplashForm->hide();
    delete frmSplashForm;
    frmSplashForm = nullptr;
}
