/*
 * Shows a name cut to fit the label's box and lets the user edit it in place. setText keeps the
 * full name in m_name and gives QLabel only the short form, so the tool tip and the editor work
 * from the full one. setCanEditText opens a child line edit, NameChange vets its text, and
 * RenameOK stores the result and emits emitChangeName. The label shows the new name only when
 * setText is called again.
 */
#include "RetractLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegExp>

namespace {

// The zero-height rectangle only fixes the wrapping width; the result grows to the size the text
// needs.
QRect wrapped(const QFontMetrics& metrics, int width, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
}

// A word too long to wrap overflows sideways instead of growing taller: that does not fit either.
bool fits(const QFontMetrics& metrics, const QSize& box, const QString& text)
{
    const QRect needed = wrapped(metrics, box.width(), text);
    return needed.height() <= box.height() && needed.width() <= box.width();
}

} // namespace

RetractLabel::RetractLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    // The label filters its own events to catch the window losing activation.
    installEventFilter(this);
}

void RetractLabel::setText(const QString& text)
{
    m_name = text;
    QFont font(QStringLiteral("Tahoma"));
    // QFont needs a pixel size above 0.
    font.setPixelSize(m_pixelSize > 0 ? m_pixelSize : 1);
    QLabel::setFont(font);
    const QFontMetrics metrics(font);
    // Too low for a single line: the name and font are stored, but the shown text, tool tip and
    // width stay as they were.
    if (height() < 1 || height() < metrics.height())
        return;

    QString shown = m_name;
    if (!fits(metrics, size(), m_name)) {
        // Drop one more character at a time; when not even "..." fits, "..." is what is left to show.
        const QString ellipsis = QStringLiteral("...");
        // For "report.txt" the first try is "report.tx...", the last "...".
        for (int keep = m_name.size() - 1; keep >= 0; --keep) {
            shown = m_name.left(keep) + ellipsis;
            if (fits(metrics, size(), shown))
                break;
        }
        setToolTip(m_name);
    } else {
        setToolTip(QString());
    }
    // Measured on the shortened text; setCanEditText sizes the editor from it.
    m_textWidth = wrapped(metrics, width(), shown).width();
    QLabel::setText(shown);
}

QString RetractLabel::baseName(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The dot stays with the extension, so baseName + extension rebuilds the name: "a.tar.gz" splits
// into "a.tar" and ".gz".
QString RetractLabel::extension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool RetractLabel::isAcceptedName(const QString& text)
{
    static const QRegExp refused(QStringLiteral("[/:*\"<>|?]"));
    return !text.contains(refused) && !text.contains(QLatin1Char('\\'));
}

void RetractLabel::setCanEditText(bool)
{
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->setAcceptDrops(true);
        connect(m_editor, SIGNAL(returnPressed()), this, SLOT(RenameOK()));
        connect(m_editor, SIGNAL(editingFinished()), this, SLOT(RenameOK()));
        connect(m_editor, SIGNAL(textChanged(QString)), this, SLOT(NameChange(QString)));
    }
    m_editText = m_ignoreExtension ? baseName(m_name) : m_name;
    m_editing = true;
    m_editor->setText(m_editText);
    m_editor->setGeometry(0, 0, m_textWidth + 2, height());
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// A refused character undoes the whole change, so a paste is taken entirely or not at all.
void RetractLabel::NameChange(const QString& text)
{
    if (isAcceptedName(text))
        m_editText = text;
    else
        m_editor->setText(m_editText);
}

void RetractLabel::RenameOK()
{
    // Return fires returnPressed and editingFinished, and hiding the editor may fire editingFinished
    // again: one finished edit is handled once.
    if (!m_editor || !m_editing)
        return;
    // Cleared before hide(), which can call this slot again.
    m_editing = false;
    m_editor->hide();
    const QString edited = m_editor->text();
    if (m_ignoreExtension) {
        if (edited == baseName(m_name))
            return;
        // "photo.jpg" edited to "trip" becomes "trip.jpg".
        m_name = edited + extension(m_name);
    } else {
        m_name = edited;
    }
    emit emitChangeName();
}

bool RetractLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowDeactivate) {
        if (m_editor) {
            // Clearing the flag first makes RenameOK ignore a signal caused by hiding, so the name
            // stays unchanged.
            m_editing = false;
            m_editor->hide();
        }
        return true;
    }
    return false;
}
