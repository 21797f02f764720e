/*
 * Works out the encode parameters for the stored format choice without building any widget. The
 * entry point reads mode, format and quality from the key store, settles on a format the reader's
 * list offers, writes it back, and has the choice computed and passed on to the process-wide
 * record. In between, a plain state object stands in for the parameter panel: loading an option
 * set refills its lists and resets its selections, so quality or custom values have to be applied
 * after the last load.
 */
#include "StoredEncodeRecord.h"

#include "AttributeSetting.h"
#include "FormatAllInfo.h"
#include "QPlistRead.h"
#include "QVideoSettingXml.h"

#include <QStringList>

namespace {

const QString kFormatSet = QStringLiteral("FormatSet");
const QString kDefaultCategory = QStringLiteral("General Video");

// One of the panel's lists and its selection, as the panel's combo keeps them: filling selects the first
// item, then the last one equal to the chosen value.
struct Pick
{
    QStringList values;
    int current = -1;

    // Searches from the end, while selectFirst searches from the start, so duplicates matter: with
    // the list a, b, a and the value a, fill selects index 2 and selectFirst index 0.
    void fill(const QStringList& list, const QString& chosen)
    {
        values = list;
        current = values.isEmpty() ? -1 : int(values.lastIndexOf(chosen));
        // A chosen value missing from the list falls back to the first item; only an empty list
        // keeps -1.
        if (current < 0 && !values.isEmpty())
            current = 0;
    }
    // A value the list lacks leaves the current selection alone, so a stale saved value cannot
    // empty a field.
    void selectFirst(const QString& value)
    {
        const int at = int(values.indexOf(value));
        if (at >= 0)
            current = at;
    }
    // Yields an empty string when nothing is selected, which is what an empty list ends up as in
    // the EncodeChoice.
    QString value() const { return current >= 0 && current < values.size() ? values.at(current) : QString(); }
};

// The parameter panel's state without its widgets.
struct Panel
{
    QString category;
    QString formatId;
    bool onlyAudio = false;
    Pick vEncoder, vResolution, vFrameRate, vBitRate, aEncoder, aChannel, aSampleRate, aBitRate;

    // Replaces every list and selection, so anything picked earlier is lost unless it was passed
    // into the query that produced info. Both bit rates start at their high defaults.
    void load(const FormatAllInfo& info)
    {
        onlyAudio = info.bOnlyAudio;
        category = info.strCategory;
        formatId = info.strFormatId;
        vEncoder.fill(info.vecVEncoder, info.strVEncoder);
        vResolution.fill(info.vecVResolution, info.strVResolution);
        vFrameRate.fill(info.vecVFrameRate, info.strVFrameRateDefault);
        vBitRate.fill(info.vecVBitRate, info.strVBitRateHigh);
        aEncoder.fill(info.vecAEncoder, info.strAEncoder);
        aChannel.fill(info.vecAChannel, info.strAChannel);
        aSampleRate.fill(info.vecASampleRate, info.strASampleRateDefault);
        aBitRate.fill(info.vecABitRate, info.strABitRateHigh);
    }

    // The format's option set for the preferences, each one it no longer offers dropped, as the panel
    // asks for it.
    std::optional<FormatAllInfo> offered(
        const QPlistRead& reader, QString vEnc, QString resolution, QString aEnc, QString channel) const
    {
        auto info = reader.GetFormatInfoForPlist(category, formatId, vEnc, resolution, aEnc, channel);
        // Lists can depend on the preferences, so each drop calls for a new query and a new check.
        // If round 0 clears the encoder, the second reply may carry other resolutions, and round 1
        // tests the resolution against those. The loop ends once nothing is dropped, or after
        // three rounds, which makes four queries at most.
        for (int round = 0; info && round < 3; ++round) {
            bool changed = false;
            auto drop = [&changed](QString& pref, const QStringList& offered) {
                // An empty preference has nothing left to drop, and Auto is kept even when the
                // list does not contain it.
                if (!pref.isEmpty() && pref != QLatin1String("Auto") && !offered.contains(pref)) {
                    pref.clear();
                    changed = true;
                }
            };
            if (!info->bOnlyAudio) {
                drop(vEnc, info->vecVEncoder);
                drop(resolution, info->vecVResolution);
            }
            drop(aEnc, info->vecAEncoder);
            drop(channel, info->vecAChannel);
            if (!changed)
                break;
            info = reader.GetFormatInfoForPlist(category, formatId, vEnc, resolution, aEnc, channel);
        }
        return info;
    }

    void apply(const QualitySet& set)
    {
        // The test uses the saved set's own flag, not the panel's; an audio-only set leaves the
        // video selections as loaded.
        if (!set.OnlyAudio) {
            vEncoder.selectFirst(set.V_Encoder);
            vResolution.selectFirst(set.V_Resolution);
            vFrameRate.selectFirst(set.V_FrameRate);
            vBitRate.selectFirst(set.V_BitRate);
        }
        aEncoder.selectFirst(set.A_Encoder);
        aChannel.selectFirst(set.A_Channel);
        aSampleRate.selectFirst(set.A_SampleRate);
        aBitRate.selectFirst(set.A_BitRate);
    }

    void reset()
    {
        for (Pick* p : { &vEncoder, &vResolution, &vFrameRate, &vBitRate, &aEncoder, &aChannel, &aSampleRate,
                 &aBitRate }) {
            // Empty lists keep -1, so value() goes on returning an empty string for them.
            if (!p->values.isEmpty())
                p->current = 0;
        }
    }
};

} // namespace

bool StoredEncodeRecord::offers(const QPlistRead& reader, const QString& category, const QString& id)
{
    // The format counts as offered when looking up its id key gives the same id back. The empty id
    // is refused first, because an empty lookup result would compare equal to it.
    return !id.isEmpty() && reader.getFormatInfoForKey(category, id, QStringLiteral("id")) == id;
}

// Category and id are changed together, so they stay a matching pair. The stored pair is tried
// first, then defaultId in the default category, then the first format of the first category that
// has one.
void StoredEncodeRecord::resolve(QPlistRead& reader, QString& category, QString& id, const QString& defaultId)
{
    if (offers(reader, category, id))
        return;
    if (offers(reader, kDefaultCategory, defaultId)) {
        category = kDefaultCategory;
        id = defaultId;
        return;
    }
    for (const QString& c : reader.getCategories()) {
        const QList<FormatItemInfo> formats = reader.getCategoriesInfoList(c);
        if (!formats.isEmpty()) {
            category = c;
            id = formats.first().id;
            return;
        }
    }
}

std::optional<EncodeChoice> StoredEncodeRecord::choice(const QPlistRead& encoding, const QPlistRead& lossless,
    bool losslessMode, const QString& category, const QString& formatId, int quality,
    const std::optional<QualitySet>& custom)
{
    const QPlistRead& reader = losslessMode ? lossless : encoding;
    if (!offers(reader, category, formatId))
        return std::nullopt;
    const auto loaded = reader.GetFormatInfoForPlist(category, formatId, QString(), QString(), QString(), QString());
    if (!loaded || loaded->strCategory.isEmpty() || loaded->strFormatId.isEmpty())
        return std::nullopt;
    Panel panel;
    panel.load(*loaded);

    // A quality outside the presets is not applied: the panel keeps the lists as loaded and the preset
    // it starts with, High Quality. High-Speed mode keeps the loaded lists as they are.
    const bool known = quality >= SmallSize && quality <= Customized;
    // The cast is made only after the range check, so an out-of-range number never becomes a
    // VideoQuality.
    const VideoQuality preset = known ? VideoQuality(quality) : HighQuality;
    if (known && !losslessMode) {
        // Customized without a saved set goes to the other branch and gets the high bit rate,
        // while the preset is still reported as Customized.
        if (preset == Customized && custom) {
            if (const auto info
                = panel.offered(encoding, custom->V_Encoder, custom->V_Resolution, custom->A_Encoder, custom->A_Channel))
                panel.load(*info);
            // Runs even when the query gave nothing, then selecting from the lists loaded first.
            // After a successful query it has to follow the load, which would overwrite these
            // selections.
            panel.apply(*custom);
        } else if (const auto info = panel.offered(encoding, panel.vEncoder.value(), panel.vResolution.value(),
                       panel.aEncoder.value(), panel.aChannel.value())) {
            panel.load(*info);
            // For an automatic option set the first entry of each list is selected, replacing the
            // defaults that load just chose; SmallSize and the other presets then make no
            // difference.
            if (info->bAuto)
                panel.reset();
            else
                panel.vBitRate.selectFirst(preset == SmallSize ? info->strVBitRateLow : info->strVBitRateHigh);
        }
    }

    EncodeChoice c;
    c.category = panel.category;
    c.formatId = panel.formatId;
    c.onlyAudio = panel.onlyAudio;
    c.preset = preset;
    c.vEncoder = panel.vEncoder.value();
    c.vResolution = panel.vResolution.value();
    c.vFrameRate = panel.vFrameRate.value();
    c.vBitRate = panel.vBitRate.value();
    c.aEncoder = panel.aEncoder.value();
    c.aChannel = panel.aChannel.value();
    c.aSampleRate = panel.aSampleRate.value();
    c.aBitRate = panel.aBitRate.value();
    c.lossless = losslessMode;
    if (losslessMode) {
        // These come from the arguments, whereas the general category and id above come from the
        // loaded option set.
        c.losslessCategory = category;
        c.losslessFormatId = formatId;
    }
    return c;
}

AttributeSetting* StoredEncodeRecord::fill(QPlistRead& encoding, QPlistRead& lossless)
{
    auto get = [](const QString& section, const QString& key, const QString& fallback) {
        return QVideoSettingXml::GetItemValue(section, key, fallback);
    };
    const bool losslessMode
        = get(QStringLiteral("LOSSLESS_ITEM"), QStringLiteral("Lossless_convert"), QStringLiteral("Y"))
        == QLatin1String("Y");
    // Category before id: a first start creates the section with the first key read.
    const QString categoryKey = losslessMode ? QStringLiteral("Format_cate_lossless") : QStringLiteral("Format_cate");
    const QString idKey = losslessMode ? QStringLiteral("Format_ID_lossless") : QStringLiteral("Format_ID");
    QString category = get(kFormatSet, categoryKey, kDefaultCategory);
    QString id = get(kFormatSet, idKey, losslessMode ? QStringLiteral("3000") : QStringLiteral("4000"));
    resolve(losslessMode ? lossless : encoding, category, id,
        losslessMode ? QStringLiteral("3000") : QStringLiteral("4000"));
    // Written back after resolve, so a replaced format is stored under the keys of the current
    // mode only.
    QVideoSettingXml::SetItemValue(kFormatSet, categoryKey, category);
    QVideoSettingXml::SetItemValue(kFormatSet, idKey, id);
    // Text that is not a decimal number becomes 0; choice does the range check.
    const int quality
        = get(QStringLiteral("VIDEO_QUALITY_ITEM"), QStringLiteral("quality_value"), QStringLiteral("1")).toInt(nullptr, 10);

    AttributeSetting* record = AttributeSetting::createShared();
    // Set before choice runs, so the record carries the mode even when no format can be loaded and
    // the other parameters stay as they were.
    record->bLossless = losslessMode;
    // Only a Customized encoding start applies the saved set, and it is loaded from the format the
    // panel shows.
    std::optional<QualitySet> custom;
    // Uses the id after resolve, so a replaced format brings its own saved set and not that of the
    // format it replaced.
    if (!losslessMode && quality == Customized)
        custom = QVideoSettingXml::GetDefaultFormat(id);
    if (const auto c = choice(encoding, lossless, losslessMode, category, id, quality, custom))
        computeAttributeSetting(*c, encoding, lossless, *record);
    return record;
}
