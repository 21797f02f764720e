// The layout rule (tests/support/LayoutRule) over every tab of the edit window and every dialog, in the
// five languages: no visible control overlaps another, crosses a divider between its tab's columns, or
// reaches outside its parent. The windows are opened as the screenshot programs open them, on the real
// library and fixtures, with the translations loaded the same way.

#include "AdWebDlg.h"
#include "ConvertWidget.h"
#include "FormatChooserSetUp.h"
#include "FormatWidget.h"
#include "GeneralWidget.h"
#include "LayoutRule.h"
#include "MacWebView.h"
#include "NorvaCodec.h"
#include "PageServer.h"
#include "ProductInfo.h"
#include "QAboutDlg.h"
#include "QCaptureSettingDlg.h"
#include "QConverterOperate.h"
#include "QEditPanelBase.h"
#include "QEditTipDlg.h"
#include "QInitProject.h"
#include "QLoadingDlg.h"
#include "QMessageOpacityForm.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QSubtitleSettingDlg.h"
#include "QVedioEditSettingXml.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWMessageBox.h"
#include "ShippedTranslation.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "UpdateNotice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// What the windows do on purpose; every other overlap, crossing or overhang is a fault. One that no window
// needs any more fails the program (when it ran every case).
const QList<LayoutRule::Allowance> kDesignedAllowances = {
    { LayoutRule::Overlap, "QWatermarkOperationForm/m_btnDelete", "QWatermarkOperationForm/m_btnAddWKImg",
        "the delete badge sits on the picked picture's top right corner" },
    { LayoutRule::Overlap, "m_TrimDSlider/QVESliderCtrlBtn", "m_TrimDSlider/QVESliderCtrlBtn",
        "the play head and the range handles ride one slider and meet where their times meet" },
    { LayoutRule::Overlap, "QMediaForm/cropFrame", "QMediaForm/originalWindow",
        "the crop box is drawn over the source picture" },
    { LayoutRule::Overlap, "QMediaForm/watermarkFrame", "QMediaForm/previewWindow",
        "the watermark boxes are drawn over the preview picture" },
    { LayoutRule::Overlap, "watermarkFrame/QMediaDashedFrame", "watermarkFrame/QMediaDashedFrame",
        "the picture's and the text's boxes stand where the user drags them, over each other at first" },
    { LayoutRule::Overlap, "QHorizontalListItem/m_wdgCoverImage", "QHorizontalListItem/m_wdgImage",
        "a pack tile's frame is drawn over its thumbnail" },
    { LayoutRule::Overlap, "FormatWidget/m_settingDlg", "FormatWidget/m_formatItemDlg",
        "the settings drawer slides up over the format tiles" },
    { LayoutRule::LeavesParent, "QHorizontalListItem/m_lblTitle", "QHorizontalListItem",
        "a pack tile's caption is a pixel wider than the tile on each side; its text keeps inside the tile" },
};

struct Language
{
    const char* file; // the compiled translation's suffix; empty for the English sources
    const char* type; // QConverterOperate's language type name
};

const Language kLanguages[] = {
    { "", "English" },
    { "de", "German" },
    { "fr", "French" },
    { "ja", "Japanese" },
    { "zh_CN", "Chinese" },
};

void addLanguages()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    for (const Language& l : kLanguages)
        QTest::newRow(*l.file ? l.file : "en") << QString::fromLatin1(l.file) << QString::fromLatin1(l.type);
}

// The language for the scope of one case, as the screenshot programs set it: the translation and the
// language the converter names things in.
class InLanguage
{
public:
    InLanguage(const QString& file, const QString& type)
        : m_translation(file)
    {
        QConverterOperate::setLanguageType(type);
    }
    ~InLanguage() { QConverterOperate::setLanguageType("English"); }
    bool ok() const { return m_translation.inForce(); }

private:
    ShippedTranslation m_translation;
};

// One rule for the whole program, so that it knows which allowances the windows used.
LayoutRule& rule()
{
    static LayoutRule r = [] {
        LayoutRule made;
        made.setAllowances(kDesignedAllowances);
        // The edit tabs paint their columns; the strips between them are the dividers.
        made.setDividers([](const QWidget* w) {
            const auto* panel = qobject_cast<const QEditPanelBase*>(w);
            return panel ? panel->dividers() : QVector<QRect>();
        });
        return made;
    }();
    return r;
}

// The rule's faults in the window, each prefixed with where it was met.
QStringList faultsOf(const QWidget* window, const QString& where)
{
    QStringList found;
    for (const QString& fault : rule().faults(window))
        found << where + ": " + fault;
    return found;
}

// Lists each fault on a line of its own (a failure's message is cut short); true when there is none.
bool noFaults(const QStringList& faults)
{
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    return faults.isEmpty();
}

void shown(QWidget* w)
{
    w->move(40, 40);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w, TestWait::kMs));
}

} // namespace

class tst_WindowLayoutRule : public QObject
{
    Q_OBJECT

    // Every test function ran in every language (not a selection of them).
    bool ranEveryCase() const
    {
        int functions = 0;
        const QMetaObject* meta = metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const QByteArray name = method.name();
            if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
                && !name.endsWith("_data") && name != "initTestCase" && name != "cleanupTestCase"
                && name != "init" && name != "cleanup")
                ++functions;
        }
        return m_casesRun.size() == functions * int(std::size(kLanguages));
    }

    QSet<QString> m_casesRun;

    // Opens the edit window on the file and edits as the screenshots do and checks each tab it shows.
    void checkEditWindow(const QString& file, VEEditConfig config, QStringList* faults, int* tabs)
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture(file), 0, 0);
        dlg.setEditConfig(config);
        dlg.move(20, 20);
        dlg.show();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
        static const char* const names[] = { "Trim", "Adjust", "Effect", "Watermark", "Subtitle", "Audio", "Tag" };
        for (int tab = 0; tab < QVideoEditingDlg::TabCount; ++tab) {
            QYWBaseButton* button = dlg.tabBar()->buttons().at(tab);
            if (!button->isVisible())
                continue;
            if (tab != dlg.selectedTab())
                QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(dlg.selectedTab(), tab);
            ++*tabs;
            *faults += faultsOf(&dlg, QStringLiteral("%1, %2 tab").arg(file, names[tab]));
        }
        dlg.hideMediaForm();
        dlg.reject();
    }

private slots:
    void initTestCase()
    {
        // As the application starts: its font substitutions, the message box's margins and bands.
        QInitProject::substituteFonts();
        QInitProject::InitProject(nullptr);
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        NcSetGlobalFlags_Global(1, 1);
        NcSetVideoFrameFormats_Global(formats, 2);
    }

    void init()
    {
        TestEnv::isolateHome();
        m_casesRun.insert(QStringLiteral("%1 %2").arg(QTest::currentTestFunction(), QTest::currentDataTag()));
    }

    // An allowance that no window needed is stale: the design it excused has gone.
    void cleanupTestCase()
    {
        if (!ranEveryCase())
            return;
        QStringList stale;
        for (const LayoutRule::Allowance& a : rule().unusedAllowances())
            stale << QStringLiteral("%1 / %2 (%3)").arg(a.first, a.second, a.reason);
        QVERIFY2(stale.isEmpty(), qPrintable("allowances that match nothing: " + stale.join("; ")));
    }

    // Every tab a user can reach, on a source with video and on one with sound only, and with a watermark.
    void editWindow_data() { addLanguages(); }
    void editWindow()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        InLanguage language(file, type);
        QVERIFY(language.ok());
        QStringList faults;
        int tabs = 0;
        checkEditWindow("h264_aac.mp4", VEEditConfig(), &faults, &tabs);
        checkEditWindow("audio.m4a", VEEditConfig(), &faults, &tabs);
        // A picked watermark picture with its delete badge, and a watermark text.
        VEEditConfig filled;
        filled.watermark.image.file = TestEnv::fixture("cover.png").toStdString();
        filled.watermark.text.text = "Snipwell 2026";
        checkEditWindow("h264_aac.mp4", filled, &faults, &tabs);
        QCOMPARE(tabs, 6 + 2 + 6);
        QVERIFY2(noFaults(faults), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(faults.size())));
    }

    // The edit window's own dialogs and notes.
    void editDialogs_data() { addLanguages(); }
    void editDialogs()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        InLanguage language(file, type);
        QVERIFY(language.ok());
        QStringList faults;
        QVideoEditingSettings model;
        {
            QSubtitleSettingDlg dialog;
            dialog.setEditSettings(&model);
            shown(&dialog);
            faults += faultsOf(&dialog, "subtitle style");
        }
        {
            QWatermartTextSettingDlg dialog;
            dialog.setEditSettings(&model);
            shown(&dialog);
            faults += faultsOf(&dialog, "watermark text style");
        }
        {
            QVedioEditSettingXml::setCaptrueImaPath(
                QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/Screenshots/"));
            QCaptureSettingDlg dialog;
            shown(&dialog);
            faults += faultsOf(&dialog, "snapshot settings");
        }
        {
            QMessageOpacityForm toast;
            toast.setBackgroundImage(QSkinImage::resource("/VEditSource/bg_3.png"), false);
            toast.setMessageText(QCoreApplication::translate("QVideoEditingDlg", "Snapshot successfully!"));
            toast.setShowlink(0, 0, false);
            toast.setCheckShow(false);
            shown(&toast);
            faults += faultsOf(&toast, "snapshot note");
        }
        {
            QEditTipDlg note;
            shown(&note);
            faults += faultsOf(&note, "lossless note");
        }
        QVERIFY2(noFaults(faults), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(faults.size())));
    }

    // The application's dialogs: loading, close question, About, Preferences' pages, the web page.
    void appDialogs_data() { addLanguages(); }
    void appDialogs()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        InLanguage language(file, type);
        QVERIFY(language.ok());
        QStringList faults;
        {
            QLoadingDlg dlg;
            shown(&dlg);
            dlg.setAddFilePath(QStringLiteral("/home/user/Videos/Holiday 2026/beach walk at sunset.mp4"));
            dlg.setAddCount(QStringLiteral("2/5"));
            dlg.setProgressVale(40);
            faults += faultsOf(&dlg, "loading");
        }
        {
            QShowCloseDlg dlg;
            shown(&dlg);
            faults += faultsOf(&dlg, "close question");
        }
        {
            QAboutDlg dlg;
            shown(&dlg);
            faults += faultsOf(&dlg, "about");
        }
        {
            QPreferencesDlg dlg;
            dlg.convertPage()->SetOutPath(QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/"));
            shown(&dlg);
            for (int tab : { 0, 1 }) {
                QTest::mouseClick(dlg.tabButtons().at(tab), Qt::LeftButton);
                QWidget* page = tab == 0 ? static_cast<QWidget*>(dlg.generalPage()) : dlg.convertPage();
                QTRY_VERIFY(page->isVisible());
                auto* area = dlg.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
                QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
                faults += faultsOf(&dlg, tab == 0 ? "preferences, general" : "preferences, convert");
            }
        }
        {
            const QUrl localPage = AdWebDlg::localPage();
            PageServer server;
            AdWebDlg dlg;
            dlg.setPages(server.url("/appad/"), localPage);
            QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
            shown(&dlg);
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
            faults += faultsOf(&dlg, "web page");
        }
        QVERIFY2(noFaults(faults), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(faults.size())));
    }

    // The message boxes of the application's answers, with their longest texts.
    void messageBoxes_data() { addLanguages(); }
    void messageBoxes()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        InLanguage language(file, type);
        QVERIFY(language.ok());
        QStringList faults;
        const QStringList texts {
            UpdateNotice::text(QYWUpdater::Unreachable, QString(), "2.2.0.42"),
            UpdateNotice::text(QYWUpdater::UpdateAvailable, "2.3.0.7", "2.2.0.42"),
            QVideoCutManageDlg::runFailureText("/home/user/Videos/Holiday 2026/beach walk at sunset.mp4"),
        };
        for (const QString& text : texts) {
            QYWMessageBox box;
            box.setTitle(QString::fromLatin1(ProductInfo::kProductTitle));
            box.setButtonStyle(QYWMessageBox::ButtonsYesNo);
            box.setMessageIcon(QYWMessageBox::IconWarning);
            box.setMessage(text);
            shown(&box);
            faults += faultsOf(&box, "message \"" + text.left(30) + "...\"");
        }
        QVERIFY2(noFaults(faults), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(faults.size())));
    }

    // The format chooser (one per process), with its settings panel open and in High-Speed mode.
    void formatChooser_data() { addLanguages(); }
    void formatChooser()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        InLanguage language(file, type);
        QVERIFY(language.ok());
        QStringList faults;
        for (const bool highSpeed : { false, true }) {
            FormatWidget* chooser = setUpFormatChooser(highSpeed, highSpeed);
            shown(chooser);
            faults += faultsOf(chooser, highSpeed ? "format chooser, High-Speed" : "format chooser");
            if (!highSpeed) {
                chooser->OnShowSettingDlg(true);
                QTRY_COMPARE_WITH_TIMEOUT(
                    chooser->m_settingDlg->geometry(), QRect(36, 275, 556, 130), TestWait::kMs);
                faults += faultsOf(chooser, "format chooser, settings open");
                chooser->OnShowSettingDlg(false);
            }
            chooser->hide();
        }
        QVERIFY2(noFaults(faults), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(faults.size())));
    }
};

QTEST_MAIN(tst_WindowLayoutRule)
#include "tst_WindowLayoutRule.moc"
