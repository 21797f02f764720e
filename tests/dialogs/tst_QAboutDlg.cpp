/*
 * Checks the About dialog from outside: its labels are found by object name and compared for text,
 * position and font, and simulated clicks drive the link and the close button. The application
 * version and the converter language are process-wide state, set before a dialog is built, so
 * cleanup() puts both back after a test. Tests that measure positions or click wait until the
 * dialog is exposed.
 */
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include "ProductInfo.h"
#include "QAboutDlg.h"
#include "QConverterOperate.h"
#include "QImageButton.h"
#include "QSkinImage.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "TranslatedTitle.h"

namespace {

// findChild returns null when no child has the name, and the callers dereference the result at
// once, so the names passed here must match the object names the dialog sets.
QLabel* label(QWidget& dlg, const char* name)
{
    return dlg.findChild<QLabel*>(QLatin1String(name));
}

} // namespace

// Receives the URLs the dialog asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival with repeats, so the size counts the open requests.
    QList<QUrl> urls;
public slots:
    // Has to be a slot: QDesktopServices finds the handler by its name through the meta-object
    // system.
    void open(const QUrl& url) { urls << url; }
};

class tst_QAboutDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    // QtTest runs this after each data row as well, so a version or language set by one row cannot
    // reach the next.
    void cleanup()
    {
        QCoreApplication::setApplicationVersion(QString());
        QConverterOperate::setLanguageType("English");
    }

    void texts_data()
    {
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<QString>("version");
        QTest::newRow("product version") << ""
                                         << "Version 2.2.0";
        QTest::newRow("application's own version") << "2.3.1"
                                                   << "Version 2.3.1";
    }

    void texts()
    {
        QFETCH(QString, appVersion);
        QFETCH(QString, version);
        QCoreApplication::setApplicationVersion(appVersion);
        // Built after the version is set and not shown here, so the labels must have their texts
        // once the constructor returns.
        QAboutDlg dlg;
        QCOMPARE(dlg.title(), QString("About"));
        QCOMPARE(dlg.size(), QSize(400, 250));
        QCOMPARE(label(dlg, "m_labProject")->text(), QString(ProductInfo::kProductTitle));
        QVERIFY(label(dlg, "m_labProjectVersion")->text().isEmpty());
        QCOMPARE(label(dlg, "m_labVersion")->text(), version);
        QCOMPARE(label(dlg, "m_labVisit")->text(), QString("Visit:"));
        // The closing bracket in the pattern pins the end of the address; a longer link that
        // merely starts with the host would fail.
        QVERIFY(label(dlg, "m_labHome")->text().contains(QString("href = %1>").arg(ProductInfo::kWebHost)));
        QVERIFY(!label(dlg, "m_labCopyright")->text().trimmed().isEmpty());
    }

    // The title the window list and task bar show, in the language in use.
    void windowTitle_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << "en"
                            << "About";
        QTest::newRow("de") << "de" << QString::fromUtf8("Über");
        QTest::newRow("ja") << "ja" << QString::fromUtf8("バージョン情報");
    }

    void windowTitle()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QCOMPARE(translatedTitle<QAboutDlg>(language), title);
    }

    // The title and the version beside the logo, the link under them, the block centred between the title
    // band and the button band; the notice is the band's line, centred in it.
    void labelsPlacedBesideTheLogo()
    {
        QAboutDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        QLabel* project = label(dlg, "m_labProject");
        QLabel* visit = label(dlg, "m_labVisit");
        // The block's top edge is worked back from the title, 7 pixels above it, and the rows
        // below are measured from it.
        const int top = project->y() - 7;
        QCOMPARE(project->x(), 120);
        // The title is sized to its text at its own font, whole.
        QCOMPARE(project->width(), project->sizeHint().width());
        QCOMPARE(label(dlg, "m_labVersion")->geometry(), QRect(120, top + 27, dlg.width() - 128, 20));
        QCOMPARE(visit->pos(), QPoint(50, top + 77));
        // QRect::right() is the last pixel inside, so +3 leaves a gap of two: a label ending at 79
        // puts the link at 82.
        QCOMPARE(label(dlg, "m_labHome")->pos(), QPoint(visit->geometry().right() + 3, top + 77));
        // For the 250 pixel high dialog this is 250 - 4 - 44 = 202.
        const int line = dlg.height() - 4 - 44;
        // Space above the block against space below it. With top 70 and a last pixel row of 157
        // both are 44; one pixel of difference is allowed because an odd rest cannot be halved.
        QVERIFY(qAbs((top - 26) - (line - visit->geometry().bottom() - 1)) <= 1);
        QLabel* notice = label(dlg, "m_labCopyright");
        QVERIFY(notice->y() > line);
        // The band's inside runs from row 203 to 245, so a notice on rows 215 to 233 has 12 free
        // on both sides.
        QVERIFY(qAbs((notice->y() - line - 1) - (dlg.height() - 5 - notice->geometry().bottom())) <= 1);
        QCOMPARE(notice->alignment(), Qt::AlignCenter);
        QCOMPARE(notice->geometry().center().x(), (dlg.width() - 1) / 2);
        QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    }

    void noticeFontFollowsFrench_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("small");
        QTest::newRow("French") << "French" << true;
        QTest::newRow("German") << "German" << false;
        QTest::newRow("English") << "English" << false;
    }

    void noticeFontFollowsFrench()
    {
        QFETCH(QString, language);
        QFETCH(bool, small);
        QConverterOperate::setLanguageType(language);
        QAboutDlg dlg;
        const QFont font = label(dlg, "m_labCopyright")->font();
        // The other languages are held only to a size different from 11, not to a particular one.
        QCOMPARE(font.pixelSize() == 11, small);
    }

    // Each click on the link opens the home page once, whatever the link's text.
    void linkOpensTheHomePage()
    {
        UrlCatcher catcher;
        // Without the handlers a click would reach the real desktop. Both schemes are caught, so
        // the test does not depend on which one the home page uses.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QAboutDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        QLabel* home = label(dlg, "m_labHome");
        // The offset is measured in the label's own font, which keeps the click on the link when
        // the font changes.
        const QPoint onLink(home->fontMetrics().horizontalAdvance("  https://"), home->height() / 2);
        QTest::mouseClick(home, Qt::LeftButton, Qt::NoModifier, onLink);
        QTest::mouseClick(home, Qt::LeftButton, Qt::NoModifier, onLink);
        // A failing QCOMPARE returns at once, so the handlers are removed before the comparisons.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.first(), QUrl(ProductInfo::kWebHost));
    }

    void closeButtonEndsTheDialog()
    {
        QAboutDlg dlg;
        // exec() blocks, so the click is queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, &dlg, [&dlg] {
            QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
            QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Ends a dialog that failed to close. 42 is neither Accepted (1) nor Rejected (0), so the
        // comparison below fails instead of the test hanging.
        connect(&watchdog, &QTimer::timeout, &dlg, [&dlg] { dlg.done(42); });
        watchdog.start(TestWait::kMs);
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(tst_QAboutDlg)
#include "tst_QAboutDlg.moc"
