/*
 * Checks the media-info helper against fixture files and against ffmpeg, which serves as an
 * independent reader of the same files. The _data functions fill tables, and the test of the same
 * name runs once per row. Tests that read a file create a manager, call createrPlayer() to give it
 * a handle, open the file with setMediaFile(), and only then ask for thumbnails, chapters or tags.
 * Scaling and time formatting need no handle and are called as static functions. Expected pictures
 * and cover bytes come from the helpers in the unnamed namespace, and no manager is shared between
 * tests.
 */
#include "TestEnv.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"
#include "YwVideoConvertItem.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

// Lets a chapter list travel through a QVariant, which QFETCH needs for the "expected" column of
// chapters(). The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<VEChapterInfo>)

// The media-info helper on the real library: opening, thumbnails, chapters, tags and its pure steps.

namespace {

// Four flat quadrants, so a scaled copy shows whether the picture kept its orientation.
QImage quadrants(int width, int height)
{
    // A new QImage holds undefined pixels, so the four rectangles must cover it completely. The
    // right and lower ones take the remainder of the halving: a width of 75 splits into 37 and 38.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

// The attached picture's bytes as ffmpeg copies them out of the file.
QByteArray coverBytes(const QString& file, const QString& stream)
{
    // Stream copy passes the picture on without decoding it, so the result can be compared byte
    // for byte with the cover in the tags and still be loaded as an image file.
    return TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-i", TestEnv::fixture(file), "-map", stream, "-c", "copy", "-f",
            "image2pipe", "-" });
}

// The first picture as ffmpeg decodes it.
QImage firstPicture(const QString& file, const QSize& size)
{
    const QByteArray rgb = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-i", TestEnv::fixture(file), "-frames:v", "1", "-f", "rawvideo",
            "-pix_fmt", "rgb24", "-" });
    // Raw rgb24 has no header or row padding, so 320 x 240 must give exactly 230400 bytes. A
    // failed run or a picture of another size ends here as a null image, which the caller checks
    // for.
    if (rgb.size() != size.width() * size.height() * 3)
        return QImage();
    // This QImage constructor only borrows the buffer, so copy() is needed before rgb goes out of
    // scope. The row length is passed because QImage would otherwise assume rows padded to four
    // bytes.
    return QImage(reinterpret_cast<const uchar*>(rgb.constData()), size.width(), size.height(),
        size.width() * 3, QImage::Format_RGB888)
        .copy();
}

// Mean absolute difference per colour channel, from 0 for equal pictures up to 255. The loops take
// their bounds from a alone, so b must be at least as large and a must not be empty; thumbnail()
// has compared the sizes before it calls this. Rows are read through constScanLine() because
// QImage may pad them.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += qAbs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (x.width() * x.height() * 3);
}

} // namespace

class tst_YWInfoManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scaleImage_data();
    void scaleImage();
    void timeToString_data();
    void timeToString();
    void setMediaFile_data();
    void setMediaFile();
    void thumbnail_data();
    void thumbnail();
    void bmpMustBeTheLibrarys();
    void chapters_data();
    void chapters();
    void tags_data();
    void tags();
    void sameTagsAsTheConvertItem_data();
    void sameTagsAsTheConvertItem();
    void nonAsciiPath();
    void wholeSourceEntryIsTranslated_data();
    void wholeSourceEntryIsTranslated();
};

void tst_YWInfoManager::initTestCase()
{
    TestEnv::isolateHome();
}

void tst_YWInfoManager::scaleImage_data()
{
    // The size asked for is a limit on the shorter side. An invalid QSize stands for a null image,
    // both as source and as result.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("result");
    QTest::newRow("large square, two steps") << QSize(1000, 1000) << 120 << QSize(120, 120);
    // The shorter side, 80, is already below 120, so the picture keeps its size: scaling only ever
    // shrinks.
    QTest::newRow("smaller than asked") << QSize(100, 80) << 120 << QSize(100, 80);
    // 1920 * 50 / 1080 is 88.9, which is cut to 88 and not rounded to 89.
    QTest::newRow("landscape truncates") << QSize(1920, 1080) << 50 << QSize(88, 50);
    QTest::newRow("portrait truncates") << QSize(1080, 1920) << 50 << QSize(50, 88);
    // The shorter side already fits, and the longer one, 200, is not limited.
    QTest::newRow("shorter side equal") << QSize(50, 200) << 50 << QSize(50, 200);
    QTest::newRow("landscape, one step") << QSize(600, 400) << 120 << QSize(180, 120);
    QTest::newRow("portrait, two steps") << QSize(600, 900) << 120 << QSize(120, 180);
    QTest::newRow("no size") << QSize(64, 64) << 0 << QSize();
    QTest::newRow("null") << QSize() << 120 << QSize();
}

void tst_YWInfoManager::scaleImage()
{
    QFETCH(QSize, source);
    QFETCH(int, size);
    QFETCH(QSize, result);
    const QImage in = source.isValid() ? quadrants(source.width(), source.height()) : QImage();
    const QImage out = YWInfoManager::scaleImage(in, size);
    QCOMPARE(out.isNull(), !result.isValid());
    if (out.isNull())
        return;
    QCOMPARE(out.size(), result);
    // Corner pixels are far from the borders between the quadrants, where smoothing blends
    // colours, so they can be compared exactly. In an 88 x 50 result those borders lie near x = 44
    // and y = 25. A mirrored or turned copy would put a wrong colour in at least two corners.
    const int w = out.width() - 1;
    const int h = out.height() - 1;
    QCOMPARE(QColor(out.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(out.pixel(w, 0)), QColor(Qt::green));
    QCOMPARE(QColor(out.pixel(0, h)), QColor(Qt::blue));
    QCOMPARE(QColor(out.pixel(w, h)), QColor(Qt::white));
}

void tst_YWInfoManager::timeToString_data()
{
    // Times are in microseconds, and fractions of a second are dropped: 999999 still reads as
    // zero.
    QTest::addColumn<quint64>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0ull << "00:00:00";
    QTest::newRow("under a second") << 999999ull << "00:00:00";
    // 3725 seconds are one hour (3600), two minutes (120) and five seconds.
    QTest::newRow("hour, minutes, seconds") << 3725000000ull << "01:02:05";
    // 2^31 ms, where a 32-bit count of milliseconds wraps.
    QTest::newRow("596 hours") << 2147483648000ull << "596:31:23";
    // Hours are padded to two digits but neither cut nor carried into days.
    QTest::newRow("10000 hours") << 36000000000000ull << "10000:00:00";
    // 2^64 - 1 microseconds are 18446744073709 whole seconds, or 5124095576 hours and 109 seconds.
    // That hour count no longer fits 32 bits, so the calculation has to stay 64 bits wide up to
    // the text.
    QTest::newRow("largest") << ~0ull << "5124095576:01:49";
}

void tst_YWInfoManager::timeToString()
{
    QFETCH(quint64, time);
    QFETCH(QString, text);
    QCOMPARE(YWInfoManager::timeToString(time), text);
}

void tst_YWInfoManager::setMediaFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<uint>("program");
    QTest::addColumn<bool>("disc");
    QTest::addColumn<bool>("opens");
    // The trailing slash serves the file names below and also makes dir alone usable as the folder
    // path of the last row.
    const QString dir = TestEnv::fixturesDir() + '/';
    QTest::newRow("video") << dir + "h264_aac.mp4" << 0u << false << true;
    QTest::newRow("sound") << dir + "audio.wav" << 0u << false << true;
    QTest::newRow("second program") << dir + "two_programs.ts" << 1u << false << true;
    // The file itself opens, as the row before shows; it is the program number that must be
    // refused.
    QTest::newRow("no such program") << dir + "two_programs.ts" << 7u << false << false;
    QTest::newRow("missing") << dir + "no such file.mp4" << 0u << false << false;
    QTest::newRow("empty path") << QString() << 0u << false << false;
    QTest::newRow("empty file") << dir + "zero_bytes.mp4" << 0u << false << false;
    QTest::newRow("noise") << dir + "random_bytes.mp4" << 0u << false << false;
    QTest::newRow("no index") << dir + "truncated.mp4" << 0u << false << false;
    // A file that opens normally must fail when it is announced as a disc, so the flag may not be
    // ignored.
    QTest::newRow("file as disc") << dir + "h264_aac.mp4" << 0u << true << false;
    QTest::newRow("folder as disc") << dir << 0u << true << false;
}

void tst_YWInfoManager::setMediaFile()
{
    QFETCH(QString, path);
    QFETCH(uint, program);
    QFETCH(bool, disc);
    QFETCH(bool, opens);

    // Without createrPlayer() there is no info handle, so the open fails for every row, even for
    // good files, but the path is remembered all the same.
    YWInfoManager withoutHandle;
    QVERIFY(!withoutHandle.setMediaFile(path, program, disc));
    QCOMPARE(withoutHandle.mediaFile(), path);

    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.getInfoClass()->IsCreateInfo());
    QCOMPARE(manager.setMediaFile(path, program, disc), opens);
    // The path is kept whether or not the open worked, so mediaFile() does not tell if a file is
    // open.
    QCOMPARE(manager.mediaFile(), path);
    // A program the source lacks is refused after an open that worked.
    if (!opens && program == 0) {
        // Whatever a failed open left, the other questions answer "nothing".
        QVERIFY(manager.getThumbnail(120).isNull());
        QVERIFY(manager.getChapterInfo().isEmpty());
        QCOMPARE(manager.getAudioTagInfo(), VEAudioTagInfo());
    }
}

void tst_YWInfoManager::thumbnail_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("result");
    // Where the picture comes from, for a reference read by ffmpeg: a stream map of the cover, "first"
    // for the first picture, empty for none.
    QTest::addColumn<QString>("source");
    // The file's attached cover wins over its 320 x 240 video picture, and at 64 x 64 it is below
    // the 120 asked for and stays unscaled.
    QTest::newRow("cover kept") << "h264_aac.mp4" << 120 << QSize(64, 64) << "0:v:1";
    QTest::newRow("cover scaled") << "h264_aac.mp4" << 32 << QSize(32, 32) << "0:v:1";
    QTest::newRow("mp3 cover") << "audio_tags.mp3" << 64 << QSize(64, 64) << "0:v:0";
    QTest::newRow("first picture") << "one_frame.mp4" << 240 << QSize(320, 240) << "first";
    // 320 * 60 / 240 gives the width of 80.
    QTest::newRow("first picture scaled") << "one_frame.mp4" << 60 << QSize(80, 60) << "first";
    // 6000 * 50 / 4000 is 75. With no reference named, only the size is checked.
    QTest::newRow("large photo") << "photo_6000x4000.jpg" << 50 << QSize(75, 50) << "";
    QTest::newRow("small overlay") << "edit_red.png" << 50 << QSize(16, 16) << "";
    QTest::newRow("sound only") << "audio.wav" << 120 << QSize() << "";
    QTest::newRow("sound with chapters") << "info_chapters.mka" << 120 << QSize() << "";
    // The file opens, but its cover is too large to be handed out, so the result is null and not
    // an error from setMediaFile().
    QTest::newRow("cover beyond the budget") << "huge_cover.mp3" << 120 << QSize() << "";
}

void tst_YWInfoManager::thumbnail()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(QSize, result);
    QFETCH(QString, source);

    YWInfoManager manager;
    // Asking before there is a handle must give a null image.
    QVERIFY(manager.getThumbnail(size).isNull());
    manager.createrPlayer();
    // Each fixture has to open, including those without a picture, so a null thumbnail below means
    // "no picture" and not "no file".
    QVERIFY(manager.setMediaFile(TestEnv::fixture(file), 0, false));
    const QImage image = manager.getThumbnail(size);
    QCOMPARE(image.isNull(), !result.isValid());
    if (image.isNull())
        return;
    QCOMPARE(image.size(), result);
    if (source == "first") {
        // The reference is decoded at the file's own size and then scaled to the expected one. The
        // aspect ratio can be ignored because result already carries it.
        const QImage reference = firstPicture(file, QSize(320, 240))
                                     .scaled(result, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!reference.isNull());
        const double difference = meanDifference(image, reference);
        // The library and ffmpeg may round colours and scale differently, so a mean of up to 4 of
        // 255 levels is let through.
        QVERIFY2(difference < 4, qPrintable(QString::number(difference)));
    } else if (!source.isEmpty()) {
        // The size check makes sure the reference itself was read properly before it is used. Only
        // an unscaled cover can be compared pixel for pixel; the row scaled to 32 is checked by
        // its size alone.
        const QImage cover = QImage::fromData(coverBytes(file, source));
        QCOMPARE(cover.size(), QSize(64, 64));
        if (result == cover.size())
            QCOMPARE(
                image.convertToFormat(QImage::Format_RGB32), cover.convertToFormat(QImage::Format_RGB32));
    } else if (file == "edit_red.png") {
        // Through the library's YUV pictures: red within a few levels.
        const QColor colour(image.pixel(8, 8));
        QVERIFY(colour.red() > 240 && colour.green() < 16 && colour.blue() < 16);
    }
}

void tst_YWInfoManager::bmpMustBeTheLibrarys()
{
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(TestEnv::fixture("one_frame.mp4"), 0, false));
    YWInfoClass* info = manager.getInfoClass();
    // The buffer belongs to the library and has to go back through FreeVideoImage_Info(). Until
    // then it is edited in place, so that its address stays one the library knows.
    unsigned char* bmp = info->GetVideoImage_Info(0, 0, 0, 0, 0);
    QVERIFY(bmp);
    // The library finds the size of the allocation by its pointer. This is the figure the size
    // field in the BMP header is measured against.
    const unsigned count = info->GetVideoImageSize_Info(bmp);
    QCOMPARE(manager.scaleImageFromUChar(bmp, 240).size(), QSize(320, 240));

    // A copy of the same bytes is not the library's: its size field cannot be checked.
    QByteArray copy(reinterpret_cast<const char*>(bmp), int(count));
    QVERIFY(
        manager.scaleImageFromUChar(reinterpret_cast<const unsigned char*>(copy.constData()), 240).isNull());

    // A size field that disagrees with the allocation, or a wrong signature, gives nothing.
    const quint32 declared = qFromLittleEndian<quint32>(bmp + 2);
    // A BMP file starts with the letters BM, followed at offset 2 by the file size as a
    // little-endian 32-bit number. Doubling it claims twice the bytes that were allocated.
    qToLittleEndian<quint32>(declared * 2, bmp + 2);
    QVERIFY(manager.scaleImageFromUChar(bmp, 240).isNull());
    // The right size goes back first, so that the signature is the only thing wrong in the next
    // check.
    qToLittleEndian<quint32>(declared, bmp + 2);
    bmp[0] = 'X';
    QVERIFY(manager.scaleImageFromUChar(bmp, 240).isNull());
    bmp[0] = 'B';
    // With both edits undone the same buffer is accepted again, which shows that the refusals came
    // from the edits and not from an earlier call having used the buffer up.
    QVERIFY(!manager.scaleImageFromUChar(bmp, 240).isNull());
    QVERIFY(info->FreeVideoImage_Info(bmp));

    QVERIFY(manager.scaleImageFromUChar(nullptr, 240).isNull());
    QVERIFY(YWInfoManager::scaleImageFromChar(nullptr, 240).isNull());
}

void tst_YWInfoManager::chapters_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<VEChapterInfo>>("expected");
    // Builds one expected entry from times in microseconds. The end is derived from start and
    // duration, so a row cannot contradict itself.
    const auto chapter
        = [](int number, uint64_t start, uint64_t duration, const char* title, const char* text) {
              VEChapterInfo c;
              c.number = number;
              c.start = start;
              c.duration = duration;
              c.end = start + duration;
              c.title = title;
              c.text = text;
              return c;
          };
    // Entry 0's length is the source's, checked against the info handle below.
    QTest::newRow("three") << "h264_aac.mp4"
                           << QList<VEChapterInfo> {
                                  chapter(0, 0, 0, "Current", "Current, 00:00:00-00:00:10"),
                                  chapter(1, 0, 3000000, "Opening", "  1, 00:00:00-00:00:03 (Opening)"),
                                  chapter(2, 3000000, 4000000, "Middle", "  2, 00:00:03-00:00:07 (Middle)"),
                                  chapter(3, 7000000, 3000000, "Ending", "  3, 00:00:07-00:00:10 (Ending)"),
                              };
    // Entry 0 stands for the whole source and comes before the real chapters, so twelve chapters
    // make a list of thirteen.
    QList<VEChapterInfo> twelve { chapter(0, 0, 0, "Current", "Current, 00:00:00-00:00:12") };
    for (int i = 1; i <= 12; ++i) {
        // Numbers below ten get two leading spaces, those from ten on get none. For i = 3 the text
        // is "  3, 00:00:02-00:00:03 (Part 3)", for i = 12 it is "12, 00:00:11-00:00:12 (Part
        // 12)".
        const QString text = QStringLiteral("%1, 00:00:%2-00:00:%3 (Part %4)")
                                 .arg(i < 10 ? "  " + QString::number(i) : QString::number(i))
                                 .arg(i - 1, 2, 10, QChar('0'))
                                 .arg(i, 2, 10, QChar('0'))
                                 .arg(i);
        // The qPrintable() buffers live only until the end of this statement; by then chapter()
        // has copied them into the entry's own strings.
        twelve << chapter(i, uint64_t(i - 1) * 1000000, 1000000, qPrintable("Part " + QString::number(i)),
            qPrintable(text));
    }
    QTest::newRow("twelve") << "info_chapters.mka" << twelve;
    // A source without chapters gives an empty list, without the entry for the whole source.
    QTest::newRow("none") << "audio.wav" << QList<VEChapterInfo>();
}

void tst_YWInfoManager::chapters()
{
    QFETCH(QString, file);
    QFETCH(QList<VEChapterInfo>, expected);
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(TestEnv::fixture(file), 0, false));
    QList<VEChapterInfo> chapters = manager.getChapterInfo();
    QCOMPARE(chapters.size(), expected.size());
    // Everything below reads entry 0, which an empty list does not have.
    if (chapters.isEmpty())
        return;
    const uint64_t duration = manager.getInfoClass()->GetDuration_Info();
    QVERIFY(duration > 0);
    QCOMPARE(chapters[0].duration, duration);
    QCOMPARE(chapters[0].end, duration);
    // The exact length is known only once the file is open, so it is filled in here. After that
    // entry 0 can be compared as a whole like the others.
    expected[0].duration = expected[0].end = duration;
    for (int i = 0; i < chapters.size(); ++i) {
        // The texts are compared first because a mismatch then prints both of them; the comparison
        // of the whole entry can only name its index.
        QCOMPARE(QString::fromStdString(chapters[i].text), QString::fromStdString(expected[i].text));
        QVERIFY2(chapters[i] == expected[i], qPrintable(QString::number(i)));
    }
}

void tst_YWInfoManager::tags_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("fields");
    // The ffmpeg stream map of the attached picture, or empty where the tags must hold no cover.
    QTest::addColumn<QString>("coverStream");
    // title, artist, album, genre, track, year, date, comment
    QTest::newRow("mp4") << "h264_aac.mp4"
                         << QStringList { "Fixture Title", "Fixture Artist", "Fixture Album", "Rock", "",
                                "2021", "2021", "made by make-fixtures" }
                         << "0:v:1";
    QTest::newRow("mp3") << "audio_tags.mp3"
                         << QStringList { "Song Title", "Song Artist", "Song Album", "Pop", "3/12", "2020",
                                "2020", "" }
                         << "0:v:0";
    // With only a full date in the file, the year field receives that date unshortened.
    QTest::newRow("full date, no year")
        << "info_chapters.mka"
        << QStringList { QString::fromUtf8("Überblick 日本"), "", "", "", "", "2015-06-01", "2015-06-01", "" }
        << "";
    QTest::newRow("none") << "audio.wav" << QStringList { "", "", "", "", "", "", "", "" } << "";
}

void tst_YWInfoManager::tags()
{
    QFETCH(QString, file);
    QFETCH(QStringList, fields);
    QFETCH(QString, coverStream);
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(TestEnv::fixture(file), 0, false));
    const VEAudioTagInfo tags = manager.getAudioTagInfo();
    // The order must match the field list given in tags_data(), since the two lists are compared
    // position by position.
    const QStringList got { QString::fromStdString(tags.title), QString::fromStdString(tags.artist),
        QString::fromStdString(tags.album), QString::fromStdString(tags.genre),
        QString::fromStdString(tags.track), QString::fromStdString(tags.year),
        QString::fromStdString(tags.date), QString::fromStdString(tags.comment) };
    QCOMPARE(got, fields);
    const QByteArray cover = coverStream.isEmpty() ? QByteArray() : coverBytes(file, coverStream);
    // If ffmpeg failed, its empty output would match a cover that is missing from the tags, so an
    // empty reference is refused first.
    QVERIFY(coverStream.isEmpty() || !cover.isEmpty());
    // The cover is binary data in a std::string. The conversion goes by the string's length, so
    // zero bytes within the picture do not end it early.
    QCOMPARE(QByteArray::fromStdString(tags.cover), cover);
    QCOMPARE(tags.coverSize, cover.size());
}

void tst_YWInfoManager::sameTagsAsTheConvertItem_data()
{
    // Rows carry no expected tags because two readers are compared with each other. That allows
    // files such as audio.ogg, whose tag values are not written down here.
    QTest::addColumn<QString>("file");
    QTest::newRow("mp4 with a cover") << "h264_aac.mp4";
    QTest::newRow("mp3 with a cover") << "audio_tags.mp3";
    QTest::newRow("full date, no year") << "info_chapters.mka";
    QTest::newRow("ogg") << "audio.ogg";
    QTest::newRow("picture past the budget") << "huge_cover.mp3";
    QTest::newRow("none") << "audio.wav";
}

// What the edit window shows is what a segment converted without opening it gets.
void tst_YWInfoManager::sameTagsAsTheConvertItem()
{
    QFETCH(QString, file);
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(TestEnv::fixture(file), 0, false));
    YwVideoConvertItem item(nullptr);
    QVERIFY(item.setVideoPath(TestEnv::fixture(file), -1, false));
    // The item fills its tag record while setVideoPath() runs, so nothing else has to be called
    // before comparing. A change to how one side reads tags has to be made on the other as well.
    QVERIFY(manager.getAudioTagInfo() == item.m_editConfig.audioTag);
}

void tst_YWInfoManager::nonAsciiPath()
{
    // Declared before the manager and therefore destroyed after it, so the folder is removed only
    // once the manager is gone.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder and the file name both hold umlauts and Japanese characters, so each part of the
    // path has to survive the conversion for the library.
    const QString path = dir.filePath(QString::fromUtf8("Überblick 日本/Fräulein 映画.mp4"));
    // QFile::copy() does not create missing folders.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), path));
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(path, 0, false));
    // A successful open is not taken as proof: the video size, the chapters and the cover must
    // also come through. The four entries are the whole source and its three chapters.
    QCOMPARE(manager.getInfoClass()->GetVideoWidth_Info(), 320);
    QCOMPARE(manager.getChapterInfo().size(), 4);
    QCOMPARE(manager.getThumbnail(120).size(), QSize(64, 64));
}

void tst_YWInfoManager::wholeSourceEntryIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("de") << "de"
                        << "Aktuell";
    QTest::newRow("ja") << "ja" << QString::fromUtf8("現在");
}

void tst_YWInfoManager::wholeSourceEntryIsTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QTranslator translator;
    // The directory macro is a string literal that the compiler joins to the file name prefix. A
    // translation that was not built fails here and not later as an untranslated title.
    QVERIFY(translator.load(QStringLiteral(ENGINE_TEST_QM_DIR "/FreeSnipwell_") + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    YWInfoManager manager;
    manager.createrPlayer();
    QVERIFY(manager.setMediaFile(TestEnv::fixture("h264_aac.mp4"), 0, false));
    const QList<VEChapterInfo> chapters = manager.getChapterInfo();
    // Removed before the comparisons, which may leave the function, so that other rows and tests
    // do not run under this language. The entries already read keep their translated text.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(chapters.size(), 4);
    QCOMPARE(QString::fromStdString(chapters[0].title), title);
    // Only the word is translated; the separator and the times keep the form they have in
    // chapters_data().
    QCOMPARE(QString::fromStdString(chapters[0].text), title + ", 00:00:00-00:00:10");
}

// The test class is declared in a source file and uses Q_OBJECT, so the generated moc code must be
// included after it; without that its meta-object would be missing at link time.
QTEST_MAIN(tst_YWInfoManager)
#include "tst_YWInfoManager.moc"
