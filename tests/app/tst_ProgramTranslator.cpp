// The program's translation alone, on the built language files: installed once in the application, a
// missing file keeping the current one, stepping aside for a dialog's preview and back, gone with its
// keeper; and the file of the stored language. The main window's language walks are in
// tst_MainWindowMenus.
#include "ProgramTranslator.h"

#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <QtTest/QTest>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString languageFile(const char* name)
{
    return QIAnyUtil::getResourcePath() + QStringLiteral("/Language/") + QLatin1String(name);
}

QString missingFile()
{
    return QDir::homePath() + QStringLiteral("/nowhere/FreeSnipwell_xx.qm");
}

} // namespace

class tst_ProgramTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installAndReplace();
    void stepAsideAndBack();
    void storedLanguageFile_data();
    void storedLanguageFile();
};

void tst_ProgramTranslator::initTestCase()
{
    TestEnv::isolateHome();
    QVERIFY2(QFileInfo::exists(languageFile("FreeSnipwell_de.qm")), "the language files are not built");
    QCOMPARE(translated("Home"), QString("Home"));
}

void tst_ProgramTranslator::installAndReplace()
{
    {
        ProgramTranslator translation;
        QVERIFY(!translation.install(missingFile()));
        QVERIFY(!translation.current());
        QCOMPARE(translated("Home"), QString("Home"));

        QVERIFY(translation.install(languageFile("FreeSnipwell_de.qm")));
        QCOMPARE(translated("Home"), QString("Startseite"));
        QTranslator* german = translation.current();
        QVERIFY(german);

        // A missing file keeps the current one, still installed.
        QVERIFY(!translation.install(missingFile()));
        QCOMPARE(translation.current(), german);
        QCOMPARE(translated("Home"), QString("Startseite"));

        // Another language takes its place; the first has left the application.
        QVERIFY(translation.install(languageFile("FreeSnipwell_fr.qm")));
        QCOMPARE(translated("Home"), QString("Accueil"));
        translation.stepAside();
        QCOMPARE(translated("Home"), QString("Home"));
        translation.reinstall();
    }
    // Gone with its keeper.
    QCOMPARE(translated("Home"), QString("Home"));
}

void tst_ProgramTranslator::stepAsideAndBack()
{
    // With no translation both do nothing.
    ProgramTranslator none;
    none.stepAside();
    none.reinstall();
    QCOMPARE(translated("Home"), QString("Home"));

    ProgramTranslator translation;
    QVERIFY(translation.install(languageFile("FreeSnipwell_de.qm")));
    translation.stepAside();
    QCOMPARE(translated("Home"), QString("Home"));
    // A dialog's own translator is what shows meanwhile.
    QTranslator preview;
    QVERIFY(preview.load(languageFile("FreeSnipwell_fr.qm")));
    QCoreApplication::installTranslator(&preview);
    QCOMPARE(translated("Home"), QString("Accueil"));
    QCoreApplication::removeTranslator(&preview);

    translation.reinstall();
    QCOMPARE(translated("Home"), QString("Startseite"));
    // Put back however often: listed once, so one step aside takes it out.
    translation.reinstall();
    translation.reinstall();
    translation.stepAside();
    QCOMPARE(translated("Home"), QString("Home"));
}

void tst_ProgramTranslator::storedLanguageFile_data()
{
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");

    QTest::newRow("nothing stored: English") << QString() << "FreeSnipwell_en.qm" << 0;
    QTest::newRow("English") << "English"
                             << "FreeSnipwell_en.qm" << 0;
    QTest::newRow("German") << "Deutsch"
                            << "FreeSnipwell_de.qm" << 2;
    QTest::newRow("French") << QString::fromUtf8("Français") << "FreeSnipwell_fr.qm"
                            << int(QConverterOperate::kLanguageFrench);
    QTest::newRow("Chinese") << QString::fromUtf8("简体中文") << "FreeSnipwell_zh_CN.qm" << 1;
    // A name the list does not know names no file: the language folder itself, which holds no
    // translation.
    QTest::newRow("unknown") << "Klingon"
                             << "" << 0;
}

void tst_ProgramTranslator::storedLanguageFile()
{
    QFETCH(QString, stored);
    QFETCH(QString, file);
    QFETCH(int, type);

    TestEnv::isolateHome();
    if (!stored.isEmpty())
        QVideoSettingXml::SetItemValue(
            QStringLiteral("Language_item"), QStringLiteral("Language_Name"), stored);
    QConverterOperate::setLanguageType(QStringLiteral("Japanese"));
    QCOMPARE(ProgramTranslator::storedLanguageFile(),
        QIAnyUtil::getResourcePath() + QStringLiteral("/Language/") + file);
    QCOMPARE(QConverterOperate::getLanguageType(), type);
}

QTEST_MAIN(tst_ProgramTranslator)
#include "tst_ProgramTranslator.moc"
