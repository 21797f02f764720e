/*
 * Runs each batch on a fresh converter and relays its signals to the owner. The converter's
 * reports pass through the take methods, which record whether a batch converts, drop late progress
 * and turn a stopped batch's failure into a normal end. The converter outlives its batch, so its
 * state can still be asked until the next start.
 */
#include "ConversionRun.h"

#include "QConverterObject.h"

ConversionRun::ConversionRun(QObject* parent)
    : QObject(parent)
{
}

ConversionRun::~ConversionRun()
{
    delete m_converter;
}

void ConversionRun::start(bool merge)
{
    delete m_converter;
    m_converter = new QConverterObject(nullptr);
    // Connected before the batch starts, so signals sent from within the start call are heard too.
    connect(m_converter, &QConverterObject::emitIsStartConverter, this, &ConversionRun::takeState);
    connect(m_converter, &QConverterObject::emitConvertProToCtrl, this, &ConversionRun::takeProgress);
    connect(m_converter, &QConverterObject::emitConvertedFinish, this, &ConversionRun::takeEnd);
    connect(m_converter, &QConverterObject::emitConvertedFinishCount, this, &ConversionRun::fileDone);
    m_converter->OnStartToCoverter(merge);
}

void ConversionRun::stop()
{
    if (!m_converter || m_converter->stopUnderWay())
        return;
    m_converter->StopConvert();
    // Asked again after the request: stopping is told only if the converter really has a stop
    // under way.
    if (m_converter->stopUnderWay())
        emit stopping();
}

bool ConversionRun::isRunning() const
{
    return m_converter && m_converter->isRunning();
}

bool ConversionRun::stopUnderWay() const
{
    return m_converter && m_converter->stopUnderWay();
}

void ConversionRun::takeState(bool converting)
{
    m_converting = converting;
    emit stateChanged(converting);
}

void ConversionRun::takeProgress(int percent)
{
    // A report already queued when the batch stopped must not show at the start of the next one.
    if (m_converting)
        emit progress(percent);
}

void ConversionRun::takeEnd(bool ok)
{
    // A stopped batch that reports false is passed on as true; false without a stop stays a
    // failure.
    emit finished(ok || (m_converter && m_converter->stopAsked()));
}

QString ConversionRun::unreadableSource() const
{
    return m_converter ? m_converter->unreadableSource() : QString();
}
