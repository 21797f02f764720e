#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "QYWNumberEdit.h"
#include "TestWait.h"

namespace {

// The value's owner, as a model is: it keeps what it is asked for by its own rule (here: even numbers
// only, rounded down) and sets the box to what it kept.
struct EvenOwner
{
    explicit EvenOwner(QYWNumberEdit* box, bool evenOnly = false)
    {
        QObject::connect(box, &QYWNumberEdit::sendValue, box, [this, box, evenOnly](int v) {
            requests << v;
            kept = evenOnly ? v - v % 2 : v;
            box->setValue(kept);
        });
    }
    QList<int> requests;
    int kept = -1;
};

void wheel(QWidget* w, int delta)
{
    const QPoint at = w->rect().center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

class tst_QYWNumberEdit : public QObject
{
    Q_OBJECT

private slots:
    // Typed digits over the selected value: what the box shows while the user types, what it asks for then
    // and when the edit ends (Enter), and what it shows afterwards, the owner keeping each request. A
    // number in the range is asked for as it is typed; one below it is not a value anyone meant until the
    // edit ends; a digit that changes nothing asks nothing.
    void typing_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QList<int>>("askedWhileTyping");
        QTest::addColumn<QList<int>>("askedAtTheEnd");
        QTest::addColumn<QString>("afterwards");
        using L = QList<int>;
        QTest::newRow("plain") << 0 << 200 << "150" << "150" << L { 1, 15, 150 } << L {} << "150";
        QTest::newRow("emptied shows 0") << 0 << 200 << "\b" << "0" << L { 0 } << L {} << "0";
        QTest::newRow("a digit after the 0") << 0 << 200 << "05" << "5" << L { 0, 5 } << L {} << "5";
        QTest::newRow("zeros before a digit") << 0 << 100 << "007" << "7" << L { 0, 7 } << L {} << "7";
        QTest::newRow("a lone 0 stays") << 0 << 100 << "0" << "0" << L { 0 } << L {} << "0";
        QTest::newRow("above the range: the maximum at once")
            << 0 << 200 << "999" << "200" << L { 9, 99, 200 } << L {} << "200";
        QTest::newRow("far above") << 0 << 100 << "99999999999999" << "100" << L { 9, 99, 100 } << L {} << "100";
        QTest::newRow("below the range: raised when the edit ends")
            << 25 << 400 << "10" << "10" << L {} << L { 25 } << "25";
        QTest::newRow("into the range through numbers below it")
            << 25 << 400 << "150" << "150" << L { 150 } << L {} << "150";
        QTest::newRow("back below the range after a number in it")
            << 25 << 400 << "30\b" << "3" << L { 30 } << L { 25 } << "25";
        QTest::newRow("emptied below the range") << 25 << 400 << "\b" << "0" << L {} << L { 25 } << "25";
        QTest::newRow("letters are not taken") << 0 << 100 << "4x2" << "42" << L { 4, 42 } << L {} << "42";
    }
    void typing()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, keys);
        QFETCH(QString, whileTyping);
        QFETCH(QList<int>, askedWhileTyping);
        QFETCH(QList<int>, askedAtTheEnd);
        QFETCH(QString, afterwards);
        QYWNumberEdit box;
        box.setRange(minimum, maximum);
        EvenOwner owner(&box);
        box.setValue(maximum);
        box.show();
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, keys);
        QCOMPARE(box.text(), whileTyping);
        QCOMPARE(owner.requests, askedWhileTyping);
        QVERIFY(box.isTyping());
        owner.requests.clear();
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isTyping());
        QCOMPARE(owner.requests, askedAtTheEnd);
        QCOMPARE(box.text(), afterwards);
        QCOMPARE(box.value(), owner.kept);
    }

    // Once the edit ends, the box shows what its owner kept, not what was typed; leaving the box ends it.
    void showsWhatTheOwnerKeeps()
    {
        QWidget window;
        auto* box = new QYWNumberEdit(&window);
        auto* next = new QYWNumberEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setRange(0, 100);
        EvenOwner owner(box, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::kMs));
        QSignalSpy ended(box, &QYWNumberEdit::sendTypingEnded);
        box->setFocus();
        QTest::keyClicks(box, "7");
        QCOMPARE(box->text(), QString("7"));
        QCOMPARE(owner.kept, 6);
        QCOMPARE(ended.count(), 0);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(box->text(), QString("6"));
        // Leaving again without typing ends nothing.
        box->setFocus();
        next->setFocus();
        QCOMPARE(ended.count(), 1);
    }

    // Out of sight with its tab or window, the box ends the typing as leaving it does: a number below the
    // range is taken as it stands, raised to the minimum.
    void hidingEndsTheTyping()
    {
        QWidget tab;
        auto* box = new QYWNumberEdit(&tab);
        box->setRange(25, 400);
        EvenOwner owner(box);
        box->setValue(100);
        tab.show();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "10");
        QVERIFY(owner.requests.isEmpty());
        QSignalSpy ended(box, &QYWNumberEdit::sendTypingEnded);
        tab.hide();
        QCOMPARE(owner.requests, QList<int>({ 25 }));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!box->isTyping());
        QCOMPARE(box->text(), QString("25"));
    }

    // A press anywhere else in the window ends the typing before it arrives, whether or not it moves the
    // focus: a button that takes none reads the value taken. A press on the box itself keeps the typing.
    void aPressElsewhereEndsTheTyping()
    {
        QWidget window;
        auto* box = new QYWNumberEdit(&window);
        box->setRange(25, 400);
        EvenOwner owner(box);
        box->setValue(100);
        auto* apply = new QPushButton(QStringLiteral("Apply"), &window);
        apply->setFocusPolicy(Qt::TabFocus);
        apply->move(0, 40);
        QList<int> read;
        connect(apply, &QPushButton::clicked, this, [&] { read << owner.kept; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "1");
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isTyping());
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(read, QList<int>({ 25 }));
        QVERIFY(box->hasFocus());
        QVERIFY(!box->isTyping());
        QCOMPARE(box->text(), QString("25"));
    }

    // A value changed elsewhere (a slider, Reset) shows at once, even in the middle of typing.
    void aValueFromElsewhereShowsAtOnce()
    {
        QYWNumberEdit box;
        box.setRange(0, 100);
        EvenOwner owner(&box);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, "3");
        QVERIFY(box.isTyping());
        box.setValue(80);
        QVERIFY(!box.isTyping());
        QCOMPARE(box.text(), QString("80"));
    }

    // Up/Down a step, Page Up/Down a page, the wheel a step a notch: each one request, held to the range.
    void steps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key"); // 0: the wheel
        QTest::addColumn<int>("wheelDelta");
        QTest::addColumn<int>("kept");
        QTest::newRow("up") << 50 << int(Qt::Key_Up) << 0 << 51;
        QTest::newRow("down") << 50 << int(Qt::Key_Down) << 0 << 49;
        QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 0 << 60;
        QTest::newRow("page down") << 50 << int(Qt::Key_PageDown) << 0 << 40;
        QTest::newRow("page up near the top") << 95 << int(Qt::Key_PageUp) << 0 << 100;
        QTest::newRow("wheel up") << 50 << 0 << 120 << 51;
        QTest::newRow("wheel down two notches") << 50 << 0 << -240 << 48;
    }
    void steps()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, wheelDelta);
        QFETCH(int, kept);
        QYWNumberEdit box;
        box.setRange(0, 100);
        EvenOwner owner(&box);
        box.setValue(from);
        box.show();
        if (key)
            QTest::keyClick(&box, Qt::Key(key));
        else
            wheel(&box, wheelDelta);
        QCOMPARE(owner.requests, QList<int>({ kept }));
        QCOMPARE(box.text(), QString::number(kept));
    }

    void stepsStopAtTheEnds()
    {
        QYWNumberEdit box;
        box.setRange(0, 100);
        EvenOwner owner(&box);
        box.setValue(100);
        box.show();
        QTest::keyClick(&box, Qt::Key_Up);
        wheel(&box, 120);
        box.setValue(0);
        QTest::keyClick(&box, Qt::Key_PageDown);
        QVERIFY(owner.requests.isEmpty());
        QCOMPARE(box.text(), QString("0"));
    }

    // A step while typing goes from the number typed (held to the range) and ends the typing.
    void aStepWhileTypingGoesFromTheTypedNumber()
    {
        QYWNumberEdit box;
        box.setRange(25, 400);
        EvenOwner owner(&box);
        box.setValue(100);
        box.show();
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, "10");
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(owner.requests.last(), 26);
        QVERIFY(!box.isTyping());
        QCOMPARE(box.text(), QString("26"));
    }

    // Half notches of a fine wheel add up to one step.
    void fineWheelAddsUp()
    {
        QYWNumberEdit box;
        box.setRange(0, 100);
        EvenOwner owner(&box);
        box.setValue(10);
        box.show();
        wheel(&box, 60);
        QVERIFY(owner.requests.isEmpty());
        wheel(&box, 60);
        QCOMPARE(owner.requests, QList<int>({ 11 }));
    }

    void disabledOrReadOnlyDoesNotStep()
    {
        QYWNumberEdit box;
        box.setRange(0, 100);
        EvenOwner owner(&box);
        box.setValue(10);
        box.show();
        box.setReadOnly(true);
        QTest::keyClick(&box, Qt::Key_Up);
        wheel(&box, 120);
        box.setReadOnly(false);
        box.setEnabled(false);
        wheel(&box, 120);
        QVERIFY(owner.requests.isEmpty());
    }

    // Enter ends the edit and goes on, as a spin box's does, to the window's default button.
    void enterReachesTheDefaultButton()
    {
        QDialog dialog;
        auto* box = new QYWNumberEdit(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(ok);
        ok->setDefault(true);
        box->setRange(0, 200);
        EvenOwner owner(box);
        QSignalSpy clicked(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, TestWait::kMs));
        box->setFocus();
        QTest::keyClicks(box, "250");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(owner.kept, 200);
        QCOMPARE(box->text(), QString("200"));
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(tst_QYWNumberEdit)
#include "tst_QYWNumberEdit.moc"
