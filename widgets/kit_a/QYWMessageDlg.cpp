/*
 * Lays out and paints a frameless, translucent message box. The setters only store text, style
 * word and position; showEvent turns them into geometry in a fixed order, because each step reads
 * what an earlier one computed: fonts, message and window rectangles, captions and icon, widget
 * geometry, then button positions. paintEvent draws from those stored results, and the button
 * slots pick the result code from the same style word.
 */
#include "QYWMessageDlg.h"

#include "OpaqueSkinFrame.h"
#include "QFrameResizer.h"
#include "QMessageLayout.h"
#include "QSkinImage.h"
#include "ui_QYWMessageDlg.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The title band of the message skin (pic/bg_msg.png): the title, its icon and the close button are
// centred on it.
const int kTitleBandTop = 4;
const int kTitleBandHeight = 22;
// Centres the title icon in the band: its top lands at 4 + (22 - 16) / 2 = 7.
const int kTitleIconSize = 16;

// Centres on the full screen area, not the available one; without a primary screen the rectangle
// stays at 0,0.
QRect centredOnScreen(const QSize& size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect rect(QPoint(0, 0), size);
    if (screen)
        rect.moveCenter(screen->geometry().center());
    return rect;
}

} // namespace

QYWMessageDlg::QYWMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , ui(new Ui_QYWMessageDlg)
    , m_title(tr("Marloven Snipwell"))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (setBackgroundImage(QSkinImage::resource(QStringLiteral("/pic/bg_msg.png")))) {
        m_defaultRect = QRect(0, 0, QMessageLayout::kDefaultWidth, QMessageLayout::kDefaultHeight);
        // One pixel larger each way than the default size; InitMessageRect replaces it only when
        // the computed layout has another size.
        m_windowRect = centredOnScreen(m_defaultRect.size() + QSize(1, 1));
    }
    const QPixmap titleIcon
        = QSkinImage::loadPixmap(QSkinImage::resource(QStringLiteral("/pic/msg_title_icon.png")));
    // The pointer stays null when the icon does not load, and paintEvent then skips it.
    if (!titleIcon.isNull())
        m_titleIcon = new QPixmap(titleIcon);
    InitConnects();
}

// The pixmaps are not QObjects, so no parent frees them. The ui object holds only pointers to the
// child widgets, which Qt deletes with the dialog.
QYWMessageDlg::~QYWMessageDlg()
{
    delete ui;
    delete m_titleIcon;
    delete m_icon;
}

// This method is public, so it may run again after the constructor: UniqueConnection keeps a
// second call from making one click fire a slot twice.
void QYWMessageDlg::InitConnects()
{
    connect(ui->m_btnOk, SIGNAL(clicked()), this, SLOT(OnBtnOk()), Qt::UniqueConnection);
    connect(ui->m_btnCancel, SIGNAL(clicked()), this, SLOT(OnBtnCancel()), Qt::UniqueConnection);
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(OnBtnCancel()), Qt::UniqueConnection);
}

// The skin is repainted at once, and only after a successful load.
bool QYWMessageDlg::setBackgroundImage(const QString& path)
{
    if (!m_background.load(path))
        return false;
    repaint();
    return true;
}

void QYWMessageDlg::setGridViewInfo(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    m_background.setCorners(topLeft, topRight, bottomLeft, bottomRight);
    repaint();
}

bool QYWMessageDlg::twoButtons() const
{
    return m_style & (OkStop | Restart | YesNo);
}

void QYWMessageDlg::OnBtnOk()
{
    if (m_style & Restart)
        return;
    done(m_style & YesNo ? ResultYes : ResultOk);
}

// The close button ends here as well, so closing a Yes/No box answers ResultNo rather than
// ResultCancel.
void QYWMessageDlg::OnBtnCancel()
{
    done(m_style & YesNo ? ResultNo : ResultCancel);
}

// Needs m_messageFont to be set already. The available height is passed as 0 when there is no
// screen.
void QYWMessageDlg::InitMessageRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() : 0;
    const QMessageLayout::Result layout
        = QMessageLayout::compute(m_message, m_messageFont, m_style & ShowIcon, available);
    m_messageRect = layout.message;
    // Recentres only on a change of size; an unchanged size keeps the rectangle it has.
    if (layout.window != m_windowRect.size())
        m_windowRect = centredOnScreen(layout.window);
}

void QYWMessageDlg::InitButton()
{
    QImageButton* close = ui->m_btnClose;
    // Uses m_windowRect because the widget itself gets that geometry only later in showEvent. The
    // button's right edge ends 8 pixels from the window's.
    if (close->setBtnImage(QSkinImage::resource(QStringLiteral("/pic/btn_close.png"))))
        close->move(m_windowRect.width() - close->width() - 8,
            kTitleBandTop + (kTitleBandHeight - close->height()) / 2);
    else
        qWarning() << "QYWMessageDlg: the close button's image did not load";

    QString ok = tr("OK");
    QString cancel = tr("Stop");
    int pixelSize = 12;
    // Restart is tested first, so it decides the captions if both bits are set.
    if (m_style & Restart) {
        ok = tr("Restart");
        cancel = tr("Restart Later");
        pixelSize = 9;
    } else if (m_style & YesNo) {
        ok = tr("YES");
        cancel = tr("NO");
        pixelSize = 9;
    }
    const QString image = QSkinImage::resource(QStringLiteral("/pic/btn_common.png"));
    const QColor text(58, 48, 48);
    for (QTextImageButton* button : { ui->m_btnOk, ui->m_btnCancel }) {
        if (!button->setBtnImageForRect(image, QRect(0, 0, 80, 25)))
            qWarning() << "QYWMessageDlg: the push buttons' image did not load";
        button->setTextColor(text, text, text, text);
        button->setTextPixelSize(pixelSize);
    }
    ui->m_btnOk->setBtnText(ok);
    ui->m_btnCancel->setBtnText(cancel);
}

void QYWMessageDlg::InitIcon()
{
    if (!(m_style & ShowIcon))
        return;
    QString name;
    // The icon is a two-bit number, not separate flags: IconError (0x030) equals IconWarning |
    // IconSuccess, so the masked value must be compared whole.
    switch (m_style & IconMask) {
    case IconWarning:
        name = QStringLiteral("/pic/warning.png");
        break;
    case IconSuccess:
        name = QStringLiteral("/pic/Success.png");
        break;
    case IconError:
        name = QStringLiteral("/pic/error.png");
        break;
    default:
        return;
    }
    const QPixmap icon = QSkinImage::loadPixmap(QSkinImage::resource(name));
    if (icon.isNull())
        return;
    // The old icon is released only once a new one has loaded, so m_icon can outlive the style it
    // was loaded for.
    delete m_icon;
    m_icon = new QPixmap(icon);
}

// Reads width() and height(), so it must run after setGeometry. In a window 360 wide with two
// buttons of 80, cancel starts at 260 and OK at 360 - 80 - 80 - 30 = 170, which leaves a gap of
// 10.
void QYWMessageDlg::SetButtonPos()
{
    const int W = width();
    const int H = height();
    QTextImageButton* ok = ui->m_btnOk;
    QTextImageButton* cancel = ui->m_btnCancel;
    if (twoButtons()) {
        cancel->show();
        ok->move(W - ok->width() - cancel->width() - 30, H - ok->height() - 20);
        cancel->move(W - cancel->width() - 20, H - cancel->height() - 20);
    } else {
        cancel->hide();
        ok->move(W - ok->width() - 25, H - ok->height() - 20);
    }
}

void QYWMessageDlg::showEvent(QShowEvent* event)
{
    // The fonts come first because InitMessageRect measures the message with m_messageFont.
    m_titleFont = font();
    m_titleFont.setFamily(QStringLiteral("Tahoma"));
    m_titleFont.setPixelSize(12);
    m_messageFont = m_titleFont;
    InitMessageRect();
    InitButton();
    InitIcon();
    setGeometry(m_windowRect);
    // An x of -1 means that no position was asked for; otherwise the move overrides the centred
    // place and keeps the size.
    if (m_movePos.x() != -1)
        move(m_movePos);
    m_titleRect = QRect(47, kTitleBandTop, 293, kTitleBandHeight);
    SetButtonPos();
    QDialog::showEvent(event);
}

bool QYWMessageDlg::event(QEvent* event)
{
    // Runs before the base class dispatches the event to showEvent or resizeEvent.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        OpaqueSkinFrame::fit(*this, m_background.image());
    return QDialog::event(event);
}

// Paints from back to front: ground, skin, title, message, icons.
void QYWMessageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OpaqueSkinFrame::paintGround(painter, *this, m_background.image());
    if (!m_background.isNull())
        m_background.drawCorners(painter, size());
    painter.setPen(QColor(245, 245, 245));
    painter.setFont(m_titleFont);
    painter.drawText(m_titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(m_title, Qt::ElideRight, m_titleRect.width()));
    QMessageLayout::draw(painter, m_messageRect, m_message, m_messageFont);
    if (m_titleIcon)
        painter.drawPixmap(18, kTitleBandTop + (kTitleBandHeight - kTitleIconSize) / 2, *m_titleIcon);
    // The style bit is checked too, since m_icon may be left from an earlier show.
    if ((m_style & ShowIcon) && m_icon) {
        // Converts device pixels to logical ones: a 64-pixel icon at ratio 2 takes 32. With the
        // message starting at 90, x is 90 - 32 - 10 = 48.
        const QSize icon = m_icon->size() / m_icon->devicePixelRatio();
        const int x = m_messageRect.left() - icon.width() - 10;
        const int y = m_messageRect.center().y() - icon.height() / 2 + 4;
        painter.drawPixmap(x, y, *m_icon);
    }
}

void QYWMessageDlg::mousePressEvent(QMouseEvent* event)
{
    m_pressOffset = event->globalPos() - geometry().topLeft();
    QDialog::mousePressEvent(event);
}

void QYWMessageDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Only a press in the top 38 or so rows drags the window. move() expects the frame position
    // while the offset was taken from geometry(), so the difference between the two is added back.
    if ((event->buttons() & Qt::LeftButton) && m_pressOffset.y() <= 38)
        move(event->globalPos() - m_pressOffset + pos() - geometry().topLeft());
    QDialog::mouseMoveEvent(event);
}

void QYWMessageDlg::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
}
