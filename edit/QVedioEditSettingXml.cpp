/*
 * Stores the screenshot suffix and folder as attributes of one element in a small XML file.
 * Nothing is cached: each read or write loads the whole file, changes the tree and saves it again,
 * so attributes and elements it doesn't know are carried along. Reading writes as well, because a
 * missing value is filled in with its default. A file that cannot be parsed is replaced by an
 * empty one, after which the defaults apply.
 */
#include "QVedioEditSettingXml.h"

#include <QYWProjectPath.h>

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// These four names are the file format; changing one makes values already stored under it
// unreachable.
const char kRoot[] = "ROOTITEM";
const char kSection[] = "Screenshots";
const char kSuffixKey[] = "IMG_SUFFIX";
const char kFolderKey[] = "IMG_Folder";

void startEmpty(QDomDocument& document)
{
    document = QDomDocument();
    document.appendChild(document.createElement(QLatin1String(kRoot)));
}

// Opening with WriteOnly also empties a file that exists. The result has no root element, so
// callers supply one in memory through startEmpty before using the tree.
bool createEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The first child element named exactly "Screenshots"; later ones are never read or changed.
QDomElement section(const QDomDocument& document)
{
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        // The returned element shares its node with the document, so setting an attribute on it
        // changes the tree that is saved later.
        if (!element.isNull() && element.tagName() == QLatin1String(kSection))
            return element;
    }
    return QDomElement();
}

} // namespace

QString QVedioEditSettingXml::filePath()
{
    return QYWProjectPath::getAppDataPath(QString(), QString()) + QStringLiteral("/VedioEditDefaultSetting.xml");
}

// Creates the folder when it is missing, and falls back to the documents folder if that fails.
QString QVedioEditSettingXml::defaultFolder()
{
    const QString documents = QYWProjectPath::getDocumentPath(QString(), QString());
    const QString folder = documents + QStringLiteral("/Converted/Screenshots/");
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return folder;
    return documents;
}

// False means only that the file could not be opened. Malformed content still returns true, with
// the old file discarded and the document reset to a bare root.
bool QVedioEditSettingXml::isValidFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!document.setContent(&file, false)) {
        file.close();
        file.remove();
        createEmpty(path);
        startEmpty(document);
    }
    return true;
}

bool QVedioEditSettingXml::SaveXml(const QString& path, const QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("error::ParserXML->writeOperateXml->file.open\n");
        return false;
    }
    QTextStream stream(&file);
    // Must precede save, which takes the encoding from the stream.
    stream.setCodec("utf-8");
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    // The stream buffers its output, so without the flush a failed write, such as on a full disk,
    // would not show in file.error() yet.
    stream.flush();
    return file.error() == QFile::NoError;
}

QString QVedioEditSettingXml::getValue(const QString& key, const QString& defaultValue)
{
    const QString path = filePath();
    QDomDocument document;
    if (QFileInfo::exists(path)) {
        // A file that exists but cannot be opened is left as it is, and the default is returned
        // without being stored.
        if (!isValidFile(path, document))
            return defaultValue;
    } else {
        createEmpty(path);
        startEmpty(document);
    }
    if (document.documentElement().isNull())
        startEmpty(document);
    QString result = defaultValue;
    QDomElement element = section(document);
    if (element.isNull()) {
        element = document.createElement(QLatin1String(kSection));
        element.setAttribute(key, defaultValue);
        document.documentElement().appendChild(element);
    } else {
        const QString stored = element.attribute(key);
        // An empty attribute counts as missing, so an empty value stored through setValue reads
        // back as the default.
        if (stored.isEmpty())
            element.setAttribute(key, defaultValue);
        else
            result = stored;
    }
    // The result is ignored on purpose of reading: the caller gets its value even if saving fails.
    SaveXml(path, document);
    return result;
}

bool QVedioEditSettingXml::setValue(const QString& key, const QString& value)
{
    const QString path = filePath();
    QDomDocument document;
    // Creating what is missing, so that OK never ends having stored nothing.
    if (!QFileInfo::exists(path) && !createEmpty(path))
        return false;
    // A file just created above is empty and fails to parse, which gives it its root here.
    if (!isValidFile(path, document))
        return false;
    if (document.documentElement().isNull())
        startEmpty(document);
    QDomElement element = section(document);
    if (element.isNull()) {
        element = document.createElement(QLatin1String(kSection));
        document.documentElement().appendChild(element);
    }
    element.setAttribute(key, value);
    return SaveXml(path, document);
}

QString QVedioEditSettingXml::getCaptureImgSuffix()
{
    return getValue(QLatin1String(kSuffixKey), QStringLiteral("JPG"));
}

QString QVedioEditSettingXml::getCaptrueImaSavePath()
{
    // The default is worked out before the lookup, so the default folder is created even when
    // another one is stored.
    return getValue(QLatin1String(kFolderKey), defaultFolder());
}

bool QVedioEditSettingXml::setCaptureImgSuffix(const QString& suffix)
{
    return setValue(QLatin1String(kSuffixKey), suffix);
}

bool QVedioEditSettingXml::setCaptrueImaPath(const QString& path)
{
    return setValue(QLatin1String(kFolderKey), path);
}
