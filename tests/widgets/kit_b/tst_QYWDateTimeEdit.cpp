/*
 * Drives a date-time edit and a time edit with key presses, mouse events, relayed signals and
 * timer events, then compares what shows from outside: the time, the text carried by
 * emitTimeEdited, the places of the arrow buttons and a painted pixel. Each slot builds its own
 * widgets, so none relies on another having run. Pictures are written at run time into a
 * QTemporaryDir, which removes them when the slot ends.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QtTest/QTest>

#include "QYWBaseButton.h"
#include "QYWDateTimeEdit.h"
#include "QYWTimeEdit.h"

namespace {

// Makes a one-colour picture on disk and returns its path. qRgb gives full alpha and PNG is
// lossless, so a pixel from a grab can be compared exactly.
QString saveSolid(const QTemporaryDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

} // namespace

class tst_QYWDateTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void timeEditStartsAtMidnight()
    {
        QYWTimeEdit edit;
        QCOMPARE(edit.time(), QTime(0, 0, 0, 0));
        QVERIFY(!edit.acceptDrops());
        QVERIFY(!(edit.displayedSections() & QDateTimeEdit::DateSections_Mask));
        QYWTimeEdit given(QTime(1, 2, 3));
        QCOMPARE(given.time(), QTime(1, 2, 3));
    }

    void stepsAreReportedAsEdits()
    {
        QYWTimeEdit edit(QTime(0, 0, 10));
        edit.setDisplayFormat("HH:mm:ss");
        // Qt ignores a section the display format lacks, so the format with seconds has to be set
        // first.
        edit.setCurrentSection(QDateTimeEdit::SecondSection);
        QSignalSpy edited(&edit, SIGNAL(emitTimeEdited(QString)));
        edit.stepUp();
        QCOMPARE(edit.time(), QTime(0, 0, 11));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), QString("00:00:11"));
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(edit.time(), QTime(0, 0, 10));
        QCOMPARE(edited.count(), 2);
    }

    void typingIsReportedAsEdits()
    {
        // What the user types reaches the inner line edit, whose textEdited the edit relays.
        QYWTimeEdit edit(QTime(0, 0, 0));
        QSignalSpy edited(&edit, SIGNAL(emitTimeEdited(QString)));
        QLineEdit* line = edit.findChild<QLineEdit*>();
        QVERIFY(line);
        emit line->textEdited(QStringLiteral("12:00:00"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), QString("12:00:00"));
    }

    void arrowButtonsFollowTheRightEdge()
    {
        QTemporaryDir dir;
        QYWDateTimeEdit edit;
        edit.resize(120, 24);
        QVERIFY(edit.setUpAndDownBtnImage(saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)),
            saveSolid(dir, "down.png", 128, 24, qRgb(0, 200, 0)), true));
        edit.show();
        // With buttons 16 wide and 12 high, x is 120 - 16 = 104, and the second button starts at y
        // 12 below the first.
        QCOMPARE(edit.upButton()->pos(), QPoint(104, 0));
        QCOMPARE(edit.downButton()->pos(), QPoint(104, 12));
        edit.resize(160, 24);
        QCOMPARE(edit.upButton()->pos(), QPoint(144, 0));
        // A left margin of -1 leaves the buttons tied to the right edge: x becomes 142, with the
        // up button at y 1 and the down button at y 11.
        edit.setBtnMargins(QMargins(-1, 1, 2, 1));
        QCOMPARE(edit.upButton()->pos(), QPoint(160 - 16 - 2, 1));
        QCOMPARE(edit.downButton()->pos(), QPoint(160 - 16 - 2, 24 - 1 - 12));
        // A missing up image makes the call return false and also takes away the buttons that were
        // there.
        QVERIFY(!edit.setUpAndDownBtnImage(dir.filePath("missing.png"), QString(), true));
        QVERIFY(!edit.upButton());
    }

    void heldArrowRepeats()
    {
        QTemporaryDir dir;
        QYWTimeEdit edit(QTime(0, 0, 0));
        edit.setDisplayFormat("HH:mm:ss");
        edit.setCurrentSection(QDateTimeEdit::SecondSection);
        edit.resize(120, 24);
        edit.setUpAndDownBtnImage(saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)),
            saveSolid(dir, "down.png", 128, 24, qRgb(0, 200, 0)), true);
        edit.show();
        QTest::mousePress(edit.upButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        const int timer = edit.repeatTimerId();
        QVERIFY(timer != 0);
        // Eight ticks give two steps, because the first repeat comes on the seventh tick.
        for (int i = 0; i < 8; ++i) {
            QTimerEvent tick(timer);
            QApplication::sendEvent(&edit, &tick);
        }
        QCOMPARE(edit.time(), QTime(0, 0, 2));
        // Releasing inside the button counts as a click, which adds the third second and ends the
        // repeat.
        QTest::mouseRelease(edit.upButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        QCOMPARE(edit.repeatTimerId(), 0);
        QCOMPARE(edit.time(), QTime(0, 0, 3));
    }

    void skin()
    {
        QTemporaryDir dir;
        QYWDateTimeEdit edit;
        edit.resize(120, 24);
        QVERIFY(!edit.setBackgroundImage(dir.filePath("missing.png")));
        QCOMPARE(edit.styleSheet(), QString());
        QVERIFY(edit.setBackgroundImage(saveSolid(dir, "bg.png", 40, 40, qRgb(38, 38, 38))));
        QCOMPARE(edit.styleSheet(), QString("QDateTimeEdit {background-color:transparent;border:none}"));
        edit.setTextMargins(3, 0, 0, 0);
        QCOMPARE(edit.findChild<QLineEdit*>()->textMargins(), QMargins(3, 0, 0, 0));
        // The pixel lies inside the left text margin of 3, so it shows the background and no text.
        QCOMPARE(QColor(edit.grab().toImage().pixel(2, 2)), QColor(38, 38, 38));
    }
};

QTEST_MAIN(tst_QYWDateTimeEdit)
#include "tst_QYWDateTimeEdit.moc"
