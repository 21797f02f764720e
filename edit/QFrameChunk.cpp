/*
 * Builds the caption and the thumbnail path of a tile from a pack's raw fields. kShippedNames is
 * not read at run time: it marks the names for extraction under "PackNames", the context shownName
 * looks them up in.
 */
#include "QFrameChunk.h"

#include <QCoreApplication>

namespace {
// The names the shipped packs give themselves, for the translation files.
[[maybe_unused]] const char* const kShippedNames[] = {
    QT_TRANSLATE_NOOP("PackNames", "None"),
    QT_TRANSLATE_NOOP("PackNames", "Bass Boost"),
    QT_TRANSLATE_NOOP("PackNames", "Treble Boost"),
    QT_TRANSLATE_NOOP("PackNames", "Voice"),
    QT_TRANSLATE_NOOP("PackNames", "Warm"),
    QT_TRANSLATE_NOOP("PackNames", "High Pitch"),
    QT_TRANSLATE_NOOP("PackNames", "Low Pitch"),
    QT_TRANSLATE_NOOP("PackNames", "Snow"),
    QT_TRANSLATE_NOOP("PackNames", "Glitter"),
    QT_TRANSLATE_NOOP("PackNames", "Light Leak"),
    QT_TRANSLATE_NOOP("PackNames", "Bokeh"),
    QT_TRANSLATE_NOOP("PackNames", "Classic"),
    QT_TRANSLATE_NOOP("PackNames", "Film"),
    QT_TRANSLATE_NOOP("PackNames", "Vignette"),
    QT_TRANSLATE_NOOP("PackNames", "Print"),
};
} // namespace

QString QFrameChunk::shownName() const
{
    const QByteArray key = m_name.toUtf8();
    return QCoreApplication::translate("PackNames", key.constData());
}

QString QFrameChunk::getThumbnailImage() const
{
    // Both values go in with one arg call, so a folder name that itself contains "%2" is left
    // intact.
    return QStringLiteral("%1/%2").arg(m_folderPath, m_thumbnail);
}
