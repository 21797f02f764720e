/*
 * Checks the small static helpers of three utility classes: size text, tolerant comparison of
 * doubles, the resource folder, window position, and sleep and clock readings. Qt Test runs each
 * private slot as a test of its own, and converSize runs once for each row that converSize_data
 * supplies. The tests share no fields, so none relies on another having run first.
 */
#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QtTest/QTest>

#include "QUiCommonInterface.h"
#include "QVeAnyUtiliy.h"
#include "YwMacosInterface.h"
#include "TestWait.h"

class tst_KitUtilities : public QObject
{
    Q_OBJECT

private slots:
    void converSize_data()
    {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0ULL << "0 B";
        QTest::newRow("1023") << 1023ULL << "1023 B";
        QTest::newRow("1024") << 1024ULL << "1.00 KB";
        QTest::newRow("1536") << 1536ULL << "1.50 KB";
        QTest::newRow("1MiB") << 1048576ULL << "1.00 MB";
        QTest::newRow("1GiB") << (1ULL << 30) << "1.00 GB";
        // 3 << 39 is 1.5 times 2^40, so this row reaches the unit above GB.
        QTest::newRow("1.5TiB") << (3ULL << 39) << "1.50 T";
    }

    void converSize()
    {
        QFETCH(qulonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(QVeAnyUtiliy::converSize(bytes), text);
    }

    void equalDouble()
    {
        // In binary doubles 0.1 + 0.2 is not exactly 0.3, so a plain == would fail here.
        QVERIFY(QVeAnyUtiliy::equalDouble(0.1 + 0.2, 0.3));
        QVERIFY(!QVeAnyUtiliy::equalDouble(1.0, 1.000002));
        // The same pair swapped: a comparison that forgot the absolute value would pass in one
        // order only.
        QVERIFY(!QVeAnyUtiliy::equalDouble(1.000002, 1.0));
        QCOMPARE(QVeAnyUtiliy::getDpiScale(), 1.0f);
    }

    void resourcePathIsBesideTheExecutableFolder()
    {
        const QString expected
            = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath() + "/Resources";
        QCOMPARE(QDir(QVeAnyUtiliy::getResourcePath()).absolutePath(), QDir(expected).absolutePath());
        QVERIFY(QVeAnyUtiliy::getResourcePath().endsWith("/Resources"));
        QVERIFY(!QVeAnyUtiliy::getResourcePath().contains("//"));

        // Cached: a change of the working folder does not move it.
        const QString first = QVeAnyUtiliy::getResourcePath();
        const QString cwd = QDir::currentPath();
        // The working folder belongs to the whole process, hence the restore after the comparison.
        QDir::setCurrent(QDir::tempPath());
        QCOMPARE(QVeAnyUtiliy::getResourcePath(), first);
        QDir::setCurrent(cwd);
        // Tests find the built resource folder the way the application does.
        QVERIFY(QDir(first).exists());
    }

    void windowPos()
    {
        QCOMPARE(YwMacosInterface::getWindowPos(nullptr), QPoint(0, 0));
        QWidget w;
        w.setGeometry(120, 80, 200, 100);
        QCOMPARE(YwMacosInterface::getWindowPos(&w), QPoint(0, 0)); // no native window yet
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QCOMPARE(YwMacosInterface::getWindowPos(&w), w.frameGeometry().topLeft());
    }

    void sleepTakesMicroseconds()
    {
        const long before = QUiCommonInterface::getSystemTime();
        QCOMPARE(QUiCommonInterface::Sleep(20000), 0);
        QVERIFY(QUiCommonInterface::getSystemTime() - before >= 20000);
        // 1.5e9 seconds expressed in microseconds; a present-day count in milliseconds, about a
        // thousand times smaller, would fail.
        QVERIFY(QUiCommonInterface::getDateTime() > 1500000000LL * 1000000LL);
        QVERIFY(!QUiCommonInterface::SystemVersionInfo().isEmpty());
    }
};

// Supplies the application object that the QWidget in windowPos and applicationDirPath() need.
QTEST_MAIN(tst_KitUtilities)
#include "tst_KitUtilities.moc"
