#include "ScreenshotSheet.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

ScreenshotSheet::ScreenshotSheet(QWidget* main, const QColor& backdrop, int margin)
    : m_main(main)
    , m_backdrop(backdrop)
    , m_margin(margin)
{
}

void ScreenshotSheet::addWindow(QWidget* window)
{
    m_windows << window;
}

QString ScreenshotSheet::folder()
{
    return QStringLiteral(NORVA_SCREENSHOT_DIR);
}

QImage ScreenshotSheet::render(qreal ratio) const
{
    if (m_prepare)
        m_prepare();
    // The sheet covers the main window and every added window.
    const QPoint origin = m_main->mapToGlobal(QPoint(0, 0));
    QRect area(origin, m_main->size());
    for (QWidget* w : m_windows)
        area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    area.adjust(-m_margin, -m_margin, m_margin, m_margin);

    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(m_backdrop);
    QPainter painter(&image);
    const QPoint offset = origin - area.topLeft();
    // A window's mask cuts it as the screen does (a skinned window's margin without a compositing manager).
    // render() puts the top-left corner of the region it draws at the offset.
    const auto draw = [&painter](QWidget* w, const QPoint& at) {
        const QRegion mask = w->mask();
        w->render(&painter, at + mask.boundingRect().topLeft(), mask, QWidget::DrawChildren);
    };
    draw(m_main, offset);
    for (QWidget* w : m_windows)
        draw(w, w->mapToGlobal(QPoint(0, 0)) - area.topLeft());
    return image;
}

QImage ScreenshotSheet::save(const QString& name) const
{
    QDir().mkpath(folder());
    const QImage one = render(1);
    one.save(QDir(folder()).filePath(name + QStringLiteral(".png")), "PNG");
    render(2).save(QDir(folder()).filePath(name + QStringLiteral("@2x.png")), "PNG");
    return one;
}
