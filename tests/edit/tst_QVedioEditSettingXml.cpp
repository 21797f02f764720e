/*
 * Tests the snapshot settings and their dialog from outside: the file is seeded as raw bytes and
 * read back with QXmlStreamReader, so the store's reading and writing cannot merely agree with
 * each other. The shared state is the one file at filePath(), which init removes before each test
 * row. Getters write as well: a missing value is answered with its default and stored, so merely
 * opening the dialog creates the file. Dialog tests find the controls by object name, click them,
 * then check the dialog's result and the file.
 */
#include "ProductInfo.h"
#include "QCaptureSettingDlg.h"
#include "QIAnyUtil.h"
#include "QVedioEditSettingXml.h"
#include "TestEnv.h"

#include <QYWBaseButton.h>
#include <QYWComboBox.h>
#include <QYWLineEdit.h>

#include <QProjectConfig.h>
#include <QYWProjectPath.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <functional>

// The snapshot settings file, read back with a reader of its own, and the dialog that edits it, driven
// by mouse.
namespace {

// A missing file, one that cannot be opened and an empty one all come back as an empty array, so a
// test that needs a file has to check for content.
QByteArray fileBytes()
{
    QFile file(QVedioEditSettingXml::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves with a bare return; a failure here is recorded, but the
// calling test goes on. The file closes at the end of the scope, so the bytes are written before
// the settings code reads them. The folder must already exist.
void writeFile(const QByteArray& bytes)
{
    QFile file(QVedioEditSettingXml::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
};

// Children of the document element, in order.
QList<Element> storedElements()
{
    QXmlStreamReader xml(fileBytes());
    QList<Element> list;
    // Counts the open elements: the document element is 1, its children 2, and deeper ones are not
    // listed. For <ROOTITEM><Other/></ROOTITEM> it runs 1, 2, 1, 0, since a self-closing tag gives
    // both a start and an end.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 2)
                list << Element{ xml.name().toString(), xml.attributes() };
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // After a parse error even the elements already read are dropped, so a half-written file does
    // not look like stored values. Callers check the size or count on a good file before they use
    // first().
    return xml.hasError() ? QList<Element>() : list;
}

// The closing slash is part of the expected value, because the tests compare folders as text.
QString defaultFolder()
{
    return QYWProjectPath::getDocumentPath(QString(), QString()) + "/Converted/Screenshots/";
}

} // namespace

class tst_QVedioEditSettingXml : public QObject
{
    Q_OBJECT

    // Runs the dialog's folder chooser from its button and hands the open chooser to the action.
    static void withChooser(QCaptureSettingDlg& dialog, const std::function<void(QFileDialog*)>& action)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Null while no file dialog is open, in which case the next tick tries again.
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser || seen)
                return;
            // Set before the action runs, because closing the chooser can process events and let
            // the timer fire again; the action would then run twice.
            seen = true;
            action(chooser);
        });
        // Must start before the click. The chooser is modal and the click does not return while it
        // is open, so the timer fires from the chooser's own event loop. The action has to close
        // the chooser for the test to go on.
        poll.start(20);
        auto* open = dialog.findChild<QYWBaseButton*>("m_btnOpen");
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QVERIFY(seen);
    }

private slots:
    void initTestCase()
    {
        // Comes before the first path is computed, so that the files removed and written by the
        // tests lie under the test home; fileInAppDataFolder checks that for the settings file.
        TestEnv::isolateHome();
        // The project as the application sets it up: the product's name, no version.
        QProjectConfig::getProjectConfig()->setProjectName(QLatin1String(ProductInfo::kProductTitle));
        QProjectConfig::getProjectConfig()->setProjectVersionName(QString());
    }

    void init()
    {
        // The path can hold a file or, after unreadableGivesDefaults, a folder. QFile::remove
        // deals with the first and removeRecursively with the second.
        QFile::remove(QVedioEditSettingXml::filePath());
        QDir(QVedioEditSettingXml::filePath()).removeRecursively();
    }

    void fileInAppDataFolder()
    {
        QCOMPARE(QFileInfo(QVedioEditSettingXml::filePath()).absolutePath(), QIAnyUtil::getAppDataPath());
        QCOMPARE(QFileInfo(QVedioEditSettingXml::filePath()).fileName(), QStringLiteral("VedioEditDefaultSetting.xml"));
        QVERIFY(QVedioEditSettingXml::filePath().startsWith(TestEnv::home()));
    }

    // First use: each read stores its default on the one Screenshots element, and the folder is made.
    void firstUse()
    {
        // init clears just the settings file, so the default folder of an earlier run or test has
        // to go here for its creation to show.
        QDir(defaultFolder()).removeRecursively();
        // The order of the two reads matters: this one stores the suffix alone, hence one
        // attribute, and the folder read below adds its own to the same element.
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), QStringLiteral("JPG"));
        QList<Element> list = storedElements();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().name, QStringLiteral("Screenshots"));
        QCOMPARE(list.first().attributes.size(), 1);
        QCOMPARE(list.first().attributes.value("IMG_SUFFIX").toString(), QStringLiteral("JPG"));

        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), defaultFolder());
        QVERIFY(QFileInfo(defaultFolder()).isDir());
        list = storedElements();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().attributes.value("IMG_SUFFIX").toString(), QStringLiteral("JPG"));
        QCOMPARE(list.first().attributes.value("IMG_Folder").toString(), defaultFolder());

        const QByteArray bytes = fileBytes();
        // Either quote style is accepted in the declaration, while the check after it fixes the
        // indentation at four spaces.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") || bytes.startsWith("<?xml version='1.0' encoding='UTF-8'?>"));
        QVERIFY(bytes.contains("<ROOTITEM>\n    <Screenshots"));
    }

    void storedValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("folder");
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The getter returns the stored text in its own case; the comparison with the offered
        // formats belongs to the dialog.
        QTest::newRow("lower case kept") << head + "<ROOTITEM><Screenshots IMG_SUFFIX=\"png\" IMG_Folder=\"/x/y/\"/></ROOTITEM>"
                                         << "png" << "/x/y/";
        QTest::newRow("another format kept") << head + "<ROOTITEM><Screenshots IMG_SUFFIX=\"BMP\" IMG_Folder=\"/x/\"/></ROOTITEM>"
                                             << "BMP" << "/x/";
        QTest::newRow("empty counts as missing") << head + "<ROOTITEM><Screenshots IMG_SUFFIX=\"\" IMG_Folder=\"\"/></ROOTITEM>"
                                                 << "JPG" << defaultFolder();
        // The folder comes back as stored: its existence is not required and no closing slash is
        // added. The missing suffix is filled in beside it.
        QTest::newRow("folder that does not exist") << head + "<ROOTITEM><Screenshots IMG_Folder=\"/no/such/folder\"/></ROOTITEM>"
                                                    << "JPG" << "/no/such/folder";
        QTest::newRow("any document element") << head + "<settings><Screenshots IMG_SUFFIX=\"PNG\"/></settings>"
                                              << "PNG" << defaultFolder();
        // The cut-off text contains PNG, yet JPG is expected: nothing is taken from a file that
        // does not parse.
        QTest::newRow("unparsable is rebuilt") << QByteArray("<ROOTITEM><Screenshots IMG_SUFFIX=\"PNG\"") << "JPG" << defaultFolder();
        QTest::newRow("empty file") << QByteArray() << "JPG" << defaultFolder();
    }

    void storedValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, suffix);
        QFETCH(QString, folder);
        writeFile(content);
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), suffix);
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), folder);
        // Read again from what was written.
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), suffix);
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), folder);
        // The default folder exists whatever the file names.
        QVERIFY(QFileInfo(defaultFolder()).isDir());
    }

    void otherElementsSurvive()
    {
        writeFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOTITEM><Other a=\"1\"/>"
                  "<Screenshots IMG_SUFFIX=\"PNG\"/><Screenshots IMG_SUFFIX=\"BMP\" IMG_Folder=\"/second\"/></ROOTITEM>");
        // The first Screenshots element has no folder, so the default is written there; "/second"
        // from the later element is not borrowed.
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), defaultFolder());
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("JPG"));
        // Three elements in their old order: the new suffix and the default folder are on the
        // first Screenshots element, and the second keeps BMP and its folder.
        const QList<Element> list = storedElements();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).name, QStringLiteral("Other"));
        QCOMPARE(list.at(0).attributes.value("a").toString(), QStringLiteral("1"));
        QCOMPARE(list.at(1).attributes.value("IMG_SUFFIX").toString(), QStringLiteral("JPG"));
        QCOMPARE(list.at(1).attributes.value("IMG_Folder").toString(), defaultFolder());
        QCOMPARE(list.at(2).attributes.value("IMG_SUFFIX").toString(), QStringLiteral("BMP"));
        QCOMPARE(list.at(2).attributes.value("IMG_Folder").toString(), QStringLiteral("/second"));
    }

    // A file that cannot be read gives the defaults and is left as it is.
    void unreadableGivesDefaults()
    {
        // A folder in the file's place cannot be opened, even by root.
        QVERIFY(QDir().mkpath(QVedioEditSettingXml::filePath()));
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), QStringLiteral("JPG"));
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), defaultFolder());
        // The setter reports the failure with false, whereas the getters above return defaults and
        // give no sign of it.
        QVERIFY(!QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        QVERIFY(QFileInfo(QVedioEditSettingXml::filePath()).isDir());
        QVERIFY(QDir(QVedioEditSettingXml::filePath()).isEmpty());
    }

    void setterOnMissingFileStores_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The "-" stands for writing no file, since init has already removed it. An empty array
        // could not mark this, as it would read as an empty file.
        QTest::newRow("deleted file") << QByteArray("-");
        QTest::newRow("no Screenshots element") << QByteArray("<ROOTITEM><Other/></ROOTITEM>");
        QTest::newRow("unparsable") << QByteArray("<ROOTITEM");
    }

    void setterOnMissingFileStores()
    {
        QFETCH(QByteArray, content);
        if (content != "-")
            writeFile(content);
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        // The second setter must keep what the first one stored, so both values are read after
        // both writes.
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath("/srv/shots/"));
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), QStringLiteral("PNG"));
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), QStringLiteral("/srv/shots/"));
    }

    void nonAsciiFolderRoundTrips()
    {
        const QString folder = TestEnv::home() + QString::fromUtf8("/Mes Images/スナップ ショット & <Ü>/");
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(folder));
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), folder);
        QCOMPARE(storedElements().first().attributes.value("IMG_Folder").toString(), folder);
        // The & and < need escaping in XML and come back through the reader above. This check on
        // the raw bytes shows that the Japanese text is stored as UTF-8 and not as character
        // references.
        QVERIFY(fileBytes().contains(QString::fromUtf8("スナップ ショット").toUtf8()));
    }

    void dialogLayout()
    {
        QCaptureSettingDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(360, 230));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Snapshot Setting"));
        QCOMPARE(dialog.getDlgTitle(), QStringLiteral("Snapshot Setting"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        // Positions are relative to the parent widget. The object names are part of what is
        // tested: for an unknown name findChild gives null, which is used here unchecked.
        const auto at = [&](const char* name) { return dialog.findChild<QWidget*>(name)->geometry(); };
        QCOMPARE(at("m_btnClose").topLeft(), QPoint(13, 13));
        QCOMPARE(at("m_btnMin").topLeft(), QPoint(13 + at("m_btnClose").width() + 8, 13));
        // QRect::right() is left + width - 1, so adding 1 gives the first pixel after the button,
        // and 8 is the gap.
        QCOMPARE(at("m_btnMax").topLeft(), QPoint(at("m_btnMin").right() + 1 + 8, 13));
        QCOMPARE(at("m_labFormat"), QRect(28, 63, 61, 22));
        QCOMPARE(at("m_cmbFormat"), QRect(94, 63, 100, 22));
        QCOMPARE(at("m_labPath"), QRect(28, 104, 61, 22));
        QCOMPARE(at("m_editPath"), QRect(94, 104, 200, 22));
        // 94 + 200 = 294, so the button touches the right edge of the path field.
        QCOMPARE(at("m_btnOpen").topLeft(), QPoint(294, 104));
        // The right edge is 268 + 64 = 332, which leaves 28 of the 360 pixels, the same margin the
        // labels have on the left. Cancel ends at 248, 20 pixels before this button.
        QCOMPARE(at("m_btnOk"), QRect(268, 174, 64, 28));
        QCOMPARE(at("m_btnCancel"), QRect(184, 174, 64, 28));
        QVERIFY(!dialog.findChild<QWidget*>("m_btnMin")->isEnabled());
        QVERIFY(!dialog.findChild<QWidget*>("m_btnMax")->isEnabled());
        auto* edit = dialog.findChild<QYWLineEdit*>("m_editPath");
        QCOMPARE(edit->QLineEdit::alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(edit->isReadOnly());
    }

    void dialogShowsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("PNG") << "PNG" << "PNG";
        QTest::newRow("JPG") << "JPG" << "JPG";
        // The match is case-sensitive, so "png" falls back to JPG, and OK then replaces the stored
        // "png" with it.
        QTest::newRow("lower case is no match") << "png" << "JPG";
        QTest::newRow("unknown") << "TIFF" << "JPG";
    }

    // The format shown is the stored one when it is an item; OK stores what is shown.
    void dialogShowsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVedioEditSettingXml::setCaptureImgSuffix(stored);
        QVedioEditSettingXml::setCaptrueImaPath("C:\\shots\\here/");
        QCaptureSettingDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* combo = dialog.findChild<QYWComboBox*>("m_cmbFormat");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), shown);
        // The backslashes of the stored path show as slashes, and OK writes that form back to the
        // file.
        QCOMPARE(dialog.findChild<QYWLineEdit*>("m_editPath")->text(), QStringLiteral("C:/shots/here/"));
        auto* ok = dialog.findChild<QYWBaseButton*>("m_btnOk");
        QSignalSpy closed(&dialog, &QCaptureSettingDlg::emitDlgClose);
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OK accepts without emitDlgClose; Cancel and the close button emit it once, as
        // dialogClosesWithoutWriting checks.
        QCOMPARE(closed.size(), 0);
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), shown);
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), QStringLiteral("C:/shots/here/"));
    }

    void dialogClosesWithoutWriting_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "m_btnCancel";
        QTest::newRow("close button") << "m_btnClose";
    }

    void dialogClosesWithoutWriting()
    {
        QFETCH(QString, button);
        QCaptureSettingDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Taken after show, because init removed the file and the defaults in it come from the
        // dialog's own reads. An earlier copy would be empty and differ for that reason alone.
        const QByteArray before = fileBytes();
        QVERIFY(!before.isEmpty());
        dialog.findChild<QYWComboBox*>("m_cmbFormat")->setCurrentIndex(1);
        QSignalSpy closed(&dialog, &QCaptureSettingDlg::emitDlgClose);
        auto* target = dialog.findChild<QYWBaseButton*>(button);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(closed.size(), 1);
        // Rejected is also the result of a dialog still open, so the closing is checked
        // separately.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(fileBytes(), before);
    }

    // The chooser starts at the folder shown; cancelling it keeps that folder, picking one shows it.
    void folderChooser()
    {
        const QString shown = TestEnv::home() + QString::fromUtf8("/shots now/");
        const QString picked = TestEnv::home() + QString::fromUtf8("/elsewhere ü");
        // Both folders have to exist, since the chooser starts in one and is sent to the other.
        QVERIFY(QDir().mkpath(shown));
        QVERIFY(QDir().mkpath(picked));
        QVedioEditSettingXml::setCaptrueImaPath(shown);
        QCaptureSettingDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QYWLineEdit*>("m_editPath");

        QString startedAt;
        withChooser(dialog, [&](QFileDialog* chooser) {
            startedAt = chooser->directory().absolutePath();
            chooser->reject();
        });
        // QDir drops the closing slash, so the comparison goes through absolutePath, while the
        // field keeps its text with the slash.
        QCOMPARE(startedAt, QDir(shown).absolutePath());
        QCOMPARE(edit->text(), shown);

        withChooser(dialog, [&](QFileDialog* chooser) {
            QVERIFY(chooser->testOption(QFileDialog::ShowDirsOnly));
            chooser->setDirectory(picked);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
        });
        // The picked path appears without a closing slash, and OK stores it in just that form.
        QTRY_COMPARE(edit->text(), picked);
        QCOMPARE(dialog.savePath(), picked);
        auto* ok = dialog.findChild<QYWBaseButton*>("m_btnOk");
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        QCOMPARE(QVedioEditSettingXml::getCaptrueImaSavePath(), picked);
    }
};

// initTestCase runs before the first data function, so rows that call defaultFolder() already see
// the test home and the project name.
QTEST_MAIN(tst_QVedioEditSettingXml)
#include "tst_QVedioEditSettingXml.moc"
