#include "CutRangeEditor.h"

#include "QCustomTimeEdit.h"
#include "QSkinImage.h"
#include "QTimeEditEx.h"
#include "YwVideoConvertItem.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace {

const QColor kLabelText(228, 228, 228);
// A time that cannot be edited (nothing loaded, a run converting) fades as the disabled buttons do.
const QColor kDisabledText(110, 110, 110);

} // namespace

CutRangeEditor::CutRangeEditor(QCustomTimeEdit* start, QCustomTimeEdit* end, QObject* parent)
    : QObject(parent)
    , m_start(start)
    , m_end(end)
{
    connect(start, &QCustomTimeEdit::emitTimeChange, this, &CutRangeEditor::startTyped);
    connect(end, &QCustomTimeEdit::emitTimeChange, this, &CutRangeEditor::endTyped);
    for (QCustomTimeEdit* editor : { start, end }) {
        connect(editor->editor(), &QAbstractSpinBox::editingFinished, this, &CutRangeEditor::editFinished);
        // A step is a whole change, with no typing to end; it is heard after the editor has reported
        // the stepped time.
        connect(editor->editor(), &QTimeEditEx::emitStepUp, this, &CutRangeEditor::editFinished);
        connect(editor->editor(), &QTimeEditEx::emitStepDown, this, &CutRangeEditor::editFinished);
    }
}

void CutRangeEditor::styleEditor(QCustomTimeEdit* editor)
{
    editor->setImageForRect(
        QSkinImage::resource(QStringLiteral("/image/Common_bg/spin_rect.png")), QRect(0, 0, 138, 24));
    editor->setUpAndDownBtnImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_up.png")),
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_down.png")));
    editor->setEditColor(kLabelText, kDisabledText);
    editor->setBtnMode(false);
}

void CutRangeEditor::styleLabel(QLabel* label)
{
    QFont font = label->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::WindowText, kLabelText);
    label->setPalette(palette);
}

void CutRangeEditor::setItem(YwVideoConvertItem* item)
{
    if (m_item)
        disconnect(m_item, &YwVideoConvertItem::cutRangeChanged, this, &CutRangeEditor::itemChanged);
    m_item = item;
    if (item)
        connect(item, &YwVideoConvertItem::cutRangeChanged, this, &CutRangeEditor::itemChanged);
}

uint64_t CutRangeEditor::duration() const
{
    return m_item ? m_item->m_duration : 0;
}

void CutRangeEditor::requestStart(uint64_t start)
{
    if (!m_item)
        return;
    // The owner shows its own request itself, step by step as each control needs it.
    m_bRequesting = true;
    m_item->setCutStart(start);
    m_bRequesting = false;
    m_start->setCurrentTime(m_item->trimStart());
    limitEditors();
}

void CutRangeEditor::requestEnd(uint64_t end)
{
    if (!m_item)
        return;
    // The segment list reads an end of 0 as the source's end. Asked here it is the source's first
    // instant, at or before any start: an empty segment, never written. A step there is refused by the
    // owner when the step ends, as a step held to any other start; typed, it is not taken, as a time
    // typed below the start is not.
    m_bRequesting = true;
    if (end != 0)
        m_item->setCutEnd(end);
    else
        m_end->refuseTime();
    m_bRequesting = false;
    m_end->setCurrentTime(m_item->trimEnd());
    limitEditors();
}

void CutRangeEditor::showRange()
{
    if (!m_item)
        return;
    // Open both editors to the whole source first, so neither time is held back by an old limit.
    const uint64_t d = duration();
    m_start->setTimeRange(0, d);
    m_end->setTimeRange(0, d);
    m_start->setCurrentTime(m_item->trimStart());
    m_end->setCurrentTime(m_item->trimEnd());
    limitEditors();
}

void CutRangeEditor::limitEditors()
{
    if (!m_item)
        return;
    m_start->setTimeRange(0, m_item->trimEnd());
    m_end->setTimeRange(m_item->trimStart(), duration());
}

void CutRangeEditor::itemChanged()
{
    if (m_bRequesting || !m_item)
        return;
    showRange();
    emit rangeChangedElsewhere();
}
