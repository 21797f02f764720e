/*
 * Checks how computeAttributeSetting() turns the panel's choices into an encode record. Each table
 * row changes a few fields of one base choice, runs the computation over the encoding and lossless
 * fixture lists, and compares a single field of the record as text. A separate test covers choices
 * that are refused. Records are filled with marker values beforehand, so that fields the
 * computation leaves alone can be told from fields it writes.
 */
#include "AttributeSetting.h"
#include "EncodeChoice.h"
#include "QPlistRead.h"
#include "TestEnv.h"

#include <QtTest/QTest>

// The encode-parameter record computed from the panel's state, over two small fixture lists:
// "Video" 1 (with "Auto" items), 2 (without) and 3 (audio only); the lossless list's 3000
// ("Original") and 3001 (an MKV copy).
class tst_EncodeChoice : public QObject
{
    Q_OBJECT

    QString m_dir;

    // The base that rows modify: a complete choice without "Auto", so a row with no changes checks
    // plain conversion, such as "1280*720" to a width of 1280. The onlyAudio and lossless flags
    // keep the struct's own defaults.
    static EncodeChoice plain()
    {
        EncodeChoice c;
        c.category = "Video";
        c.formatId = "2";
        c.preset = HighQuality;
        c.vEncoder = "H264";
        c.vResolution = "1280*720";
        c.vFrameRate = "24 fps";
        c.vBitRate = "700 kbps";
        c.aEncoder = "AAC";
        c.aChannel = "2";
        c.aSampleRate = "44100 HZ";
        c.aBitRate = "192 kbps";
        return c;
    }

    // Gives a record field as text, so that one string column serves numbers, flags and names
    // alike. The frame rate comes as "numerator/denominator". A misspelt field name yields a text
    // that no row expects, so the row fails instead of passing unnoticed.
    static QString fieldOf(const AttributeSetting& r, const QString& name)
    {
        const QMap<QString, QString> f = { { "bOnlyAudio", r.bOnlyAudio ? "true" : "false" },
            { "bLossless", r.bLossless ? "true" : "false" }, { "nQuality", QString::number(r.nQuality) },
            { "fileFormat", r.fileFormat }, { "fileExtend", r.fileExtend }, { "VEncoder", r.VEncoder },
            { "VCodecsId", QString::number(r.VCodecsId) }, { "VWidth", QString::number(r.VWidth) },
            { "VHeight", QString::number(r.VHeight) },
            { "VFrameRate", QString("%1/%2").arg(r.VFrameRate_fps).arg(r.VFrameRate_scale) },
            { "VBitRate", QString::number(r.VBitRate) }, { "AEncoder", r.AEncoder },
            { "ACodecsId", QString::number(r.ACodecsId) }, { "AChannel", QString::number(r.AChannel) },
            { "ASampleRate", QString::number(r.ASampleRate) }, { "ABitRate", QString::number(r.ABitRate) } };
        return f.value(name, "<no such field>");
    }

private slots:
    // The trailing slash is needed: the tests append bare file names to this path.
    void initTestCase() { m_dir = TestEnv::sourceDir() + "/tests/formats/data/"; }

    void record_data()
    {
        QTest::addColumn<QStringList>("changes"); // field=value pairs applied to plain()
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, QStringList changes, const char* field, const char* expected) {
            QTest::newRow(name) << changes << QString(field) << QString(expected);
        };
        row("container from ext", {}, "fileFormat", "mp4");
        row("extension", {}, "fileExtend", "mp4");
        row("video codec id", {}, "VCodecsId", "28");
        row("audio codec id", {}, "ACodecsId", "86018");
        row("resolution", {}, "VWidth", "1280");
        row("resolution height", {}, "VHeight", "720");
        // A word in place of width*height gives 0, the value the lossless rows below call the
        // source's size.
        for (const char* special : { "Original", "Auto", "Smart Fit" })
            row(qPrintable(QString("resolution %1").arg(special)), { QString("vResolution=") + special },
                "VWidth", "0");
        // The NTSC rates are stored as exact fractions: 30000/1001 is about 29.970 and 24000/1001
        // about 23.976.
        row("29.97 is NTSC", { "vFrameRate=29.97 fps" }, "VFrameRate", "30000/1001");
        row("23.976 is film NTSC", { "vFrameRate=23.976 fps" }, "VFrameRate", "24000/1001");
        row("25 is 25/1", { "vFrameRate=25 fps" }, "VFrameRate", "25/1");
        // 23.976 lies below this bound and becomes 24000/1001; 23.99 itself already counts as 24.
        row("23.99 bound is exclusive", { "vFrameRate=23.99 fps" }, "VFrameRate", "24/1");
        row("frame Auto takes the default", { "vFrameRate=Auto" }, "VFrameRate", "24/1");
        // The unit is part of the format: "25 fps" gives 25/1, while a bare "25" is not read and
        // gives 0/1.
        row("frame rate without f", { "vFrameRate=25" }, "VFrameRate", "0/1");
        row("a thousand fps is taken", { "vFrameRate=1000 fps" }, "VFrameRate", "1000/1");
        // 1000 is the highest whole rate shown to be accepted. Past it, or close to zero, the
        // result is 0/1, which leaves the source's rate in place.
        for (const char* absurd : { "1001 fps", "2147483647 fps", "0.001 fps" })
            row(qPrintable(QString("frame rate %1 keeps the source's").arg(absurd)),
                { QString("vFrameRate=") + absurd }, "VFrameRate", "0/1");
        row("bit rate text", { "vBitRate=1500 kbps" }, "VBitRate", "1500");
        // With "Auto" the rate comes from the fixture's profile and depends on the preset: 500 for
        // Small Size (0), 700 for High Quality (1) and 600 for Customized (2).
        row("bit rate Auto, Small Size", { "vBitRate=Auto", "preset=0" }, "VBitRate", "500");
        row("bit rate Auto, High Quality", { "vBitRate=Auto", "preset=1" }, "VBitRate", "700");
        row("bit rate Auto, Customized", { "vBitRate=Auto", "preset=2" }, "VBitRate", "600");
        row("audio bit rate Auto, Small Size", { "aBitRate=Auto", "preset=0" }, "ABitRate", "96");
        row("sample rate", {}, "ASampleRate", "44100");
        // As with the frame rate, the number is not taken without its unit: "44100 HZ" gives
        // 44100, "44100" gives 0.
        row("sample rate without H", { "aSampleRate=44100" }, "ASampleRate", "0");
        row("sample rate Auto", { "aSampleRate=Auto" }, "ASampleRate", "44100");
        row("channel Auto", { "aChannel=Auto" }, "AChannel", "2");
        row("channel code", { "aChannel=6" }, "AChannel", "6");
        // Text that yields no usable number becomes 0: words, values past the int limit of
        // 2147483647, and negatives. Blanks around a number do no harm.
        row("not a number", { "vBitRate=fast kbps" }, "VBitRate", "0");
        row("overflow", { "vBitRate=99999999999 kbps" }, "VBitRate", "0");
        row("negative", { "vResolution=-5*720" }, "VWidth", "0");
        row("blanks around a number", { "vBitRate= 800 kbps" }, "VBitRate", "800");
        // Empty means different things for the two streams: the video encoder falls back to the
        // profile's H264, while an empty audio encoder means no audio and gives codec id -1.
        row("empty video encoder takes the profile's", { "vEncoder=" }, "VEncoder", "H264");
        row("Auto video encoder", { "vEncoder=Auto" }, "VCodecsId", "28");
        row("empty audio encoder: no audio", { "aEncoder=" }, "ACodecsId", "-1");
        row("empty audio encoder stays empty", { "aEncoder=" }, "AEncoder", "");
        row("Auto audio encoder from the filter", { "aEncoder=Auto" }, "AEncoder", "AAC");
        // An encoder name that is not known gives 0, as distinct from -1, which stands for no
        // stream.
        row("unknown code gives 0", { "vEncoder=ABCD" }, "VCodecsId", "0");
        row("quality 90 only for High Quality", { "preset=1" }, "nQuality", "90");
        row("Small Size is 50", { "preset=0" }, "nQuality", "50");
        row("Customized is 50", { "preset=2" }, "nQuality", "50");
        // An audio-only choice drops video: codec id -1, with size and bit rate 0, although the
        // base choice still carries video values.
        row("audio only: no video", { "formatId=3", "onlyAudio=1", "aEncoder=MP3" }, "VCodecsId", "-1");
        row("audio only: no size", { "formatId=3", "onlyAudio=1" }, "VWidth", "0");
        // 77 is what record() puts in the denominator beforehand. Its survival shows that an
        // audio-only choice writes the numerator alone.
        row("audio only: numerator 0, denominator kept", { "formatId=3", "onlyAudio=1" }, "VFrameRate",
            "0/77");
        row("audio only: no bit rate", { "formatId=3", "onlyAudio=1" }, "VBitRate", "0");
        row("audio only: audio kept", { "formatId=3", "onlyAudio=1", "aEncoder=MP3" }, "ACodecsId", "86017");
        // Id 99 is not in the list, so "Auto" has no profile to draw on: the encoder stays empty
        // and gives -1, and the rates come out as 0.
        row("unknown id: Auto encoder empty", { "formatId=99", "vEncoder=Auto" }, "VCodecsId", "-1");
        row("unknown id: Auto frame rate 0/1", { "formatId=99", "vFrameRate=Auto" }, "VFrameRate", "0/1");
        row("unknown id: Auto bit rate 0", { "formatId=99", "vBitRate=Auto" }, "VBitRate", "0");
        // High-Speed mode: the stored lossless choice names the container, the lossless list
        // gives the fallback, and an encoder that resolves to nothing keeps the source's stream.
        const QStringList original
            = { "lossless=1", "category=Copies", "formatId=3000", "losslessCategory=Copies",
                  "losslessFormatId=3000", "vEncoder=Auto", "aEncoder=Auto", "vResolution=Original",
                  "vFrameRate=Auto", "vBitRate=Auto", "aChannel=Auto", "aSampleRate=Auto", "aBitRate=Auto" };
        row("Original: format", original, "fileFormat", "Original");
        row("Original: no extension", original, "fileExtend", "");
        row("Original: video kept", original, "VCodecsId", "0");
        row("Original: audio kept", original, "ACodecsId", "0");
        row("Original: source size", original, "VWidth", "0");
        QStringList mkv = original;
        // The replacement hits both formatId and losslessFormatId, so the current and the stored
        // choice stay the same format.
        mkv.replaceInStrings("3000", "3001");
        row("copy: container", mkv, "fileFormat", "matroska");
        row("copy: extension", mkv, "fileExtend", "mkv");
        row("copy: video kept, not dropped", mkv, "VCodecsId", "0");
        row("copy: audio kept, not dropped", mkv, "ACodecsId", "0");
        row("copy: source channels", mkv, "AChannel", "0");
        row("copy: source frame rate", mkv, "VFrameRate", "0/1");
        // record() applies changes in order, so this later entry overrides 3001. The stored id
        // then matches nothing and the container is empty, even though formatId is still 3001.
        row("copy: stored choice missing", QStringList(mkv) << "losslessFormatId=42", "fileFormat", "");
        QStringList emptied = mkv;
        // These entries override the earlier "Auto" values. In Encoding mode an empty audio
        // encoder gives -1; here it has to give 0, so that the stream is kept.
        emptied << "vEncoder="
                << "aEncoder=";
        row("copy: empty encoders keep the streams", emptied, "VCodecsId", "0");
        row("copy: empty audio encoder keeps the stream", emptied, "ACodecsId", "0");
    }

    // Applies one row's changes to a fresh base choice, computes the record and compares the field
    // the row names.
    void record()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        EncodeChoice c = plain();
        for (const QString& change : changes) {
            const QString key = change.section('=', 0, 0);
            // Takes everything after the first "=", so "vEncoder=" sets an empty text rather than
            // being skipped.
            const QString value = change.section('=', 1);
            if (key == "preset")
                c.preset = VideoQuality(value.toInt());
            else if (key == "onlyAudio")
                c.onlyAudio = value == "1";
            else if (key == "lossless")
                c.lossless = value == "1";
            else {
                // The remaining keys are plain strings, so the name is mapped to the address of
                // the matching field and one assignment serves them all.
                QString* target = key == "category" ? &c.category
                    : key == "formatId"             ? &c.formatId
                    : key == "vEncoder"             ? &c.vEncoder
                    : key == "vResolution"          ? &c.vResolution
                    : key == "vFrameRate"           ? &c.vFrameRate
                    : key == "vBitRate"             ? &c.vBitRate
                    : key == "aEncoder"             ? &c.aEncoder
                    : key == "aChannel"             ? &c.aChannel
                    : key == "aSampleRate"          ? &c.aSampleRate
                    : key == "aBitRate"             ? &c.aBitRate
                    : key == "losslessCategory"     ? &c.losslessCategory
                    : key == "losslessFormatId"     ? &c.losslessFormatId
                                                    : nullptr;
                // An unknown key stops the row with the key's name, so a typo cannot quietly test
                // the unchanged base choice.
                QVERIFY2(target, qPrintable(key));
                *target = value;
            }
        }
        // Both readers are built anew for each row, so no state of a reader carries over from one
        // row to the next.
        QPlistRead encoding(m_dir + "reader.plist");
        QPlistRead lossless(m_dir + "lossless.plist");
        AttributeSetting r;
        r.VFrameRate_scale = 77;
        r.bLossless = true; // never touched by the computation
        QVERIFY(computeAttributeSetting(c, encoding, lossless, r));
        QCOMPARE(fieldOf(r, field), expected);
        QVERIFY(r.bLossless);
    }

    // An empty category or an empty id, each on its own, makes the computation return false. It
    // must do so before writing: the container and bit rate set beforehand have to come through
    // both calls unchanged.
    void refusedBeforeAnyLoad()
    {
        QPlistRead encoding(m_dir + "reader.plist");
        QPlistRead lossless(m_dir + "lossless.plist");
        AttributeSetting r;
        r.fileFormat = "previous";
        r.VBitRate = 1234;
        EncodeChoice c = plain();
        c.category.clear();
        QVERIFY(!computeAttributeSetting(c, encoding, lossless, r));
        // Starts from the base again, so that the id alone is missing this time.
        c = plain();
        c.formatId.clear();
        QVERIFY(!computeAttributeSetting(c, encoding, lossless, r));
        QCOMPARE(r.fileFormat, QString("previous"));
        QCOMPARE(r.VBitRate, 1234);
    }
};

// The computation needs no widgets, so a core application without a GUI is enough. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_EncodeChoice)
#include "tst_EncodeChoice.moc"
