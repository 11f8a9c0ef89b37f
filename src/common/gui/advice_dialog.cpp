#include "common/gui/advice_dialog.h"

#include "common/settings.h"
#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>

namespace {

constexpr int kClientWidth = 418;
constexpr int kClientHeight = 177;
constexpr int kDesignPixelHeight = 11; // "Tahoma" 8 point on the screens the form was drawn for

QWidget* addPicturePage(QStackedWidget* notebook, const QString& name, QStyle* style)
{
    auto* page = new QWidget(notebook);
    page->setObjectName(name);
    auto* picture = new QLabel(page);
    picture->setGeometry(0, 0, notebook->width(), notebook->height());
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int iconSize = 48;
    picture->setPixmap(style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    notebook->addWidget(page);
    return page;
}

// A lone CR is a line break in the program's texts; CRLF stays one break.
std::string normaliseLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

TfrmMsgAdvice::TfrmMsgAdvice(QWidget* owner) : C_TAdvancedForm(owner)
{
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setPixelSize(kDesignPixelHeight);
    setFont(designFont);
    setFixedSize(kClientWidth, kClientHeight);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(6, 6, 65, 81);
    addPicturePage(Notebook1, QStringLiteral("Color"), style());
    addPicturePage(Notebook1, QStringLiteral("640x480"), style());

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(83, 10, 326, 97);
    lblMessage->setWordWrap(true);
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkNotDisplay = new QCheckBox(QStringLiteral("&Don't show this message box again"), this);
    chkNotDisplay->setObjectName(QStringLiteral("chkNotDisplay"));
    chkNotDisplay->move(11, 116);
    chkNotDisplay->adjustSize();

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(168, 147, 97, 22);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMsgAdvice::btnOKClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_ApplyFontMode();
}

void TfrmMsgAdvice::setMessage(const std::string& text)
{
    lblMessage->setText(platform::fromCp1252(normaliseLineBreaks(text)));
}

void TfrmMsgAdvice::setPage(int page)
{
    if (page >= 0 && page < Notebook1->count())
        Notebook1->setCurrentIndex(page);
}

bool TfrmMsgAdvice::notDisplayChecked() const
{
    return chkNotDisplay->isChecked();
}

void TfrmMsgAdvice::btnOKClick()
{
    accept();
}

void TfrmMsgAdvice::done(int result)
{
    // Hidden and the owner repainted at once, so the table under the dialog is restored.
    QDialog::done(result);
    if (owner() != nullptr)
        owner()->repaint();
}

bool fnShowAdvice(const std::string& text, const std::string& key, int page, QWidget* owner)
{
    if (fnOpenConfig().readString(kSectionShowMessages, key, "Y") == "N")
        return false;
    TfrmMsgAdvice form(owner);
    form.setMessage(text);
    form.setPage(page);
    form.exec();
    if (form.notDisplayChecked())
        fnConfigWriteString(kSectionShowMessages, key, "N");
    return true;
}
