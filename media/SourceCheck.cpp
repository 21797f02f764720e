/*
 * Runs its checks in order, presence, opening, then the library's probe, and stops at the first
 * that fails.
 */
#include "SourceCheck.h"

#include "YWInfoClass.h"

#include <QFile>
#include <QFileInfo>

bool SourceCheck::isReadable(const QString& path, bool disc)
{
    const QFileInfo info(path);
    // A disc is a folder, which isFile would refuse.
    if (disc ? !info.exists() : !info.isFile())
        return false;
    if (!disc) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    YWInfoClass probe;
    probe.Create_Info();
    const QByteArray name = path.toUtf8();
    return disc ? probe.OpenDVD_Info(name.constData()) : probe.Open_Info(name.constData());
}
