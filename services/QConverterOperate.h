#pragma once

#include <QString>

// Output folders and file names of the conversion, and the user interface's language code.
// Names never overwrite anything: each source gets a folder of its own under the output
// root, and each converted segment the lowest free numbered name inside it.
class QConverterOperate
{
public:
    static void setConverterPath(const QString& path);
    static QString getConverterPath();

    // Fixes the source's output folder (reserved in memory; created by getConvertPath).
    static void setAdjustFileName(const QString& name, const QString& extension);
    static void updateAdjustFileName();
    static QString getOutputDir();

    // Next free output file name; creates its folder. Empty when no source is set.
    static QString getConvertPath();

    static void setLanguageType(const QString& typeName);
    static int getLanguageType();
    // getLanguageType's code for French, whose longer captions some buttons shrink to fit.
    static constexpr int kLanguageFrench = 3;

    static void setLogFilePath(const QString& path);
    static QString getLogFilePath();
    static void setAudioDeviceName(const QString& name);
    static QString getAudioDeviceName();

    // The last name handed out by getConvertPath; removed by the batch after a failure.
    static QString m_sOutputName;

private:
    static QString m_converterPath;
    static QString m_videoName;
    static QString m_fileExt;
    static QString m_adjustFileName;
    static QString m_outputDir;
    static int g_langugeType;
    static QString m_logFilePath;
    static QString m_audioDeviceName;
};
