/*
 * Checks a dialog that asks whether to exit or minimise to the tray. Each preset or answer row
 * first writes a stored choice to the settings file, then constructs the dialog, which must
 * already show that choice. The answer rows go on to run the dialog modally, click its boxes by
 * object name and leave by a button or Escape, then compare the result code and the two answers.
 * The settings file on disk is the state shared between rows, so storeClose() has to run before
 * each dialog is built.
 */
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>

#include "QCheckButton.h"
#include "QImageButton.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "TranslatedTitle.h"

namespace {

QCheckButton* box(QWidget& dlg, const QString& name)
{
    return dlg.findChild<QCheckButton*>(name);
}

// name must belong to an existing QCheckButton, because its height is read straight away. The
// click lands 6 px from the left edge at half height, for example at (6, 10) in a box 20 px high.
void clickBox(QWidget& dlg, const QString& name)
{
    QCheckButton* b = box(dlg, name);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
}

// Starts from a deleted settings file so that nothing carries over from the previous row. A null
// value stops there and stands for a choice never stored; an empty but non-null string is still
// written.
void storeClose(const QString& value)
{
    QFile::remove(QVideoSettingXml::settingFilePath());
    if (value.isNull())
        return;
    QVideoSettingXml::GetItemValue("CLOSE_ITEM", "bIsCloseDlg", value);
    QVideoSettingXml::SetItemValue("CLOSE_ITEM", "bIsCloseDlg", value);
}

} // namespace

class tst_QShowCloseDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the home is set up before storeClose()
    // deletes a settings file.
    void initTestCase() { TestEnv::isolateHome(); }

    // The title the window list and task bar show, in the language in use.
    void windowTitle_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << "en"
                            << "Close";
        QTest::newRow("fr") << "fr"
                            << "Fermer";
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("关闭");
    }

    void windowTitle()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QCOMPARE(translatedTitle<QShowCloseDlg>(language), title);
    }

    void presetFromStoredChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("exit");
        // QString() is null, so storeClose() leaves no file behind, while the "" row below is
        // empty but not null and does get written. Both must preset exit.
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("Y") << "Y" << true;
        // The match is case-sensitive: a stored value other than "Y" presets minimise unless it is
        // empty.
        QTest::newRow("lower-case y") << "y" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty counts as missing") << "" << true;
        QTest::newRow("other word") << "Exit" << false;
    }

    void presetFromStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, exit);
        storeClose(stored);
        QShowCloseDlg dlg;
        QCOMPARE(dlg.isCloseDlg(), exit);
        QCOMPARE(box(dlg, "m_radioMin")->isChecked(), !exit);
        QVERIFY(!dlg.isNoShowThisDlg());
        QCOMPARE(box(dlg, "m_radioMin")->text(), QString("Minimize to Tray"));
        QCOMPARE(box(dlg, "m_chkNote")->text(), QString("Don't show this window again"));
        QVERIFY(!dlg.findChild<QTextImageButton*>("m_btnCancel")->isVisible());
    }

    // Clicks on the radio pair and the box, then a way out: the result and the answers the main window
    // reads afterwards. The dialog itself stores nothing.
    void answers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("noShow");
        const QString min = "m_radioMin", close = "m_radioClose", note = "m_chkNote";
        QTest::newRow("OK keeps the preset") << "Y" << QStringList() << "ok" << 1 << true << false;
        // Starts at exit from "Y"; the first click moves the pair to minimise and the second ticks
        // the box, so exit is false, noShow is true and OK returns 1.
        QTest::newRow("minimise and tick") << "Y" << QStringList { min, note } << "ok" << 1 << false << true;
        QTest::newRow("checked radio clicked again stays")
            << "N" << QStringList { min, min } << "ok" << 1 << false << false;
        QTest::newRow("exit, tick twice")
            << "N" << QStringList { close, note, note } << "ok" << 1 << true << false;
        QTest::newRow("back and forth")
            << "Y" << QStringList { min, close, min } << "ok" << 1 << false << false;
        QTest::newRow("close button rejects")
            << "Y" << QStringList { min, note } << "close" << 0 << false << true;
        // Rejecting does not roll the answers back: the ticked box still reads true although
        // exec() returns 0.
        QTest::newRow("Escape rejects") << "Y" << QStringList { note } << "escape" << 0 << true << true;
    }

    void answers()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, clicks);
        QFETCH(QString, finish);
        QFETCH(int, result);
        QFETCH(bool, exit);
        QFETCH(bool, noShow);
        storeClose(stored);
        // Each row stores "Y" or "N", so the file exists here and can be opened. Its bytes are
        // taken before the dialog is built, which also covers writes made by the constructor.
        QFile settings(QVideoSettingXml::settingFilePath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray before = settings.readAll();
        settings.close();

        QShowCloseDlg dlg;
        // exec() blocks, so the clicks are queued first and run once its event loop starts. A
        // failing QVERIFY in here leaves just the lambda, with the dialog still open; the watchdog
        // then ends it.
        QTimer::singleShot(0, &dlg, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
            for (const QString& name : clicks) {
                clickBox(dlg, name);
                // Exactly one of the pair is checked after every click.
                QVERIFY(box(dlg, "m_radioMin")->isChecked() != box(dlg, "m_radioClose")->isChecked());
            }
            if (finish == "ok")
                QTest::mouseClick(dlg.findChild<QTextImageButton*>("m_btnOk"), Qt::LeftButton);
            else if (finish == "close")
                QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
            else
                QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        // Must be started before exec(). The code 42 matches no expected result, so a dialog that
        // nobody closed fails the comparison instead of hanging the run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &dlg, [&dlg] { dlg.done(42); });
        watchdog.start(TestWait::kMs);
        QCOMPARE(dlg.exec(), result);
        QCOMPARE(dlg.isCloseDlg(), exit);
        QCOMPARE(dlg.isNoShowThisDlg(), noShow);

        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), before);
    }
};

QTEST_MAIN(tst_QShowCloseDlg)
#include "tst_QShowCloseDlg.moc"
