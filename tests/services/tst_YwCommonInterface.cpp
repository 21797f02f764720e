/*
 * Covers the helpers of YwCommonInterface: the property list written at first start, UTF-8 to
 * UTF-32 conversion, path and folder helpers, and the shut-down hook, along with a QPropertyList
 * round trip. The shut-down and sleep actions are static and shared by the whole run, so both are
 * replaced by failing stubs before the first test, and a test that installs its own must put the
 * stub back.
 */
#include "QPropertyList.h"
#include "TestEnv.h"
#include "YwCommonInterface.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest/QTest>

#include <cstring>

class tst_YwCommonInterface : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        // Nothing in a test may ever power the machine off.
        YwCommonInterface::setShutdownAction([] { QFAIL("unexpected shut-down"); });
        // QFAIL in a lambda records the failure and leaves only the lambda, so the calling test
        // runs on but is still marked as failed.
        YwCommonInterface::setSleepAction([] { QFAIL("unexpected sleep"); });
    }

    void firstStartWritesKeysOnce()
    {
        const QString path = YwCommonInterface::getAppInfoFile();
        // A leftover file would make isNeedInitInfoFile return false, so the first start is forced
        // by removing it.
        QFile::remove(path);
        QVERIFY(YwCommonInterface::isNeedInitInfoFile());
        YwCommonInterface::InitInfoToFile(path.toUtf8().constData());
        QVERIFY(!YwCommonInterface::isNeedInitInfoFile());

        // Read back with Python's plistlib, an independent reader.
        const QByteArray xml = read(path);
        // Starting at -1 means that a process which never ran cannot pass for exit code 0.
        int exitCode = -1;
        const QByteArray json = TestEnv::run("python3",
            {"-c", "import json,plistlib,sys; print(json.dumps(plistlib.load(open(sys.argv[1],'rb'))))", path}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QVariantMap keys = QJsonDocument::fromJson(json).object().toVariantMap();
        // The exact count catches surplus keys, which the checks on single keys below would not.
        QCOMPARE(keys.size(), 8);
        QCOMPARE(keys.value("CFBundleVersion").toString(), QString("2.2.0.42"));
        QCOMPARE(keys.value("CFBundleShortVersionString").toString(), QString("2.2.0"));
        QVERIFY(keys.value("SUFeedURL").toString().startsWith("https://"));
        QVERIFY(keys.value("SUFeedURL").toString().endsWith("/api/product/version?pid=503&ver=2.2.0.42"));
        QCOMPARE(keys.value("CFBundleDisplayName").toString(), QString("Marloven Free Snipwell"));
        QCOMPARE(keys.value("CFBundleIdentifier").toString(), QString("com.Marloven.MarlovenFreeSnipwell"));
        QCOMPARE(keys.value("SUPublicDSAKeyFile").toString(), QString("DSAKeyFile.pem"));
        // The type is checked as well because toBool would also accept the text "true"; the list
        // has to hold a real boolean.
        QCOMPARE(keys.value("SUEnableSystemProfiling").userType(), int(QMetaType::Bool));
        QVERIFY(keys.value("SUEnableSystemProfiling").toBool());
        QVERIFY(keys.value("NSAppTransportSecurity").toMap().value("NSAllowsArbitraryLoads").toBool());
        QCOMPARE(YwCommonInterface::getAppVersion(), QString("2.2.0"));

        YwCommonInterface::InitInfoToFile(path.toUtf8().constData());
        QCOMPARE(read(path), xml);
    }

    void existingListsAreRespected()
    {
        QTemporaryDir dir;
        // This list already has CFBundleShortVersionString, so it is left untouched even though
        // its 9.9 is a different version and the other keys are absent.
        const QString marked = dir.filePath("marked.plist");
        const QByteArray markedBytes = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                       "<key>CFBundleShortVersionString</key><string>9.9</string></dict></plist>";
        write(marked, markedBytes);
        YwCommonInterface::InitInfoToFile(marked.toUtf8().constData());
        QCOMPARE(read(marked), markedBytes);

        const QString broken = dir.filePath("broken.plist");
        // A list that cannot be parsed cannot be merged with new keys, so its bytes must stay as
        // they are instead of being overwritten.
        write(broken, "<plist><dict><key>x</key>");
        YwCommonInterface::InitInfoToFile(broken.toUtf8().constData());
        QCOMPARE(read(broken), QByteArray("<plist><dict><key>x</key>"));

        // Keys of someone else survive the first-start write.
        const QString other = dir.filePath("other.plist");
        write(other, "<plist version=\"1.0\"><dict><key>Custom</key><integer>42</integer>"
                     "<key>CFBundleVersion</key><string>old</string></dict></plist>");
        // Without CFBundleShortVersionString the list counts as not yet filled: CFBundleVersion
        // changes from "old" to the current version, while the unrelated Custom key stays.
        YwCommonInterface::InitInfoToFile(other.toUtf8().constData());
        QVariant value;
        QVERIFY(QPropertyList::load(other, value));
        QCOMPARE(value.toMap().value("Custom").toLongLong(), 42LL);
        QCOMPARE(value.toMap().value("CFBundleVersion").toString(), QString("2.2.0.42"));

        // A null path must simply return; there is nothing to compare afterwards.
        YwCommonInterface::InitInfoToFile(nullptr);
    }

    void propertyListRoundTrip()
    {
        QVariantMap map;
        map["text"] = QString::fromUtf8("a & <b> ü");
        map["yes"] = true;
        map["no"] = false;
        map["int"] = qlonglong(-7);
        map["real"] = 2.5;
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        map["data"] = QByteArray("\x00\x01\xff", 3);
        map["list"] = QVariantList{QString("x"), qlonglong(1)};
        // Property list dates are UTC with whole seconds, so a value with milliseconds would not
        // come back equal.
        map["date"] = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
        QVariant back;
        QVERIFY(QPropertyList::parse(QPropertyList::serialize(map), back));
        QCOMPARE(back.toMap(), map);
    }

    void utf32Conversion()
    {
        auto abc = YwCommonInterface::ConvertCharToUtft32("abc");
        QVERIFY(abc);
        // 16 bytes are three letters and the terminator at 4 bytes each, which relies on a 4-byte
        // wchar_t.
        QCOMPARE(std::memcmp(abc.get(), L"abc", 16), 0);

        // The characters take 2, 3 and 4 bytes. The last, f0 9f 8e ac, gives 0x1f000 + 0x380 +
        // 0x2c = 0x1f3ac and must fill one element, not a surrogate pair, so the terminator is at
        // index 3.
        const char* mixed = "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x8e\xac"; // é, 日, 🎬
        auto wide = YwCommonInterface::ConvertCharToUtft32(mixed);
        QVERIFY(wide);
        QCOMPARE(uint(wide[0]), 0xe9u);
        QCOMPARE(uint(wide[1]), 0x65e5u);
        QCOMPARE(uint(wide[2]), 0x1f3acu);
        QCOMPARE(uint(wide[3]), 0u);

        // Empty input is valid and gives a buffer holding just the terminator, whereas null or
        // malformed input gives no buffer.
        auto empty = YwCommonInterface::ConvertCharToUtft32("");
        QVERIFY(empty);
        QCOMPARE(uint(empty[0]), 0u);

        QVERIFY(!YwCommonInterface::ConvertCharToUtft32(nullptr));
        // One bad byte or a sequence cut short rejects the whole string; no partial result or
        // replacement character is returned.
        QVERIFY(!YwCommonInterface::ConvertCharToUtft32("bad \xff byte"));
        QVERIFY(!YwCommonInterface::ConvertCharToUtft32("cut \xe6\x97"));
        QVERIFY(!YwCommonInterface::ConvertCharToUtft32("\xc0\xaf")); // overlong "/"
    }

    void shutDownUsesTheReplaceableAction()
    {
        int calls = 0;
        YwCommonInterface::setShutdownAction([&calls] { ++calls; });
        YwCommonInterface::shutdownComputer();
        QCOMPARE(calls, 1);
        // The lambda above holds a reference to the local counter, so it must be replaced before
        // this function returns.
        YwCommonInterface::setShutdownAction([] { QFAIL("unexpected shut-down"); });
    }

    void smallHelpers()
    {
        // Unescaped, the input is C:\a//b\\c: backslashes become slashes and each run shrinks to
        // one.
        QCOMPARE(YwCommonInterface::normalizeSeparators("C:\\a//b\\\\c"), QString("C:/a/b/c"));
        QTemporaryDir dir;
        QVERIFY(YwCommonInterface::isWritableDir(dir.path()));
        QVERIFY(!YwCommonInterface::isWritableDir(dir.filePath("missing")));
        // The two bytes must be read as UTF-8 and give one character; as Latin-1 they would give
        // two.
        QCOMPARE(YwCommonInterface::charToQString("\xc3\xa9"), QString::fromUtf8("é"));
        QVERIFY(YwCommonInterface::getSystemTime() > 0);
    }
};

QTEST_GUILESS_MAIN(tst_YwCommonInterface)
#include "tst_YwCommonInterface.moc"
