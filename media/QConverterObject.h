#pragma once

#include "CAVEncodeParam.h"
#include "convertState.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class IAVConverter;

Q_DECLARE_METATYPE(convertState)

// Runs one conversion batch over the item list: each segment into a file of its own, or all into one
// merged file; turns per-segment progress into an overall percentage, ends the batch at the first
// failure (removing the unfinished file and a folder left empty) and shuts the computer down after a
// complete batch when the user asked for it. The batch works on its own snapshot of the segments
// taken at the start, so an item the list deletes meanwhile is never touched. Used for one batch.
class QConverterObject : public QObject
{
    Q_OBJECT

public:
    explicit QConverterObject(QObject* parent = nullptr);
    ~QConverterObject() override;

    void OnStartToCoverter(bool merge);
    // The user's stop: ends the running segment and waits for its worker.
    void StopConvert();
    bool isStopConvert() const { return m_stop; }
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
    void OnCancelConvert();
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
    void endBatch();

    bool m_merge = false;
    QList<int> m_queue;
    bool m_stop = false;
    bool m_ended = false;
    QString m_mergedOutput;
    QString m_unreadableSource;
    IAVConverter* m_merger = nullptr;
    IAVConverter* m_converter = nullptr;
    int m_current = -1;
    int m_finished = 0;
    std::vector<std::unique_ptr<Segment>> m_segments;
};
