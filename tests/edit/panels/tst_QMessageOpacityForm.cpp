#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include "QMessageOpacityForm.h"
#include "QYWBaseButton.h"
#include "TestEnv.h"
#include "TestWait.h"

namespace {

QTimer* fadeTimer(QMessageOpacityForm& form)
{
    return form.findChild<QTimer*>();
}

// Runs timer ticks by hand until the banner hides; the number of ticks it took.
int ticksUntilHidden(QMessageOpacityForm& form, QList<qreal>* seen = nullptr)
{
    int ticks = 0;
    while (form.isVisible() && ticks < 100) {
        form.onTimer();
        ++ticks;
        if (seen)
            seen->append(form.windowOpacity());
    }
    return ticks;
}

void sendPlain(QWidget& widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

class tst_QMessageOpacityForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void layout()
    {
        QMessageOpacityForm form;
        form.setMessageText("Snapshot successfully!");
        form.setShowlink(0, 0, false);
        form.setCheckShow(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(351, 125));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* text = form.findChild<QLabel*>("m_lblText");
        QCOMPARE(text->geometry(), QRect(50, 57, 251, 40));
        QVERIFY(text->wordWrap());
        // The OK button belongs to a placed message only.
        QVERIFY(!form.findChild<QYWBaseButton*>("m_btnOk")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("m_lblSuppport")->isVisible());
        // The title buttons in a row at the top left, 8 px apart, each as wide as its image.
        auto* close = form.findChild<QYWBaseButton*>("m_btnClose");
        auto* min = form.findChild<QYWBaseButton*>("m_btnMin");
        auto* max = form.findChild<QYWBaseButton*>("m_btnMax");
        QCOMPARE(close->pos(), QPoint(13, 13));
        QCOMPARE(min->pos(), QPoint(13 + close->width() + 8, 13));
        QCOMPARE(max->pos(), QPoint(min->x() + min->width() + 8, 13));
        QVERIFY(!min->isEnabled() && !max->isEnabled());
    }

    // Opaque for the hold, then one 0.1 step every 50 ms; the tick that finds it below 0.1 hides it:
    // 1000 ms + 9 x 50 ms after the start.
    void fadesAndHides()
    {
        QMessageOpacityForm form;
        form.startOpacity();
        form.show();
        QCOMPARE(fadeTimer(form)->interval(), QMessageOpacityForm::kHoldMs);
        QList<qreal> seen;
        QCOMPARE(ticksUntilHidden(form, &seen), 10);
        QCOMPARE(fadeTimer(form)->interval(), QMessageOpacityForm::kFadeStepMs);
        QVERIFY(!fadeTimer(form)->isActive());
        for (int i = 1; i < seen.size() - 1; ++i)
            QVERIFY2(seen[i] < seen[i - 1], qPrintable(QString("tick %1").arg(i)));
        QVERIFY(seen[seen.size() - 2] < 0.1);
        QVERIFY(!form.isVisible());
    }

    void hoverHoldsAndLeaveRestarts()
    {
        QMessageOpacityForm form;
        form.startOpacity();
        form.show();
        for (int i = 0; i < 4; ++i)
            form.onTimer();
        QVERIFY(form.windowOpacity() < 0.7);
        sendPlain(form, QEvent::Enter);
        QCOMPARE(form.windowOpacity(), 1.0);
        QVERIFY(!fadeTimer(form)->isActive());
        sendPlain(form, QEvent::Leave);
        QCOMPARE(form.windowOpacity(), 1.0);
        QVERIFY(fadeTimer(form)->isActive());
        QCOMPARE(fadeTimer(form)->interval(), QMessageOpacityForm::kHoldMs);
        QCOMPARE(ticksUntilHidden(form), 10);

        // Without the hold the mouse changes nothing.
        form.setIsOpacity(false);
        form.startOpacity();
        form.show();
        form.onTimer();
        const qreal fading = form.windowOpacity();
        sendPlain(form, QEvent::Enter);
        QCOMPARE(form.windowOpacity(), fading);
        QVERIFY(fadeTimer(form)->isActive());
    }

    // The close button leaves it opaque: shown again without a start it stays, unfaded.
    void closeButtonLeavesOpaque()
    {
        QMessageOpacityForm form;
        form.startOpacity();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < 3; ++i)
            form.onTimer();
        QTest::mouseClick(form.findChild<QYWBaseButton*>("m_btnClose"), Qt::LeftButton);
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(form.windowOpacity(), 1.0);
        QVERIFY(!fadeTimer(form)->isActive());
        form.show();
        QCOMPARE(form.windowOpacity(), 1.0);
        QVERIFY(!fadeTimer(form)->isActive());
    }

    // A second message while it fades replaces the text and starts over from full opacity.
    void secondMessageRestarts()
    {
        QMessageOpacityForm form;
        form.setMessageText("Snapshot successfully!");
        form.startOpacity();
        form.show();
        for (int i = 0; i < 5; ++i)
            form.onTimer();
        form.setMessageText("Snapshot failed!");
        form.startOpacity();
        QCOMPARE(form.findChild<QLabel*>("m_lblText")->text(), QString("Snapshot failed!"));
        QCOMPARE(form.windowOpacity(), 1.0);
        QCOMPARE(fadeTimer(form)->interval(), QMessageOpacityForm::kHoldMs);
        QCOMPARE(ticksUntilHidden(form), 10);
    }

    // On the real clock it hides by itself.
    void closesByItself()
    {
        QMessageOpacityForm form;
        form.setMessageText("Snapshot successfully!");
        form.startOpacity();
        form.show();
        QVERIFY(form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), TestWait::kMs);
    }
};

QTEST_MAIN(tst_QMessageOpacityForm)
#include "tst_QMessageOpacityForm.moc"
