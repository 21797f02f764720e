#pragma once

#include "CAVEncodeParam.h"
#include "convertState.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class IAVConverter;

Q_DECLARE_METATYPE(convertState)

// Runs one conversion batch over the item list: each segment into a file of its own, or all into one
// merged file; turns per-segment progress into an overall percentage, ends the batch at the first
// failure (removing the unfinished file and a folder left empty) and shuts the computer down after a
// complete batch when the user asked for it. The batch works on its own snapshot of the segments
// taken at the start, so an item the list deletes meanwhile is never touched. Used for one batch.
// Whatever ends a batch short of its last file (a failed segment, the user's stop, the controller
// going mid-batch as the program quits) ends it through one road, which clears away the unfinished
// file and the source's folder when that is left empty. The end is told only once no converter or
// merger of the batch is left.
class QConverterObject : public QObject
{
    Q_OBJECT

public:
    explicit QConverterObject(QObject* parent = nullptr);
    ~QConverterObject() override;

    void OnStartToCoverter(bool merge);
    // The user's stop; returns at once. The library's stop waits for the encoder's threads, so it
    // runs on a worker of this object's own; once it is done, the stopped segment ends as a failed one
    // does (emitConvertedFinish(false), its file and an emptied folder cleared away, then
    // emitIsStartConverter(false)), or as a finished one when the stop came too late for it.
    void StopConvert();
    // The batch has not told its end: a converter, merger or stop of it may still be at work. Once the
    // end is told, nothing of the batch runs any more.
    bool isRunning() const { return !m_ended; }
    // The user asked this batch to stop, whether or not it has ended since.
    bool stopAsked() const { return m_stop; }
    // The user's stop is being carried out: asked, and the batch has not ended yet.
    bool stopUnderWay() const { return m_stopping; }
    // After a failure: the failed segment's source when it could no longer be read (deleted or
    // damaged since import), else empty (the failure was the output's).
    QString unreadableSource() const { return m_unreadableSource; }

    // Progress callbacks handed to the converter; user is the controller. Worker thread.
    static void convertPro(unsigned int percent, void* user, convertState state);
    static void MergerPro(unsigned int percent, void* user, convertState state);

signals:
    void emitIsStartConverter(bool started);
    void emitConvertedFinish(bool ok);
    void seedConvertPro(unsigned int percent, convertState state);
    void emitConvertProToCtrl(int percent);
    void emitConvertedFinishCount();

public slots:
    void UpdataConverPro(unsigned int percent, convertState state);
    void converterFinishCount(bool ok);

private:
    struct Segment
    {
        QString source;
        CAVEncodeParam param;
        // False when the item's cut range cannot be converted.
        bool valid = false;
    };

    void StartToConvertVideo(int index);
    void reportStartFailure();
    // Notes whether the running segment failed because its source cannot be read any more.
    void checkFailedSource();
    void releaseMerger(bool wait);
    void releaseConverter();
    void removeFailedOutput();
    // The one end of a batch short of its last file; keepOutput when the running segment's file
    // was finished after all.
    void endUnfinished(bool keepOutput);
    // The stop's worker has ended: the stopped segment's end, on the GUI thread.
    void finishStop();
    // The running segment's file is finished (a merge's: its last task completed).
    bool segmentComplete() const { return m_segmentDone && (!m_merge || m_lastSegment); }
    // Tells the end once, after letting go of what the batch still holds: on every road here the
    // segment's run has ended already (finished, failed, refused at its start, or stopped by the stop's
    // worker), so this only joins workers that have made their last report.
    void endBatch();

    bool m_merge = false;
    QList<int> m_queue;
    bool m_stop = false;
    bool m_stopping = false;
    // No batch runs: none started yet, or its end was told.
    bool m_ended = true;
    // Stops the handed-over converter or merger; joined before the batch ends and before this goes.
    std::thread m_stopper;
    // Set on the converter's worker when the running segment reports its finish: read after that
    // worker has ended, it says what a report still queued would have said.
    std::atomic<bool> m_segmentDone { false };
    bool m_lastSegment = false;
    QString m_mergedOutput;
    QString m_unreadableSource;
    IAVConverter* m_merger = nullptr;
    IAVConverter* m_converter = nullptr;
    int m_current = -1;
    int m_finished = 0;
    std::vector<std::unique_ptr<Segment>> m_segments;
};
