#include "AttributeSetting.h"
#include "ChooserDriver.h"
#include "FormatItem.h"
#include "FormatItemWidget.h"
#include "FormatWidget.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
#include "TestEnv.h"

#include <QtTest/QTest>

using D = ChooserDriver;

// The chooser on lists other than the shipped ones: the Encoding list missing, and a High-Speed
// list whose first category has a non-ASCII name. The readers are process-wide and keep the first
// path they are given, so this program points them at its lists before the chooser exists. It also
// starts its run with the High-Speed formats shown.
class tst_FormatWidgetLists : public QObject
{
    Q_OBJECT

    const QString kCategory = QString::fromUtf8("Vidéo générale");
    FormatWidget* m_chooser = nullptr;

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        D::reset();
        QPlistRead::getPlistRead(TestEnv::home() + "/no such list.plist");
        QPlistRead::getPlistLosslessRead(TestEnv::sourceDir() + "/tests/formats/data/chooser_lossless.plist");
        QCOMPARE(FormatWidget::losslessReader()->getCategories().first(), kCategory);
        D::put("Lossless_H", "Lossless_H_value", "Y");
        // A record from before, which a chooser without formats must leave alone.
        AttributeSetting* r = AttributeSetting::createShared();
        r->fileExtend = "mp4";
        r->fileFormat = "mp4";
        r->VBitRate = 1234;
        m_chooser = D::startUp();
    }

    void missingListGivesNoTabsAndOkKeepsTheRecord()
    {
        QVERIFY(m_chooser->categoryTabs().isEmpty());
        QVERIFY(m_chooser->m_formatItemDlg->items().isEmpty());
        QVERIFY(D::open([](FormatWidget* c) {
            click(c->m_formatItemDlg->widget());
            click(c->m_btnOk);
        }));
        const AttributeSetting* r = AttributeSetting::shared();
        QCOMPARE(r->fileExtend, QString("mp4"));
        QCOMPARE(r->VBitRate, 1234);
        QVERIFY(!r->bLossless);
        QCOMPARE(D::get("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
    }

    // The category's own text names its tab and finds its formats; it reaches the store intact.
    void nonAsciiCategory()
    {
        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        QVERIFY(D::open([this](FormatWidget* c) {
            // This run began with the list shown: no note, full size.
            QCOMPARE(c->size(), QSize(628, 488));
            QCOMPARE(c->categoryTabsLossless().size(), 2);
            QTextImageButton* tab = c->categoryTabsLossless().first();
            QCOMPARE(tab->getBtnText(), kCategory);
            // The stored default category is not in this list: its first format stands in.
            QCOMPARE(c->currentCategoryLossless(), kCategory);
            QVERIFY(tab->checkState());
            QCOMPARE(c->m_formatItemLosslessDlg->items().size(), 4);

            click(c->categoryTabsLossless().at(1));
            QCOMPARE(c->m_formatItemLosslessDlg->items().size(), 2);
            click(tab);
            QCOMPARE(c->m_formatItemLosslessDlg->items().size(), 4);
            FormatItem* mp4 = c->m_formatItemLosslessDlg->items().at(2);
            QCOMPARE(mp4->getItemID(), QString("3002"));
            QTest::mousePress(mp4, Qt::LeftButton, {}, QPoint(10, 10));
            click(c->m_btnOk);
        }));
        QCOMPARE(D::get("FormatSet", "Format_cate_lossless"), kCategory);
        QCOMPARE(D::get("FormatSet", "Format_ID_lossless"), QString("3002"));
        const AttributeSetting* r = AttributeSetting::shared();
        QVERIFY(r->bLossless);
        QCOMPARE(r->fileExtend, QString("mp4"));
    }

    void noNoteInARunThatStartsShown()
    {
        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        D::Notes notes;
        QVERIFY(D::open([&](FormatWidget* c) {
            click(c->m_btnLosslessHidden);
            QCOMPARE(c->size(), QSize(628, 175));
            D::acceptNextMessageBox(&notes);
            click(c->m_btnLosslessShow);
            QCOMPARE(c->size(), QSize(628, 488));
            click(c->m_btnCancel);
        }));
        QCOMPARE(notes.count, 0);
    }
};

QTEST_MAIN(tst_FormatWidgetLists)
#include "tst_FormatWidgetLists.moc"
