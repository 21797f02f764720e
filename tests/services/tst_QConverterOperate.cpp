/*
 * Checks how an output folder and numbered file names are derived from a source name, with a fresh
 * temporary root for each check. The converter is used through static members alone, so what one
 * check sets is still there in the next, and init() sets the root path and the output format again
 * each time. A check names a source with setAdjustFileName(), which reserves a folder, and then
 * asks getConvertPath() for a file in it. The extension depends on the shared AttributeSetting
 * object, so that has to be filled before a path is requested.
 */
#include "AttributeSetting.h"
#include "QConverterOperate.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

class tst_QConverterOperate : public QObject
{
    Q_OBJECT

    QTemporaryDir* m_root = nullptr;

    // The trailing slash is part of the contract here, because the expected paths are built by
    // plain concatenation.
    QString root() const { return m_root->path() + "/Converted/"; }
    // Creates an empty file. A failed QVERIFY returns from this helper only, so the calling check
    // is marked as failed but runs on.
    static void touch(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    static void setOutput(bool lossless, const QString& format, const QString& ext)
    {
        AttributeSetting* s = AttributeSetting::createShared();
        s->bLossless = lossless;
        s->fileFormat = format;
        s->fileExtend = ext;
    }

private slots:
    void init()
    {
        // Removing the old root also deletes its files, so folder names used by the previous check
        // or data row are free again. On the first call the pointer is null and the delete does
        // nothing.
        delete m_root;
        m_root = new QTemporaryDir();
        QVERIFY(QDir().mkpath(root()));
        QConverterOperate::setConverterPath(root());
        setOutput(false, "mp4", "mp4");
    }
    void cleanupTestCase() { delete m_root; }

    void folderNamesSkipWhatExists()
    {
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        QCOMPARE(QConverterOperate::getOutputDir(), root() + "clip/");
        QVERIFY(!QDir(root() + "clip").exists()); // only reserved so far

        // Now "clip" is a folder and "clip(1)" a plain file, so the first free name is "clip(2)".
        QVERIFY(QDir().mkpath(root() + "clip"));
        touch(root() + "clip(1)"); // a file blocks the name as well
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        QCOMPARE(QConverterOperate::getOutputDir(), root() + "clip(2)/");
    }

    void dottedNames()
    {
        // Just the last extension is cut off: "my.holiday.mov" gives "my.holiday", and the inner
        // dot stays in both the folder and the file name.
        QConverterOperate::setAdjustFileName("my.holiday.mov", "mov");
        QCOMPARE(QConverterOperate::getOutputDir(), root() + "my.holiday/");
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "my.holiday/my.holiday_1.mp4");
    }

    void extensionByMode_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("sourceExt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("encoding mp3") << false << "mp3" << "mp3" << "mkv" << "clip_1.mp3";
        QTest::newRow("lossless original") << true << "Original" << "" << "mkv" << "clip_1.mkv";
        // With a named format in lossless mode the configured "mkv" wins over the source's "mp4".
        QTest::newRow("lossless other") << true << "matroska" << "mkv" << "mp4" << "clip_1.mkv";
        // "Original" takes the source's extension in lossless mode only, so here "avi" is used and
        // not "mkv".
        QTest::newRow("original in encoding mode") << false << "Original" << "avi" << "mkv" << "clip_1.avi";
        // The source name becomes "clip." in this row, and the result must not keep the dangling
        // dot.
        QTest::newRow("original, no source ext") << true << "Original" << "" << "" << "clip_1";
    }
    void extensionByMode()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, format);
        QFETCH(QString, ext);
        QFETCH(QString, sourceExt);
        QFETCH(QString, expected);
        setOutput(lossless, format, ext);
        QConverterOperate::setAdjustFileName("clip." + sourceExt, sourceExt);
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "clip/" + expected);
        QCOMPARE(QConverterOperate::m_sOutputName, root() + "clip/" + expected);
        // The folder was merely reserved by setAdjustFileName(); asking for a path is what creates
        // it.
        QVERIFY(QDir(root() + "clip").exists());
    }

    void segmentNumbersReuseFreedNames()
    {
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            names << QConverterOperate::getConvertPath();
            // The file has to exist before the next name is requested, since a number counts as
            // taken through the file on disk.
            touch(names.last());
        }
        QCOMPARE(names, QStringList({root() + "clip/clip_1.mp4", root() + "clip/clip_2.mp4", root() + "clip/clip_3.mp4"}));
        // With number 1 free again, the lowest gap is filled first. Once it is taken, 1 to 3 are
        // in use and the next name gets 4.
        QVERIFY(QFile::remove(names.first()));
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "clip/clip_1.mp4");
        touch(root() + "clip/clip_1.mp4");
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "clip/clip_4.mp4");
    }

    void sameSourceKeepsFolderUntilReopened()
    {
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        touch(QConverterOperate::getConvertPath());
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "clip/clip_2.mp4");
        // Naming the same source again starts a new search, and "clip" now exists on disk, so the
        // folder becomes "clip(1)".
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        QCOMPARE(QConverterOperate::getOutputDir(), root() + "clip(1)/");
    }

    void rootChangeMovesFolder()
    {
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        const QString other = m_root->path() + "/Other/";
        // The new root already has a "clip" folder, so the name has to be searched for again there
        // and not just moved over.
        QVERIFY(QDir().mkpath(other + "clip"));
        QConverterOperate::setConverterPath(other);
        QConverterOperate::updateAdjustFileName();
        QCOMPARE(QConverterOperate::getOutputDir(), other + "clip(1)/");
    }

    void emptySourceIsRefused()
    {
        QConverterOperate::setAdjustFileName("", "mp4");
        QCOMPARE(QConverterOperate::getOutputDir(), QString());
        QCOMPARE(QConverterOperate::getConvertPath(), QString());
        QVERIFY(QConverterOperate::m_sOutputName.isEmpty());
    }

    void slashesAreFolded()
    {
        QConverterOperate::setConverterPath(m_root->path() + "//Converted//");
        QConverterOperate::setAdjustFileName("clip.mp4", "mp4");
        QCOMPARE(QConverterOperate::getConvertPath(), root() + "clip/clip_1.mp4");
    }

    void languageCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("English") << "English" << 0;
        QTest::newRow("Chinese") << "Chinese" << 1;
        QTest::newRow("German") << "German" << 2;
        QTest::newRow("French") << "French" << 3;
        QTest::newRow("Japanese") << "Japanese" << 4;
        // Names are matched with their case, and an unknown or empty name falls back to 0, the
        // code of English.
        QTest::newRow("lower case") << "german" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void languageCodes()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        // Starts from code 4, so a row that expects 0 proves that the value was written and not
        // merely left at 0.
        QConverterOperate::setLanguageType("Japanese");
        QConverterOperate::setLanguageType(name);
        QCOMPARE(QConverterOperate::getLanguageType(), code);
    }
};

QTEST_GUILESS_MAIN(tst_QConverterOperate)
#include "tst_QConverterOperate.moc"
