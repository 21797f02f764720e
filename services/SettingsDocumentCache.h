#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDomDocument>
#include <QString>

#include <mutex>

// The parsed settings file kept between reads, so that a setting read many times in a row (once per
// listed row, per cut move) does not read and parse the whole file each time. It is read again when
// the file changed on disk (another size or modification time), and dropped when we write the file. A
// modification time close to the moment of reading says little (a rewrite of the same size within the
// file system's clock step keeps it): until it is a few seconds old, the bytes are read and compared.
// Callers hold lock() while they use the document, which they never change: they change a copy.
class SettingsDocumentCache
{
public:
    static SettingsDocumentCache& instance();

    std::unique_lock<std::recursive_mutex> lock();
    // The file's document (sharing its nodes with the kept one); false when the file cannot be read
    // or does not parse, which the caller handles as it does without a kept document.
    bool document(const QString& path, QDomDocument& document);
    // The file at this path was written or removed by us.
    void forget(const QString& path);
    // Reads and parses the file since the start (a measure for tests).
    int parseCount() const;

private:
    struct Stamp
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp& other) const { return size == other.size && modified == other.modified; }
    };
    static Stamp stampOf(const QString& path);

    mutable std::recursive_mutex m_mutex;
    QString m_path;
    QByteArray m_bytes;
    QDomDocument m_document;
    Stamp m_stamp;
    // When the kept bytes were last seen to match the file.
    QDateTime m_checked;
    int m_parses = 0;
};
