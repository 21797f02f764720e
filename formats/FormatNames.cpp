/*
 * Turns a name from the profile lists into the user's language, with the name itself as the
 * translation key; a name that has no translation comes back unchanged.
 */
#include "FormatNames.h"

#include <QCoreApplication>

namespace {
// The words the shipped lists use, for the translation files.
[[maybe_unused]] const char* const kWords[] = {
    QT_TRANSLATE_NOOP("FormatNames", "General Video"),
    QT_TRANSLATE_NOOP("FormatNames", "HD Video"),
    QT_TRANSLATE_NOOP("FormatNames", "Web Video"),
    QT_TRANSLATE_NOOP("FormatNames", "Devices"),
    QT_TRANSLATE_NOOP("FormatNames", "General Audio"),
    QT_TRANSLATE_NOOP("FormatNames", "Phone"),
    QT_TRANSLATE_NOOP("FormatNames", "Tablet"),
    QT_TRANSLATE_NOOP("FormatNames", "TV"),
    QT_TRANSLATE_NOOP("FormatNames", "Basic Phone"),
    QT_TRANSLATE_NOOP("FormatNames", "Original"),
};
} // namespace

QString FormatNames::shown(const QString& name)
{
    // Qt reads the source text as UTF-8, so names outside ASCII still match.
    const QByteArray key = name.toUtf8();
    return QCoreApplication::translate("FormatNames", key.constData());
}
