/*
 * Feeds hand-made drag events to the drop widget and checks what it accepts, which signals it
 * emits and which paths it remembers. A test fills a Drag, sends enter, optionally move, and then
 * drop, in that order, because Qt picks the drop's receiver from the accepted enter. Whether the
 * widget counts as busy comes from a callback that reads a local flag of the test.
 */
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest/QTest>

#include "QDragDropWgt.h"

namespace {

// Owns the payload of one simulated drag. The events hold just a pointer to the mime data, so a
// Drag must outlive the events made from it; QMimeData cannot be copied, hence the helpers take it
// by reference.
struct Drag
{
    QMimeData data;
    QPoint at { 10, 10 };
};

// Qt creates drag events in the ignored state, so true means that the widget accepted this one.
// sendEvent delivers synchronously, which lets the event live on the stack.
bool enter(QWidget& w, Drag& drag)
{
    QDragEnterEvent event(
        drag.at, Qt::CopyAction | Qt::LinkAction, &drag.data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

// Asked separately from enter() because a widget answers moves on their own and may refuse one
// after accepting the enter.
bool move(QWidget& w, Drag& drag)
{
    QDragMoveEvent event(
        drag.at, Qt::CopyAction | Qt::LinkAction, &drag.data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

// Qt hands a drop to the widget that accepted the drag's enter, as a real drag always enters first.
void drop(QWidget& w, Drag& drag)
{
    QDropEvent event(drag.at, Qt::CopyAction | Qt::LinkAction, &drag.data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

} // namespace

class tst_QDragDropWgt : public QObject
{
    Q_OBJECT

private slots:
    // A fresh widget must already take drops and track the mouse, with no set-up by its owner.
    void acceptsDropsByItself()
    {
        QDragDropWgt w;
        QVERIFY(w.acceptDrops());
        QVERIFY(w.hasMouseTracking());
        QVERIFY(w.droppedPaths().isEmpty());
        QVERIFY(w.lastDroppedPath().isEmpty());
    }

    void drops_data()
    {
        // urls and text fill the payload and busy answers the busy test; the other columns are
        // expectations. An empty list means that no signal is expected, an empty last that the
        // single-path signal stays out.
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("last");
        const QList<QUrl> three { QUrl::fromLocalFile("/videos/a.mp4"),
            QUrl::fromLocalFile("/videos/b c.mkv"), QUrl::fromLocalFile("/videos/\u00e9t\u00e9.mov") };
        const QStringList threePaths { "/videos/a.mp4", "/videos/b c.mkv", "/videos/\u00e9t\u00e9.mov" };
        QTest::newRow("three files, in drop order")
            << three << QString() << false << true << threePaths << threePaths.last();
        // A web URL has no local path and keeps its place in the list as an empty string. As it
        // comes last here, the list is reported but no single path.
        QTest::newRow("last URL not a local file")
            << QList<QUrl> { QUrl::fromLocalFile("/videos/a.mp4"), QUrl("https://example.org/b.mp4") }
            << QString() << false << true << QStringList { "/videos/a.mp4", QString() } << QString();
        QTest::newRow("a web URL before a file")
            << QList<QUrl> { QUrl("https://example.org/b.mp4"), QUrl::fromLocalFile("/videos/a.mp4") }
            << QString() << false << true << QStringList { QString(), "/videos/a.mp4" } << "/videos/a.mp4";
        QTest::newRow("while converting: accepted, nothing reported")
            << three << QString() << true << true << QStringList() << QString();
        QTest::newRow("text only: refused")
            << QList<QUrl>() << "/videos/a.mp4" << false << false << QStringList() << QString();
    }

    void drops()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(bool, busy);
        QFETCH(bool, accepted);
        QFETCH(QStringList, list);
        QFETCH(QString, last);
        QDragDropWgt w;
        bool converting = busy;
        // Captured by reference, so the flag must live as long as the widget may ask.
        w.setBusyTest([&converting] { return converting; });
        QSignalSpy one(&w, &QDragDropWgt::emitAddFileName);
        QSignalSpy many(&w, &QDragDropWgt::emitAddFileNames);
        // The list arrives before the single path.
        QStringList order;
        // The spies count their own signals but cannot tell which of the two came first, so the
        // order is recorded here.
        connect(&w, &QDragDropWgt::emitAddFileName, this, [&order] { order << "one"; });
        connect(&w, &QDragDropWgt::emitAddFileNames, this, [&order] { order << "many"; });

        Drag drag;
        // Formats the row does not use are left out, so the text row offers no URLs at all.
        if (!urls.isEmpty())
            drag.data.setUrls(urls);
        if (!text.isEmpty())
            drag.data.setText(text);
        QCOMPARE(enter(w, drag), accepted);
        QCOMPARE(move(w, drag), accepted);
        // Sent even when the enter was refused, to show that nothing is reported then.
        drop(w, drag);

        // Taken from the list and not from accepted: the converting row is accepted and still
        // reports nothing.
        const bool reported = !list.isEmpty();
        QCOMPARE(many.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(many.first().first().toStringList(), list);
        // The two signals are judged apart: files a.mp4 and then a web URL give one list signal
        // and no single-path signal.
        QCOMPARE(one.count(), last.isEmpty() ? 0 : 1);
        if (!last.isEmpty()) {
            QCOMPARE(one.first().first().toString(), last);
            QCOMPARE(order, QStringList({ "many", "one" }));
        }
        QCOMPARE(w.droppedPaths(), list);
        QCOMPARE(w.lastDroppedPath(), last);
    }

    // A drop while converting leaves the last drop's paths as they were.
    void busyDropKeepsTheLastDrop()
    {
        QDragDropWgt w;
        bool converting = false;
        w.setBusyTest([&converting] { return converting; });
        Drag first;
        first.data.setUrls({ QUrl::fromLocalFile("/videos/a.mp4") });
        QVERIFY(enter(w, first));
        drop(w, first);
        // Changes the answer of the busy test already installed, with no second setBusyTest call.
        converting = true;
        Drag second;
        second.data.setUrls({ QUrl::fromLocalFile("/videos/b.mp4") });
        // Created after the first drop, so it counts signals of the second alone.
        QSignalSpy many(&w, &QDragDropWgt::emitAddFileNames);
        QVERIFY(enter(w, second));
        drop(w, second);
        QCOMPARE(many.count(), 0);
        QCOMPARE(w.droppedPaths(), QStringList { "/videos/a.mp4" });
        QCOMPARE(w.lastDroppedPath(), QString("/videos/a.mp4"));
    }

    // Without a busy test the widget is never busy.
    void noBusyTestIsNeverBusy()
    {
        QDragDropWgt w;
        QSignalSpy one(&w, &QDragDropWgt::emitAddFileName);
        Drag drag;
        drag.data.setUrls({ QUrl::fromLocalFile("/videos/a.mp4") });
        QVERIFY(enter(w, drag));
        drop(w, drag);
        // A busy widget would have accepted the drop and stayed silent, so the signal is what
        // proves it was not busy.
        QCOMPARE(one.count(), 1);
    }
};

QTEST_MAIN(tst_QDragDropWgt)
#include "tst_QDragDropWgt.moc"
