/*
 * Carries one source range into an output in four steps: open the source, set the range, attach to
 * the output, run. All steps work on one plan, which is also handed to the stream setup, the
 * encode pipeline and the copy cutter, so each step relies on what the earlier ones left there.
 * Attaching picks the tracks and turns them into maps, then either creates the output's streams or
 * pairs the maps with streams that an earlier task made. The lossless flag decides between copying
 * and encoding throughout.
 */
#include "NcConvertTask.h"

#include "NcCopyCutter.h"
#include "NcDisplayRotation.h"
#include "NcEncodePipeline.h"
#include "NcOutputFile.h"
#include "NcStreamSetup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}


NcConvertTask::NcConvertTask(const NcConvertConfig& config, bool lossless)
    : m_plan(config, lossless)
{
}

bool NcConvertTask::openSource(const std::string& path, bool disc, const std::atomic<bool>* stop)
{
    m_plan.error.setFile(path);
    if (!m_plan.source.open(path, disc, stop))
        return m_plan.error.fail("cannot open the source: " + m_plan.source.reason());
    m_plan.sourcePath = path;
    m_plan.sourceDisc = disc;
    m_plan.sourceStop = stop;
    // Only a stream copy takes the subtitle file as a track. A file that does not open is no
    // failure of the task: the flag stays false and addMaps adds no track for it.
    if (m_plan.lossless && !m_plan.config.subtitleFile.empty())
        m_plan.hasSubtitleFile = m_plan.subtitleFile.openSubtitleFile(m_plan.config.subtitleFile, stop);
    return true;
}

// Goes into the task's own copy of the configuration; the record it was copied from keeps its
// list.
void NcConvertTask::addChapter(uint64_t start, uint64_t duration, const char* title)
{
    m_plan.config.addChapter(start, duration, title);
}

bool NcConvertTask::setRange(uint64_t start, uint64_t length)
{
    // With both values inside the signed range, start + len below cannot wrap around in 64
    // unsigned bits.
    if (length > static_cast<uint64_t>(INT64_MAX) || start > static_cast<uint64_t>(INT64_MAX))
        return false;
    const uint64_t total = m_plan.source.duration();
    if (total > 0 && start >= total)
        return false;
    uint64_t len = length;
    // A range past the end is cut to it: with a source of 10 s, start 8 s and length 5 s give 2 s.
    // A total of 0 means an unknown duration, and the length then stays as given.
    if (total > 0 && (len == 0 || start + len > total))
        len = total - start;
    m_plan.start = start;
    m_plan.length = len; // 0 only when the source does not tell its length: to its end
    m_rangeSet = true;
    return true;
}

// Fills the three lists with stream indices of the chosen program. False when there is neither
// video nor audio: subtitles alone are not enough for an output.
bool NcConvertTask::selectTracks(
    std::vector<int>& video, std::vector<int>& audio, std::vector<int>& subs) const
{
    const int program = m_plan.config.program;
    const auto& v = m_plan.source.tracks(program, NcSource::Video);
    const auto& a = m_plan.source.tracks(program, NcSource::Audio);
    const auto& s = m_plan.source.tracks(program, NcSource::Subtitle);
    if (m_plan.config.videoCodec != -1 && !v.empty())
        video.push_back(v.front());
    if (m_plan.config.audioIndex != -1 && m_plan.config.audioCodec != -1 && !a.empty()) {
        // The mask counts only for a stream copy and can choose several tracks; an encoded output
        // gets one. If the mask hits no existing track, as 4 (the third track) does in a source
        // with two, audioIndex decides, and an index out of range takes the first track.
        if (m_plan.lossless && m_plan.config.audioTrackMask != 0) {
            // The mask has 64 bits, and a shift by 64 or more would be undefined.
            for (size_t i = 0; i < a.size() && i < 64; ++i) {
                if (m_plan.config.audioTrackMask & (1ull << i))
                    audio.push_back(a[i]);
            }
        }
        if (audio.empty()) {
            const size_t i
                = m_plan.config.audioIndex >= 0 && static_cast<size_t>(m_plan.config.audioIndex) < a.size()
                ? static_cast<size_t>(m_plan.config.audioIndex)
                : 0;
            audio.push_back(a[i]);
        }
    }
    // Subtitles become tracks of a stream-copy output; a re-encoded output shows them in the picture.
    if (m_plan.lossless) {
        // Unlike audio, there is no fallback: a mask that hits no track gives no subtitles, and
        // subtitleIndex is looked at only when the mask is 0.
        if (m_plan.config.subtitleTrackMask != 0) {
            for (size_t i = 0; i < s.size() && i < 64; ++i) {
                if (m_plan.config.subtitleTrackMask & (1ull << i))
                    subs.push_back(s[i]);
            }
        } else if (m_plan.config.subtitleIndex >= 0
            && static_cast<size_t>(m_plan.config.subtitleIndex) < s.size()) {
            subs.push_back(s[static_cast<size_t>(m_plan.config.subtitleIndex)]);
        }
    }
    return !video.empty() || !audio.empty();
}

void NcConvertTask::addMaps(
    const std::vector<int>& video, const std::vector<int>& audio, const std::vector<int>& subs)
{
    // The order matters: video, audio, the source's subtitles, then the subtitle file's track.
    // createStreams makes the streams in this order and feedCopies pairs by position alone, so a
    // change here must hold for every task of an output.
    m_plan.maps.clear();
    auto add = [this](int index, int kind, bool external) {
        NcTrackMap m;
        m.source = index;
        m.kind = kind;
        m.external = external;
        // An external map's index counts in the subtitle file, so its time base must come from
        // there and not from the main source.
        const NcSource& src = external ? m_plan.subtitleFile : m_plan.source;
        m.tb = src.stream(index)->time_base;
        m_plan.maps.push_back(std::move(m));
    };
    for (int i : video)
        add(i, NcSource::Video, false);
    for (int i : audio)
        add(i, NcSource::Audio, false);
    for (int i : subs)
        add(i, NcSource::Subtitle, false);
    if (m_plan.hasSubtitleFile) {
        const auto& fileSubs = m_plan.subtitleFile.tracks(0, NcSource::Subtitle);
        if (!fileSubs.empty())
            add(fileSubs.front(), NcSource::Subtitle, true);
    }
}

bool NcConvertTask::attach(NcOutputFile& out)
{
    if (!m_plan.source.context() || !out.prepared())
        return false;
    if (!m_rangeSet && !setRange(0, 0))
        return m_plan.error.fail("the source is empty");
    std::vector<int> video, audio, subs;
    if (!selectTracks(video, audio, subs))
        return m_plan.error.fail("no track to convert");
    if (!video.empty())
        m_plan.rotation = nc::displayRotation(m_plan.source.stream(video.front()));
    addMaps(video, audio, subs);

    bool ok;
    if (!out.initialized())
        ok = createStreams(out);
    else
        ok = m_plan.lossless ? feedCopies(out) : feedEncoders(out);
    if (!ok)
        return false;
    // This pipeline object lives only for the prepare call; run builds another from the same plan
    // and output.
    return m_plan.lossless || NcEncodePipeline(m_plan, out).prepare();
}

bool NcConvertTask::createStreams(NcOutputFile& out)
{
    NcStreamSetup setup(m_plan);
    for (NcTrackMap& m : m_plan.maps) {
        AVStream* in
            = m.external ? m_plan.subtitleFile.stream(m.source) : m_plan.startStream(m.source, m.part);
        bool ok;
        if (m.kind == NcSource::Subtitle)
            ok = setup.createSubtitleStream(out, m, in);
        else
            ok = m_plan.lossless ? setup.createCopyStream(out, m, in) : setup.createEncoder(out, m, in);
        if (!ok)
            return false;
        // Relies on the create call just made having set m.out, the index of the new stream.
        NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m.out)];
        // These are the source stream's parameters, for an encoded output too, not those of the
        // encoder.
        const AVCodecParameters* p = in->codecpar;
        s.codecId = p->codec_id;
        s.width = p->width;
        s.height = p->height;
        s.sampleRate = p->sample_rate;
        s.channels = p->ch_layout.nb_channels;
        if (p->extradata_size > 0)
            s.extradata.assign(p->extradata, p->extradata + p->extradata_size);
    }
    if (!m_plan.lossless) {
        // Asked only after every encoder is made, since an option unknown to one may belong to
        // another.
        const std::string unknown = setup.unknownOption();
        if (!unknown.empty())
            return m_plan.error.fail("no encoder knows the option \"" + unknown + "\"");
    }
    std::map<std::string, std::string> meta;
    const AVDictionaryEntry* e = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, so this walks the whole
    // dictionary.
    while ((e = av_dict_get(m_plan.source.context()->metadata, "", e, AV_DICT_IGNORE_SUFFIX)))
        meta[e->key] = e->value;
    // These tags describe the source's container and its writer, which the new file does not
    // share.
    for (const char* key : { "major_brand", "minor_version", "compatible_brands", "encoder" })
        meta.erase(key);
    // Applied after the erase, so that configured values replace the source's and a configured
    // "encoder" tag is kept.
    for (const auto& kv : m_plan.config.metadata)
        meta[kv.first] = kv.second;
    out.setMetadata(meta);
    // Comes last, when all streams and the metadata are in place.
    return out.initOutput();
}

bool NcConvertTask::feedEncoders(NcOutputFile& out)
{
    // A later encoding task feeds each of the output's streams from its first track of that kind, or
    // with black pictures or silence where the source has none; further tracks are left out.
    std::vector<NcTrackMap> maps;
    for (size_t i = 0; i < out.streams().size(); ++i) {
        const NcOutputFile::Stream& os = out.streams()[i];
        if (!os.encoder)
            return m_plan.error.fail("an encoded output continued with copied streams");
        // Only maps without an output stream are candidates. With two audio streams in the output
        // and one audio track in the source, the first stream takes the track and the second gets
        // generated silence.
        auto it = std::find_if(m_plan.maps.begin(), m_plan.maps.end(),
            [&](const NcTrackMap& m) { return m.kind == os.kind && m.out < 0; });
        NcTrackMap m;
        if (it != m_plan.maps.end()) {
            // Set before the move: the entry stays in the list, and its index keeps later streams
            // from choosing it again.
            it->out = static_cast<int>(i);
            m = std::move(*it);
        } else {
            m.kind = os.kind;
            m.generated = true;
            m.out = static_cast<int>(i);
        }
        maps.push_back(std::move(m));
    }
    m_plan.maps = std::move(maps);
    return true;
}

bool NcConvertTask::feedCopies(NcOutputFile& out)
{
    // A later task feeds the streams the first one made, one for one and in the same order.
    if (m_plan.maps.size() != out.streams().size())
        return m_plan.error.fail("the source's tracks do not match the output's streams");
    NcStreamSetup setup(m_plan);
    for (size_t i = 0; i < m_plan.maps.size(); ++i) {
        NcTrackMap& m = m_plan.maps[i];
        m.out = static_cast<int>(i);
        AVStream* in
            = m.external ? m_plan.subtitleFile.stream(m.source) : m_plan.startStream(m.source, m.part);
        // The kind is compared first, then the setup checks whether the stream's data fits the one
        // already in the output.
        if (out.streams()[i].kind != m.kind || !setup.matches(out, m, in))
            return m_plan.error.fail("the source's tracks do not match the output's streams");
        if (m.kind == NcSource::Video && !setup.openBitstreamFilter(out, m, in))
            return false;
        // The target codec is read from the output's stream, which the first task fixed, not from
        // this task's configuration.
        if (m.kind == NcSource::Subtitle) {
            // Converted text subtitles: the same conversion again.
            const AVCodecID target = out.streams()[i].stream->codecpar->codec_id;
            if (target != in->codecpar->codec_id
                && !setup.openSubtitleConversion(m, in, target, false, false))
                return false;
        }
    }
    return true;
}

bool NcConvertTask::run(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    // Refuses to run before attach has made the maps and the output has been initialized.
    if (m_plan.maps.empty() || !out.initialized())
        return false;
    const bool ok = m_plan.lossless ? NcCopyCutter(m_plan, out).run(stop, position)
                                    : NcEncodePipeline(m_plan, out).run(stop, position);
    // The last data may end short of the range, so a finished run moves the position to the full
    // length.
    if (ok && !stop)
        NcTaskPlan::advance(position, m_plan.length);
    // A stop raised while the last data was written still counts as stopped, and NcConverter then
    // discards the output.
    return ok && !stop;
}
