#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The states a load goes through, as WebLoadState reports them.
enum WebLoadStateCode
{
    kWebLoadStarted = 1,
    kWebLoadFinished = 2,
    kWebLoadFailed = 3,
};

// The view reports through these two plain functions, with itself as the object; they emit its signals.
void WebLoadState(int state, void* object);
void WebLoadProgress(int percent, void* object);

// A small web view without a browser engine: a text browser fed by Qt Network. It shows a page's HTML
// and its images from the page's own site and runs no scripts. Every answer is capped in size (a larger
// one is a failed load), only text/HTML is shown, and a redirect is followed only within the page's
// site. Links that leave the page open in the desktop's browser; the page's own address loads here.
class MacWebView : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxPageBytes = 1 << 20;
    static constexpr qint64 kMaxImageBytes = 2 << 20;
    static constexpr int kMaxImages = 32;
    static constexpr qint64 kMaxImagePixels = 4096 * 4096;
    static constexpr int kMaxRedirects = 5;

    explicit MacWebView(QWidget* parent = nullptr);
    ~MacWebView() override;

    // Starts loading url, dropping a load still running (which then reports nothing more). The start is
    // reported from the event loop, never from inside this call.
    void load(const QUrl& url);
    // The address last given to load.
    QUrl url() const { return m_page; }
    bool isLoading() const { return m_loading; }

    void seedloadStarted();
    void seedFinished(bool ok);
    void seedLoadProgress(int percent);

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void loadProgress(int percent);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void begin(int generation);
    void fetchPage();
    void onPageReply(QNetworkReply* reply);
    void onImageReply(QNetworkReply* reply, const QUrl& url);
    void pageArrived(const QByteArray& data);
    void fetchImage(const QUrl& url);
    void imageSettled();
    void finish(bool ok);
    void dropReplies();
    void onLink(const QUrl& link);
    bool sameSite(const QUrl& url) const;
    QNetworkReply* get(const QUrl& url, qint64 cap);

    QNetworkAccessManager* m_net;
    QUrl m_page; // the address asked for: links back to it load here
    QUrl m_current; // where the page came from after redirects: relative names resolve against it
    int m_generation = 0;
    int m_redirects = 0;
    bool m_loading = false;
    QNetworkReply* m_pageReply = nullptr;
    QHash<QNetworkReply*, QUrl> m_imageReplies;
    QHash<QUrl, QImage> m_images; // a null image: tried and failed, not asked again
    int m_imagesAsked = 0;
    QString m_html;
};
