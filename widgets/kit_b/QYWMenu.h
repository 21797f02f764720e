/*
 * Declares a popup menu that keeps its look in a QYWMenuStyleAttribute record and its drawing in a
 * QYWMenuStyle, so the setters here describe single values of that look and the painting stays out
 * of the class. The style and the record are only forward-declared, which is enough for the
 * pointers used here; code that reads their members must include their own headers.
 */
#pragma once

#include <QMenu>

class QYWMenuStyle;
class QYWMenuStyleAttribute;

// The kit's popup menu: frameless and translucent, drawn entirely by its own proxy style from one look
// record.
class QYWMenu : public QMenu
{
    Q_OBJECT

public:
    explicit QYWMenu(QWidget* parent = nullptr);
    QYWMenu(const QString& title, QWidget* parent = nullptr);
    ~QYWMenu() override;

    // Declaring addMenu here hides QMenu's overloads of that name for calls made through a
    // QYWMenu. QMenu's are not virtual, so a call through a QMenu pointer still reaches QMenu's
    // version.
    QAction* addMenu(QYWMenu* menu);
    QYWMenu* addMenu(const QString& title);
    QYWMenu* addMenu(const QIcon& icon, const QString& title);

    void setStyleAttribute(QYWMenuStyleAttribute* attribute);
    QYWMenuStyleAttribute* styleAttribute() const;
    QYWMenuStyle* menuStyle() const;
    // The frame image; null when the file cannot be read.
    void setBackgroundImage(const QString& path, bool flag);
    void setRadioImage(const QString& path);
    void setCheckStateImage(const QString& checked, const QString& unchecked);
    void setFrameWidth(int width);
    void setFrameColor(const QColor& color);
    void setAreaColor(const QColor& color);
    void setItemColor(const QColor& color);
    void setItemTextColor(const QColor& color);
    void setItemSelectColor(const QColor& color);
    void setItemTextSelectColor(const QColor& color);
    void setItemEabledColor(const QColor& color);
    void setItemTextEabledColor(const QColor& color);
    void setSeparatorColor(const QColor& color);
    void setItemWidth(int width);
    void setItemHeight(int height);
    void InitMenu();

protected:
    bool event(QEvent* event) override;

private:
    QYWMenuStyle* m_style = nullptr;
    bool m_backgroundFlag = false;
};
