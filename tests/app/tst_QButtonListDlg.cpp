#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

#include "FocusMark.h"
#include "QButtonListDlg.h"
#include "QTextImageButton.h"
#include "TestWait.h"

#include <cmath>

namespace {

// The bar's buttons: the two arrows are made first, the numbered ones follow in segment order.
struct Bar
{
    QButtonListDlg dlg;

    explicit Bar(int buttons)
    {
        dlg.show();
        if (!QTest::qWaitForWindowExposed(&dlg, TestWait::kMs))
            qWarning("bar not exposed");
        for (int i = 0; i < buttons; ++i)
            dlg.addBtnItem(i == 0);
        // The arrows take their places when the bar paints.
        dlg.repaint();
    }
    QList<QTextImageButton*> all() const { return dlg.findChildren<QTextImageButton*>(); }
    QTextImageButton* previous() const { return all().at(0); }
    QTextImageButton* next() const { return all().at(1); }
    QList<QTextImageButton*> numbered() const { return all().mid(2); }

    // The labels of the visible numbered buttons, left to right.
    QStringList shown() const
    {
        QStringList labels;
        for (QTextImageButton* b : numbered()) {
            if (b->isVisible())
                labels << b->getBtnText();
        }
        return labels;
    }
    // The index of the checked numbered button, -1 for none; two checked fail the test.
    int checked() const
    {
        int index = -1;
        const QList<QTextImageButton*> buttons = numbered();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i)->checkState()) {
                if (index != -1)
                    return -2;
                index = i;
            }
        }
        return index;
    }
};

// How far apart two colours are in lightness: the ratio of their relative luminances (1 alike, 21 black and
// white), as screens show them.
qreal contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto linear
            = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList labels(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}

} // namespace

class tst_QButtonListDlg : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        Bar bar(0);
        QCOMPARE(bar.dlg.size(), QSize(179, 19));
        QCOMPARE(bar.dlg.getItemCount(), 0);
        QVERIFY(!bar.previous()->isVisible());
        QVERIFY(!bar.next()->isVisible());
    }

    // Six show at a time, the window at the end after every add; the arrows show where more are hidden.
    void window_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("5: all, no arrows") << 5 << labels(1, 5) << false << false;
        QTest::newRow("6: all, no arrows") << 6 << labels(1, 6) << false << false;
        QTest::newRow("7: 2 to 7") << 7 << labels(2, 7) << true << false;
        QTest::newRow("9: 4 to 9") << 9 << labels(4, 9) << true << false;
    }
    void window()
    {
        QFETCH(int, count);
        QFETCH(QStringList, shown);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        Bar bar(count);
        QCOMPARE(bar.dlg.getItemCount(), count);
        QCOMPARE(bar.shown(), shown);
        QCOMPARE(bar.previous()->isVisible(), previous);
        QCOMPARE(bar.next()->isVisible(), next);
        // The arrows sit at both ends; the numbered buttons between them, apart.
        QCOMPARE(bar.previous()->pos(), QPoint(0, 0));
        QCOMPARE(bar.next()->geometry().right(), bar.dlg.width() - 1);
        int lastRight = bar.previous()->geometry().right();
        for (QTextImageButton* b : bar.numbered()) {
            if (!b->isVisible())
                continue;
            QCOMPARE(b->size(), QSize(19, 19));
            QVERIFY(b->x() > lastRight);
            lastRight = b->geometry().right();
        }
        QVERIFY(lastRight < bar.next()->x());
    }

    // The focus mark on a numbered button stands out against the face it rings, the checked button's face
    // of the accent as much as the others'; where the mark showed well, on the others, it keeps the accent.
    void theFocusMarkStandsOutOnEveryFace()
    {
        Bar bar(3);
        bar.dlg.setCurrItem(1);
        bar.dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar.dlg, TestWait::kMs));
        const QList<QTextImageButton*> buttons = bar.numbered();
        for (int i = 0; i < buttons.size(); ++i) {
            QTextImageButton* button = buttons.at(i);
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(FocusMark::shown(button));
            const QImage shot = button->grab().toImage();
            const int middle = shot.height() / 2;
            // The ring's left side covers the first column whole; the face starts a little further in.
            const QColor ring = shot.pixelColor(0, middle);
            const QColor face = shot.pixelColor(3, middle);
            QVERIFY2(contrast(ring, face) >= 1.5,
                qPrintable(
                    QString("button %1: the ring %2 on the face %3").arg(i).arg(ring.name(), face.name())));
            QCOMPARE(ring, i == 1 ? FocusMark::lightColor() : FocusMark::color());
        }
    }

    void scrolling()
    {
        Bar bar(9);
        QTest::mouseClick(bar.previous(), Qt::LeftButton);
        QCOMPARE(bar.shown(), labels(3, 8));
        QVERIFY(bar.next()->isVisible());
        QTest::mouseClick(bar.previous(), Qt::LeftButton);
        QTest::mouseClick(bar.previous(), Qt::LeftButton);
        QCOMPARE(bar.shown(), labels(1, 6));
        QVERIFY(!bar.previous()->isVisible());
        // Hidden, the arrow takes no click; called directly, scrolling stays at the start.
        bar.dlg.OnPreviousBtn();
        QCOMPARE(bar.shown(), labels(1, 6));
        QTest::mouseClick(bar.next(), Qt::LeftButton);
        QCOMPARE(bar.shown(), labels(2, 7));
        bar.dlg.OnNextBtn();
        bar.dlg.OnNextBtn();
        QCOMPARE(bar.shown(), labels(4, 9));
        QVERIFY(!bar.next()->isVisible());
        bar.dlg.OnNextBtn();
        QCOMPARE(bar.shown(), labels(4, 9));
    }

    // The checked button's neighbour takes the check (the one before, or the new first), and the rest
    // are numbered again from 1.
    void deleteChecked_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("checkedAfter");
        QTest::newRow("first of three") << 3 << 0 << 0 << 0;
        QTest::newRow("middle of three") << 3 << 1 << 1 << 0;
        QTest::newRow("last of three") << 3 << 2 << 2 << 1;
        QTest::newRow("an unchecked one") << 3 << 2 << 0 << 1;
        QTest::newRow("the only one") << 1 << 0 << 0 << -1;
    }
    void deleteChecked()
    {
        QFETCH(int, count);
        QFETCH(int, checked);
        QFETCH(int, deleted);
        QFETCH(int, checkedAfter);
        Bar bar(count);
        bar.dlg.setCurrItem(checked);
        QCOMPARE(bar.checked(), checked);
        bar.dlg.deleteBtn(deleted);
        QCOMPARE(bar.dlg.getItemCount(), count - 1);
        QCOMPARE(bar.shown(), labels(1, count - 1));
        QCOMPARE(bar.checked(), checkedAfter);
    }

    void deleteOutOfRangeIsIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
    }
    void deleteOutOfRangeIsIgnored()
    {
        QFETCH(int, index);
        Bar bar(3);
        bar.dlg.deleteBtn(index);
        bar.dlg.setCurrItem(index);
        QCOMPARE(bar.dlg.getItemCount(), 3);
        QCOMPARE(bar.shown(), labels(1, 3));
        QCOMPARE(bar.checked(), 0);
    }

    void clicks()
    {
        Bar bar(5);
        QSignalSpy clicked(&bar.dlg, &QButtonListDlg::ClickIndex);
        QTest::mouseClick(bar.numbered().at(0), Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(bar.numbered().at(3), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 3);
        QCOMPARE(bar.numbered().at(3)->getBtnText(), QStringLiteral("4"));
        QCOMPARE(bar.checked(), 3);
    }

    void setCurrItemDoesNotScroll()
    {
        Bar bar(9);
        QSignalSpy clicked(&bar.dlg, &QButtonListDlg::ClickIndex);
        bar.dlg.setCurrItem(1);
        QCOMPARE(bar.checked(), 1);
        QCOMPARE(bar.shown(), labels(4, 9));
        QCOMPARE(clicked.count(), 0);
    }

    void deleteAll()
    {
        Bar bar(8);
        bar.dlg.deleteAll();
        QCOMPARE(bar.dlg.getItemCount(), 0);
        QVERIFY(bar.numbered().isEmpty());
        // Numbering and the window start again from the first button.
        bar.dlg.addBtnItem(true);
        bar.dlg.addBtnItem(false);
        QCOMPARE(bar.shown(), labels(1, 2));
        QCOMPARE(bar.checked(), 0);
        QVERIFY(!bar.previous()->isVisible());
    }
};

QTEST_MAIN(tst_QButtonListDlg)
#include "tst_QButtonListDlg.moc"
