#pragma once

#include "FormatAllInfo.h"
#include "FormatItemInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// One output-profile list, loaded once: its categories, the formats of a category, and the
// option set of one format for the caller's preferences. Two readers live for the process, one
// per list. A missing or unreadable list, or a malformed entry, simply offers nothing.
class QPlistRead
{
public:
    // The Encoding-mode and the High-Speed-mode reader; the first call loads the file, later
    // calls ignore their argument.
    static QPlistRead* getPlistRead(const QString& path);
    static QPlistRead* getPlistLosslessRead(const QString& path);

    // Starts loading a list on a thread of its own; the next reader built for that path takes the
    // loaded list (waiting for it if need be) instead of reading the file while the window waits.
    // A list no reader took is waited for and dropped as the application object goes.
    static void readAhead(const QString& path);

    explicit QPlistRead(const QString& path);

    QStringList getCategories();
    // The format entries of a category in order; empty for an empty or unknown category.
    QList<FormatItemInfo> getCategoriesInfoList(const QString& category) const;
    // nullopt for an empty category or id; an id the category lacks gives a record with only
    // category and id. "Auto" or an empty preference means the format's default.
    std::optional<FormatAllInfo> GetFormatInfoForPlist(const QString& category, const QString& formatId,
        QString vEncoder, QString resolution, QString aEncoder, QString channel) const;
    // One "baseinfo" value of a format; empty when absent.
    QString getFormatInfoForKey(const QString& category, const QString& formatId, const QString& key) const;
    // Display name of a codec; a three-character code is looked up with a blank appended, and an
    // unknown code comes back as looked up.
    QString getCodecsForKey(const QString& fourcc) const;

    // Appends the items of a list value ("0" becomes "Auto"), with the unit after every other item.
    static void analysisTextInfo(const QString& text, QStringList& list);
    static void analysisTextInfo(const QString& text, const QString& unit, QStringList& list);
    // Appends the audio encoders a filter allows for the video encoder. A FourCC counts only at
    // the start of a group, so "H264" is not found inside "XH264".
    static void analysisFilter(const QString& filter, const QString& vEncoder, QStringList& list);

    QString path() const { return m_path; }

private:
    QVariantList entries(const QString& category) const;
    QVariantMap findEntry(const QString& category, const QString& formatId) const;

    QString m_path;
    QStringList m_categories;
    QVariantMap m_root;

    static QPlistRead* m_self;
    static QPlistRead* m_selfLossless;
};
