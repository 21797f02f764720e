/*
 * Drives the XML stores behind QVideoSettingXml by planting hand-made XML or calling the setters,
 * then checking both what the getters return and what is left on disk. The format descriptions are
 * read-only input: they are written once to a temporary folder and passed by path. The settings,
 * format and history files live at paths the class itself reports, so they are shared by all tests
 * and removed before each one. Within one test the steps build on the file left by the step
 * before, so their order matters.
 */
#include "QIAnyUtil.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The settings class's stores that the program does not use: format descriptions, the snapshot
// settings, the converted-file history and the quality type of a saved format.
class tst_QVideoSettingXmlStores : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The QFile destructor closes and flushes the file, so the bytes can be read back as soon as
    // this returns. QVERIFY needs a void function, and on failure it returns from this helper
    // only, not from the test that called it.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, so a caller cannot tell it from an empty
    // file.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QDom nodes are counted references, so the element stays usable after the local document is
    // gone. For a missing file it is a null element whose tag list is empty, which makes a size
    // check fail as a plain comparison.
    static QDomElement root(const QString& path)
    {
        QDomDocument d;
        d.setContent(read(path));
        return d.documentElement();
    }
    QString descriptions() const { return m_dir.filePath("VideoSetting.xml"); }
    // The single byte has no meaning; the file just has to exist, because GetConvertedPath drops
    // paths that are not on disk.
    QString touch(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        write(path, "x");
        return path;
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QVERIFY(m_dir.isValid());
        // The irregularities are deliberate. Item 10 has stray blanks, zeros and an empty entry
        // between commas. Item 20 is audio only yet still carries video attributes, which must be
        // ignored. Id 30 appears twice and has no ATTRIBUTE_VALUE. The tests find the format and
        // extension through the element name VIDIO_FOMAT_INFO, so keep its spelling.
        write(descriptions(),
            "<ROOTITEM>"
            "<ITEM DevFormat=\"10\" OnlyAudio=\"N\">"
            "<ATTRIBUTE_VALUE V_Encoder=\" H264 , MPEG4\" V_Resolution=\"0,1280*720\" V_FrameRate=\"0, "
            "25,,30\""
            " V_BitRate=\"1000,2000\" A_Encoder=\"AAC\" A_Channel=\"2\" A_SampleRate=\"44100\" "
            "A_BitRate=\"128\"/>"
            "<VIDIO_FOMAT_INFO V_Format=\"mp4\" V_Extend=\"MP4\"/>"
            "<High V_Encoder=\" H264 \" V_Resolution=\" Original\" V_FrameRate=\"0\" V_BitRate=\"2000\""
            " A_Encoder=\"AAC \" A_Channel=\" 2\" A_SampleRate=\"44100\" A_BitRate=\"Auto\"/>"
            "</ITEM>"
            "<ITEM DevFormat=\"20\" OnlyAudio=\"Y\">"
            "<ATTRIBUTE_VALUE V_Encoder=\"H264\" A_Encoder=\"MP3\" A_Channel=\"1,2\" A_SampleRate=\"48000\""
            " A_BitRate=\"0,320\"/>"
            "<Low V_Encoder=\"H264\" V_BitRate=\"500\" A_Encoder=\"MP3\" A_Channel=\"1\" "
            "A_SampleRate=\"48000\""
            " A_BitRate=\"96\"/>"
            "</ITEM>"
            "<ITEM DevFormat=\"30\"><VIDIO_FOMAT_INFO V_Format=\"first\" V_Extend=\"a\"/></ITEM>"
            "<ITEM DevFormat=\"30\"><VIDIO_FOMAT_INFO V_Format=\"last\" V_Extend=\"b\"/></ITEM>"
            "</ROOTITEM>");
    }

    // QtTest calls this before each test function and each data row, so every one starts with none
    // of the three files. The result of remove is ignored because the file is often not there. The
    // descriptions file is left alone, as it is written only once.
    void init()
    {
        for (const QString& f : { QVideoSettingXml::settingFilePath(), QVideoSettingXml::formatFilePath(),
                 QVideoSettingXml::convertedFilePath() })
            QFile::remove(f);
    }

    void formatAllInfo()
    {
        const auto video = QVideoSettingXml::GetFormatAllInfo(descriptions(), "10");
        QVERIFY(video);
        QVERIFY(!video->bOnlyAudio);
        // The stored text is " H264 , MPEG4": it is split at the comma and each part loses its
        // outer blanks.
        QCOMPARE(video->vecVEncoder, QStringList({ "H264", "MPEG4" }));
        QCOMPARE(video->vecVResolution, QStringList({ "Auto", "1280*720" }));
        // "0, 25,,30" shows three rules at once: 0 turns into Auto without a unit, the empty entry
        // vanishes, and the other numbers get " fps".
        QCOMPARE(video->vecVFrameRate, QStringList({ "Auto", "25 fps", "30 fps" }));
        QCOMPARE(video->vecVBitRate, QStringList({ "1000 kbps", "2000 kbps" }));
        QCOMPARE(video->vecASampleRate, QStringList({ "44100 HZ" }));
        QCOMPARE(video->vecABitRate, QStringList({ "128 kbps" }));

        const auto audio = QVideoSettingXml::GetFormatAllInfo(descriptions(), "20");
        QVERIFY(audio && audio->bOnlyAudio);
        // Item 20 does list H264 as V_Encoder, but OnlyAudio is "Y", so the video list stays empty
        // instead of being filled from the attribute.
        QVERIFY(audio->vecVEncoder.isEmpty());
        QCOMPARE(audio->vecAChannel, QStringList({ "1", "2" }));
        QCOMPARE(audio->vecABitRate, QStringList({ "Auto", "320 kbps" }));

        // An empty id, an item lacking its ATTRIBUTE_VALUE and an unknown id all give no result at
        // all, not an empty record, so callers must test the result before using it.
        QVERIFY(!QVideoSettingXml::GetFormatAllInfo(descriptions(), ""));
        QVERIFY(!QVideoSettingXml::GetFormatAllInfo(descriptions(), "30")); // no ATTRIBUTE_VALUE
        QVERIFY(!QVideoSettingXml::GetFormatAllInfo(descriptions(), "99"));
        // No description file ships with the program.
        QVERIFY(!QVideoSettingXml::GetFormatAllInfo("10"));
        QVERIFY(!QVideoSettingXml::GetFormatInfo("10"));
    }

    void quality()
    {
        // The last argument names the child element of the ITEM to read. Its single values go
        // through the same trimming and unit rules as the lists above.
        const auto high = QVideoSettingXml::GetQuality(descriptions(), "10", "High");
        QVERIFY(high);
        QCOMPARE(high->V_Encoder, QString("H264"));
        // A word is kept as it is and gets no unit, whereas the 0 in V_FrameRate becomes Auto.
        QCOMPARE(high->V_Resolution, QString("Original"));
        QCOMPARE(high->V_FrameRate, QString("Auto"));
        QCOMPARE(high->V_BitRate, QString("2000 kbps"));
        QCOMPARE(high->A_Encoder, QString("AAC"));
        QCOMPARE(high->A_Channel, QString("2"));
        QCOMPARE(high->A_SampleRate, QString("44100 HZ"));
        QCOMPARE(high->A_BitRate, QString("Auto"));
        // V_A_Quality is 0 although "High" was asked for, so the name of the preset cannot be read
        // back from this field.
        QCOMPARE(high->V_A_Quality, 0);

        const auto low = QVideoSettingXml::GetQuality(descriptions(), "20", "Low");
        QVERIFY(low && low->OnlyAudio);
        // The Low element has V_Encoder "H264" and V_BitRate "500", but the OnlyAudio flag of the
        // surrounding item keeps both fields empty.
        QVERIFY(low->V_Encoder.isEmpty() && low->V_BitRate.isEmpty());
        QCOMPARE(low->A_BitRate, QString("96 kbps"));
        // Item 10 exists but has only a High child, so a missing preset gives no result and does
        // not fall back to another one.
        QVERIFY(!QVideoSettingXml::GetQuality(descriptions(), "10", "Low"));
    }

    void formatInfo()
    {
        const auto info = QVideoSettingXml::GetFormatInfo(descriptions(), "10");
        QVERIFY(info);
        QCOMPARE(info->format, QString("mp4"));
        QCOMPARE(info->extend, QString("MP4"));
        // Two items share id 30, and the later one wins: "last", not "first".
        QCOMPARE(QVideoSettingXml::GetFormatInfo(descriptions(), "30")->format, QString("last"));
        // Item 20 exists but has no VIDIO_FOMAT_INFO child, which counts as not found, just like
        // an empty id.
        QVERIFY(!QVideoSettingXml::GetFormatInfo(descriptions(), "20"));
        QVERIFY(!QVideoSettingXml::GetFormatInfo(descriptions(), ""));
    }

    // The key alone picks the unit: fps for V_FrameRate, kbps for both bit rates, HZ for
    // A_SampleRate, and none for other keys, whose value is only trimmed.
    void units_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("frame rate") << " 25 "
                                    << "V_FrameRate"
                                    << "25 fps";
        QTest::newRow("video bit rate") << "800"
                                        << "V_BitRate"
                                        << "800 kbps";
        QTest::newRow("audio bit rate") << "128"
                                        << "A_BitRate"
                                        << "128 kbps";
        QTest::newRow("sample rate") << "48000"
                                     << "A_SampleRate"
                                     << "48000 HZ";
        QTest::newRow("other key") << " AAC"
                                   << "A_Encoder"
                                   << "AAC";
        // Zero is replaced before a unit is added, so the result is "Auto" and never "0 kbps".
        QTest::newRow("zero") << "0"
                              << "V_BitRate"
                              << "Auto";
        QTest::newRow("Original") << "Original"
                                  << "V_FrameRate"
                                  << "Original";
        QTest::newRow("Auto") << " Auto"
                              << "A_BitRate"
                              << "Auto";
        // Only blanks are trimmed.
        QTest::newRow("tab kept") << "\t5"
                                  << "A_Channel"
                                  << "\t5";
    }

    void units()
    {
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QCOMPARE(QVideoSettingXml::addUnit(value, key), result);
    }

    void textListClearsFirst()
    {
        QStringList list { "old" };
        // The text splits into " 1", " 0 ", "" and " 2". After trimming, the empty part is
        // skipped, 0 becomes Auto without the suffix, and the others get " fps". The entry "old"
        // must be gone.
        QVideoSettingXml::analysisTextInfo(" 1, 0 ,, 2", " fps", list);
        QCOMPARE(list, QStringList({ "1 fps", "Auto", "2 fps" }));
        // Clearing must happen even when there is nothing to add, or a reused list would keep the
        // values of the previous call.
        QVideoSettingXml::analysisTextInfo("", "", list);
        QVERIFY(list.isEmpty());
    }

    void screenshots()
    {
        QCOMPARE(QVideoSettingXml::getCaptureImgSuffix(), QString("JPEG"));
        // This getter has side effects: with no settings file present it returns the default
        // folder, creates it, and the file holds one Screenshots element afterwards. Two getters
        // have run by then, so the count of 1 also shows that they share that element.
        const QString folder = QVideoSettingXml::getCaptrueImaSavePath();
        QCOMPARE(folder, QIAnyUtil::getDocumentPath() + "/Screenshots/");
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(root(QVideoSettingXml::settingFilePath()).elementsByTagName("Screenshots").size(), 1);

        QVideoSettingXml::setCaptureImgSuffix("PNG");
        QVideoSettingXml::setCaptrueImaPath("/tmp/shots");
        QCOMPARE(QVideoSettingXml::getCaptureImgSuffix(), QString("PNG"));
        QCOMPARE(QVideoSettingXml::getCaptrueImaSavePath(), QString("/tmp/shots"));

        // Every element is set, the first is read; an empty value gets the default back.
        write(QVideoSettingXml::settingFilePath(),
            "<ROOTITEM><Screenshots IMG_SUFFIX=\"\"/><Screenshots IMG_SUFFIX=\"BMP\"/></ROOTITEM>");
        // The first element's suffix is empty, so the default JPEG is returned; the BMP of the
        // second element is not used as a fallback.
        QCOMPARE(QVideoSettingXml::getCaptureImgSuffix(), QString("JPEG"));
        QVideoSettingXml::setCaptureImgSuffix("TIFF");
        const QDomNodeList all = root(QVideoSettingXml::settingFilePath()).elementsByTagName("Screenshots");
        QCOMPARE(all.size(), 2);
        // The second element held BMP, so finding TIFF here proves that the setter went past the
        // first match.
        QCOMPARE(all.at(1).toElement().attribute("IMG_SUFFIX"), QString("TIFF"));

        // A setter creates nothing.
        QFile::remove(QVideoSettingXml::settingFilePath());
        QVideoSettingXml::setCaptureImgSuffix("PNG");
        QVERIFY(!QFile::exists(QVideoSettingXml::settingFilePath()));
    }

    void convertedPaths()
    {
        const QString a = touch("a.mp4");
        const QString b = touch(QString::fromUtf8("vidéo ü 日本.mkv"));
        // This file is never created, so its path can be stored but must not survive a read.
        const QString gone = m_dir.filePath("gone.avi");
        QVideoSettingXml::SetConvertedPath(a);
        QVideoSettingXml::SetConvertedPath(b);
        QVideoSettingXml::SetConvertedPath(gone);
        QVideoSettingXml::SetConvertedPath(a);
        // Four calls leave three items because the repeated path is stored once. The count has to
        // be taken before GetConvertedPath, which removes the missing file's item and leaves two.
        QCOMPARE(root(QVideoSettingXml::convertedFilePath()).elementsByTagName("Path_item").size(), 3);
        // The missing file is dropped from the store.
        QCOMPARE(QVideoSettingXml::GetConvertedPath(), QStringList({ a, b }));
        QCOMPARE(root(QVideoSettingXml::convertedFilePath()).elementsByTagName("Path_item").size(), 2);

        // A path that is not stored is skipped and does not stop the removal of the others in the
        // list.
        QVideoSettingXml::DeleteConvertedPath({ a, "/not/stored" });
        QCOMPARE(QVideoSettingXml::GetConvertedPath(), QStringList({ b }));
        const QByteArray before = read(QVideoSettingXml::convertedFilePath());
        QVideoSettingXml::DeleteConvertedPath({ "/not/stored" });
        // Deleting only unknown paths must leave the file the same byte for byte.
        QCOMPARE(read(QVideoSettingXml::convertedFilePath()), before);
    }

    // A record written, read back by path (also with backslashes), listed, and seen.
    void convertedInfoRoundTrip()
    {
        const QString path = touch(QString::fromUtf8("Sommer Ausflug – Strand.mp4"));
        convertedInfo info;
        info.convertedPath = path;
        info.imgPath = m_dir.filePath(QString::fromUtf8("Vorschau ö.png"));
        info.resolution = "1280*720";
        info.time = "00:01:02";
        info.size = "12 MB";
        info.extend = "mp4";
        info.artist = QString::fromUtf8("Björk");
        info.format = "MPEG-4";
        // The title is filled in to show that it is not saved; the record read back has it empty.
        info.title = "not written";
        QVideoSettingXml::SaveConvertedInfo(info);

        auto back = QVideoSettingXml::GetConvertedInfo(path);
        QVERIFY(back);
        QCOMPARE(back->convertedPath, path);
        QCOMPARE(back->imgPath, info.imgPath);
        QCOMPARE(back->resolution, info.resolution);
        QCOMPARE(back->time, info.time);
        QCOMPARE(back->size, info.size);
        QCOMPARE(back->extend, info.extend);
        QCOMPARE(back->artist, info.artist);
        QCOMPARE(back->format, info.format);
        QVERIFY(back->title.isEmpty());
        // The lookup treats both kinds of separator alike, so a path with backslashes finds the
        // record saved with forward slashes.
        QString windows = path;
        windows.replace('/', '\\');
        QVERIFY(QVideoSettingXml::GetConvertedInfo(windows));
        QVERIFY(!QVideoSettingXml::GetConvertedInfo(m_dir.filePath("other.mp4")));

        // A second save of the same path updates its one item.
        info.size = "13 MB";
        QVideoSettingXml::SaveConvertedInfo(info);
        QCOMPARE(root(QVideoSettingXml::convertedFilePath()).elementsByTagName("Path_item").size(), 1);
        QCOMPARE(QVideoSettingXml::GetConvertedInfo(path)->size, QString("13 MB"));

        // Fields only the history lister reads, written as another writer would.
        QDomDocument d;
        d.setContent(read(QVideoSettingXml::convertedFilePath()));
        // The only item in the store is the root's first child, and the record's attributes sit on
        // that item's own first child element.
        QDomElement details = d.documentElement().firstChildElement().firstChildElement();
        details.setAttribute("New_file", "Y");
        details.setAttribute("Video_file", "Y");
        details.setAttribute("preferencePath_", "C:\\Users\\me");
        details.setAttribute("Genre_", "Pop");
        write(QVideoSettingXml::convertedFilePath(), d.toByteArray());
        // Only the path used as the key is normalized; the stored value comes back with its
        // backslashes intact.
        QCOMPARE(QVideoSettingXml::getPreferencePath(windows), QString("C:\\Users\\me"));
        QCOMPARE(QVideoSettingXml::getPreferencePath("/elsewhere"), QString());

        QList<convertedInfo> list;
        QVideoSettingXml::analysisConvertedInfo(list);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().convertedPath, path);
        QVERIFY(list.first().newFile);
        QVERIFY(list.first().videoFile);
        QCOMPARE(list.first().genre, QString("Pop"));
        QCOMPARE(list.first().artist, QString::fromUtf8("Björk"));
        list.clear();
        // Listing uses up the New_file mark: the first pass reports the file as new and the second
        // does not. The list is cleared by hand, so the check does not depend on whether the
        // function empties it.
        QVideoSettingXml::analysisConvertedInfo(list);
        QVERIFY(!list.first().newFile);
    }

    void qualityType()
    {
        // No file: the default, and nothing is created.
        QCOMPARE(QVideoSettingXml::GetQualityType("4000", 3), 3);
        QVERIFY(!QFile::exists(QVideoSettingXml::formatFilePath()));
        // Unlike the getter, the setter creates the file and the entry when they are missing. The
        // next read passes 0 as default, so the 2 it returns can only be the stored value.
        QVideoSettingXml::SetQualityType("4000", 2);
        QCOMPARE(QVideoSettingXml::GetQualityType("4000", 0), 2);
        // Another id: appended with the default.
        QCOMPARE(QVideoSettingXml::GetQualityType("4001", 0), 0);
        QCOMPARE(root(QVideoSettingXml::formatFilePath()).elementsByTagName("FORMAT_").size(), 2);
        // The default is now 5, yet 0 comes back, because the earlier read stored its own default
        // for this id. A getter thus adds an entry once the file exists, but not when there is no
        // file.
        QCOMPARE(QVideoSettingXml::GetQualityType("4001", 5), 0);
        // An element without the attribute reads as 1; a saved custom set is kept.
        write(QVideoSettingXml::formatFilePath(),
            "<ROOTITEM><FORMAT_ Format_ID=\"4002\"><Format_Custom OnlyAudio=\"N\" "
            "V_Encoder=\"H264\"/></FORMAT_>"
            "</ROOTITEM>");
        QCOMPARE(QVideoSettingXml::GetQualityType("4002", 7), 1);
        // The element gains its quality attribute in place. Replacing the whole element would lose
        // the Format_Custom child that the last check reads.
        QVideoSettingXml::SetQualityType("4002", 0);
        QCOMPARE(QVideoSettingXml::GetQualityType("4002", 7), 0);
        QCOMPARE(QVideoSettingXml::GetDefaultFormat("4002")->V_Encoder, QString("H264"));
    }

    // A history file that does not parse is handled as the other settings files are: kept beside
    // itself and replaced by an empty store.
    void unparseableHistory()
    {
        // The text breaks off inside a tag, so no parser can accept it. Reading must still give an
        // empty list, and a later write must land in a working store.
        write(QVideoSettingXml::convertedFilePath(), "<ROOTITEM><Path_item");
        QVERIFY(QVideoSettingXml::GetConvertedPath().isEmpty());
        const QString path = touch("after.mp4");
        QVideoSettingXml::SetConvertedPath(path);
        QCOMPARE(QVideoSettingXml::GetConvertedPath(), QStringList({ path }));
        QVERIFY(QFile::exists(QVideoSettingXml::convertedFilePath() + ".bad"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(tst_QVideoSettingXmlStores)
#include "tst_QVideoSettingXmlStores.moc"
