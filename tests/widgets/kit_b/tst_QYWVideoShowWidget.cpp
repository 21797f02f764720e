// The OpenGL video surface on a real context (run under Xvfb with Mesa): pictures read back from the
// framebuffer, texture geometry, the bounded queue, clear and reset, and refused pictures.

#include "LogRateLimit.h"
#include "QYWVideoShowWidget.h"
#include "TestWait.h"
#include "VideoShowState.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A planar picture of one colour, with padded rows whose tails hold garbage.
struct PlanarPicture
{
    // planes points into these vectors, so the picture must stay alive during a call and must not
    // be copied: the copy's planes would still point into the original.
    std::vector<unsigned char> y, u, v;
    unsigned char* planes[3];
    int lineSizes[3];

    PlanarPicture(int width, int height, int yValue, int uValue, int vValue, int padding = 0)
    {
        const int chromaWidth = (width + 1) / 2;
        const int chromaRows = (height + 1) / 2;
        lineSizes[0] = width + padding;
        lineSizes[1] = lineSizes[2] = chromaWidth + padding / 2;
        // The whole buffers are filled with garbage first; the loops below then overwrite only the
        // visible part of each row, so a reader that ignores the line size picks up wrong colours.
        y.assign(size_t(lineSizes[0]) * size_t(height), 0xEE);
        u.assign(size_t(lineSizes[1]) * size_t(chromaRows), 0x11);
        v.assign(size_t(lineSizes[2]) * size_t(chromaRows), 0xEE);
        for (int row = 0; row < height; ++row)
            std::fill_n(y.begin() + row * lineSizes[0], width, (unsigned char)yValue);
        for (int row = 0; row < chromaRows; ++row) {
            std::fill_n(u.begin() + row * lineSizes[1], chromaWidth, (unsigned char)uValue);
            std::fill_n(v.begin() + row * lineSizes[2], chromaWidth, (unsigned char)vValue);
        }
        planes[0] = y.data();
        planes[1] = u.data();
        planes[2] = v.data();
    }
};

// A packed picture of one colour (B, G, R, A bytes), rows padded by padding bytes.
std::vector<unsigned char> packedPicture(int width, int height, QColor color, int padding = 0)
{
    const int lineSize = width * 4 + padding;
    // The 0x7F bytes survive only in the padding, because the loop writes the four bytes of each
    // visible pixel.
    std::vector<unsigned char> data(size_t(lineSize) * size_t(height), 0x7F);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = data.data() + row * lineSize + x * 4;
            p[0] = (unsigned char)color.blue();
            p[1] = (unsigned char)color.green();
            p[2] = (unsigned char)color.red();
            p[3] = 255;
        }
    }
    return data;
}

// BT.601 limited range, computed independently of the shader's matrix form.
QColor bt601(int y, int u, int v)
{
    // For white (235, 128, 128) luma is about 1.0 and cb and cr are about 0.002, which gives (255,
    // 254, 255) after clamping and rounding. That is why callers compare with a tolerance instead
    // of expecting exact white.
    const double luma = 1.164 * (y / 255.0 - 0.0625);
    const double cb = u / 255.0 - 0.5;
    const double cr = v / 255.0 - 0.5;
    auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return QColor(
        channel(luma + 1.596 * cr), channel(luma - 0.392 * cb - 0.813 * cr), channel(luma + 2.017 * cb));
}

// Compares each channel on its own and ignores alpha. The default of 2 absorbs rounding
// differences between this code and the graphics driver; exact background checks pass 0.
bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString text(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Runs every test on a fresh, exposed surface, so the upload, drop and pending counts start from
// zero each time. A picture handed over on the GUI thread is dealt with before the call returns,
// while one from another thread waits until the GUI thread handles events. The tests use this
// difference to choose between checking the drawing and checking the queue.
class tst_QYWVideoShowWidget : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so it is valid only while a test runs.
    QYWVideoShowWidget* m_surface = nullptr;

    QColor centre()
    {
        // Grabbing renders the surface again before reading it back, so the result reflects its
        // current state and not an earlier paint.
        const QImage image = m_surface->grabFramebuffer();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    // Pictures posted from another thread arrive through queued signals.
    void pushFromThread(int count, int width, int height)
    {
        // This buffer is gone when the function returns, while the pictures may still be waiting,
        // so the tests rely on the surface keeping its own copy of the pixels.
        const std::vector<unsigned char> data = packedPicture(width, height, Qt::green);
        std::thread producer([&] {
            for (int i = 0; i < count; ++i)
                m_surface->showImage(const_cast<unsigned char*>(data.data()), width, height, width * 4);
        });
        // Joining blocks the GUI thread until the producer is done, so no queued draw can run in
        // between. On return the queue holds exactly what was admitted.
        producer.join();
    }

private slots:
    void init()
    {
        m_surface = new QYWVideoShowWidget;
        m_surface->resize(64, 32);
        m_surface->show();
        // The OpenGL context comes into being when the widget is first shown, so the tests must
        // not start before the window is exposed and the surface reports itself valid.
        QVERIFY(QTest::qWaitForWindowExposed(m_surface, TestWait::kMs));
        QVERIFY(m_surface->isValid());
    }

    void cleanup()
    {
        delete m_surface;
        m_surface = nullptr;
    }

    void emptySurfaceShowsBackground()
    {
        QVERIFY(near(centre(), Qt::black, 0));
        m_surface->setBackgroundColor(QColor(10, 20, 30));
        QVERIFY(near(centre(), QColor(10, 20, 30), 1));
    }

    void packedReadBack_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("saturated red") << QColor(255, 0, 0);
        // Three different channel values reveal swapped red and blue, which white and black
        // cannot.
        QTest::newRow("orange") << QColor(250, 140, 20);
    }

    void packedReadBack()
    {
        QFETCH(QColor, color);
        std::vector<unsigned char> data = packedPicture(64, 32, color, 12);
        // Each row takes 268 bytes, 256 of pixels and 12 of padding, so the upload has to honour
        // the line size.
        m_surface->showImage(data.data(), 64, 32, 64 * 4 + 12);
        const QColor seen = centre();
        QVERIFY2(near(seen, color), qPrintable(text(seen) + " for " + text(color)));
    }

    void planarReadBack_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::newRow("white") << 235 << 128 << 128;
        QTest::newRow("black") << 16 << 128 << 128;
        // Luma is about 0.297 and cr about 0.441, so red comes to 0.297 + 1.596 * 0.441, just
        // above 1, and is clamped; green falls just below 0 and blue is almost 0. The expected
        // colour is (255, 0, 0).
        QTest::newRow("saturated red") << 81 << 90 << 240;
        QTest::newRow("saturated blue") << 41 << 240 << 110;
        // No channel is clamped here, giving about (29, 186, 25), so an error in any conversion
        // factor shows up instead of being hidden at the limits.
        QTest::newRow("mid green") << 120 << 80 << 70;
    }

    void planarReadBack()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        // The line sizes become 80 for luma and 40 for each chroma plane, against 64 and 32
        // visible bytes.
        PlanarPicture picture(64, 32, y, u, v, 16);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        const QColor expected = bt601(y, u, v);
        const QColor seen = centre();
        QVERIFY2(near(seen, expected), qPrintable(text(seen) + " for " + text(expected)));
    }

    // The picture's first row is drawn at the top.
    void rowsAreNotFlipped()
    {
        std::vector<unsigned char> data = packedPicture(64, 32, Qt::white);
        std::vector<unsigned char> bottom = packedPicture(64, 16, Qt::blue);
        // The offset of 4096 bytes is the start of row 16, so the lower half turns blue. Surface
        // and picture have the same size, and the sampled rows 4 and 28 lie well inside their
        // halves.
        std::copy(bottom.begin(), bottom.end(), data.begin() + 64 * 4 * 16);
        m_surface->showImage(data.data(), 64, 32, 64 * 4);
        const QImage image = m_surface->grabFramebuffer();
        QVERIFY(near(image.pixelColor(32, 4), Qt::white));
        QVERIFY(near(image.pixelColor(32, 28), Qt::blue));
    }

    void textureGeometry_data()
    {
        QTest::addColumn<bool>("planar");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("textureWidth");
        QTest::addColumn<int>("textureHeight");
        // Each expected texture side is a power of two no smaller than the picture's side: 1080
        // gives 2048 and 607 gives 1024. A side of 50 is expected to give 128, not 64.
        QTest::newRow("planar 1080 x 607") << true << 1080 << 607 << 0 << 2048 << 1024;
        QTest::newRow("planar 641 wide") << true << 641 << 360 << 63 << 1024 << 512;
        QTest::newRow("packed 4 x 1920 lines") << false << 1920 << 1080 << 0 << 2048 << 2048;
        QTest::newRow("packed 100 x 50") << false << 100 << 50 << 0 << 128 << 128;
        QTest::newRow("planar 100 x 50") << true << 100 << 50 << 0 << 128 << 128;
    }

    void textureGeometry()
    {
        QFETCH(bool, planar);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        QFETCH(int, textureWidth);
        QFETCH(int, textureHeight);
        if (planar) {
            PlanarPicture picture(width, height, 235, 128, 128, padding);
            m_surface->showYUVImage(picture.planes, width, height, picture.lineSizes);
        } else {
            std::vector<unsigned char> data = packedPicture(width, height, Qt::white, padding);
            m_surface->showImage(data.data(), width, height, width * 4 + padding);
        }
        const VideoShowState& s = m_surface->state();
        QCOMPARE(s.frameWidth, width);
        QCOMPARE(s.frameHeight, height);
        QCOMPARE(s.textureWidth, textureWidth);
        QCOMPARE(s.textureHeight, textureHeight);
        // The scales are the share of the texture that the picture covers. For 100 x 50 in a 128 x
        // 128 texture they are 0.78125 and 0.390625; drawing beyond them would show texels outside
        // the picture.
        QCOMPARE(s.scaleX, float(width) / float(textureWidth));
        QCOMPARE(s.scaleY, float(height) / float(textureHeight));
        // The calls came from the GUI thread, so nothing may be left waiting.
        QCOMPARE(m_surface->pendingFrames(), 0);
        QVERIFY(near(centre(), Qt::white));
    }

    void packedScalesOfAFullHdPicture()
    {
        std::vector<unsigned char> data = packedPicture(1920, 1080, Qt::white);
        m_surface->showImage(data.data(), 1920, 1080, 4 * 1920);
        // 1920 / 2048 and 1080 / 2048 are both exact in binary, so the literals carry no rounding.
        QCOMPARE(m_surface->state().scaleX, 0.9375f);
        QCOMPARE(m_surface->state().scaleY, 0.52734375f);
    }

    // A paused player hands the same picture over again and again: it is not uploaded again.
    void unchangedPictureIsNotUploadedAgain()
    {
        PlanarPicture picture(64, 32, 235, 128, 128);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        // A reference, so every check below reads the current counters. They keep counting through
        // a clear and a reset, which is why the expected uploads run on from 1 to 6.
        const VideoShowState& s = m_surface->state();
        QCOMPARE(s.uploadedFrames, 1);
        QCOMPARE(s.unchangedFrames, 1);
        // One byte differs: uploaded.
        picture.v[5] = 140;
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        QCOMPARE(s.uploadedFrames, 2);
        // Y and U are as before and only the V plane differs, so a comparison that left out the
        // third plane would miss the change.
        PlanarPicture bluer(64, 32, 235, 128, 140);
        m_surface->showYUVImage(bluer.planes, 64, 32, bluer.lineSizes);
        QCOMPARE(s.uploadedFrames, 3);
        // After a clear, and after a reset, the same picture is drawn again.
        m_surface->showYUVImage(nullptr, 0, 0, nullptr);
        // The clear must also forget which picture was drawn last; otherwise this one would count
        // as unchanged and the surface would stay blank.
        m_surface->showYUVImage(bluer.planes, 64, 32, bluer.lineSizes);
        QCOMPARE(s.uploadedFrames, 4);
        QVERIFY(near(centre(), bt601(235, 128, 140)));
        m_surface->reset();
        m_surface->showYUVImage(bluer.planes, 64, 32, bluer.lineSizes);
        QCOMPARE(s.uploadedFrames, 5);
        QVERIFY(near(centre(), bt601(235, 128, 140)));
        // The same bytes in the other layout are another picture.
        std::vector<unsigned char> packed = packedPicture(64, 32, Qt::red);
        m_surface->showImage(packed.data(), 64, 32, 256);
        m_surface->showImage(packed.data(), 64, 32, 256);
        QCOMPARE(s.uploadedFrames, 6);
        // One repeat of the planar picture and one of the packed picture.
        QCOMPARE(s.unchangedFrames, 2);
        QVERIFY(near(centre(), Qt::red));
    }

    // An odd height gets its last luma row twice; chroma rows are neutral past half the width.
    void planarCopyOfOddSizes()
    {
        PlanarPicture picture(641, 607, 50, 60, 70, 64);
        for (int x = 0; x < 641; ++x)
            picture.y[size_t(606) * size_t(picture.lineSizes[0]) + size_t(x)] = 99;
        // The copy is made without the surface, so its bytes can be checked directly.
        const VideoFrameCopy copy = VideoFrameCopy::planar(picture.planes, 641, 607, picture.lineSizes);
        QCOMPARE(copy.layout, VideoFrameCopy::Planar);
        const int ls0 = picture.lineSizes[0];
        // Row 606 is the last delivered row and was set to 99; row 607 is the added duplicate,
        // which makes the luma row count even at 608. Row 605 keeps the original 50.
        QCOMPARE(int(copy.plane0[size_t(607) * ls0 + 640]), 99);
        QCOMPARE(int(copy.plane0[size_t(606) * ls0 + 0]), 99);
        QCOMPARE(int(copy.plane0[size_t(605) * ls0 + 0]), 50);
        const int ls1 = copy.lineSize1;
        QCOMPARE(ls1, 321 + 32);
        // The first, a middle and the last of the (607 + 1) / 2 = 304 chroma rows.
        for (int row : { 0, 150, 303 }) {
            QCOMPARE(int(copy.plane1[size_t(row) * ls1 + 320]), 60);
            QCOMPARE(int(copy.plane2[size_t(row) * ls1 + 320]), 70);
            // Columns 321 to 352 held the garbage bytes 0x11 and 0xEE in the source. In the copy
            // they must be 128, the value that adds no colour.
            for (int x = 321; x < ls1; ++x) {
                QCOMPARE(int(copy.plane1[size_t(row) * ls1 + x]), 128);
                QCOMPARE(int(copy.plane2[size_t(row) * ls1 + x]), 128);
            }
        }
        // Luma tails stay as delivered.
        QCOMPARE(int(copy.plane0[641]), 0xEE);
    }

    // With the GUI thread busy, eight pending pictures still admit a ninth; the tenth is dropped.
    void tenthPictureDroppedWhileTheGuiIsBlocked()
    {
        const VideoShowState& s = m_surface->state();
        pushFromThread(10, 32, 16);
        // Must be checked before any event is handled, since the queued draws would lower the
        // count.
        QCOMPARE(m_surface->pendingFrames(), 9);
        QCOMPARE(m_surface->droppedFrames(), 1);
        // Waiting here runs the event loop, which delivers the queued draws.
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        // The nine equal pictures: one uploaded, eight found already on screen.
        QCOMPARE(s.uploadedFrames, 1);
        QCOMPARE(s.unchangedFrames, 8);
        QVERIFY(near(centre(), Qt::green));
    }

    // Dropped pictures are no news on a normal run: nothing on standard output or in the log; with the
    // surface's debug lines on, one line for a burst of drops and none for another burst that second.
    void droppedPicturesLogAtDebugLevelOnly()
    {
        // The message handler is a plain function pointer, so its lambda can capture nothing and
        // reaches the list only because it is static. Being static, it also has to be cleared on
        // entry.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (QLatin1String(context.category) == QLatin1String("video.surface"))
                    lines << QString("%1 %2").arg(type).arg(text);
            });
        QTemporaryFile out;
        QVERIFY(out.open());
        // Writes out text that is already buffered, so that it does not land in the temporary file
        // after the redirection below.
        std::fflush(stdout);
        const int savedStdout = ::dup(STDOUT_FILENO);
        ::dup2(out.handle(), STDOUT_FILENO);
        // Eleven equal pictures against a blocked GUI thread leave nine waiting and drop two. The
        // queue must be empty before each burst for these numbers to hold.
        auto burst = [this] {
            PlanarPicture picture(32, 16, 150, 44, 21);
            std::thread producer([&] {
                for (int i = 0; i < 11; ++i)
                    m_surface->showYUVImage(picture.planes, 32, 16, picture.lineSizes);
            });
            producer.join();
        };
        burst();
        const int droppedQuietly = m_surface->droppedFrames();
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        QLoggingCategory::setFilterRules(QStringLiteral("video.surface.debug=true"));
        // Taken before the burst, and so before the first line can be written. Together with the
        // time taken after the last burst it gives an upper bound for the gap between that line
        // and the last drop.
        const auto firstLineBefore = LogRateLimit::Clock::now();
        burst();
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        const QStringList afterFirst = lines;
        burst();
        const auto lastDropAfter = LogRateLimit::Clock::now();
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        // The filter rules apply to the whole process, so they are cleared for the tests that
        // follow.
        QLoggingCategory::setFilterRules(QString());
        // Text still buffered from the bursts has to go to the temporary file before the real
        // standard output is put back.
        std::fflush(stdout);
        ::dup2(savedStdout, STDOUT_FILENO);
        ::close(savedStdout);
        qInstallMessageHandler(previous);

        // These checks wait until standard output and the message handler are restored, so that
        // their failure reports reach the normal output.
        QCOMPARE(droppedQuietly, 2);
        // Three bursts with two drops each; drops are counted whether or not a line is written.
        QCOMPARE(m_surface->droppedFrames(), 6);
        const QString line = QString("%1 showYUVImage too slow...").arg(QtDebugMsg);
        // A single line here also shows that the first burst, run before the debug lines were
        // turned on, wrote none.
        QCOMPARE(afterFirst, QStringList { line });
        // Within the second after the first line, the drops are only counted. A busy machine may take longer
        // to draw the pictures between the bursts: then a later drop may write a line with the count.
        if (lastDropAfter - firstLineBefore < std::chrono::seconds(1)) {
            QCOMPARE(lines, afterFirst);
        } else if (lines != afterFirst) {
            QCOMPARE(lines.size(), 2);
            // The second burst writes a line for its first drop and only counts its second. If the
            // third burst's first drop writes the next line, it reports 1 more; if only its second
            // drop does, it reports 2.
            const QRegularExpression counted(
                QRegularExpression::escape(line) + " \\(and [12] more since the last line\\)");
            QVERIFY2(counted.match(lines[1]).hasMatch(), qPrintable(lines[1]));
        }
        QCOMPARE(out.readAll(), QByteArray());
    }

    // A player that stops delivering while the GUI thread is busy (a seek's target, then a pause) leaves
    // its last picture on screen: older waiting pictures give way to it, not the other way round.
    void newestPictureSurvivesAFullQueue()
    {
        std::vector<std::vector<unsigned char>> pictures;
        // Neighbouring pictures differ by 20 in red and in green, ten times the tolerance, so
        // showing the wrong one cannot pass for the last. Number 11 is (220, 35, 60).
        for (int i = 0; i < 12; ++i)
            pictures.push_back(packedPicture(32, 16, QColor(20 * i, 255 - 20 * i, 60)));
        std::thread producer([&] {
            for (auto& data : pictures)
                m_surface->showImage(data.data(), 32, 16, 32 * 4);
        });
        producer.join();
        QCOMPARE(m_surface->pendingFrames(), 9);
        // Twelve pictures against nine places drop three. The last one is still drawn, so a full
        // queue has to give up an older picture for a newer one.
        QCOMPARE(m_surface->droppedFrames(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        // All the colours differ, so none of the nine is skipped as unchanged.
        QCOMPARE(m_surface->state().uploadedFrames, 9);
        const QColor last(20 * 11, 255 - 20 * 11, 60);
        QVERIFY2(near(centre(), last), qPrintable(text(centre()) + " shown, not " + text(last)));
    }

    void clearRequestIsNeverDropped()
    {
        // Nine is the largest number of pictures the queue takes, so the clear request below meets
        // a full queue and must be added as the tenth entry.
        pushFromThread(9, 32, 16);
        std::thread producer([this] { m_surface->showImage(nullptr, 0, 0, 0); });
        producer.join();
        QCOMPARE(m_surface->pendingFrames(), 10);
        QCOMPARE(m_surface->droppedFrames(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_surface->pendingFrames(), 0, TestWait::kMs);
        // The clear was posted last and is handled last, so it also wipes out the pictures drawn
        // before it.
        QCOMPARE(m_surface->state().frameWidth, 0);
        QVERIFY(near(centre(), Qt::black, 0));
    }

    void clearBlanksThePicture()
    {
        PlanarPicture picture(64, 32, 235, 128, 128);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        QVERIFY(near(centre(), Qt::white));
        // Null planes with zero sizes are the request to clear, not a refused picture.
        m_surface->showYUVImage(nullptr, 0, 0, nullptr);
        QCOMPARE(m_surface->state().frameWidth, 0);
        QVERIFY(near(centre(), Qt::black, 0));
        // The GL objects stay; the next picture shows again.
        QVERIFY(m_surface->state().program != 0);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        QVERIFY(near(centre(), Qt::white));
    }

    void resetFreesTheQueue()
    {
        std::vector<unsigned char> data = packedPicture(64, 32, Qt::white);
        m_surface->showImage(data.data(), 64, 32, 256);
        // Remembered so that the check after the reset can show that none of the three waiting
        // pictures was uploaded.
        const int uploaded = m_surface->state().uploadedFrames;
        pushFromThread(3, 64, 32);
        QCOMPARE(m_surface->pendingFrames(), 3);
        m_surface->reset();
        QCOMPARE(m_surface->pendingFrames(), 0);
        const VideoShowState& s = m_surface->state();
        QCOMPARE(s.rgbTexture, 0u);
        QCOMPARE(s.frameWidth, 0);
        QCOMPARE(s.scaleX, 1.0f);
        // The posted draw signals (queued calls, posted before the producer was joined) find nothing to
        // draw.
        QCoreApplication::sendPostedEvents(m_surface, QEvent::MetaCall);
        QCOMPARE(s.uploadedFrames, uploaded);
        QCOMPARE(s.frameWidth, 0);
        QVERIFY(near(centre(), Qt::black, 0));
        // The surface starts afresh with planar pictures.
        PlanarPicture picture(64, 32, 81, 90, 240);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        QVERIFY(near(centre(), bt601(81, 90, 240)));
    }

    void packedTakesPrecedenceUntilReset()
    {
        std::vector<unsigned char> data = packedPicture(64, 32, QColor(255, 0, 0));
        m_surface->showImage(data.data(), 64, 32, 256);
        PlanarPicture picture(64, 32, 235, 128, 128);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        // The program draws planar pictures, so its presence shows that the planar picture was
        // taken in, although the packed one stays on screen.
        QVERIFY(m_surface->state().program != 0);
        QVERIFY(near(centre(), QColor(255, 0, 0)));
        m_surface->reset();
        // The reset dropped the packed texture, so the same planar picture is now visible.
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        QVERIFY(near(centre(), Qt::white));
    }

    // A reset for the next source keeps the program that draws planar pictures (building it again cost
    // more than a picture); the next source's pictures, of another size, are drawn with it.
    void resetKeepsTheProgram()
    {
        PlanarPicture picture(64, 32, 235, 128, 128);
        m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
        const unsigned program = m_surface->state().program;
        QVERIFY(program != 0);
        m_surface->reset();
        QCOMPARE(m_surface->state().program, program);
        QCOMPARE(m_surface->state().frameWidth, 0);
        QVERIFY(near(centre(), Qt::black, 0));
        // Neither the size nor the colour matches the first picture, so a leftover texture or
        // scale would show.
        PlanarPicture next(48, 24, 81, 90, 240);
        m_surface->showYUVImage(next.planes, 48, 24, next.lineSizes);
        QCOMPARE(m_surface->state().program, program);
        QVERIFY(near(centre(), bt601(81, 90, 240)));
    }

    void refusedPictures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("packed line below 4 x width") << 0;
        QTest::newRow("packed zero width") << 1;
        QTest::newRow("packed above the texture limit") << 2;
        QTest::newRow("planar null chroma plane") << 3;
        QTest::newRow("planar luma line below width") << 4;
        QTest::newRow("planar chroma line below half width") << 5;
        QTest::newRow("planar above the texture limit") << 6;
    }

    // Pictures the surface cannot draw are refused before they are queued, leaving the last one shown.
    void refusedPictures()
    {
        QFETCH(int, kind);
        std::vector<unsigned char> white = packedPicture(64, 32, Qt::white);
        m_surface->showImage(white.data(), 64, 32, 256);
        // The surface learns the limit from its context, which init has already brought up. The
        // check that follows makes sure that a real value is there before it is used to build
        // oversized pictures.
        const int limit = m_surface->state().maxTextureSize.load();
        QVERIFY(limit >= 1024);
        // Zeroed bytes, like the planar picture below, would show as black, so a refused picture
        // that was drawn anyway stands out against the white one.
        std::vector<unsigned char> data(size_t(64) * 32 * 4, 0);
        PlanarPicture picture(64, 32, 16, 128, 128);
        switch (kind) {
        case 0:
            // A line of 252 bytes is one pixel short of the 256 that 64 pixels need.
            m_surface->showImage(data.data(), 64, 32, 64 * 4 - 4);
            break;
        case 1:
            m_surface->showImage(data.data(), 0, 32, 256);
            break;
        case 2:
            // Only the height is beyond the limit. With a limit of 4096 the picture would span
            // 16388 bytes while the buffer holds 8192, so the refusal has to come before any pixel
            // is read.
            m_surface->showImage(data.data(), 1, unsigned(limit) + 1, 4);
            break;
        case 3:
            picture.planes[2] = nullptr;
            m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
            break;
        case 4:
            picture.lineSizes[0] = 63;
            m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
            break;
        case 5:
            // One byte below the 32 that half the width needs.
            picture.lineSizes[1] = 31;
            m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
            break;
        case 6:
            // The width is still 64; the line size alone exceeds the limit. The planes are far
            // smaller than such lines would need, so nothing may be copied before the check.
            picture.lineSizes[0] = limit + 1;
            m_surface->showYUVImage(picture.planes, 64, 32, picture.lineSizes);
            break;
        }
        QCOMPARE(m_surface->pendingFrames(), 0);
        QCOMPARE(m_surface->state().frameWidth, 64);
        QVERIFY(near(centre(), Qt::white));
    }

    // Before the surface has a context a picture is taken and discarded.
    void pictureBeforeAnyContextIsDiscarded()
    {
        // Never shown, so it has no context. The picture must not stay queued either, hence the
        // pending count of 0.
        QYWVideoShowWidget hidden;
        std::vector<unsigned char> data = packedPicture(16, 16, Qt::white);
        hidden.showImage(data.data(), 16, 16, 64);
        QCOMPARE(hidden.pendingFrames(), 0);
        QCOMPARE(hidden.state().frameWidth, 0);
        QCOMPARE(hidden.state().uploadedFrames, 0);
    }
};

// Creates the application object and runs the private slots in order of declaration, with init and
// cleanup around each test and each data row. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_QYWVideoShowWidget)
#include "tst_QYWVideoShowWidget.moc"
