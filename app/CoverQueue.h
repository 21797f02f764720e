#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class CoalescingWorker;
class QVideoCutManageDlg;
class YwVideoConvertItem;

// Items' covers (the picture at each one's section start) taken off the GUI thread, where opening a file
// may read much of it: one at a time, in the order asked, none replaced by a later request. Each item's
// row in the list shows its cover once it comes; an item or a list gone meanwhile gets none. Destroying
// the queue waits for the picture in hand.
class CoverQueue : public QObject
{
    Q_OBJECT

public:
    explicit CoverQueue(QVideoCutManageDlg* list, QObject* parent = nullptr);
    ~CoverQueue() override;

    // The cover of item from the file at path.
    void add(YwVideoConvertItem* item, const QString& path);
    // A cover is being taken or waits.
    bool busy() const;

private:
    struct Wanted
    {
        QPointer<YwVideoConvertItem> item;
        QString path;
        uint64_t time = 0;
    };
    void next();

    QPointer<QVideoCutManageDlg> m_list;
    CoalescingWorker* m_worker = nullptr;
    QList<Wanted> m_wanted;
    bool m_running = false;
};
