#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <mutex>

class SegmentList;
class YWInfoClass;
class YwVideoConvertItem;

// The process-wide ordered list of media items. It owns its items: removing one deletes it. Each
// item's m_index is its position, except after swapItem, whose caller renumbers. The import worker
// appends while the GUI thread may read, so every operation holds the list's lock.
class YwVideoConvertManager : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on first use and never freed.
    static YwVideoConvertManager* getConvertManagerObject(QObject* parent);

    // The cut ranges of the listed items, in the list's order: each item's entry joins it when the item
    // is added and leaves with the item.
    SegmentList* segments() const { return m_segments; }

    // Appends for an index out of range (as -1 is) and returns the item's position.
    int addConverItem(YwVideoConvertItem* item, int index);
    void DeleteItemAt(int index);
    void ClearItems();
    int GetItemCount();
    // Exchanges two items; their m_index values stay as they were.
    bool swapItem(int a, int b);
    YwVideoConvertItem* GetItem(int index);

    // Probes path into a new item and appends it; null (and nothing added) when the probe fails.
    YwVideoConvertItem* CreateConvertItemInfo(QString* path, int programIndex, bool disc);
    YwVideoConvertItem* CreateConvertItemInfoEx(
        QString* path, YWInfoClass* info, int programIndex, bool disc);
    bool IsValid(int index);
    bool IsEmpty();
    QList<YwVideoConvertItem*> GetItemList();
    void RemoveOne(YwVideoConvertItem* item);
    bool OrginalItemInsert(int from, int to);
    // Whether the items can be joined by stream copy: every item has the same kinds of streams as the
    // first and the same codec, parameters and codec data in its first video track and its chosen
    // audio and subtitle tracks; the first item uses no external subtitle file.
    bool IsLosslessMerger();

private:
    explicit YwVideoConvertManager(QObject* parent);
    ~YwVideoConvertManager() override;

    void renumberFrom(int index);
    int appendProbed(YwVideoConvertItem* item);

    static YwVideoConvertManager* m_myConvertManager;
    static std::mutex s_instanceLock;

    std::mutex m_lock;
    QList<YwVideoConvertItem*> m_itemList;
    SegmentList* m_segments;
};
