/*
 * Answers questions about output formats from a property list held in memory as one dictionary. A
 * reader takes its dictionary from a load started earlier on another thread, or parses the file
 * itself, and after that lookups only read it. An option query works in stages: the video encoder
 * decides the resolutions, the pair decides the frame and bit rates, and the audio encoder and
 * channel follow the same way, with an optional filter tying the audio encoders to the video
 * encoder. Missing or mistyped data turns into empty text or empty lists on the way, so callers
 * get no errors to handle.
 */
#include "QPlistRead.h"

#include "PlistText.h"
#include "ProfileListText.h"
#include "QPropertyList.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariantMap>

#include <future>
#include <mutex>

// Both stay null until their getter first runs. Nothing here deletes the readers, so a pointer
// handed out stays usable until the process ends.
QPlistRead* QPlistRead::m_self = nullptr;
QPlistRead* QPlistRead::m_selfLossless = nullptr;

namespace {

// Compared exactly, case included, with the preferences callers pass in, and put as the first item
// of the option lists of formats that allow it.
const QString kAuto = QStringLiteral("Auto");

// A missing key yields an invalid variant, which fails this test as well, so callers need no
// separate check for presence.
bool isMap(const QVariant& v)
{
    return v.userType() == QMetaType::QVariantMap;
}

// A params dictionary's single value, blanks stripped.
QString trimmed(const QVariant& dictionary, const QString& key)
{
    QString text = getDictValue(dictionary, key);
    trim(text);
    return text;
}

// A file that fails to load and a root that is not a dictionary both end as an empty map, in which
// each later lookup finds nothing. It touches no shared state, so it can run on a background
// thread or in the constructor.
QVariantMap loadRoot(const QString& path)
{
    QVariant root;
    if (QPropertyList::load(path, root) && isMap(root))
        return root.toMap();
    return QVariantMap();
}

// Guards both s_ahead and s_dropOnQuit; hold it for each access to either.
std::mutex s_aheadLock;
// Keyed by the exact path text, so the reader must ask with the same string readAhead was given.
// The futures are shared ones because QHash needs values it can copy.
QHash<QString, std::shared_future<QVariantMap>> s_ahead;
// Whether the application object in being has been asked to drop the lists read ahead as it goes.
bool s_dropOnQuit = false;

// Waits for the lists still read ahead and drops them. Run by the application object's destructor
// (before main returns): a parsing thread left to the file-static map's own destruction at exit ran
// on while Qt's global data (the text-codec cache it reads) was being freed.
void dropReadAhead()
{
    QHash<QString, std::shared_future<QVariantMap>> pending;
    {
        const std::lock_guard<std::mutex> lock(s_aheadLock);
        // The map is emptied under the lock but waited on after the lock is released, so a slow
        // parse does not block other users of the lock. Clearing the flag lets a later application
        // object register the routine again.
        pending.swap(s_ahead);
        s_dropOnQuit = false;
    }
    for (const std::shared_future<QVariantMap>& ahead : qAsConst(pending))
        ahead.wait();
}

} // namespace

// A second call for a path still in the map starts nothing. Once a reader has taken the list,
// another call would load the file again.
void QPlistRead::readAhead(const QString& path)
{
    const std::lock_guard<std::mutex> lock(s_aheadLock);
    if (!s_dropOnQuit && QCoreApplication::instance()) {
        // Qt runs the routines once, from the destructor of the application object they were added under.
        qAddPostRoutine(dropReadAhead);
        s_dropOnQuit = true;
    }
    // The async policy forces a thread of its own; the default policy may put the work off until
    // the result is asked for, which would defeat reading ahead.
    if (!s_ahead.contains(path))
        s_ahead.insert(path, std::async(std::launch::async, loadRoot, path).share());
}

// The check takes no lock, so the first call must not run on two threads at once.
QPlistRead* QPlistRead::getPlistRead(const QString& path)
{
    if (!m_self)
        m_self = new QPlistRead(path);
    return m_self;
}

QPlistRead* QPlistRead::getPlistLosslessRead(const QString& path)
{
    if (!m_selfLossless)
        m_selfLossless = new QPlistRead(path);
    return m_selfLossless;
}

QPlistRead::QPlistRead(const QString& path)
    : m_path(path)
{
    std::shared_future<QVariantMap> ahead;
    {
        const std::lock_guard<std::mutex> lock(s_aheadLock);
        // Taking the entry out hands each loaded list to one reader; a second reader for the same
        // path parses the file itself. An unknown path gives a default future, whose valid() is
        // false.
        ahead = s_ahead.take(path);
    }
    // The wait for an unfinished load happens here, after the lock is released.
    m_root = ahead.valid() ? ahead.get() : loadRoot(path);
}

// Rebuilds the member on each call, so repeated calls do not pile up duplicates. Items that are
// not strings are dropped.
QStringList QPlistRead::getCategories()
{
    m_categories.clear();
    for (const QVariant& v : m_root.value(QStringLiteral("Categories")).toList()) {
        if (v.userType() == QMetaType::QString)
            m_categories << v.toString();
    }
    return m_categories;
}

// Category names are keys at the same level as "Categories" and "Codecs", so the type check is
// what rejects a name whose value is not a list.
QVariantList QPlistRead::entries(const QString& category) const
{
    const QVariant v = m_root.value(category);
    return v.userType() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

// Scans in order, so the first of two entries with the same id wins. An entry without an id never
// matches, and an empty map means not found.
QVariantMap QPlistRead::findEntry(const QString& category, const QString& formatId) const
{
    for (const QVariant& e : entries(category)) {
        if (!isMap(e))
            continue;
        const QVariantMap entry = e.toMap();
        const QString id = getDictValue(entry.value(QStringLiteral("baseinfo")), QStringLiteral("id"));
        if (!id.isEmpty() && id == formatId)
            return entry;
    }
    return QVariantMap();
}

QList<FormatItemInfo> QPlistRead::getCategoriesInfoList(const QString& category) const
{
    QList<FormatItemInfo> list;
    if (category.isEmpty())
        return list;
    for (const QVariant& e : entries(category)) {
        const QVariant base = isMap(e) ? e.toMap().value(QStringLiteral("baseinfo")) : QVariant();
        FormatItemInfo item;
        item.id = getDictValue(base, QStringLiteral("id"));
        // An entry without an id could not be found again by findEntry, so it is not offered.
        // Entries that are not dictionaries also end here, since their base is invalid and gives
        // an empty id.
        if (item.id.isEmpty())
            continue;
        item.title = getDictValue(base, QStringLiteral("title"));
        item.ext = getDictValue(base, QStringLiteral("ext"));
        item.icon = getDictValue(base, QStringLiteral("icon"));
        item.category = category;
        list << item;
    }
    return list;
}

QString QPlistRead::getFormatInfoForKey(
    const QString& category, const QString& formatId, const QString& key) const
{
    if (category.isEmpty() || formatId.isEmpty())
        return QString();
    // An unknown format gives an empty map, and the missing "baseinfo" then reads as empty text,
    // so no separate branch is needed.
    return getDictValue(findEntry(category, formatId).value(QStringLiteral("baseinfo")), key);
}

QString QPlistRead::getCodecsForKey(const QString& fourcc) const
{
    if (fourcc == kAuto)
        return kAuto;
    if (fourcc.isEmpty())
        return QString();
    // "abc" is looked up as "abc " with a trailing blank, and if the table lacks it, that padded
    // form is what the caller gets back.
    const QString key = fourcc.size() == 3 ? fourcc + QLatin1Char(' ') : fourcc;
    const QString name = getDictValue(m_root.value(QStringLiteral("Codecs")), key);
    return name.isEmpty() ? key : name;
}

void QPlistRead::analysisTextInfo(const QString& text, QStringList& list)
{
    analysisTextInfo(text, QString(), list);
}

void QPlistRead::analysisTextInfo(const QString& text, const QString& unit, QStringList& list)
{
    appendProfileList(text, unit, list);
}

// Only the first matching group counts; without a match the list stays as it was. For encoder
// "H264" and group "H264:xyz", the text from position 5 on, "xyz", is handed over as the list.
void QPlistRead::analysisFilter(const QString& filter, const QString& vEncoder, QStringList& list)
{
    if (filter.isEmpty() || vEncoder.isEmpty())
        return;
    for (QString group : filter.split(QLatin1Char('|'))) {
        // Blanks around the bar must go first, or a group written after "| " would fail the prefix
        // test.
        trim(group);
        if (!group.startsWith(vEncoder))
            continue;
        // The FourCC, one separator character, then the audio encoders.
        analysisTextInfo(group.mid(vEncoder.size() + 1), list);
        return;
    }
}

std::optional<FormatAllInfo> QPlistRead::GetFormatInfoForPlist(const QString& category,
    const QString& formatId, QString vEncoder, QString resolution, QString aEncoder, QString channel) const
{
    if (category.isEmpty() || formatId.isEmpty())
        return std::nullopt;
    // From here on "Auto" and an empty preference take the same path to the format's default.
    for (QString* pref : { &vEncoder, &resolution, &aEncoder, &channel }) {
        if (*pref == kAuto)
            pref->clear();
    }

    FormatAllInfo info;
    info.strCategory = category;
    info.strFormatId = formatId;
    const QVariantMap entry = findEntry(category, formatId);
    if (entry.isEmpty())
        return info;

    const QVariant base = entry.value(QStringLiteral("baseinfo"));
    info.strExt = getDictValue(base, QStringLiteral("ext"));
    // Only the string "1" turns this on; a boolean or a number in the list reads as empty text.
    info.bAuto = getDictValue(base, QStringLiteral("auto")) == QLatin1String("1");
    // The list helpers append, so this seed stays at index 0, where the settings panel's
    // ResetValue picks it.
    const QStringList autoFirst = info.bAuto ? QStringList { kAuto } : QStringList();

    const QVariant videoEncoders = entry.value(QStringLiteral("videoencoders"));
    QString filter;
    // A missing, mistyped or empty dictionary marks the format as audio only, and the video fields
    // keep their initial values.
    info.bOnlyAudio = !isMap(videoEncoders) || videoEncoders.toMap().isEmpty();
    if (!info.bOnlyAudio) {
        info.vecVEncoder = autoFirst;
        analysisTextInfo(getDictValue(videoEncoders, QString()), info.vecVEncoder);
        if (vEncoder.isEmpty())
            vEncoder = trimmed(videoEncoders, QStringLiteral("default"));
        // A preference is kept even if the format does not offer it. When no params entry carries
        // it, the rate lists stay empty, which offeredInfo in the settings panel detects and
        // repairs.
        info.strVEncoder = vEncoder;
        filter = getDictValue(videoEncoders, QStringLiteral("filter"));
        if (resolution.isEmpty())
            resolution = getDictValue(entry.value(QStringLiteral("resolution")), QStringLiteral("default"));
        info.strVResolution = resolution;

        info.vecVResolution = autoFirst;
        QVariant chosen;
        for (const QVariant& params : entry.value(QStringLiteral("videoparams")).toList()) {
            if (!isMap(params) || trimmed(params, QStringLiteral("fourcc")) != vEncoder)
                continue;
            const QString res = getDictValue(params, QStringLiteral("resolution"));
            info.vecVResolution << res;
            // The first entry for the encoder is the fallback, and a later one with the wanted
            // resolution replaces it. With entries "640" and "1280", asking for "1280" gives the
            // second, while asking for "1920" stays with the first and reports "640".
            if (!chosen.isValid() || res == resolution) {
                chosen = params;
                info.strVResolution = res;
            }
        }
        if (chosen.isValid()) {
            const QVariantMap p = chosen.toMap();
            const QVariant bitRate = p.value(QStringLiteral("videobitrate"));
            const QString kbps = QStringLiteral(" kbps");
            // The defaults carry the same unit text as the list items, because the settings panel
            // finds them by exact comparison: "2000" must read "2000 kbps" in both places.
            info.strVBitRateDefault = getDictValue(bitRate, QStringLiteral("default")) + kbps;
            info.strVBitRateLow = getDictValue(bitRate, QStringLiteral("low")) + kbps;
            info.strVBitRateHigh = getDictValue(bitRate, QStringLiteral("high")) + kbps;
            info.vecVBitRate = autoFirst;
            analysisTextInfo(getDictValue(bitRate, QString()), kbps, info.vecVBitRate);
            const QVariant frameRate = p.value(QStringLiteral("framerate"));
            const QString fps = QStringLiteral(" fps");
            info.strVFrameRateDefault = getDictValue(frameRate, QStringLiteral("default")) + fps;
            info.vecVFrameRate = autoFirst;
            analysisTextInfo(getDictValue(frameRate, QString()), fps, info.vecVFrameRate);
        }
    }

    if (!filter.isEmpty()) {
        // With a filter, the audio encoders come from the video encoder's group alone:
        // "audioencoders" is not read and no "Auto" is put in front.
        analysisFilter(filter, info.strVEncoder, info.vecAEncoder);
        if (aEncoder.isEmpty() && !info.vecAEncoder.isEmpty()) {
            aEncoder = info.vecAEncoder.first();
            // Trimmed because the loop below compares it with a trimmed "fourcc".
            trim(aEncoder);
        }
    } else {
        const QVariant audioEncoders = entry.value(QStringLiteral("audioencoders"));
        info.vecAEncoder = autoFirst;
        analysisTextInfo(getDictValue(audioEncoders, QString()), info.vecAEncoder);
        if (aEncoder.isEmpty())
            aEncoder = trimmed(audioEncoders, QStringLiteral("default"));
    }
    info.strAEncoder = aEncoder;
    if (channel.isEmpty())
        channel = getDictValue(entry.value(QStringLiteral("channels")), QStringLiteral("default"));

    info.vecAChannel = autoFirst;
    QVariant chosen;
    for (const QVariant& params : entry.value(QStringLiteral("audioparams")).toList()) {
        if (!isMap(params) || trimmed(params, QStringLiteral("fourcc")) != aEncoder)
            continue;
        const QString ch = getDictValue(params, QStringLiteral("channel"));
        info.vecAChannel << ch;
        // Same fallback as for the resolution: with "1" and "2" on offer, "2" is found, while "6"
        // falls back to "1".
        if (!chosen.isValid() || ch == channel) {
            chosen = params;
            info.strAChannel = ch;
        }
    }
    if (chosen.isValid()) {
        const QVariantMap p = chosen.toMap();
        const QVariant bitRate = p.value(QStringLiteral("audiobitrate"));
        const QString kbps = QStringLiteral(" kbps");
        const QString def = getDictValue(bitRate, QStringLiteral("default"));
        QString low = getDictValue(bitRate, QStringLiteral("low"));
        QString high = getDictValue(bitRate, QStringLiteral("high"));
        // Emptiness must be tested before the unit is added. With default "128", no low value and
        // high "320", the results are "128 kbps" and "320 kbps".
        info.strABitRateLow = (low.isEmpty() ? def : low) + kbps;
        info.strABitRateHigh = (high.isEmpty() ? def : high) + kbps;
        info.strABitRateDefault = def + kbps;
        info.vecABitRate = autoFirst;
        analysisTextInfo(getDictValue(bitRate, QString()), kbps, info.vecABitRate);
        const QVariant sampleRate = p.value(QStringLiteral("samplerate"));
        const QString hz = QStringLiteral(" HZ");
        info.strASampleRateDefault = getDictValue(sampleRate, QStringLiteral("default")) + hz;
        info.vecASampleRate = autoFirst;
        analysisTextInfo(getDictValue(sampleRate, QString()), hz, info.vecASampleRate);
    }
    return info;
}
