#include "FormatItem.h"

#include "FocusMark.h"
#include "FormatNames.h"
#include "QImageButton.h"
#include "QSkinImage.h"
#include "ui_FormatItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

const QColor kCaption(228, 228, 228);

} // namespace

FormatItem::FormatItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FormatItem)
{
    ui->setupUi(this);
    qRegisterMetaType<QFormatItemState>("QFormatItemState");
    // A grid's tiles share one decoded picture.
    m_background = QSkinImage::loadPixmap(QSkinImage::resource(QStringLiteral("/image/Format_Dlg/format_item.png")));
    ui->m_btnSet->setBtnImage(QSkinImage::resource(QStringLiteral("/image/Format_Dlg/btn_settings.png")));
    ui->m_btnSet->hide();
    QFont font = ui->m_labName->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    ui->m_labName->setFont(font);
    // The caption is light grey whatever the form set, in every colour group.
    QPalette palette = ui->m_labName->palette();
    palette.setBrush(QPalette::WindowText, kCaption);
    ui->m_labName->setPalette(palette);
    // Presses on the caption belong to the tile.
    ui->m_labName->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ui->m_btnSet, SIGNAL(clicked()), this, SLOT(OnBtnSet()));
    placeChildren();
}

FormatItem::~FormatItem()
{
    delete ui;
}

void FormatItem::setIcon(const QString& name)
{
    m_iconFile = QStringLiteral("icon_%1.png").arg(name);
    m_iconPath = QSkinImage::resource(QStringLiteral("/image/Format/") + m_iconFile);
    m_icon = QSkinImage::loadPixmap(m_iconPath);
    update();
}

void FormatItem::setItemName(const QString& title)
{
    m_title = title;
    retranslate();
}

void FormatItem::retranslate()
{
    ui->m_labName->setText(FormatNames::shown(m_title));
}

QWidget* FormatItem::settingsButton() const
{
    return ui->m_btnSet;
}

void FormatItem::setHiddenSet(bool hidden)
{
    m_hideSettings = hidden;
    // Shown only on the selected tile, so a refilled grid shows no button before a selection.
    ui->m_btnSet->setVisible(!hidden && m_state == FormatItemSelected);
}

void FormatItem::showSettingsFor(QFormatItemState state)
{
    if (!m_hideSettings)
        ui->m_btnSet->setVisible(state == FormatItemSelected);
}

void FormatItem::setItemState(QFormatItemState state)
{
    m_state = state;
    showSettingsFor(state);
    repaint();
}

void FormatItem::OnBtnSet()
{
    emit emitOnSet(m_id);
}

void FormatItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        choose();
}

void FormatItem::choose()
{
    if (m_state == FormatItemSelected)
        return;
    m_state = FormatItemSelected;
    showSettingsFor(m_state);
    emit emitItemPress(m_category, m_id, false);
    repaint();
}

void FormatItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit emitItemDoubleClick();
}

void FormatItem::enterEvent(QEvent*)
{
    if (m_state == FormatItemSelected)
        return;
    m_state = FormatItemHover;
    repaint();
}

void FormatItem::leaveEvent(QEvent*)
{
    if (m_state == FormatItemSelected)
        return;
    m_state = FormatItemNormal;
    repaint();
}

void FormatItem::resizeEvent(QResizeEvent*)
{
    placeChildren();
}

void FormatItem::placeChildren()
{
    // The settings button's top-right corner sits 5 px inside the tile's; the caption is a band
    // along the foot.
    ui->m_btnSet->move(width() - 5 - ui->m_btnSet->width(), 5);
    ui->m_labName->setGeometry(0, height() - 20 - 2, width(), 20);
}

QRect FormatItem::frameOf(int stripPixelWidth, int stripPixelHeight, int state)
{
    const int fw = stripPixelWidth / 4;
    // The fourth frame is never shown; an unknown state draws the first.
    const int frame = state == FormatItemHover ? 1 : (state == FormatItemSelected ? 2 : 0);
    return QRect(frame * fw, 0, fw, stripPixelHeight);
}

void FormatItem::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(rect(), m_background, frameOf(m_background.width(), m_background.height(), m_state));
    placeChildren();
    if (!m_icon.isNull()) {
        QPixmap icon = m_icon.scaled(74, 74, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(2);
        painter.drawPixmap((width() - icon.width() / 2) / 2, 8, icon);
    }
    // The grid's key cursor, while the grid holds the focus: just inside the frame, so that on the
    // selected tile it shows beside the skin's blue edge rather than on it.
    if (FocusMark::shown(this))
        FocusMark::draw(painter, QRectF(rect()).adjusted(3, 3, -3, -3), 3);
}
