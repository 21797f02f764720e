#pragma once

#include "QualitySet.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QDomDocument;

// The program's XML files: the settings key store (VideoDefaultSetting.xml), the custom
// format store (VideoDefaultFormatSetting.xml) and the read-only language list.
// Nothing is cached: every call reads the file and every change rewrites it whole.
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

private:
    static bool readOnlyDocument(const QString& path, QDomDocument& document);
};
