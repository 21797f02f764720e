// The main window's "Format" hook-up, driven as a user does: the cut bar's "Format" button opens the
// process-wide chooser centred over the window, its modal loop is driven by mouse and keys, the segment
// rows hear of a change of mode only, and a new window on the same home folder shows what was confirmed.

#include "AttributeSetting.h"
#include "FormatItem.h"
#include "FormatItemWidget.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCustomComboBox.h"
#include "QTextImageButton.h"
#include "QVideoCutDlg.h"
#include "QVideoSettingXml.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

FormatItem* tile(FormatItemWidget* grid, const QString& id)
{
    for (FormatItem* item : grid->items()) {
        if (item->getItemID() == id)
            return item;
    }
    return nullptr;
}

QTextImageButton* tab(const QList<QTextImageButton*>& tabs, const QString& text)
{
    for (QTextImageButton* t : tabs) {
        if (t->getBtnText() == text)
            return t;
    }
    return nullptr;
}

QString selectedId(FormatItemWidget* grid)
{
    return grid->selectedItem() ? grid->selectedItem()->getItemID() : QString();
}

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

// The combo's entries are actions of its popup menu: 0 High Quality, 1 Small Size.
void pickPreset(QCustomComboBox* combo, int index)
{
    combo->popup()->actions().at(index)->trigger();
}

} // namespace

class tst_MainWindowFormat : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;

    void startWindow(const QPoint& at = QPoint(60, 50))
    {
        m_window.reset(new MainWindow);
        m_window->move(at);
        // The chooser and the record are made once the window has painted.
        QVERIFY(shownWithRecord(*m_window));
    }

    QTextImageButton* formatButton()
    {
        return m_window->m_videoCutToolbar->findChild<QTextImageButton*>("m_btnFormat");
    }

    // Clicks "Format" and runs actions on the chooser once its modal loop has begun; false when the
    // chooser did not open or did not close.
    bool openFromFormatButton(const std::function<void(FormatWidget*)>& actions)
    {
        return openChooser(formatButton(), actions);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() { freshHome(); }

    void cleanup() { m_window.reset(); }

    // Whatever the last run left, a start is in Encoding mode with the stored (or default) format's record:
    // MP4 of H.264 and AAC at the preset's bit rate from the shipped profile (4000 high, 1000 low).
    void startUpRecord_data()
    {
        QTest::addColumn<QString>("lossless");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<int>("videoRate");
        QTest::newRow("fresh home") << QString() << QString() << 4000;
        QTest::newRow("High-Speed stored") << "Y" << QString() << 4000;
        QTest::newRow("High-Speed stored, Small Size") << "Y"
                                                       << "0" << 1000;
    }

    void startUpRecord()
    {
        QFETCH(QString, lossless);
        QFETCH(QString, quality);
        QFETCH(int, videoRate);
        if (!lossless.isEmpty())
            seed("LOSSLESS_ITEM", "Lossless_convert", lossless);
        if (!quality.isEmpty())
            seed("VIDEO_QUALITY_ITEM", "quality_value", quality);
        startWindow();
        QCOMPARE(stored("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
        const AttributeSetting* r = AttributeSetting::shared();
        QVERIFY(r);
        QVERIFY(!r->bLossless);
        QVERIFY(!r->bOnlyAudio);
        QCOMPARE(r->fileExtend, QString("mp4"));
        QCOMPARE(r->VEncoder, QString("H264"));
        QCOMPARE(r->AEncoder, QString("AAC"));
        QCOMPARE(r->VBitRate, videoRate);
        QCOMPARE(stored("FormatSet", "Format_ID"), QString("4000"));
    }

    // "Format" opens the chooser with its top-left where the window's centring rule puts it: centred
    // over the window, a coordinate below 1 replaced by 50.
    void formatButtonOpensTheChooserCentred_data()
    {
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<bool>("centred");
        QTest::newRow("on the screen") << QPoint(60, 50) << true;
        QTest::newRow("half off the left edge") << QPoint(-500, 50) << false;
    }

    void formatButtonOpensTheChooserCentred()
    {
        QFETCH(QPoint, windowAt);
        QFETCH(bool, centred);
        startWindow(windowAt);
        QRect shown;
        QVERIFY(openFromFormatButton([&shown](FormatWidget* c) {
            shown = c->geometry();
            click(c->m_btnCancel);
        }));
        const QRect window = m_window->geometry();
        QCOMPARE(shown.size(), QSize(628, 488));
        // Centred: equal margins, the odd pixel (if any) to the right and below.
        const int x = window.x() + (window.width() - shown.width()) / 2;
        const int y = window.y() + (window.height() - shown.height()) / 2;
        QCOMPARE(shown.y(), y);
        QCOMPARE(shown.x(), centred ? x : 50);
    }

    // While a batch converts, the format cannot change under it: "Format" is locked, a click opens nothing.
    void formatIsLockedWhileConverting()
    {
        startWindow();
        emit m_window->m_videoItemDlg->emitIsStartConverter(true);
        QVERIFY(!formatButton()->isEnabled());
        QVERIFY(!openFromFormatButton([](FormatWidget* c) { click(c->m_btnCancel); }));
        QVERIFY(!FormatWidget::getFormatWidget(nullptr)->isVisible());
        emit m_window->m_videoItemDlg->emitIsStartConverter(false);
        QVERIFY(openFromFormatButton([](FormatWidget* c) { click(c->m_btnCancel); }));
    }

    // The first close after start-up in Encoding mode, by each way out: the mode did not change, so the
    // segment rows keep their track choices.
    void firstCloseReportsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("OK unchanged") << "ok";
        QTest::newRow("double click on the selected tile") << "double click";
    }

    void firstCloseReportsNothing()
    {
        QFETCH(QString, how);
        seed("LOSSLESS_ITEM", "Lossless_convert", "Y");
        startWindow();
        QSignalSpy changed(m_window.get(), SIGNAL(emitLosslessChange()));
        QSignalSpy relayed(m_window->m_videoItemDlg, SIGNAL(emitFormatChanged()));
        QVERIFY(openFromFormatButton([&how](FormatWidget* c) {
            if (how == "cancel")
                click(c->m_btnCancel);
            else if (how == "escape")
                QTest::keyClick(c, Qt::Key_Escape);
            else if (how == "ok")
                click(c->m_btnOk);
            else
                QTest::mouseDClick(
                    tile(c->m_formatItemDlg, "4000"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        }));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(relayed.count(), 0);
        QVERIFY(!AttributeSetting::shared()->bLossless);
        QCOMPARE(stored("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
    }

    // Confirmed changes of preset or format keep the mode, so they are not reported; a change of mode is,
    // once per change.
    void onlyAModeChangeIsReported()
    {
        startWindow();
        QSignalSpy changed(m_window.get(), SIGNAL(emitLosslessChange()));

        QVERIFY(openFromFormatButton([](FormatWidget* c) {
            pickPreset(c->m_cmbQuality, 1);
            click(c->m_btnOk);
        }));
        QCOMPARE(stored("VIDEO_QUALITY_ITEM", "quality_value"), QString("0"));
        QCOMPARE(AttributeSetting::shared()->VBitRate, 1000);
        QCOMPARE(changed.count(), 0);

        QVERIFY(openFromFormatButton([](FormatWidget* c) {
            click(tab(c->categoryTabs(), "General Video"));
            QTest::mousePress(
                tile(c->m_formatItemDlg, "4002"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            click(c->m_btnOk);
        }));
        QCOMPARE(AttributeSetting::shared()->fileExtend, QString("mkv"));
        QCOMPARE(changed.count(), 0);

        // The mode switch itself is disabled on screen; a High-Speed choice can only come from the store
        // (an earlier program's run). Confirming it is a change of mode.
        QVERIFY(!FormatWidget::getFormatWidget(nullptr)->m_radLosslessMode->isEnabled());
        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "Y");
        QVERIFY(openFromFormatButton([](FormatWidget* c) { click(c->m_btnOk); }));
        QCOMPARE(changed.count(), 1);
        QVERIFY(AttributeSetting::shared()->bLossless);
        // Back to Encoding through Esc, which restores the stored mode.
        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
        QVERIFY(openFromFormatButton([](FormatWidget* c) { QTest::keyClick(c, Qt::Key_Escape); }));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!AttributeSetting::shared()->bLossless);
    }

    // What OK confirmed comes back after a restart: a new window on the same home folder starts with that
    // record and its chooser shows that tab, tile and preset, even though the chooser (one per process)
    // was left showing something else.
    void restartShowsTheConfirmedChoice()
    {
        startWindow();
        QVERIFY(openFromFormatButton([](FormatWidget* c) {
            click(tab(c->categoryTabs(), "HD Video"));
            QTest::mousePress(
                tile(c->m_formatItemDlg, "4102"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            pickPreset(c->m_cmbQuality, 1);
            click(c->m_btnOk);
        }));
        QCOMPARE(stored("FormatSet", "Format_cate"), QString("HD Video"));
        QCOMPARE(stored("FormatSet", "Format_ID"), QString("4102"));
        QCOMPARE(stored("VIDEO_QUALITY_ITEM", "quality_value"), QString("0"));
        m_window.reset();

        // Unconfirmed changes on the surviving chooser must not leak into the next start.
        FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
        click(tab(chooser->categoryTabs(), "General Video"));
        QTest::mousePress(
            tile(chooser->m_formatItemDlg, "4000"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        pickPreset(chooser->m_cmbQuality, 0);

        startWindow();
        const AttributeSetting* r = AttributeSetting::shared();
        QCOMPARE(r->fileExtend, QString("mov"));
        QVERIFY(!r->bLossless);
        QCOMPARE(r->nQuality, 50);
        QString tabShown, tileShown, presetShown;
        int quality = -1;
        QVERIFY(openFromFormatButton([&](FormatWidget* c) {
            for (QTextImageButton* t : c->categoryTabs()) {
                if (t->checkState())
                    tabShown = t->getBtnText();
            }
            tileShown = selectedId(c->m_formatItemDlg);
            presetShown = c->m_cmbQuality->currentText();
            quality = c->quality();
            click(c->m_btnCancel);
        }));
        QCOMPARE(tabShown, QString("HD Video"));
        QCOMPARE(tileShown, QString("4102"));
        QCOMPARE(presetShown, QString("Small Size"));
        QCOMPARE(quality, 0);
        QCOMPARE(r->fileExtend, QString("mov"));
    }
};

QTEST_MAIN(tst_MainWindowFormat)
#include "tst_MainWindowFormat.moc"
