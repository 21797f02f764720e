// MainWindow: importing a media file (open dialog, drops, the probe worker and its progress dialog).

#include "MainWindow.h"

#include "DialogStartFolder.h"
#include "NorvaLibrary.h"
#include "ProductInfo.h"
#include "QConverterOperate.h"
#include "QLoadingDlg.h"
#include "QPlayObject.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "VideoThumbnail.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// Milliseconds between two steps of an imported file; a zero-time single shot would be a posted call.
const int kImportTurnGap = 1;

} // namespace

bool MainWindow::IsSupportSuffix(const QString& suffix)
{
    return !QStringLiteral(".aa; .aax;").contains(suffix.toLower() + QLatin1Char(';'));
}

bool MainWindow::IsSupportFile(const QString& path) const
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && IsSupportSuffix(path.mid(dot));
}

QString MainWindow::openFileFilter()
{
    const QString patterns = QStringLiteral(
        "*.m4v *.avi *.mts *.ts *.m2ts *.m2t *.tp *.trp *.mp4 *.mpg *.mpeg *.3gp *.3g2 *.wmv *.asf *.rm "
        "*.rmvb *.dat *.mov *.flv *.f4v *.mkv *.dv *.dvr-ms *.h.264 *.nsv *.vob *.webm *.ogv "
        "*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac");
    return QObject::tr("All Supported Formats(%1);;Apple Video files(*.m4v);;AVI Video files(*.avi);;"
                       "High-definition files(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 files(*.mp4 "
                       "*.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp *.3g2);;Windows Media Video(*.wmv "
                       "*.asf);; Real Media files(*.rm *.rmvb);;audio files(*.wav *.mp3 *.aac *.m4a *.wma "
                       "*.ogg *.ape *.flac);;Video CD files(*.dat);; Quick Time files(*.mov);; Flash Video "
                       "files(*.flv *.f4v);;MKV files(*.mkv);; Digital Video files(*.dv);;Microsoft Digital "
                       "Video Recorder(*.dvr-ms);; Raw h.264 Video files(*.h.264);; Nullsoft Stream "
                       "Video(*.nsv);;Unprotected VOB Files(*.vob);;WEBM Files(*.webm);;OGV Files(*.ogv);;"
                       "All files(*.*)")
        .arg(patterns);
}

void MainWindow::OnAddFile()
{
    if (m_bImporting)
        return;
    m_pathList.clear();
    // The folder last opened may have gone since; Qt's dialog would show its name typed in.
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), DialogStartFolder::existing(open_path), openFileFilter());
    if (!path.isEmpty()) {
        open_path = QFileInfo(path).path();
        QVideoSettingXml::SetItemValue(
            QStringLiteral("Open_path"), QStringLiteral("Open_path_value"), open_path);
        m_pathList.append(path);
    }
    addImportFile(m_pathList);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || m_bIsConverting)
        return;
    event->acceptProposedAction();
    m_dropList.clear();
    m_dropPath.clear();
    for (const QUrl& url : urls) {
        const QString local = url.toLocalFile();
        qDebug() << local;
        if (!local.isEmpty())
            m_dropPath = local;
    }
    // Only local files can be imported; a drop without one leaves the workspace as it is.
    if (m_dropPath.isEmpty())
        return;
    m_dropList.append(m_dropPath);
    // The import runs a modal loop: started from inside the drop it would keep the drag source waiting.
    const QStringList list = m_dropList;
    const QString path = m_dropPath;
    QMetaObject::invokeMethod(
        this,
        [this, list, path] {
            emit emitAddFileNames(list);
            emit emitAddFileName(path);
        },
        Qt::QueuedConnection);
}

void MainWindow::addImportFile(QStringList fileNames)
{
    if (fileNames.isEmpty() || m_bImporting)
        return;
    setGlobalFunction();
    // The rows made for the files read the output record.
    readyEncodeRecord();
    m_bImporting = true;
    // The previous worker has reported its end; it is joined before its fields are replaced.
    Stop();

    delete m_loadingDlg;
    m_loadingDlg = nullptr;
    // The panel must not keep a player that is about to be closed.
    m_videoPlayDlg->resetPlayDlg();
    delete m_playObject;
    m_playObject = new QPlayObject(nullptr);
    m_pathList = fileNames;

    m_loadingDlg = new QLoadingDlg(this);
    CenterDlg(*m_loadingDlg);
    connect(m_loadingDlg, SIGNAL(seedStopAddFile()), this, SLOT(StopAddFileThree()));

    m_bStopAddFile = false;
    m_itemSlot.tryAcquire(m_itemSlot.available());
    m_importQueue.clear();
    m_importInHand = false;
    m_importEnded = false;
    m_videoItemDlg->ActionDeleteALL();
    items()->ClearItems();

    if (!Start()) {
        AddFileComplete(false);
        return;
    }
    QPointer<QLoadingDlg> dialog = m_loadingDlg;
    if (dialog)
        dialog->exec();
}

void MainWindow::addImportFile(QString fileName)
{
    if (m_bImporting)
        return;
    setGlobalFunction();
    readyEncodeRecord();
    m_videoItemDlg->ActionDeleteALL();
    items()->ClearItems();
    if (!IsSupportFile(fileName))
        return;
    m_videoPlayDlg->resetPlayDlg();
    delete m_playObject;
    m_playObject = new QPlayObject(nullptr);
    if (!m_playObject->SetVideoFile(fileName, 0, 0)
        || !m_videoPlayDlg->SetVideoPlay(fileName, m_playObject->m_player)) {
        m_videoPlayDlg->resetPlayDlg();
        m_videoCutToolbar->resetCutDlg();
        return;
    }
    auto* item = new YwVideoConvertItem(nullptr);
    item->setVideoPath(fileName, -1, false);
    m_videoCutToolbar->OnStopTrim();
    m_videoCutToolbar->setCtrlEnable(true);
    item->m_duration = m_videoPlayDlg->getPlayLength();
    item->setCutRange(m_videoPlayDlg->GetStartTime(), m_videoPlayDlg->GetEndTime());
    item->m_bSelected = true;
    item->setCoverImage(m_videoPlayDlg->getVideoImage(item->m_TrimStartTime));
    items()->addConverItem(item, -1);
    m_videoItemDlg->addConvertItem(item);
    m_videoCutToolbar->setVideoItemInfo(item);
}

void MainWindow::reportProgress(const QString& path, int number, int count)
{
    const QString text = QStringLiteral("%1/%2").arg(number).arg(count);
    const float percent = float(number * 100.0 / count);
    // Applied on the GUI thread, in order with the items, and only to a dialog that is still there.
    QMetaObject::invokeMethod(
        this,
        [this, path, text, percent] {
            if (!m_loadingDlg)
                return;
            m_loadingDlg->setAddFilePath(path);
            m_loadingDlg->setAddCount(text);
            m_loadingDlg->setProgressVale(percent);
        },
        Qt::QueuedConnection);
}

void MainWindow::OnExecute()
{
    // Written only while no worker runs.
    const QStringList paths = m_pathList;
    const int count = paths.size();
    if (count == 0) {
        emit seedAddComplete(false);
        return;
    }
    for (int i = 0; i < count && !m_bStopAddFile; ++i) {
        reportProgress(paths.at(i), i + 1, count);
        YwVideoConvertItem* item = CreateConvertItemInfo(paths.at(i), -1);
        // The row's picture is decoded here rather than on the GUI thread: the first picture, where a
        // freshly opened source's section starts.
        if (item)
            item->setCoverImage(VideoThumbnail::ofFile(item->m_filePath, 0));
        // One file in hand at a time: the next is probed while the GUI opens this one, but handed over
        // only once that is done, so the GUI never works through a backlog without drawing.
        if (i > 0) {
            while (!m_itemSlot.tryAcquire(1, 20))
                if (m_bStopAddFile)
                    break;
        }
        emit seedConvertItem(item);
    }
    emit seedAddComplete(false);
}

YwVideoConvertItem* MainWindow::CreateConvertItemInfo(QString path, int program)
{
    if (!IsSupportFile(path))
        return nullptr;
    auto* item = new YwVideoConvertItem(nullptr);
    if (!item->setVideoPath(path, program, false)) {
        delete item;
        return nullptr;
    }
    items()->addConverItem(item, -1);
    return item;
}

void MainWindow::showMessage(const char* text, int icon)
{
    QYWMessageBox::ShowMessage(this, QObject::tr(text), QLatin1String(ProductInfo::kProductTitle),
        static_cast<QYWMessageBox::Icon>(icon), QYWMessageBox::ButtonsOk);
}

void MainWindow::discardUnopened(YwVideoConvertItem* item)
{
    m_videoPlayDlg->resetPlayDlg();
    m_videoCutToolbar->resetCutDlg();
    // No item without a row: what the player cannot open cannot be cut either.
    items()->RemoveOne(item);
    if (items()->GetItemCount() == 0)
        m_videoItemDlg->OnBtnHideList();
}

void MainWindow::addConvertItem(YwVideoConvertItem* item)
{
    m_importQueue.append(item);
    if (!m_importInHand)
        takeImported();
}

void MainWindow::takeImported()
{
    if (m_importQueue.isEmpty()) {
        if (m_importEnded)
            AddFileComplete(false);
        return;
    }
    YwVideoConvertItem* item = m_importQueue.takeFirst();
    if (!item) {
        if (items()->GetItemCount() == 0)
            m_videoItemDlg->OnBtnHideList();
        importedDone(QT_TRANSLATE_NOOP("QObject", "Open file failed. "));
        return;
    }
    m_importInHand = true;
    // The panel lets go of the current player before its owner closes it for the next source.
    m_videoPlayDlg->releasePlayer();
    if (!m_playObject || !m_playObject->SetVideoFile(item->m_filePath, 0, 0)) {
        discardUnopened(item);
        importedDone(QT_TRANSLATE_NOOP("QObject", "Open file failed. "));
        return;
    }
    nextImportTurn(item, &MainWindow::playImported);
}

void MainWindow::nextImportTurn(YwVideoConvertItem* item, void (MainWindow::*step)(YwVideoConvertItem*))
{
    // Each costly step of a file gets an event-loop turn of its own. A timer rather than a posted call:
    // inside the dialog's modal loop timers only run once no posted event is waiting, so a chain of posted
    // steps would hold back every other timer (the player's clock among them) until the file is listed.
    QPointer<YwVideoConvertItem> guarded = item;
    QTimer::singleShot(kImportTurnGap, Qt::PreciseTimer, this, [this, guarded, step] {
        if (guarded)
            (this->*step)(guarded);
        else
            importedDone(nullptr);
    });
}

void MainWindow::playImported(YwVideoConvertItem* item)
{
    if (!m_playObject || !m_videoPlayDlg->SetVideoPlay(item->m_filePath, m_playObject->m_player)) {
        discardUnopened(item);
        importedDone(QT_TRANSLATE_NOOP("QObject", "Open file failed. "));
        return;
    }
    item->m_duration = m_videoPlayDlg->getPlayLength();
    item->setCutRange(m_videoPlayDlg->GetStartTime(), m_videoPlayDlg->GetEndTime());
    nextImportTurn(item, &MainWindow::listImported);
}

void MainWindow::listImported(YwVideoConvertItem* item)
{
    m_videoCutToolbar->OnStopTrim();
    m_videoCutToolbar->setCtrlEnable(true);
    item->m_bSelected = true;
    // A picture cut short by Stop is taken again, now that the abort switch is down.
    if (m_bStopAddFile && !item->m_coverImage)
        item->setCoverImage(m_videoPlayDlg->getVideoImage(item->m_TrimStartTime));
    m_videoItemDlg->addConvertItem(item);
    m_videoItemDlg->setLineBgImage(item);
    m_videoItemDlg->setLineTime(item->m_duration);
    m_videoCutToolbar->setVideoItemInfo(item);
    QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
    importedDone(m_playObject && m_playObject->IsAudioRendererOpenFailed()
            ? QT_TRANSLATE_NOOP("QObject", "Open audio device failed. ")
            : nullptr);
}

void MainWindow::importedDone(const char* failure)
{
    m_importInHand = false;
    // The worker may hand over the next file now; a message waiting for the user holds nothing up.
    m_itemSlot.release();
    // Files handed over meanwhile (after a Stop), or the end the worker reported, follow in a turn of
    // their own.
    if (!m_importQueue.isEmpty() || m_importEnded)
        QTimer::singleShot(kImportTurnGap, Qt::PreciseTimer, this, [this] {
            if (!m_importInHand)
                takeImported();
        });
    if (failure)
        showMessage(failure, QYWMessageBox::IconError);
}

void MainWindow::endImportWorker()
{
    // The abort switch makes a probe in progress return; once the worker has ended it comes down
    // again, so the files probed before the stop can still be opened by the player.
    NorvaLibrary::SetInterrupt_Global(true);
    Stop();
    NorvaLibrary::SetInterrupt_Global(false);
}

void MainWindow::StopAddFileThree()
{
    m_bStopAddFile = true;
    endImportWorker();
}

void MainWindow::AddFileComplete(bool)
{
    // The files handed over before the end are opened and listed first.
    if (m_importInHand || !m_importQueue.isEmpty()) {
        m_importEnded = true;
        return;
    }
    m_importEnded = false;
    QLoadingDlg* dialog = m_loadingDlg;
    m_loadingDlg = nullptr;
    delete dialog;
    NorvaLibrary::SetInterrupt_Global(false);
    m_bImporting = false;
    if (items()->GetItemCount() > 0)
        m_videoItemDlg->OnBtnShowList();
}
