// The import's GUI side against a recording stand-in of the media library's player, info and frame calls:
// failures the real library cannot be made to give on demand, around a file whose first open finds the
// sound device taken.

#include "ImportSession.h"
#include "ImportWorker.h"
#include "MainWindowTestSupport.h"
#include "NcRecorder.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <memory>

using namespace MainWindowTestSupport;

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// An item as a probe makes it, without the library.
YwVideoConvertItem* probed(const QString& path)
{
    auto* item = new YwVideoConvertItem(nullptr);
    item->m_filePath = path;
    item->m_videoName = QStringLiteral("clip");
    item->m_fileExt = QStringLiteral(".mp4");
    return item;
}

} // namespace

class tst_ImportSessionCalls : public QObject
{
    Q_OBJECT

private:
    QWidget* m_window = nullptr;
    QVideoPlayDlg* m_player = nullptr;
    QVideoCutDlg* m_cutBar = nullptr;
    QVideoCutManageDlg* m_list = nullptr;
    std::unique_ptr<ImportSession> m_session;

    QStringList listed() const
    {
        QStringList paths;
        for (QVideoConvertItem* row : m_list->rows())
            paths << row->getItemInfo()->m_filePath;
        return paths;
    }

    void import(const QString& path)
    {
        m_session->importFiles({ path });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
    }

private slots:
    void init()
    {
        NcRecorder::reset();
        items()->ClearItems();
        m_window = new QWidget;
        auto* layout = new QVBoxLayout(m_window);
        m_player = new QVideoPlayDlg(m_window);
        m_player->setMinimumHeight(300);
        m_cutBar = new QVideoCutDlg(m_window);
        m_list = new QVideoCutManageDlg(m_window);
        layout->addWidget(m_player);
        layout->addWidget(m_cutBar);
        layout->addWidget(m_list);
        m_session = std::make_unique<ImportSession>(ImportSession::Parts { m_window, m_player, m_cutBar, m_list, {} });
        connect(m_session->worker(), &ImportWorker::probed, m_session.get(), &ImportSession::take);
        connect(m_session->worker(), &ImportWorker::finished, m_session.get(), &ImportSession::complete);
        m_session->worker()->setProbe(&probed);
        m_window->show();
    }

    void cleanup()
    {
        m_session->shutDown();
        m_session.reset();
        delete m_window;
        items()->ClearItems();
        NcRecorder::reset();
    }

    // A file that does not open leaves the work and its player as they were. One whose first open finds
    // the sound device taken (by the current player, on drivers that open one device at a time) replaces
    // the work once that open has succeeded; it is opened again once the current player has closed, and
    // plays from its first open, without sound, when the second fails: no failure after the first open
    // loses the work or the file.
    void soundRefusedOnTheFirstOpen_data()
    {
        QTest::addColumn<QList<int>>("opens");
        QTest::addColumn<QList<int>>("soundRefused");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("first open fails") << QList<int> { 0 } << QList<int>() << false
                                          << QStringList { "Open file failed. " };
        QTest::newRow("second open fails") << QList<int> { 1, 0 } << QList<int> { 1, 1 } << true
                                           << QStringList { "Open audio device failed. " };
        QTest::newRow("second open has sound") << QList<int> { 1, 1 } << QList<int> { 1, 0 } << true
                                               << QStringList();
    }

    void soundRefusedOnTheFirstOpen()
    {
        QFETCH(QList<int>, opens);
        QFETCH(QList<int>, soundRefused);
        QFETCH(bool, replaced);
        QFETCH(QStringList, told);
        const QString kept = QStringLiteral("/media/kept.mp4");
        const QString later = QStringLiteral("/media/later.mp4");
        MessageBoxAnswerer boxes;
        STEP(import(kept));
        QCOMPARE(listed(), QStringList { kept });
        YwVideoConvertItem* work = items()->GetItem(0);

        NcRecorder::reset();
        NcRecorder::script("NcOpenEx_Player", opens);
        NcRecorder::script("NcIsAudioRendererOpenFailed_Player", soundRefused);
        STEP(import(later));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), told, TestWait::kMs);
        const QString open = QStringLiteral("NcOpenEx_Player(%1, 0, 0, 0, 0)").arg(later);
        const QStringList order = NcRecorder::calls().filter(QRegularExpression("^Nc(OpenEx|Release)_Player"));
        if (!replaced) {
            // Only the player made for the file is released; the current one plays on.
            QCOMPARE(order, QStringList({ open, "NcRelease_Player()" }));
            QCOMPARE(listed(), QStringList { kept });
            QCOMPARE(items()->GetItemCount(), 1);
            QCOMPARE(items()->GetItem(0), work);
            QCOMPARE(m_cutBar->getItemInfo(), work);
            QCOMPARE(m_player->videoPath(), kept);
            return;
        }
        // The current player is released before the second open, and so is the player of the open not kept.
        QCOMPARE(order.count(open), 2);
        QCOMPARE(order.count("NcRelease_Player()"), 2);
        QVERIFY(order.indexOf("NcRelease_Player()") < order.lastIndexOf(open));
        QCOMPARE(listed(), QStringList { later });
        QCOMPARE(m_cutBar->getItemInfo(), items()->GetItem(0));
        QCOMPARE(m_player->videoPath(), later);
    }
};

QTEST_MAIN(tst_ImportSessionCalls)
#include "tst_ImportSessionCalls.moc"
