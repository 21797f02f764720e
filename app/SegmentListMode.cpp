/*
 * Switches the segment list between rows and one time line, and keeps the setting, the cached mode
 * and the segment list's ordering in step. Entering Simple Mode refills the line from the rows,
 * after fitting them if needed; both directions end in store.
 */
#include "SegmentListMode.h"

#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoSettingXml.h"
#include "SegmentFitting.h"
#include "SegmentList.h"
#include "SegmentRows.h"
#include "TimeLineRoom.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <utility>

namespace {

SegmentList* segments()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr)->segments();
}

} // namespace

SegmentListMode::SegmentListMode(SegmentRows* rows, QSimpleTimeLine* line, TimeLineRoom* room,
    std::function<bool()> agreeToFit, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
    , m_line(line)
    , m_room(room)
    , m_agreeToFit(std::move(agreeToFit))
    , m_simple(TimeLineRoom::isSimpleMode())
{
    // Only the ordering has to be matched here, as the mode was just read from its stored state.
    segments()->setOrdered(m_simple);
}

bool SegmentListMode::needsFitting() const
{
    return SegmentFitting::needsFitting(m_rows->items());
}

void SegmentListMode::fillLine()
{
    for (YwVideoConvertItem* item : m_rows->items()) {
        if (item)
            m_line->addTrimTime(SegmentFitting::timeItemOf(item));
    }
}

bool SegmentListMode::toSimple()
{
    if (!m_rows->rows().isEmpty()) {
        // Cleared before the question, so a refusal leaves the line empty and the mode as it was.
        m_line->clearContainerData();
        if (needsFitting()) {
            if (!m_agreeToFit())
                return false;
            QList<int> moved;
            const QList<int> removed = SegmentFitting::fit(m_rows->items(), &moved);
            // The moved indexes count rows before the removal, so these rows are refreshed first;
            // dropping earlier would shift them.
            for (int i : qAsConst(moved))
                m_rows->refresh(i);
            m_rows->drop(removed);
            fillLine();
            QVideoConvertItem* chosen = m_rows->lookSelectedOrFirst();
            // The rows choose the time item only in Simple Mode.
            m_simple = true;
            if (chosen)
                m_rows->select(chosen, true);
        } else {
            fillLine();
            m_rows->takeSelectionFromLooks();
        }
        // Directly connected slots run before store writes the setting.
        emit selectionChanged();
    }
    store(true);
    return true;
}

void SegmentListMode::toFree()
{
    m_line->clearContainerData();
    store(false);
}

void SegmentListMode::store(bool simple)
{
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", simple ? "Y" : "N");
    m_simple = simple;
    segments()->setOrdered(simple);
    // Comes last, when the setting, the cached mode and the ordering already agree.
    m_room->offer();
}
