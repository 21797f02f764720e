#include "QFrameChunk.h"

QString QFrameChunk::getThumbnailImage() const
{
    return QStringLiteral("%1/%2").arg(m_folderPath, m_thumbnail);
}
