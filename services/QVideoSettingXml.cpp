/*
 * Keeps settings, custom formats and the conversion history in small XML files and reads format
 * and language descriptions from others. A typical call builds the file's path, opens it through
 * isValidFile or one of its wrappers, finds an element by tag or attribute, and hands the edited
 * document to SaveXml. QDomElement objects are handles into their document, so setting an
 * attribute on one changes what SaveXml writes. GetItemValue and SetItemValue read through
 * SettingsDocumentCache under its lock and must clone before editing; the other functions parse a
 * document of their own. Description files go through readOnlyDocument and are not written.
 */
#include "QVideoSettingXml.h"

#include "ProfileListText.h"
#include "QIAnyUtil.h"
#include "SettingsDocumentCache.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Names the root of new documents only. isValidFile accepts an existing file with any root
// element, and lookups start from documentElement() whatever its tag.
const char* kRootName = "ROOTITEM";

// The root has to be there from the start: callers append to documentElement(), and appending to a
// null element would add nothing.
QDomDocument freshDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QLatin1String(kRootName)));
    return document;
}

// Keeps the bytes of a file that will be replaced, so the user's settings are never lost silently.
void keepBrokenCopy(const QString& path, const QByteArray& bytes)
{
    // isValidFile leaves an empty file behind, which fails to parse again on the next read.
    // Without this test that second pass would replace the useful ".bad" copy with an empty one.
    if (bytes.trimmed().isEmpty())
        return;
    QSaveFile copy(path + QStringLiteral(".bad"));
    // The tests run in order, so commit() is reached only after a complete write. If an earlier
    // step fails, QSaveFile drops its temporary file and a previous ".bad" copy stays.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        qWarning("could not keep a copy of the unreadable settings file %s", qPrintable(path));
}

// Looks at direct children only, whatever their tag, and returns the first match or a null
// element. attribute() yields an empty string for a missing attribute, so an empty value would
// match an element that lacks it.
QDomElement firstElementWithAttribute(const QDomElement& parent, const QString& name, const QString& value)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(name) == value)
            return e;
    }
    return QDomElement();
}

// The last child element whose attribute has the value: in the description file the last of several
// matching entries counts.
QDomElement lastElementWithAttribute(const QDomElement& parent, const QString& name, const QString& value)
{
    QDomElement found;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // No early return: each later match replaces the one before, so of two entries with the
        // same id the second is returned.
        if (e.attribute(name) == value)
            found = e;
    }
    return found;
}

// A null parent gives a null result, which lets callers chain this onto a failed lookup and test
// both elements afterwards.
QDomElement lastChild(const QDomElement& parent, const QString& tag)
{
    return parent.lastChildElement(tag);
}

// Takes its argument by value because replace() works in place; the caller's string keeps its
// backslashes.
QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The history item of a converted path; compared as given, or with "\\" as "/" on both sides.
QDomElement convertedItem(const QDomElement& root, const QString& path, bool normalise)
{
    const QString wanted = normalise ? slashes(path) : path;
    for (QDomElement e = root.firstChildElement(QStringLiteral("Path_item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Path_item"))) {
        const QString stored = e.attribute(QStringLiteral("Converted_path_"));
        // With normalise set, a stored "C:\v\a.mp4" matches "C:/v/a.mp4"; without it the two are
        // different items. Letter case counts either way.
        if ((normalise ? slashes(stored) : stored) == wanted)
            return e;
    }
    return QDomElement();
}

// Changes the document in memory only; the caller has to pass it to SaveXml. It does not look for
// duplicates, so callers search with convertedItem first.
QDomElement appendConvertedItem(QDomDocument& document, const QString& path)
{
    QDomElement item = document.createElement(QStringLiteral("Path_item"));
    item.setAttribute(QStringLiteral("Converted_path_"), path);
    document.documentElement().appendChild(item);
    return item;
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

// Opening can change the disk: an unparsable file is emptied here even when the caller only wants
// to read. The result is then still true, with a document holding just the root, so callers see a
// broken store as an empty one. On false the document is left as it was.
bool QVideoSettingXml::isValidFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    QDomDocument parsed;
    // Parsing goes into a local document, so the caller's is replaced only by a complete result.
    // The root test keeps out a document that callers could not append to.
    if (parsed.setContent(bytes, false) && !parsed.documentElement().isNull()) {
        document = parsed;
        return true;
    }

    // The copy has to come before the removal, while the bytes still belong to an existing file;
    // afterwards they exist only in memory.
    keepBrokenCopy(path, bytes);
    QFile::remove(path);
    QFile empty(path);
    if (empty.open(QIODevice::WriteOnly))
        empty.close();
    // The fresh root is not written here. The file on disk stays empty until some caller passes
    // the document to SaveXml.
    document = freshDocument();
    return true;
}

// Every change to a store ends here. GetItemValue and SetItemValue call it while they hold the
// cache lock, so the forget() calls must keep working under that lock.
bool QVideoSettingXml::SaveXml(const QString& path, const QDomDocument& document)
{
    // The kept document is dropped before the write, so that a reader arriving later does not take
    // the old settings from memory.
    SettingsDocumentCache::instance().forget(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("error::ParserXML->writeOperateXml->file.open\n");
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("utf-8");
    // Indents by four spaces. A document with an XML declaration is written in the encoding it
    // names; one without, such as a document from freshDocument, uses the stream's utf-8.
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    // The text stream buffers its output. Without the flush, commit() could put a file in place
    // that lacks its end, and status() would not yet reflect the last write.
    stream.flush();
    // commit() is what replaces the old file. When the stream reports an error it is skipped, and
    // the temporary file is discarded with the old one intact.
    const bool saved = stream.status() == QTextStream::Ok && file.commit();
    // Dropped again: a reader in another thread may have kept the old file meanwhile.
    SettingsDocumentCache::instance().forget(path);
    if (!saved) {
        qWarning("error::ParserXML->writeOperateXml->file.open\n");
        return false;
    }
    return true;
}

// Returns the stored value, or the default when the section, the key or a readable file is
// missing. Only a missing section is written back: a section that exists without the key gives the
// default and leaves the file alone.
QString QVideoSettingXml::GetItemValue(
    const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = settingFilePath();
    QString result = defaultValue;

    SettingsDocumentCache& cache = SettingsDocumentCache::instance();
    // Held to the end of the function, so that looking up the section, adding it and saving form
    // one step for other users of the lock.
    const auto lock = cache.lock();
    QDomDocument document;
    if (QFileInfo::exists(path)) {
        // The kept document is tried first; isValidFile parses the file only when the cache has
        // none to give.
        if (!cache.document(path, document) && !isValidFile(path, document))
            return defaultValue;
    } else {
        document = freshDocument();
    }

    const QDomElement found = document.documentElement().firstChildElement(section);
    if (!found.isNull()) {
        // An absent key and an empty stored value look the same here, and both lead to the
        // default.
        const QString value = found.attribute(key);
        if (!value.isEmpty())
            result = value;
        // Nothing changed: the file stays as it is (every save is a synced, atomic rewrite).
        return result;
    }
    // The kept document is shared: the section goes into a copy.
    QDomDocument changed = document.cloneNode(true).toDocument();
    QDomElement added = changed.createElement(section);
    added.setAttribute(key, defaultValue);
    changed.documentElement().appendChild(added);

    // A failed save is logged by SaveXml and otherwise ignored; the caller still gets the default,
    // and the next call tries to add the section again.
    SaveXml(path, changed);
    return result;
}

// A missing file, or one that cannot be opened, ends the call without creating anything. The
// section must already exist, which a GetItemValue call for it brings about.
void QVideoSettingXml::SetItemValue(const QString& section, const QString& key, const QString& value)
{
    const QString path = settingFilePath();
    SettingsDocumentCache& cache = SettingsDocumentCache::instance();
    const auto lock = cache.lock();
    QDomDocument document;
    if (!cache.document(path, document) && !isValidFile(path, document))
        return;

    const QDomElement kept = document.documentElement().firstChildElement(section);
    // hasAttribute matters when the new value is empty: attribute() would also return an empty
    // string for an absent key, and the key would not be stored. An equal value skips the rewrite
    // of the file.
    if (kept.isNull() || (kept.hasAttribute(key) && kept.attribute(key) == value))
        return;
    QDomDocument changed = document.cloneNode(true).toDocument();
    // The section is looked up again in the clone, because kept still points into the shared
    // document and editing it would change what other readers see.
    changed.documentElement().firstChildElement(section).setAttribute(key, value);

    SaveXml(path, changed);
}

// Returns nothing when the file, the format or its parameter element is missing. An entry made by
// SetQualityType alone has no parameter element and so counts as having no custom set.
std::optional<QualitySet> QVideoSettingXml::GetDefaultFormat(const QString& formatId)
{
    const QString path = formatFilePath();
    QDomDocument document;
    if (!QFileInfo::exists(path) || !isValidFile(path, document))
        return std::nullopt;

    const QDomElement format
        = firstElementWithAttribute(document.documentElement(), QStringLiteral("Format_ID"), formatId);
    if (format.isNull())
        return std::nullopt;
    // The first child element is taken whatever its tag; SetDefaultFormat reuses it in the same
    // way and creates one named Format_Custom only if there is none.
    const QDomElement params = format.firstChildElement();
    if (params.isNull())
        return std::nullopt;

    QualitySet set;
    // Anything other than an exact "Y", including a missing attribute, means video is present. For
    // audio-only sets the video fields keep their initial values even if the file holds some.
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
    // "80" gives 80, while a missing, non-numeric or negative text such as "-5" fails in toUInt
    // and gives 0.
    set.V_A_Quality = ok ? int(quality) : 0;
    return set;
}

// Finds or creates the format's entry and its parameter child, then overwrites the child's
// attributes. Attributes of the entry itself, such as the Format_QualityType kept by
// SetQualityType, are not touched.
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

    params.setAttribute(
        QStringLiteral("OnlyAudio"), set.OnlyAudio ? QStringLiteral("Y") : QStringLiteral("N"));
    params.setAttribute(QStringLiteral("V_Encoder"), set.V_Encoder);
    params.setAttribute(QStringLiteral("V_Resolution"), set.V_Resolution);
    params.setAttribute(QStringLiteral("V_FrameRate"), set.V_FrameRate);
    params.setAttribute(QStringLiteral("V_BitRate"), set.V_BitRate);
    params.setAttribute(QStringLiteral("A_Encoder"), set.A_Encoder);
    params.setAttribute(QStringLiteral("A_Channel"), set.A_Channel);
    params.setAttribute(QStringLiteral("A_SampleRate"), set.A_SampleRate);
    params.setAttribute(QStringLiteral("A_BitRate"), set.A_BitRate);
    // Written as unsigned to suit the toUInt in GetDefaultFormat: -1 is stored as 4294967295,
    // which is read back and cast to -1 again.
    params.setAttribute(QStringLiteral("V_A_Quality"), QString::number(uint(set.V_A_Quality)));

    SaveXml(path, document);
}

// Unlike isValidFile it reports a parse failure as false, and callers answer that with an empty
// result.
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
    // An entry without a Language_Name still adds an empty string, so positions in the list match
    // positions in the file.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        names << e.attribute(QStringLiteral("Language_Name"));
    return names;
}

// Both strings are empty when the list cannot be read or has no such name.
QPair<QString, QString> QVideoSettingXml::GetLanguageFile(const QString& path, const QString& name)
{
    QPair<QString, QString> result;
    QDomDocument document;
    if (!readOnlyDocument(path, document))
        return result;
    // No early exit: with several entries of one name the last one wins.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("Language_Name")) == name) {
            // Both halves are overwritten together, so a last entry without a type gives an empty
            // type rather than that of an earlier entry.
            result.first = e.attribute(QStringLiteral("Language_File"));
            result.second = e.attribute(QStringLiteral("Language_Type"));
        }
    }
    return result;
}

// --- Further stores: format descriptions, snapshot settings, converted files, quality types ---

bool QVideoSettingXml::openOrFresh(const QString& path, QDomDocument& document)
{
    if (!QFileInfo::exists(path)) {
        document = freshDocument();
        return true;
    }
    return isValidFile(path, document);
}

// Meant for callers that have nothing to do without a store: unlike openOrFresh, a missing file is
// a failure here. A broken file still succeeds, with an empty document.
bool QVideoSettingXml::openExisting(const QString& path, QDomDocument& document)
{
    return QFileInfo::exists(path) && isValidFile(path, document);
}

QString QVideoSettingXml::videoSettingFilePath()
{
    return QIAnyUtil::getResourcePath() + QStringLiteral("/VideoSetting.xml");
}

void QVideoSettingXml::analysisTextInfo(const QString& text, const QString& unit, QStringList& list)
{
    list.clear();
    appendProfileList(text, unit, list);
}

QString QVideoSettingXml::trim(const QString& text)
{
    QString trimmed = text;
    trimBlanks(trimmed);
    return trimmed;
}

QString QVideoSettingXml::addUnit(const QString& value, const QString& key)
{
    // Special words are tested before units are added, so "0" for V_FrameRate becomes "Auto" and
    // not "0 fps", while "30" becomes "30 fps". Keys without a unit return the trimmed value.
    const QString v = trim(value);
    if (v == QLatin1String("0"))
        return QStringLiteral("Auto");
    if (v == QLatin1String("Original") || v == QLatin1String("Auto"))
        return v;
    if (key == QLatin1String("V_FrameRate"))
        return v + QStringLiteral(" fps");
    if (key == QLatin1String("V_BitRate") || key == QLatin1String("A_BitRate"))
        return v + QStringLiteral(" kbps");
    if (key == QLatin1String("A_SampleRate"))
        return v + QStringLiteral(" HZ");
    return v;
}

std::optional<FormatAllInfo> QVideoSettingXml::GetFormatAllInfo(const QString& formatId)
{
    return GetFormatAllInfo(videoSettingFilePath(), formatId);
}

std::optional<FormatAllInfo> QVideoSettingXml::GetFormatAllInfo(const QString& file, const QString& formatId)
{
    QDomDocument document;
    // An empty id must be refused: it would match any element that has no DevFormat attribute.
    if (formatId.isEmpty() || !readOnlyDocument(file, document))
        return std::nullopt;
    const QDomElement format
        = lastElementWithAttribute(document.documentElement(), QStringLiteral("DevFormat"), formatId);
    const QDomElement values = lastChild(format, QStringLiteral("ATTRIBUTE_VALUE"));
    // If no format matched, values is null too, since lastChild of a null element is null; neither
    // was read before this test.
    if (format.isNull() || values.isNull())
        return std::nullopt;
    FormatAllInfo info;
    info.strFormatId = formatId;
    info.bOnlyAudio = format.attribute(QStringLiteral("OnlyAudio")) == QLatin1String("Y");
    // The units below repeat the texts in addUnit, leading space included. Change both together,
    // or the values from GetQuality stop agreeing with the units passed for these lists.
    auto list = [&values](const char* key, const char* unit, QStringList& out) {
        analysisTextInfo(values.attribute(QLatin1String(key)), QLatin1String(unit), out);
    };
    if (!info.bOnlyAudio) {
        list("V_Encoder", "", info.vecVEncoder);
        list("V_Resolution", "", info.vecVResolution);
        list("V_FrameRate", " fps", info.vecVFrameRate);
        list("V_BitRate", " kbps", info.vecVBitRate);
    }
    list("A_Encoder", "", info.vecAEncoder);
    list("A_Channel", "", info.vecAChannel);
    list("A_SampleRate", " HZ", info.vecASampleRate);
    list("A_BitRate", " kbps", info.vecABitRate);
    return info;
}

std::optional<QualitySet> QVideoSettingXml::GetQuality(const QString& formatId, const QString& quality)
{
    return GetQuality(videoSettingFilePath(), formatId, quality);
}

std::optional<QualitySet> QVideoSettingXml::GetQuality(
    const QString& file, const QString& formatId, const QString& quality)
{
    QDomDocument document;
    // An empty quality is refused as well, because lastChildElement with an empty tag returns the
    // last child of any name.
    if (formatId.isEmpty() || quality.isEmpty() || !readOnlyDocument(file, document))
        return std::nullopt;
    const QDomElement format
        = lastElementWithAttribute(document.documentElement(), QStringLiteral("DevFormat"), formatId);
    // The quality name is itself the tag of the child element, so it has to match the file's
    // spelling and case exactly.
    const QDomElement values = lastChild(format, quality);
    if (format.isNull() || values.isNull())
        return std::nullopt;
    QualitySet set;
    set.OnlyAudio = format.attribute(QStringLiteral("OnlyAudio")) == QLatin1String("Y");
    auto value = [&values](const char* key) { return values.attribute(QLatin1String(key)); };
    if (!set.OnlyAudio) {
        set.V_Encoder = trim(value("V_Encoder"));
        set.V_Resolution = trim(value("V_Resolution"));
        set.V_FrameRate = addUnit(value("V_FrameRate"), QStringLiteral("V_FrameRate"));
        set.V_BitRate = addUnit(value("V_BitRate"), QStringLiteral("V_BitRate"));
    }
    set.A_Encoder = trim(value("A_Encoder"));
    set.A_Channel = trim(value("A_Channel"));
    set.A_SampleRate = addUnit(value("A_SampleRate"), QStringLiteral("A_SampleRate"));
    set.A_BitRate = addUnit(value("A_BitRate"), QStringLiteral("A_BitRate"));
    // V_A_Quality is not read from the description; it stays as QualitySet initialises it.
    return set;
}

std::optional<QVideoSettingXml::FormatInfo> QVideoSettingXml::GetFormatInfo(const QString& formatId)
{
    return GetFormatInfo(videoSettingFilePath(), formatId);
}

std::optional<QVideoSettingXml::FormatInfo> QVideoSettingXml::GetFormatInfo(
    const QString& file, const QString& formatId)
{
    QDomDocument document;
    if (formatId.isEmpty() || !readOnlyDocument(file, document))
        return std::nullopt;
    const QDomElement format
        = lastElementWithAttribute(document.documentElement(), QStringLiteral("DevFormat"), formatId);
    // The tag is matched as spelled in the file, so correcting its spelling here would make the
    // lookup find nothing.
    const QDomElement values = lastChild(format, QStringLiteral("VIDIO_FOMAT_INFO"));
    if (format.isNull() || values.isNull())
        return std::nullopt;
    return FormatInfo { values.attribute(QStringLiteral("V_Format")),
        values.attribute(QStringLiteral("V_Extend")) };
}

// Reads one attribute of the first Screenshots element and fills in what is missing. Unlike
// GetItemValue, it also stores the default when the element exists but the key is absent or empty.
// The fallback runs only when its result is needed, as it may create a folder.
QString QVideoSettingXml::screenshotValue(const QString& key, const std::function<QString()>& fallback)
{
    const QString path = settingFilePath();
    QDomDocument document;
    if (!openOrFresh(path, document))
        return fallback();
    QDomElement root = document.documentElement();
    QDomElement shots = root.firstChildElement(QStringLiteral("Screenshots"));
    if (shots.isNull()) {
        shots = document.createElement(QStringLiteral("Screenshots"));
        root.appendChild(shots);
    }
    QString value = shots.attribute(key);
    if (value.isEmpty()) {
        value = fallback();
        shots.setAttribute(key, value);
    }
    // Saving also makes the cache forget this file, which is the one GetItemValue reads, so the
    // new element is visible there.
    SaveXml(path, document);
    return value;
}

// Creates neither file nor element; screenshotValue does that, so a setting has to be read once
// before a change to it can be stored.
void QVideoSettingXml::setScreenshotValue(const QString& key, const QString& value)
{
    const QString path = settingFilePath();
    QDomDocument document;
    if (!QFileInfo::exists(path) || !isValidFile(path, document))
        return;
    const QDomElement root = document.documentElement();
    // Updates each Screenshots element, not just the first one that screenshotValue reads, so
    // duplicates keep the same value.
    for (QDomElement e = root.firstChildElement(QStringLiteral("Screenshots")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Screenshots")))
        e.setAttribute(key, value);
    SaveXml(path, document);
}

QString QVideoSettingXml::getCaptureImgSuffix()
{
    return screenshotValue(QStringLiteral("IMG_SUFFIX"), [] { return QStringLiteral("JPEG"); });
}

QString QVideoSettingXml::getCaptrueImaSavePath()
{
    // The default folder is made only when it is the answer.
    return screenshotValue(QStringLiteral("IMG_Folder"), [] {
        const QString documents = QIAnyUtil::getDocumentPath();
        const QString folder = documents + QStringLiteral("/Screenshots/");
        // mkpath also succeeds for a folder that already exists. If it fails, the documents folder
        // is the answer, and screenshotValue stores whichever was chosen, so later calls return it
        // without trying again.
        return QDir().mkpath(folder) ? folder : documents;
    });
}

// An empty suffix amounts to a reset: the next getCaptureImgSuffix treats it as missing and stores
// "JPEG".
void QVideoSettingXml::setCaptureImgSuffix(const QString& suffix)
{
    setScreenshotValue(QStringLiteral("IMG_SUFFIX"), suffix);
}

void QVideoSettingXml::setCaptrueImaPath(const QString& path)
{
    setScreenshotValue(QStringLiteral("IMG_Folder"), path);
}

QString QVideoSettingXml::convertedFilePath()
{
    return QIAnyUtil::getAppDataPath() + QStringLiteral("/VideoConverted.xml");
}

void QVideoSettingXml::SetConvertedPath(const QString& path)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openOrFresh(file, document))
        return;
    QDomElement root = document.documentElement();
    // A known path keeps its item and the details below it. The comparison is exact, so the same
    // path with other slashes gets an item of its own.
    if (!convertedItem(root, path, false).isNull())
        return;
    appendConvertedItem(document, path);
    SaveXml(file, document);
}

// Reading also tidies the store: a path whose file is not there at this moment, even on a drive
// that is merely disconnected, loses its item and the details with it.
QStringList QVideoSettingXml::GetConvertedPath()
{
    QStringList paths;
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openExisting(file, document))
        return paths;
    QDomElement root = document.documentElement();
    // Items are collected first and removed after the loop, since a removed element has no next
    // sibling and the walk would stop at it.
    QList<QDomElement> gone;
    for (QDomElement e = root.firstChildElement(QStringLiteral("Path_item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Path_item"))) {
        const QString path = e.attribute(QStringLiteral("Converted_path_"));
        if (QFileInfo::exists(path))
            paths << path;
        else
            gone << e;
    }
    for (QDomElement& e : gone)
        root.removeChild(e);
    if (!gone.isEmpty())
        SaveXml(file, document);
    return paths;
}

void QVideoSettingXml::DeleteConvertedPath(const QStringList& paths)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openExisting(file, document))
        return;
    QDomElement root = document.documentElement();
    bool removed = false;
    for (const QString& path : paths) {
        // The search restarts from the root after each removal, so duplicates of a path all go. It
        // ends when no exact match is left; other slashes do not match.
        for (QDomElement e = convertedItem(root, path, false); !e.isNull();
             e = convertedItem(root, path, false)) {
            root.removeChild(e);
            removed = true;
        }
    }
    // A call that matched nothing leaves the file unwritten.
    if (removed)
        SaveXml(file, document);
}

// Updates the item with exactly this path or adds one. Attributes not set below, such as
// preferencePath_ or New_file, keep the values they have in the store.
void QVideoSettingXml::SaveConvertedInfo(const convertedInfo& info)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openOrFresh(file, document))
        return;
    QDomElement root = document.documentElement();
    QDomElement item = convertedItem(root, info.convertedPath, false);
    if (item.isNull())
        item = appendConvertedItem(document, info.convertedPath);
    QDomElement details = item.firstChildElement();
    if (details.isNull()) {
        details = document.createElement(QStringLiteral("CONVERTED_INFO_"));
        item.appendChild(details);
    }
    details.setAttribute(QStringLiteral("Img_path_"), info.imgPath);
    // The attribute names, odd spellings included, are the format of existing files;
    // GetConvertedInfo and analysisConvertedInfo read the same ones.
    details.setAttribute(QStringLiteral("Resolutin_"), info.resolution);
    details.setAttribute(QStringLiteral("Time_"), info.time);
    details.setAttribute(QStringLiteral("Size_"), info.size);
    details.setAttribute(QStringLiteral("Extend_"), info.extend);
    details.setAttribute(QStringLiteral("Artist_"), info.artist);
    details.setAttribute(QStringLiteral("Format"), info.format);
    SaveXml(file, document);
}

// Slashes may differ from the stored path, and the record carries the path as the caller gave it.
// Only the fields that SaveConvertedInfo writes are filled.
std::optional<convertedInfo> QVideoSettingXml::GetConvertedInfo(const QString& path)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openExisting(file, document))
        return std::nullopt;
    const QDomElement item = convertedItem(document.documentElement(), path, true);
    if (item.isNull())
        return std::nullopt;
    // An item added by SetConvertedPath alone has no child. Attributes of the null element read as
    // empty strings, so the result is a record with just its path.
    const QDomElement details = item.firstChildElement();
    convertedInfo info;
    info.convertedPath = path;
    info.imgPath = details.attribute(QStringLiteral("Img_path_"));
    info.resolution = details.attribute(QStringLiteral("Resolutin_"));
    info.time = details.attribute(QStringLiteral("Time_"));
    info.size = details.attribute(QStringLiteral("Size_"));
    info.extend = details.attribute(QStringLiteral("Extend_"));
    info.artist = details.attribute(QStringLiteral("Artist_"));
    info.format = details.attribute(QStringLiteral("Format"));
    return info;
}

// Appends without clearing the list, so a caller that refreshes must empty it first. If the store
// cannot be opened the list stays as it was.
void QVideoSettingXml::analysisConvertedInfo(QList<convertedInfo>& list)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openExisting(file, document))
        return;
    bool seen = false;
    const QDomElement root = document.documentElement();
    for (QDomElement e = root.firstChildElement(QStringLiteral("Path_item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Path_item"))) {
        QDomElement d = e.firstChildElement();
        auto value = [&d](const char* key) { return d.attribute(QLatin1String(key)); };
        convertedInfo info;
        info.convertedPath = slashes(e.attribute(QStringLiteral("Converted_path_")));
        info.imgPath = value("Img_path_");
        info.preferencePath = value("preferencePath_");
        info.resolution = value("Resolutin_");
        info.time = value("Time_");
        info.size = value("Size_");
        info.extend = value("Extend_");
        info.title = value("Title_");
        info.artist = value("Artist_");
        info.album = value("Album_");
        info.genre = value("Genre_");
        info.videoFile = value("Video_file") == QLatin1String("Y");
        info.newFile = value("New_file") == QLatin1String("Y");
        info.season = value("Season_");
        info.year = value("Year");
        info.format = value("Format");
        info.createTime = value("Create_time_");
        list << info;
        // The record was added with newFile still true; only the store changes to "N". This call
        // therefore reports the file as new and the next one does not.
        if (info.newFile) {
            d.setAttribute(QStringLiteral("New_file"), QStringLiteral("N"));
            seen = true;
        }
    }
    // Saved once after the loop, and only if some flag changed, so a plain listing does not
    // rewrite the file.
    if (seen)
        SaveXml(file, document);
}

QString QVideoSettingXml::getPreferencePath(const QString& path)
{
    const QString file = convertedFilePath();
    QDomDocument document;
    if (!openExisting(file, document))
        return QString();
    const QDomElement item = convertedItem(document.documentElement(), path, true);
    // Needs no null checks: an unknown path, an item without details and a missing attribute all
    // end in an empty string.
    return item.firstChildElement().attribute(QStringLiteral("preferencePath_"));
}

// A missing file gives defaultType and writes nothing, but a missing entry in an existing file is
// added with defaultType and saved, so later calls with another default still return the first
// one.
int QVideoSettingXml::GetQualityType(const QString& formatId, int defaultType)
{
    const QString path = formatFilePath();
    QDomDocument document;
    if (!QFileInfo::exists(path) || !isValidFile(path, document))
        return defaultType;
    QDomElement root = document.documentElement();
    QDomElement format = firstElementWithAttribute(root, QStringLiteral("Format_ID"), formatId);
    if (format.isNull()) {
        format = document.createElement(QStringLiteral("FORMAT_"));
        format.setAttribute(QStringLiteral("Format_ID"), formatId);
        format.setAttribute(QStringLiteral("Format_QualityType"), defaultType);
        root.appendChild(format);
        SaveXml(path, document);
        return defaultType;
    }
    const QString text = format.attribute(QStringLiteral("Format_QualityType"));
    // An entry made by SetDefaultFormat alone has no type and gives 1, whatever defaultType is.
    // "3" gives 3, and text that is not a number gives 0.
    return text.isEmpty() ? 1 : text.toInt();
}

// Creates the file and the entry where needed, and leaves a custom parameter set below an existing
// entry unchanged.
void QVideoSettingXml::SetQualityType(const QString& formatId, int type)
{
    const QString path = formatFilePath();
    QDomDocument document;
    if (!openOrFresh(path, document))
        return;
    QDomElement root = document.documentElement();
    QDomElement format = firstElementWithAttribute(root, QStringLiteral("Format_ID"), formatId);
    if (format.isNull()) {
        format = document.createElement(QStringLiteral("FORMAT_"));
        format.setAttribute(QStringLiteral("Format_ID"), formatId);
        root.appendChild(format);
    }
    format.setAttribute(QStringLiteral("Format_QualityType"), type);
    SaveXml(path, document);
}
