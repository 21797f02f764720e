/*
 * Checks that DesktopOpener::open returns what the desktop answered, and that a refusal raises one
 * message box over the given parent while success raises none. The desktop is replaced either by a
 * callback passed to setOpener or by a QDesktopServices handler for one scheme. A BoxWatcher has
 * to exist before open is called, because its timer closes the box while that call is still
 * running.
 */
#include "DesktopOpener.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtTest/QTest>

// Takes the addresses of one scheme in the desktop's place.
class SchemeCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Closes every message box as soon as it shows and keeps its text and parent.
class BoxWatcher
{
public:
    BoxWatcher()
    {
        // m_timer is declared last, so it is destroyed first and ends this connection before the
        // lists written here are gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Both values are read before done(), after which the box may be destroyed.
            texts << box->getMessage();
            parents << box->parentWidget();
            box->done(0);
        });
        m_timer.start(5);
    }
    QStringList texts;
    QList<QWidget*> parents;

private:
    QTimer m_timer;
};

class tst_DesktopOpener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }
    // Runs after each data row, even a failed one, so an opener holding references to a finished
    // test's locals is not kept.
    void cleanup() { DesktopOpener::setOpener({}); }

    // What the desktop did with the address -> what the user is told, naming it as they would type it.
    void toldWhenTheDesktopCannotOpen_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("named"); // empty: nothing told
        QTest::addColumn<QString>("reason");
        const QUrl web("https://www.marloven.com/api/product/redirect?pid=503&page_type=help");
        // The space and the accents tell a readable path from an encoded one: a message with
        // "Converted%20Files" would not contain the expected name.
        const QString folder = QDir::tempPath() + "/Converted Files/été";
        QTest::newRow("web address refused") << web << false << web.toString() << "web browser";
        QTest::newRow("folder refused")
            << QUrl::fromLocalFile(folder) << false << QDir::toNativeSeparators(folder) << "file manager";
        QTest::newRow("web address taken") << web << true << QString() << QString();
        QTest::newRow("folder taken") << QUrl::fromLocalFile(folder) << true << QString() << QString();
    }
    void toldWhenTheDesktopCannotOpen()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, taken);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        QList<QUrl> asked;
        DesktopOpener::setOpener([&](const QUrl& u) {
            asked << u;
            return taken;
        });
        QWidget parent;
        BoxWatcher boxes;
        QCOMPARE(DesktopOpener::open(&parent, url), taken);
        QCOMPARE(asked, QList<QUrl> { url });
        if (taken) {
            QCOMPARE(boxes.texts, QStringList());
            return;
        }
        // A failed comparison returns here, so first() below is not reached on an empty list.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(named), qPrintable(boxes.texts.first()));
        QVERIFY2(boxes.texts.first().contains(reason), qPrintable(boxes.texts.first()));
        QCOMPARE(boxes.parents.first(), &parent);
    }

    // Without a stand-in the desktop's own handling is used again.
    void emptyOpenerBringsTheDesktopBack()
    {
        // A refusing opener goes in first: if the empty one did not replace it, open would return
        // false and the catcher would stay empty.
        DesktopOpener::setOpener([](const QUrl&) { return false; });
        DesktopOpener::setOpener({});
        SchemeCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        BoxWatcher boxes;
        const bool opened = DesktopOpener::open(nullptr, QUrl("https://www.marloven.com/"));
        // Unregistered before the checks, since a failing one returns at once and would skip this.
        QDesktopServices::unsetUrlHandler("https");
        QVERIFY(opened);
        QCOMPARE(catcher.urls, QList<QUrl> { QUrl("https://www.marloven.com/") });
        QCOMPARE(boxes.texts, QStringList());
    }
};

QTEST_MAIN(tst_DesktopOpener)
#include "tst_DesktopOpener.moc"
