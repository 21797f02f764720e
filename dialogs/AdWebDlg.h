#pragma once

#include "QNinePointsImageDialog.h"

#include <QUrl>

class MacWebView;
class QTimer;
class Ui_AdWebDlg;

// The maker's web page in a small frameless dialog: the remote page once the dialog shows, the page
// shipped in the resource folder when that fails, a thin bar while a page loads, and the buttons freed
// when loading finishes, or after 21 seconds when it does not.
class AdWebDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit AdWebDlg(QWidget* parent = nullptr);
    ~AdWebDlg() override;

    static QUrl remotePage();
    // The page shipped in the resource folder, in the language in use.
    static QUrl localPage();
    // Other addresses for the two pages (tests, a page served on the loopback); before the first show.
    void setPages(const QUrl& remote, const QUrl& local);

    void loadWeb();
    void loadLocalWeb();
    // True while a load runs: the close button and Continue are disabled then.
    void loadWebSet(bool loading);
    void ctrlLocation();

    MacWebView* webView() const { return m_webView; }

public slots:
    void linkClicked(const QUrl& url);
    void UrlLoadStart();
    void UrlLoadFinish(bool ok);
    void UrlLoadProgress(int percent);
    void LoadTimer();
    void OnLoadOverTime();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Ui_AdWebDlg* ui;
    MacWebView* m_webView = nullptr;
    bool m_shown = false;
    QTimer* m_startTimer = nullptr;
    QTimer* m_giveUpTimer = nullptr;
    int m_ticks = 0;
    bool m_loaded = false;
    // The local page is tried once per dialog: when it fails as well, the user is let go instead.
    bool m_localTried = false;
    QUrl m_remote;
    QUrl m_local;
};
