// The edit window's sliders and number boxes, driven key by key as a user drives them, on the real main
// window with a source opened: a segment row's Edit, a tab, the handle clicked, then the arrow keys, Page
// Up/Down, Home/End, the wheel and a drag of the handle; the number box typed past its range and stepped
// with Up/Down and the wheel. After each road the edit model holds the value, the box shows what it holds,
// and after OK the segment keeps it: the window opened again shows it.

#include "AdjustCropMath.h"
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
#include "QYWNumberEdit.h"
#include "QYWRadioButton.h"
#include "QYWVideoShowWidget.h"
#include "SubtitleTabMath.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "WheelNotches.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWindow>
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

    // ---- Every road of every control with a value on the edit tabs: one change, one announcement ----
private:
    // A control of a tab with a value, and how to read that value from the model: as the control shows it,
    // and as kept (finer where the shown value rounds, so that a drag's every change counts).
    struct Valued
    {
        QString name;
        QVideoEditingDlg::Tab tab;
        const char* slider; // null: none
        const char* box; // null: none
        std::function<int(QVideoEditingSettings*)> shown;
        std::function<double(QVideoEditingSettings*)> kept;
        // Typed values wait for the tab's delay and go when the typing ends (the crop sizes).
        bool typedGoesAtTheEnd;
    };

    static QList<Valued> valuedControls()
    {
        QList<Valued> all;
        for (const Number& n : kNumbers) {
            const bool margin = QByteArray(n.box) == "m_lePositionValue";
            all << Valued { QString::fromLatin1(n.name), n.tab, n.slider, n.box,
                [&n](QVideoEditingSettings* m) { return n.shownOf(n.stored(*m->getEditConfig())); },
                [&n, margin](QVideoEditingSettings* m) {
                    const VEEditConfig& c = *m->getEditConfig();
                    return margin ? c.subtitleStyle.marginV : double(n.stored(c));
                },
                false };
        }
        const auto side = [](bool width) {
            return [width](QVideoEditingSettings* m) {
                const VECropSettings& c = m->getEditConfig()->crop;
                const QSize video = m->getVideoSize();
                return width ? int(video.width() * c.cropWidth + 0.5)
                             : int(video.height() * c.cropHeight + 0.5);
            };
        };
        all << Valued { "crop width", QVideoEditingDlg::TabAdjust, nullptr, "m_leCropArea_W", side(true),
            [](QVideoEditingSettings* m) { return m->getEditConfig()->crop.cropWidth; }, true };
        all << Valued { "crop height", QVideoEditingDlg::TabAdjust, nullptr, "m_leCropArea_H", side(false),
            [](QVideoEditingSettings* m) { return m->getEditConfig()->crop.cropHeight; }, true };
        const auto entry
            = [](QVideoEditingSettings* m) { return AdjustCropMath::entryOf(m->getEditConfig()->crop); };
        all << Valued { "aspect ratio", QVideoEditingDlg::TabAdjust, nullptr, nullptr, entry,
            [entry](QVideoEditingSettings* m) { return double(entry(m)); }, false };
        const auto align = [](QVideoEditingSettings* m) { return m->getEditConfig()->subtitleStyle.align; };
        all << Valued { "subtitle position", QVideoEditingDlg::TabSubtitle, nullptr, nullptr, align,
            [align](QVideoEditingSettings* m) { return double(align(m)); }, false };
        return all;
    }

    // A key and the steps it asks for; 0: none (the box's cursor keys move the cursor, not the value).
    struct KeyStep
    {
        const char* name;
        Qt::Key key;
        int steps;
    };
    static constexpr int kToTheEnd = 1 << 20;
    static constexpr KeyStep kSliderKeys[] = { { "Left", Qt::Key_Left, -1 }, { "Right", Qt::Key_Right, 1 },
        { "Down", Qt::Key_Down, -1 }, { "Up", Qt::Key_Up, 1 }, { "Page Down", Qt::Key_PageDown, -10 },
        { "Page Up", Qt::Key_PageUp, 10 }, { "End", Qt::Key_End, kToTheEnd },
        { "Home", Qt::Key_Home, -kToTheEnd } };
    static constexpr KeyStep kBoxKeys[] = { { "Left", Qt::Key_Left, 0 }, { "Right", Qt::Key_Right, 0 },
        { "Home", Qt::Key_Home, 0 }, { "End", Qt::Key_End, 0 }, { "Down", Qt::Key_Down, -1 },
        { "Up", Qt::Key_Up, 1 }, { "Page Down", Qt::Key_PageDown, -10 }, { "Page Up", Qt::Key_PageUp, 10 } };

    static QWidget* tabOfAny(QVideoEditingDlg* dlg, QVideoEditingDlg::Tab tab)
    {
        return tab == QVideoEditingDlg::TabAdjust ? dlg->adjustForm() : tabOf(dlg, tab);
    }

private slots:
    // Each road of a control (a click and a drag on its slider, the arrow keys, Page Up/Down, Home/End and
    // the wheel on the slider and on its box, digits typed into the box and the Tab that ends them; the
    // aspect entry's arrows and wheel; the position's buttons clicked and moved by the arrows) is one
    // request, and the model announces each change it makes once, for a value someone meant: a typed
    // number while it is in the range, one below the range only when the typing ends, a step or a click
    // one announcement, a drag one for each value it passes; once the road has ended the control shows
    // what the model keeps. Keys go to the window, after the focus came by a click or by Tab.
    void oneChangeOneAnnouncement_data()
    {
        QTest::addColumn<int>("control");
        const QList<Valued> all = valuedControls();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).name)) << i;
    }
    void oneChangeOneAnnouncement()
    {
        QFETCH(int, control);
        const Valued c = valuedControls().at(control);
        QStringList wrong;
        int roads = 0;
        inEditWindow([&](QVideoEditingDlg* dlg) {
            QVideoEditingSettings* model = dlg->model();
            QTest::mouseClick(dlg->tabBar()->buttons().at(c.tab), Qt::LeftButton);
            QWidget* tab = tabOfAny(dlg, c.tab);
            QVERIFY(tab);
            QList<int> shownAt;
            QList<double> keptAt;
            const QMetaObject::Connection heard
                = connect(model, &QVideoEditingSettings::sectionChanged, this, [&] {
                      shownAt << c.shown(model);
                      keptAt << c.kept(model);
                  });
            const auto listOf = [](const auto& values) {
                QStringList text;
                for (const auto& v : values)
                    text << QString::number(v);
                return "[" + text.join(", ") + "]";
            };
            // What the control shows once a road has ended, as the model's value reads (a box's digits, the
            // aspect entry's row, the position's alignment): the model's answer, whatever the road was.
            std::function<int()> showing;
            const auto showsTheModel = [&](const QString& name) {
                if (showing && showing() != c.shown(model))
                    wrong << QString("%1: the control shows %2, the model keeps %3")
                                 .arg(name)
                                 .arg(showing())
                                 .arg(c.shown(model));
            };
            // One road: what the user does, and what the model announces as the control shows it; a road
            // that ends while the user still types is not looked at until the typing ends.
            const auto road = [&](const QString& name, const std::function<void()>& act,
                                  const QList<int>& expected, bool ended = true) {
                ++roads;
                shownAt.clear();
                keptAt.clear();
                act();
                if (shownAt != expected)
                    wrong << QString("%1: announced %2, not %3").arg(name, listOf(shownAt), listOf(expected));
                if (ended)
                    showsTheModel(name);
            };
            // A drag: at least one announcement (a click: one), each of a value the one before did not have.
            const auto drag = [&](const QString& name, const std::function<void()>& act, bool once = false) {
                ++roads;
                const double from = c.kept(model);
                keptAt.clear();
                act();
                bool changes = !keptAt.isEmpty() && (!once || keptAt.size() == 1);
                for (int i = 0; i < keptAt.size(); ++i)
                    changes = changes && keptAt.at(i) != (i == 0 ? from : keptAt.at(i - 1));
                if (!changes)
                    wrong << QString("%1: announced %2").arg(name, listOf(keptAt));
                showsTheModel(name);
            };
            const auto tabTo = [&](QWidget* target) {
                for (int i = 0; i < 60 && dlg->focusWidget() != target; ++i)
                    press(dlg, Qt::Key_Tab);
                return dlg->focusWidget() == target;
            };

            auto* box = c.box ? tab->findChild<QYWNumberEdit*>(c.box) : nullptr;
            auto* slider = c.slider ? tab->findChild<QYWBaseSlider*>(c.slider) : nullptr;
            if (box)
                showing = [box] { return box->text().toInt(); };
            const auto stepTo = [&](int steps) {
                const int now = c.shown(model);
                const int to = qBound(box->minimum(), now + steps, box->maximum());
                return to == now ? QList<int>() : QList<int> { to };
            };
            if (slider) {
                QVERIFY(box);
                const QRect track = slider->trackRect();
                const int handle = slider->getButton()->geometry().center().x();
                const bool handleLeft = handle < track.center().x();
                const QPoint far(
                    handleLeft ? track.left() + track.width() * 7 / 8 : track.left() + track.width() / 8,
                    slider->height() / 2);
                drag(
                    "a click on the slider's track",
                    [&] { QTest::mouseClick(slider, Qt::LeftButton, {}, far); }, true);
                if (dlg->focusWidget() != slider)
                    wrong << "a click on the slider's track gives it no focus";
                drag("the handle dragged", [&] {
                    dragHandle(slider,
                        handleLeft ? track.left() + track.width() / 4 : track.left() + track.width() * 3 / 4);
                });
                QTest::mouseClick(
                    slider->getButton(), Qt::LeftButton, {}, slider->getButton()->rect().center());
                for (const KeyStep& k : kSliderKeys)
                    road(
                        QString("%1 on the slider").arg(k.name), [&] { press(dlg, k.key); }, stepTo(k.steps));
                road(
                    "the wheel up 2 notches on the slider", [&] { wheel(slider, 2); }, stepTo(2));
            }
            if (box) {
                // Digits over the box's selected value; the numbers the user passes on the way that lie in
                // the range are asked for as typed (a tab with a delay takes them when the typing ends).
                const auto typeAndLeave = [&](const QString& digits) {
                    QList<int> whileTyping;
                    int last = c.shown(model);
                    for (int i = 1; i <= digits.size(); ++i) {
                        const int n = digits.left(i).toInt();
                        const int asked = qMin(n, box->maximum());
                        if (n >= box->minimum() && asked != last)
                            whileTyping << (last = asked);
                    }
                    const int ended = qBound(box->minimum(), digits.toInt(), box->maximum());
                    QList<int> atTheEnd;
                    if (c.typedGoesAtTheEnd)
                        atTheEnd = ended == c.shown(model) ? QList<int>() : QList<int> { ended };
                    else if (ended != last)
                        atTheEnd << ended;
                    road(
                        digits + " typed into the box",
                        [&] {
                            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                            QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
                            for (const QChar d : digits)
                                QTest::keyClick(dlg->windowHandle(), d.toLatin1());
                        },
                        c.typedGoesAtTheEnd ? QList<int>() : whileTyping, false);
                    road(
                        "Tab after " + digits + " typed", [&] { press(dlg, Qt::Key_Tab); }, atTheEnd);
                };
                // A number whose first digits are below a range that does not start at 0, then one below it.
                typeAndLeave(box->maximum() >= 150 ? "150" : "75");
                if (box->minimum() > 1)
                    typeAndLeave("1");
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                for (const KeyStep& k : kBoxKeys)
                    road(
                        QString("%1 in the box").arg(k.name), [&] { press(dlg, k.key); }, stepTo(k.steps));
                road(
                    "the wheel down 2 notches on the box", [&] { wheel(box, -2); }, stepTo(-2));
            }
            if (c.name == "aspect ratio") {
                auto* combo = tab->findChild<QComboBox*>("m_cbbAspectRatio");
                showing = [combo] { return combo->currentIndex(); };
                QTest::mouseClick(tab->findChild<QWidget*>("m_leCropArea_H"), Qt::LeftButton);
                if (!tabTo(combo))
                    wrong << "Tab does not reach the aspect entry";
                const int now = c.shown(model);
                road("Down on the aspect entry", [&] { press(dlg, Qt::Key_Down); }, { now + 1 });
                road("Up on the aspect entry", [&] { press(dlg, Qt::Key_Up); }, { now });
                road("the wheel down a notch on the aspect entry", [&] { wheel(combo, -1); }, { now + 1 });
            }
            if (c.name == "subtitle position") {
                showing = [tab] {
                    const auto checked = [tab](const char* name) {
                        return tab->findChild<QYWRadioButton*>(name)->isChecked();
                    };
                    return checked("m_rbtnTop")   ? 16
                        : checked("m_rbtnMiddle") ? 32
                        : checked("m_rbtnBottom") ? 0
                                                  : -1;
                };
                road("Top clicked",
                    [&] { QTest::mouseClick(tab->findChild<QWidget*>("m_rbtnTop"), Qt::LeftButton); },
                    { 16 });
                if (!tabTo(tab->findChild<QWidget*>("m_rbtnTop")))
                    wrong << "Tab does not reach the position's buttons";
                road("Right on the position", [&] { press(dlg, Qt::Key_Right); }, { 32 });
                road("Left on the position", [&] { press(dlg, Qt::Key_Left); }, { 16 });
                road("Bottom clicked",
                    [&] { QTest::mouseClick(tab->findChild<QWidget*>("m_rbtnBottom"), Qt::LeftButton); },
                    { 0 });
            }
            disconnect(heard);
        });
        QVERIFY2(roads > 0, "no road was driven");
        // Each wrong road on a line of its own: the failure message is cut short.
        for (const QString& w : wrong)
            qWarning().noquote() << c.name + ": " + w;
        QVERIFY2(wrong.isEmpty(), qPrintable(c.name + ":\n  " + wrong.join("\n  ")));
    }
};

QTEST_MAIN(tst_EditWindowValues)
#include "tst_EditWindowValues.moc"
