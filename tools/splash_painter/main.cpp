// The splash form's two pictures, painted at build time: the splash shows before the resource
// library is loaded, so they are compiled into the program, and painting them there cost the
// start-up a few milliseconds of text and gradients.
//
//   splash_painter FOLDER    writes FOLDER/background.rgb and FOLDER/title.rgb
//
// Each file holds the picture's 32-bit pixels (QImage::Format_RGB32), row after row, at the size
// of its label on the form: the program wraps them without decoding anything.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The sizes of the form's picture labels (app/splash_form.cpp).
constexpr QSize kBackgroundSize(389, 305);
constexpr QSize kTitleSize(339, 126);
const QColor kTableGreen(0, 96, 0);

// The table's green, lit from the middle, with a scatter of faint suit signs.
QImage backgroundPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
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
QImage titlePicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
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

bool writeRaw(const QImage& picture, const QString& path)
{
    QFile file(path);
    const auto bytes = static_cast<qint64>(picture.width()) * picture.height() * 4;
    return picture.bytesPerLine() * picture.height() == bytes && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(picture.constBits()), bytes) == bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_painter FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The program draws its design face with this one (app/main.cpp).
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")) ||
        !writeRaw(backgroundPicture(kBackgroundSize), folder.filePath(QStringLiteral("background.rgb"))) ||
        !writeRaw(titlePicture(kTitleSize), folder.filePath(QStringLiteral("title.rgb")))) {
        std::fprintf(stderr, "splash_painter: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
