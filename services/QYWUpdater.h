#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Asks the update feed whether a newer version exists. The feed answers with JSON:
// {"version": "2.3.0.50", "url": "https://..."}; anything else counts as a failed check.
// The answer arrives as checkFinished, within the timeout however the feed behaves; the main window
// shows it to the user.
class QYWUpdater : public QObject
{
    Q_OBJECT
public:
    // CheckFailed: the feed answered, but not with a version. Unreachable: no answer at all (no
    // connection, refused, or nothing within the timeout).
    enum Result
    {
        UpToDate,
        UpdateAvailable,
        CheckFailed,
        Unreachable
    };
    Q_ENUM(Result)

    static QYWUpdater* sharedUpdater();

    explicit QYWUpdater(QObject* parent = nullptr);

    // Starts one check; a check already running is not started again.
    void checkForUpdates();
    // Automatic checks run once when switched on and at each start while on.
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyChecksForUpdates() const;

    void setFeedUrl(const QUrl& url);
    QUrl feedUrl() const;
    void setCurrentVersion(const QString& version);
    QString currentVersion() const;
    bool isChecking() const { return m_reply != nullptr; }
    // The longest a check may take, from its start to its answer.
    void setTimeout(int ms);
    int timeout() const { return m_timeoutMs; }
    static constexpr int kDefaultTimeoutMs = 15000;

    // Negative, zero or positive as a is older, equal or newer than b ("2.10" > "2.9").
    static int compareVersions(const QString& a, const QString& b);

signals:
    void checkFinished(QYWUpdater::Result result, const QString& latestVersion, const QUrl& downloadUrl,
        bool automatic);

private:
    void startCheck(bool automatic);
    void onReplyFinished();

    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_deadline = nullptr;
    int m_timeoutMs = kDefaultTimeoutMs;
    bool m_automaticCheck = false;
    bool m_automatic = false;
    QUrl m_feedUrl;
    QString m_currentVersion;
};
