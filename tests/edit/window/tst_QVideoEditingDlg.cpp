#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <QtTest/QTest>
#include <functional>

#include "EndlessSource.h"
#include "FileDialogPick.h"
#include "NorvaCodec.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QEffectOperationForm.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QMessageOpacityForm.h"
#include "QPlayerOperationForm.h"
#include "QSkinImage.h"
#include "QSubtitleSettingDlg.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVEInitCtrlStyle.h"
#include "QVESliderCtrlBtn.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWaitForDlg.h"
#include "QWatermarkOperationForm.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWButtonExtend.h"
#include "QYWComboBox.h"
#include "QYWLineEdit.h"
#include "QYWMessageBox.h"
#include "QYWTextEdit.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerManager.h"

namespace {

// Runs exec() with body driven from the event loop; a window that does not end fails by the watchdog,
// which leaves the body's own waits (the loader, the player) their time.
int runModal(QVideoEditingDlg& dlg, std::function<void()> body, int timeoutMs = 2 * TestWait::kMs)
{
    QTimer::singleShot(0, &dlg, body);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dlg, [&dlg] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dlg)
            modal->close();
        dlg.done(42);
    });
    watchdog.start(timeoutMs);
    return dlg.exec();
}

// Acts once the condition holds, polled from whichever event loop runs: the window's loading runs
// nested loops (the wait dialog, the message box) that a QTRY in the window's own loop never sees.
void whenTrue(QObject* context, std::function<bool()> condition, std::function<void()> action)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, condition, action] {
        if (!condition())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(10);
}

// Whether a file can really be made in folder (permissions alone do not stop root).
bool canWriteInto(const QString& folder)
{
    QFile probe(folder + "/probe");
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable)
        probe.remove();
    return writable;
}

QYWBaseButton* button(QWidget& dlg, const char* name)
{
    return dlg.findChild<QYWBaseButton*>(name);
}

// The bounding box of the flat green picture of the aspect fixtures; the bars around it are black.
QRect greenArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > 150 && qRed(p) < 100 && qBlue(p) < 100)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The largest rectangle of the shape that fits in the frame, centred.
QRect fitted(const QSize& frame, const QSize& shape)
{
    const double aspect = double(shape.width()) / shape.height();
    QSizeF size(frame.width(), frame.width() / aspect);
    if (size.height() > frame.height())
        size = QSizeF(frame.height() * aspect, frame.height());
    return QRect(qRound((frame.width() - size.width()) / 2), qRound((frame.height() - size.height()) / 2),
        qRound(size.width()), qRound(size.height()));
}

// Each edge within slack pixels of the expected one.
bool near(const QRect& found, const QRect& expected, int slack)
{
    return qAbs(found.left() - expected.left()) <= slack && qAbs(found.top() - expected.top()) <= slack
        && qAbs(found.right() - expected.right()) <= slack
        && qAbs(found.bottom() - expected.bottom()) <= slack;
}

QString describe(const QRect& r)
{
    return QString("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Presses a handle of the range slider at its centre, drags it so that its left edge lands at x (slider
// coordinates) and releases it there.
void dragHandle(QVESliderCtrlBtn* handle, int x)
{
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    const QPoint local = grip + QPoint(x - handle->x(), 0);
    const QPoint global = handle->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(global));
}

// The watermark picture chosen in the Watermark tab's file dialog (Qt's own, answered once it is the active
// modal widget).
void pickWatermarkPicture(QVideoEditingDlg& dlg, const QString& path)
{
    whenTrue(
        &dlg, [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
        [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            pickFile(dialog, path);
        });
    QTest::mouseClick(button(*dlg.watermarkForm(), "m_btnAddWKImg"), Qt::LeftButton);
}

// Where the Trim tab's time labels are covered by a handle (as much of it as the slider shows) or cut off
// by the tab; empty when both show whole.
QString coveredTimes(QTrimOperationForm& trim)
{
    auto* slider = trim.findChild<QVEDualSlider*>("m_TrimDSlider");
    const QRect sliderArea(slider->mapTo(&trim, QPoint(0, 0)), slider->size());
    for (const char* name : { "m_lblStartTime", "m_lblEndTime" }) {
        auto* label = trim.findChild<QLabel*>(name);
        const QRect text = label->geometry();
        if (!trim.rect().contains(text)
            || label->width() < label->fontMetrics().horizontalAdvance(label->text()))
            return QString("%1 \"%2\" cut off at %3").arg(name, label->text(), describe(text));
        for (QVESliderCtrlBtn* handle :
            { slider->startButton(), slider->endButton(), slider->playButton() }) {
            const QRect shown = QRect(handle->mapTo(&trim, QPoint(0, 0)), handle->size()) & sliderArea;
            if (shown.intersects(text))
                return QString("%1 at %2 under a handle at %3").arg(name, describe(text), describe(shown));
        }
    }
    return QString();
}

// Where a control draws: a label only where its text stands (its box may reach under a neighbour),
// anything else its whole rectangle.
QRect drawnArea(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label)
        return w->geometry();
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    const QRect box = label->geometry();
    if (label->alignment() & Qt::AlignRight)
        return QRect(box.right() + 1 - text, box.y(), text, box.height());
    if (label->alignment() & Qt::AlignHCenter)
        return QRect(box.center().x() - text / 2, box.y(), text, box.height());
    return QRect(box.x(), box.y(), text, box.height());
}

} // namespace

class tst_QVideoEditingDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    // Open, probe, play; the size comes from the media when none is given; Cancel rejects.
    void opensPlaysAndCancels()
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        config.audioTag.title = "stale";
        dlg.setEditConfig(config);
        dlg.setIsWatermarkAudioStartTime(true);
        QCOMPARE(dlg.size(), QSize(826, 546));
        QVERIFY(!dlg.isLoaded());
        bool checked = false;
        const int result = runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dlg);
            VEEditConfig loaded;
            dlg.getEditConfig(loaded);
            QCOMPARE(loaded.outputWidth, 320);
            QCOMPARE(loaded.outputHeight, 240);
            QVERIFY(loaded.audioTag.title != "stale");
            QVERIFY(!loaded.chapters.isEmpty());
            // Trim tab: the preview above the Trim tab, no player bar.
            QVERIFY(dlg.trimForm()->isVisible());
            QVERIFY(!dlg.playerBar()->isVisible());
            QCOMPARE(dlg.mediaForm()->geometry(), QRect(0, 47, 826, 357));
            QCOMPARE(dlg.trimForm()->geometry(), QRect(6, 404, 814, 86));
            QCOMPARE(button(dlg, "m_btnOK")->geometry(), QRect(741, 507, 70, 28));
            QCOMPARE(button(dlg, "m_btnCancel")->geometry(), QRect(656, 507, 70, 28));
            // The Tag tab is never offered.
            QVERIFY(!dlg.tabBar()->buttons().at(QVideoEditingDlg::TabTag)->isVisible());
            // Adjust: the player bar appears and the preview shrinks by 74 px.
            QTest::mouseClick(dlg.tabBar()->buttons().at(QVideoEditingDlg::TabAdjust), Qt::LeftButton);
            QCOMPARE(dlg.selectedTab(), int(QVideoEditingDlg::TabAdjust));
            QVERIFY(dlg.playerBar()->isVisible());
            QVERIFY(!dlg.trimForm()->isVisible());
            QCOMPARE(dlg.playerBar()->geometry(), QRect(6, 330, 814, 26));
            QCOMPARE(dlg.mediaForm()->geometry(), QRect(0, 47, 826, 283));
            // Playing at once: the player bar shows pause.
            QTRY_VERIFY_WITH_TIMEOUT(button(*dlg.playerBar(), "m_btnPause")->isVisible(), TestWait::kMs);
            QVERIFY(!button(*dlg.playerBar(), "m_btnPlay")->isVisible());
            checked = true;
            QTest::mouseClick(button(dlg, "m_btnCancel"), Qt::LeftButton);
        });
        QVERIFY(checked);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // While the file loads only Cancel can be used: the tabs, OK and the Trim tab's controls are drawn
    // disabled, play shows in place of pause and no time shows. Once loaded all of it is live, and the
    // time label reads the length at once, before playback's first tick.
    void loadingDrawsDisabled()
    {
        QTemporaryDir folder;
        QFile vob(TestEnv::fixture("dvd_title.vob"));
        QVERIFY(vob.open(QIODevice::ReadOnly));
        EndlessSource slow(folder.path(), "slow.mpg", vob.read(4096));
        QVERIFY(slow.isValid());
        QStringList faults;
        bool checked = false;
        {
            QVideoEditingDlg dlg;
            const auto letGo = qScopeGuard([&slow] { slow.release(); });
            dlg.setVideoFile(slow.path(), 0, 0);
            runModal(dlg, [&] {
                whenTrue(
                    &dlg, [&] { return dlg.findChild<QWaitForDlg*>() && slow.reading(); },
                    [&] {
                        QTrimOperationForm& trim = *dlg.trimForm();
                        const auto expect = [&faults](bool holds, const char* what) {
                            if (!holds)
                                faults << what;
                        };
                        expect(!dlg.tabBar()->isEnabled(), "tab bar enabled");
                        expect(!button(dlg, "m_btnOK")->isEnabled(), "OK enabled");
                        expect(button(dlg, "m_btnCancel")->isEnabled(), "Cancel disabled");
                        for (const char* name :
                            { "m_btnSnapshot", "m_btnPrevious", "m_btnTrim", "m_btnPlay" })
                            expect(!button(trim, name)->isEnabled(), name);
                        expect(
                            !trim.findChild<QVEDualSlider*>("m_TrimDSlider")->isEnabled(), "slider enabled");
                        expect(button(trim, "m_btnPlay")->isVisible(), "play hidden");
                        expect(!button(trim, "m_btnPause")->isVisible(), "pause shown");
                        for (const char* name : { "m_lblTime", "m_lblStartTime", "m_lblEndTime" })
                            expect(!trim.findChild<QLabel*>(name)->isVisible(), name);
                        checked = true;
                        dlg.reject();
                    });
            });
        }
        QVERIFY(checked);
        QVERIFY2(faults.isEmpty(), qPrintable("while loading: " + faults.join(", ")));

        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        QString time;
        checked = false;
        runModal(dlg, [&] {
            whenTrue(
                &dlg, [&] { return dlg.isLoaded(); },
                [&] {
                    QTrimOperationForm& trim = *dlg.trimForm();
                    time = trim.findChild<QLabel*>("m_lblTime")->text();
                    checked = dlg.tabBar()->isEnabled() && button(dlg, "m_btnOK")->isEnabled()
                        && trim.isEnabled() && button(trim, "m_btnSnapshot")->isEnabled()
                        && trim.findChild<QLabel*>("m_lblTime")->isVisible()
                        && trim.findChild<QLabel*>("m_lblEndTime")->isVisible();
                    dlg.reject();
                });
        });
        QVERIFY(checked);
        // The fixture runs ten seconds; the position part may have moved on.
        QVERIFY2(QRegularExpression(R"(^\d\d:\d\d:\d\d\.\d{3} / 00:00:(09\.9\d\d|10\.0\d\d)$)")
                     .match(time)
                     .hasMatch(),
            qPrintable(time));
    }

    // Every text on a button or tab of the window keeps a margin to its edges, on every tab, in every
    // language.
    void textsKeepAMargin_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : { "", "de", "fr", "zh_CN", "ja" })
            QTest::newRow(*language ? language : "en") << QString::fromLatin1(language);
    }

    void textsKeepAMargin()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QSkinImage::resource("/Language/FreeSnipwell_" + language + ".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // On each side of a text: enough that it never reads as touching the edge.
        const int margin = QVEInitCtrlStyle::kButtonTextMargin;
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        QStringList faults;
        int measured = 0;
        runModal(dlg, [&] {
            const auto end = qScopeGuard([&] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            for (int tab = 0; tab < QVideoEditingDlg::TabTag; ++tab) {
                QYWBaseButton* tabButton = dlg.tabBar()->buttons().at(tab);
                if (tab != 0)
                    QTest::mouseClick(tabButton, Qt::LeftButton);
                QCOMPARE(dlg.selectedTab(), tab);
                for (QYWBaseButton* b : dlg.findChildren<QYWBaseButton*>()) {
                    if (!b->isVisible() || b->text().isEmpty())
                        continue;
                    ++measured;
                    const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text()) + 2 * margin;
                    const QString fault
                        = QString("\"%1\" needs %2 px, has %3").arg(b->text()).arg(needed).arg(b->width());
                    if (needed > b->width() && !faults.contains(fault))
                        faults << fault;
                }
            }
        });
        QVERIFY(measured > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // The two text style dialogs in every language: each button's text keeps its margin (the font
    // button elides the family instead), and no two controls overlap.
    void textStyleDialogsKeepAMargin_data() { textsKeepAMargin_data(); }

    void textStyleDialogsKeepAMargin()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QSkinImage::resource("/Language/FreeSnipwell_" + language + ".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QVideoEditingSettings model;
        QSubtitleSettingDlg subtitle;
        QWatermartTextSettingDlg watermark;
        subtitle.setEditSettings(&model);
        watermark.setEditSettings(&model);
        QStringList faults;
        for (QDialog* dialog : { static_cast<QDialog*>(&subtitle), static_cast<QDialog*>(&watermark) }) {
            const QString which = dialog->metaObject()->className();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog, TestWait::kMs));
            QList<QWidget*> controls;
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                if (w->isVisible() && w->parentWidget() == dialog && w->geometry().top() > 40)
                    controls << w;
            }
            // Eight labels, eight controls, Reset, OK and Cancel.
            QCOMPARE(controls.size(), 19);
            for (QWidget* w : qAsConst(controls)) {
                auto* b = qobject_cast<QYWBaseButton*>(w);
                if (b && !b->text().isEmpty() && b->objectName() != "m_btnFont"
                    && !qobject_cast<QYWButtonExtend*>(b)) {
                    const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text())
                        + 2 * QVEInitCtrlStyle::kButtonTextMargin;
                    if (needed > b->width())
                        faults << QString("%1: \"%2\" needs %3 px, has %4")
                                      .arg(which, b->text())
                                      .arg(needed)
                                      .arg(b->width());
                }
                for (QWidget* other : qAsConst(controls)) {
                    if (other != w && w < other && drawnArea(w).intersects(drawnArea(other)))
                        faults
                            << QString("%1: %2 overlaps %3").arg(which, w->objectName(), other->objectName());
                }
                if (!dialog->rect().contains(w->geometry()))
                    faults << QString("%1: %2 leaves the dialog").arg(which, w->objectName());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // Sound only: the picture tabs go, and neither snapshot button can be pressed.
    void audioOnly()
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("audio.m4a"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        bool checked = false;
        runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            const QList<QYWBaseButton*> tabs = dlg.tabBar()->buttons();
            // The two tabs left stand side by side, as neighbours do in the full row, centred in the bar,
            // from the moment the window is loaded.
            QWidget* trim = tabs.at(QVideoEditingDlg::TabTrim);
            QWidget* audio = tabs.at(QVideoEditingDlg::TabAudio);
            const auto* row = dlg.tabBar()->findChild<QBoxLayout*>("m_horizontalLayout");
            QVERIFY(row);
            QCOMPARE(audio->x() - trim->geometry().right() - 1, row->spacing());
            const int left = trim->x();
            const int right = dlg.tabBar()->width() - audio->geometry().right() - 1;
            QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
            QTRY_VERIFY_WITH_TIMEOUT(!tabs.at(QVideoEditingDlg::TabAdjust)->isVisible(), TestWait::kMs);
            for (int tab : { QVideoEditingDlg::TabEffect, QVideoEditingDlg::TabWatermark,
                     QVideoEditingDlg::TabSubtitle })
                QVERIFY(!tabs.at(tab)->isVisible());
            QVERIFY(tabs.at(QVideoEditingDlg::TabTrim)->isVisible());
            QVERIFY(tabs.at(QVideoEditingDlg::TabAudio)->isVisible());
            QVERIFY(!dlg.trimForm()->findChild<QWidget*>("m_btnSnapshot")->isEnabled());
            QVERIFY(!dlg.playerBar()->findChild<QWidget*>("m_btnSnapshot")->isEnabled());
            checked = true;
            // Escape after loading closes like Cancel.
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QVERIFY(checked);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    // Files that cannot be opened: a message, then the window is rejected with nothing loaded.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << TestEnv::fixture("zero_bytes.mp4");
        QTest::newRow("random") << TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("missing") << QDir::temp().filePath("no_such_file_here.mp4");
    }

    void unreadableFiles()
    {
        QFETCH(QString, path);
        QVideoEditingDlg dlg;
        dlg.setVideoFile(path, 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        QString message;
        whenTrue(
            &dlg, [] { return qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&] {
                auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
                message = box->getMessage();
                box->done(QYWMessageBox::ResultOk);
            });
        const int result = runModal(dlg, [] {});
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY2(message.contains("Open file failed."), qPrintable(message));
        QVERIFY(!dlg.isLoaded());
    }

    // Ends that must never hang: deleted without exec, Cancel before the loader starts, reject while
    // the loader runs, Escape swallowed while loading.
    void teardown()
    {
        {
            QVideoEditingDlg dlg;
            dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        }
        {
            QVideoEditingDlg dlg;
            dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
            QCOMPARE(runModal(dlg, [&] { QTest::mouseClick(button(dlg, "m_btnCancel"), Qt::LeftButton); }),
                int(QDialog::Rejected));
            // The loading timer was stopped: nothing starts afterwards.
            QTest::qWait(3 * QVideoEditingDlg::kLoadDelayMs);
            QVERIFY(!dlg.IsStarted());
            QVERIFY(!dlg.isLoaded());
        }
        {
            // A source whose probe reads until it is let go holds the window in its loading for certain.
            QTemporaryDir folder;
            QFile vob(TestEnv::fixture("dvd_title.vob"));
            QVERIFY(vob.open(QIODevice::ReadOnly));
            EndlessSource slow(folder.path(), "slow.mpg", vob.read(4096));
            QVERIFY(slow.isValid());
            QVideoEditingDlg dlg;
            dlg.setVideoFile(slow.path(), 0, 0);
            bool swallowed = false;
            whenTrue(
                &dlg, [&] { return dlg.findChild<QWaitForDlg*>() != nullptr && slow.reading(); },
                [&] {
                    // Escape reaches the window while it loads and is swallowed.
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(&dlg, &escape);
                    swallowed = dlg.isVisible() && !dlg.isLoaded();
                    dlg.reject();
                });
            const int result = runModal(dlg, [] {});
            // The loader ends once its read does; the window then takes nothing from it.
            QVERIFY(slow.release());
            QVERIFY(swallowed);
            QCOMPARE(result, int(QDialog::Rejected));
            QTest::qWait(3 * QVideoEditingDlg::kLoadDelayMs);
            QVERIFY(!dlg.isLoaded());
        }
    }

    // OK keeps the edits in the model; Apply to all from the Effect panel reaches other segments.
    void okAndApplyToAll()
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        const int result = runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            VEVideoEffectSettings effect;
            dlg.model()->getEffectSettings(effect);
            effect.brightness = 40;
            dlg.model()->setEffectSettings(effect);
            emit dlg.effectForm()->emitApplyToAll();
            QTest::mouseClick(button(dlg, "m_btnOK"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        dlg.hideMediaForm();
        QVERIFY(!dlg.player());
        VEEditConfig out;
        dlg.getEditConfig(out);
        QCOMPARE(out.videoEffect.brightness, 40);
        VEEditConfig target;
        target.trimStart = 30000000;
        target.videoEffect.hue = 5;
        dlg.getApplyConfig(target, TestEnv::fixture("other.mp4"));
        QCOMPARE(target.videoEffect.brightness, 40);
        QCOMPARE(target.effectOverlay.image.showStart, 30000000ull);
        QCOMPARE(target.trimStart, 30000000ull);
    }

    // Watermark, Audio and Tag: each panel on its own tab in its place; their Apply to all buttons mark
    // their sections; the watermark's text style dialog opens over the window, works on its model and
    // closes again.
    void watermarkAudioAndTagTabs()
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        dlg.setIsWatermarkAudioStartTime(true);
        int styleDialogs = 0;
        int styleCloses = 0;
        const int result = runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QWidget* panels[] = { dlg.watermarkForm(), dlg.audioForm() };
            const int tabs[] = { QVideoEditingDlg::TabWatermark, QVideoEditingDlg::TabAudio };
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(dlg.tabBar()->buttons().at(tabs[i]), Qt::LeftButton);
                QCOMPARE(dlg.selectedTab(), tabs[i]);
                QVERIFY(panels[i]->isVisible());
                QVERIFY(!panels[1 - i]->isVisible());
                QVERIFY(!dlg.trimForm()->isVisible() && !dlg.adjustForm()->isVisible());
                QVERIFY(!dlg.tagForm()->isVisible());
                QVERIFY(dlg.playerBar()->isVisible() && dlg.mediaForm()->isVisible());
                QCOMPARE(panels[i]->geometry(), QRect(6, 362, 814, 128));
                QCOMPARE(dlg.mediaForm()->geometry(), QRect(0, 47, 826, 283));
            }
            // The Tag tab stays out of the bar; shown directly it takes the whole area, alone.
            QVERIFY(!dlg.tabBar()->buttons().at(QVideoEditingDlg::TabTag)->isVisible());
            QVERIFY(!dlg.tabBar()->buttons().at(QVideoEditingDlg::TabTag)->isEnabled());
            dlg.selectedTag(QVideoEditingDlg::TabTag);
            QVERIFY(dlg.tagForm()->isVisible());
            QCOMPARE(dlg.tagForm()->geometry(), QRect(0, 47, 826, 449));
            QVERIFY(!dlg.mediaForm()->isVisible() && !dlg.playerBar()->isVisible());
            QVERIFY(!dlg.audioForm()->isVisible() && !dlg.watermarkForm()->isVisible());
            QVERIFY(dlg.tagForm()->editSettings() == dlg.model());

            QTest::mouseClick(dlg.tabBar()->buttons().at(QVideoEditingDlg::TabWatermark), Qt::LeftButton);
            VEWatermarkSettings mark;
            dlg.model()->getWatermarkSettings(mark);
            mark.text.text = "Norva";
            dlg.model()->setWatermarkSettings(mark, false, true);
            QVERIFY(!dlg.isMarkedForAll(EditApplyStash::UserWatermark));
            QTest::mouseClick(button(*dlg.watermarkForm(), "m_btnApplyToAll"), Qt::LeftButton);
            QVERIFY(dlg.isMarkedForAll(EditApplyStash::UserWatermark));
            QVERIFY(!dlg.isMarkedForAll(EditApplyStash::Audio));

            // The style dialog is modal: it is answered from the poll while the click waits.
            whenTrue(
                &dlg,
                [] { return qobject_cast<QWatermartTextSettingDlg*>(QApplication::activeModalWidget()); },
                [&] {
                    auto* style = qobject_cast<QWatermartTextSettingDlg*>(QApplication::activeModalWidget());
                    ++styleDialogs;
                    QObject::connect(style, &QWatermartTextSettingDlg::emitDlgClose, [&] { ++styleCloses; });
                    if (style->parentWidget() == &dlg)
                        QTest::mouseClick(button(*style, "m_btnCancel"), Qt::LeftButton);
                });
            QTest::mouseClick(button(*dlg.watermarkForm(), "m_btnSetWKTFont"), Qt::LeftButton);
            QCOMPARE(QApplication::activeModalWidget(), &dlg);

            QTest::mouseClick(dlg.tabBar()->buttons().at(QVideoEditingDlg::TabAudio), Qt::LeftButton);
            VEAudioSettings audio;
            dlg.model()->getAudioSettings(audio);
            audio.volume = 50;
            dlg.model()->setAudioSettings(audio);
            QTest::mouseClick(button(*dlg.audioForm(), "m_btnApplyToAll"), Qt::LeftButton);
            QVERIFY(dlg.isMarkedForAll(EditApplyStash::Audio));
            QVERIFY(dlg.isMarkedForAll(EditApplyStash::BackgroundMusic));
            QVERIFY(dlg.isMarkedForAll(EditApplyStash::AudioTrackSelection));
            QVERIFY(!dlg.isMarkedForAll(EditApplyStash::Crop));
            QTest::mouseClick(button(dlg, "m_btnCancel"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(styleDialogs, 1);
        QCOMPARE(styleCloses, 1);
        VEEditConfig target;
        target.trimStart = 30000000;
        target.videoEffect.brightness = 7;
        dlg.getApplyConfig(target);
        QCOMPARE(target.watermark.text.text, std::string("Norva"));
        QCOMPARE(target.watermark.text.showStart, 30000000ull);
        QCOMPARE(target.audio.volume, 50);
        QCOMPARE(target.videoEffect.brightness, 7);
        QCOMPARE(target.trimStart, 30000000ull);
    }

    // Snapshots: a picture of the video's size per press, two in a row give two files; a missing
    // folder gives the note and no file.
    void snapshots()
    {
        QTemporaryDir folder;
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(folder.path()));
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QTRY_VERIFY_WITH_TIMEOUT(button(*dlg.trimForm(), "m_btnPause")->isVisible(), TestWait::kMs);
            dlg.onSnapshot();
            dlg.onSnapshot();
            QVERIFY(dlg.toast() && dlg.toast()->isVisible());
            QCOMPARE(dlg.toast()->findChild<QLabel*>("m_lblText")->text(), QString("Snapshot successfully!"));
            dlg.reject();
        });
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        for (const QString& name : files) {
            QVERIFY2(QRegularExpression("^ScreenCapture_\\d{17}(_\\d+)?\\.png$").match(name).hasMatch(),
                qPrintable(name));
            QCOMPARE(QImageReader(folder.filePath(name)).size(), QSize(320, 240));
        }

        const QString gone = folder.filePath("gone");
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(gone));
        QVideoEditingDlg second;
        second.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        second.setEditConfig(config);
        runModal(second, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(second.isLoaded(), TestWait::kMs);
            second.onSnapshot();
            QCOMPARE(
                second.toast()->findChild<QLabel*>("m_lblText")->text(), "\"" + gone + "\"is not exists");
            second.reject();
        });
        QVERIFY(!QFileInfo::exists(gone));
    }

    // The snapshot note shows over the window, wherever the window is on the screen (here far from the
    // screen's top-right corner).
    void snapshotNoteOverTheWindow()
    {
        QTemporaryDir folder;
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(folder.path()));
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        dlg.move(40, 400);
        bool checked = false;
        runModal(dlg, [&] {
            const auto end = qScopeGuard([&] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            const QRect screen = dlg.windowHandle()->screen()->availableGeometry();
            QVERIFY2(screen.contains(dlg.frameGeometry()), qPrintable(describe(dlg.frameGeometry())));
            QTest::mouseClick(button(*dlg.trimForm(), "m_btnSnapshot"), Qt::LeftButton);
            QVERIFY(dlg.toast() && dlg.toast()->isVisible());
            const QRect note = dlg.toast()->frameGeometry();
            QVERIFY2(dlg.frameGeometry().contains(note),
                qPrintable(describe(note) + " outside " + describe(dlg.frameGeometry())));
            const QPoint offset = note.center() - dlg.frameGeometry().center();
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(describe(note)));
            checked = true;
        });
        QVERIFY(checked);
    }

    // The snapshot folder as the window found it at opening, then deleted, made read-only, or named
    // outside ASCII: the note names what happened, and a file is written only where it can be.
    void snapshotFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("change"); // after loading: "none", "deleted" or "read-only"
        QTest::addColumn<QString>("note"); // "saved", "failed" or "missing"
        const QString nonAscii = QString::fromUtf8("Schnappschüsse 快照");
        QTest::newRow("deleted") << "Shots"
                                 << "deleted"
                                 << "missing";
        QTest::newRow("read-only") << "Shots"
                                   << "read-only"
                                   << "failed";
        QTest::newRow("non-ASCII") << nonAscii << "none"
                                   << "saved";
        QTest::newRow("non-ASCII, deleted") << nonAscii << "deleted"
                                            << "missing";
        QTest::newRow("non-ASCII, read-only") << nonAscii << "read-only"
                                              << "failed";
    }

    void snapshotFolders()
    {
        QFETCH(QString, name);
        QFETCH(QString, change);
        QFETCH(QString, note);
        QTemporaryDir root;
        const QString folder = root.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(folder));
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        // Root writes through mode 0555; the immutable attribute stops it too. Lifted again however the
        // row ends, or the temporary folder could not be removed.
        bool immutable = false;
        const auto restore = qScopeGuard([&] {
            if (immutable)
                QProcess::execute("chattr", { "-i", folder });
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (change == "read-only") {
            QVERIFY(QFile::setPermissions(folder,
                QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
            if (canWriteInto(folder))
                immutable = QProcess::execute("chattr", { "+i", folder }) == 0;
            // An actual write decides: whoever can still write cannot see the failure.
            if (canWriteInto(folder))
                QSKIP("the read-only folder can still be written to");
        }
        QVideoEditingDlg dlg;
        QCOMPARE(dlg.snapshotFolder(), folder);
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        QString shown;
        runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QTRY_VERIFY_WITH_TIMEOUT(button(*dlg.trimForm(), "m_btnPause")->isVisible(), TestWait::kMs);
            if (change == "deleted")
                QVERIFY(QDir(folder).removeRecursively());
            QTest::mouseClick(button(*dlg.trimForm(), "m_btnSnapshot"), Qt::LeftButton);
            if (dlg.toast() && dlg.toast()->isVisible())
                shown = dlg.toast()->findChild<QLabel*>("m_lblText")->text();
            dlg.reject();
        });
        const QString expected = note == "saved" ? QString("Snapshot successfully!")
            : note == "failed"                   ? QString("Snapshot failed!")
                                                 : "\"" + folder + "\"is not exists";
        QCOMPARE(shown, expected);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        if (note != "saved") {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(' ')));
            QCOMPARE(QFileInfo::exists(folder), change != "deleted");
            return;
        }
        QCOMPARE(files.size(), 1);
        QImageReader reader(QDir(folder).filePath(files.first()));
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(320, 240));
        QVERIFY(!reader.read().isNull());
    }

    // A 4:3 source edited for a 16:9 output: the preview (the Trim tab's, the Adjust tab's result) is the
    // output frame's shape, and inside it the picture has the shape the output gives it, bars around it;
    // a snapshot is that frame. The fixture is flat green, the bars black.
    void previewHasTheOutputShape_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QSize>("shape"); // of the picture inside the frame
        QTest::newRow("uncropped") << "none" << QSize(4, 3);
        QTest::newRow("cropped to the left half") << "crop" << QSize(2, 3);
        QTest::newRow("turned clockwise") << "turn" << QSize(3, 4);
        QTest::newRow("full screen") << "full screen" << QSize(16, 9);
    }

    void previewHasTheOutputShape()
    {
        QFETCH(QString, edit);
        QFETCH(QSize, shape);
        const QSize output(1920, 1080);
        QTemporaryDir folder;
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(folder.path()));
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("aspect_4x3.mp4"), uint(output.width()), uint(output.height()));
        VEEditConfig config;
        dlg.setEditConfig(config);
        bool checked = false;
        runModal(dlg, [&] {
            // A failed check ends the window at once.
            const auto end = qScopeGuard([&] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QTest::mouseClick(dlg.tabBar()->buttons().at(QVideoEditingDlg::TabAdjust), Qt::LeftButton);
            QAdjustOperationForm* adjust = dlg.adjustForm();
            if (edit == "crop") {
                auto* width = adjust->findChild<QYWLineEdit*>("m_leCropArea_W");
                width->setFocus();
                width->selectAll();
                QTest::keyClicks(width, "80");
                VECropSettings crop;
                QTRY_VERIFY_WITH_TIMEOUT(
                    (dlg.model()->getCropSettings(crop), qAbs(crop.cropWidth - 0.5) < 1e-6), TestWait::kMs);
            } else if (edit == "turn") {
                QTest::mouseClick(adjust->findChild<QYWBaseButton*>("m_btnRotate_R_90"), Qt::LeftButton);
            } else if (edit == "full screen") {
                adjust->findChild<QYWComboBox*>("m_cbbAspectRatio")->setCurrentIndex(2);
            }
            // Pictures made after the edit, whether the short clip still plays or has ended.
            if (QYWBaseButton* play = button(*dlg.playerBar(), "m_btnPlay"); play->isVisible())
                QTest::mouseClick(play, Qt::LeftButton);

            for (int tab : { int(QVideoEditingDlg::TabAdjust), int(QVideoEditingDlg::TabTrim) }) {
                QTest::mouseClick(dlg.tabBar()->buttons().at(tab), Qt::LeftButton);
                QMediaElementWindow* preview = dlg.mediaForm()->previewWindow();
                const QRect element = preview->getVideoElementRect();
                // The frame: the output's shape, to a pixel.
                QVERIFY2(qAbs(element.width() * output.height() - element.height() * output.width())
                        <= output.width(),
                    qPrintable(describe(element)));
                const QRect expected = fitted(element.size(), shape);
                QRect found;
                QTRY_VERIFY2_WITH_TIMEOUT(
                    near(found = greenArea(preview->videoElement()->grabFramebuffer()), expected, 3),
                    qPrintable(QString("tab %1: picture %2 where %3 was due")
                                   .arg(tab)
                                   .arg(describe(found), describe(expected))),
                    TestWait::kMs);
            }
            QTest::mouseClick(button(*dlg.trimForm(), "m_btnSnapshot"), Qt::LeftButton);
            checked = true;
        });
        QVERIFY(checked);
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QImage snapshot(folder.filePath(files.first()));
        QCOMPARE(snapshot.size(), output);
        const QRect found = greenArea(snapshot);
        const QRect expected = fitted(output, shape);
        QVERIFY2(near(found, expected, 4),
            qPrintable(describe(found) + " where " + describe(expected) + " was due"));
    }

    // The Trim tab's time labels show whole, clear of the handles, with the handles at both ends and in
    // the middle, in every language.
    void trimTimesClearOfTheHandles_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : { "", "de", "fr", "zh_CN", "ja" })
            QTest::newRow(*language ? language : "en") << QString::fromLatin1(language);
    }

    void trimTimesClearOfTheHandles()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QSkinImage::resource("/Language/FreeSnipwell_" + language + ".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        bool checked = false;
        runModal(dlg, [&] {
            // A failed check ends the window at once.
            const auto end = qScopeGuard([&] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QTrimOperationForm& trim = *dlg.trimForm();
            QVERIFY(trim.isVisible());
            auto* slider = trim.findChild<QVEDualSlider*>("m_TrimDSlider");
            const int track = slider->width() - 2 * slider->startButton()->width();
            QString covered = coveredTimes(trim);
            QVERIFY2(covered.isEmpty(), qPrintable("handles at the ends: " + covered));
            dragHandle(slider->startButton(), track / 3);
            dragHandle(slider->endButton(), slider->startButton()->width() + track * 2 / 3);
            QVERIFY(slider->getStartValue() > 0.2f && slider->getEndValue() < 0.8f);
            covered = coveredTimes(trim);
            QVERIFY2(covered.isEmpty(), qPrintable("handles in the middle: " + covered));
            checked = true;
        });
        QVERIFY(checked);
    }

    // The watermark's text and picture both start at the top-left corner, the text's box over the
    // picture's. A drag where they overlap takes the topmost box that shows something: the text when it
    // is drawn, the picture under a fully transparent text; a text of blanks draws nothing and has no
    // box, neither to see nor to take.
    void overlappingWatermarkBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opacity"); // typed into the text's opacity field; empty: untouched
        QTest::addColumn<bool>("textBoxShown");
        QTest::addColumn<QString>("taken");
        QTest::newRow("text drawn over the picture") << "HELLO WM"
                                                     << "" << true << "text";
        QTest::newRow("transparent text over the picture") << "HELLO WM"
                                                           << "0" << true << "image";
        QTest::newRow("text of blanks") << "   "
                                        << "" << false << "image";
    }

    void overlappingWatermarkBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, opacity);
        QFETCH(bool, textBoxShown);
        QFETCH(QString, taken);
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        bool checked = false;
        runModal(dlg, [&] {
            const auto end = qScopeGuard([&] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            QTest::mouseClick(dlg.tabBar()->buttons().at(QVideoEditingDlg::TabWatermark), Qt::LeftButton);
            QWatermarkOperationForm* tab = dlg.watermarkForm();
            pickWatermarkPicture(dlg, TestEnv::fixture("cover.png"));
            QTest::keyClicks(tab->findChild<QYWTextEdit*>("m_leAddWKText")->textEdit(), text);
            if (!opacity.isEmpty()) {
                auto* field = tab->findChild<QYWLineEdit*>("m_leTextAlphaValue");
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, opacity);
            }
            VEWatermarkSettings before;
            dlg.model()->getWatermarkSettings(before);
            QCOMPARE(before.image.file, TestEnv::fixture("cover.png").toStdString());
            QCOMPARE(before.text.text, text.toStdString());

            QMediaBorderFrame* frame = dlg.mediaForm()->watermarkFrame();
            QCOMPARE(frame->boxes().at(0)->isVisible(), textBoxShown);
            QVERIFY(frame->boxes().at(1)->isVisible());
            // The middle of where the boxes overlap (the picture's middle when the text has no box).
            const QRect element = dlg.mediaForm()->previewWindow()->getVideoElementRect();
            const QRectF image(
                before.image.posX, before.image.posY, before.image.boxWidth, before.image.boxHeight);
            const QRectF textBox(
                before.text.posX, before.text.posY, before.text.boxWidth, before.text.boxHeight);
            const QRectF target = textBoxShown ? image & textBox : image;
            QVERIFY(target.width() * element.width() > 16 && target.height() * element.height() > 16);
            const QPoint at = element.topLeft()
                + QPoint(
                    int(target.center().x() * element.width()), int(target.center().y() * element.height()));
            const QPoint to = at + QPoint(element.width() / 10, element.height() / 10);
            // Through the window, as the platform delivers a user's mouse (a cursor move would arrive late).
            QWindow* window = dlg.windowHandle();
            QTest::mouseMove(window, frame->mapTo(&dlg, at));
            QTest::mousePress(window, Qt::LeftButton, {}, frame->mapTo(&dlg, at));
            QTest::mouseMove(window, frame->mapTo(&dlg, to));
            QTest::mouseRelease(window, Qt::LeftButton, {}, frame->mapTo(&dlg, to));

            VEWatermarkSettings after;
            dlg.model()->getWatermarkSettings(after);
            const bool textMoved = after.text.posX > before.text.posX + 0.05;
            const bool imageMoved = after.image.posX > before.image.posX + 0.05;
            QVERIFY2(textMoved != imageMoved,
                qPrintable(QString("text moved %1, picture moved %2").arg(textMoved).arg(imageMoved)));
            QCOMPARE(textMoved ? QString("text") : QString("image"), taken);
            checked = true;
        });
        QVERIFY(checked);
    }

    // The cover picture is made only for a receiver, and one that listens gets it: the file's own
    // (this one carries a small picture), at most 120 px a side.
    void coverPictureForAReceiver()
    {
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        QImage cover;
        connect(
            &dlg, &QVideoEditingDlg::emitMediaCoverImage, this, [&](const QImage& image) { cover = image; });
        runModal(dlg, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            dlg.reject();
        });
        QVERIFY(!cover.isNull());
        QVERIFY(qMax(cover.width(), cover.height()) <= 120);
    }
};

QTEST_MAIN(tst_QVideoEditingDlg)
#include "tst_QVideoEditingDlg.moc"
