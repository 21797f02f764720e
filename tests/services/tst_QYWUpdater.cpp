#include "QYWUpdater.h"
#include "TestEnv.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>

// Serves one fixed HTTP answer on the loopback address.
class FeedServer : public QTcpServer
{
public:
    QByteArray status = "200 OK";
    QByteArray body;

    FeedServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n"))
                    return;
                s->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/feed").arg(serverPort())); }
};

class tst_QYWUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        qRegisterMetaType<QYWUpdater::Result>();
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "2.2.0.42" << "2.2.0.42" << 0;
        QTest::newRow("numeric, not text") << "2.10" << "2.9" << 1;
        QTest::newRow("missing parts are 0") << "2.2" << "2.2.0.0" << 0;
        QTest::newRow("older") << "2.1.9" << "2.2.0.42" << -1;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(qBound(-1, QYWUpdater::compareVersions(a, b), 1), order);
    }

    void feedAnswers_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::newRow("newer") << QByteArray("200 OK") << QByteArray("{\"version\":\"2.3.0.1\",\"url\":\"https://x/d\"}")
                               << int(QYWUpdater::UpdateAvailable);
        QTest::newRow("same") << QByteArray("200 OK") << QByteArray("{\"version\":\"2.2.0.42\"}") << int(QYWUpdater::UpToDate);
        QTest::newRow("garbage") << QByteArray("200 OK") << QByteArray("<html>") << int(QYWUpdater::CheckFailed);
        QTest::newRow("server error") << QByteArray("500 Internal Server Error") << QByteArray("{\"version\":\"9\"}")
                                      << int(QYWUpdater::CheckFailed);
    }
    void feedAnswers()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        FeedServer server;
        server.status = status;
        server.body = body;
        QYWUpdater updater;
        updater.setFeedUrl(server.url());
        QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
        updater.checkForUpdates();
        updater.checkForUpdates(); // a running check is not doubled
        QVERIFY(spy.wait(10000));
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QYWUpdater::Result>(), QYWUpdater::Result(result));
        QCOMPARE(spy.at(0).at(3).toBool(), false);
    }

    void noServerFails()
    {
        QYWUpdater updater;
        updater.setFeedUrl(QUrl("http://127.0.0.1:1/feed"));
        QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
        updater.checkForUpdates();
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).value<QYWUpdater::Result>(), QYWUpdater::CheckFailed);
    }

    void automaticChoiceIsKept()
    {
        FeedServer server;
        server.body = "{\"version\":\"2.2.0.42\"}";
        {
            QYWUpdater updater;
            updater.setFeedUrl(server.url());
            QVERIFY(!updater.automaticallyChecksForUpdates());
            QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
            updater.setAutomaticallyChecksForUpdates(true);
            QVERIFY(spy.wait(10000));
            QVERIFY(spy.at(0).at(3).toBool());
        }
        QYWUpdater again;
        QVERIFY(again.automaticallyChecksForUpdates());
        again.setAutomaticallyChecksForUpdates(false);
        QVERIFY(!QYWUpdater().automaticallyChecksForUpdates());
    }
};

QTEST_GUILESS_MAIN(tst_QYWUpdater)
#include "tst_QYWUpdater.moc"
