/*
 * Builds edit graphs straight from settings, without a conversion around them, and checks which
 * overlay pictures, masks and subtitle scripts they accept. Graph tests fill the settings, build
 * against one small fixed input, then read the error or push a single picture through from source
 * to sink. The play resolution rows call the script parser alone, and the last test takes one of
 * their extreme sizes through a real graph.
 */
#include "NcEditGraph.h"
#include "NcSubtitleScript.h"
#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <climits>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

// What the edit graph reads besides the source: overlay pictures and masks within the picture budget,
// and subtitle scripts whatever size they claim.
namespace {
// Size and pixel format must stay in step with the picture passesPicture() makes, which is fed to
// graphs built for this input.
NcEditGraph::Video smallVideo()
{
    NcEditGraph::Video in;
    in.width = 128;
    in.height = 96;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    in.outRate = AVRational { 0, 0 };
    return in;
}

// One grey picture through the graph; true when an edited picture of the graph's size comes out.
bool passesPicture(NcEditGraph& g)
{
    nc::FramePtr f = nc::makeFrame();
    f->format = AV_PIX_FMT_YUV420P;
    f->width = 128;
    f->height = 96;
    f->pts = 0;
    // Allocates from the format, width and height set above, so those must come first.
    if (av_frame_get_buffer(f.get(), 0) < 0)
        return false;
    // In YUV420P the two chroma planes are half size each way, 64 x 48 here. Rows are filled one
    // by one because linesize may exceed the visible width.
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < (p ? 48 : 96); ++y)
            memset(f->data[p] + y * f->linesize[p], 128, p ? 64 : 128);
    // Closing the source marks the end of the stream, so a filter that waits for a following
    // picture can let this one go.
    if (av_buffersrc_add_frame(g.source(), f.get()) < 0 || av_buffersrc_close(g.source(), 40000, 0) < 0)
        return false;
    nc::FramePtr o = nc::makeFrame();
    return av_buffersink_get_frame(g.sink(), o.get()) >= 0 && o->width == 128 && o->height == 96;
}
} // namespace

class tst_NcEditGraphInputs : public QObject
{
    Q_OBJECT

private slots:
    void picturesOverTheBudgetAreRefused_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("mask");
        QTest::newRow("header alone") << "huge_header.png" << QString();
        QTest::newRow("whole picture") << "huge_valid.png" << QString();
        QTest::newRow("mask") << "edit_red.png"
                              << "huge_valid.png";
    }

    void picturesOverTheBudgetAreRefused()
    {
        QFETCH(QString, image);
        QFETCH(QString, mask);
        NcEditSettings s;
        s.watermarks.resize(1);
        s.watermarks[0].image.file = TestEnv::fixture(image).toStdString();
        // An empty mask column leaves maskFile unset, and also selects which of the two errors is
        // expected below.
        if (!mask.isEmpty())
            s.watermarks[0].image.maskFile = TestEnv::fixture(mask).toStdString();
        NcEditGraph g;
        QVERIFY(!g.buildVideo(s, smallVideo(), 0));
        QVERIFY2(g.error().find(mask.isEmpty() ? "overlay image" : "overlay mask") != std::string::npos,
            g.error().c_str());
        QVERIFY(!g.source());
    }

    void cameraSizePictureIsDrawn()
    {
        NcEditSettings s;
        s.watermarks.resize(1);
        s.watermarks[0].image.file = TestEnv::fixture("photo_6000x4000.jpg").toStdString();
        // The same 24-megapixel photo serves as picture and mask, so both loads must fit the
        // budget.
        s.watermarks[0].image.maskFile = TestEnv::fixture("photo_6000x4000.jpg").toStdString();
        s.watermarks[0].image.sizeWidth = 0.5;
        s.watermarks[0].image.sizeHeight = 0.5;
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, smallVideo(), 0), g.error().c_str());
        QVERIFY(passesPicture(g));
    }

    void playResolution_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("none") << "[Script Info]\n" << 384 << 288;
        QTest::newRow("both") << "PlayResX: 1920\nPlayResY: 1080\n" << 1920 << 1080;
        // One missing side follows from the other at 4:3: 720 * 4 / 3 = 960, and 640 * 3 / 4 = 480
        // in the next row. A width of 1280 is the exception, giving 1024 instead of 960.
        QTest::newRow("height alone") << "PlayResY: 720\n" << 960 << 720;
        QTest::newRow("width alone") << "PlayResX: 640\n" << 640 << 480;
        QTest::newRow("sxga width") << "PlayResX: 1280\n" << 1280 << 1024;
        QTest::newRow("largest width") << "PlayResX: 2147483647\n" << INT_MAX << 1610612735;
        // 2147483647 * 4 / 3 exceeds an int, so the width is held at INT_MAX.
        QTest::newRow("largest height") << "PlayResY: 2147483647\n" << INT_MAX << INT_MAX;
        QTest::newRow("beyond int") << "PlayResX: 99999999999\nPlayResY: 99999999999\n" << INT_MAX << INT_MAX;
        // Values below zero count as not given, hence the default 384 x 288.
        QTest::newRow("negative") << "PlayResX: -5\nPlayResY: -7\n" << 384 << 288;
        // Keys past the [Events] line are not read.
        QTest::newRow("after the events") << "[Events]\nPlayResX: 100\n" << 384 << 288;
    }

    void playResolution()
    {
        QFETCH(QString, header);
        QFETCH(int, x);
        QFETCH(int, y);
        // No row expects 0, so an output left unwritten fails the comparison.
        int gotX = 0, gotY = 0;
        NcSubtitleScript::playRes(header.toStdString(), gotX, gotY);
        QCOMPARE(gotX, x);
        QCOMPARE(gotY, y);
    }

    void scriptOfTheLargestWidthIsBurned()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/wide.ass";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "[Script Info]\nScriptType: v4.00+\nPlayResX: 2147483647\n\n[V4+ Styles]\n"
            "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
            "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
            "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
            "Style: Default,Sans,20,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,"
            "2,10,10,10,1\n\n[Events]\n"
            "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
            "Dialogue: 0,0:00:00.00,0:00:02.00,Default,,0,0,0,,HELLO\n");
        // Flushes the script to disk before the graph opens it by path.
        f.close();
        NcEditSettings s;
        s.subtitleFile = path.toStdString();
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, smallVideo(), 0), g.error().c_str());
        QVERIFY(passesPicture(g));
    }
};

QTEST_GUILESS_MAIN(tst_NcEditGraphInputs)
#include "tst_NcEditGraphInputs.moc"
