#pragma once

#include "QFormatItemState.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class Ui_FormatItem;

// One format tile: the format's icon and title over a frame that shows normal, hover or selected,
// and (on the selected tile of the Encoding grid) a settings button in its top-right corner.
class FormatItem : public QWidget
{
    Q_OBJECT

public:
    explicit FormatItem(QWidget* parent = nullptr);
    ~FormatItem() override;

    void setId(const QString& id) { m_id = id; }
    QString getItemID() const { return m_id; }
    void setIcon(const QString& name);
    QString getIcon() const { return m_iconPath; }
    // The list's name (its key); the tile shows it in the chosen language.
    void setItemName(const QString& title);
    QString getItemName() const { return m_title; }
    void retranslate();
    void setCategories(const QString& category) { m_category = category; }
    QString getCategories() const { return m_category; }
    void setExtName(const QString& ext) { m_ext = ext; }
    void setHiddenSet(bool hidden);
    void setItemState(QFormatItemState state);
    QFormatItemState getItemState() const { return m_state; }
    // What a press of the left button does: the tile becomes the selected one and says so; nothing
    // when it already is.
    void choose();
    // The settings button, shown on the selected tile of the Encoding grid.
    QWidget* settingsButton() const;

    // Source columns of the background strip for a state: the frame's x and width, in pixels.
    static QRect frameOf(int stripPixelWidth, int stripPixelHeight, int state);

signals:
    void emitItemPress(const QString& category, const QString& id, bool fromCode);
    void emitItemDoubleClick();
    void emitOnSet(const QString& id);

public slots:
    void OnBtnSet();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();
    void showSettingsFor(QFormatItemState state);

    Ui_FormatItem* ui;
    QString m_iconFile;
    QPixmap m_icon;
    QPixmap m_background;
    QString m_iconPath;
    QString m_category;
    QString m_title;
    QString m_ext;
    QString m_id;
    QFormatItemState m_state = FormatItemNormal;
    bool m_hideSettings = false;
};
