/*
 * Caps the size of the files this process writes while an object lives, and finds the offset in an
 * MP4 file from which a test can choose the cap.
 */
#include "FullDisk.h"

#include <QFile>
#include <QtEndian>

FullDisk::FullDisk(qint64 bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
        return;
    struct rlimit limited = m_previous;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        // The object stays inactive and its destructor restores nothing, so the signal's action
        // goes back here.
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
        return;
    }
    m_active = true;
}

FullDisk::~FullDisk()
{
    if (!m_active)
        return;
    setrlimit(RLIMIT_FSIZE, &m_previous);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

qint64 FullDisk::mp4MediaEnd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const qint64 total = file.size();
    qint64 offset = 0;
    while (offset + 8 <= total) {
        if (!file.seek(offset))
            return -1;
        const QByteArray head = file.read(16);
        if (head.size() < 8)
            return -1;
        // Size 1 means a 64-bit size after the type, 0 a box that runs to the end of the file. A
        // 32-byte box, then an mdat of size 1000, gives 1032.
        quint64 size = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (size == 1 && head.size() == 16)
            size = qFromBigEndian<quint64>(head.constData() + 8);
        else if (size == 0)
            size = quint64(total - offset);
        if (size < 8)
            return -1;
        if (type == "mdat")
            return offset + qint64(size);
        offset += qint64(size);
    }
    return -1;
}
