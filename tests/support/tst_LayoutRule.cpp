#include "LayoutRule.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest/QTest>

// The layout rule on small hand-made windows: it finds an overlap, a crossed divider (a line widget and a
// painted one) and a widget outside its parent, and stays quiet where the design says so.
class tst_LayoutRule : public QObject
{
    Q_OBJECT

    // A 300 x 100 panel with two columns: a label and a field on the left, a button on the right.
    static QWidget* panel()
    {
        auto* w = new QWidget;
        w->setObjectName("panel");
        w->resize(300, 100);
        auto* label = new QLabel("Transparency:", w);
        label->setObjectName("label");
        label->setGeometry(10, 10, 100, 16);
        auto* field = new QLineEdit(w);
        field->setObjectName("field");
        field->setGeometry(10, 40, 60, 22);
        auto* button = new QPushButton("Apply", w);
        button->setObjectName("button");
        button->setGeometry(200, 40, 80, 24);
        return w;
    }

private slots:
    void cleanPanelHasNoFault()
    {
        QScopedPointer<QWidget> w(panel());
        QCOMPARE(LayoutRule().faults(w.data()), QStringList());
    }

    void overlapIsFound()
    {
        QScopedPointer<QWidget> w(panel());
        w->findChild<QLineEdit*>("field")->move(60, 15);
        const QStringList faults = LayoutRule().faults(w.data());
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains("panel/label") && faults.first().contains("panel/field")
                && faults.first().contains("overlaps"),
            qPrintable(faults.first()));
    }

    // A button joined to its field at the field's last pixel column shares that column only; one more
    // column is an overlap.
    void joinedNeighboursDoNotOverlap_data()
    {
        QTest::addColumn<int>("buttonX");
        QTest::addColumn<int>("faults");
        QTest::newRow("apart") << 71 << 0;
        QTest::newRow("joined at the field's right()") << 69 << 0;
        QTest::newRow("two columns into the field") << 68 << 1;
    }
    void joinedNeighboursDoNotOverlap()
    {
        QFETCH(int, buttonX);
        QFETCH(int, faults);
        QScopedPointer<QWidget> w(panel());
        auto* open = new QPushButton(w.data());
        open->setGeometry(buttonX, 40, 24, 22);
        QCOMPARE(LayoutRule().faults(w.data()).size(), faults);
    }

    // Controls of different containers overlap as well: the rule compares the window's leaves.
    void overlapAcrossContainersIsFound()
    {
        QScopedPointer<QWidget> w(panel());
        auto* box = new QWidget(w.data());
        box->setObjectName("box");
        box->setGeometry(150, 0, 150, 100);
        auto* inner = new QLabel("Text:", box);
        inner->setObjectName("inner");
        inner->setGeometry(40, 45, 60, 16);
        const QStringList faults = LayoutRule().faults(w.data());
        QCOMPARE(faults.size(), 1);
        QVERIFY(faults.first().contains("panel/box/inner"));
        QVERIFY(faults.first().contains("panel/button"));
    }

    // A hidden control is not seen, nor what a scroll area's viewport leaves out of its larger content.
    void onlyWhatShowsCounts()
    {
        QScopedPointer<QWidget> w(panel());
        auto* hidden = new QLabel("hidden", w.data());
        hidden->setGeometry(10, 10, 100, 16);
        hidden->hide();
        auto* scroll = new QScrollArea(w.data());
        scroll->setGeometry(120, 70, 170, 30);
        auto* content = new QWidget;
        content->resize(600, 30);
        auto* far = new QLabel("far", content);
        far->setGeometry(500, 0, 50, 20);
        scroll->setWidget(content);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QCOMPARE(LayoutRule().faults(w.data()), QStringList());
    }

    void crossingALineIsFound()
    {
        QScopedPointer<QWidget> w(panel());
        auto* line = new QFrame(w.data());
        line->setFrameShape(QFrame::VLine);
        line->setGeometry(150, 0, 3, 100);
        QCOMPARE(LayoutRule().faults(w.data()), QStringList());
        w->findChild<QPushButton*>("button")->move(120, 40);
        const QStringList faults = LayoutRule().faults(w.data());
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains("panel/button") && faults.first().contains("crosses a divider of panel"),
            qPrintable(faults.first()));
    }

    void crossingAPaintedDividerIsFound()
    {
        QScopedPointer<QWidget> w(panel());
        LayoutRule rule;
        rule.setDividers([](const QWidget* widget) {
            return widget->objectName() == "panel" ? QVector<QRect> { QRect(150, 0, 3, 100) } : QVector<QRect>();
        });
        QCOMPARE(rule.faults(w.data()), QStringList());
        w->findChild<QLineEdit*>("field")->setGeometry(100, 40, 60, 22);
        const QStringList faults = rule.faults(w.data());
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains("panel/field") && faults.first().contains("crosses"), qPrintable(faults.first()));
    }

    void childOutsideItsParentIsFound_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("inside");
        QTest::newRow("inside") << QRect(0, 0, 300, 100) << true;
        QTest::newRow("below") << QRect(10, 80, 60, 22) << false;
        QTest::newRow("past the right") << QRect(250, 40, 51, 24) << false;
        QTest::newRow("above") << QRect(10, -1, 60, 22) << false;
    }
    void childOutsideItsParentIsFound()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, inside);
        QScopedPointer<QWidget> w(new QWidget);
        w->setObjectName("panel");
        w->resize(300, 100);
        auto* child = new QLabel("drop box", w.data());
        child->setObjectName("well");
        child->setGeometry(geometry);
        const QStringList faults = LayoutRule().faults(w.data());
        QCOMPARE(faults.isEmpty(), inside);
        if (!inside)
            QVERIFY2(faults.first().contains("panel/well") && faults.first().contains("leaves panel"),
                qPrintable(faults.first()));
    }

    // An allowance names the pair the design stacks; any other pair is still found.
    void allowanceCoversOnlyItsPair()
    {
        QScopedPointer<QWidget> w(panel());
        auto* badge = new QPushButton(w.data());
        badge->setObjectName("badge");
        badge->setGeometry(240, 35, 16, 16);
        LayoutRule rule;
        rule.setAllowances({ { LayoutRule::Overlap, "badge", "panel/button", "a badge on the corner" } });
        QCOMPARE(rule.faults(w.data()), QStringList());
        w->findChild<QLabel*>("label")->move(200, 30);
        const QStringList faults = rule.faults(w.data());
        QCOMPARE(faults.size(), 2);
        for (const QString& fault : faults)
            QVERIFY2(fault.contains("panel/label"), qPrintable(fault));
    }

    // An allowance that no fault has needed is reported, so that one the windows outgrew does not stay.
    void unusedAllowancesAreReported()
    {
        QScopedPointer<QWidget> w(panel());
        auto* badge = new QPushButton(w.data());
        badge->setObjectName("badge");
        badge->setGeometry(240, 35, 16, 16);
        const LayoutRule::Allowance onCorner { LayoutRule::Overlap, "badge", "panel/button", "on a corner" };
        const LayoutRule::Allowance overhang { LayoutRule::LeavesParent, "badge", "panel", "past the edge" };
        LayoutRule rule;
        rule.setAllowances({ onCorner, overhang });
        QCOMPARE(rule.unusedAllowances().size(), 2);
        QCOMPARE(rule.faults(w.data()), QStringList());
        QCOMPARE(rule.unusedAllowances().size(), 1);
        QCOMPARE(rule.unusedAllowances().first().reason, overhang.reason);
        // Used once is enough: a later window without the overlap does not make it stale.
        badge->move(100, 70);
        QCOMPARE(rule.faults(w.data()), QStringList());
        QCOMPARE(rule.unusedAllowances().size(), 1);
        badge->move(290, 70);
        QCOMPARE(rule.faults(w.data()), QStringList());
        QVERIFY(rule.unusedAllowances().isEmpty());
        // Set again, they start unused.
        rule.setAllowances({ onCorner });
        QCOMPARE(rule.unusedAllowances().size(), 1);
    }

    // A drawer sliding over a grid: an allowance naming the two containers covers everything inside them,
    // and a name matches whole steps only ("box" is not "boxes").
    void allowanceOnContainersCoversWhatIsInside()
    {
        QScopedPointer<QWidget> w(new QWidget);
        w->setObjectName("panel");
        w->resize(300, 100);
        for (const char* name : { "grid", "drawer", "boxes" }) {
            auto* box = new QWidget(w.data());
            box->setObjectName(name);
            box->setGeometry(0, 0, 300, 100);
            auto* label = new QLabel(name, box);
            label->setGeometry(10, 10, 80, 16);
        }
        LayoutRule rule;
        rule.setAllowances({ { LayoutRule::Overlap, "panel/drawer", "grid", "the drawer slides over the grid" } });
        const QStringList faults = rule.faults(w.data());
        QCOMPARE(faults.size(), 2);
        for (const QString& fault : faults)
            QVERIFY2(fault.contains("panel/boxes/QLabel"), qPrintable(fault));
    }

    // An emptied layout holder of a form and a cleared label draw nothing: neither overlap nor overhang
    // is counted, until they show something.
    void emptyWidgetsAreNotSeen()
    {
        QScopedPointer<QWidget> w(panel());
        auto* holder = new QWidget(w.data());
        holder->setObjectName("layoutWidget");
        holder->setGeometry(0, 30, 400, 44);
        auto* cleared = new QLabel(w.data());
        cleared->setGeometry(60, 5, 100, 40);
        QCOMPARE(LayoutRule().faults(w.data()), QStringList());
        holder->setAutoFillBackground(true);
        QCOMPARE(LayoutRule().faults(w.data()).size(), 3);
        holder->setAutoFillBackground(false);
        cleared->setText("2.2.0");
        QCOMPARE(LayoutRule().faults(w.data()).size(), 2);
    }
};

QTEST_MAIN(tst_LayoutRule)
#include "tst_LayoutRule.moc"
