#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small web site on the loopback address: one fixed answer per path, or one of the ways a server fails
// to answer, and a count of the requests per path. Header-only, so only the tests that use it link
// Qt Network.
class PageServer : public QTcpServer
{
public:
    struct Answer
    {
        QByteArray status = "200 OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Takes the request and never answers it.
        bool silent = false;
        // Sends the headers and this many bytes of the body, then holds the rest back.
        int stallAfter = -1;
        // Leaves out Content-Length: the body ends when the connection closes.
        bool noLength = false;
    };

    PageServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                serve(s);
        });
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    void page(
        const QByteArray& path, const QByteArray& html, const QByteArray& type = "text/html; charset=utf-8")
    {
        Answer a;
        a.headers << qMakePair(QByteArray("Content-Type"), type);
        a.body = html;
        answers[path] = a;
    }

    QHash<QByteArray, Answer> answers;
    QHash<QByteArray, int> hits;

private:
    void serve(QTcpSocket* s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s, request = QByteArray()]() mutable {
            request += s->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QByteArray path = request.split(' ').value(1);
            request.clear();
            ++hits[path];
            const Answer a = answers.value(path, notFound());
            if (a.silent)
                return;
            QByteArray head = "HTTP/1.1 " + a.status + "\r\n";
            for (const auto& h : a.headers)
                head += h.first + ": " + h.second + "\r\n";
            if (!a.noLength)
                head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            if (a.stallAfter >= 0) {
                s->write(head + a.body.left(a.stallAfter));
                return;
            }
            s->write(head + a.body);
            s->disconnectFromHost();
        });
    }

    static Answer notFound()
    {
        Answer a;
        a.status = "404 Not Found";
        a.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/html"));
        a.body = "<html><body>Not here</body></html>";
        return a;
    }
};
