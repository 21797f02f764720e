#include "ChooserDriver.h"
#include "FormatChooserLanguage.h"
#include "FormatWidget.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFontMetrics>
#include <QImage>
#include <QtTest/QTest>

using D = ChooserDriver;

// The chooser's geometry: OK and Cancel at both sizes, the tabs, the per-language sizes and the
// frame it paints around the grid.
class tst_FormatWidgetLayout : public QObject
{
    Q_OBJECT

    FormatWidget* m_chooser = nullptr;

    QMap<QString, QRect> childGeometries() const
    {
        QMap<QString, QRect> map;
        for (QWidget* w : m_chooser->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // OK, Cancel and the hidden preset label follow the bottom edge.
            if (w != m_chooser->m_btnOk && w != m_chooser->m_btnCancel && w != m_chooser->m_LabPreset)
                map.insert(w->objectName() + QString::number(quintptr(w)), w->geometry());
        }
        return map;
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        D::reset();
        m_chooser = D::startUp();
        // Children are placed on resize events, which a hidden window gets when it is shown.
        m_chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chooser, TestWait::kMs));
    }

    void cleanup()
    {
        QConverterOperate::setLanguageType("English");
        m_chooser->retranslateUi();
        m_chooser->InitCustomizeFormat();
    }

    void okAndCancelAtBothSizes()
    {
        QCOMPARE(m_chooser->size(), QSize(628, 488));
        // 72 px wide, so that every language's "Cancel" fits.
        QCOMPARE(m_chooser->m_btnOk->geometry(), QRect(532, 440, 72, 28));
        QCOMPARE(m_chooser->m_btnCancel->geometry(), QRect(450, 440, 72, 28));
        const QMap<QString, QRect> full = childGeometries();

        D::put("Lossless_H", "Lossless_H_value", "N");
        m_chooser->InitLossless();
        QCOMPARE(m_chooser->size(), QSize(628, 175));
        QCOMPARE(m_chooser->m_btnOk->pos(), QPoint(532, 127));
        QCOMPARE(m_chooser->m_btnCancel->pos(), QPoint(450, 127));
        // Their tops at H - 48; nothing else moves.
        QCOMPARE(m_chooser->m_btnOk->y(), m_chooser->height() - 48);
        QCOMPARE(childGeometries(), full);

        m_chooser->InitCustomizeFormat();
        QCOMPARE(m_chooser->m_btnOk->pos(), QPoint(532, 440));
        QCOMPARE(childGeometries(), full);
    }

    void placesOfTheGridsAndStrips()
    {
        QCOMPARE(m_chooser->m_formatItemDlg->geometry(), QRect(36, 155, 556, 248));
        QCOMPARE(m_chooser->m_btnCategoriesWgt->geometry(), QRect(36, 114, 556, 25));
        QCOMPARE(m_chooser->m_formatItemLosslessDlg->geometry(), QRect(36, 155, 556, 248));
        QCOMPARE(m_chooser->m_btnCategoriesLosslessWgt->geometry(), QRect(194, 114, 232, 25));
        QCOMPARE(m_chooser->m_radLosslessMode->pos(), QPoint(36, 46));
        QCOMPARE(m_chooser->m_radCustomize->pos(), QPoint(36, 78));
        QCOMPARE(m_chooser->m_radCustomize->height(), 16);
        QCOMPARE(m_chooser->closeButton()->pos(), QPoint(12, 14));
        QVERIFY(!m_chooser->minButton()->isEnabled());
        QVERIFY(!m_chooser->maxButton()->isEnabled());
        QVERIFY(m_chooser->m_LabPreset->isHidden());
    }

    // The first tab of the Encoding strip keeps one image cell; every other tab, and the single
    // tab of the High-Speed list, is 90 x 25.
    void tabSizes()
    {
        const QImage strip(QIAnyUtil::getResourcePath() + "/image/Format_Dlg/tab_btn_bg_image.png");
        QVERIFY(!strip.isNull());
        const QSize cell(strip.width() / 8, strip.height() / 2);
        QCOMPARE(m_chooser->categoryTabs().first()->size(), cell);
        for (int i = 1; i < m_chooser->categoryTabs().size(); ++i)
            QCOMPARE(m_chooser->categoryTabs().at(i)->size(), QSize(90, 25));
        QCOMPARE(m_chooser->categoryTabsLossless().size(), 1);
        QCOMPARE(m_chooser->categoryTabsLossless().first()->size(), QSize(90, 25));
        for (QTextImageButton* t : m_chooser->categoryTabs())
            QCOMPARE(t->textRect(), QRect(0, 0, t->width(), 15));
    }

    void languages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("showHidePx");
        QTest::addColumn<QSize>("showHideSize");
        QTest::addColumn<QRect>("comboText");
        QTest::addColumn<QRect>("losslessCaption");
        QTest::addColumn<QRect>("encodingCaption");
        QTest::addColumn<int>("captionPx");
        // An empty caption rectangle: the band it had, from x 15 to the right edge, 15 px high.
        QTest::newRow("English") << "English" << 12 << QSize(100, 21) << QRect(10, 0, 80, 0)
                                 << QRect(15, 0, 321, 16) << QRect(15, 0, 371, 16) << 12;
        QTest::newRow("Chinese") << "Chinese" << 10 << QSize(120, 21) << QRect(10, 0, 85, 0) << QRect()
                                 << QRect() << 12;
        QTest::newRow("German") << "German" << 10 << QSize(120, 21) << QRect(5, 0, 85, 0)
                                << QRect(15, 0, 374, 16) << QRect(15, 0, 412, 16) << 12;
        QTest::newRow("French") << "French" << 10 << QSize(144, 21) << QRect(10, 0, 85, 0)
                                << QRect(15, 0, 333, 16) << QRect(15, 0, 458, 16) << 11;
        QTest::newRow("Japanese") << "Japanese" << 10 << QSize(120, 21) << QRect(10, 0, 85, 0)
                                  << QRect(15, 0, 212, 16) << QRect(15, 0, 452, 16) << 12;
    }

    void languages()
    {
        QFETCH(QString, language);
        QFETCH(int, showHidePx);
        QFETCH(QSize, showHideSize);
        QFETCH(QRect, comboText);
        QFETCH(QRect, losslessCaption);
        QFETCH(QRect, encodingCaption);
        QFETCH(int, captionPx);

        // Start from another language, so the change is seen.
        QConverterOperate::setLanguageType(language == "French" ? "English" : "French");
        m_chooser->retranslateUi();
        const QRect losslessBefore = m_chooser->m_radLosslessMode->textRect();
        QConverterOperate::setLanguageType(language);
        m_chooser->retranslateUi();
        FormatWidget* c = m_chooser;

        for (QYWBaseButton* b : { c->m_btnLosslessShow, c->m_btnLosslessHidden }) {
            QCOMPARE(b->size(), showHideSize);
            QCOMPARE(b->font().pixelSize(), showHidePx);
            QCOMPARE(b->pos(), QPoint(c->m_radLosslessMode->geometry().right() + 10, 44));
        }
        // The band's height is filled in at the first paint: only its ends are set here.
        QCOMPARE(c->m_cmbQuality->textRect().left(), comboText.left());
        QCOMPARE(c->m_cmbQuality->textRect().right(), comboText.right());
        QCOMPARE(c->m_cmbQuality->pos(), QPoint(c->m_radCustomize->geometry().right() + 10, 76));
        QCOMPARE(
            c->m_radLosslessMode->textRect(), losslessCaption.isNull() ? losslessBefore : losslessCaption);
        if (!encodingCaption.isNull())
            QCOMPARE(c->m_radCustomize->textRect(), encodingCaption);

        // Each mode button fits its caption: box, 5 px, text.
        QFont font("Tahoma");
        font.setPixelSize(captionPx);
        const QFontMetrics metrics(font);
        for (QCheckButton* b : { c->m_radLosslessMode, c->m_radCustomize })
            QCOMPARE(b->width(), b->boxRect().width() + 5 + metrics.horizontalAdvance(b->text()));
    }

    // The language service only hands out codes 0 to 4; the table reads any other as Chinese.
    void unknownLanguageCodeActsAsChinese()
    {
        const FormatChooserLanguage other = FormatChooserLanguage::forLanguage(9);
        const FormatChooserLanguage chinese = FormatChooserLanguage::forLanguage(1);
        QCOMPARE(other.showHideSize, chinese.showHideSize);
        QCOMPARE(other.showHidePixelSize, chinese.showHidePixelSize);
        QCOMPARE(other.comboIcon, chinese.comboIcon);
        QCOMPARE(other.comboTextLeft, chinese.comboTextLeft);
        QCOMPARE(other.comboTextRight, chinese.comboTextRight);
        QVERIFY(!other.losslessCaption && !other.encodingCaption);
        QCOMPARE(other.comboIcon, QPoint(80, 7));
    }

    void gridFrameOnlyAtFullSize()
    {
        m_chooser->InitCustomizeFormat();
        QImage full(m_chooser->size(), QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::transparent);
        m_chooser->render(&full);
        // Outline at the left and top from (24, 106); the fill from (25, 107) to (603, 418).
        QCOMPARE(QColor(full.pixel(24, 300)), QColor(34, 34, 34));
        QCOMPARE(QColor(full.pixel(300, 106)), QColor(34, 34, 34));
        QCOMPARE(QColor(full.pixel(30, 108)), QColor(45, 45, 45));
        QCOMPARE(QColor(full.pixel(603, 300)), QColor(45, 45, 45));
        QCOMPARE(QColor(full.pixel(300, 418)), QColor(45, 45, 45));
        QVERIFY(QColor(full.pixel(604, 300)) != QColor(45, 45, 45));
        QVERIFY(QColor(full.pixel(300, 419)) != QColor(45, 45, 45));
        // The line under the Encoding strip.
        QCOMPARE(QColor(full.pixel(300, 138)), QColor(38, 38, 38));

        D::put("Lossless_H", "Lossless_H_value", "N");
        m_chooser->InitLossless();
        QImage compact(m_chooser->size(), QImage::Format_ARGB32_Premultiplied);
        compact.fill(Qt::transparent);
        m_chooser->render(&compact);
        QVERIFY(QColor(compact.pixel(24, 110)) != QColor(34, 34, 34));
        QVERIFY(QColor(compact.pixel(30, 108)) != QColor(45, 45, 45));
    }
};

QTEST_MAIN(tst_FormatWidgetLayout)
#include "tst_FormatWidgetLayout.moc"
