// The edit window's sliders and number boxes, driven key by key as a user drives them, on the real main
// window with a source opened: a segment row's Edit, a tab, the handle clicked, then the arrow keys, Page
// Up/Down, Home/End, the wheel and a drag of the handle; the number box typed past its range and stepped
// with Up/Down and the wheel. After each road the edit model holds the value, the box shows what it holds,
// and after OK the segment keeps it: the window opened again shows it.

#include "EditWindowWait.h"
#include "EffectColourScale.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "PanelOpacity.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QEffectOperationForm.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QSubtitleOperationForm.h"
#include "QVideoConvertItem.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWatermarkOperationForm.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWVideoShowWidget.h"
#include "SubtitleTabMath.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "WheelNotches.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

// One number of a tab: its controls, where the model keeps it, and the tab's scale between the two.
struct Number
{
    const char* name;
    QVideoEditingDlg::Tab tab;
    const char* slider;
    const char* box;
    int (*stored)(const VEEditConfig&);
    // The stored value a box value asks for, and the box value a stored value shows as.
    int (*storedOf)(int);
    int (*shownOf)(int);
    int minimum;
    int maximum;
    int start;
    // Where a drag of the handle to the middle of the track lands, give or take slack.
    int middle;
    int slack;
};

int same(int v)
{
    return v;
}

const Number kNumbers[] = {
    { "brightness", QVideoEditingDlg::TabEffect, "m_sliderBrightness", "m_leBrightnessValue",
        [](const VEEditConfig& c) { return c.videoEffect.brightness; },
        &EffectColourScale::brightnessFromValue, &EffectColourScale::valueFromBrightness, 0, 200, 100, 100,
        0 },
    { "contrast", QVideoEditingDlg::TabEffect, "m_sliderContrast", "m_leConstrastValue",
        [](const VEEditConfig& c) { return c.videoEffect.contrast; }, &EffectColourScale::contrastFromValue,
        &EffectColourScale::valueFromContrast, 0, 200, 100, 100, 0 },
    { "saturation", QVideoEditingDlg::TabEffect, "m_sliderSaturation", "m_leSaturationValue",
        [](const VEEditConfig& c) { return c.videoEffect.saturation; },
        &EffectColourScale::saturationFromValue, &EffectColourScale::valueFromSaturation, 0, 200, 100, 100,
        0 },
    { "hue", QVideoEditingDlg::TabEffect, "m_sliderHue", "m_leHueValue",
        [](const VEEditConfig& c) { return c.videoEffect.hue; }, &EffectColourScale::hueFromValue,
        &EffectColourScale::valueFromHue, 0, 200, 100, 100, 0 },
    { "volume", QVideoEditingDlg::TabAudio, "m_sliderVolume", "m_leVolumeValue",
        [](const VEEditConfig& c) { return c.audio.volume; }, &same, &same, 0, 200, 100, 100, 3 },
    { "music weight", QVideoEditingDlg::TabAudio, "m_sliderBgVoice", "m_leBgVoiceValue",
        [](const VEEditConfig& c) { return c.backgroundAudio.weight; }, &same, &same, 0, 100, 50, 50, 3 },
    { "watermark picture opacity", QVideoEditingDlg::TabWatermark, "m_sliderAlpha", "m_leAlphaValue",
        [](const VEEditConfig& c) { return c.watermark.image.alpha; }, &PanelOpacity::alphaOfPercent,
        &PanelOpacity::percentOf, 0, 100, 100, 50, 3 },
    { "watermark text opacity", QVideoEditingDlg::TabWatermark, "m_sliderTextAlpha", "m_leTextAlphaValue",
        [](const VEEditConfig& c) { return c.watermark.text.alpha; }, &PanelOpacity::alphaOfPercent,
        &PanelOpacity::percentOf, 0, 100, 100, 50, 3 },
    { "subtitle opacity", QVideoEditingDlg::TabSubtitle, "m_sliderAlpha", "m_leAlphaValue",
        [](const VEEditConfig& c) { return c.subtitleStyle.alpha; }, &SubtitleTabMath::alphaFromPercent,
        &SubtitleTabMath::alphaPercent, 0, 100, 100, 50, 3 },
    { "subtitle margin", QVideoEditingDlg::TabSubtitle, "m_sliderPosition", "m_lePositionValue",
        [](const VEEditConfig& c) { return SubtitleTabMath::marginPercent(c.subtitleStyle.marginV); }, &same,
        &same, 0, 100, 5, 50, 3 },
    { "subtitle scale", QVideoEditingDlg::TabSubtitle, "m_sliderScale", "m_leScaleValue",
        [](const VEEditConfig& c) { return c.subtitleStyle.scaleX; }, &same, &same, 25, 400, 100, 100, 6 },
};

QWidget* tabOf(QVideoEditingDlg* dlg, QVideoEditingDlg::Tab tab)
{
    switch (tab) {
    case QVideoEditingDlg::TabEffect:
        return dlg->effectForm();
    case QVideoEditingDlg::TabWatermark:
        return dlg->watermarkForm();
    case QVideoEditingDlg::TabSubtitle:
        return dlg->subtitleForm();
    case QVideoEditingDlg::TabAudio:
        return dlg->audioForm();
    default:
        return nullptr;
    }
}

// A key as the user presses it, times over: to the window, which hands it to the control with the focus.
void press(QWidget* window, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        TabChain::press(window, key);
}

void wheel(QWidget* w, int notches)
{
    WheelNotches::turn(w, notches);
}

// The handle pressed at its centre, dragged so that its centre comes over x of the slider, released. The
// handle moves under the pointer, so each position is taken from the screen, not from the handle.
void dragHandle(QYWBaseSlider* slider, int x)
{
    QWidget* handle = slider->getButton();
    const QPoint from = handle->mapToGlobal(handle->rect().center());
    const QPoint to = slider->mapToGlobal(QPoint(x, slider->height() / 2));
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from));
    for (int step = 1; step <= 4; ++step) {
        const QPoint global = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(global), global, Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(to));
}

// The preview's picture's mean level.
int meanLevel(QVideoEditingDlg* dlg)
{
    const QImage picture
        = dlg->mediaForm()->previewWindow()->videoElement()->grabFramebuffer().convertToFormat(
            QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            sum += qGray(line[x]);
    }
    return picture.isNull() ? -1 : int(sum / (qint64(picture.width()) * picture.height()));
}

// What one road left: the value asked for (-1 where only the box's agreement with the model is checked),
// the model's value, the box's text.
struct Seen
{
    QString road;
    int expected;
    int stored;
    QString box;
};

} // namespace

class tst_EditWindowValues : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;

    YwVideoConvertItem* segment() const { return firstSegment(*m_window); }

    // Opens the edit window with the row's Edit button and runs body on it (EditWindowWait).
    void inEditWindow(const std::function<void(QVideoEditingDlg*)>& body)
    {
        QVERIFY(::inEditWindow(this, firstEditButton(*m_window), body));
    }

    static const Number& number(int index) { return kNumbers[index]; }

    void rows()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kNumbers)); ++i)
            QTest::newRow(kNumbers[i].name) << i;
    }

    // The window opened again: the box shows what the segment kept.
    void reopenedShows(const Number& n, int value)
    {
        QString box;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(n.tab), Qt::LeftButton);
            box = tabOf(dlg, n.tab)->findChild<QLineEdit*>(n.box)->text();
        });
        QCOMPARE(box, QString::number(value));
    }

private slots:
    void initTestCase()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setQuitOnLastWindowClosed(false);
        freshHome();
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1280, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        m_window->addImportFile(QStringList { TestEnv::fixture("edit_quad.mp4") });
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->m_videoItemDlg->rows().size() == 1 && !m_window->isImporting(), TestWait::kMs);
    }

    void cleanupTestCase()
    {
        m_boxes.reset();
        m_window.reset();
    }

    // Every road of a slider is one request to the edit model; the box and the slider show what it keeps,
    // and after OK the segment keeps the last.
    void slidersByEveryRoad_data() { rows(); }
    void slidersByEveryRoad()
    {
        QFETCH(int, index);
        const Number& n = number(index);
        QList<Seen> seen;
        bool focused = false;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(n.tab), Qt::LeftButton);
            QWidget* tab = tabOf(dlg, n.tab);
            auto* slider = tab->findChild<QYWBaseSlider*>(n.slider);
            auto* box = tab->findChild<QLineEdit*>(n.box);
            const auto look = [&](const QString& road, int expected) {
                seen << Seen { road, expected, n.stored(*dlg->model()->getEditConfig()), box->text() };
            };
            // The handle clicked where it stands: the value stays, the slider takes the keys.
            QTest::mouseClick(slider->getButton(), Qt::LeftButton, {}, slider->getButton()->rect().center());
            focused = dlg->focusWidget() == slider;
            look("click on the handle", n.start);
            press(dlg, Qt::Key_Left, 20);
            int v = qMax(n.minimum, n.start - 20);
            look("Left x 20", v);
            press(dlg, Qt::Key_PageUp);
            v = qMin(n.maximum, v + 10);
            look("Page Up", v);
            wheel(slider, 2);
            v = qMin(n.maximum, v + 2);
            look("wheel up 2 notches", v);
            press(dlg, Qt::Key_Home);
            look("Home", n.minimum);
            press(dlg, Qt::Key_End);
            look("End", n.maximum);
            press(dlg, Qt::Key_PageDown);
            look("Page Down", n.maximum - 10);
            const QRect track = slider->trackRect();
            dragHandle(slider, track.left() + track.width() / 2);
            look("handle dragged to the middle", -1);
            const int dragged = n.shownOf(seen.last().stored);
            press(dlg, Qt::Key_Right, 3);
            look("Right x 3", qMin(n.maximum, dragged + 3));
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        });
        QVERIFY2(focused, "a click on the handle gives the slider the keys");
        QCOMPARE(seen.size(), 9);
        for (const Seen& s : seen) {
            const QString where = QString("%1 after %2").arg(n.name, s.road);
            if (s.expected >= 0) {
                QVERIFY2(s.stored == n.storedOf(s.expected),
                    qPrintable(QString("%1: the model keeps %2, not %3")
                                   .arg(where)
                                   .arg(s.stored)
                                   .arg(n.storedOf(s.expected))));
            }
            QVERIFY2(s.box == QString::number(n.shownOf(s.stored)),
                qPrintable(QString("%1: the box shows %2 for a kept %3").arg(where, s.box).arg(s.stored)));
        }
        const int dragged = n.shownOf(seen.at(7).stored);
        QVERIFY2(qAbs(dragged - n.middle) <= n.slack, qPrintable(QString("dragged to %1").arg(dragged)));
        const int last = qMin(n.maximum, dragged + 3);
        QCOMPARE(n.stored(segment()->m_editConfig), n.storedOf(last));
        STEP(reopenedShows(n, last));
    }

    // A number box typed past its range shows its end once the user leaves it; Up, Down and the wheel step.
    // Each is one request to the model, and after OK the segment keeps the last.
    void numberBoxes_data() { rows(); }
    void numberBoxes()
    {
        QFETCH(int, index);
        const Number& n = number(index);
        QList<Seen> seen;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(n.tab), Qt::LeftButton);
            QWidget* tab = tabOf(dlg, n.tab);
            auto* box = tab->findChild<QLineEdit*>(n.box);
            const auto look = [&](const QString& road, int expected) {
                seen << Seen { road, expected, n.stored(*dlg->model()->getEditConfig()), box->text() };
            };
            const auto typeAndLeave = [&](const QString& digits) {
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
                for (const QChar c : digits)
                    QTest::keyClick(dlg->windowHandle(), c.toLatin1());
                press(dlg, Qt::Key_Tab);
            };
            typeAndLeave("999");
            look("999 typed, then Tab", n.maximum);
            if (n.minimum > 0) {
                typeAndLeave("1");
                look("1 typed, then Tab", n.minimum);
                typeAndLeave(QString::number(n.maximum));
                look("the maximum typed, then Tab", n.maximum);
            }
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            press(dlg, Qt::Key_Down, 3);
            look("Down x 3", n.maximum - 3);
            press(dlg, Qt::Key_Up);
            look("Up", n.maximum - 2);
            wheel(box, -2);
            look("wheel down 2 notches", n.maximum - 4);
            press(dlg, Qt::Key_PageDown);
            look("Page Down", n.maximum - 14);
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        });
        QVERIFY(seen.size() >= 5);
        for (const Seen& s : seen) {
            const QString where = QString("%1 after %2").arg(n.name, s.road);
            QVERIFY2(s.stored == n.storedOf(s.expected),
                qPrintable(QString("%1: the model keeps %2, not %3")
                               .arg(where)
                               .arg(s.stored)
                               .arg(n.storedOf(s.expected))));
            QVERIFY2(s.box == QString::number(s.expected),
                qPrintable(QString("%1: the box shows %2").arg(where, s.box)));
        }
        QCOMPARE(n.stored(segment()->m_editConfig), n.storedOf(n.maximum - 14));
        STEP(reopenedShows(n, n.maximum - 14));
    }

    // The Adjust tab's crop width in pixels (edit_quad.mp4 is 128 x 96): typed past the picture it shows the
    // picture's width once the user leaves it, typed below the smallest crop the smallest; the keys and the
    // wheel step a pixel at once. The model's crop follows each, and the segment keeps the last.
    void cropSizeBox()
    {
        QList<Seen> seen;
        int smallest = 0;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAdjust), Qt::LeftButton);
            auto* box = dlg->adjustForm()->findChild<QLineEdit*>("m_leCropArea_W");
            smallest = dlg->model()->getCropMinSize().width();
            const auto look = [&](const QString& road, int expected) {
                seen << Seen { road, expected, qRound(dlg->model()->getEditConfig()->crop.cropWidth * 128),
                    box->text() };
            };
            const auto typeAndLeave = [&](const QString& digits) {
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
                for (const QChar c : digits)
                    QTest::keyClick(dlg->windowHandle(), c.toLatin1());
                press(dlg, Qt::Key_Tab);
            };
            typeAndLeave("999");
            look("999 typed, then Tab", 128);
            typeAndLeave("1");
            look("1 typed, then Tab", smallest);
            typeAndLeave("100");
            look("100 typed, then Tab", 100);
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            press(dlg, Qt::Key_Down, 3);
            look("Down x 3", 97);
            press(dlg, Qt::Key_Up);
            look("Up", 98);
            wheel(box, -2);
            look("wheel down 2 notches", 96);
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        });
        QVERIFY2(smallest > 1 && smallest < 96, qPrintable(QString::number(smallest)));
        QCOMPARE(seen.size(), 6);
        for (const Seen& s : seen) {
            QVERIFY2(s.stored == s.expected,
                qPrintable(QString("after %1: the crop is %2 pixels wide, not %3")
                               .arg(s.road)
                               .arg(s.stored)
                               .arg(s.expected)));
            QVERIFY2(s.box == QString::number(s.expected),
                qPrintable(QString("after %1: the box shows %2").arg(s.road, s.box)));
        }
        QCOMPARE(qRound(segment()->m_editConfig.crop.cropWidth * 128), 96);
        QString box;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAdjust), Qt::LeftButton);
            box = dlg->adjustForm()->findChild<QLineEdit*>("m_leCropArea_W")->text();
        });
        QCOMPARE(box, QString("96"));
    }

    // A key on a slider reaches the preview: Home on Brightness darkens the picture.
    void thePreviewFollowsAKey()
    {
        int before = -1;
        bool darker = false;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabEffect), Qt::LeftButton);
            auto* slider = dlg->effectForm()->findChild<QYWBaseSlider*>("m_sliderBrightness");
            // Checked below, once the window has gone.
            (void)QTest::qWaitFor([&] { return (before = meanLevel(dlg)) > 40; }, TestWait::kMs);
            QTest::mouseClick(slider->getButton(), Qt::LeftButton, {}, slider->getButton()->rect().center());
            press(dlg, Qt::Key_Home);
            darker = QTest::qWaitFor([&] { return meanLevel(dlg) < before / 2; }, TestWait::kMs);
        });
        QVERIFY2(before > 40, qPrintable(QString("the preview shows no picture (%1)").arg(before)));
        QVERIFY2(darker, "the preview did not follow the brightness");
    }
};

QTEST_MAIN(tst_EditWindowValues)
#include "tst_EditWindowValues.moc"
