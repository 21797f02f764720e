/*
 * Shows a modal message with an optional icon and a row of buttons, and returns the code of the
 * button pressed. Construction fills m_option, which supplies the margins, fonts, texts and
 * colours for the later steps. setMessage wraps and measures the text at once, while showEvent
 * loads the icon and sizes the window around text, icon and buttons, so these should be set before
 * the box is shown. resetControlLocation places the buttons, and paintEvent draws icon and message
 * into the rectangles calcBoxRect stored. Measuring and drawing both take their line positions
 * from lineTops, which keeps them in step.
 */
#include "QYWMessageBox.h"

#include "QBaseImageDraw.h"
#include "QProjectConfig.h"
#include "QVeAnyUtiliy.h"
#include "QYWBaseButton.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStringList>

#include <algorithm>

// Shared by the whole class and run in the constructor, so a new callback affects boxes built
// afterwards; null means the options keep their defaults.
QYWMessageBox::OptionCallback QYWMessageBox::s_pMessageBoxOptionCallback = nullptr;

namespace {

const char* const kSkinImage = "/pic/bg_msg.png";
const char* const kButtonImage = "/pic/btn_common.png";
const char* const kCloseImage = "/pic/btn_close.png";

} // namespace

int QYWMessageBox::ShowMessage(
    QWidget* parent, const QString& text, const QString& title, Icon icon, ButtonStyle buttons)
{
    // exec() runs an event loop in which the parent may be destroyed and take the box with it. The
    // QPointer then turns null and the delete below does nothing.
    QPointer<QYWMessageBox> box = new QYWMessageBox(parent);
    if (!title.isEmpty())
        box->setTitle(title);
    // A normal box could end up behind a parent that stays on top. This comes before exec()
    // because changing window flags hides a visible widget.
    if (parent && (parent->windowFlags() & Qt::WindowStaysOnTopHint))
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->setButtonStyle(buttons);
    box->setMessageIcon(icon);
    box->setMessage(text);
    const int result = box->exec();
    delete box;
    return result;
}

void QYWMessageBox::setOptionCallback(OptionCallback callback)
{
    s_pMessageBoxOptionCallback = callback;
}

QYWMessageBox::OptionCallback QYWMessageBox::optionCallback()
{
    return s_pMessageBoxOptionCallback;
}

QString QYWMessageBox::iconFile(int icon)
{
    // An empty result means no icon. calcBoxRect relies on that as well when it decides whether to
    // reserve the icon column.
    switch (icon) {
    case IconWarning:
        return QStringLiteral("/pic/warning.png");
    case IconSuccess:
        return QStringLiteral("/pic/Success.png");
    case IconError:
        return QStringLiteral("/pic/error.png");
    case IconHelp:
        return QStringLiteral("/pic/help.png");
    default:
        return QString();
    }
}

QYWMessageBox::QYWMessageBox(QWidget* parent)
    : QYWDialog(parent)
{
    m_defaultTitle = QProjectConfig::getProjectConfig()->projectName();
    m_btnClose = new QYWBaseButton(this);
    // The callback edits m_option in place. It has to run before the Init calls below, which read
    // the margins, heights and title font from it.
    if (s_pMessageBoxOptionCallback)
        s_pMessageBoxOptionCallback(&m_option);
    QWidget::setPalette(m_option.palette);
    Init();
    InitMinSize();
    InitBtn();
}

QYWMessageBox::~QYWMessageBox()
{
    // Deleting a child widget also removes it from its parent, so QWidget's destructor does not
    // delete the buttons a second time.
    releaseBtnList();
    delete m_btnClose;
    m_btnClose = nullptr;
}

void QYWMessageBox::Init()
{
    const QMargins& m = m_option.transparentMargins;
    setAttribute(Qt::WA_TranslucentBackground, true);
    // This replaces the flags as a whole, so extra ones such as stay-on-top must be added after
    // construction, as ShowMessage does.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackgroundImage(QVeAnyUtiliy::getResourcePath() + QLatin1String(kSkinImage), false);
    setWindowTitle(m_defaultTitle);
    setTitleRect(QRect(0, m.top(), 0, 0));
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setMoveTopHeight(m.top() + m_option.titleHeight);
    setDlgTitle(m_defaultTitle);
    setFont(m_option.titleFont);
    setStretchPolicy(StretchNone);
    const rectSize corner { 58, 58 };
    setGridViewInfo(corner, corner, corner, corner);
}

// With a title of 30, a bottom strip of 48 and no margins, the height is 160 and the width 258,
// the fraction being dropped. calcBoxRect uses the result as a lower limit, even for fixed sizes.
void QYWMessageBox::InitMinSize()
{
    const QMargins& m = m_option.transparentMargins;
    const int height = m_option.titleHeight + m_option.bottomHeight + m.top() + m.bottom() + 82;
    const int width = static_cast<int>(height * 1.618);
    m_minSize = QSize(width, height);
    resize(m_minSize);
    qDebug() << "message box minimum size" << width << height;
}

void QYWMessageBox::InitBtn()
{
    m_btnClose->setButtonImage(QVeAnyUtiliy::getResourcePath() + QLatin1String(kCloseImage), true);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    // The slot is looked up by name at run time: after a rename this still compiles, but the
    // button stops working with just a warning. The same goes for OnBtnDone.
    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(OnBtnClose()));
}

void QYWMessageBox::InitIcon()
{
    // Cleared first, so that switching to no icon, or a failed load, does not leave the previous
    // picture.
    m_iconImage = QImage();
    const QString file = iconFile(m_icon);
    if (file.isEmpty())
        return;
    m_iconImage.load(QVeAnyUtiliy::getResourcePath() + file);
    if (!m_iconImage.isNull())
        m_iconImage.setDevicePixelRatio(2);
}

void QYWMessageBox::setTitle(const QString& title)
{
    setDlgTitle(title);
}

QString QYWMessageBox::getTitle() const
{
    return getDlgTitle();
}

void QYWMessageBox::setButtonStyle(ButtonStyle style)
{
    m_buttonStyle = style;
    creatStyleButton();
}

// Replaces the whole button row. Texts, colours and font are read from m_option at this moment, so
// option changes reach the buttons at the next setButtonStyle. A style without a case leaves the
// box with no buttons.
void QYWMessageBox::creatStyleButton()
{
    releaseBtnList();
    switch (m_buttonStyle) {
    case ButtonsYesNo:
        addButton(m_option.yesText, ResultYes);
        addButton(m_option.noText, ResultNo);
        break;
    case ButtonsCancel:
        addButton(m_option.cancelText, ResultCancel);
        break;
    case ButtonsOk:
        addButton(m_option.okText, ResultOk);
        break;
    default:
        break;
    }
}

void QYWMessageBox::addButton(const QString& text, int code)
{
    QYWBaseButton* button = new QYWBaseButton(this);
    button->setButtonImage(QVeAnyUtiliy::getResourcePath() + QLatin1String(kButtonImage), true);
    button->setTextColor(m_option.buttonNormalColor, m_option.buttonHoverColor, m_option.buttonPressedColor,
        m_option.buttonDisabledColor);
    button->setFont(m_option.buttonFont);
    button->setText(text);
    // The code travels with the button: OnBtnDone reads it back and passes it to done(), which
    // makes it the result of exec().
    button->setDoneSign(code);
    const int textW
        = QFontMetrics(m_option.buttonFont).boundingRect(QRect(), Qt::TextSingleLine, text).width();
    // A text 90 wide gives a button of 111, unless m_minButtonWidth is larger.
    button->resize(std::max(m_minButtonWidth, textW + 21), button->height());
    m_buttons.append(button);
    connect(button, SIGNAL(clicked()), this, SLOT(OnBtnDone()));
    // Qt shows children along with their parent, but a child added to a parent already visible
    // stays hidden until shown.
    if (isVisible())
        button->show();
}

void QYWMessageBox::releaseBtnList()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
}

void QYWMessageBox::OnBtnDone()
{
    // sender() is null when the slot is called directly and not by a signal; the box then stays
    // open.
    const QYWBaseButton* button = qobject_cast<QYWBaseButton*>(sender());
    if (!button)
        return;
    done(button->getDoneSign());
}

void QYWMessageBox::OnBtnClose()
{
    done(ResultClose);
}

// Only records the kind; the image is loaded and its column reserved at the next showEvent.
void QYWMessageBox::setMessageIcon(Icon icon)
{
    m_icon = icon;
}
QYWMessageBox::Icon QYWMessageBox::getMessageIcon() const
{
    return m_icon;
}

void QYWMessageBox::setMessage(const QString& message)
{
    m_message = message;
    calcTextSize();
}

QString QYWMessageBox::getMessage() const
{
    return m_message;
}
QFont QYWMessageBox::messageFont() const
{
    return m_option.messageFont;
}

// Margins and heights take effect at the next layout, but m_minSize and the existing buttons keep
// what they took from the earlier options.
void QYWMessageBox::setMessageBoxOption(const QYWMessageBoxOption& option)
{
    m_option = option;
    QWidget::setPalette(m_option.palette);
}

QYWMessageBoxOption QYWMessageBox::getMessageBoxOption() const
{
    return m_option;
}

void QYWMessageBox::setPalette(const QPalette& palette)
{
    m_option.palette = palette;
    QWidget::setPalette(palette);
}

void QYWMessageBox::setTitleFont(const QFont& font)
{
    m_option.titleFont = font;
}
// setMessage wraps with this font and drawMessage paints with it, so set it before the message.
void QYWMessageBox::setMessageFont(const QFont& font)
{
    m_option.messageFont = font;
}

void QYWMessageBox::setButtonColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    m_option.buttonNormalColor = normal;
    m_option.buttonHoverColor = hover;
    m_option.buttonPressedColor = pressed;
    m_option.buttonDisabledColor = disabled;
}

int QYWMessageBox::textWidth(const QString& text) const
{
    return QFontMetrics(m_option.messageFont).boundingRect(QRect(), Qt::TextSingleLine, text).width();
}

void QYWMessageBox::calcTextSize()
{
    m_displayText = m_message;
    m_textWidth = 0;
    m_textHeight = 0;
    if (m_message.isEmpty())
        return;
    QStringList wrapped;
    // Each paragraph is wrapped by itself, so the caller's own line breaks survive and a blank
    // line stays blank.
    for (const QString& line : m_message.split(QLatin1Char('\n')))
        wrapped.append(withoutWidow(splitStringline(line)));
    m_displayText = wrapped.join(QLatin1Char('\n'));

    const QFontMetrics fm(m_option.messageFont);
    const QStringList lines = m_displayText.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        m_textWidth = std::max(m_textWidth, fm.boundingRect(QRect(), Qt::TextSingleLine, line).width());
    // lineTops returns one entry more than there are lines; the last is the height of the whole
    // block.
    m_textHeight = lineTops(lines, fm).last();
}

QVector<int> QYWMessageBox::lineTops(const QStringList& lines, const QFontMetrics& metrics)
{
    // Without a gap the descenders of one line touch the capitals of the next.
    const int gap = std::max(metrics.leading(), (metrics.height() + 2) / 4);
    // A font's ascent and descent need not hold its accents and descenders: where the inks of two lines
    // would come closer than this many blank rows, the lower line moves down.
    const int clearRows = 2;
    QVector<int> tops { 0 };
    QRect inkAbove; // the previous line's ink, about its baseline
    for (int i = 0; i < lines.size(); ++i) {
        int top = tops.last();
        const QRect ink = metrics.tightBoundingRect(lines.at(i));
        // Both inks are measured from their baselines. If the upper ink reaches 3 below its
        // baseline and the lower one starts at -18, the distance must be 3 + 1 + 2 + 18 = 24, so a
        // line due at 20 moves down by 4. Lines without ink are skipped.
        if (i > 0 && !inkAbove.isEmpty() && !ink.isEmpty())
            top = std::max(top, tops.at(i - 1) + inkAbove.bottom() + 1 + clearRows - ink.top());
        tops.last() = top;
        // Built on the adjusted top, so a line that moved down pushes the following ones along.
        tops.append(top + metrics.boundingRect(QRect(), Qt::TextSingleLine, lines.at(i)).height() + gap);
        inkAbove = ink;
    }
    // No gap after the last line.
    tops.last() -= gap;
    return tops;
}

QString QYWMessageBox::withoutWidow(const QString& wrapped) const
{
    // A paragraph that would end on one word alone takes the word before it down, when both fit.
    QStringList lines = wrapped.split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.last().contains(QLatin1Char(' ')))
        return wrapped;
    QString& before = lines[lines.size() - 2];
    const int cut = before.lastIndexOf(QLatin1Char(' '));
    // A line of a single word is left alone, since taking its word would leave it empty.
    if (cut <= 0)
        return wrapped;
    // For example "aaa bbb ccc" above "ddd" becomes "aaa bbb" above "ccc ddd", provided the new
    // last line stays within m_wrapWidth.
    const QString joined = before.mid(cut + 1) + QLatin1Char(' ') + lines.last();
    if (textWidth(joined) > m_wrapWidth)
        return wrapped;
    before.truncate(cut);
    lines.last() = joined;
    return lines.join(QLatin1Char('\n'));
}

// Fills one line as far as m_wrapWidth allows, then calls itself for the remainder and joins the
// two with a line break. The space at a break is dropped: if "one two" fits and "one two three"
// does not, the result is "one two" above "three".
QString QYWMessageBox::splitStringline(const QString& line) const
{
    const QStringList words = line.split(QLatin1Char(' '));
    const QString& first = words.first();
    if (textWidth(first) > m_wrapWidth) {
        // A word too wide for a line is cut between characters. At least one character is taken
        // even if it is too wide itself, so each call shortens the text and the recursion ends.
        int n = 1;
        while (n < first.size() && textWidth(first.left(n + 1)) <= m_wrapWidth)
            ++n;
        QString rest = first.mid(n);
        for (int i = 1; i < words.size(); ++i) {
            // When the cut used up the whole word, the next word must start the remainder without
            // a leading space.
            if (i == 1 && rest.isEmpty())
                rest += words.at(i);
            else
                rest += QLatin1Char(' ') + words.at(i);
        }
        if (rest.isEmpty())
            return first.left(n);
        return first.left(n) + QLatin1Char('\n') + splitStringline(rest);
    }
    if (words.size() == 1)
        return first;
    QString current = first;
    for (int i = 1; i < words.size(); ++i) {
        const QString candidate = current + QLatin1Char(' ') + words.at(i);
        if (textWidth(candidate) > m_wrapWidth)
            return current + QLatin1Char('\n') + splitStringline(words.mid(i).join(QLatin1Char(' ')));
        current = candidate;
    }
    return current;
}

void QYWMessageBox::calcBoxRect()
{
    const QMargins& m = m_option.transparentMargins;
    const int tw = std::max(m_textWidth, 0);
    const int th = std::max(m_textHeight, 0);

    // Without an icon the text has 20 free on both sides. With one, the column brings the left
    // gap: an image 96 pixels wide takes 48 + 40 = 88, which is 20 on each side of it, and the
    // text area keeps 20 on its right.
    m_textInset = 20;
    int textAreaWidth = tw + 40;
    int iconColumn = 0;
    if (iconFile(m_icon).size() > 0) {
        // An icon kind always reserves its column, even when its image did not load.
        iconColumn = m_iconImage.width() / 2 + 40;
        textAreaWidth = tw + 20;
        m_textInset = 0;
    }

    const int chrome = m.top() + m_option.titleHeight + m_option.bottomHeight + m.bottom();
    // The width the buttons need: two of 80 with a spacing of 10, a margin of 12 and no
    // transparent margins take 24 + 160 + 10 = 194.
    int buttonRow = m.left() + m.right() + 2 * m_option.buttonMargin;
    for (int i = 0; i < m_buttons.size(); ++i) {
        buttonRow += m_buttons.at(i)->width();
        if (i > 0)
            buttonRow += m_option.buttonSpacing;
    }

    int width;
    // A fixed width overrides what text and buttons ask for; just m_minSize can still raise it.
    // The fixed height below works the same way.
    if (m_option.fixedWidth > 0)
        width = std::max(m_minSize.width(), m_option.fixedWidth);
    else
        width = std::max({ m.left() + iconColumn + textAreaWidth + m.right(), m_minSize.width(), buttonRow });
    int height;
    if (m_option.fixedHeight > 0)
        height = std::max(m_minSize.height(), m_option.fixedHeight);
    else
        height = std::max(th + 40 + chrome, m_minSize.height());

    // Centres the text block, with its 20 above and below, between title and bottom strip. At a
    // height of 200, a chrome of 80 and a text of 40, it moves down by (200 - 80 - 40 - 40) / 2 =
    // 20.
    const int top = m.top() + m_option.titleHeight + (height - chrome - th - 40) / 2;
    m_iconRect = QRect(m.left(), top, iconColumn, th + 40);
    m_textRect = QRect(m.left() + iconColumn, top, textAreaWidth, th + 40);
    resize(width, height);
}

void QYWMessageBox::CenterParentDlg()
{
    QWidget* parent = parentWidget();
    if (parent) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        int x = origin.x() + (parent->width() - width()) / 2;
        int y = origin.y() + (parent->height() - height()) / 2;
        // A box larger than its parent can come out left of or above the origin: a parent at 10
        // and 200 wide with a box of 258 gives -19, which becomes 50.
        if (x <= 0)
            x = 50;
        if (y <= 0)
            y = 50;
        move(x, y);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
    }
}

void QYWMessageBox::showEvent(QShowEvent* event)
{
    // The order matters: calcBoxRect needs the icon's width, and centring needs the final size.
    InitIcon();
    calcBoxRect();
    // Only the first show centres the box, so a position the user dragged it to survives hiding
    // and showing again.
    if (!m_positioned) {
        m_positioned = true;
        CenterParentDlg();
    }
    QYWDialog::showEvent(event);
}

void QYWMessageBox::resetControlLocation()
{
    const QMargins& m = m_option.transparentMargins;
    if (m_btnClose) {
        m_btnClose->move(
            m.left() + m_option.closeButtonOffset.x() + 8, m.top() + m_option.closeButtonOffset.y() + 5);
        m_btnClose->setEnabled(m_option.closeButtonEnabled);
    }
    int nextLeft = 0;
    // Works from the right, as the last button is tied to the right margin and each earlier one to
    // its neighbour. At a width of 300 without transparent margins, two 80-wide buttons with
    // margin 12 and spacing 10 land at 208 and 118.
    for (int i = m_buttons.size() - 1; i >= 0; --i) {
        QYWBaseButton* button = m_buttons.at(i);
        const int left = i == m_buttons.size() - 1
            ? width() - button->width() - m.right() - m_option.buttonMargin
            : nextLeft - button->width() - m_option.buttonSpacing;
        const int top
            = height() - m.bottom() - m_option.bottomHeight + (m_option.bottomHeight - button->height()) / 2;
        button->move(left, top);
        nextLeft = left;
    }
}

QRect QYWMessageBox::getIconRect() const
{
    return m_iconRect;
}
QRect QYWMessageBox::getTextRect() const
{
    return m_textRect;
}

QRect QYWMessageBox::getBtnRect() const
{
    const QMargins& m = m_option.transparentMargins;
    // QRect includes both corner points, hence the - 1: a box 300 wide without margins gives 0 to
    // 299.
    return QRect(QPoint(m.left(), height() - m.bottom() - m_option.bottomHeight),
        QPoint(width() - 1 - m.right(), height() - m.bottom() - 1));
}

void QYWMessageBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that icon and message end up on top of its background.
    QYWDialog::paintEvent(event);
    QPainter painter(this);
    drawIcon(&painter);
    drawMessage(&painter);
}

void QYWMessageBox::drawIcon(QPainter* painter)
{
    // A null image means no icon or a failed load; in the second case the reserved column stays
    // blank.
    if (!painter || m_iconImage.isNull())
        return;
    const int w = m_iconImage.width() / 2;
    const int h = m_iconImage.height() / 2;
    const int left = m_iconRect.left() + (m_iconRect.width() - w) / 2;
    // A positive iconOffsetY moves the icon up from the centre.
    const int top = m_iconRect.top() + (m_iconRect.height() - h) / 2 - m_option.iconOffsetY;
    QBaseImageDraw::drawImage(painter, QRect(left, top, w, h), QRect(0, 0, w, h), m_iconImage);
}

void QYWMessageBox::drawMessage(QPainter* painter)
{
    if (!painter || m_displayText.isEmpty())
        return;
    const QFontMetrics fm(m_option.messageFont);
    const int left = m_textRect.left() + m_textInset;
    const int top = m_textRect.top() + (m_textRect.height() - m_textHeight) / 2;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // Init gave the widget itself the title font, so the painter needs the message font that the
    // lines were measured with.
    painter->setFont(m_option.messageFont);
    painter->setPen(palette().color(QPalette::Text));
    const QStringList lines = m_displayText.split(QLatin1Char('\n'));
    const QVector<int> tops = lineTops(lines, fm);
    for (int i = 0; i < lines.size(); ++i) {
        const int height = fm.boundingRect(QRect(), Qt::TextSingleLine, lines.at(i)).height();
        painter->drawText(
            QRect(left, top + tops.at(i), m_textWidth, height), Qt::TextSingleLine, lines.at(i));
    }
}
