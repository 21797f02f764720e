#include "EndlessSource.h"

#include "NorvaCodec.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Sources alive; the last one to go gives the library its bound back.
int s_sources = 0;
} // namespace

EndlessSource::EndlessSource(const QString& dir, const QString& name, const QByteArray& head)
    : m_path(QDir(dir).filePath(name))
    , m_headSize(head.size())
{
    QFile file(m_path);
    // The last byte is not zero: a file whose media ends in zeros is read as if it ended there.
    const qint64 size = qint64(1) << 40;
    m_valid = !head.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(head) == head.size()
        && file.resize(size) && file.seek(size - 1) && file.write("\x01", 1) == 1;
    if (s_sources++ == 0)
        NcSetReadBound_Global(uint64_t(1) << 62);
}

QByteArray EndlessSource::dvdHead(int bytes)
{
    QFile vob(TestEnv::fixture(QStringLiteral("dvd_title.vob")));
    return vob.open(QIODevice::ReadOnly) ? vob.read(bytes) : QByteArray();
}

EndlessSource::~EndlessSource()
{
    // A reader still at work holds the file open: removing its name alone would not end it.
    release();
    QFile::remove(m_path);
    if (--s_sources == 0)
        NcSetReadBound_Global(0);
}

bool EndlessSource::release()
{
    return m_valid && QFile::resize(m_path, m_headSize);
}

qint64 EndlessSource::readPosition() const
{
    qint64& furthest = m_furthest;
    // Each of the process's descriptors on the file, with its offset.
    const QString target = QFileInfo(m_path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("pos:"))
                furthest = qMax(furthest, line.mid(4).trimmed().toLongLong());
        }
    }
    return furthest;
}
