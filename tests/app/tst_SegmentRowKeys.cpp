// The keys of the Free Mode rows alone, over a list that stands in for the segment list: the focus coming
// into a row makes it current, Up and Down take the focus to the same control of the row above or below
// (and nowhere past the first or the last), a time editor keeps Up and Down, and a row about to go hands
// its focus to its heir.

#include "AttributeSetting.h"
#include "QCustomTimeEdit.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "SegmentRowKeys.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <memory>

namespace {

YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// Three rows in a window, none current; a press makes a row current, as the segment list's does.
class ThreeRows : public SegmentRowKeys::Rows
{
public:
    ThreeRows()
    {
        auto* layout = new QVBoxLayout(&window);
        // Where the focus starts: outside the rows.
        layout->addWidget(before);
        for (int i = 0; i < 3; ++i) {
            auto* item = new YwVideoConvertItem;
            item->m_duration = 10'000'000;
            item->setIndex(itemList()->addConverItem(item, -1));
            auto* row = new QVideoConvertItem(&window);
            row->setVideoItemInfo(item);
            row->ClickSelectChange(false);
            layout->addWidget(row);
            m_rows << row;
            keys.watch(row);
        }
        window.resize(720, 200);
    }

    const QList<QVideoConvertItem*>& rows() const override { return m_rows; }
    QVideoConvertItem* selected() const override { return m_selected; }
    void press(QVideoConvertItem* row) override
    {
        // The current row's editors take the focus, the others' do not.
        for (QVideoConvertItem* r : m_rows)
            r->ClickSelectChange(r == row);
        m_selected = row;
        pressed << m_rows.indexOf(row);
    }

    QWidget* edit(int row) const { return m_rows.at(row)->findChild<QWidget*>("m_btnEdit"); }

    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    SegmentRowKeys keys { *this, &window };
    QList<int> pressed;

private:
    QList<QVideoConvertItem*> m_rows;
    QVideoConvertItem* m_selected = nullptr;
};

int rowOfFocus(const ThreeRows& rows)
{
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < rows.rows().size(); ++i) {
        if (focus && rows.rows().at(i)->isAncestorOf(focus))
            return i;
    }
    return -1;
}

} // namespace

class tst_SegmentRowKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThreeRows> m_rows;

private slots:
    void initTestCase() { AttributeSetting::createShared(); }

    void init()
    {
        m_rows = std::make_unique<ThreeRows>();
        m_rows->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_rows->window, TestWait::kMs));
        QCOMPARE(QApplication::focusWidget(), m_rows->before);
    }

    void cleanup()
    {
        m_rows.reset();
        itemList()->ClearItems();
    }

    // From the Edit button of a row, a key takes the focus to the Edit button of the row it names, which
    // becomes current; at the ends the focus stays.
    void upAndDownStepRows_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Down from the first") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Up from the last") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("Up from the first") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("Down from the last") << 2 << int(Qt::Key_Down) << 2;
    }

    void upAndDownStepRows()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        ThreeRows& rows = *m_rows;
        rows.edit(from)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(rows.selected(), rows.rows().at(from));
        QTest::keyClick(rows.window.windowHandle(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), rows.edit(to));
        QCOMPARE(rows.selected(), rows.rows().at(to));
    }

    // Up and Down in a time editor step its time: the focus stays in the row.
    void aTimeEditorKeepsUpAndDown()
    {
        ThreeRows& rows = *m_rows;
        // Only the current row's editors take the focus.
        rows.edit(1)->setFocus(Qt::OtherFocusReason);
        auto* start = rows.rows().at(1)->findChild<QCustomTimeEdit*>("m_startTimeEdit");
        QVERIFY(start);
        start->editor()->setFocus(Qt::OtherFocusReason);
        QVERIFY(start->editor()->hasFocus());
        QCOMPARE(rowOfFocus(rows), 1);
        for (Qt::Key key : { Qt::Key_Down, Qt::Key_Up }) {
            QTest::keyClick(rows.window.windowHandle(), key);
            QVERIFY(start->editor()->hasFocus());
        }
        QCOMPARE(rows.pressed.last(), 1);
    }

    // A row about to go hands a focus inside it to the same control of its heir.
    void aGoingRowHandsItsFocusOn()
    {
        ThreeRows& rows = *m_rows;
        rows.edit(2)->setFocus(Qt::OtherFocusReason);
        rows.keys.handOver(rows.rows().at(2), rows.rows().at(1));
        QCOMPARE(QApplication::focusWidget(), rows.edit(1));
        // A row without the focus hands nothing on.
        rows.keys.handOver(rows.rows().at(0), rows.rows().at(2));
        QCOMPARE(QApplication::focusWidget(), rows.edit(1));
    }
};

QTEST_MAIN(tst_SegmentRowKeys)
#include "tst_SegmentRowKeys.moc"
