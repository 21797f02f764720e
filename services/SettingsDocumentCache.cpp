#include "SettingsDocumentCache.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Older than this when read, a modification time is trusted to change with the next write.
constexpr qint64 kSettledMs = 3000;
} // namespace

SettingsDocumentCache& SettingsDocumentCache::instance()
{
    static SettingsDocumentCache cache;
    return cache;
}

std::unique_lock<std::recursive_mutex> SettingsDocumentCache::lock()
{
    return std::unique_lock<std::recursive_mutex>(m_mutex);
}

SettingsDocumentCache::Stamp SettingsDocumentCache::stampOf(const QString& path)
{
    const QFileInfo info(path);
    Stamp stamp;
    if (info.isFile()) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

bool SettingsDocumentCache::document(const QString& path, QDomDocument& document)
{
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const Stamp now = stampOf(path);
    if (now.size < 0) {
        forget(path);
        return false;
    }
    const bool kept = path == m_path && !m_document.isNull();
    if (kept && now == m_stamp && m_stamp.modified.msecsTo(m_checked) > kSettledMs) {
        document = m_document;
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        forget(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The time of the check is taken after the read: a write after it changes the stamp or falls
    // within the unsettled time, when the bytes are compared again.
    const QDateTime checked = QDateTime::currentDateTimeUtc();
    if (kept && bytes == m_bytes) {
        m_stamp = now;
        m_checked = checked;
        document = m_document;
        return true;
    }
    ++m_parses;
    QDomDocument parsed;
    if (!parsed.setContent(bytes, false) || parsed.documentElement().isNull()) {
        forget(path);
        return false;
    }
    m_path = path;
    m_bytes = bytes;
    m_document = parsed;
    m_stamp = now;
    m_checked = checked;
    document = m_document;
    return true;
}

void SettingsDocumentCache::forget(const QString& path)
{
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (path != m_path)
        return;
    m_path.clear();
    m_bytes.clear();
    m_document = QDomDocument();
    m_stamp = Stamp();
    m_checked = QDateTime();
}

int SettingsDocumentCache::parseCount() const
{
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_parses;
}
