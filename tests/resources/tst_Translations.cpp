/*
 * Checks the translations at both ends: the compiled .qm files next to the test program and the
 * .ts sources in the source tree. Two tests load .qm files through QTranslator, one for the files
 * named in Language.xml and one for a table of expected texts. The other two parse .ts files as
 * XML: one looks for untranslated entries and differing placeholders, the other runs lupdate over
 * the code and compares sets of messages. The tests share no state and read their files anew, so
 * they can run in any order.
 */
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest/QTest>

// The translations the build compiles into the resource folder, and their sources in the repository:
// each language of the list loads, key texts of each window come out in the language, and no text
// of the code is left without a translation.
namespace {

// Built from the program's own folder rather than the working directory, so the tests can be
// started from anywhere.
QString resourceDir()
{
    return QCoreApplication::applicationDirPath() + "/../Resources/Language";
}

QString sourceFile(const QString& language)
{
    return TestEnv::sourceDir() + "/resources/Language/FreeSnipwell_" + language + ".ts";
}

// The language files named by the list the Preferences dialog offers.
QStringList listedFiles()
{
    QFile file(resourceDir() + "/Language.xml");
    // An unreadable list gives an empty result, which listedFilesLoad turns into a failure through
    // its count.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("LANGUAGE"))
            files << xml.attributes().value("Language_File").toString();
    }
    return files;
}

// Takes each % followed by one digit, keeps repeats and sorts them, so two texts match whatever
// the order of their placeholders. "%2 of %1" and "%1: %2" both give %1, %2, while a text using %1
// twice differs from one using it once.
QStringList placeholders(const QString& text)
{
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

// Every message of a translation source, as "context/source/comment".
QSet<QString> messagesOf(const QString& path, QString* error)
{
    QFile file(path);
    // The error string is written only on failure, so a caller can pass the same one through
    // several calls and test it after each.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return {};
    }
    QSet<QString> messages;
    QXmlStreamReader xml(&file);
    // The context holds for all messages up to the next name element, while source and comment are
    // cleared at each message, so one without a comment does not inherit the last one.
    QString context;
    QString source;
    QString comment;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                source.clear(), comment.clear();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                comment = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // The key is put together when the message closes, since the comment element follows
            // the source. Start in QVideoCutDlg without a comment becomes "QVideoCutDlg/Start/".
            messages.insert(context + "/" + source + "/" + comment);
        }
    }
    // The loop ends on a parse error as well as at the end of the document, and only this check
    // tells them apart. Messages read before the error are still returned.
    if (xml.hasError())
        *error = path + ": " + xml.errorString();
    return messages;
}

// The LUPDATE variable wins, then a program found on the PATH, then a fixed path that is returned
// without checking that it exists. An empty variable counts as unset.
QString lupdate()
{
    const QString fromEnvironment = QString::fromLocal8Bit(qgetenv("LUPDATE"));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString onPath = QStandardPaths::findExecutable("lupdate");
    return onPath.isEmpty() ? QStringLiteral("/usr/lib/qt5/bin/lupdate") : onPath;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which runs once for each
// row. QFETCH finds a column by its name and type, so both slots must agree on them.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void listedFilesLoad()
    {
        const QStringList files = listedFiles();
        // The exact count also keeps an empty list from passing because the loop had nothing to
        // check. A language added to Language.xml needs this number changed.
        QCOMPARE(files.size(), 5);
        for (const QString& name : files) {
            QTranslator translator;
            QVERIFY2(translator.load(resourceDir() + "/" + name), qPrintable(name));
            // English shows the source texts, so only it may come out empty.
            if (name != QLatin1String("FreeSnipwell_en.qm"))
                QVERIFY2(!translator.isEmpty(), qPrintable(name));
        }
    }

    // Each row looks up one source text in one context of one language. An empty expected text
    // stands for a lookup that finds nothing, as QCOMPARE treats null and empty strings as equal.
    void keyTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // English keeps the source text: nothing comes from its file.
        QTest::newRow("en menu") << "en"
                                 << "QObject"
                                 << "Help" << QString();
        // Help in QObject is looked up in all five languages, so a file that holds the texts of
        // another language fails.
        QTest::newRow("de menu") << "de"
                                 << "QObject"
                                 << "Help"
                                 << "Hilfe";
        QTest::newRow("de cut bar") << "de"
                                    << "QVideoCutDlg"
                                    << "Open File"
                                    << "Datei öffnen";
        QTest::newRow("de segment row") << "de"
                                        << "QVideoConvertItem"
                                        << "Delete"
                                        << "Löschen";
        QTest::newRow("de general page") << "de"
                                         << "GeneralWidget"
                                         << "Language"
                                         << "Sprache";
        QTest::newRow("de convert page") << "de"
                                         << "ConvertWidget"
                                         << "Turn Off Computer"
                                         << "Computer ausschalten";
        QTest::newRow("de import") << "de"
                                   << "QLoadingDlg"
                                   << "Adding File:"
                                   << "Datei wird hinzugefügt:";
        QTest::newRow("de close question") << "de"
                                           << "QShowCloseDlg"
                                           << "Minimize to Notification Area"
                                           << "In den Infobereich minimieren";
        QTest::newRow("de chooser") << "de"
                                    << "QObject"
                                    << "High Quality"
                                    << "Hohe Qualität";
        QTest::newRow("de track name") << "de"
                                       << "QObject"
                                       << "No Subtitle"
                                       << "Keine Untertitel";
        QTest::newRow("fr menu") << "fr"
                                 << "QObject"
                                 << "Help"
                                 << "Aide";
        QTest::newRow("fr cut bar") << "fr"
                                    << "QVideoCutDlg"
                                    << "Start"
                                    << "Démarrer";
        // The French word equals the source, yet the row still proves that the entry exists: a
        // missing one would come back empty, not as "Version".
        QTest::newRow("fr about") << "fr"
                                  << "QAboutDlg"
                                  << "Version"
                                  << "Version";
        QTest::newRow("zh menu") << "zh_CN"
                                 << "QObject"
                                 << "Help" << QString::fromUtf8("帮助");
        // The context picks the entry, not the row name: this cut bar text is found under QObject,
        // while the de, fr and ja cut bar rows use QVideoCutDlg.
        QTest::newRow("zh cut bar") << "zh_CN"
                                    << "QObject"
                                    << "Play" << QString::fromUtf8("播放");
        QTest::newRow("zh chooser") << "zh_CN"
                                    << "FormatWidget"
                                    << "Preset:" << QString::fromUtf8("预设:");
        QTest::newRow("ja menu") << "ja"
                                 << "QObject"
                                 << "Help" << QString::fromUtf8("ヘルプ");
        QTest::newRow("ja cut bar") << "ja"
                                    << "QVideoCutDlg"
                                    << "Play Segment" << QString::fromUtf8("セグメントを再生");
        QTest::newRow("ja preferences") << "ja"
                                        << "QObject"
                                        << "General" << QString::fromUtf8("一般");
        QTest::newRow("de snapshot settings") << "de"
                                              << "QCaptureSettingDlg"
                                              << "Snapshot Setting"
                                              << "Schnappschuss-Einstellungen";
        QTest::newRow("ja snapshot folder") << "ja"
                                            << "QCaptureSettingDlg"
                                            << "Save to:" << QString::fromUtf8("保存先:");
        // Qt's own dialogs come with each file: its file, colour, font and message boxes follow the
        // language the program installs.
        QTest::newRow("en Qt file dialog") << "en"
                                           << "QFileDialog"
                                           << "Look in:" << QString();
        QTest::newRow("de Qt file dialog") << "de"
                                           << "QFileDialog"
                                           << "Look in:"
                                           << "Suchen in:";
        QTest::newRow("fr Qt font dialog") << "fr"
                                           << "QFontDialog"
                                           << "Select Font"
                                           << "Choisir une police";
        // The ampersand marks the shortcut key and belongs to the source text, so the lookup fails
        // without it.
        QTest::newRow("ja Qt colour dialog") << "ja"
                                             << "QColorDialog"
                                             << "&Basic colors" << QString::fromUtf8("基本カラー(&B)");
        QTest::newRow("zh Qt buttons") << "zh_CN"
                                       << "QPlatformTheme"
                                       << "Cancel" << QString::fromUtf8("取消");
        // A mark of the player strip means the same in every language.
        QTest::newRow("ja player mark") << "ja"
                                        << "QVideoPlayDlg"
                                        << "||"
                                        << "||";
    }

    void keyTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // The translator is asked directly and never installed. Unlike tr(), it does not fall back
        // to the source text, so a missing entry shows up as an empty string.
        QTranslator translator;
        QVERIFY(translator.load(resourceDir() + "/FreeSnipwell_" + language + ".qm"));
        QCOMPARE(translator.translate(context.toLatin1(), source.toUtf8()), expected);
    }

    // A text added to the code after the last translation shows up here as unfinished.
    void sourcesFinished_data()
    {
        // English has no row here, as keyTexts expects its file to give no translation.
        QTest::addColumn<QString>("language");
        for (const char* language : { "de", "fr", "zh_CN", "ja" })
            QTest::newRow(language) << language;
    }

    void sourcesFinished()
    {
        QFETCH(QString, language);
        QFile file(sourceFile(language));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        // Only the latest context and source are remembered, so a translation is paired with the
        // source read just before it. This relies on the source element coming first in each
        // message.
        QString context;
        QString source;
        int messages = 0;
        // Faults are gathered and reported together, so one run lists all the texts of a language
        // that need work.
        QStringList faults;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                // The attribute must be read before readElementText(), which moves the reader on
                // to the end element, where there are no attributes.
                const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
                // Only plain text is accepted: a child element, such as the numerusform of a
                // plural entry, raises a reader error that ends the loop and fails the hasError()
                // check.
                const QString text = xml.readElementText();
                if (unfinished || text.isEmpty())
                    faults << context + "/" + source + ": not translated";
                else if (placeholders(text) != placeholders(source))
                    faults << context + "/" + source + ": placeholders differ";
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // A well-formed file without a single translation would otherwise pass with no faults.
        QVERIFY(messages > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }


    // The texts of the code as lupdate reads them today, the way scripts/update-translations does, are
    // all in every committed source: a text added without running the script fails here.
    void sourcesCoverCode()
    {
        // The folder and the fresh file in it are removed when the slot returns, also when a
        // failed check returns early.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath("fresh.ts");
        // The keys from messagesOf hold no file or line, so the locations can be left out.
        QStringList args = { "-silent", "-locations", "none", "-no-obsolete", "-extensions", "cpp,h,ui" };
        // A folder that does not exist is skipped. A new top-level source folder must be added
        // here, or its texts go unchecked.
        for (const char* folder : { "app", "dialogs", "edit", "engine", "formats", "widgets", "media" }) {
            const QString path = TestEnv::sourceDir() + "/" + folder;
            if (QFileInfo(path).isDir())
                args << path;
        }
        args << "-ts" << fresh;
        // Starting at -1 keeps a run that never sets the code from passing as a success.
        int exitCode = -1;
        TestEnv::run(lupdate(), args, &exitCode);
        QCOMPARE(exitCode, 0);
        QString error;
        const QSet<QString> code = messagesOf(fresh, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Guards against a run that succeeds but reads next to nothing: subtracting from an empty
        // set leaves nothing missing, and each language would pass.
        QVERIFY(code.size() > 100);
        // English is included here, because its source must list the texts even though they need
        // no translation.
        for (const char* language : { "en", "de", "fr", "zh_CN", "ja" }) {
            const QSet<QString> committed = messagesOf(sourceFile(language), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The difference goes one way: a committed entry that the code no longer uses is not
            // reported. Sorting gives a stable message, as a QSet has no fixed order.
            QStringList missing = (code - committed).values();
            missing.sort();
            QVERIFY2(missing.isEmpty(),
                qPrintable(QString("%1 lacks:\n%2").arg(language, missing.join('\n'))));
        }
    }
};

// No test opens a window, so a QCoreApplication is enough; applicationDirPath() in resourceDir()
// needs at least that.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_Translations.moc"
