/*
 * Gives a popup menu a style object of its own and turns the menu's setters into writes to that
 * style's attribute. Both constructors go through InitMenu, which has to run before any setter,
 * since they all use m_style. Submenus made from a title are of the same class and get their own
 * style, so colours and sizes set on the parent menu are not passed on to them.
 */
#include "QYWMenu.h"

#include "QYWMenuStyle.h"

#include <QFileInfo>

namespace {

// A ratio of 2 halves the size at which the image is laid out: 40 x 20 pixels cover 20 x 10. A
// path that is no file, or a file that cannot be read, gives a null image.
QImage imageAtRatioTwo(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QImage();
    QImage image(path);
    if (!image.isNull())
        image.setDevicePixelRatio(2);
    return image;
}

} // namespace

QYWMenu::QYWMenu(QWidget* parent)
    : QMenu(parent)
{
    InitMenu();
}

QYWMenu::QYWMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    InitMenu();
}

QYWMenu::~QYWMenu()
{
    // The style is a child of this widget: it goes after the widget itself, which may still ask for it.
}

void QYWMenu::InitMenu()
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    QYWMenuStyle* old = m_style;
    m_style = new QYWMenuStyle;
    // setStyle does not take ownership, so the menu is made the parent.
    m_style->setParent(this);
    setStyle(m_style);
    // Deleted only after the new style is in use, so the widget never refers to a destroyed one.
    // Values set on the old style are not carried over.
    delete old;
}

QAction* QYWMenu::addMenu(QYWMenu* menu)
{
    return QMenu::addMenu(menu);
}

// Hides QMenu's function of the same name, which would create a plain QMenu. The new menu is a
// child of this one and is deleted with it.
QYWMenu* QYWMenu::addMenu(const QString& title)
{
    auto* menu = new QYWMenu(title, this);
    QMenu::addAction(menu->menuAction());
    return menu;
}

QYWMenu* QYWMenu::addMenu(const QIcon& icon, const QString& title)
{
    QYWMenu* menu = addMenu(title);
    menu->setIcon(icon);
    return menu;
}

void QYWMenu::setStyleAttribute(QYWMenuStyleAttribute* attribute)
{
    // Copies the values, so the caller keeps its object and later changes to it have no effect
    // here; null is ignored.
    if (attribute)
        *m_style->attribute() = *attribute;
}

QYWMenuStyleAttribute* QYWMenu::styleAttribute() const
{
    return m_style->attribute();
}

QYWMenuStyle* QYWMenu::menuStyle() const
{
    return m_style;
}

void QYWMenu::setBackgroundImage(const QString& path, bool flag)
{
    m_backgroundFlag = flag;
    // An unreadable path clears the earlier background, as the null image replaces it.
    m_style->attribute()->backgroundImage = imageAtRatioTwo(path);
    update();
}

void QYWMenu::setRadioImage(const QString& path)
{
    m_style->attribute()->radioImage = imageAtRatioTwo(path);
}

void QYWMenu::setCheckStateImage(const QString& checked, const QString& unchecked)
{
    m_style->attribute()->checkedImage = imageAtRatioTwo(checked);
    m_style->attribute()->uncheckedImage = imageAtRatioTwo(unchecked);
}

// Like the colour and size setters below, this only stores the value and requests no repaint, so
// an open menu shows it when it next paints.
void QYWMenu::setFrameWidth(int width)
{
    m_style->attribute()->frameWidth = width;
}
void QYWMenu::setFrameColor(const QColor& color)
{
    m_style->attribute()->frameColor = color;
}
void QYWMenu::setAreaColor(const QColor& color)
{
    m_style->attribute()->areaColor = color;
}
void QYWMenu::setItemColor(const QColor& color)
{
    m_style->attribute()->itemColor = color;
}
void QYWMenu::setItemTextColor(const QColor& color)
{
    m_style->attribute()->itemTextColor = color;
}
void QYWMenu::setItemSelectColor(const QColor& color)
{
    m_style->attribute()->itemSelectColor = color;
}
void QYWMenu::setItemTextSelectColor(const QColor& color)
{
    m_style->attribute()->itemTextSelectColor = color;
}
// The colour is stored for items that are not enabled; setItemTextEabledColor does the same for
// their text.
void QYWMenu::setItemEabledColor(const QColor& color)
{
    m_style->attribute()->itemNotEnabledColor = color;
}
void QYWMenu::setItemTextEabledColor(const QColor& color)
{
    m_style->attribute()->itemTextNotEnabledColor = color;
}
void QYWMenu::setSeparatorColor(const QColor& color)
{
    m_style->attribute()->separatorColor = color;
}
void QYWMenu::setItemWidth(int width)
{
    m_style->attribute()->itemWidth = width;
}
void QYWMenu::setItemHeight(int height)
{
    m_style->attribute()->itemHeight = height;
}

bool QYWMenu::event(QEvent* event)
{
    // Bypasses QMenu::event, and with it extras such as tool tips of actions. Paint, mouse and key
    // events still reach QMenu's handlers, because QWidget::event calls them virtually.
    return QWidget::event(event);
}
