#include "QVideoSettingXml.h"

#include "QIAnyUtil.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

const char* kRootName = "ROOTITEM";

QDomDocument freshDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QLatin1String(kRootName)));
    return document;
}

// Keeps the bytes of a file that will be replaced, so the user's settings are never lost silently.
void keepBrokenCopy(const QString& path, const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return;
    QSaveFile copy(path + QStringLiteral(".bad"));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        qWarning("could not keep a copy of the unreadable settings file %s", qPrintable(path));
}

QDomElement firstElementWithAttribute(const QDomElement& parent, const QString& name, const QString& value)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(name) == value)
            return e;
    }
    return QDomElement();
}

} // namespace

QString QVideoSettingXml::settingFilePath()
{
    return QIAnyUtil::getAppDataPath() + QStringLiteral("/VideoDefaultSetting.xml");
}

QString QVideoSettingXml::formatFilePath()
{
    return QIAnyUtil::getAppDataPath() + QStringLiteral("/VideoDefaultFormatSetting.xml");
}

bool QVideoSettingXml::isValidFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    QDomDocument parsed;
    if (parsed.setContent(bytes, false) && !parsed.documentElement().isNull()) {
        document = parsed;
        return true;
    }

    keepBrokenCopy(path, bytes);
    QFile::remove(path);
    QFile empty(path);
    if (empty.open(QIODevice::WriteOnly))
        empty.close();
    document = freshDocument();
    return true;
}

bool QVideoSettingXml::SaveXml(const QString& path, const QDomDocument& document)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("error::ParserXML->writeOperateXml->file.open\n");
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("utf-8");
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        qWarning("error::ParserXML->writeOperateXml->file.open\n");
        return false;
    }
    return true;
}

QString QVideoSettingXml::GetItemValue(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = settingFilePath();
    QString result = defaultValue;

    QDomDocument document;
    if (QFileInfo::exists(path)) {
        if (!isValidFile(path, document))
            return defaultValue;
    } else {
        document = freshDocument();
    }

    QDomElement root = document.documentElement();
    const QDomElement found = root.firstChildElement(section);
    if (!found.isNull()) {
        const QString value = found.attribute(key);
        if (!value.isEmpty())
            result = value;
        // Nothing changed: the file stays as it is (every save is a synced, atomic rewrite).
        return result;
    }
    QDomElement added = document.createElement(section);
    added.setAttribute(key, defaultValue);
    root.appendChild(added);

    SaveXml(path, document);
    return result;
}

void QVideoSettingXml::SetItemValue(const QString& section, const QString& key, const QString& value)
{
    const QString path = settingFilePath();
    QDomDocument document;
    if (!isValidFile(path, document))
        return;

    QDomElement found = document.documentElement().firstChildElement(section);
    if (found.isNull() || (found.hasAttribute(key) && found.attribute(key) == value))
        return;
    found.setAttribute(key, value);

    SaveXml(path, document);
}

std::optional<QualitySet> QVideoSettingXml::GetDefaultFormat(const QString& formatId)
{
    const QString path = formatFilePath();
    QDomDocument document;
    if (!QFileInfo::exists(path) || !isValidFile(path, document))
        return std::nullopt;

    const QDomElement format = firstElementWithAttribute(document.documentElement(), QStringLiteral("Format_ID"), formatId);
    if (format.isNull())
        return std::nullopt;
    const QDomElement params = format.firstChildElement();
    if (params.isNull())
        return std::nullopt;

    QualitySet set;
    set.OnlyAudio = params.attribute(QStringLiteral("OnlyAudio")) == QLatin1String("Y");
    if (!set.OnlyAudio) {
        set.V_Encoder = params.attribute(QStringLiteral("V_Encoder")).trimmed();
        set.V_Resolution = params.attribute(QStringLiteral("V_Resolution")).trimmed();
        set.V_FrameRate = params.attribute(QStringLiteral("V_FrameRate")).trimmed();
        set.V_BitRate = params.attribute(QStringLiteral("V_BitRate")).trimmed();
    }
    set.A_Encoder = params.attribute(QStringLiteral("A_Encoder")).trimmed();
    set.A_Channel = params.attribute(QStringLiteral("A_Channel")).trimmed();
    set.A_SampleRate = params.attribute(QStringLiteral("A_SampleRate")).trimmed();
    set.A_BitRate = params.attribute(QStringLiteral("A_BitRate")).trimmed();
    bool ok = false;
    const uint quality = params.attribute(QStringLiteral("V_A_Quality")).trimmed().toUInt(&ok);
    set.V_A_Quality = ok ? int(quality) : 0;
    return set;
}

void QVideoSettingXml::SetDefaultFormat(const QString& formatId, const QualitySet& set)
{
    const QString path = formatFilePath();
    QDomDocument document;
    if (!QFileInfo::exists(path))
        document = freshDocument();
    else if (!isValidFile(path, document))
        return;

    QDomElement root = document.documentElement();
    QDomElement format = firstElementWithAttribute(root, QStringLiteral("Format_ID"), formatId);
    if (format.isNull()) {
        format = document.createElement(QStringLiteral("FORMAT_"));
        format.setAttribute(QStringLiteral("Format_ID"), formatId);
        root.appendChild(format);
    }
    QDomElement params = format.firstChildElement();
    if (params.isNull()) {
        params = document.createElement(QStringLiteral("Format_Custom"));
        format.appendChild(params);
    }

    params.setAttribute(QStringLiteral("OnlyAudio"), set.OnlyAudio ? QStringLiteral("Y") : QStringLiteral("N"));
    params.setAttribute(QStringLiteral("V_Encoder"), set.V_Encoder);
    params.setAttribute(QStringLiteral("V_Resolution"), set.V_Resolution);
    params.setAttribute(QStringLiteral("V_FrameRate"), set.V_FrameRate);
    params.setAttribute(QStringLiteral("V_BitRate"), set.V_BitRate);
    params.setAttribute(QStringLiteral("A_Encoder"), set.A_Encoder);
    params.setAttribute(QStringLiteral("A_Channel"), set.A_Channel);
    params.setAttribute(QStringLiteral("A_SampleRate"), set.A_SampleRate);
    params.setAttribute(QStringLiteral("A_BitRate"), set.A_BitRate);
    params.setAttribute(QStringLiteral("V_A_Quality"), QString::number(uint(set.V_A_Quality)));

    SaveXml(path, document);
}

bool QVideoSettingXml::readOnlyDocument(const QString& path, QDomDocument& document)
{
    // The language list ships with the application: a broken one is treated as empty, never touched.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return document.setContent(&file, false);
}

QStringList QVideoSettingXml::GetLanguage(const QString& path)
{
    QStringList names;
    QDomDocument document;
    if (!readOnlyDocument(path, document))
        return names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.attribute(QStringLiteral("Language_Name"));
    return names;
}

QPair<QString, QString> QVideoSettingXml::GetLanguageFile(const QString& path, const QString& name)
{
    QPair<QString, QString> result;
    QDomDocument document;
    if (!readOnlyDocument(path, document))
        return result;
    // No early exit: with several entries of one name the last one wins.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("Language_Name")) == name) {
            result.first = e.attribute(QStringLiteral("Language_File"));
            result.second = e.attribute(QStringLiteral("Language_Type"));
        }
    }
    return result;
}
