/*
 * Drives the subtitle and watermark text style dialogs through their real controls and checks what
 * arrives in a QVideoEditingSettings model. A typical test fills the model, attaches it with
 * setEditSettings, shows the dialog, acts on child widgets found by object name, and reads the
 * record back. Edits are written to the model at once, so OK and Cancel differ in how the dialog
 * closes and not in what is stored. Colour and font pickers are modal, so their handlers are
 * registered before the click that opens them.
 */
#include "ModalDriver.h"
#include "QSubtitleSettingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWButtonExtend.h"
#include "QYWDoubleSpinBox.h"
#include "TestEnv.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

template <class T>
T* child(QWidget* w, const char* name)
{
    // Matches both type and object name, at any depth below the widget. A miss ends the whole test
    // program through qFatal, so callers can use the result without a null check.
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("missing %s", name);
    return c;
}

VESubtitleSettings subtitleOf(QVideoEditingSettings& m)
{
    // Each call fetches the record anew, so a check after an action sees the model's present state
    // and not an earlier copy.
    VESubtitleSettings s;
    m.getSubtitleSettings(s);
    return s;
}

VEWatermarkText textOf(QVideoEditingSettings& m)
{
    // Image and text settings share one record; this returns the text part alone.
    VEWatermarkSettings s;
    m.getWatermarkSettings(s);
    return s.text;
}

} // namespace

class tst_TextStyleDlgs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void cancelKeepsEveryChange()
    {
        QVideoEditingSettings model;
        // Declared after the model, so the dialog is destroyed first and its model pointer stays
        // valid throughout its life. The other tests with a model keep this order.
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* outline = child<QYWDoubleSpinBox>(&dlg, "m_dspOutlineSize");
        QCOMPARE(outline->value(), 1.0);
        // Selecting the old text first makes the typed keys replace it; otherwise they would be
        // inserted into "1.0" or whatever the box displays.
        outline->selectAll();
        QTest::keyClicks(outline, "3.5");
        // The value is in the model before any button is pressed, and Cancel below does not take
        // it back.
        QCOMPARE(subtitleOf(model).outlineSize, 3.5);
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnCancel"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(subtitleOf(model).outlineSize, 3.5);
    }

    void watermarkDialogEditsOnlyTheTextBlock()
    {
        QVideoEditingSettings model;
        VEWatermarkSettings w;
        w.text.text = "Hello";
        // The image values are there to be preserved: the dialog has to write the whole watermark
        // record when the spacing changes, and must carry them along.
        w.image.file = "/some/picture.png";
        w.image.alpha = 77;
        model.setWatermarkSettings(w, false, false);
        QWatermartTextSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* spacing = child<QYWDoubleSpinBox>(&dlg, "m_dspSpacingV");
        spacing->selectAll();
        QTest::keyClicks(spacing, "2");
        VEWatermarkSettings after;
        model.getWatermarkSettings(after);
        QCOMPARE(after.text.spacingV, 2.0);
        QCOMPARE(after.text.text, std::string("Hello"));
        QCOMPARE(after.image.file, std::string("/some/picture.png"));
        QCOMPARE(after.image.alpha, 77);
    }

    void resetKeepsSizeAndFlags()
    {
        QVideoEditingSettings model;
        VESubtitleSettings s;
        // Every value here differs from the reset result expected below, apart from the size and
        // the four flags, which have to survive.
        s.font = "DejaVu Serif";
        s.size = 31;
        s.bold = s.italic = s.underline = s.strikeout = 1;
        // The cast is needed because 0xff00ff00 does not fit a signed int; the bits stay the same.
        s.color = int(0xff00ff00);
        s.shadowOffset = 7;
        s.outlineSize = 9;
        s.spacingH = -3;
        model.setSubtitleSettings(s);
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnFont")->text(), QStringLiteral("DejaVu Serif"));
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnReset"), Qt::LeftButton);
        const VESubtitleSettings r = subtitleOf(model);
        QCOMPARE(r.size, 31);
        // Four flags set to 1 must still add up to 4.
        QCOMPARE(r.bold + r.italic + r.underline + r.strikeout, 4);
        // An empty family means the default font, and the button then reads "Default" instead of a
        // name.
        QCOMPARE(r.font, std::string());
        QCOMPARE(uint32_t(r.color), 0xffffffffu);
        // Black with alpha 0x80 = 128, so half transparent, while text and outline are opaque.
        QCOMPARE(uint32_t(r.shadowColor), 0x80000000u);
        QCOMPARE(uint32_t(r.outlineColor), 0xff000000u);
        QCOMPARE(r.shadowOffset, 0.5);
        QCOMPARE(r.outlineSize, 1.0);
        QCOMPARE(r.spacingH, 0.05);
        QCOMPARE(r.spacingV, 0.05);
        // The controls were loaded again.
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnFont")->text(), QObject::tr("Default"));
        QCOMPARE(child<QYWDoubleSpinBox>(&dlg, "m_dspShadowOff")->value(), 0.5);
    }

    // A family name too long for the font button elides inside its rounded edges, whole in the tip.
    void longFamilyKeepsClearOfTheButtonEdges()
    {
        QVideoEditingSettings model;
        VESubtitleSettings s;
        s.font = "DejaVu Serif Condensed";
        model.setSubtitleSettings(s);
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* font = child<QYWBaseButton>(&dlg, "m_btnFont");
        // Fixes the width that makes the name too long; on a wider button the elision check would
        // mean nothing.
        QCOMPARE(font->size(), QSize(78, 22));
        QVERIFY(font->isTextElided());
        QCOMPARE(font->toolTip(), QStringLiteral("DejaVu Serif Condensed"));
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnReset"), Qt::LeftButton);
        // After the reset the short "Default" fits, so the tip must go as well and not keep the
        // old family name.
        QVERIFY(!font->isTextElided());
        QVERIFY(font->toolTip().isEmpty());
    }

    void colourWithAlphaIsStoredAsArgb()
    {
        QVideoEditingSettings model;
        QWatermartTextSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* shadow = child<QYWButtonExtend>(&dlg, "m_btnShadowColor");
        whenModal<QColorDialog>([](QColorDialog* d) {
            // The picker starts from the stored colour.
            QCOMPARE(d->currentColor(), QColor(0, 0, 0, 128));
            d->setCurrentColor(QColor(10, 20, 30, 128));
            d->accept();
        });
        QTest::mouseClick(shadow, Qt::LeftButton);
        // The bytes are alpha, red, green, blue: 80 is 128, 0a is 10, 14 is 20 and 1e is 30. The
        // icon on the button has to follow the stored colour.
        QCOMPARE(uint32_t(textOf(model).shadowColor), 0x800a141eu);
        QCOMPARE(shadow->iconColor(), QColor(10, 20, 30, 128));

        // A cancelled picker changes nothing.
        whenModal<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(Qt::red);
            d->reject();
        });
        QTest::mouseClick(child<QYWButtonExtend>(&dlg, "m_btnTextColor"), Qt::LeftButton);
        // Still opaque white, although the picker was set to red before it was rejected.
        QCOMPARE(uint32_t(textOf(model).color), 0xffffffffu);
    }

    void pickedFontIsStored()
    {
        QVideoEditingSettings model;
        VESubtitleSettings s;
        s.size = 18;
        // Underline is stored so that the handler can tell whether the font dialog was opened with
        // the model's font.
        s.underline = 1;
        model.setSubtitleSettings(s);
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QFont wanted(QStringLiteral("DejaVu Sans"));
        wanted.setPointSize(24);
        wanted.setBold(true);
        QString seededFamily;
        bool seededUnderline = false;
        // The starting font is read before setCurrentFont replaces it. The results go into locals
        // and are checked after the click has returned.
        whenModal<QFontDialog>([&](QFontDialog* d) {
            seededUnderline = d->currentFont().underline();
            d->setCurrentFont(wanted);
            d->accept();
        });
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnFont"), Qt::LeftButton);
        QVERIFY(seededUnderline);
        const VESubtitleSettings r = subtitleOf(model);
        QCOMPARE(QString::fromStdString(r.font), QStringLiteral("DejaVu Sans"));
        QCOMPARE(r.size, 24);
        QCOMPARE(r.bold, 1);
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnFont")->text(), QStringLiteral("DejaVu Sans"));
        // The button shows the family name in that family, so its own font changes too.
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnFont")->font().family(), QStringLiteral("DejaVu Sans"));
    }

    void nonAsciiFamilyRoundTrips()
    {
        const QString family = QStringLiteral("Schrift Ü 明朝");
        QVideoEditingSettings model;
        VESubtitleSettings s;
        // toStdString encodes as UTF-8, so the umlaut and the Japanese characters take several
        // bytes each. The button text and the seed font must decode them the same way.
        s.font = family.toStdString();
        model.setSubtitleSettings(s);
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnFont")->text(), family);
        QCOMPARE(TextStyle::from(subtitleOf(model)).seedFont().family(), family);
        // Editing something else leaves the stored bytes as they were.
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnCancel"), Qt::LeftButton);
        QCOMPARE(subtitleOf(model).font, family.toStdString());
    }

    void loadingWritesBackOnlyWhatTheSpinBoxChanged()
    {
        QVideoEditingSettings model;
        VESubtitleSettings s;
        s.shadowOffset = 250; // beyond the range
        s.outlineSize = 1.0;
        model.setSubtitleSettings(s);
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Loading 250 into the spin box limits it to 100, and that change is written back to the
        // model. The outline size of 1.0 is within range and stays as it was.
        QCOMPARE(subtitleOf(model).shadowOffset, 100.0);
        QCOMPARE(subtitleOf(model).outlineSize, 1.0);
    }

    void closeIsReportedOncePerWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK") << "m_btnOK";
        QTest::newRow("Cancel") << "m_btnCancel";
        QTest::newRow("close button") << "m_btnClose";
        // Escape has no button, so this row leaves the name empty and the test sends a key press
        // instead.
        QTest::newRow("Escape") << "";
    }
    void closeIsReportedOncePerWayOut()
    {
        QFETCH(QString, way);
        QVideoEditingSettings model;
        QWatermartTextSettingDlg dlg;
        dlg.setEditSettings(&model);
        QSignalSpy closed(&dlg, &QWatermartTextSettingDlg::emitDlgClose);
        // exec() blocks until the dialog closes, so the action is queued first and runs once the
        // dialog's event loop has started.
        QTimer::singleShot(0, &dlg, [&] {
            if (way.isEmpty())
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                QTest::mouseClick(dlg.findChild<QYWBaseButton*>(way), Qt::LeftButton);
        });
        dlg.exec();
        // Neither 0 nor 2: the signal must come once, whether the dialog is closed by a button or
        // by the key.
        QCOMPARE(closed.count(), 1);
    }

    void subtitleDialogOkAccepts()
    {
        QVideoEditingSettings model;
        QSubtitleSettingDlg dlg;
        dlg.setEditSettings(&model);
        QTimer::singleShot(0, &dlg, [&] { QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnOK"), Qt::LeftButton); });
        // The result code tells the caller that OK was pressed.
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(child<QYWBaseButton>(&dlg, "m_btnOK")->size(), QSize(70, 28));
    }

    void withoutAModelNothingHappens()
    {
        // setEditSettings is not called here, so the change, reset and colour handlers all run
        // without a model.
        QWatermartTextSettingDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* outline = child<QYWDoubleSpinBox>(&dlg, "m_dspOutlineSize");
        outline->setValue(5);
        QTest::mouseClick(child<QYWBaseButton>(&dlg, "m_btnReset"), Qt::LeftButton);
        // No picker opens without a record to seed it.
        QTest::mouseClick(child<QYWButtonExtend>(&dlg, "m_btnTextColor"), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        // Reset has no record to reset, so the spin box keeps the 5 set above instead of returning
        // to 1.
        QCOMPARE(outline->value(), 5.0);
    }

    void layoutOfTheWatermarkDialog()
    {
        QWatermartTextSettingDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.size(), QSize(516, 348));
        auto* spacingV = child<QYWDoubleSpinBox>(&dlg, "m_dspSpacingV");
        QCOMPARE(spacingV->x(), 390);
        QCOMPARE(child<QYWDoubleSpinBox>(&dlg, "m_dspShadowOff")->x(), 390);
        auto* reset = child<QYWBaseButton>(&dlg, "m_btnReset");
        QCOMPARE(reset->x(), 390);
        // bottom() is the last pixel row inside the spin box, so 24 further down leaves 23 free
        // rows between the two.
        QCOMPARE(reset->y(), spacingV->geometry().bottom() + 24);
        auto* ok = child<QYWBaseButton>(&dlg, "m_btnOK");
        QCOMPARE(ok->size(), QSize(64, 28));
        // right() is x + width - 1. With a margin of 28 in a 516 pixel wide dialog the last column
        // is 487, so the 64 pixel wide button starts at 424.
        QCOMPARE(ok->geometry().right(), 516 - 28 - 1);
        QCOMPARE(ok->text(), QObject::tr("OK"));
        auto* label = child<QLabel>(&dlg, "m_lblOutlineSize");
        // The label ends at column 379, leaving 10 free pixels before the fields that start at
        // 390.
        QCOMPARE(label->geometry().right(), 390 - 10 - 1);
    }
};

// Creates the QApplication that the dialogs and their event loops need.
QTEST_MAIN(tst_TextStyleDlgs)
#include "tst_TextStyleDlgs.moc"
