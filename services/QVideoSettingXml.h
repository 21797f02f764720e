#pragma once

#include "FormatAllInfo.h"
#include "QualitySet.h"
#include "convertedInfo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDomDocument;

// The program's XML files: the settings key store (VideoDefaultSetting.xml), the custom
// format store (VideoDefaultFormatSetting.xml) and the read-only language list.
// The key store's parsed file is kept between reads (see SettingsDocumentCache); the other files are
// read on every call. Every change rewrites a file whole.
class QVideoSettingXml
{
public:
    // Key store. A missing section is added with the caller's default.
    static QString GetItemValue(const QString& section, const QString& key, const QString& defaultValue);
    // Changes only a section that exists; writers read their section first.
    static void SetItemValue(const QString& section, const QString& key, const QString& value);

    // Custom parameter set stored for a format id, if any.
    static std::optional<QualitySet> GetDefaultFormat(const QString& formatId);
    static void SetDefaultFormat(const QString& formatId, const QualitySet& set);

    // Language list: the names in file order, and (file, type) of a name.
    static QStringList GetLanguage(const QString& path);
    static QPair<QString, QString> GetLanguageFile(const QString& path, const QString& name);

    // False only when the file cannot be opened. A file that does not parse is kept
    // beside itself as "<name>.bad", emptied, and the document restarts with ROOTITEM.
    static bool isValidFile(const QString& path, QDomDocument& document);
    // Replaces the file atomically; a failure is logged and the old file stays intact.
    static bool SaveXml(const QString& path, const QDomDocument& document);

    static QString settingFilePath();
    static QString formatFilePath();

    // Format descriptions in the resource folder's VideoSetting.xml (none is shipped, so these
    // find nothing there); the overloads with a file read that file instead.
    struct FormatInfo
    {
        QString format;
        QString extend;
    };
    static std::optional<FormatAllInfo> GetFormatAllInfo(const QString& formatId);
    static std::optional<FormatAllInfo> GetFormatAllInfo(const QString& file, const QString& formatId);
    static std::optional<QualitySet> GetQuality(const QString& formatId, const QString& quality);
    static std::optional<QualitySet> GetQuality(
        const QString& file, const QString& formatId, const QString& quality);
    static std::optional<FormatInfo> GetFormatInfo(const QString& formatId);
    static std::optional<FormatInfo> GetFormatInfo(const QString& file, const QString& formatId);
    // Clears the list, then appends the comma list's items (see appendProfileList).
    static void analysisTextInfo(const QString& text, const QString& unit, QStringList& list);
    // The trimmed value with the unit its key takes; "0" is "Auto", "Original" and "Auto" stay.
    static QString addUnit(const QString& value, const QString& key);
    static QString trim(const QString& text);
    static QString videoSettingFilePath();

    // Snapshot settings: the "Screenshots" element of the key store.
    static QString getCaptureImgSuffix();
    static QString getCaptrueImaSavePath();
    static void setCaptureImgSuffix(const QString& suffix);
    static void setCaptrueImaPath(const QString& path);

    // History of converted files (VideoConverted.xml).
    static void SetConvertedPath(const QString& path);
    // The stored paths whose files exist; the others are dropped from the store.
    static QStringList GetConvertedPath();
    static void DeleteConvertedPath(const QStringList& paths);
    static void SaveConvertedInfo(const convertedInfo& info);
    static std::optional<convertedInfo> GetConvertedInfo(const QString& path);
    // Appends every stored record; records new until now are marked as seen in the store.
    static void analysisConvertedInfo(QList<convertedInfo>& list);
    static QString getPreferencePath(const QString& path);
    static QString convertedFilePath();

    // Quality type of a saved custom format.
    static int GetQualityType(const QString& formatId, int defaultType);
    static void SetQualityType(const QString& formatId, int type);

private:
    static bool readOnlyDocument(const QString& path, QDomDocument& document);
    // The file's document, or a fresh one when the file is missing; false when it cannot be opened.
    static bool openOrFresh(const QString& path, QDomDocument& document);
    // False when the file is missing or unreadable (a broken one is kept aside by isValidFile).
    static bool openExisting(const QString& path, QDomDocument& document);
    static QString screenshotValue(const QString& key, const std::function<QString()>& fallback);
    static void setScreenshotValue(const QString& key, const QString& value);
};
