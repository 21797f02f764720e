/*
 * Checks the tip dialog in two ways: its layout once it is exposed, and the answer it leaves
 * behind after being closed. The answers test runs the dialog modally, with the clicks queued
 * beforehand and a watchdog to end a dialog that stays open. Result and check box are judged
 * separately, since the box's answer has to survive a rejected dialog too.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>

#include "QCheckButton.h"
#include "QEditTipDlg.h"
#include "QImageButton.h"
#include "QTextImageButton.h"
#include "TestEnv.h"
#include "TestWait.h"

class tst_QEditTipDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void layout()
    {
        QEditTipDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        QCOMPARE(dlg.size(), QSize(425, 170));
        auto* text = dlg.findChild<QLabel*>("m_lblText");
        QCOMPARE(text->x(), 40);
        QCOMPARE(text->width(), 345);
        QVERIFY(text->height() >= 51);
        // Centred between the title band (26) and the button band's line (170 - 4 - 44).
        QVERIFY(qAbs((text->y() - 26) - (122 - text->geometry().bottom() - 1)) <= 1);
        // The label's text may carry markup; passing it through a document leaves the words a
        // reader sees.
        QTextDocument shown;
        shown.setHtml(text->text());
        QVERIFY(shown.toPlainText().startsWith("Note: The currently selected output mode is High-Speed mode"));
        // The note wraps inside its label: every line is laid out within the label's rectangle.
        QVERIFY(text->wordWrap());
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
            qPrintable(QString("needs %1 px of height").arg(text->heightForWidth(text->width()))));
        auto* box = dlg.findChild<QCheckButton*>("m_chkNote");
        QCOMPARE(box->text(), QString("Don't show this window again"));
        QVERIFY(!box->isChecked());
        QVERIFY(!dlg.isNoShowThisDlg());
        // The button covers x 325 to 384, which leaves 425 - 385 = 40 pixels on the right, the
        // same as the note's left margin.
        auto* ok = dlg.findChild<QTextImageButton*>("m_btnOk");
        // In the button band under its line, as far from the right edge as the note from the left, on
        // one line with the check box.
        QCOMPARE(ok->geometry(), QRect(325, 133, 60, 22));
        QCOMPARE(box->geometry().top(), ok->y());
        QCOMPARE(box->x(), 40);
        QVERIFY(box->geometry().right() < ok->x());
        QVERIFY(ok->isVisible());
        // The cancel button exists as a child but stays hidden; a missing one would make findChild
        // return null here.
        QVERIFY(!dlg.findChild<QTextImageButton*>("m_btnCancel")->isVisible());
        QCOMPARE(dlg.closeButton()->pos(), QPoint(12, 9));
    }

    // Ticks on the box, then a way out: the result and the answer the segment list reads.
    void answers_data()
    {
        // result is the value exec() returns, 1 for accepted and 0 for rejected; noShow is read
        // from the dialog afterwards.
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("noShow");
        QTest::newRow("OK untouched") << 0 << "ok" << 1 << false;
        QTest::newRow("OK ticked") << 1 << "ok" << 1 << true;
        QTest::newRow("OK ticked twice") << 2 << "ok" << 1 << false;
        // Leaving without OK rejects the dialog but keeps the tick.
        QTest::newRow("close button, ticked") << 1 << "close" << 0 << true;
        QTest::newRow("Escape, ticked") << 1 << "escape" << 0 << true;
    }

    void answers()
    {
        QFETCH(int, ticks);
        QFETCH(QString, finish);
        QFETCH(int, result);
        QFETCH(bool, noShow);
        QEditTipDlg dlg;
        // Runs inside exec(), while the locals captured by reference are still alive.
        QTimer::singleShot(0, &dlg, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
            auto* box = dlg.findChild<QCheckButton*>("m_chkNote");
            // Each click toggles the box, so two ticks end unticked. The click lands 6 pixels from
            // the left edge, halfway down.
            for (int i = 0; i < ticks; ++i)
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
            // Names other than ok and close fall through to the Escape key.
            if (finish == "ok")
                QTest::mouseClick(dlg.findChild<QTextImageButton*>("m_btnOk"), Qt::LeftButton);
            else if (finish == "close")
                QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
            else
                QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // 42 matches no expected result, so a dialog that had to be ended this way fails the
        // comparison.
        connect(&watchdog, &QTimer::timeout, &dlg, [&dlg] { dlg.done(42); });
        watchdog.start(TestWait::kMs);
        QCOMPARE(dlg.exec(), result);
        // The dialog is a local object and outlives exec(), so its answer can still be read.
        QCOMPARE(dlg.isNoShowThisDlg(), noShow);
    }
};

QTEST_MAIN(tst_QEditTipDlg)
#include "tst_QEditTipDlg.moc"
