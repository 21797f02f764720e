#pragma once

#include <QObject>
#include <QString>

class QConverterObject;

// The segment list's conversion batch: one converter over the process-wide item list for each batch,
// whether one runs, its progress, the user's stop, and what the end means. A progress report that was
// still queued when the batch ended is not passed on; a batch the user stopped did not fail.
class ConversionRun : public QObject
{
    Q_OBJECT

public:
    explicit ConversionRun(QObject* parent = nullptr);
    ~ConversionRun() override;

    // A new batch with a new converter (the last one is let go); segments into one file when merge.
    void start(bool merge);
    // Asks the batch to stop and returns at once (stopping is told); the batch's end follows once the
    // library has let go of the run. Nothing without a batch, nor when a stop is under way already.
    void stop();
    // As the batch last told: between its start and its end.
    bool isConverting() const { return m_converting; }
    // The library's side of it: a converter, merger or stop of the last batch may still be at work
    // (the batch has not told its end). What decides whether leaving the program must stop a run first.
    bool isRunning() const;
    // The user's stop is being carried out: asked, and the batch has not ended yet.
    bool stopUnderWay() const;
    // The last batch's converter; null before the first.
    QConverterObject* converter() const { return m_converter; }
    // After a failure: the source that could no longer be read, empty when the output failed.
    QString unreadableSource() const;

signals:
    void stateChanged(bool converting);
    // The user's stop was taken; the batch still runs until its end is told.
    void stopping();
    void progress(int percent);
    // One output file is complete.
    void fileDone();
    // The batch ended: ok is false only for a failure, a stop by the user being none.
    void finished(bool ok);

private:
    void takeState(bool converting);
    void takeProgress(int percent);
    void takeEnd(bool ok);

    QConverterObject* m_converter = nullptr;
    bool m_converting = false;
};
