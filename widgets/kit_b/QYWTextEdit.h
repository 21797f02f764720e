#pragma once

#include "QYWBaseRectImageDraw.h"

#include <QMargins>
#include <QWidget>

class QTextEdit;

// The kit's text edit: a QTextEdit inside margins over a nine-grid skin image.
class QYWTextEdit : public QWidget, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    explicit QYWTextEdit(QWidget* parent = nullptr);
    ~QYWTextEdit() override;

    // The skin; when it loads, the inner edit becomes transparent and borderless.
    bool setBackgroundImage(const QString& path);
    void setEditMargins(int left, int top, int right, int bottom);
    void setEditMargins(const QMargins& margins);
    QMargins editMargins() const;
    QTextEdit* textEdit() const;

signals:
    void textChanged(const QString& text);

public slots:
    void textEditChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeEdit();

    qint16 m_margins[4] = { 0, 0, 0, 0 };
    QTextEdit* m_edit = nullptr;
};
