/*
 * Builds scenes for screenshots: host widgets with captions and buttons, sample pictures and sound
 * data, and a step that saves a sheet and checks the result. Nothing is rendered while a scene is
 * put together; shoot() leaves that to ScreenshotSheet. Child widgets belong to the parent passed
 * in, while the widget from stage() has no parent and is left to the caller. Sample data depends
 * only on its arguments, so repeated runs draw the same content.
 */
#include "ScreenshotStage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <QtEndian>
#include <QtTest/QTest>

#include <cmath>

#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "ScreenshotSheet.h"
#include "WindowTranslucency.h"

namespace ScreenshotStage {

QString res(const char* path)
{
    return QSkinImage::resource(QString::fromLatin1(path));
}

void composited()
{
    WindowTranslucency::setAnswer(true);
}

// Saves the leftmost of four equal cells as a picture of its own: a strip 320 pixels wide gives a
// cell of 80. The static folder lasts until the program ends, so the returned path stays usable,
// but a repeated name overwrites the earlier cell.
QString normalCell(const char* strip, const QString& name)
{
    static QTemporaryDir cells;
    const QImage image(res(strip));
    const QString path = cells.filePath(name);
    image.copy(0, 0, image.width() / 4, image.height()).save(path, "PNG");
    return path;
}

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

QWidget* stage(const QSize& size)
{
    auto* w = new QWidget;
    w->setWindowFlags(Qt::FramelessWindowHint);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kBody);
    w->setPalette(palette);
    w->setGeometry(40, 40, size.width(), size.height());
    return w;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    label->setPalette(palette);
    label->setGeometry(x, y, width, 16);
    return label;
}

QTextImageButton* textButton(QWidget* parent, const QString& text, int x, int y)
{
    auto* b = new QTextImageButton(parent);
    b->setBtnImageAndText(res("/image/Common_bg/btn_common2.png"), text, 12);
    b->setTextColor(kButtonText, kButtonText, kButtonText, QColor(150, 150, 150));
    b->move(x, y);
    return b;
}

// A failed QVERIFY returns from this function only; the calling test is marked as failed but runs
// on. The doubled picture is checked through its file, since save() returns just the ratio-1
// image.
void shoot(const ScreenshotSheet& sheet, const QString& name)
{
    const QImage image = sheet.save(name);
    QVERIFY(!image.isNull());
    QVERIFY(QFileInfo(QDir(ScreenshotSheet::folder()).filePath(name + "@2x.png")).size() > 0);
}

QWidget* lightPanel(QWidget* parent, const QRect& geometry)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(214, 214, 214));
    palette.setColor(QPalette::WindowText, QColor(31, 31, 31));
    panel->setPalette(palette);
    panel->setGeometry(geometry);
    return panel;
}

// Lays 16-bit samples behind a 44-byte header in which only the two tags and the data length are
// set. For 100 samples the length is 200 and the whole block 244 bytes.
QByteArray waveBlock(int samples, double loudness)
{
    QByteArray data(44, '\0');
    data.replace(0, 4, "RIFF");
    data.replace(36, 4, "data");
    qToLittleEndian<quint32>(quint32(samples * 2), data.data() + 40);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / samples;
        // The envelope stays between 0.15 and 1, so a loudness of up to 1 peaks at 32000 and fits
        // a qint16.
        const double envelope
            = 0.15 + 0.85 * std::pow(std::sin(3.14159 * t), 2) * (0.6 + 0.4 * std::sin(19 * t));
        const qint16 value = qint16((i % 2 ? -1 : 1) * 32000 * loudness * envelope);
        char bytes[2];
        qToLittleEndian<qint16>(value, bytes);
        data.append(bytes, 2);
    }
    return data;
}

// The index shifts the colours and moves the sun, from (60, 40) at 0 to (160, 85) at 5. Keep it
// from 0 to 16: at 17 the lower sky's saturation reaches 256, beyond the HSV limit of 255.
QImage filmPicture(int index)
{
    QImage image(320, 180, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv(210 - index * 6, 140, 230 - index * 12));
    sky.setColorAt(1, QColor::fromHsv(30, 120 + index * 8, 240 - index * 6));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 120));
    p.drawEllipse(QPointF(60 + index * 20, 40 + index * 9), 16, 16);
    p.setBrush(QColor(46, 86 - index * 3, 52));
    QPainterPath hills;
    hills.moveTo(0, 180);
    hills.lineTo(0, 120);
    hills.cubicTo(80, 90, 160, 150, 240, 110);
    hills.cubicTo(280, 95, 300, 105, 320, 100);
    hills.lineTo(320, 180);
    p.drawPath(hills);
    return image;
}

// An empty name keeps the source texts and counts as success. The application stores only a
// pointer, so the caller's translator must live as long as its texts are wanted.
bool installLanguage(QTranslator& translator, const QString& name)
{
    if (name.isEmpty())
        return true;
    return translator.load(
               QCoreApplication::applicationDirPath() + "/../Resources/Language/FreeSnipwell_" + name + ".qm")
        && QCoreApplication::installTranslator(&translator);
}

} // namespace ScreenshotStage
