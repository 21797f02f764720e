#include "ImportSession.h"

#include "CoverQueue.h"
#include "ImportOpen.h"
#include "ImportWorker.h"
#include "NorvaLibrary.h"
#include "ProductInfo.h"
#include "QConverterOperate.h"
#include "QLoadingDlg.h"
#include "QPlayObject.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWMessageBox.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// Milliseconds before a turn of the import; a zero-time single shot would be a posted call.
const int kImportTurnGap = 1;
// Milliseconds between looks at an abort switch a stopped probe or open still holds.
const int kHeldSwitchGap = 10;
// How long a turn goes on taking files, in milliseconds, before it lets timers run and the window be
// drawn.
const int kTurnMs = 30;

} // namespace

ImportSession::ImportSession(const Parts& parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
{
    m_worker = new ImportWorker(this);
    connect(m_worker, &ImportWorker::progress, this, &ImportSession::showProgress);
    m_open = new ImportOpen(this);
    connect(m_open, &ImportOpen::finished, this, &ImportSession::importOpened);
    m_covers = new CoverQueue(m_parts.list, this);
}

ImportSession::~ImportSession()
{
    shutDown();
}

void ImportSession::shutDown()
{
    // The worker and the open report to the window: they must have ended before any of the window goes.
    // The abort switch makes a probe or an open in progress return early.
    endOpen();
    if (m_worker->isStarted()) {
        m_worker->stop();
        m_worker->join();
    }
    delete std::exchange(m_opening, nullptr);
    m_open->take();
    m_soundless.reset();
    delete m_loadingDlg;
    m_loadingDlg = nullptr;
    // The player goes before the panels that show its pictures, and the panel lets go of it first.
    if (m_playObject)
        m_parts.player->resetPlayDlg();
    delete m_playObject;
    m_playObject = nullptr;
    // Files handed over but never taken are nobody's, as are those whose report is still queued.
    qDeleteAll(m_importQueue);
    m_importQueue.clear();
    qDeleteAll(m_worker->takeUnreceived());
}

void ImportSession::importFiles(const QStringList& fileNames)
{
    if (fileNames.isEmpty() || m_bImporting)
        return;
    m_bImporting = true;
    m_stopped = false;
    // The current work stays until a file of this import has opened.
    m_replaced = false;

    delete m_loadingDlg;
    m_loadingDlg = nullptr;

    m_loadingDlg = new QLoadingDlg(m_parts.window);
    if (m_parts.centre)
        m_parts.centre(*m_loadingDlg);
    connect(m_loadingDlg, &QLoadingDlg::seedStopAddFile, this, &ImportSession::stop);

    m_importQueue.clear();
    m_importInHand = false;
    m_importEnded = false;
    // Only the file the import ends on gets its time line's pictures.
    m_parts.list->holdLineImages(true);

    // The previous worker has reported its end; it is joined before the next starts.
    if (!m_worker->start(fileNames, kFilesAhead)) {
        complete();
        return;
    }
    QPointer<QLoadingDlg> dialog = m_loadingDlg;
    if (dialog)
        dialog->exec();
}

void ImportSession::importFile(const QString& fileName)
{
    if (m_bImporting)
        return;
    // Probed, then started in the player: a file that does not open leaves the current work alone.
    YwVideoConvertItem* item = ImportWorker::openItem(fileName, -1, true);
    if (!item)
        return;
    m_replaced = false;
    if (!playImported(item)) {
        discardUnopened(item);
        return;
    }
    m_parts.cutBar->OnStopTrim();
    m_parts.cutBar->setCtrlEnable(true);
    item->m_bSelected = true;
    items()->addConverItem(item, -1);
    m_parts.list->addConvertItem(item);
    m_parts.cutBar->setVideoItemInfo(item);
}

void ImportSession::replaceWorkspace()
{
    m_replaced = true;
    m_parts.list->ActionDeleteALL();
    items()->ClearItems();
    // The panel lets go of the current player before it is closed.
    m_parts.player->resetPlayDlg();
}

void ImportSession::showProgress(const QString& path, int number, int count)
{
    // Queued on the GUI thread in order with the items; the dialog may have gone meanwhile.
    if (!m_loadingDlg)
        return;
    m_loadingDlg->setAddFilePath(path);
    m_loadingDlg->setAddCount(QStringLiteral("%1/%2").arg(number).arg(count));
    m_loadingDlg->setProgressVale(float(number * 100.0 / count));
}

void ImportSession::showMessage(const char* text, int icon)
{
    QYWMessageBox::ShowMessage(m_parts.window, QObject::tr(text), QLatin1String(ProductInfo::kProductTitle),
        static_cast<QYWMessageBox::Icon>(icon), QYWMessageBox::ButtonsOk);
}

void ImportSession::discardUnopened(YwVideoConvertItem* item)
{
    // The work is still whole, its player too: a file replaces it only once it has opened.
    // No item without a row: what the player cannot open cannot be cut either.
    delete item;
    if (items()->GetItemCount() == 0)
        m_parts.list->OnBtnHideList();
}

void ImportSession::take(YwVideoConvertItem* item)
{
    if (item)
        m_worker->received(item);
    m_importQueue.append(item);
    scheduleTurn();
}

void ImportSession::scheduleTurn()
{
    if (m_turnDue)
        return;
    m_turnDue = true;
    // A timer rather than a posted call: inside the dialog's modal loop timers and the window's drawing
    // only run once no posted event is waiting, so a chain of posted calls would hold back every other
    // timer (the player's clock among them) until the last file is listed.
    QTimer::singleShot(kImportTurnGap, Qt::PreciseTimer, this, &ImportSession::takeTurn);
}

void ImportSession::takeTurn()
{
    m_turnDue = false;
    // A stopped probe or open still holds the abort switch, which would cut the next open short: the
    // files wait until it has come down, without the GUI thread waiting for it.
    if (NorvaLibrary::IsInterruptHeld()) {
        m_turnDue = true;
        QTimer::singleShot(kHeldSwitchGap, this, &ImportSession::takeTurn);
        return;
    }
    // The files waiting are taken one after the other until the turn has run its time, and the window is
    // drawn once for them all: drawing it for each file cost more than the file itself.
    QElapsedTimer turn;
    turn.start();
    do {
        // A message box's loop inside this turn may have taken the rest.
        if (m_importInHand)
            return;
        if (m_importQueue.isEmpty()) {
            if (m_importEnded)
                complete();
            return;
        }
        takeImported();
        // A healthy file opens within the turn and is listed in it; one that reads on is reported when it
        // has opened, the window drawn and answering meanwhile.
        if (m_opening && m_open->waitFor(kTurnMs - int(turn.elapsed())))
            importOpened();
    } while (turn.elapsed() < kTurnMs);
    scheduleTurn();
}

void ImportSession::takeImported()
{
    YwVideoConvertItem* item = m_importQueue.takeFirst();
    if (!item) {
        if (items()->GetItemCount() == 0)
            m_parts.list->OnBtnHideList();
        importedDone(openFailure());
        return;
    }
    m_importInHand = true;
    // The file opens beside the current player (its first picture, or for a file without pictures its
    // first sound, decoded) on a thread of its own: the window goes on drawing and answering Stop
    // meanwhile, and until it has opened, the current source, its segments and its player stay as they
    // were.
    if (!m_open->start(item->m_filePath)) {
        discardUnopened(item);
        importedDone(openFailure());
        return;
    }
    m_opening = item;
}

void ImportSession::importOpened()
{
    YwVideoConvertItem* item = std::exchange(m_opening, nullptr);
    std::unique_ptr<QPlayObject> opened = m_open->take();
    if (m_soundless) {
        // The open again for the sound: its player when it opened, the first one's otherwise.
        std::unique_ptr<QPlayObject> first = std::move(m_soundless);
        if (!item)
            return;
        usePlayer(item, opened ? std::move(opened) : std::move(first));
        items()->addConverItem(item, -1);
        listImported(item);
        return;
    }
    if (!item)
        return;
    // Nothing after the open can fail the file.
    if (!opened || !opened->m_player) {
        discardUnopened(item);
        importedDone(openFailure());
        return;
    }
    // Some sound drivers open one device at a time, which the player closed just now held: the file is
    // opened again for its sound on the open's thread, and plays from its first open, without sound,
    // when that fails.
    if (leaveCurrent() && opened->IsAudioRendererOpenFailed() && m_open->start(item->m_filePath)) {
        m_soundless = std::move(opened);
        m_opening = item;
        return;
    }
    usePlayer(item, std::move(opened));
    items()->addConverItem(item, -1);
    listImported(item);
}

bool ImportSession::playImported(YwVideoConvertItem* item)
{
    auto opened = std::make_unique<QPlayObject>(nullptr);
    if (!opened->SetVideoFile(item->m_filePath, 0, 0) || !opened->m_player)
        return false;
    // The single file opens on this thread, and so does its open again for the sound (see importOpened).
    if (leaveCurrent() && opened->IsAudioRendererOpenFailed()) {
        auto again = std::make_unique<QPlayObject>(nullptr);
        if (again->SetVideoFile(item->m_filePath, 0, 0))
            opened = std::move(again);
    }
    usePlayer(item, std::move(opened));
    return true;
}

bool ImportSession::leaveCurrent()
{
    // The panel refuses only a missing player: the file's player is known to be taken before the work
    // goes (which the window answers by resetting the panel, so it comes first).
    if (m_replaced) {
        // A later file of the import follows the one before, whose player the panel lets go of before
        // its owner closes it.
        m_parts.player->releasePlayer();
    } else {
        // The first file of the import that opened replaces the work.
        replaceWorkspace();
    }
    const bool closedOne = m_playObject != nullptr;
    delete m_playObject;
    m_playObject = nullptr;
    return closedOne;
}

void ImportSession::usePlayer(YwVideoConvertItem* item, std::unique_ptr<QPlayObject> opened)
{
    const QString& path = item->m_filePath;
    m_playObject = opened.release();
    m_parts.player->SetVideoPlay(path, m_playObject->m_player);
    item->m_duration = m_parts.player->getPlayLength();
    item->setCutRange(m_parts.player->GetStartTime(), m_parts.player->GetEndTime());
}

void ImportSession::listImported(YwVideoConvertItem* item)
{
    m_parts.cutBar->OnStopTrim();
    m_parts.cutBar->setCtrlEnable(true);
    item->m_bSelected = true;
    m_parts.list->addConvertItem(item);
    // A picture cut short by Stop is taken again, now that the abort switch is down.
    if (m_worker->stopRequested() && !item->m_coverImage)
        m_covers->add(item, m_parts.player->videoPath());
    m_parts.list->setLineBgImage(item);
    m_parts.list->setLineTime(item->m_duration);
    m_parts.cutBar->setVideoItemInfo(item);
    QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
    importedDone(m_playObject && m_playObject->IsAudioRendererOpenFailed()
            ? QT_TRANSLATE_NOOP("QObject", "Open audio device failed. ")
            : nullptr);
}

const char* ImportSession::openFailure() const
{
    // A file the user's Stop cut short did not fail; nor is one that failed by itself worth a message
    // once the user has asked the import to end.
    return m_stopped ? nullptr : QT_TRANSLATE_NOOP("QObject", "Open file failed. ");
}

void ImportSession::importedDone(const char* failure)
{
    m_importInHand = false;
    // The worker may hand over another file now.
    m_worker->taken();
    // The files waiting, or the end the worker reported, follow in a turn of their own (inside the
    // message box's loop when one is shown: a message waiting for the user holds nothing up).
    if (!m_importQueue.isEmpty() || m_importEnded)
        scheduleTurn();
    if (failure)
        showMessage(failure, QYWMessageBox::IconError);
}

void ImportSession::stop()
{
    m_stopped = true;
    endOpen();
    m_worker->stop();
}

void ImportSession::endOpen()
{
    m_open->cancel();
}

void ImportSession::complete()
{
    // The files handed over before the end are opened and listed first.
    if (m_importInHand || !m_importQueue.isEmpty()) {
        m_importEnded = true;
        scheduleTurn();
        return;
    }
    m_importEnded = false;
    QLoadingDlg* dialog = m_loadingDlg;
    m_loadingDlg = nullptr;
    delete dialog;
    m_bImporting = false;
    m_parts.list->holdLineImages(false);
    // An import that opened nothing leaves the list as the work had it.
    if (m_replaced && items()->GetItemCount() > 0)
        m_parts.list->OnBtnShowList();
}
