/*
 * Drives a QLoadingDlg as the importer and the user do, and reads the outcome from its labels, bar
 * and button, found by object name. Each test builds its own dialog, so no dialog state passes
 * from one to the next. The early tests go from the initial texts through the setters, called
 * directly and queued by name, to what the widgets show. The later ones measure the layout of a
 * shown dialog, then run exec() and check how it ends and how often seedStopAddFile is emitted.
 */
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "QImageButton.h"
#include "QLoadingDlg.h"
#include "QTextImageButton.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "qSliderCtrl.h"

namespace {

// The name must match a QLabel descendant's object name; findChild gives null otherwise, and the
// tests use the result unchecked.
QLabel* label(QWidget& dlg, const char* name)
{
    return dlg.findChild<QLabel*>(QLatin1String(name));
}

qSliderCtrl* bar(QWidget& dlg)
{
    return dlg.findChild<qSliderCtrl*>(QStringLiteral("m_progressBar"));
}

QTextImageButton* stopButton(QWidget& dlg)
{
    return dlg.findChild<QTextImageButton*>(QStringLiteral("m_btnCancel"));
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the slot of
// the same name without that ending.
class tst_QLoadingDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void startsWithPlaceholders()
    {
        QLoadingDlg dlg;
        QCOMPARE(dlg.size(), QSize(440, 170));
        QCOMPARE(label(dlg, "m_labAddingPath")->text(), QString("Adding File:"));
        QCOMPARE(label(dlg, "m_labAdded")->text(), QString("Added:"));
        QCOMPARE(label(dlg, "m_labAddingPath_2")->text(), QString("UnKown"));
        QCOMPARE(label(dlg, "m_labAdded_2")->text(), QString("0/0"));
        QCOMPARE(stopButton(dlg)->getBtnText(), QString("Stop"));
        // The bar starts half full, before any progress has been reported.
        QCOMPARE(bar(dlg)->getValue(), 50.0f);
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    }

    void showsWhatTheImportReports_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("count");
        // "progress" is what the setter receives, "shown" what the bar must then hold: values
        // outside 0 to 100 are clamped, so 140 shows as 100 and -3 as 0.
        QTest::addColumn<float>("progress");
        QTest::addColumn<float>("shown");
        QTest::newRow("first of three") << "/media/clip one.mp4"
                                        << "1/3" << 100.0f / 3 << 100.0f / 3;
        QTest::newRow("single file fills the bar") << "/a.mkv"
                                                   << "1/1" << 100.0f << 100.0f;
        QTest::newRow("above 100") << "/b.mkv"
                                   << "7/5" << 140.0f << 100.0f;
        QTest::newRow("below 0") << "/c.mkv"
                                 << "0/5" << -3.0f << 0.0f;
        QTest::newRow("non-ASCII path")
            << QString::fromUtf8("/tmp/Überschall 映画.mov") << "2/4" << 50.0f << 50.0f;
    }

    void showsWhatTheImportReports()
    {
        QFETCH(QString, path);
        QFETCH(QString, count);
        QFETCH(float, progress);
        QFETCH(float, shown);
        QLoadingDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        dlg.setAddFilePath(path);
        dlg.setAddCount(count);
        dlg.setProgressVale(progress);
        // The rows' paths must stay short enough for the label, since a wider one would be
        // shortened and differ from the path set.
        QCOMPARE(label(dlg, "m_labAddingPath_2")->text(), path);
        QCOMPARE(label(dlg, "m_labAdded_2")->text(), count);
        // The tolerance lets a bar that keeps whole steps pass: 33 for 33.33 is off by only 0.33.
        QVERIFY(qAbs(bar(dlg)->getValue() - shown) < 0.5f);
    }

    // A path wider than its label is shortened in the middle: the file name stays in sight.
    void longPathKeepsTheFileName()
    {
        QLoadingDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        // This makes 21 + 6 * 22 + 13 = 166 characters, far more than a dialog 440 pixels wide can
        // show on one line.
        const QString path
            = "/home/someone/Videos/" + QString("very long folder name/").repeated(6) + "final cut.mp4";
        dlg.setAddFilePath(path);
        QLabel* shown = label(dlg, "m_labAddingPath_2");
        // Only the label's text is shortened; the getter and the tooltip keep the whole path.
        QCOMPARE(dlg.addFilePath(), path);
        QCOMPARE(shown->toolTip(), path);
        QVERIFY(shown->text().endsWith("final cut.mp4"));
        QVERIFY(shown->text().startsWith("/home/"));
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->width());
        QVERIFY(!shown->wordWrap());
    }

    // The worker queues its updates by name to the GUI thread.
    void updatesCanBeQueuedByName()
    {
        QLoadingDlg dlg;
        // The name and argument type are looked up at run time, so renaming a setter or dropping
        // it from the slots still compiles and makes invokeMethod return false here.
        QVERIFY(QMetaObject::invokeMethod(
            &dlg, "setAddFilePath", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("/q.mp4"))));
        QVERIFY(QMetaObject::invokeMethod(
            &dlg, "setAddCount", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("1/2"))));
        QVERIFY(
            QMetaObject::invokeMethod(&dlg, "setProgressVale", Qt::QueuedConnection, Q_ARG(float, 50.0f)));
        // Queued calls run only once events are processed, which this wait does. They arrive in
        // posting order, so when the count shows, the path is already set.
        QTRY_COMPARE_WITH_TIMEOUT(label(dlg, "m_labAdded_2")->text(), QString("1/2"), TestWait::kMs);
        QCOMPARE(label(dlg, "m_labAddingPath_2")->text(), QString("/q.mp4"));
    }

    // The captions stand in one column as wide as the longer, the values in a column after it; caption
    // and value of a row share its top and height, so they read on one line. Stop stands in the button
    // band, centred under its line.
    void layoutFollowsTheCaptions()
    {
        QLoadingDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        const QRect caption = label(dlg, "m_labAddingPath")->geometry();
        const QRect path = label(dlg, "m_labAddingPath_2")->geometry();
        const QRect added = label(dlg, "m_labAdded")->geometry();
        const QRect count = label(dlg, "m_labAdded_2")->geometry();
        QCOMPARE(caption.left(), 30);
        QCOMPARE(added.left(), 30);
        QCOMPARE(caption.width(), added.width());
        QCOMPARE(caption.width(),
            qMax(label(dlg, "m_labAddingPath")->sizeHint().width(),
                label(dlg, "m_labAdded")->sizeHint().width()));
        // QRect::right() is the last pixel inside, so + 7 leaves six free pixels between the
        // columns: a caption ending at 109 puts the value at 116.
        QCOMPARE(path.left(), caption.right() + 7);
        QCOMPARE(count.left(), path.left());
        for (const auto& row : { qMakePair(caption, path), qMakePair(added, count) }) {
            QCOMPARE(row.first.top(), row.second.top());
            QCOMPARE(row.first.height(), row.second.height());
        }
        QVERIFY(added.top() > caption.bottom());
        for (QLabel* l : { label(dlg, "m_labAddingPath"), label(dlg, "m_labAddingPath_2"),
                 label(dlg, "m_labAdded"), label(dlg, "m_labAdded_2") }) {
            QCOMPARE(l->font(), label(dlg, "m_labAddingPath")->font());
            QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The path ends where the bar does.
        QCOMPARE(path.right(), bar(dlg)->geometry().right());
        QTextImageButton* stop = stopButton(dlg);
        // With a width of 440 the last pixel is 409, which leaves 30 free on the right, equal to
        // the captions' left margin.
        QCOMPARE(stop->geometry().right(), dlg.width() - 31);
        QCOMPARE(bar(dlg)->pos(), QPoint(30, 95));
        QVERIFY(bar(dlg)->geometry().right() < dlg.width() - 20);
        const int line = dlg.height() - 4 - 44;
        // Compares the free rows above and below the button. At height 170 the line is at 122 and
        // the band covers rows 123 to 165; a button 28 high leaves 15 rows, split 7 and 8, hence
        // the tolerance of 1.
        QVERIFY(qAbs((stop->y() - line - 1) - (dlg.height() - 5 - stop->geometry().bottom())) <= 1);
    }

    // Stop, the title-bar close button, Escape and a close of the window (the window manager's or a task
    // bar's Close) each end exec() and ask once for the import to stop, the dialog already hidden when the
    // request arrives.
    void stopEndsTheDialog_data()
    {
        // The test compares these words literally, and one it does not know is handled as Escape.
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop button") << "stop";
        QTest::newRow("close button") << "close";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "window";
    }

    void stopEndsTheDialog()
    {
        QFETCH(QString, how);
        QLoadingDlg dlg;
        int requests = 0;
        bool visibleAtRequest = true;
        connect(&dlg, &QLoadingDlg::seedStopAddFile, this, [&] {
            ++requests;
            visibleAtRequest = dlg.isVisible();
        });
        // exec() blocks, so the action is scheduled first and fires once the modal loop runs.
        QTimer::singleShot(0, &dlg, [&] {
            // A failure here leaves only the lambda; the watchdog then ends exec().
            QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
            if (how == "stop")
                QTest::mouseClick(stopButton(dlg), Qt::LeftButton);
            else if (how == "close")
                QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
            else if (how == "window")
                dlg.close();
            else
                QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Accepting, not rejecting, keeps a timeout distinct from a real stop, whose result is
        // Rejected.
        connect(&watchdog, &QTimer::timeout, &dlg, &QDialog::accept);
        watchdog.start(TestWait::kMs);
        const int result = dlg.exec();
        // A single-shot timer is inactive once it has fired, so this proves the action ended the
        // loop, not the watchdog.
        QVERIFY(watchdog.isActive());
        QCOMPARE(result, int(QDialog::Rejected));
        // QDialog turns a window close into reject(), so a request sent from both places would
        // count 2.
        QCOMPARE(requests, 1);
        QVERIFY(!visibleAtRequest);
    }

    // The main window deletes the dialog when the import ends; that ends a modal loop still running.
    void deletionEndsExec()
    {
        // Must live on the heap, because deleteLater() destroys it.
        auto* dlg = new QLoadingDlg;
        QSignalSpy stops(dlg, &QLoadingDlg::seedStopAddFile);
        QTimer::singleShot(0, dlg, [dlg] { dlg->deleteLater(); });
        // After exec() the raw pointer may dangle, so only this guard is read from there on.
        QPointer<QLoadingDlg> guard(dlg);
        dlg->exec();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), TestWait::kMs);
        // Deletion at the end of an import is no user's stop, so no request may go out.
        QCOMPARE(stops.count(), 0);
    }
};

// Supplies a main() with a QApplication, which widgets need; the .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_QLoadingDlg)
#include "tst_QLoadingDlg.moc"
