#pragma once

// The widgets a segment list panel gives its rows, over the process-wide item list, without the panel.

#include "QButtonListDlg.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "RetiredWidgets.h"
#include "SegmentRows.h"
#include "TimeLineRoom.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QList>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

inline const uint64_t kSecond = 1'000'000;

inline YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// The widgets a panel gives the rows, and the rows over them.
struct SegmentRowsRig
{
    QWidget panel;
    QWidget* host = new QWidget(&panel);
    QVBoxLayout* layout = new QVBoxLayout(host);
    QButtonListDlg* buttons = new QButtonListDlg(&panel);
    QSimpleTimeLine* line = new QSimpleTimeLine(&panel);
    TimeLineRoom room { line, [this] { return rows ? rows->selectedItem() : nullptr; } };
    RetiredWidgets retired;
    QPushButton* up = new QPushButton(&panel);
    QPushButton* down = new QPushButton(&panel);
    bool simple = false;
    // Whether the rows see Simple Mode; the flag above unless a test reads a mode of its own.
    std::function<bool()> simpleMode = [this] { return simple; };
    std::unique_ptr<SegmentRows> rows;

    SegmentRowsRig()
    {
        SegmentRows::Parts parts;
        parts.panel = &panel;
        parts.host = host;
        parts.layout = layout;
        parts.view = host;
        parts.buttons = buttons;
        parts.line = line;
        parts.room = &room;
        parts.retired = &retired;
        parts.up = up;
        parts.down = down;
        rows = std::make_unique<SegmentRows>(parts, [this] { return simpleMode(); });
        panel.resize(800, 300);
        host->setGeometry(0, 0, 800, 100);
        line->setGeometry(10, 100, 780, 190);
        line->setTime(10 * kSecond);
    }
    ~SegmentRowsRig() { rows->destroyRows(); }

    // A segment of a 10 s source appended to the item list and given a row.
    YwVideoConvertItem* add(uint64_t start, uint64_t end)
    {
        auto* item = new YwVideoConvertItem;
        item->m_duration = 10 * kSecond;
        item->placeCut(start, end);
        item->setIndex(itemList()->addConverItem(item, -1));
        rows->add(item);
        return item;
    }
    // n one-second segments, two seconds apart.
    QList<YwVideoConvertItem*> addSegments(int n)
    {
        QList<YwVideoConvertItem*> items;
        for (int i = 0; i < n; ++i)
            items.append(add(2 * i * kSecond, (2 * i + 1) * kSecond));
        return items;
    }
    int selectedIndex() const { return rows->rows().indexOf(rows->selected()); }
};
