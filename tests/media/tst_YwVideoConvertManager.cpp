/*
 * Tests the single list of conversion items: adding, removing and reordering, reading while
 * another thread appends, the check for a lossless merge and the creation of items from files.
 * Every test works on the same instance through list(), so init() empties it first. Order is read
 * from the names that fill() hands out and numbering from each item's Index(). The two are checked
 * separately because a swap changes the order but lets the items keep their numbers, while
 * inserting, deleting and moving renumber them.
 */
#include "TestEnv.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QPointer>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>

class tst_YwVideoConvertManager : public QObject
{
    Q_OBJECT

    YwVideoConvertManager* list() { return YwVideoConvertManager::getConvertManagerObject(nullptr); }

    // The names "0", "1" and so on record the original order. Added items belong to the list, so
    // the returned pointers dangle once the list deletes their items.
    QList<YwVideoConvertItem*> fill(int count)
    {
        QList<YwVideoConvertItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* item = new YwVideoConvertItem(nullptr);
            item->m_videoName = QString::number(i);
            list()->addConverItem(item, -1);
            items << item;
        }
        return items;
    }

    QStringList names()
    {
        QStringList result;
        for (int i = 0; i < list()->GetItemCount(); ++i)
            result << list()->GetItem(i)->m_videoName;
        return result;
    }

    // Reads the number stored in each item, in list order, which need not equal its position.
    QList<int> indexes()
    {
        QList<int> result;
        for (int i = 0; i < list()->GetItemCount(); ++i)
            result << list()->GetItem(i)->Index();
        return result;
    }

private slots:
    void init() { list()->ClearItems(); }
    // init() runs only before a test, so the items of the last one are deleted here.
    void cleanupTestCase() { list()->ClearItems(); }

    void singleInstance()
    {
        QVERIFY(list() != nullptr);
        // The instance already exists, so the parent passed here has no effect: the same object
        // comes back and its parent stays null.
        QCOMPARE(YwVideoConvertManager::getConvertManagerObject(this), list());
        QVERIFY(list()->parent() == nullptr);
    }

    void appendAndOutOfRangeIndex()
    {
        QVERIFY(list()->IsEmpty());
        auto* first = new YwVideoConvertItem(nullptr);
        QCOMPARE(first->Index(), -1);
        QCOMPARE(list()->addConverItem(first, -1), 0);
        QCOMPARE(first->Index(), 0);
        auto* second = new YwVideoConvertItem(nullptr);
        QCOMPARE(list()->addConverItem(second, -1), 1);
        auto* third = new YwVideoConvertItem(nullptr);
        // Index 5 lies past the end of a list of two, so the item is appended at 2 and not
        // refused.
        QCOMPARE(list()->addConverItem(third, 5), 2);
        QCOMPARE(third->Index(), 2);
        QCOMPARE(list()->GetItemCount(), 3);
        QVERIFY(!list()->IsEmpty());
    }

    void insertRenumbersTheItemsBehind()
    {
        fill(3);
        auto* inserted = new YwVideoConvertItem(nullptr);
        inserted->m_videoName = "new";
        // The new item takes place 1, and the former items 1 and 2 become 2 and 3.
        QCOMPARE(list()->addConverItem(inserted, 1), 1);
        QCOMPARE(names(), QStringList({ "0", "new", "1", "2" }));
        QCOMPARE(indexes(), QList<int>({ 0, 1, 2, 3 }));
    }

    void deleteDestroysAndRenumbers()
    {
        const QList<YwVideoConvertItem*> items = fill(3);
        // A QPointer turns null when its object is destroyed, so the deletion can be checked
        // without touching freed memory.
        QPointer<YwVideoConvertItem> gone(items[0]);
        list()->DeleteItemAt(0);
        QVERIFY(gone.isNull());
        QCOMPARE(names(), QStringList({ "1", "2" }));
        QCOMPARE(indexes(), QList<int>({ 0, 1 }));

        // Two items are left, so -1 and 2 are both just outside the valid range 0..1 and must
        // change nothing.
        list()->DeleteItemAt(-1);
        list()->DeleteItemAt(2);
        QCOMPARE(list()->GetItemCount(), 2);
    }

    void swapKeepsIndexes()
    {
        fill(3);
        QVERIFY(list()->swapItem(0, 2));
        QCOMPARE(names(), QStringList({ "2", "1", "0" }));
        // Each item takes its number along: place 0 now holds item "2" with Index() 2. After a
        // swap, Index() must not be used as a position.
        QCOMPARE(indexes(), QList<int>({ 2, 1, 0 }));
        QVERIFY(!list()->swapItem(0, 3));
        QVERIFY(!list()->swapItem(-1, 0));
        QCOMPARE(names(), QStringList({ "2", "1", "0" }));
    }

    void getItemOutOfRange()
    {
        fill(2);
        QVERIFY(list()->GetItem(-1) == nullptr);
        QVERIFY(list()->GetItem(2) == nullptr);
        QVERIFY(list()->GetItem(1) != nullptr);
        QVERIFY(list()->IsValid(1));
        QVERIFY(!list()->IsValid(2));
    }

    void clearDeletesEveryItem()
    {
        const QList<YwVideoConvertItem*> items = fill(3);
        QList<QPointer<YwVideoConvertItem>> watched;
        for (YwVideoConvertItem* item : items)
            watched << item;
        list()->ClearItems();
        QCOMPARE(list()->GetItemCount(), 0);
        for (const auto& p : watched)
            QVERIFY(p.isNull());
    }

    void removeOneAndMove()
    {
        const QList<YwVideoConvertItem*> items = fill(4);
        QPointer<YwVideoConvertItem> gone(items[1]);
        list()->RemoveOne(items[1]);
        QVERIFY(gone.isNull());
        QCOMPARE(names(), QStringList({ "0", "2", "3" }));
        QCOMPARE(indexes(), QList<int>({ 0, 1, 2 }));
        // Never listed and on the stack, so RemoveOne() must neither delete it nor shorten the
        // list.
        YwVideoConvertItem stranger(nullptr);
        list()->RemoveOne(&stranger);
        QCOMPARE(list()->GetItemCount(), 3);

        // Takes the item out at 0 and puts it back at 2, so "0", "2", "3" becomes "2", "3", "0". A
        // swap would have given "3", "2", "0". Unlike a swap, this renumbers the items.
        QVERIFY(list()->OrginalItemInsert(0, 2));
        QCOMPARE(names(), QStringList({ "2", "3", "0" }));
        QCOMPARE(indexes(), QList<int>({ 0, 1, 2 }));
        QVERIFY(!list()->OrginalItemInsert(0, 3));
        QCOMPARE(list()->GetItemList().size(), 3);
    }

    // The import worker appends while the GUI thread reads the list.
    void appendFromAWorkerWhileReading()
    {
        const int count = 2000;
        QThread* worker = QThread::create([count] {
            for (int i = 0; i < count; ++i) {
                auto* item = new YwVideoConvertItem(nullptr);
                YwVideoConvertManager::getConvertManagerObject(nullptr)->addConverItem(item, -1);
            }
        });
        worker->start();
        int reads = 0;
        while (!worker->isFinished()) {
            // The worker only appends, so n is a lower bound from here on: item n - 1 must exist,
            // and the later snapshot may be longer but not shorter.
            const int n = list()->GetItemCount();
            if (n > 0) {
                YwVideoConvertItem* last = list()->GetItem(n - 1);
                QVERIFY(last != nullptr);
                // The index must already be set when an item becomes visible to a reader.
                QCOMPARE(last->Index(), n - 1);
            }
            const QList<YwVideoConvertItem*> snapshot = list()->GetItemList();
            QVERIFY(snapshot.size() >= n);
            ++reads;
        }
        // The thread has to have ended completely before its object may be deleted.
        worker->wait();
        delete worker;
        QCOMPARE(list()->GetItemCount(), count);
        QCOMPARE(indexes().last(), count - 1);
        // Items made on the worker now belong to the list's thread, so queued calls reach them.
        QCOMPARE(list()->GetItem(0)->thread(), list()->thread());
        // Without at least one pass through the loop, nothing would have been read during the
        // appends.
        QVERIFY(reads > 0);
    }

    void losslessMerger()
    {
        // This class has no initTestCase(), so the tests that open fixtures isolate the home
        // themselves.
        TestEnv::isolateHome();
        // An empty list has nothing to merge, while a single item, checked below, qualifies.
        QVERIFY(!list()->IsLosslessMerger());
        QString mp4 = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&mp4, -1, false);
        QVERIFY(source != nullptr);
        QVERIFY(list()->IsLosslessMerger());
        for (int i = 0; i < 2; ++i) {
            auto* segment = new YwVideoConvertItem(nullptr);
            // The segments come from the same source, so their streams match and can be joined by
            // copy.
            QVERIFY(segment->setVideoConvertItem(source, -1));
            list()->addConverItem(segment, -1);
        }
        QVERIFY(list()->IsLosslessMerger());

        // An external subtitle file on the first segment cannot be copied.
        source->m_editConfig.programValue.subtlType = -3;
        QVERIFY(!list()->IsLosslessMerger());
        // Put back so that the next refusal can only come from the added file.
        source->m_editConfig.programValue.subtlType = -1;

        // Another source with other codec data cannot be joined by copy.
        QString mkv = TestEnv::fixture("multi_audio_subs.mkv");
        QVERIFY(list()->CreateConvertItemInfo(&mkv, -1, false) != nullptr);
        QVERIFY(!list()->IsLosslessMerger());
        // The source and its two segments hold places 0 to 2, so the mkv is at 3. Removing it must
        // make the merge possible again.
        list()->DeleteItemAt(3);
        QVERIFY(list()->IsLosslessMerger());

        // An audio-only item among video items.
        QString mp3 = TestEnv::fixture("audio_tags.mp3");
        QVERIFY(list()->CreateConvertItemInfo(&mp3, -1, false) != nullptr);
        QVERIFY(!list()->IsLosslessMerger());
    }

    void createFromFiles()
    {
        TestEnv::isolateHome();
        QString good = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* item = list()->CreateConvertItemInfo(&good, -1, false);
        QVERIFY(item != nullptr);
        QCOMPARE(item->Index(), 0);
        QCOMPARE(list()->GetItem(0), item);
        QCOMPARE(item->m_videoName, QString("h264_aac.mp4"));

        QString bad = TestEnv::fixture("random_bytes.mp4");
        // A file that cannot be probed gives null and leaves no item behind. The count of 1 at the
        // end covers this and the other refused calls.
        QVERIFY(list()->CreateConvertItemInfo(&bad, -1, false) == nullptr);
        QString missing = TestEnv::fixturesDir() + "/no_such_file.mp4";
        QVERIFY(list()->CreateConvertItemInfo(&missing, -1, false) == nullptr);
        QVERIFY(list()->CreateConvertItemInfo(nullptr, -1, false) == nullptr);
        // The file itself is good here, so the refusal is due to the null second argument.
        QVERIFY(list()->CreateConvertItemInfoEx(&good, nullptr, -1, false) == nullptr);
        QCOMPARE(list()->GetItemCount(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_YwVideoConvertManager)
#include "tst_YwVideoConvertManager.moc"
