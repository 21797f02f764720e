/*
 * Builds edit graphs straight from settings and checks what comes out of them, without the
 * converter. Each test fills the settings and an input description, builds the graph, pushes
 * synthetic frames into its source and pulls the results from its sink. The video tests check
 * size, timing and luma; the audio tests check sample count and level. Describing the input and
 * building must come before any frame is pushed, and the audio source is closed after the last
 * frame so that the rest can be drained.
 */
#include "NcEditGraph.h"

#include "TestEnv.h"

#include <QtTest/QTest>
#include <cmath>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
}

// The edit graph on its own, as the player's preview drives it: decoded frames in, edited frames out,
// the source's timing kept (no output frame rate).
namespace {
struct FrameDeleter
{
    // av_frame_free wants the address of the pointer because it nulls it; here that is only the
    // parameter, and unique_ptr drops its own copy.
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// A YUV 4:2:0 picture (128 x 96 unless told): the left half dark (Y 40), the right half bright (Y 200).
FramePtr halves(int64_t pts, int width = 128, int height = 96)
{
    FramePtr f(av_frame_alloc());
    // Format and size must be set before av_frame_get_buffer, which works out the planes and their
    // allocation from them.
    f->format = AV_PIX_FMT_YUV420P;
    f->width = width;
    f->height = height;
    av_frame_get_buffer(f.get(), 0);
    // Rows are stepped by linesize, not width, since the allocation may pad each row.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f->data[0][y * f->linesize[0] + x] = x < width / 2 ? 40 : 200;
    // The two chroma planes are half size both ways (64 x 48 for 128 x 96); 128 is neutral, so
    // only luma varies.
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < height / 2; ++y)
            memset(f->data[p] + y * f->linesize[p], 128, size_t(width / 2));
    f->pts = pts;
    return f;
}
} // namespace

// No state is shared between tests: each builds its own graph. A slot paired with a _data slot
// runs once for each row of it.
class tst_NcEditGraphBuilder : public QObject
{
    Q_OBJECT

private slots:
    void videoKeepsTimingAndEdits()
    {
        NcEditSettings s;
        s.cropX = 0.5; // the bright half, 64 x 96, turned to 96 x 64
        s.cropWidth = 0.5;
        s.rotate = 90;
        NcEditGraph::Video in;
        in.width = 128;
        in.height = 96;
        in.pixFmt = AV_PIX_FMT_YUV420P;
        in.outRate = AVRational { 0, 0 };
        int w = 0, h = 0;
        // The size is worked out without a graph, then compared below with the frames the graph
        // really delivers: 128 x 96 cropped to 64 x 96, sides swapped by the quarter turn.
        QVERIFY(NcEditGraph::editedSize(s, in, w, h));
        QCOMPARE(QSize(w, h), QSize(96, 64));
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, in, 0), g.error().c_str());
        // The gaps differ (40 ms, then 50 ms), so a graph that forced a constant rate would fail
        // the timestamp check.
        for (int64_t pts : { 0, 40000, 90000 }) {
            FramePtr f = halves(pts);
            // The source takes over the frame's buffer and resets f, so each pass needs a new
            // picture; the empty frame is still freed by FramePtr.
            QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
            FramePtr o(av_frame_alloc());
            QVERIFY(av_buffersink_get_frame(g.sink(), o.get()) >= 0);
            QCOMPARE(o->width, 96);
            QCOMPARE(o->height, 64);
            // The sink may count in another time base, so its timestamp is brought to
            // microseconds, the unit of the pts fed in.
            QCOMPARE(
                av_rescale_q(o->pts, av_buffersink_get_time_base(g.sink()), AVRational { 1, 1000000 }), pts);
            // The crop leaves only the bright half, so luma here is 200; cropping the wrong side
            // would give 40.
            QCOMPARE(int(o->data[0][10 * o->linesize[0] + 10]), 200);
        }
    }

    // The preview asks for a frame of its own shape: the picture keeps its display aspect inside it,
    // boxed with the pad colour (white, Y 235).
    void outputFrameBoxesThePicture_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("sar");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("picture");
        // The height already fits, so the spare 192 - 128 = 64 columns split into bars of 32.
        QTest::newRow("pillarbox") << QSize(128, 96) << QSize(1, 1) << QSize(192, 96)
                                   << QRect(32, 0, 128, 96);
        QTest::newRow("letterbox") << QSize(128, 96) << QSize(1, 1) << QSize(128, 128)
                                   << QRect(0, 16, 128, 96);
        // Samples twice as wide as high make 64 stored columns show as 128, hence the same picture
        // rectangle as the pillarbox.
        QTest::newRow("wide samples")
            << QSize(64, 96) << QSize(2, 1) << QSize(192, 96) << QRect(32, 0, 128, 96);
        QTest::newRow("same shape fills")
            << QSize(128, 96) << QSize(1, 1) << QSize(64, 48) << QRect(0, 0, 64, 48);
    }

    void outputFrameBoxesThePicture()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, sar);
        QFETCH(QSize, frame);
        QFETCH(QRect, picture);
        NcEditSettings s;
        s.padColor = int(0xffffffffu);
        NcEditGraph::Video in;
        in.width = stored.width();
        in.height = stored.height();
        in.sar = AVRational { sar.width(), sar.height() };
        in.pixFmt = AV_PIX_FMT_YUV420P;
        in.outWidth = frame.width();
        in.outHeight = frame.height();
        in.outRate = AVRational { 0, 0 };
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, in, 0), g.error().c_str());
        FramePtr f = halves(0, stored.width(), stored.height());
        QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
        FramePtr o(av_frame_alloc());
        QVERIFY(av_buffersink_get_frame(g.sink(), o.get()) >= 0);
        QCOMPARE(QSize(o->width, o->height), frame);
        // Equal terms mean square samples: the stored sample shape has to be absorbed by the
        // scaling, or a player would stretch the picture again.
        QCOMPARE(o->sample_aspect_ratio.num, o->sample_aspect_ratio.den);
        // Luma along the middle row and column, two pixels clear of each edge (scaling blends them).
        const auto luma = [&](int x, int y) { return int(o->data[0][y * o->linesize[0] + x]); };
        // QRect's centre rounds down: for columns 32 to 159 it is 95, though the bright half
        // starts at 96. The columns around the middle are skipped below, so this does not matter.
        const auto expected = [&](int x, int y) {
            if (!picture.contains(x, y))
                return 235;
            return x < picture.center().x() ? 40 : 200;
        };
        // Takes an exclusive end, hence the + 1 at the calls. For the pillarbox (32 to 160) it
        // skips 30 to 34, 94 to 98 and 158 to 162.
        const auto clearOfEdges = [&](int v, int from, int to) {
            return qAbs(v - from) > 2 && qAbs(v - to) > 2 && qAbs(v - (from + to) / 2) > 2;
        };
        for (int x = 0; x < frame.width(); ++x) {
            // A row a third of the way down the picture crosses bar, dark half, bright half and
            // bar. The tolerance of 8 stays well below the smallest step between the levels, 35
            // from 200 to 235.
            const int y = picture.top() + picture.height() / 3;
            if (clearOfEdges(x, picture.left(), picture.right() + 1))
                QVERIFY2(qAbs(luma(x, y) - expected(x, y)) <= 8,
                    qPrintable(QString("x %1: %2").arg(x).arg(luma(x, y))));
        }
        for (int y = 0; y < frame.height(); ++y) {
            // A quarter across lies in the dark half, so this column should read 40 inside the
            // picture and 235 in the bars.
            const int x = picture.left() + picture.width() / 4;
            if (clearOfEdges(y, picture.top(), picture.bottom() + 1))
                QVERIFY2(qAbs(luma(x, y) - expected(x, y)) <= 8,
                    qPrintable(QString("y %1: %2").arg(y).arg(luma(x, y))));
        }
    }

    void refusedCropBuildsNothing()
    {
        NcEditSettings s;
        s.cropWidth = 0;
        NcEditGraph::Video in;
        in.width = 128;
        in.height = 96;
        in.pixFmt = AV_PIX_FMT_YUV420P;
        NcEditGraph g;
        // A failed build has to return false, leave a message and expose no source, so a caller
        // has nothing to feed.
        QVERIFY(!g.buildVideo(s, in, 0));
        QVERIFY(!g.error().empty());
        QVERIFY(!g.source());
    }

    void audioVolume()
    {
        NcEditSettings s;
        s.volume = 50;
        NcEditGraph::Audio in;
        in.sampleRate = in.outSampleRate = 48000;
        in.sampleFmt = in.outSampleFmt = AV_SAMPLE_FMT_FLT;
        av_channel_layout_default(&in.layout, 1);
        av_channel_layout_default(&in.outLayout, 1);
        NcEditGraph g;
        // The last argument is the segment's length in microseconds; with zero here, all 4800
        // samples are still expected out.
        QVERIFY2(g.buildAudio(s, in, 0, 0), g.error().c_str());
        FramePtr f(av_frame_alloc());
        f->format = AV_SAMPLE_FMT_FLT;
        f->sample_rate = 48000;
        av_channel_layout_default(&f->ch_layout, 1);
        f->nb_samples = 4800;
        f->pts = 0;
        av_frame_get_buffer(f.get(), 0);
        float* d = reinterpret_cast<float*>(f->data[0]);
        // At 48 samples a period the sine reaches exactly 0.5 at sample 12, so half volume should
        // peak at 0.25.
        for (int i = 0; i < 4800; ++i)
            d[i] = 0.5f * float(std::sin(2 * M_PI * 1000 * i / 48000.0));
        QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
        // Marks the end of the stream at the end of the last frame (0 + 4800), so filters release
        // what they hold and the loop below reaches its end.
        QVERIFY(av_buffersrc_close(g.source(), 4800, 0) >= 0);
        double peak = 0;
        int got = 0;
        FramePtr o(av_frame_alloc());
        while (av_buffersink_get_frame(g.sink(), o.get()) >= 0) {
            const float* p = reinterpret_cast<const float*>(o->data[0]);
            for (int i = 0; i < o->nb_samples; ++i)
                peak = std::max(peak, double(std::fabs(p[i])));
            got += o->nb_samples;
            av_frame_unref(o.get());
        }
        QCOMPARE(got, 4800);
        QVERIFY2(std::fabs(peak - 0.25) < 0.01, qPrintable(QString::number(peak)));
    }

    // Music shown only before or after the segment leaves the segment's sound as it is (the graph builds,
    // and the conversion runs); music shown during it joins it.
    void musicOutsideTheSegment_data()
    {
        QTest::addColumn<qint64>("originUs");
        QTest::addColumn<quint64>("showStart");
        QTest::addColumn<quint64>("showEnd");
        QTest::addColumn<bool>("heard");
        // An end of zero means no end, as the last row shows: there 0 to 0 is heard.
        QTest::newRow("after the segment") << qint64(0) << quint64(5000000) << quint64(0) << false;
        // 2^63 does not fit a signed 64-bit time; wrapped to a negative value it would look like
        // music that began before the segment.
        QTest::newRow("after, its start past a day") << qint64(0) << (quint64(1) << 63) << ~quint64(0) << false;
        QTest::newRow("before the segment") << qint64(5000000) << quint64(0) << quint64(1000000) << false;
        QTest::newRow("during the segment") << qint64(0) << quint64(0) << quint64(0) << true;
    }

    void musicOutsideTheSegment()
    {
        QFETCH(qint64, originUs);
        QFETCH(quint64, showStart);
        QFETCH(quint64, showEnd);
        QFETCH(bool, heard);
        NcEditSettings s;
        NcEditSettings::BackgroundAudio music;
        music.file = TestEnv::fixture("audio.m4a").toStdString();
        music.showStart = showStart;
        music.showEnd = showEnd;
        music.weight = 100;
        s.backgrounds = { music };
        NcEditGraph::Audio in;
        in.sampleRate = in.outSampleRate = 48000;
        in.sampleFmt = in.outSampleFmt = AV_SAMPLE_FMT_FLT;
        av_channel_layout_default(&in.layout, 1);
        av_channel_layout_default(&in.outLayout, 1);
        constexpr int kSamples = 4800; // the segment: 0.1 s
        NcEditGraph g;
        // 4800 samples make 100000 microseconds; the LL keeps the product, 4.8 billion, from
        // overflowing a 32-bit int.
        QVERIFY2(g.buildAudio(s, in, originUs, kSamples * 1000000LL / 48000), g.error().c_str());
        // Fed and taken a hundredth of a second at a time, as the player and the converter run it.
        std::vector<float> sent, got;
        FramePtr o(av_frame_alloc());
        const auto take = [&] {
            int ret;
            while ((ret = av_buffersink_get_frame(g.sink(), o.get())) >= 0) {
                const float* p = reinterpret_cast<const float*>(o->data[0]);
                got.insert(got.end(), p, p + o->nb_samples);
                av_frame_unref(o.get());
            }
            // Running dry is normal, either until more input comes (EAGAIN) or for good (EOF);
            // other codes fail the test.
            return ret == AVERROR(EAGAIN) || ret == AVERROR_EOF;
        };
        constexpr int kStep = 480;
        for (int at = 0; at < kSamples; at += kStep) {
            FramePtr f(av_frame_alloc());
            f->format = AV_SAMPLE_FMT_FLT;
            f->sample_rate = 48000;
            av_channel_layout_default(&f->ch_layout, 1);
            f->nb_samples = kStep;
            f->pts = at;
            QVERIFY(av_frame_get_buffer(f.get(), 0) >= 0);
            float* d = reinterpret_cast<float*>(f->data[0]);
            for (int i = 0; i < kStep; ++i)
                d[i] = 0.5f * float(std::sin(2 * M_PI * 1000 * (at + i) / 48000.0));
            // Copied before the push, because the source then takes the buffer and d must not be
            // read any more.
            sent.insert(sent.end(), d, d + kStep);
            QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
            QVERIFY(take());
        }
        // A mixing graph may hold samples back, so the final take after closing collects the
        // remainder.
        QVERIFY(av_buffersrc_close(g.source(), kSamples, 0) >= 0);
        QVERIFY(take());
        // Music must neither lengthen nor shorten the segment; equal counts also keep the index
        // into got within range below.
        QCOMPARE(int(got.size()), kSamples);
        // The largest difference between samples at the same position: near zero if the sound
        // passed unchanged, above 0.1 once music is mixed in.
        double apart = 0;
        for (int i = 0; i < kSamples; ++i)
            apart = std::max(apart, double(std::fabs(got[size_t(i)] - sent[size_t(i)])));
        if (heard)
            QVERIFY2(apart > 0.1, qPrintable(QString::number(apart)));
        else
            QVERIFY2(apart < 1e-3, qPrintable(QString::number(apart)));
    }
};

QTEST_GUILESS_MAIN(tst_NcEditGraphBuilder)
#include "tst_NcEditGraphBuilder.moc"
