/*
 * Takes the one format chooser through its start-up and opening sequences for the tests, and
 * answers message boxes that come up on the way. Both sequences read the stored mode, load that
 * mode's category and id into the chooser, apply the default set and initialise the matching mode
 * before the stored quality goes in. open() builds on prepareOpening() and runs the test's actions
 * from inside exec(). The sequences share the key store, so a test that needs a known state calls
 * reset() before startUp().
 */
#include "ChooserDriver.h"

#include "FormatWidget.h"
#include "QVideoSettingXml.h"
#include "QYWBaseButton.h"
#include "QYWMessageBox.h"
#include "TestWait.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>

void ChooserDriver::reset()
{
    QFile::remove(QVideoSettingXml::settingFilePath());
    QFile::remove(QVideoSettingXml::formatFilePath());
}

QString ChooserDriver::get(const QString& section, const QString& key, const QString& fallback)
{
    return QVideoSettingXml::GetItemValue(section, key, fallback);
}

void ChooserDriver::put(const QString& section, const QString& key, const QString& value)
{
    // The result is dropped: the read is made for its effect on a missing key, which has to exist
    // before SetItemValue().
    QVideoSettingXml::GetItemValue(section, key, value);
    QVideoSettingXml::SetItemValue(section, key, value);
}

QByteArray ChooserDriver::settingsBytes()
{
    QFile file(QVideoSettingXml::settingFilePath());
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ChooserDriver::loadStored(FormatWidget* chooser, bool lossless)
{
    if (!lossless)
        chooser->setFormatId(
            get("FormatSet", "Format_cate", "General Video"), get("FormatSet", "Format_ID", "4000"), true);
    else
        chooser->setFormatIdLossLess(get("FormatSet", "Format_cate_lossless", "General Video"),
            get("FormatSet", "Format_ID_lossless", "3000"), true);
}

FormatWidget* ChooserDriver::startUp()
{
    get("LOSSLESS_ITEM", "Lossless_convert", "N");
    QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
    // With a working store this reads back the "N" just written. The "Y" fallback counts when
    // nothing could be stored, and start-up then takes the lossless branch.
    const bool lossless = get("LOSSLESS_ITEM", "Lossless_convert", "Y") == "Y";
    FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
    loadStored(chooser, lossless);
    chooser->setDefaultSet();
    // toInt() turns text that is not a number into 0, so a stored "lots" is applied as quality 0.
    const int quality = get("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt();
    if (!lossless)
        chooser->InitCustomizeFormat();
    else
        chooser->InitLossless();
    chooser->setDefaultQuality(QualityItem(quality));
    chooser->saveDefaultQuality();
    return chooser;
}

FormatWidget* ChooserDriver::prepareOpening()
{
    const bool lossless = get("LOSSLESS_ITEM", "Lossless_convert", "Y") == "Y";
    FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
    loadStored(chooser, lossless);
    chooser->setDefaultSet();
    // A fixed place gives tests a known geometry to compare with.
    chooser->move(50, 50);
    chooser->OnShowSettingDlg(false);
    if (!lossless)
        chooser->InitCustomizeFormat();
    else
        chooser->InitLossless();
    chooser->setDefaultQuality(QualityItem(get("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt()));
    return chooser;
}

bool ChooserDriver::open(const std::function<void(FormatWidget*)>& actions)
{
    FormatWidget* chooser = prepareOpening();
    // The zero timer is queued before exec() and fires once an event loop runs, so the actions
    // find the chooser already in its modal loop.
    QTimer::singleShot(0, chooser, [chooser, actions] { actions(chooser); });
    // Only a failing test leaves the loop running; then it is ended here.
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Hiding the chooser makes exec() return. The flag can be captured by reference because the
    // watchdog is a local declared after it and is destroyed first.
    QObject::connect(&watchdog, &QTimer::timeout, [chooser, &stuck] {
        stuck = true;
        chooser->hide();
    });
    // Past any wait of the actions themselves.
    watchdog.start(2 * TestWait::kMs);
    chooser->exec();
    return !stuck;
}

void ChooserDriver::acceptNextMessageBox(Notes* notes, int tries)
{
    // Has to be called before the click that opens the box, since that click blocks in the box's
    // own loop, where this timer then fires. With 50 tries the first look comes at once and 49
    // more follow 10 ms apart, about 490 ms in all. The notes must outlive that time.
    QTimer::singleShot(tries == 50 ? 0 : 10, [notes, tries] {
        auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (tries > 1)
                acceptNextMessageBox(notes, tries - 1);
            return;
        }
        // Everything is recorded before the button is clicked, while the box is still up.
        ++notes->count;
        notes->parent = box->parentWidget();
        notes->geometry = box->geometry();
        notes->parentGeometry = notes->parent ? notes->parent->geometry() : QRect();
        notes->text = box->getMessage();
        const QList<QYWBaseButton*> buttons = box->findChildren<QYWBaseButton*>();
        for (QYWBaseButton* b : buttons) {
            if (b->text() == box->getMessageBoxOption().okText) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // No button carries the OK text: the box is closed anyway, so that its loop ends and the
        // test can go on.
        box->done(0);
    });
}
