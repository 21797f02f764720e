#include "QConverterObject.h"

#include "IAVConverter.h"
#include "QConverterOperate.h"
#include "QVideoSettingXml.h"
#include "SourceCheck.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSignalBlocker>

#include <algorithm>
#include <system_error>
#include <utility>

QConverterObject::QConverterObject(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<convertState>("convertState");
    // Made before any other receiver connects, so the batch has moved on (or ended) before the
    // segment list hears of a segment's end.
    connect(this, &QConverterObject::seedConvertPro, this, &QConverterObject::UpdataConverPro);
    connect(this, &QConverterObject::emitConvertedFinish, this, &QConverterObject::converterFinishCount);
}

QConverterObject::~QConverterObject()
{
    // Going while a batch runs or stops (the program quits). Its workers are stopped and joined first,
    // so that none reports any more; then the batch ends as a stop ends it, without a word to
    // listeners that may be going too.
    const bool running = !m_ended;
    m_stop = true;
    if (m_stopper.joinable())
        m_stopper.join();
    releaseMerger(true);
    releaseConverter();
    if (!running)
        return;
    const QSignalBlocker quiet(this);
    m_stopping = false;
    endUnfinished(segmentComplete());
}

void QConverterObject::releaseMerger(bool wait)
{
    if (!m_merger)
        return;
    m_merger->StopMerger(wait);
    DestroyAVConverter(m_merger);
    m_merger = nullptr;
}

void QConverterObject::releaseConverter()
{
    if (!m_converter)
        return;
    m_converter->StopConvert();
    DestroyAVConverter(m_converter);
    m_converter = nullptr;
}

void QConverterObject::convertPro(unsigned int percent, void* user, convertState state)
{
    if (!user)
        return;
    auto* batch = static_cast<QConverterObject*>(user);
    if (state == convertFinished)
        batch->m_segmentDone = true;
    emit batch->seedConvertPro(percent, state);
}

void QConverterObject::MergerPro(unsigned int percent, void* user, convertState state)
{
    convertPro(percent, user, state);
}

void QConverterObject::OnStartToCoverter(bool merge)
{
    m_merge = merge;
    YwVideoConvertManager* list = YwVideoConvertManager::getConvertManagerObject(nullptr);
    const QList<YwVideoConvertItem*> items = list->GetItemList();
    if (items.isEmpty())
        return;
    m_segments.clear();
    m_queue.clear();
    for (YwVideoConvertItem* item : items) {
        auto segment = std::make_unique<Segment>();
        segment->source = item->m_filePath;
        segment->valid = item->getEncodeParam(&segment->param);
        m_queue.append(int(m_segments.size()));
        m_segments.push_back(std::move(segment));
    }
    m_ended = false;
    emit emitIsStartConverter(true);
    m_finished = 0;
    StartToConvertVideo(m_queue.first());
}

void QConverterObject::reportStartFailure()
{
    // Queued: a start failure inside the handling of the previous segment's end would otherwise
    // reach the other receivers before that end does.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Under a stop, the stop's own end ends the segment.
            if (m_stopping || m_ended)
                return;
            checkFailedSource();
            emit emitConvertedFinish(false);
        },
        Qt::QueuedConnection);
}

void QConverterObject::checkFailedSource()
{
    m_unreadableSource.clear();
    if (m_stop || m_current < 0 || m_current >= int(m_segments.size()))
        return;
    const Segment& segment = *m_segments[size_t(m_current)];
    if (!SourceCheck::isReadable(segment.source, segment.param.isDisc))
        m_unreadableSource = segment.source;
}

void QConverterObject::StartToConvertVideo(int index)
{
    if (index < 0 || index >= int(m_segments.size()))
        return;
    m_current = index;
    if (m_stop) {
        releaseMerger(true);
        releaseConverter();
        return;
    }
    Segment& segment = *m_segments[size_t(index)];
    const QByteArray source = segment.source.toUtf8();
    const QString outputName = QConverterOperate::getConvertPath();
    const QByteArray output = outputName.toUtf8();
    if (outputName.isEmpty() || !segment.valid) {
        reportStartFailure();
        return;
    }
    // No worker of this batch runs now: the last one reported its end and a merge task's is joined
    // before the next starts.
    m_segmentDone = false;
    m_lastSegment = m_queue.size() == 1;
    // The converter keeps its own copy; this one only lives for the call.
    CAVEncodeParam param = segment.param;
    if (m_merge) {
        if (!m_merger) {
            m_mergedOutput = outputName;
            m_merger = CreateAVConverter();
            if (!m_merger->StartMerger(output.constData(), &param)) {
                reportStartFailure();
                return;
            }
        }
        // The last segment's end waits for the merged file, so a file that cannot be finished fails it.
        if (m_queue.size() == 1)
            m_merger->MarkLastMergerTask();
        if (!m_merger->AddMergerTask(source.constData(), &param, this, &QConverterObject::MergerPro))
            reportStartFailure();
        return;
    }
    releaseConverter();
    m_converter = CreateAVConverter();
    if (!m_converter->StartConvert(
            source.constData(), output.constData(), &param, this, &QConverterObject::convertPro, false))
        reportStartFailure();
}

void QConverterObject::UpdataConverPro(unsigned int percent, convertState state)
{
    // Under a stop the batch ends when the stop is done, whatever the segment reported meanwhile.
    if (m_stopping || m_ended)
        return;
    // Whole segments done plus the running one's part, in exact arithmetic: single-precision shares
    // would stop three segments at 99.
    const int count = std::max(1, int(m_segments.size()));
    const int overall = int((qint64(m_finished) * 100 + qint64(std::min(percent, 100u))) / count);
    emit emitConvertProToCtrl(std::min(overall, 100));
    if (state == convertFinished) {
        emit emitConvertedFinish(true);
    } else if (state != convertProgress) {
        checkFailedSource();
        emit emitConvertedFinish(false);
    }
}

void QConverterObject::converterFinishCount(bool ok)
{
    m_queue.removeAll(m_current);
    const bool queueDone = m_queue.isEmpty();
    if (!ok) {
        // The batch ends at the first failure: nothing queued starts later.
        endUnfinished(false);
        return;
    }
    if (queueDone) {
        // The merged file was finished after the last task; the batch lets its merger or its last
        // converter go as it ends.
        endBatch();
    }
    if (!m_merge)
        emit emitConvertedFinishCount();
    const bool last = m_finished + 1 >= int(m_segments.size());
    if (m_merge && last)
        emit emitConvertedFinishCount();
    else if (!last)
        m_finished += 1;
    if (!m_queue.isEmpty()) {
        if (!m_stop)
            StartToConvertVideo(m_queue.first());
        return;
    }
    // A batch the user stopped is not complete, even when its last segment finished meanwhile.
    if (m_stop)
        return;
    const QString shutdown = QVideoSettingXml::GetItemValue(
        QStringLiteral("SHOWDOWN_ITEM"), QStringLiteral("bIsShowDownComputer"), QStringLiteral("N"));
    if (shutdown == QLatin1String("Y")) {
        qDebug() << "\n\n\nshutdown---------\n\n\n";
        YwCommonInterface::shutdownComputer();
    }
}

void QConverterObject::endUnfinished(bool keepOutput)
{
    m_queue.clear();
    // Closed first, so the library has let go of (and cleared away) what it was writing.
    releaseMerger(false);
    releaseConverter();
    if (!keepOutput)
        removeFailedOutput();
    endBatch();
}

void QConverterObject::removeFailedOutput()
{
    // In a merge the file being written is the merged one; later names were never used.
    const QString output
        = m_merge && !m_mergedOutput.isEmpty() ? m_mergedOutput : QConverterOperate::m_sOutputName;
    if (!output.isEmpty())
        QFile::remove(output);
    const QString folder = QConverterOperate::getOutputDir();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    qDebug() << ".......entryInfoList.count.........." << entries.count() << folder;
    if (entries.isEmpty())
        QDir().rmdir(folder);
}

void QConverterObject::StopConvert()
{
    m_stop = true;
    if (m_ended || m_stopping)
        return;
    m_stopping = true;
    m_queue.clear();
    // Handed over whole: from here only the stop's worker touches them.
    IAVConverter* merger = std::exchange(m_merger, nullptr);
    IAVConverter* converter = std::exchange(m_converter, nullptr);
    auto stop = [merger, converter] {
        if (merger) {
            merger->StopMerger(true);
            DestroyAVConverter(merger);
        }
        if (converter) {
            converter->StopConvert();
            DestroyAVConverter(converter);
        }
    };
    // Posted after the stopped worker's last report, so that report is behind the batch when it ends.
    try {
        m_stopper = std::thread([this, stop] {
            stop();
            QMetaObject::invokeMethod(this, &QConverterObject::finishStop, Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        qWarning() << "the stop runs on the GUI thread, no thread could be started:" << error.what();
        stop();
        QMetaObject::invokeMethod(this, &QConverterObject::finishStop, Qt::QueuedConnection);
    }
}

void QConverterObject::finishStop()
{
    if (m_stopper.joinable())
        m_stopper.join();
    if (!m_stopping)
        return;
    m_stopping = false;
    emit emitConvertedFinish(segmentComplete());
}

void QConverterObject::endBatch()
{
    // A stopped segment's last report may still be queued when the user's stop has ended the batch;
    // listeners hear of the end once.
    if (m_ended)
        return;
    // A finished segment's converter (and a finished merge's merger, already closed) are still held
    // here: they go before the end is told, their workers joined.
    releaseMerger(false);
    releaseConverter();
    m_ended = true;
    emit emitIsStartConverter(false);
}
