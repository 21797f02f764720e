// The image-drawn widget and the combo box: signal orders, item bookkeeping, the popup below the combo
// and the width of its entries.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QCustomComboBox.h"
#include "QCustomImageWidget.h"

using namespace KitATest;

namespace {

int lastItemWidth(const QMenu* menu)
{
    int width = -1;
    auto it = QRegularExpression(QStringLiteral("QMenu:item\\{height:(\\d+)px;width:(\\d+);\\}"))
                  .globalMatch(menu->styleSheet());
    while (it.hasNext())
        width = it.next().captured(2).toInt();
    return width;
}

} // namespace

class tst_QCustomComboBox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_strip;

    // Opens the popup with a real press and chooses an entry with a real click.
    void pick(QCustomComboBox& combo, int index)
    {
        QTest::mouseClick(&combo, Qt::LeftButton);
        QTRY_VERIFY(combo.popup()->isVisible());
        QAction* action = combo.popup()->actions().at(index);
        QTest::mouseClick(combo.popup(), Qt::LeftButton, {}, combo.popup()->actionGeometry(action).center());
        QTRY_VERIFY(!combo.popup()->isVisible());
    }

private slots:
    void initTestCase() { m_strip = save(stripFixture(QSize(320, 40)), m_dir, "strip.png"); }

    void signalOrders_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");
        const QString abc = QStringLiteral("add:a add:b add:c ");
        QTest::newRow("first item") << "add:a" << QStringList { "changed 0" } << 0 << "a" << 1;
        QTest::newRow("more items") << abc << QStringList { "changed 0" } << 0 << "a" << 3;
        QTest::newRow("popup: another item")
            << abc + "pick:2" << QStringList { "changed 0", "changed 2", "activated 2", "changed 2" } << 2
            << "c" << 3;
        QTest::newRow("popup: the current item")
            << abc + "pick:0" << QStringList { "changed 0" } << 0 << "a" << 3;
        QTest::newRow("set the current index again")
            << abc + "set:0" << QStringList { "changed 0", "changed 0" } << 0 << "a" << 3;
        QTest::newRow("set -1 and count")
            << abc + "set:-1 set:3 set:99999" << QStringList { "changed 0" } << 0 << "a" << 3;
        QTest::newRow("delete an earlier item")
            << abc + "set:2 del:0" << QStringList { "changed 0", "changed 2" } << 1 << "c" << 2;
        QTest::newRow("delete the current item")
            << abc + "set:1 del:1" << QStringList { "changed 0", "changed 1", "changed 1" } << 1 << "c" << 2;
        QTest::newRow("delete the current last item")
            << abc + "set:2 del:2" << QStringList { "changed 0", "changed 2", "changed 1" } << 1 << "b" << 2;
        QTest::newRow("delete a later item") << abc + "del:1" << QStringList { "changed 0" } << 0 << "a" << 2;
        QTest::newRow("delete out of range: the last")
            << abc + "set:2 del:5" << QStringList { "changed 0", "changed 2", "changed 1" } << 1 << "b" << 2;
        QTest::newRow("delete the only item")
            << "add:a del:0" << QStringList { "changed 0", "changed -1" } << -1 << "" << 0;
        QTest::newRow("delete on empty") << "del:0 del:-1" << QStringList {} << -1 << "" << 0;
        QTest::newRow("clear then add")
            << abc + "clear add:d" << QStringList { "changed 0", "changed 0" } << 0 << "d" << 1;
    }

    void signalOrders()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(int, current);
        QFETCH(QString, caption);
        QFETCH(int, count);
        QWidget window;
        window.resize(300, 200);
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        window.show();
        QStringList got;
        connect(combo, &QCustomComboBox::currentIndexChanged, this,
            [&](int i) { got << QStringLiteral("changed %1").arg(i); });
        connect(combo, &QCustomComboBox::activated, this,
            [&](int i) { got << QStringLiteral("activated %1").arg(i); });
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
            const QString verb = step.section(':', 0, 0);
            const QString arg = step.section(':', 1);
            if (verb == "add")
                combo->addItem(arg);
            else if (verb == "set")
                combo->setCurrentIndex(arg.toInt());
            else if (verb == "del")
                combo->DeleteItem(arg.toInt());
            else if (verb == "pick")
                pick(*combo, arg.toInt());
            else if (verb == "clear")
                combo->clear();
        }
        QCOMPARE(got, expected);
        QCOMPARE(combo->currentIndex(), current);
        QCOMPARE(combo->getBtnText(), caption);
        QCOMPARE(combo->toolTip(), caption);
        QCOMPARE(combo->currentText(), caption);
        QCOMPARE(combo->count(), count);
        QCOMPARE(combo->popup()->actions().size(), count);
    }

    void popupOpensJustBelow()
    {
        QWidget window;
        window.setGeometry(50, 40, 300, 200);
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        combo->move(20, 30);
        combo->setPopupX(6);
        combo->addItems({ "one", "two" });
        window.show();
        QTest::mousePress(combo, Qt::LeftButton);
        QCOMPARE(combo->btnState(), 2); // pressed look at once, the popup once the press is handled
        QVERIFY(!combo->popup()->isVisible());
        QTRY_VERIFY(combo->popup()->isVisible());
        QCOMPARE(combo->popup()->geometry().topLeft(), combo->mapToGlobal(QPoint(6, 24)));
        combo->popup()->hide();
    }

    void emptyComboOpensNothing()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        window.show();
        QTest::mousePress(combo, Qt::LeftButton);
        QCOMPARE(combo->btnState(), 2);
        QTest::qWait(20);
        QVERIFY(!combo->popup()->isVisible());
        QTest::mouseRelease(combo, Qt::LeftButton);
        QCOMPARE(combo->btnState(), 0);
    }

    void itemRecords()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b", "c" });
        int payload = 7;
        combo->setItemDataString(1, "one");
        combo->setItemData(1, &payload);
        combo->setItemDataString(3, "none");
        combo->setItemData(-1, &payload);
        QCOMPARE(combo->itemDataString(1), QString("one"));
        QCOMPARE(combo->itemData(1), static_cast<void*>(&payload));
        QVERIFY(combo->itemDataString(3).isNull());
        QCOMPARE(combo->itemData(3), nullptr);
        // Records move with their items.
        combo->DeleteItem(0);
        QCOMPARE(combo->itemDataString(0), QString("one"));
        QCOMPARE(combo->itemData(0), static_cast<void*>(&payload));
        combo->DeleteItem(5);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(1), QString());
    }

    void indexTextChangesOnlyTheEntry()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b" });
        combo->setIndexText(1, "B!");
        QCOMPARE(combo->popup()->actions().at(1)->text(), QString("B!"));
        QCOMPARE(combo->itemText(1), QString("b"));
        combo->setCurrentIndex(1);
        QCOMPARE(combo->getBtnText(), QString("B!"));
        QCOMPARE(combo->currentText(), QString("b"));
        combo->setEditText("typed");
        QCOMPARE(combo->getBtnText(), QString("typed"));
        QCOMPARE(combo->toolTip(), QString("B!"));
        QCOMPARE(combo->currentIndex(), 1);
    }

    void itemIcons()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b" });
        combo->addItemIcon(-1, m_strip);
        combo->addItemIcon(2, m_strip);
        combo->addItemIcon(1, m_dir.filePath("missing.png"));
        for (QAction* action : combo->popup()->actions())
            QVERIFY(action->icon().isNull());
        combo->addItemIcon(1, m_strip);
        QVERIFY(!combo->popup()->actions().at(1)->icon().isNull());
    }

    void entriesWiden()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window); // 100 wide at construction: entries 92
        combo->addItem("a");
        QCOMPARE(lastItemWidth(combo->popup()), 92);
        QFont font = combo->popup()->font();
        QCOMPARE(font.family(), QString("Tahoma"));
        QCOMPARE(font.pixelSize(), 8); // eight points, drawn as eight pixels
        const QFontMetrics metrics(font);
        QString wide;
        while (metrics.horizontalAdvance(wide) <= 92)
            wide += QLatin1Char('W');
        combo->addItem(wide);
        const int widened = metrics.horizontalAdvance(wide) + 5;
        QCOMPARE(lastItemWidth(combo->popup()), widened);
        combo->addItem(wide.left(wide.size() - 2));
        QCOMPARE(lastItemWidth(combo->popup()), widened);
        QVERIFY(
            combo->popup()->styleSheet().contains(QStringLiteral("height:%1px").arg(metrics.height() + 5)));
    }

    void fixedEntriesDoNotWiden()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->setItemStyleSheet("QMenu{background:black;}");
        combo->setShowItemRect(QRect(0, 0, 80, 22));
        const QString sheet = combo->popup()->styleSheet();
        QVERIFY(sheet.startsWith("QMenu{background:black;}"));
        QCOMPARE(lastItemWidth(combo->popup()), 80);
        combo->addItem(QString(80, QLatin1Char('W')));
        QCOMPARE(combo->popup()->styleSheet(), sheet);
    }

    void wholeImageModeKeepsTheCaptionColour()
    {
        QCustomImageWidget w;
        QVERIFY(w.setImageForRect(
            save(nineGridFixture(QSize(30, 30), 10, 10), m_dir, "grid.png"), QRect(0, 0, 90, 60)));
        w.setBtnMode(false);
        w.setTextColor(QColor(255, 255, 255));
        w.setTextColor(QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4));
        w.setBtnText(QStringLiteral("██"));
        w.setTextPixelSize(20);
        w.show();
        enter(&w);
        QTest::mousePress(&w, Qt::LeftButton);
        const QImage out = render(&w);
        // The whole image is stretched by the nine-grid; the caption keeps its white.
        QVERIFY(near(out.pixelColor(45, 5), regionColour(1, 0)));
        QVERIFY(near(out.pixelColor(5, 30), regionColour(0, 1)));
        bool white = false;
        for (int x = 0; x < out.width() && !white; ++x)
            white = out.pixelColor(x, 30) == QColor(255, 255, 255);
        QVERIFY(white);
    }

    void buttonModeCutsByState()
    {
        QCustomImageWidget w;
        QVERIFY(w.setBtnImage(m_strip));
        QCOMPARE(w.size(), QSize(40, 20));
        w.show();
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(0));
        enter(&w);
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(1));
        QTest::mousePress(&w, Qt::LeftButton);
        leave(&w);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(2));
        QTest::mouseRelease(&w, Qt::LeftButton);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(0));
        w.setCheckState(true);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(2));
        w.setCheckState(false);
        w.setEnabled(false);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(3));
    }

    void imageForRectFillsMissingSides()
    {
        QCustomImageWidget w;
        QVERIFY(w.setImageForRect(m_strip, QRect(0, 0, 0, 50)));
        QCOMPARE(w.size(), QSize(40, 50));
        QVERIFY(w.setImageForRect(m_strip, QRect(0, 0, 70, 0)));
        QCOMPARE(w.size(), QSize(70, 20));
        QVERIFY(!w.setImageForRect(m_dir.filePath("missing.png"), QRect(0, 0, 10, 10)));
        QCOMPARE(w.size(), QSize(70, 20));
    }
};

QTEST_MAIN(tst_QCustomComboBox)
#include "tst_QCustomComboBox.moc"
