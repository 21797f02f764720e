/*
 * Shows one page at a time in a text browser, fed by a network manager or local files. load()
 * resets the state and queues begin(), fetchPage() gets the bytes, pageArrived() parses them and
 * asks for the images, and finish() ends the load and reports it. m_page stays the address asked
 * for and decides what counts as the same site, while m_current moves along with redirects and is
 * the base for relative names. Replies still running are held in m_pageReply and m_imageReplies; a
 * handler whose reply is no longer there must leave the current load alone.
 */
#include "MacWebView.h"

#include "DesktopOpener.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>

namespace {

// Progress of the page itself; the rest is its images.
const int kPageShare = 80;

bool isWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A local file up to cap bytes; a larger or unreadable one gives nothing.
bool readCapped(const QString& path, qint64 cap, QByteArray* data)
{
    // The size is checked before reading, and one byte past the cap is asked for, so a file that
    // holds more than size() told is still caught: with a cap of 10, reading 11 bytes means too
    // large.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > cap)
        return false;
    *data = file.read(cap + 1);
    return data->size() <= cap;
}

// Scripts would not run in this view, and their text must not show as page text either.
QString withoutScripts(QString html)
{
    // Closed scripts must go first, since the second pattern removes everything from an opening
    // tag to the end of the text. "a<script>x</script>b<script>y" becomes "ab<script>y" and then
    // "ab"; the other way round only "a" would be left.
    static const QRegularExpression closed(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression open(QStringLiteral("<script\\b.*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    html.remove(closed);
    html.remove(open);
    return html;
}

bool isPageType(const QNetworkReply* reply)
{
    // Parameters after the semicolon are cut off, so "text/html; charset=utf-8" passes. An answer
    // without a type passes too and is judged by its content in pageArrived().
    const QString type
        = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(';', 0, 0).trimmed().toLower();
    return type.isEmpty() || type == QLatin1String("text/html")
        || type == QLatin1String("application/xhtml+xml");
}

// A picture whose size stays within the budget; a small file may announce a huge picture, which is
// refused before any pixel is allocated.
QImage decodeCapped(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The product is taken in 64 bits, because two large int sides could overflow. 8192 x 2048 is
    // exactly the limit of 16777216 pixels and still passes.
    if (!size.isValid() || qint64(size.width()) * size.height() > MacWebView::kMaxImagePixels) {
        qWarning() << "web view: picture too large or unreadable:" << size;
        return QImage();
    }
    return reader.read();
}

void discard(QNetworkReply* reply, QObject* receiver)
{
    if (!reply)
        return;
    // Disconnecting comes first because abort() emits finished at once, which would call the
    // view's handlers in the middle of the drop. deleteLater() keeps the reply alive when this
    // runs inside one of its own signals.
    reply->disconnect(receiver);
    reply->abort();
    reply->deleteLater();
}

} // namespace

void WebLoadState(int state, void* object)
{
    // The pointer must have been a MacWebView* when it became void*; a pointer to one of its base
    // classes may hold another address. Any state but the start counts as an end, successful only
    // for kWebLoadFinished.
    auto* view = static_cast<MacWebView*>(object);
    if (state == kWebLoadStarted)
        view->seedloadStarted();
    else
        view->seedFinished(state == kWebLoadFinished);
}

void WebLoadProgress(int percent, void* object)
{
    static_cast<MacWebView*>(object)->seedLoadProgress(percent);
}

MacWebView::MacWebView(QWidget* parent)
    : QTextBrowser(parent)
    , m_net(new QNetworkAccessManager(this))
{
    setMouseTracking(true);
    // With this off the text browser still emits anchorClicked but does not go to the link itself,
    // so onLink() alone decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::anchorClicked, this, &MacWebView::onLink);
}

MacWebView::~MacWebView()
{
    // Must run here, while the members and handlers still exist; m_net is a child and goes only
    // later, in the base class's destructor.
    dropReplies();
}

void MacWebView::load(const QUrl& url)
{
    dropReplies();
    m_page = url;
    m_current = url;
    m_redirects = 0;
    m_images.clear();
    m_imagesAsked = 0;
    m_loading = true;
    // The number tells a queued start whether it is still wanted. After load(a) and load(b) in a
    // row, begin(1) finds m_generation at 2 and returns, and only begin(2) starts a fetch.
    const int generation = ++m_generation;
    QTimer::singleShot(0, this, [this, generation] { begin(generation); });
}

void MacWebView::begin(int generation)
{
    if (generation != m_generation)
        return;
    WebLoadState(kWebLoadStarted, this);
    // The start's receivers may have started another load already.
    if (generation == m_generation)
        fetchPage();
}

QNetworkReply* MacWebView::get(const QUrl& url, qint64 cap)
{
    QNetworkRequest request(url);
    // Redirects are not followed by Qt, so that onPageReply() sees each one and can check its
    // target first. For an image a redirect simply counts as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_net->get(request);
    // Past the cap the transfer is cut; the reply then finishes with an error.
    auto overCap = [reply, cap](qint64 size) {
        if (size > cap) {
            qWarning() << "web view: answer larger than" << cap << "bytes:" << reply->url().toString();
            reply->abort();
        }
    };
    // The cap is tested on the announced length, on the progress and on the bytes waiting, as an
    // answer may announce no length; that reads as 0 here and passes.
    connect(reply, &QNetworkReply::metaDataChanged, this,
        [reply, overCap] { overCap(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [overCap](qint64 received, qint64) { overCap(received); });
    connect(reply, &QIODevice::readyRead, this, [reply, overCap] { overCap(reply->bytesAvailable()); });
    return reply;
}

void MacWebView::fetchPage()
{
    // Runs again for every redirect followed, each time with the new m_current.
    if (m_current.isLocalFile()) {
        QByteArray data;
        if (!readCapped(m_current.toLocalFile(), kMaxPageBytes, &data)) {
            qWarning() << "web view: cannot read" << m_current.toLocalFile();
            finish(false);
            return;
        }
        pageArrived(data);
        return;
    }
    if (!isWeb(m_current)) {
        finish(false);
        return;
    }
    QNetworkReply* reply = get(m_current, kMaxPageBytes);
    m_pageReply = reply;
    // Counted on every arrival: Qt's own progress signal skips arrivals that follow each other closely.
    connect(reply, &QIODevice::readyRead, this, [this, reply] {
        // The handler set up in get() is connected earlier and may just have aborted this reply,
        // which ends in onPageReply() and clears m_pageReply.
        if (reply != m_pageReply)
            return;
        const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const qint64 received = reply->bytesAvailable();
        // The body stays in the reply's buffer until the end, so bytesAvailable() is all that came
        // so far: 250 of 1000 bytes give 20 percent. An unknown length reports nothing, and a body
        // longer than announced cannot push the value past kPageShare.
        if (total > 0 && received <= total)
            WebLoadProgress(int(received * kPageShare / total), this);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onPageReply(reply); });
}

void MacWebView::onPageReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_pageReply)
        return;
    // Cleared before anything below, so that finish() does not abort a reply that has already
    // ended and a followed redirect can put its own reply here.
    m_pageReply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && target.isValid()) {
        const QUrl next = m_current.resolved(target);
        // The target is compared with m_page, not with the previous hop, so a chain cannot drift
        // away step by step. Five redirects are followed and the sixth fails the load.
        if (m_redirects >= kMaxRedirects || !sameSite(next)) {
            qWarning() << "web view: redirect not followed:" << next.toString();
            finish(false);
            return;
        }
        ++m_redirects;
        m_current = next;
        fetchPage();
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status >= 300) {
        qWarning() << "web view: load failed:" << reply->url().toString() << reply->errorString();
        finish(false);
        return;
    }
    if (!isPageType(reply)) {
        qWarning() << "web view: not a page:" << reply->header(QNetworkRequest::ContentTypeHeader).toString();
        finish(false);
        return;
    }
    const QByteArray data = reply->read(kMaxPageBytes + 1);
    if (data.size() > kMaxPageBytes) {
        finish(false);
        return;
    }
    pageArrived(data);
}

void MacWebView::pageArrived(const QByteArray& data)
{
    // Text never holds NUL bytes: this is some other kind of file.
    if (data.contains('\0')) {
        qWarning() << "web view: binary answer from" << m_current.toString();
        finish(false);
        return;
    }
    // UTF-8 is used when the data itself names no encoding.
    QTextCodec* codec = QTextCodec::codecForHtml(data, QTextCodec::codecForName("UTF-8"));
    m_html = withoutScripts(codec->toUnicode(data));
    // Parsed before any image is there; loadResource() answers with blanks meanwhile. m_html is
    // kept because the text is set a second time with the pictures.
    setHtml(m_html);

    // The document names its images once parsed; each is fetched once, and the page is shown again
    // with them when all have come in (or failed).
    QSet<QString> names;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names.insert(format.toImageFormat().name());
        }
    }
    for (const QString& name : qAsConst(names))
        fetchImage(m_current.resolved(QUrl(name)));
    // No reply is waiting when the page has no images or when all were local or refused. Those are
    // settled already, so the second showing and the end happen here instead of in imageSettled().
    if (m_imageReplies.isEmpty()) {
        if (!m_images.isEmpty())
            setHtml(m_html);
        finish(true);
    } else {
        WebLoadProgress(kPageShare, this);
    }
}

void MacWebView::fetchImage(const QUrl& url)
{
    // Different names may resolve to one address, which the set of names in pageArrived() cannot
    // tell.
    if (m_images.contains(url) || m_imageReplies.values().contains(url))
        return;
    if (m_imagesAsked >= kMaxImages) {
        m_images.insert(url, QImage());
        return;
    }
    // Counted before the checks below, so local and refused images use up the limit too.
    ++m_imagesAsked;
    // A local page shows local pictures; a remote one only pictures from its own site.
    if (url.isLocalFile() && m_current.isLocalFile()) {
        QByteArray data;
        m_images.insert(
            url, readCapped(url.toLocalFile(), kMaxImageBytes, &data) ? decodeCapped(data) : QImage());
        return;
    }
    if (!isWeb(url) || !sameSite(url)) {
        m_images.insert(url, QImage());
        return;
    }
    QNetworkReply* reply = get(url, kMaxImageBytes);
    m_imageReplies.insert(reply, url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onImageReply(reply, url); });
}

void MacWebView::onImageReply(QNetworkReply* reply, const QUrl& url)
{
    reply->deleteLater();
    // The reply must leave the hash before imageSettled() counts those left. Nothing removed means
    // it belongs to no current load.
    if (!m_imageReplies.remove(reply))
        return;
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status < 300) {
        const QByteArray data = reply->read(kMaxImageBytes + 1);
        if (data.size() <= kMaxImageBytes)
            image = decodeCapped(data);
    }
    m_images.insert(url, image);
    imageSettled();
}

void MacWebView::imageSettled()
{
    if (!m_imageReplies.isEmpty()) {
        const int asked = qMax(1, m_imagesAsked);
        // Images share the last 20 percent: with 4 asked and 3 still out, 80 + 20 * 1 / 4 gives
        // 85.
        WebLoadProgress(kPageShare + (100 - kPageShare) * (asked - m_imageReplies.size()) / asked, this);
        return;
    }
    setHtml(m_html);
    finish(true);
}

QVariant MacWebView::loadResource(int type, const QUrl& name)
{
    // Nothing is read behind the page's back: images come from what the load fetched, and only the
    // local page may name a local style sheet. Every answer is a value, never an empty one: given
    // nothing, the document would read a local file of that name itself.
    const QUrl url = m_current.resolved(name);
    if (type == QTextDocument::ImageResource) {
        const QImage image = m_images.value(url);
        if (!image.isNull())
            return image;
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (type == QTextDocument::StyleSheetResource && url.isLocalFile() && m_current.isLocalFile()) {
        QByteArray data;
        if (readCapped(url.toLocalFile(), kMaxPageBytes, &data))
            return QString::fromUtf8(data);
    }
    return QString(QLatin1String(""));
}

void MacWebView::finish(bool ok)
{
    // Lets a load report its end once. The flag is cleared before the signals, so their receivers
    // see isLoading() as false.
    if (!m_loading)
        return;
    m_loading = false;
    dropReplies();
    if (!ok) {
        WebLoadState(kWebLoadFailed, this);
        return;
    }
    if (m_page.hasFragment())
        scrollToAnchor(m_page.fragment());
    WebLoadProgress(100, this);
    WebLoadState(kWebLoadFinished, this);
}

void MacWebView::dropReplies()
{
    discard(m_pageReply, this);
    m_pageReply = nullptr;
    // keys() is a copy, so the loop does not depend on the hash staying unchanged.
    for (QNetworkReply* reply : m_imageReplies.keys())
        discard(reply, this);
    m_imageReplies.clear();
}

bool MacWebView::sameSite(const QUrl& url) const
{
    // The whole host must match, so a subdomain is another site. Below, a missing port counts as
    // the scheme's default: on https, an address with :443 equals one without.
    if (!isWeb(url) || url.host().compare(m_page.host(), Qt::CaseInsensitive) != 0)
        return false;
    const bool secure = m_page.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool targetSecure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // A step up to https stays on the site; a step down to http leaves it.
    if (secure)
        return targetSecure && url.port(443) == m_page.port(443);
    return targetSecure || url.port(80) == m_page.port(80);
}

void MacWebView::onLink(const QUrl& link)
{
    const QUrl target = m_current.resolved(link);
    const QUrl bare = target.adjusted(QUrl::RemoveFragment);
    // After a redirect the page has two addresses, and a link to either stays here. With a
    // fragment it only scrolls; without one the page loads again from m_page.
    if (bare == m_current.adjusted(QUrl::RemoveFragment) || bare == m_page.adjusted(QUrl::RemoveFragment)) {
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        else
            load(m_page);
        return;
    }
    const QString scheme = target.scheme().toLower();
    if (isWeb(target) || scheme == QLatin1String("mailto")) {
        DesktopOpener::open(window(), target);
        return;
    }
    // javascript:, file: and the like lead nowhere from here.
    qWarning() << "web view: link not followed:" << target.toString();
}

// WebLoadState() and WebLoadProgress() come back through this method and the two below, which turn
// their reports into signals.
void MacWebView::seedloadStarted()
{
    emit loadStarted();
}

void MacWebView::seedFinished(bool ok)
{
    emit loadFinished(ok);
}

void MacWebView::seedLoadProgress(int percent)
{
    emit loadProgress(percent);
}
