#pragma once

#include "NcAv.h"
#include "NcEditSettings.h"
#include "NcSubtitleDraw.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/rational.h>
}

struct AVFilterContext;
struct AVFilterGraph;

// Builds the video or the audio filter graph that puts a segment's edits into its pictures and sound.
// The converter and the merger feed decoded frames into it; the player's preview uses the same graphs so
// that it shows what the output gets. Overlay pictures, subtitle files and background music are read by
// the graph itself; the caller only feeds the source's frames into source() and takes them from sink(),
// and lets the text subtitles the graph hands over (releaseSubtitles) draw on each picture it takes.
//
// Frame timing: pts 0 of the graph is the source time `originUs` (the segment's start); video frames come
// in with time base 1/1000000, audio frames with 1/sample rate. With a constant output rate and a known
// length, a segment gives the pictures the rate gives its length (after the speed change), whatever is
// laid over it: overlays that end sooner or play on longer neither shorten nor lengthen it.
//
// Settings, their meaning, valid range and behaviour on bad values (a refused value makes build fail,
// and the converter then stops with stopped = 1; a clamped one is used at the nearest valid value):
// - brightness: offset added to luma, -254 .. 254 (about one luma step per unit); clamped.
// - contrast: percent, 0 .. 300, 100 unchanged; clamped. saturation: percent, 0 .. 200; clamped.
// - hue: degrees the colours turn by, -180 .. 180; clamped. The colour edits change the picture only: the
//   bars of a pad keep padColor, and the overlays and subtitles laid over it keep their own colours.
// - crop x, y, width, height: fractions of the upright source picture (its display rotation applied).
//   x and y in [0, 1); width and height are cut to what lies inside the picture. A non-finite value, a
//   rectangle starting outside the picture or one of zero size is refused. At least 2 x 2 pixels.
// - rotate: clockwise degrees, any multiple of 90 (others are rounded to the nearest quarter turn); the
//   picture turns after the crop and the aspect ratio. mirror: non-zero flips left-right after the turn.
// - aspect x:y: display aspect of the cropped picture before the turn (a quarter turn swaps it), 0:0 =
//   the cropped picture's own display aspect (its sample aspect counted); a negative or absurd (beyond
//   100:1) ratio is ignored. pad non-zero: the picture is centred and the rest filled with padColor (ARGB,
//   the alpha is not used); pad 0: the picture is stretched to the ratio.
// - Output frame (Video::outWidth x outHeight): the edited picture is scaled to fit inside it keeping its
//   display aspect, centred, and the rest filled with padColor (pillarbox or letterbox); it is never
//   stretched to another shape there (a ratio equal to the frame's fills it; so does one within 1 % of
//   it, where a bar of a pixel or two would show more than the distortion). Pixels come out square.
//   frameSize() gives the frame a converter asks for: with pad 0 the picture's own shape.
// - Overlay slots: drawn in the order slot 1 (effect pack), slot 2 (frame pack), slot 0 (the watermark).
//   Image: file (png, jpg, bmp, gif, webp; an animated picture plays, repeating when loop is non-zero,
//   else it stays on its last picture). position x, y: top-left corner in fractions of the picture.
//   size w, h: fractions of the picture, 0 = the picture's own pixel size. scale x, y: percent on top of
//   the size, 1 .. 1000; clamped. crop: part of the image, fractions as for the video crop (refused like
//   it). mirror: left-right flip. angle: clockwise degrees around the image's centre. alpha: 0 .. 255,
//   clamped. mask file: a picture whose brightness becomes the image's opacity (white opaque), scaled to
//   the image. mix mode: 0 normal alpha blending; 1 screen (1 - (1 - a)(1 - b) per colour channel, so
//   black leaves the video unchanged: light effects); any other value is drawn as 0. A missing,
//   unreadable or corrupt image or mask file is refused, and so is one declaring more than 8192 x 8192
//   pixels (NcPictureLimit), before it is decoded. A picture is drawn at most 16384 pixels a side (larger
//   sizes are drawn at that); of one far larger than the frame only the part that shows is made
//   (NcOverlayWindow), so its cost follows the frame's size.
//   Text: drawn when not empty. font: family name found through fontconfig, with bold and italic faces;
//   a missing family falls back to the default sans font. size: pixel height on a picture 288 lines high,
//   scaled with the picture, 1 .. 1000; clamped (0 = 28). bold, italic, underline, strikeout: flags.
//   colour, outline colour, shadow colour: ARGB, their alpha combined with the text's alpha 0 .. 255.
//   outline size and shadow offset: pixels on the 288-line scale, 0 .. 50; clamped. spacing h: extra
//   space between letters, spacing v: extra space between lines, same scale, -50 .. 200; clamped.
//   angle: clockwise degrees around the text's top-left corner. position: top-left corner, fractions.
//   scale x, y: percent, 1 .. 1000; clamped, and held where it would take the size past 1000 (glyphs
//   are drawn whole: one 35 pictures high took minutes). layer topmost non-zero: the text is drawn above
//   every image overlay, else right after its own slot's image.
//   Frames (the player's preview only): a white line at borderAlpha around an image where imageBorder
//   asks, and around a text's textFrame box, turned with the text.
// - Subtitles: a side-car file (srt, ass, ssa, vtt, sub, smi, lrc, ... whatever FFmpeg reads) or a
//   subtitle stream of the source, burned into the picture after the geometry. A missing or unreadable
//   file is refused. Picture subtitles (DVD, PGS, DVB; side-car VobSub idx/sub or PGS sup) are drawn
//   with their own colours: their canvas (the stream's video size, else as far as the cues reach) is
//   scaled to the whole edited picture; a cue without an end stays until the next one. The delay applies
//   to them; the style does not. Text style: font and flags as for the text (the
//   family falls back to the default sans font); size on the 288-line scale, 1 .. 1000 (0 = 18);
//   colours ARGB with alpha combined with the style's alpha 0 .. 255; outline 0 .. 50 and shadow 0 .. 50;
//   align 0 bottom, 16 top, 32 middle (others: bottom); margins h and v fractions 0 .. 0.5 of the
//   picture; scale x, y percent 25 .. 400 (held, as the text's, within size 1000); spacing h -50 .. 200
//   (spacing v is not applied: the renderer has no line spacing); delay: microseconds the cues come
//   later (negative: earlier). Out-of-range values are clamped.
// - Closed captions: the EIA-608 captions (CC1) that H.264, HEVC or MPEG-2 video carries in its pictures
//   (ATSC A/53 user data), or a caption track, drawn as text subtitles with the same style and delay,
//   at the place the style gives them. A video without captions shows none; that is no error.
// - volume: percent 0 .. 200 of the source's sound, before any music joins it (the music has its own);
//   clamped.
// - rate: percent 50 .. 200, the pitch of the sound (as a record played faster or slower) while its
//   length stays; clamped.
// - speed: percent 25 .. 400; picture and sound play that much faster (the output is shorter) and stay
//   in step; clamped.
// - equaliser: up to 32 bands (further ones are ignored), each a peaking filter one octave wide at its
//   frequency (Hz, clamped to 20 .. 0.45 x the sample rate) with its gain (dB, clamped to -30 .. 30);
//   a band with a non-finite value is skipped.
// - Background music: the first slot with a file. The part of the file from split start to split end
//   (microseconds of the file; end 0 = the file's end) plays from show start to show end (microseconds of
//   the source; end 0 = the segment's end), repeating when loop is non-zero. weight 0 .. 100 is the
//   music's share: during the music the source plays at (100 - weight) % and the music at weight %
//   times its volume (percent 0 .. 200); 100 replaces the source's sound, 0 leaves it. Out-of-range
//   values are clamped; mix mode is not used (one way of mixing). A missing or unreadable file is refused.
class NcEditGraph
{
public:
    struct Video
    {
        // The decoded pictures.
        int width = 0, height = 0;
        int pixFmt = -1;
        AVRational sar { 1, 1 };
        int displayRotation = 0; // clockwise degrees the source is shown turned by
        // What the graph hands out; width and height 0 = the edited picture's size.
        int outWidth = 0, outHeight = 0;
        int outPixFmt = -1;
        AVRational outRate { 25, 1 }; // constant frame rate of the output, 0/0 = keep the timing
    };

    struct Audio
    {
        int sampleRate = 0;
        int sampleFmt = -1;
        AVChannelLayout layout {};
        int outSampleRate = 0;
        int outSampleFmt = -1;
        AVChannelLayout outLayout {};
    };

    NcEditGraph() = default;
    ~NcEditGraph();
    NcEditGraph(const NcEditGraph&) = delete;
    NcEditGraph& operator=(const NcEditGraph&) = delete;

    // Size of the edited picture before any scaling to the output size; false for a refused geometry.
    static bool editedSize(const NcEditSettings& s, const Video& in, int& width, int& height);

    // Where the edited picture lies in the picture the graph hands out (in.outWidth x in.outHeight, or
    // the edited size when those are 0); false for a refused geometry.
    struct Placement
    {
        int frameWidth = 0, frameHeight = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    static bool placement(const NcEditSettings& s, const Video& in, Placement& p);

    // The output frame for the resolution in.outWidth x in.outHeight (0 x 0: the edited size). With pad
    // on it is that resolution (the picture is boxed in it). With pad off it is the picture's own shape,
    // as large as fits inside the resolution: no bars and no stretching, and square pixels play the same
    // in every player, where a stretched picture marked with its aspect relies on the player reading the
    // mark (GIF, many TVs and editors do not).
    static bool frameSize(const NcEditSettings& s, const Video& in, int& width, int& height);

    // The size an overlay image of pictureWidth x pictureHeight pixels is drawn at on a width x height
    // picture, before its angle (crop, size and scale applied); false for a refused crop.
    static bool overlayImageSize(const NcConvertConfig::WatermarkImage& im, int pictureWidth,
        int pictureHeight, int width, int height, int& drawnWidth, int& drawnHeight);

    // How much faster the edited segment plays (speed clamped): its length is the source's divided by it.
    static double speedFactor(const NcEditSettings& s);
    // The pixel rectangle of a rectangle in fractions of a w x h picture, its corner and size on multiples
    // of align; false for what a crop refuses.
    static bool pixelRect(double fx, double fy, double fw, double fh, int w, int h, int align, int& x, int& y,
        int& cw, int& ch);

    // originUs: source time of the graph's pts 0. lengthUs: the segment's length (0 unknown): the sound
    // is cut and padded to it before the speed change.
    bool buildVideo(const NcEditSettings& s, const Video& in, int64_t originUs, int64_t lengthUs = 0);
    bool buildAudio(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs);

    // Threads of the video graph's filters (0: one per processor, FFmpeg's default). Each build starts
    // its own pool, which costs more than it saves where a graph is rebuilt often for few pictures.
    void setThreads(int threads) { m_threads = threads; }

    // Called during the builder's own file reads (a subtitle track is read from the source's start to the
    // segment's end);
    // answering non-zero ends them and the build fails.
    void setInterrupt(const AVIOInterruptCB& cb)
    {
        m_interrupt = cb;
        m_hasInterrupt = true;
    }

    AVFilterContext* source() const { return m_src; }
    AVFilterContext* sink() const { return m_sink; }
    // Hands the graph (with its source and sink) to the caller, who frees it with avfilter_graph_free.
    AVFilterGraph* release();
    // The video graph's text subtitles, drawn on the pictures taken from its sink; null when it has none
    // or draws them itself (a picture format they cannot be drawn on after it).
    std::unique_ptr<NcSubtitleDraw> releaseSubtitles();
    const std::string& error() const { return m_error; }

private:
    friend class NcEditLayers;

    bool videoGraph(const NcEditSettings& s, const Video& in, int64_t originUs);
    bool audioGraph(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs);
    bool finish(bool ok);
    bool fail(const std::string& why);
    AVFilterContext* add(const char* filter, const std::string& args, AVFilterContext* from, int fromPad = 0);
    AVFilterContext* addWithOptions(const char* filter,
        const std::initializer_list<std::pair<const char*, std::string>>& opts, AVFilterContext* from,
        int fromPad = 0);
    bool link(AVFilterContext* from, int fromPad, AVFilterContext* to, int toPad);
    // A still picture as a source of its own: fed once after the graph is configured, then ended, as a
    // movie source of a one-picture file ends.
    AVFilterContext* stillPicture(nc::FramePtr picture);
    bool feedStills();
    // Lets every overlay take its still pictures before the first video picture comes.
    bool takeStills();
    AVFilterContext* music(const NcEditSettings::BackgroundAudio& b, AVFilterContext* main, const Audio& in,
        int64_t originUs, int64_t lengthUs);

    const AVIOInterruptCB* interrupt() const { return m_hasInterrupt ? &m_interrupt : nullptr; }

    AVIOInterruptCB m_interrupt {};
    bool m_hasInterrupt = false;
    int m_threads = 0;
    nc::FilterGraphPtr m_graph;
    AVFilterContext* m_src = nullptr;
    AVFilterContext* m_sink = nullptr;
    std::string m_error;
    std::vector<std::pair<AVFilterContext*, nc::FramePtr>> m_stills;
    std::unique_ptr<NcSubtitleDraw> m_subtitles;
    std::shared_ptr<NcSubtitleRenderer> m_subtitleRenderer; // taken by the layers, until the graph is set up
    int m_count = 0;
    int64_t m_lengthUs = 0; // the segment's length for the video graph, 0 unknown
    int64_t m_originUs = 0; // the source time of the video graph's pts 0
};
