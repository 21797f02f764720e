/*
 * Checks a button strip that keeps two buttons centred and turns clicks on them into signals. One
 * test compares geometry and texts inside a panel and again after a resize; the other clicks the
 * real buttons and counts signals with spies.
 */
#include "QCommonButtonForm.h"

#include "QYWBaseButton.h"

#include <QSignalSpy>
#include <QtTest/QTest>

class tst_QCommonButtonForm : public QObject
{
    Q_OBJECT

private slots:
    void buttonsCentredInTheStrip()
    {
        QWidget panel;
        panel.resize(400, 205);
        QCommonButtonForm strip(&panel);
        strip.setGeometry(266, 0, 134, 205);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* reset = strip.findChild<QYWBaseButton*>("m_btnReset");
        auto* apply = strip.findChild<QYWBaseButton*>("m_btnApplyToAll");
        QVERIFY(reset && apply);
        // (134 - 110) / 2 gives x 12, and (205 - 54) / 2 rounds down to 75. QRect::bottom() is the
        // last row, 96 here, so bottom + 10 puts the lower button at 106.
        QCOMPARE(reset->geometry(), QRect(12, 75, 110, 22));
        QCOMPARE(apply->geometry(), QRect(12, 106, 110, 22));
        QCOMPARE(reset->text(), QObject::tr("Reset"));
        QCOMPARE(apply->toolTip(), QObject::tr("Apply to all"));

        // A taller panel keeps the pair centred.
        strip.resize(134, 300);
        QCOMPARE(reset->pos(), QPoint(12, (300 - 54) / 2));
        QCOMPARE(apply->y(), reset->geometry().bottom() + 10);
    }

    void clicksBecomeSignals()
    {
        QCommonButtonForm strip;
        strip.resize(134, 205);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QSignalSpy reset(&strip, &QCommonButtonForm::emitReset);
        QSignalSpy apply(&strip, &QCommonButtonForm::emitApplyToAll);
        QTest::mouseClick(strip.findChild<QYWBaseButton*>("m_btnReset"), Qt::LeftButton);
        // Both counts are read after each click, so swapped connections would show.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(apply.count(), 0);
        QTest::mouseClick(strip.findChild<QYWBaseButton*>("m_btnApplyToAll"), Qt::LeftButton);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(apply.count(), 1);
    }
};

QTEST_MAIN(tst_QCommonButtonForm)
#include "tst_QCommonButtonForm.moc"
