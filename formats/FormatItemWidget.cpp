#include "FormatItemWidget.h"

#include "ChoiceKeys.h"
#include "FormatItem.h"
#include "QPlistRead.h"
#include "QSkinImage.h"
#include "StyleScrollBar.h"
#include "TabOrder.h"
#include "ui_FormatItemWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

FormatItemWidget::FormatItemWidget(QWidget* parent)
    : QScrollArea(parent)
    , ui(new Ui_FormatItemWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // One Tab stop for the whole grid: the arrows move a marked cursor over the tiles, five to a row, and
    // Space takes the tile under it as a press on it does.
    m_keys = new ChoiceKeys(this,
        { [this] { return int(m_items.size()); }, [this](int i) -> QWidget* { return m_items.at(i); },
            [this] { return int(m_items.indexOf(m_selected)); }, [this](int i) { m_items.at(i)->choose(); },
            kColumns },
        this);
    // The grid lives on the scrolled widget itself, not on the form's placeholder.
    ui->m_scrollAreaWidget->setLayout(ui->m_Layout);
    ui->m_Layout->setContentsMargins(0, 0, 3, 3);
    ui->m_Layout->setHorizontalSpacing(6);
    ui->m_Layout->setVerticalSpacing(8);
    setFrameStyle(0);
    QPalette palette;
    palette.setBrush(QPalette::Window, QColor(51, 51, 51));
    setPalette(palette);
    // The viewport paints the grid's own colour, not the style's text-field base.
    viewport()->setBackgroundRole(QPalette::Window);

    auto* bar = new StyleScrollBar(this);
    bar->setImageUpallow(QSkinImage::resource(QStringLiteral("/image/ScrollBar/btn_up.png")),
        QSkinImage::resource(QStringLiteral("/image/ScrollBar/btn_up2.png")));
    bar->setImageDownallow(QSkinImage::resource(QStringLiteral("/image/ScrollBar/btn_down.png")),
        QSkinImage::resource(QStringLiteral("/image/ScrollBar/btn_down2.png")));
    setVerticalScrollBar(bar);
}

FormatItemWidget::~FormatItemWidget()
{
    clearItems();
    delete ui;
}

void FormatItemWidget::clearItems()
{
    // A settings button with the focus goes with its tile: the grid keeps the focus, as a tab bar's
    // window keeps it on the tab bar.
    QWidget* const focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    m_selected = nullptr;
    qDeleteAll(m_items);
    m_items.clear();
}

void FormatItemWidget::RefreshItem(const QString& category, QPlistRead* reader, bool hideSettings)
{
    clearItems();
    if (!reader)
        return;
    for (const FormatItemInfo& info : reader->getCategoriesInfoList(category)) {
        auto* item = new FormatItem(this);
        item->setId(info.id);
        item->setIcon(info.icon);
        item->setItemName(info.title);
        item->setCategories(info.category);
        item->setHiddenSet(hideSettings);
        item->setExtName(info.ext);
        connect(item, SIGNAL(emitOnSet(QString)), this, SIGNAL(emitClickBtnSet(QString)));
        connect(item, SIGNAL(emitItemDoubleClick()), this, SIGNAL(emitDoubleClick()));
        AdjustItemPos(item);
    }
    m_keys->tilesChanged();
    // The chosen tile's settings button is the stop after the grid, before the panel it opens and the
    // dialog's buttons, however late the tiles were made.
    QList<QWidget*> order { this };
    for (FormatItem* item : qAsConst(m_items))
        order << item->settingsButton();
    TabOrder::chain(order);
}

void FormatItemWidget::retranslate()
{
    for (FormatItem* item : m_items)
        item->retranslate();
}

void FormatItemWidget::AdjustItemPos(FormatItem* item)
{
    m_items.append(item);
    connect(
        item, SIGNAL(emitItemPress(QString, QString, bool)), this, SLOT(ItemPress(QString, QString, bool)));
    // Left to right, then the next row: tile n lands in column (n - 1) mod 5.
    QVBoxLayout* columns[kColumns]
        = { ui->m_LayoutL1, ui->m_LayoutL2, ui->m_LayoutM, ui->m_LayoutR2, ui->m_LayoutR1 };
    columns[(m_items.size() - 1) % kColumns]->addWidget(item);
}

void FormatItemWidget::ItemPress(const QString& category, const QString& id, bool fromCode)
{
    if (!fromCode)
        emit emitItemPress(category, id);
    auto* from = qobject_cast<FormatItem*>(sender());
    if (m_items.contains(from))
        m_selected = from;
    // A tile pressed with the mouse takes the key cursor along, as in an item view.
    m_keys->tilesChanged();
    for (FormatItem* item : qAsConst(m_items)) {
        if (item != from)
            item->setItemState(FormatItemNormal);
    }
}

void FormatItemWidget::setDefaultItem(const QString& id)
{
    m_selected = nullptr;
    for (FormatItem* item : qAsConst(m_items)) {
        if (item->getItemID() == id)
            m_selected = item;
    }
    m_keys->tilesChanged();
    for (FormatItem* item : qAsConst(m_items))
        item->setItemState(item == m_selected ? FormatItemSelected : FormatItemNormal);
}

QString FormatItemWidget::getSelItemIcon() const
{
    return m_selected ? m_selected->getIcon() : QString();
}

void FormatItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit emitClickFormatWgt();
}

void FormatItemWidget::paintEvent(QPaintEvent*) { }
