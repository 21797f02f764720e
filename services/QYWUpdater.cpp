/*
 * Fetches the feed over HTTP, compares the version it names with the current one and reports the
 * outcome by signal. Manual and automatic checks both enter through startCheck and end in
 * onReplyFinished; m_reply is set only between the two, which is what keeps checks from
 * overlapping. The deadline timer does not report anything itself: it aborts the reply, and the
 * abort ends in the same handler. The feed address and the automatic switch come from the property
 * list when the object is built.
 */
#include "QYWUpdater.h"

#include "ProductInfo.h"
#include "QPropertyList.h"
#include "YwCommonInterface.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVariantMap>

namespace {

const char* kAutoKey = "SUEnableAutomaticChecks";
const qint64 kMaxFeedBytes = 64 * 1024;

} // namespace

// Built on first use and never deleted, so no destructor of it runs during static teardown, after
// the application object is gone.
QYWUpdater* QYWUpdater::sharedUpdater()
{
    static QYWUpdater* updater = new QYWUpdater();
    return updater;
}

QYWUpdater::QYWUpdater(QObject* parent)
    : QObject(parent)
    , m_deadline(new QTimer(this))
    , m_currentVersion(QLatin1String(ProductInfo::kFullVersion))
{
    QVariant info;
    if (QPropertyList::load(YwCommonInterface::getAppInfoFile(), info)) {
        // A missing key gives an empty URL or false; the empty URL is replaced by the built-in
        // address below.
        const QVariantMap map = info.toMap();
        m_feedUrl = QUrl(map.value(QStringLiteral("SUFeedURL")).toString());
        m_automatic = map.value(QLatin1String(kAutoKey)).toBool();
    }
    if (!m_feedUrl.isValid() || m_feedUrl.isEmpty())
        m_feedUrl = QUrl(QLatin1String(ProductInfo::kWebHost)
            + QStringLiteral("/api/product/version?pid=%1&ver=%2")
                  .arg(QLatin1String(ProductInfo::kProductId), QLatin1String(ProductInfo::kFullVersion)));
    // The transfer timeout only watches for silence; a feed that trickles would still hold the check
    // open, so the whole check has a deadline too.
    m_deadline->setSingleShot(true);
    // abort() makes the reply emit finished, so a timed-out check is cleaned up by onReplyFinished
    // like any other.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

void QYWUpdater::setTimeout(int ms)
{
    // At least 1, because Qt takes a transfer timeout of 0 as no timeout at all.
    m_timeoutMs = qMax(1, ms);
}

void QYWUpdater::setFeedUrl(const QUrl& url)
{
    m_feedUrl = url;
}

QUrl QYWUpdater::feedUrl() const
{
    return m_feedUrl;
}

void QYWUpdater::setCurrentVersion(const QString& version)
{
    m_currentVersion = version;
}

QString QYWUpdater::currentVersion() const
{
    return m_currentVersion;
}

bool QYWUpdater::automaticallyChecksForUpdates() const
{
    return m_automatic;
}

void QYWUpdater::setAutomaticallyChecksForUpdates(bool on)
{
    // Must be worked out before m_automatic is overwritten; setting true twice starts no second
    // check.
    const bool switchedOn = on && !m_automatic;
    m_automatic = on;
    // The updater keeps its choice beside the version keys.
    const QString file = YwCommonInterface::getAppInfoFile();
    QVariant info;
    QVariantMap map;
    if (QPropertyList::load(file, info))
        map = info.toMap();
    map.insert(QLatin1String(kAutoKey), on);
    QPropertyList::save(file, map);
    if (switchedOn)
        startCheck(true);
}

void QYWUpdater::checkForUpdates()
{
    startCheck(false);
}

void QYWUpdater::startCheck(bool automatic)
{
    if (m_reply)
        return;
    m_automaticCheck = automatic;
    QNetworkRequest request(m_feedUrl);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    // Made at the first check: a network manager loads Qt's bearer plugins and asks the system bus
    // about the network, which the window's start has no use for.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &QYWUpdater::onReplyFinished);
    m_deadline->start(m_timeoutMs);
}

void QYWUpdater::onReplyFinished()
{
    // Cleared before the signal goes out, so a slot sees isChecking() false and may start the next
    // check. The reply is emitting right now, hence deleteLater instead of delete.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_deadline->stop();
    reply->deleteLater();

    Result result = CheckFailed;
    QString latest;
    QUrl url;
    // An HTTP status is an answer; anything below it (refused, no route, timed out) is not.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        result = Unreachable;
    } else if (reply->error() == QNetworkReply::NoError) {
        // A longer body is cut here and then no longer parses as JSON. The version stays empty and
        // the result stays CheckFailed.
        const QByteArray body = reply->read(kMaxFeedBytes);
        const QJsonObject feed = QJsonDocument::fromJson(body).object();
        latest = feed.value(QStringLiteral("version")).toString();
        url = QUrl(feed.value(QStringLiteral("url")).toString());
        if (!latest.isEmpty())
            result = compareVersions(latest, m_currentVersion) > 0 ? UpdateAvailable : UpToDate;
    }
    emit checkFinished(result, latest, url, m_automaticCheck);
}

int QYWUpdater::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    // value(i) past the end gives an empty string, which converts to 0, so "2.3" equals "2.3.0".
    // Parts compare as numbers from the left: for "2.10" and "2.9" the second step has 10 against
    // 9 and returns 1.
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int va = pa.value(i).toInt();
        const int vb = pb.value(i).toInt();
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}
