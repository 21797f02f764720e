#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// An update feed on the loopback address: one fixed HTTP answer per request, or one of the ways a
// feed fails to answer. Header-only, so only the tests that use it link Qt Network.
class FeedServer : public QTcpServer
{
public:
    QByteArray status = "200 OK";
    QByteArray body;
    // Takes the request and never answers it.
    bool silent = false;
    // Sends the headers, then holds the body back.
    bool stallBody = false;
    // Sends the headers, then one byte of the body every 100 ms (at most 100 of them): never quiet
    // long enough for a transfer timeout.
    bool trickle = false;

    FeedServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n") || silent)
                    return;
                if (stallBody || trickle) {
                    s->write("HTTP/1.1 " + status + "\r\nContent-Length: 1000\r\n\r\n{\"vers");
                    if (trickle) {
                        auto* drip = new QTimer(s);
                        connect(drip, &QTimer::timeout, s, [s, drip, sent = 0]() mutable {
                            s->write(" ");
                            if (++sent == 100)
                                drip->stop();
                        });
                        drip->start(100);
                    }
                    return;
                }
                s->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/feed").arg(serverPort())); }

    // An address on the loopback where nothing listens: a port that was free a moment ago.
    static QUrl closedPortUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return QUrl(QString("http://127.0.0.1:%1/feed").arg(probe.serverPort()));
    }
};
