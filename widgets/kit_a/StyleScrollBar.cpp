/*
 * Styles a scroll bar through style sheet text alone. The constructor installs the base sheet, and
 * the arrow setters append rules to whatever sheet is set, so rules add up and a later one
 * overrides an earlier one for the same selector.
 */
#include "StyleScrollBar.h"

StyleScrollBar::StyleScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
    setStyleSheet(baseStyleSheet());
}

QString StyleScrollBar::baseStyleSheet()
{
    // The 9-pixel padding at top and bottom leaves room for the 9-pixel arrows.
    return QStringLiteral(
        "QScrollBar:vertical{width:8px;background:rgba(0,0,0,0%);margin:0px,0px,0px,0px;padding-top:9px;"
        "padding-bottom:9px;}QScrollBar::handle:vertical{width:8px;background:rgba(80,80,80,100%); "
        "border-radius:4px;min-height:20;}QScrollBar::handle:vertical:hover{width:8px;background:rgba(104,"
        "104,104,100%); border-radius:4px;min-height:20;}QScrollBar::add-page:vertical,QScrollBar::sub-page:"
        "vertical{background:rgba(0,0,0,10%);border-radius:4px;}");
}

void StyleScrollBar::appendRule(const QString& rule, QString path)
{
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    setStyleSheet(styleSheet() + rule.arg(path));
}

// The sub-line control is the arrow at the top; the hover rule replaces its picture only under the
// pointer.
void StyleScrollBar::setImageUpallow(const QString& normal, const QString& hover)
{
    appendRule(QStringLiteral("QScrollBar::sub-line:vertical{height:9px;width:8px;border-image:url(%1);"
                              "subcontrol-position:top;}"),
        normal);
    appendRule(QStringLiteral("QScrollBar::sub-line:vertical:hover{height:9px;width:8px;border-image:url(%1);"
                              "subcontrol-position:top;}"),
        hover);
}

void StyleScrollBar::setImageDownallow(const QString& normal, const QString& hover)
{
    appendRule(QStringLiteral("QScrollBar::add-line:vertical{height:9px;width:8px;border-image:url(%1);"
                              "subcontrol-position:bottom;}"),
        normal);
    appendRule(QStringLiteral("QScrollBar::add-line:vertical:hover{height:9px;width:8px;border-image:url(%1);"
                              "subcontrol-position:bottom;}"),
        hover);
}
