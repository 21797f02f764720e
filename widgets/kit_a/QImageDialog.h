#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

// A dialog painted with one unscaled ratio-2 image and dragged by a band just under its top edge.
class QImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QImageDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QImageDialog() override;

    // Fixes the dialog to the image's logical size; false for an unreadable file, which changes nothing.
    bool SetImageBackgroud(const QString& path);
    static QString GetApplicationPath();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage* m_background = nullptr;
    bool m_movable = true;
    QPoint m_pressOffset;
    bool m_pressed = false;
    static QString s_strAppPath;
};
