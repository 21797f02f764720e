/*
 * Picks output folder and file names that are free on disk, and keeps a few process-wide settings.
 * setAdjustFileName chooses the source's folder, then getConvertPath numbers files inside it and
 * creates it when needed. Call setConverterPath first: the folder is worked out from the root at
 * that moment, and a later root counts only after updateAdjustFileName or a new source.
 */
#include "QConverterOperate.h"

#include "AttributeSetting.h"

#include <QDir>
#include <QFileInfo>

QString QConverterOperate::m_sOutputName;
QString QConverterOperate::m_converterPath;
QString QConverterOperate::m_videoName;
QString QConverterOperate::m_fileExt;
QString QConverterOperate::m_adjustFileName;
QString QConverterOperate::m_outputDir;
int QConverterOperate::g_langugeType = 0;
QString QConverterOperate::m_logFilePath;
QString QConverterOperate::m_audioDeviceName;

namespace {

QString baseName(const QString& name)
{
    // Only the last dot counts: "clip.v2.mp4" gives "clip.v2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString foldSlashes(QString path)
{
    // One pass only halves a longer run: "////" becomes "//" and needs a second pass.
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

bool occupied(const QString& path)
{
    // A dangling link occupies the name too.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

void QConverterOperate::setConverterPath(const QString& path)
{
    m_converterPath = path;
}

QString QConverterOperate::getConverterPath()
{
    return m_converterPath;
}

void QConverterOperate::setAdjustFileName(const QString& name, const QString& extension)
{
    m_fileExt = extension;
    m_videoName = name;
    m_adjustFileName = name;
    if (name.isEmpty()) {
        m_outputDir.clear();
        return;
    }

    const QString base = baseName(name);
    // The root is joined without a separator, so it must end in a slash. With "/out/" and
    // "clip.mp4" the candidates are "/out/clip", "/out/clip(1)", "/out/clip(2)".
    QString candidate = foldSlashes(m_converterPath + base);
    for (int n = 1; occupied(candidate); ++n)
        candidate = foldSlashes(m_converterPath + base + QStringLiteral("(%1)").arg(n));
    m_outputDir = candidate + QLatin1Char('/');
}

void QConverterOperate::updateAdjustFileName()
{
    // Looks for a free folder again for the same source, so one created since then leads to the
    // next number.
    setAdjustFileName(m_videoName, m_fileExt);
}

QString QConverterOperate::getOutputDir()
{
    return m_outputDir;
}

QString QConverterOperate::getConvertPath()
{
    const AttributeSetting* setting = AttributeSetting::shared();
    QString extension;
    // The source's own extension is kept when no format record exists or when a lossless
    // "Original" is chosen.
    if (!setting || (setting->bLossless && setting->fileFormat == QLatin1String("Original")))
        extension = m_fileExt;
    else
        extension = setting->fileExtend;

    if (m_adjustFileName.isEmpty())
        m_adjustFileName = m_videoName;
    // Without a source there is no folder: a bare name would land in the working folder.
    if (m_adjustFileName.isEmpty() || m_outputDir.isEmpty()) {
        m_sOutputName.clear();
        return QString();
    }

    const QString base = baseName(m_adjustFileName);
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    QString candidate;
    // In "/out/clip/" with extension "mkv" this tries "clip_1.mkv", then "clip_2.mkv". The name is
    // not reserved: until a file exists there, another call returns the same one.
    for (int n = 1;; ++n) {
        candidate = foldSlashes(m_outputDir + base + QStringLiteral("_%1").arg(n) + suffix);
        if (!occupied(candidate))
            break;
    }

    if (!QDir(m_outputDir).exists())
        QDir().mkpath(m_outputDir);
    m_sOutputName = candidate;
    return candidate;
}

void QConverterOperate::setLanguageType(const QString& typeName)
{
    static const char* const kTypes[] = {"English", "Chinese", "German", "French", "Japanese"};
    // An unknown name leaves 0, the code for English. The code is the array index, so the order
    // must keep French at kLanguageFrench.
    g_langugeType = 0;
    for (int i = 0; i < 5; ++i) {
        if (typeName == QLatin1String(kTypes[i])) {
            g_langugeType = i;
            break;
        }
    }
}

int QConverterOperate::getLanguageType()
{
    return g_langugeType;
}

void QConverterOperate::setLogFilePath(const QString& path)
{
    m_logFilePath = path;
}

QString QConverterOperate::getLogFilePath()
{
    return m_logFilePath;
}

void QConverterOperate::setAudioDeviceName(const QString& name)
{
    m_audioDeviceName = name;
}

QString QConverterOperate::getAudioDeviceName()
{
    return m_audioDeviceName;
}
