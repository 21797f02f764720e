// The application dialogs' layout rules, over a table of the dialogs and the five languages: no text is
// wider than its control, every control stands inside the window's frame and clear of the separator lines
// of the title and button bands, the buttons sit centred in the button band, and the Preferences dialog
// shows every group of each page without scrolling.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "ConvertWidget.h"
#include "DialogLook.h"
#include "GeneralWidget.h"
#include "QAboutDlg.h"
#include "QCheckButton.h"
#include "QConverterOperate.h"
#include "QEditTipDlg.h"
#include "QImageButton.h"
#include "QInitProject.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"
#include "QYWComboBox.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "qSliderCtrl.h"

namespace {

struct Language
{
    const char* file; // the compiled translation's suffix; empty for the English sources
    const char* listName; // the language list's name, as the key store keeps it
    const char* type; // QConverterOperate's language type name
};

const Language kLanguages[] = {
    { "", "English", "English" },
    { "de", "Deutsch", "German" },
    { "fr", "Français", "French" },
    { "ja", "日本語", "Japanese" },
    { "zh_CN", "简体中文", "Chinese" },
};

QString name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QRect inDialog(const QWidget* w, const QWidget* dialog)
{
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// The controls a user sees in the dialog: labels, buttons, check buttons, combo boxes, group frames, bars.
QList<QWidget*> controls(QWidget* dialog)
{
    QList<QWidget*> found;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != dialog)
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckButton*>(w) || qobject_cast<QTextImageButton*>(w)
            || qobject_cast<QImageButton*>(w) || qobject_cast<QYWComboBox*>(w) || qobject_cast<QGroupBox*>(w)
            || qobject_cast<qSliderCtrl*>(w))
            found << w;
    }
    return found;
}

// How long the last line of a wrapped label is, against its longest line (1 for a single line).
double lastLineShare(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    document.setTextWidth(label->contentsRect().width());
    // Lays the blocks out: their lines exist only then.
    document.size();
    qreal longest = 0;
    qreal last = 0;
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            last = layout->lineAt(i).naturalTextWidth();
            longest = qMax(longest, last);
            ++lines;
        }
    }
    return lines > 1 && longest > 0 ? last / longest : 1.0;
}

// A caption that does not fit its control, or an empty string.
QString textFault(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return QString();
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // The label's own width: it takes its margins off itself.
            if (label->heightForWidth(label->width()) > label->height())
                return QString("\"%1\" needs %2 px of height, has %3")
                    .arg(label->text())
                    .arg(label->heightForWidth(label->width()))
                    .arg(label->height());
            const double share = lastLineShare(label);
            if (share < 0.3)
                return QString("\"%1\" ends on a line of %2 % of the longest").arg(label->text()).arg(qRound(share * 100));
            return QString();
        }
        // A rich-text label (the link) measures its document, a plain one its text.
        const int needed = Qt::mightBeRichText(label->text())
            ? label->sizeHint().width()
            : label->fontMetrics().horizontalAdvance(label->text());
        if (needed > room.width())
            return QString("\"%1\" needs %2 px, has %3").arg(label->text()).arg(needed).arg(room.width());
    } else if (auto* check = qobject_cast<QCheckButton*>(w)) {
        if (check->isLabelElided())
            return QString("\"%1\" is cut").arg(check->text());
    } else if (auto* button = qobject_cast<QTextImageButton*>(w)) {
        if (button->isCaptionElided())
            return QString("\"%1\" is cut").arg(button->getBtnText());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->fontMetrics().horizontalAdvance(group->title()) > group->width() - 10)
            return QString("title \"%1\" is cut").arg(group->title());
    }
    return QString();
}

// Every rule of the dialog's own window, in the language it shows: the faults found.
QStringList layoutFaults(QWidget* dialog)
{
    QStringList faults;
    const QSize size = dialog->size();
    const int footer = DialogLook::footerTop(size);
    const QRect frame
        = QRect(QPoint(0, 0), size)
              .adjusted(DialogLook::kShadow, DialogLook::kShadow, -DialogLook::kShadow, -DialogLook::kShadow);
    for (QWidget* w : controls(dialog)) {
        const QRect r = inDialog(w, dialog);
        const QString where = name(w);
        const QString text = textFault(w);
        if (!text.isEmpty())
            faults << where + ": " + text;
        if (!frame.contains(r))
            faults << QString("%1: %2,%3 %4x%5 leaves the frame")
                          .arg(where)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        // Title-bar buttons live in the title band; everything else below its line and either above the
        // button band's line or in the band under it.
        const bool titleButton = qobject_cast<QImageButton*>(w) && r.bottom() < DialogLook::kTitleBand;
        if (!titleButton && r.top() < DialogLook::kTitleBand)
            faults << where + ": runs into the title band";
        if (r.top() <= footer && r.bottom() >= footer)
            faults << QString("%1: covers the button band's line at %2 (%3 to %4)")
                          .arg(where)
                          .arg(footer)
                          .arg(r.top())
                          .arg(r.bottom());
        // A push button in the band stands centred in it, as far from the line as from the frame's edge.
        if (qobject_cast<QTextImageButton*>(w) && r.top() > footer) {
            const int above = r.top() - footer - 1;
            const int below = frame.bottom() - r.bottom();
            if (qAbs(above - below) > 1)
                faults
                    << QString("%1: %2 px above it in the band, %3 below").arg(where).arg(above).arg(below);
        }
    }
    return faults;
}

using Build = std::function<QWidget*()>;

} // namespace

class tst_DialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QInitProject::substituteFonts();
    }

    void cleanup() { QConverterOperate::setLanguageType(QStringLiteral("English")); }

    // Each dialog in each language, as it opens.
    void dialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("language");
        for (const char* dialog : { "close question", "lossless note", "About", "import progress" }) {
            for (int i = 0; i < int(std::size(kLanguages)); ++i)
                QTest::newRow(qPrintable(QString("%1, %2").arg(dialog, kLanguages[i].type)))
                    << QString(dialog) << i;
        }
    }

    void dialogs()
    {
        QFETCH(QString, dialog);
        QFETCH(int, language);
        const Language& l = kLanguages[language];
        QConverterOperate::setLanguageType(QString::fromLatin1(l.type));
        QTranslator translator;
        if (*l.file) {
            QVERIFY(
                translator.load(QSkinImage::resource(QString("/Language/FreeSnipwell_%1.qm").arg(l.file))));
            QCoreApplication::installTranslator(&translator);
        }
        std::unique_ptr<QDialog> dlg;
        if (dialog == "close question") {
            dlg.reset(new QShowCloseDlg);
        } else if (dialog == "lossless note") {
            dlg.reset(new QEditTipDlg);
        } else if (dialog == "About") {
            dlg.reset(new QAboutDlg);
        } else {
            auto* loading = new QLoadingDlg;
            loading->setAddFilePath(
                QStringLiteral("/home/user/Videos/Holiday 2026/beach walk at sunset.mp4"));
            loading->setAddCount(QStringLiteral("12/15"));
            dlg.reset(loading);
        }
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get(), TestWait::kMs));
        const QStringList faults = layoutFaults(dlg.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The Preferences dialog in each language, chosen as the stored language, on each page at the size it
    // opens with: the page shows every group whole, with no scroll bar.
    void preferences_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("tab");
        for (int i = 0; i < int(std::size(kLanguages)); ++i) {
            for (int tab : { 0, 1 })
                QTest::newRow(
                    qPrintable(QString("%1, %2").arg(kLanguages[i].type, tab ? "Convert" : "General")))
                    << i << tab;
        }
    }

    void preferences()
    {
        QFETCH(int, language);
        QFETCH(int, tab);
        const Language& l = kLanguages[language];
        QVideoSettingXml::GetItemValue("Language_item", "Language_Name", QString::fromUtf8(l.listName));
        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", QString::fromUtf8(l.listName));
        QConverterOperate::setLanguageType(QString::fromLatin1(l.type));
        // The main window's translation is in while it builds the dialog.
        QTranslator translator;
        if (*l.file) {
            QVERIFY(translator.load(QSkinImage::resource(QString("/Language/FreeSnipwell_%1.qm").arg(l.file))));
            QCoreApplication::installTranslator(&translator);
        }
        QPreferencesDlg dlg;
        dlg.convertPage()->SetOutPath(
            QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        QTest::mouseClick(dlg.tabButtons().at(tab), Qt::LeftButton);
        QWidget* page = tab == 0 ? static_cast<QWidget*>(dlg.generalPage()) : dlg.convertPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), TestWait::kMs);
        if (*l.file)
            QVERIFY(dlg.tabButtons().at(0)->getBtnText() != QLatin1String("General"));

        auto* area = dlg.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QTRY_COMPARE_WITH_TIMEOUT(area->verticalScrollBar()->maximum(), 0, TestWait::kMs);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        const QRect viewport(area->viewport()->mapTo(&dlg, QPoint(0, 0)), area->viewport()->size());
        QVERIFY(viewport.bottom() < DialogLook::footerTop(dlg.size()));
        const QList<QGroupBox*> groups = page->findChildren<QGroupBox*>();
        QVERIFY(!groups.isEmpty());
        for (QGroupBox* group : groups) {
            QVERIFY2(group->isVisible(), qPrintable(name(group)));
            const QRect r = inDialog(group, &dlg);
            QVERIFY2(viewport.contains(r),
                qPrintable(QString("%1 at %2,%3 %4x%5 outside the page area %6,%7 %8x%9")
                               .arg(name(group))
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height())
                               .arg(viewport.x())
                               .arg(viewport.y())
                               .arg(viewport.width())
                               .arg(viewport.height())));
            // Each control of the group inside its frame.
            for (QWidget* w : group->findChildren<QWidget*>()) {
                if (w->isVisible() && w->parentWidget() == group)
                    QVERIFY2(group->rect().contains(w->geometry()),
                        qPrintable(name(w) + " leaves " + name(group)));
            }
        }
        // The General page's groups stand in one column, as wide as each other.
        if (tab == 0) {
            for (QGroupBox* group : groups) {
                QCOMPARE(group->x(), groups.first()->x());
                QCOMPARE(group->width(), groups.first()->width());
            }
        }
        const QStringList faults = layoutFaults(&dlg);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        if (tab == 1)
            checkFolderField(dlg);
        dlg.close();
    }

private:
    // The output folder's field holds three lines: a folder that wraps to three shows whole without a
    // scroll bar; one more line scrolls.
    void checkFolderField(QPreferencesDlg& dlg)
    {
        auto* field = dlg.findChild<QTextEdit*>(QStringLiteral("m_pathTextEdit"));
        QVERIFY(field);
        QScrollBar* bar = field->verticalScrollBar();
        const auto linesOf = [field](const QString& folder) {
            field->setPlainText(folder);
            field->document()->documentLayout()->documentSize();
            return field->document()->firstBlock().layout()->lineCount();
        };
        QString folder = QStringLiteral("/home/user/Documents");
        for (int lines : { 3, 4 }) {
            for (int i = 0; i < 100 && linesOf(folder) < lines; ++i)
                folder += QStringLiteral("/Holiday %1").arg(i);
            QCOMPARE(linesOf(folder), lines);
            if (lines == 3) {
                QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), 0, TestWait::kMs);
                QVERIFY(!bar->isVisible());
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, TestWait::kMs);
            }
        }
    }
};

QTEST_MAIN(tst_DialogLayout)
#include "tst_DialogLayout.moc"
