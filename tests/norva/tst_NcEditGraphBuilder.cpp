#include "NcEditGraph.h"

#include <QtTest/QTest>
#include <cmath>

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
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// A 128 x 96 YUV 4:2:0 picture: the left half dark (Y 40), the right half bright (Y 200).
FramePtr halves(int64_t pts)
{
    FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_YUV420P;
    f->width = 128;
    f->height = 96;
    av_frame_get_buffer(f.get(), 0);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x)
            f->data[0][y * f->linesize[0] + x] = x < 64 ? 40 : 200;
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < 48; ++y)
            memset(f->data[p] + y * f->linesize[p], 128, 64);
    f->pts = pts;
    return f;
}
} // namespace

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
        QVERIFY(NcEditGraph::editedSize(s, in, w, h));
        QCOMPARE(QSize(w, h), QSize(96, 64));
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, in, 0), g.error().c_str());
        for (int64_t pts : { 0, 40000, 90000 }) {
            FramePtr f = halves(pts);
            QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
            FramePtr o(av_frame_alloc());
            QVERIFY(av_buffersink_get_frame(g.sink(), o.get()) >= 0);
            QCOMPARE(o->width, 96);
            QCOMPARE(o->height, 64);
            QCOMPARE(
                av_rescale_q(o->pts, av_buffersink_get_time_base(g.sink()), AVRational { 1, 1000000 }), pts);
            QCOMPARE(int(o->data[0][10 * o->linesize[0] + 10]), 200);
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
        QVERIFY2(g.buildAudio(s, in, 0, 0), g.error().c_str());
        FramePtr f(av_frame_alloc());
        f->format = AV_SAMPLE_FMT_FLT;
        f->sample_rate = 48000;
        av_channel_layout_default(&f->ch_layout, 1);
        f->nb_samples = 4800;
        f->pts = 0;
        av_frame_get_buffer(f.get(), 0);
        float* d = reinterpret_cast<float*>(f->data[0]);
        for (int i = 0; i < 4800; ++i)
            d[i] = 0.5f * float(std::sin(2 * M_PI * 1000 * i / 48000.0));
        QVERIFY(av_buffersrc_add_frame(g.source(), f.get()) >= 0);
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
};

QTEST_GUILESS_MAIN(tst_NcEditGraphBuilder)
#include "tst_NcEditGraphBuilder.moc"
