/*
 * Exercises the audio tag tab by simulated typing and clicking against a real settings model, then
 * checks the record that ends up in that model. Each test builds its own model and hands it to the
 * tab before showing it, because showing is what fills the fields. Edits flow from the widgets
 * into the model, where the tests read them back as a fresh record. The last test carries that
 * record into converted files and reads it with an independent tag library. The tab's g_path is
 * static, so the folder it remembers outlives a single tab.
 */
#include "ConvertProbe.h"
#include "FileDialogPick.h"
#include "NorvaCodec.h"
#include "QAudioTagForm.h"
#include "QVideoEditingSettings.h"
#include "QYWButtonExtend.h"
#include "QYWComboBox.h"
#include "QYWLineEdit.h"
#include "QYWMessageBox.h"
#include "QYWTextEdit.h"
#include "TestEnv.h"
#include "YWConfigManager.h"
#include "ui_QAudioTagForm.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// The Tag tab on the real model, typed into as a user would; its record converted to mp3 and m4a and
// read back with mutagen. The window keeps this tab hidden; the tests reach it directly.

namespace {

// Audio codec ids passed to the converter, one per row of the conversion test.
constexpr int kMp3 = 86017;
constexpr int kAac = 86018;

// Asks the model for its record on every call, so a comparison sees what is stored now and not a
// copy taken before the last edit.
VEAudioTagInfo recordOf(const QVideoEditingSettings& model)
{
    VEAudioTagInfo t;
    model.getAudioTagInfo(t);
    return t;
}

void typeInto(QLineEdit* field, const QString& text)
{
    // Select and Backspace empty the field by key events. This matters when text is empty, since
    // keyClicks would then send nothing and the old value would stay.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Picks a file in Qt's own dialog; with `refusal` the kit's box that follows is closed and reported.
bool pickCover(QAudioTagForm& tab, const QString& path, bool refusal = false)
{
    bool refused = false;
    // The handler is queued before the click because the click stays inside the modal dialog until
    // something closes it. The lambdas capture locals by reference, which works only because they
    // run before this function returns.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
        // An empty path means the user cancels the dialog.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        if (refusal) {
            // Queued before the file is picked, since the refusal box is modal too and needs a
            // handler waiting in its event loop. QTRY_VERIFY keeps polling until the active modal
            // widget is that box and no longer the file dialog.
            QTimer::singleShot(0, [&] {
                QYWMessageBox* box = nullptr;
                QTRY_VERIFY((box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget())));
                refused = true;
                box->reject();
            });
        }
        pickFile(dialog, path);
    });
    QTest::mouseClick(tab.form()->m_btnTagImg, Qt::LeftButton);
    return refused;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject mutagenRead(const QString& path)
{
    // Opens the file twice: the easy view gives common lower-case keys such as title and artist
    // for both formats, the raw view gives the cover, comment and track pair under their
    // format-specific keys. The cover is returned as a SHA-1 digest because raw image bytes don't
    // fit in JSON.
    const char* script = "import json, sys, hashlib, mutagen\n"
                         "easy = mutagen.File(sys.argv[1], easy=True)\n"
                         "out = {k.lower(): str(v[0]) for k, v in (easy.tags or {}).items()}\n"
                         "raw = mutagen.File(sys.argv[1])\n"
                         "cover = b''\n"
                         "for k in raw.tags.keys():\n"
                         "    if str(k).startswith('APIC'): cover = raw.tags[k].data\n"
                         "    if str(k).startswith('COMM'): out['comment'] = str(raw.tags[k])\n"
                         "if 'covr' in raw.tags: cover = bytes(raw.tags['covr'][0])\n"
                         "if '\\xa9cmt' in raw.tags: out['comment'] = str(raw.tags['\\xa9cmt'][0])\n"
                         "if 'trkn' in raw.tags: out['trkn'] = '%d/%d' % raw.tags['trkn'][0]\n"
                         "out['_cover'] = hashlib.sha1(cover).hexdigest()\n"
                         "print(json.dumps(out))\n";
    // Output that isn't valid JSON becomes an empty object, so a failed script shows up in the
    // caller as empty tag values.
    return QJsonDocument::fromJson(TestEnv::run("/usr/bin/python3", { "-c", script, path })).object();
}

} // namespace

class tst_QAudioTagForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadNormalises_data();
    void loadNormalises();
    void typedNumbers();
    void genreKeptAsTyped();
    void coverPickedRefusedDeleted();
    void loadsOnce();
    void tagsReachMp3AndM4a_data();
    void tagsReachMp3AndM4a();
};

void tst_QAudioTagForm::initTestCase()
{
    TestEnv::isolateHome();
    // Static, so the pointer given to the library still points at live data after this function
    // returns.
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
}

void tst_QAudioTagForm::loadNormalises_data()
{
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("shown1");
    QTest::addColumn<QString>("shown2");
    QTest::addColumn<QString>("stored");
    QTest::newRow("3/12") << "3/12"
                          << "3"
                          << "12"
                          << "3/12";
    // The separator may be a backslash, and the leading zero is kept on screen but dropped in the
    // record: 03 is shown, 3/12 is stored.
    QTest::newRow("03\\12") << "03\\12"
                            << "03"
                            << "12"
                            << "3/12";
    QTest::newRow("5") << "5"
                       << "5"
                       << "0"
                       << "5";
    // A track of 0 means no number, so both fields show 0 while the stored string is empty.
    QTest::newRow("0") << "0"
                       << "0"
                       << "0"
                       << "";
    QTest::newRow("empty") << ""
                           << "0"
                           << "0"
                           << "";
}

void tst_QAudioTagForm::loadNormalises()
{
    QFETCH(QString, track);
    QFETCH(QString, shown1);
    QFETCH(QString, shown2);
    QFETCH(QString, stored);
    // Declared before the tab, so it is destroyed after the tab that was given its address.
    QVideoEditingSettings model;
    VEAudioTagInfo t;
    t.track = track.toStdString();
    t.date = "2016-05-04";
    t.title = "<b>Tïtle</b>";
    model.setAudioTagInfo(t);
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    QCOMPARE(tab.form()->m_editTrack1->text(), shown1);
    QCOMPARE(tab.form()->m_editTrack2->text(), shown2);
    // Nothing has been typed yet: showing the tab is enough to write the normalised track back to
    // the model.
    QCOMPARE(QString::fromStdString(recordOf(model).track), stored);
    // An empty year shows and stores the date's year; the date itself is never written.
    QCOMPARE(tab.form()->m_editYear->text(), QString("2016"));
    QCOMPARE(recordOf(model).year, std::string("2016"));
    QCOMPARE(recordOf(model).date, std::string("2016-05-04"));
    QCOMPARE(recordOf(model).title, std::string("<b>Tïtle</b>"));
}

void tst_QAudioTagForm::typedNumbers()
{
    QVideoEditingSettings model;
    VEAudioTagInfo t;
    t.track = "3/12";
    model.setAudioTagInfo(t);
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    auto* ui = tab.form();
    // Clearing the total drops the slash as well, so 3/12 becomes 3.
    typeInto(ui->m_editTrack2, "");
    QCOMPARE(recordOf(model).track, std::string("3"));
    typeInto(ui->m_editTrack2, "12");
    // A track number of 0 empties the whole value even though the total is still 12. The total
    // field keeps its text, so typing 7 next gives 7/12.
    typeInto(ui->m_editTrack1, "0");
    QCOMPARE(recordOf(model).track, std::string());
    typeInto(ui->m_editTrack1, "7");
    QCOMPARE(recordOf(model).track, std::string("7/12"));
    // Digits only.
    QTest::keyClicks(ui->m_editTrack1, "x-");
    QCOMPARE(ui->m_editTrack1->text(), QString("7"));
    typeInto(ui->m_editDisc1, "2");
    typeInto(ui->m_editDisc2, "3");
    QCOMPARE(recordOf(model).disc, std::string("2/3"));
    QTest::keyClicks(ui->m_editComments->textEdit(), "two");
    QTest::keyClick(ui->m_editComments->textEdit(), Qt::Key_Return);
    QTest::keyClicks(ui->m_editComments->textEdit(), "lines");
    QCOMPARE(recordOf(model).comment, std::string("two\nlines"));
}

void tst_QAudioTagForm::genreKeptAsTyped()
{
    QVideoEditingSettings model;
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    QYWComboBox* genre = tab.form()->m_editGenre;
    // Shown in the face of the text fields around it.
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    const QFont field = tab.form()->m_editTitle->font();
    QCOMPARE(genre->lineEdit()->font().family(), field.family());
    QCOMPARE(genre->lineEdit()->font().pixelSize(), field.pixelSize());
    // font() holds the requested size and fontInfo() the one actually resolved, so both are
    // compared.
    QCOMPARE(genre->lineEdit()->fontInfo().pixelSize(), tab.form()->m_editTitle->fontInfo().pixelSize());
    QCOMPARE(genre->count(), 21);
    QCOMPARE(genre->itemText(0), QString("Altemative"));
    // Selecting first makes the typed text replace the current entry. A genre that isn't in the
    // list is stored as typed.
    genre->lineEdit()->selectAll();
    QTest::keyClicks(genre->lineEdit(), "Chiptune");
    QCOMPARE(recordOf(model).genre, std::string("Chiptune"));
    genre->setCurrentIndex(13);
    QCOMPARE(recordOf(model).genre, std::string("Jazz"));
}

void tst_QAudioTagForm::coverPickedRefusedDeleted()
{
    QTemporaryDir dir(QDir::tempPath() + "/tag cover äö XXXXXX");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString xpm = dir.filePath("grün.xpm");
    QVERIFY(image.save(xpm, "XPM"));
    const QString junk = dir.filePath("junk.jpg");
    {
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(900, '\x5a'));
    }
    const QString big = dir.filePath("big.png");
    {
        QByteArray png = readAll(TestEnv::fixture("cover.png"));
        // Pads a valid PNG with zeros to 8388609 bytes, one more than 8 MiB, so its size is what
        // sets it apart from the accepted cover.
        png.append(QByteArray(int(8 * 1024 * 1024 + 1 - png.size()), '\0'));
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    QVideoEditingSettings model;
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    auto* ui = tab.form();
    QVERIFY(!ui->m_btnDelete->isVisible());

    const QString png = TestEnv::fixture("cover.png");
    QVERIFY(!pickCover(tab, png));
    const QByteArray pngBytes = readAll(png);
    // A PNG is stored byte for byte, without being encoded again.
    QCOMPARE(QByteArray::fromStdString(recordOf(model).cover), pngBytes);
    QCOMPARE(recordOf(model).coverSize, pngBytes.size());
    QCOMPARE(QAudioTagForm::g_path, QFileInfo(png).absolutePath());
    QCOMPARE(tab.getThumbnailPath(), png);
    QVERIFY(ui->m_btnDelete->isVisible());
    QVERIFY(ui->m_btnTagImg->isPictureShown());

    // A refused file must leave the earlier cover and its path untouched.
    for (const QString& bad : { junk, big }) {
        QVERIFY(pickCover(tab, bad, true));
        QCOMPARE(QByteArray::fromStdString(recordOf(model).cover), pngBytes);
        QCOMPARE(tab.getThumbnailPath(), png);
    }
    // The folder is remembered even though both files picked from it were refused.
    QCOMPARE(QAudioTagForm::g_path, dir.path());
    // Cancelled: g_path stays.
    QVERIFY(!pickCover(tab, QString()));
    QCOMPARE(QAudioTagForm::g_path, dir.path());

    QVERIFY(!pickCover(tab, xpm));
    const QByteArray stored = QByteArray::fromStdString(recordOf(model).cover);
    // XPM input is stored as PNG data, with the picture's dimensions kept.
    QVERIFY(stored.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(stored).size(), QSize(20, 10));

    QTest::mouseClick(ui->m_btnDelete, Qt::LeftButton);
    QVERIFY(recordOf(model).cover.empty());
    QCOMPARE(recordOf(model).coverSize, 0);
    QVERIFY(!ui->m_btnDelete->isVisible());
    QVERIFY(tab.getThumbnailPath().isEmpty());
}

void tst_QAudioTagForm::loadsOnce()
{
    QVideoEditingSettings model;
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    VEAudioTagInfo t;
    t.title = "Later";
    model.setAudioTagInfo(t);
    // The model now holds a title that the tab doesn't show, and the tab reports the difference.
    QVERIFY(tab.audioTagInfoChange());
    tab.hide();
    tab.show();
    // Showing the tab again doesn't reload it, so the title field stays empty.
    QCOMPARE(tab.form()->m_editTitle->text(), QString());
}

void tst_QAudioTagForm::tagsReachMp3AndM4a_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("codec");
    QTest::newRow("mp3") << "mp3" << kMp3;
    QTest::newRow("m4a") << "m4a" << kAac;
}

void tst_QAudioTagForm::tagsReachMp3AndM4a()
{
    QFETCH(QString, format);
    QFETCH(int, codec);
    QVideoEditingSettings model;
    QAudioTagForm tab;
    tab.setEditSettings(&model);
    tab.show();
    auto* ui = tab.form();
    typeInto(ui->m_editTitle, "Sommer Ü");
    typeInto(ui->m_editArtist, "Die Band");
    typeInto(ui->m_editTrack1, "3");
    typeInto(ui->m_editTrack2, "12");
    typeInto(ui->m_editYear, "2021");
    ui->m_editGenre->setCurrentIndex(19);
    QTest::keyClicks(ui->m_editComments->textEdit(), "Cut here");
    QVERIFY(!pickCover(tab, TestEnv::fixture("cover.jpg")));

    QTemporaryDir dir;
    const QString out = dir.filePath("tagged." + format);
    // The tags go in after conversion because they are written to the finished output file. For
    // m4a the converter is given mp4 as its format name, while the file keeps the m4a extension.
    const ConvertProbe::Conversion run = ConvertProbe::convert(TestEnv::fixture("edit_quad.mp4"), out,
        format == "m4a" ? "mp4" : format, false, 0, 0, [&](void* config) {
            NcSetVideoCodec_ConvertConfig(config, -1);
            NcSetAudioCodec_ConvertConfig(config, codec);
        });
    QVERIFY(run.completed);
    QVERIFY(YWConfigManager::setAudioTagInfoSettings(out.toUtf8().constData(), recordOf(model)));
    const QJsonObject tags = mutagenRead(out);
    QCOMPARE(tags.value("title").toString(), QString("Sommer Ü"));
    QCOMPARE(tags.value("artist").toString(), QString("Die Band"));
    // The MP4 track is a pair of numbers that the script formats as 3/12, while the MP3 one comes
    // from the easy view.
    QCOMPARE(tags.value(format == "m4a" ? "trkn" : "tracknumber").toString(), QString("3/12"));
    // Only the year is compared, so a fuller date would pass too.
    QVERIFY(tags.value("date").toString().startsWith("2021"));
    QCOMPARE(tags.value("genre").toString(), QString("Rock"));
    QVERIFY2(
        tags.value("comment").toString().contains("Cut here"), qPrintable(tags.value("comment").toString()));
    // A missing cover would be hashed as empty data and so fail to match this digest.
    QCOMPARE(tags.value("_cover").toString(),
        QString(QCryptographicHash::hash(readAll(TestEnv::fixture("cover.jpg")), QCryptographicHash::Sha1)
                    .toHex()));
}

QTEST_MAIN(tst_QAudioTagForm)
#include "tst_QAudioTagForm.moc"
