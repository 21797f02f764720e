#include "SourceCheck.h"

#include "NorvaCodec.h"

#include <QFile>
#include <QFileInfo>

bool SourceCheck::isReadable(const QString& path, bool disc)
{
    const QFileInfo info(path);
    if (disc ? !info.exists() : !info.isFile())
        return false;
    if (!disc) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    void* probe = NcCreate_Info(-1);
    if (!probe)
        return false;
    const QByteArray name = path.toUtf8();
    const bool opened
        = (disc ? NcOpenDVD_Info(probe, name.constData()) : NcOpen_Info(probe, name.constData())) == 1;
    NcClose_Info(probe);
    NcRelease_Info(probe);
    return opened;
}
