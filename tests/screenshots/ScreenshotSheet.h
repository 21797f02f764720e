#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

// Renders widgets into build/screenshots/<name>.png (ratio 1) and <name>@2x.png (ratio 2). Translucent
// windows are composed over a plain backdrop with a margin, as a desktop would show them, cut to their
// masks; separate top-level windows (popups) can be added at a position relative to the main one.
class ScreenshotSheet
{
public:
    explicit ScreenshotSheet(QWidget* main, const QColor& backdrop = QColor(96, 104, 112), int margin = 16);

    // A second top-level window drawn over the main one, at its global position.
    void addWindow(QWidget* window);
    // Runs before each of the two renders, for widgets that draw a state only once (the level view).
    void setBeforeRender(std::function<void()> prepare) { m_prepare = std::move(prepare); }
    // Writes both files; returns the ratio-1 image.
    QImage save(const QString& name) const;

    static QString folder();

private:
    QImage render(qreal ratio) const;

    QWidget* m_main;
    QList<QWidget*> m_windows;
    QColor m_backdrop;
    int m_margin;
    std::function<void()> m_prepare;
};
