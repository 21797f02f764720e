/*
 * Exercises a tab bar widget and a modal loading dialog with Qt Test. Each slot builds the widgets
 * it needs on the stack, so no slot depends on another having run. The selection tests attach a
 * spy to emitSelectedTag and compare the recorded indexes with the checked, enabled and hidden
 * state of the buttons. Tests that read positions or send input to the bar first show it and wait
 * for its window.
 */
#include "QVideoEditTag.h"
#include "QWaitForDlg.h"
#include "TabChain.h"

#include <QYWBaseButton.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

// The edit window's tab bar, driven by mouse and by the window's calls, and its loading dialog.
namespace {

// A position in this list is the tab index used in the tests below, so 5 is "Audio" and 6 is
// "Tag". Valid indexes run from 0 to 6, which makes -1 and 7 the nearest values out of range.
const QStringList kTabs = { "Trim", "Adjust", "Effect", "Watermark", "Subtitle", "Audio", "Tag" };

// Returns the first argument of each recorded emission, oldest first, so one comparison checks
// count, order and values. The spy is not cleared: a later call returns the earlier emissions
// again.
QList<int> emitted(const QSignalSpy& spy)
{
    QList<int> list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toInt();
    return list;
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs selection_data with selection
// by name. Renaming one of them alone breaks the pair.
class tst_QVideoEditTag : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        // createTag is not called here: name, size and colour must already be in place after
        // construction.
        QVideoEditTag bar;
        QCOMPARE(bar.objectName(), QStringLiteral("QVideoEditTag"));
        QCOMPARE(bar.size(), QSize(1035, 24));
        QCOMPARE(bar.backgroundColor(), QColor(255, 0, 0));
        bar.setObjectName("owner's name");
        QVideoEditTag named;
        named.setObjectName("kept");
        QCOMPARE(named.objectName(), QStringLiteral("kept"));
    }

    void buttons()
    {
        QVideoEditTag bar;
        bar.createTag(kTabs);
        QCOMPARE(bar.buttons().size(), kTabs.size());
        QCOMPARE(bar.names(), kTabs);
        for (int i = 0; i < kTabs.size(); ++i) {
            QYWBaseButton* button = bar.buttons().at(i);
            QCOMPARE(button->text(), kTabs.at(i));
            QVERIFY(button->isCheckable());
            QCOMPARE(button->height(), 25);
            QCOMPARE(button->textRect(), QRect(0, 0, 0, 15));
            QVERIFY(!button->buttonImage().isNull());
            QCOMPARE(button->font().pixelSize(), 12);
            QCOMPARE(button->textColor(0), QColor(246, 246, 246));
            QCOMPARE(button->textColor(2), QColor(243, 228, 142));
            QCOMPARE(button->textColor(3), QColor(246, 246, 246));
        }
        // Creating the tabs selects none of them; the owner has to call setSelectedTag.
        QVERIFY(!bar.currentButton());
    }

    // One row at the top of the bar, centred horizontally.
    void rowIsCentred()
    {
        QVideoEditTag bar;
        bar.createTag(kTabs);
        // The bar is made taller than its 25 pixel buttons, so a row centred vertically would
        // start near y = 7 and fail the check for 0.
        bar.resize(1035, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QList<QYWBaseButton*> buttons = bar.buttons();
        const int left = buttons.first()->x();
        const int right = bar.width() - (buttons.last()->x() + buttons.last()->width());
        // One pixel of difference is allowed because an odd remainder cannot be split evenly: 101
        // free pixels give 50 and 51.
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
        for (QYWBaseButton* button : buttons)
            QCOMPARE(button->y(), 0);
    }

    // Tabs hidden while the bar shows (the window learns only after opening that its source has no
    // video): the tabs left close up at once, centred as a row of their own, before anything else runs.
    void hiddenTabsCloseUp()
    {
        QVideoEditTag bar;
        bar.createTag(kTabs);
        bar.resize(1035, 40);
        bar.setHiddenTag(6);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QList<QYWBaseButton*> buttons = bar.buttons();
        // Measured while tabs 0 and 1 are both visible, since tab 1 is hidden next. It is the
        // spacing expected later between tabs 0 and 5.
        const int gap = buttons.at(1)->x() - (buttons.at(0)->x() + buttons.at(0)->width());
        // Leaves only tabs 0 and 5, as 6 was hidden earlier. No event processing may be added
        // between this loop and the position checks, or a layout that is merely posted would pass
        // too.
        for (int i = 1; i <= 4; ++i)
            bar.setHiddenTag(i);
        QYWBaseButton* trim = buttons.at(0);
        QYWBaseButton* audio = buttons.at(5);
        QCOMPARE(audio->x() - (trim->x() + trim->width()), gap);
        const int left = trim->x();
        const int right = bar.width() - (audio->x() + audio->width());
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
    }

    void emptyListKeepsButtons()
    {
        QVideoEditTag bar;
        bar.createTag({ "A", "B" });
        const QList<QYWBaseButton*> before = bar.buttons();
        bar.createTag({});
        // The lists hold pointers, so equality means the very same button objects survived, not
        // just equal texts.
        QCOMPARE(bar.buttons(), before);
        QCOMPARE(bar.names(), QStringList({ "A", "B" }));
        bar.createTag({ "C" });
        QCOMPARE(bar.buttons().size(), 1);
        QCOMPARE(bar.buttons().first()->text(), QStringLiteral("C"));
    }

    void selection_data()
    {
        // The trailing underscore in signals_ avoids Qt's signals macro.
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("signals_");
        QTest::addColumn<int>("current");
        QTest::newRow("first selection") << QList<int>() << 0 << QList<int> { 0 } << 0;
        QTest::newRow("last") << QList<int>() << 6 << QList<int> { 6 } << 6;
        QTest::newRow("hidden moves on") << QList<int> { 3 } << 3 << QList<int> { 4 } << 4;
        QTest::newRow("hidden run moves on") << QList<int> { 1, 2, 3, 4 } << 1 << QList<int> { 5 } << 5;
        // The search for a visible tab only goes forward: tabs 0 to 2 are still visible here, yet
        // nothing is selected or emitted.
        QTest::newRow("nothing visible after") << QList<int> { 3, 4, 5, 6 } << 3 << QList<int>() << -1;
        QTest::newRow("below range") << QList<int>() << -1 << QList<int>() << -1;
        QTest::newRow("above range") << QList<int>() << 7 << QList<int>() << -1;
    }

    void selection()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(int, index);
        QFETCH(QList<int>, signals_);
        QFETCH(int, current);
        QVideoEditTag bar;
        bar.createTag(kTabs);
        for (int i : hidden)
            bar.setHiddenTag(i);
        QSignalSpy spy(&bar, &QVideoEditTag::emitSelectedTag);
        bar.setSelectedTag(index);
        QCOMPARE(emitted(spy), signals_);
        // With no selection currentButton is null, and indexOf answers -1, which matches the -1 in
        // the data rows.
        QCOMPARE(bar.buttons().indexOf(bar.currentButton()), current);
        for (int i = 0; i < kTabs.size(); ++i) {
            QYWBaseButton* button = bar.buttons().at(i);
            QCOMPARE(button->isChecked(), i == current);
            // A tab is disabled for either of two reasons, being selected or being hidden. In
            // "hidden moves on" that is 4 and 3, and the other five stay enabled.
            QCOMPARE(button->isEnabled(), i != current && !hidden.contains(i));
        }
    }

    // The user's clicks: a click moves the selection; the selected tab ignores further clicks.
    void mouseClicks()
    {
        QVideoEditTag bar;
        bar.createTag(kTabs);
        bar.resize(1035, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy spy(&bar, &QVideoEditTag::emitSelectedTag);
        // The spy already listens, so this call supplies the leading 0 in the expected lists.
        bar.setSelectedTag(0);
        QYWBaseButton* adjust = bar.buttons().at(1);
        QTest::mouseClick(adjust, Qt::LeftButton, {}, adjust->rect().center());
        QCOMPARE(emitted(spy), QList<int>({ 0, 1 }));
        QVERIFY(bar.buttons().at(0)->isEnabled());
        QVERIFY(!bar.buttons().at(0)->isChecked());
        QVERIFY(adjust->isChecked() && !adjust->isEnabled());
        QTest::mouseClick(adjust, Qt::LeftButton, {}, adjust->rect().center());
        // Selecting the current tab by call must be as silent as clicking it.
        bar.setSelectedTag(1);
        QCOMPARE(emitted(spy), QList<int>({ 0, 1 }));
    }

    // The bar is one Tab stop: its chosen tab (drawn disabled) shows the mark while the bar has the focus;
    // Right and Left choose as a click does, over a hidden tab; the window's Space is not the bar's.
    void keysChooseTabs()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* bar = new QVideoEditTag(&window);
        bar->createTag(kTabs);
        bar->setHiddenTag(2);
        bar->setFixedSize(700, 30);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(bar);
        window.show();
        window.activateWindow();
        // Key focus needs an active window; an exposed one is not enough.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Done before the spy exists, so this selection is not among the recorded ones.
        bar->setSelectedTag(1);
        edit->setFocus();
        QSignalSpy spy(bar, &QVideoEditTag::emitSelectedTag);
        QYWBaseButton* adjust = bar->buttons().at(1);
        // Baseline taken while the line edit has the focus, because the button's own drawing may
        // already count some pixels.
        const int unmarked = TabChain::markPixels(adjust);
        TabChain::press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar);
        QVERIFY(!adjust->isEnabled());
        // Polled, since repainting happens later in the event loop.
        QTRY_VERIFY(TabChain::markPixels(adjust) > unmarked + 20);
        TabChain::press(&window, Qt::Key_Right);
        QCOMPARE(emitted(spy), QList<int>({ 3 }));
        QTRY_VERIFY(TabChain::markPixels(bar->buttons().at(3)) > 20);
        QTRY_COMPARE(TabChain::markPixels(adjust), unmarked);
        TabChain::press(&window, Qt::Key_Left);
        TabChain::press(&window, Qt::Key_Left);
        // From 3, Left skips hidden tab 2 and lands on 1, then the second Left reaches 0.
        QCOMPARE(emitted(spy), QList<int>({ 3, 1, 0 }));
        TabChain::press(&window, Qt::Key_Space);
        QCOMPARE(emitted(spy), QList<int>({ 3, 1, 0 }));
        TabChain::press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTRY_VERIFY(TabChain::markPixels(bar->buttons().at(0)) < 10);
    }

    // A tab hidden while it is selected stays out of reach once the selection moves on.
    void hiddenTabStaysDisabled()
    {
        QVideoEditTag bar;
        bar.createTag(kTabs);
        bar.setSelectedTag(2);
        bar.setHiddenTag(2);
        QSignalSpy spy(&bar, &QVideoEditTag::emitSelectedTag);
        // Moving the selection enables the tab it leaves, as mouseClicks shows; a hidden tab must
        // be exempt from that.
        bar.setSelectedTag(0);
        QCOMPARE(emitted(spy), QList<int>({ 0 }));
        QYWBaseButton* hidden = bar.buttons().at(2);
        // isHidden is used because the bar is never shown, so isVisible would be false for every
        // button.
        QVERIFY(hidden->isHidden());
        QVERIFY(!hidden->isEnabled());
        QVERIFY(!hidden->isChecked());
        hidden->click();
        QCOMPARE(spy.size(), 1);
    }

    // Loading blocks the user: neither Escape nor a close request ends the dialog; its owner does.
    void waitDialogEndsOnlyByOwner()
    {
        QWidget window;
        window.show();
        QWaitForDlg dialog(&window);
        QCOMPARE(dialog.objectName(), QStringLiteral("QWaitForDlg"));
        QCOMPARE(dialog.size(), QSize(266, 241));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Loading"));
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        bool escapeIgnored = false;
        bool closeIgnored = false;
        // exec blocks in its own event loop, so the checks run from a timer inside it. Results go
        // to locals because a failing QVERIFY would return from the lambda before accept, leaving
        // exec waiting.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            escapeIgnored = dialog.isVisible();
            closeIgnored = !dialog.close() && dialog.isVisible();
            dialog.accept();
        });
        // Escape normally rejects a dialog, so Accepted also shows that the result came from the
        // owner's call.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(escapeIgnored);
        QVERIFY(closeIgnored);
    }
};

// Supplies main with the QApplication that widgets need. The moc include must follow because the
// Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_QVideoEditTag)
#include "tst_QVideoEditTag.moc"
