// The whole interface in each language, walked as a user meets it: the language is chosen in
// Preferences with the keyboard and OK, then every visible control of the main window, the format
// chooser, the edit window on each tab with its style and snapshot dialogs, Qt's own file and colour
// dialogs and the application dialogs is read. No visible text may be an English source that has a
// translation in that language, and no control may draw its caption shortened.

#include "ConvertWidget.h"
#include "FormatWidget.h"
#include "GeneralWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QAboutDlg.h"
#include "QCaptureSettingDlg.h"
#include "QCheckButton.h"
#include "QCustomComboBox.h"
#include "QCustomImageWidget.h"
#include "QEditTipDlg.h"
#include "QImageButton.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QSubtitleSettingDlg.h"
#include "QTextImageButton.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QVideoSettingXml.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWCheckBox.h"
#include "QYWComboBox.h"
#include "QYWRadioButton.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

// The English sources of one language's file that it translates into something else.
struct Catalogue
{
    // English sources whose translation exists and differs from them. A source translated by the
    // same word, such as "OK" by "OK", is left out, because on screen the two cannot be told
    // apart.
    QSet<QString> translatedSources;
    // Every translation text that differs from its source, pooled over the whole file without
    // regard to context or to which source it belongs to.
    QSet<QString> translations;

    // Tells whether a text on screen is English that should have been translated. The match is
    // exact and on the whole text, so a caption put together at run time from a source and a
    // number does not count.
    bool untranslated(const QString& text) const
    {
        // The second test excuses a word that is also a proper translation. Were "Audio"
        // translated as "Ton" and "Sound" as "Audio", a control showing "Audio" could be the
        // second one done right, so it is not reported.
        return translatedSources.contains(text) && !translations.contains(text);
    }
};

// Builds the two sets from the language's .ts file. A file that cannot be opened gives an empty
// catalogue, against which no text is ever untranslated; walk() therefore checks the size for the
// languages that must have one.
Catalogue catalogueOf(const QString& language)
{
    Catalogue c;
    QFile file(TestEnv::sourceDir() + "/resources/Language/FreeSnipwell_" + language + ".ts");
    if (!file.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // Kept until the translation element that follows it within the same message.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString text = xml.readElementText();
            // An empty translation is skipped: showing the English source is then the expected
            // result and not a fault.
            if (!text.isEmpty() && text != source) {
                c.translatedSources.insert(source);
                c.translations.insert(text);
            }
        }
    }
    return c;
}

// Reads every visible control of a window: its texts against the catalogue, its captions against
// their room.
class Walk
{
public:
    // Both arguments are kept by reference or pointer and must outlive the Walk. Faults are only
    // appended, never raised at once, so one run lists them all.
    Walk(const Catalogue& catalogue, QStringList* faults)
        : m_catalogue(catalogue)
        , m_faults(faults)
    {
    }

    // Reads one window as it stands now. Controls on hidden pages are skipped, so the caller
    // brings each tab forward and calls this again for it. The place given in "where" starts every
    // fault line.
    void window(QWidget* root, const QString& where)
    {
        // A missing window is a fault and is not counted in windows().
        if (!root)
            return m_faults->append(where + ": not shown");
        if (root->isWindow())
            text(where, "window title", root->windowTitle());
        // The search is recursive and also returns dialogs parented to this window; the window()
        // test below leaves those out, since each is walked under its own name. The root itself is
        // not among its children, so it is put in front.
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : widgets) {
            // Menus are read whole: each entry shows when the menu opens.
            if (auto* menu = qobject_cast<QMenu*>(w)) {
                // This comes before the visibility test because a menu is a window of its own and
                // hidden until opened; that test would drop it.
                for (QAction* a : menu->actions())
                    text(where, "menu entry", a->text());
                continue;
            }
            if (!w->isVisible() || w->window() != root->window())
                continue;
            control(w, where + "/" + name(w));
        }
        ++m_windows;
    }

    // Counts completed calls of window(), not distinct windows: the edit window adds one for each
    // tab walked. walk() uses it to prove that no part was silently passed over.
    int windows() const { return m_windows; }

private:
    // The object name where there is one, otherwise the class name, so that a fault line still
    // points to a control without a name.
    static QString name(QWidget* w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    void text(const QString& where, const char* what, const QString& shown)
    {
        if (m_catalogue.untranslated(shown))
            m_faults->append(QStringLiteral("%1: %2 \"%3\" is not translated").arg(where, what, shown));
    }

    void elided(const QString& where, const QString& shown)
    {
        m_faults->append(QStringLiteral("%1: \"%2\" does not fit").arg(where, shown));
    }

    // Picks the first matching class and reads the control through that class's own accessors. The
    // order matters: the application's buttons and boxes must be tried before the general
    // QAbstractButton branch at the end, which would otherwise take them and skip their own test
    // for a shortened caption. Widgets of any other class, such as line edits, are not read.
    void control(QWidget* w, const QString& where)
    {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text(where, "label", label->text());
            if (labelClipped(label))
                elided(where, label->text());
        } else if (auto* button = qobject_cast<QTextImageButton*>(w)) {
            text(where, "button", button->getBtnText());
            if (button->isCaptionElided())
                elided(where, button->getBtnText());
        } else if (auto* button = qobject_cast<QYWBaseButton*>(w)) {
            text(where, "button", button->text());
            if (button->isTextElided())
                elided(where, button->text());
        } else if (auto* box = qobject_cast<QYWCheckBox*>(w)) {
            text(where, "check box", box->text());
            // The box is asked for its text rectangle because its caption is measured by hand in
            // boxClipped().
            if (boxClipped(box, box->textRect()))
                elided(where, box->text());
        } else if (auto* radio = qobject_cast<QYWRadioButton*>(w)) {
            text(where, "radio button", radio->text());
        } else if (auto* check = qobject_cast<QCheckButton*>(w)) {
            text(where, "check button", check->text());
            if (check->isLabelElided())
                elided(where, check->text());
        } else if (auto* combo = qobject_cast<QCustomComboBox*>(w)) {
            // What the popup lists; an item renamed after it was added keeps its record text.
            for (QAction* item : combo->popup()->actions())
                text(where, "combo item", item->text());
            text(where, "combo caption", combo->getBtnText());
        } else if (auto* image = qobject_cast<QCustomImageWidget*>(w)) {
            text(where, "caption", image->getBtnText());
            if (image->isCaptionElided())
                elided(where, image->getBtnText());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                text(where, "combo item", combo->itemText(i));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            text(where, "group title", group->title());
            // Ten pixels are set aside for the frame: in a box 200 wide, a title of 190 still fits
            // and one of 191 is reported.
            if (group->fontMetrics().horizontalAdvance(group->title()) > group->width() - 10)
                elided(where, group->title());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                text(where, "tab", tabs->tabText(i));
        } else if (qobject_cast<QImageButton*>(w)) {
            // An image button draws its picture; the text its form gives it is never shown.
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text(where, "button", button->text());
            // Qt's own buttons ask their style for room; one narrower than that cuts its text.
            const QString cls = QString::fromLatin1(w->metaObject()->className());
            // The class name is compared exactly, so subclasses, which may draw themselves
            // differently, are not measured. Two pixels of tolerance are allowed: with a size hint
            // of 90, a width of 88 passes and 87 is reported.
            if ((cls == "QPushButton" || cls == "QCheckBox" || cls == "QRadioButton")
                && !button->text().isEmpty() && button->width() < button->sizeHint().width() - 2)
                elided(where, button->text());
        }
    }

    // Compares the widest line of a plain text label with the room inside it. Height is not looked
    // at.
    static bool labelClipped(QLabel* label)
    {
        // A wrapping label breaks its text instead of cutting it, and one that shows a picture or
        // a movie draws no text.
        const QString shown = label->text();
        if (shown.isEmpty() || label->wordWrap() || !label->pixmap(Qt::ReturnByValue).isNull()
            || label->movie())
            return false;
        // Measuring rich text would count its tags as visible characters. AutoText is decided by
        // mightBeRichText(), the same guess a QLabel makes.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
            return false;
        const QFontMetrics fm(label->font());
        int need = 0;
        for (const QString& line : shown.split('\n'))
            need = qMax(need, fm.horizontalAdvance(line));
        // The margin takes room on both sides, the indent on one. An unset indent is -1 and must
        // not add room, hence the qMax: contents 100 wide with margin 2 and indent -1 leave 96.
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        return need > room;
    }

    static bool boxClipped(QAbstractButton* box, const QRect& textRect)
    {
        if (box->text().isEmpty())
            return false;
        // A text rectangle without a width is taken to run from its left edge to the right edge of
        // the box: in a box 120 wide with the text starting at 20, the caption has 100.
        const int room = textRect.width() > 0 ? textRect.width() : box->width() - textRect.left();
        return QFontMetrics(box->font()).horizontalAdvance(box->text()) > room;
    }

    const Catalogue& m_catalogue;
    QStringList* m_faults;
    int m_windows = 0;
};

// Runs open(), which starts a modal loop (or makes a modal window appear), and handle() on the first
// modal window of type T other than the one active before, once ready() holds for it. A window that
// handle() leaves open is closed; one that never comes is given up after the timeout.
template <class T>
bool withModal(const std::function<void()>& open, const std::function<void(T*)>& handle,
    const std::function<bool(T*)>& ready = nullptr, int timeoutMs = TestWait::kMs)
{
    // Remembered so that nested calls work: a dialog opened from within handle() has its parent
    // dialog active at first, and that one must be neither handled again nor closed on timeout.
    QWidget* before = QApplication::activeModalWidget();
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer clock;
    clock.start();
    // The timer is what gets into a modal loop: open() may block in exec(), whose event loop still
    // delivers these ticks. The captures by reference hold because the timer is local and goes
    // with them.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        T* found = qobject_cast<T*>(modal);
        if (found && modal != before && found->isVisible() && (!ready || ready(found))) {
            // Stopped before handle(), which may run event loops of its own; a further tick there
            // would handle the same window a second time.
            poll.stop();
            ran = true;
            handle(found);
            // The window is looked at again after handle(), so handle() may close it but must not
            // delete it.
            if (found->isVisible())
                found->close();
        } else if (clock.elapsed() > timeoutMs && modal && modal != before) {
            // Closing the unexpected or never ready window lets a blocked open() return, so the
            // test fails instead of hanging.
            poll.stop();
            modal->close();
        }
    });
    poll.start();
    open();
    // Needed when open() returns at once and the window appears later; after a blocking open() the
    // condition already holds. The extra second lets the clock in the condition run out first, so
    // a window that never came ends in "ran" being false.
    if (!QTest::qWaitFor([&] { return ran || clock.elapsed() > timeoutMs; }, timeoutMs + 1000))
        return false;
    return ran;
}

// A null widget is ignored here, as are a null parent in child() and a null action in trigger(). A
// control that is missing thus opens no dialog, and the withModal() around it reports that by
// returning false.
void click(QWidget* w)
{
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

template <class T> T* child(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// A menu entry of the window by its text in the language installed now.
QAction* action(MainWindow& w, const char* source)
{
    // The source is translated afresh at each call, so the result follows the language of the
    // moment. Without a translator the text stays English and the English entry is found; a match
    // alone does not prove that a language is loaded.
    const QString text = QCoreApplication::translate("QObject", source);
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

void trigger(QAction* a)
{
    if (a)
        a->trigger();
}

} // namespace

class tst_LanguageWalk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;

    // Preferences from the window's menu: the language chosen with the keyboard on the real combo box,
    // then OK, as a user does.
    bool switchLanguage(MainWindow& w, const QString& name)
    {
        bool chosen = false;
        const bool ran = withModal<QPreferencesDlg>([&] { trigger(action(w, "Preferences")); },
            [&](QPreferencesDlg* dlg) {
                auto* combo = child<QYWComboBox>(dlg->generalPage(), "m_cmbLan");
                if (!combo)
                    return;
                combo->setFocus();
                // First up to the top of the list, or to the name if it lies on the way, then down
                // at most as many steps as there are entries. From index 2 to a name at index 4
                // this is two steps up and four down; a name not in the list ends the second loop
                // by its count.
                while (combo->currentIndex() > 0 && combo->currentText() != name)
                    QTest::keyClick(combo, Qt::Key_Up);
                for (int i = 0; i < combo->count() && combo->currentText() != name; ++i)
                    QTest::keyClick(combo, Qt::Key_Down);
                chosen = combo->currentText() == name;
                if (!chosen)
                    qWarning() << "language combo stopped at" << combo->currentText()
                               << combo->currentIndex();
                // OK is pressed even if the name was not reached, so that the dialog always ends;
                // "chosen" carries the failure to the caller.
                click(child<QWidget>(dlg, "m_btnOk"));
            });
        if (!ran)
            qWarning("Preferences did not open");
        return ran && chosen;
    }

    void walkPreferences(MainWindow& w, Walk& walk, const QString& cancelText, QStringList* faults)
    {
        // The handler runs inside the dialog's own modal loop, and the folder dialog below is a
        // second withModal() nested in it.
        const bool ran = withModal<QPreferencesDlg>([&] { trigger(action(w, "Preferences")); },
            [&](QPreferencesDlg* dlg) {
                walk.window(dlg, "Preferences/General");
                click(dlg->tabButtons().value(1));
                walk.window(dlg, "Preferences/Convert");
                // The main window's translator is out while Preferences runs; Qt's folder dialog
                // still speaks the language.
                const bool folder = withModal<QFileDialog>(
                    [&] { click(child<QWidget>(dlg->convertPage(), "m_btnChange")); },
                    [&](QFileDialog* files) {
                        const auto* box = files->findChild<QDialogButtonBox*>();
                        const QPushButton* cancel = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
                        // The Cancel button shows whether Qt's own translation is loaded, which
                        // the application's catalogue cannot tell.
                        if (!cancel || cancel->text() != cancelText)
                            faults->append("Preferences' folder dialog: Cancel reads \""
                                + (cancel ? cancel->text() : QString()) + "\"");
                        files->reject();
                    });
                if (!folder)
                    faults->append("Preferences' folder dialog did not open");
                click(child<QWidget>(dlg, "m_btnCancel"));
            });
        // This returns from the helper only. The test is marked as failed, but walk() goes on to
        // its next step.
        QVERIFY2(ran, "Preferences did not open");
    }

    // The edit window from the segment's Edit, each tab, the style dialogs, the snapshot settings with
    // Qt's folder dialog, and the colour dialog of a style dialog.
    void walkEditWindow(MainWindow& w, Walk& walk, const QString& cancelText, QStringList* faults)
    {
        QVideoCutManageDlg* list = w.m_videoItemDlg;
        // Guards the at(0) below: the caller must have imported a file first.
        QVERIFY(!list->rows().isEmpty());
        QWidget* edit = list->rows().at(0)->findChild<QWidget*>("m_btnEdit");
        QVERIFY(edit);
        // The last argument holds the handler back until isLoaded() is true, so no tab is clicked
        // while the window is still loading. A window that never loads is closed after the
        // timeout.
        const bool ran = withModal<QVideoEditingDlg>([&] { click(edit); },
            [&](QVideoEditingDlg* dlg) {
                // Indexed by tab number, so the names must stay in the order of the window's tabs
                // and number at least TabCount.
                static const char* const tabs[]
                    = { "Trim", "Adjust", "Effect", "Watermark", "Subtitle", "Audio", "Tag" };
                int shownTabs = 0;
                for (int tab = 0; tab < QVideoEditingDlg::TabCount; ++tab) {
                    // The Tag tab is hidden in this window; a user cannot reach it.
                    QWidget* button = dlg->tabBar()->buttons().value(tab);
                    if (!button || !button->isVisible())
                        continue;
                    ++shownTabs;
                    click(button);
                    if (dlg->selectedTab() != tab)
                        faults->append(QStringLiteral("edit window: tab %1 not chosen").arg(tabs[tab]));
                    // Lets the layout work posted by the tab change take place, so that the widths
                    // measured next are those of the page now shown.
                    QCoreApplication::processEvents();
                    walk.window(dlg, QStringLiteral("Edit window/%1").arg(tabs[tab]));
                }
                // Seven tabs less the hidden Tag tab. Without this count, a tab that vanished by
                // mistake would just be skipped above.
                if (shownTabs != 6)
                    faults->append(QStringLiteral("edit window: %1 tabs shown").arg(shownTabs));
                // Called directly and not through a button, while the edit window is still open.
                // The colour dialog inside is the third modal level: edit window, style dialog,
                // picker.
                if (!withModal<QSubtitleSettingDlg>([&] { dlg->onSubtitleSetting(); },
                        [&](QSubtitleSettingDlg* style) {
                            walk.window(style, "Subtitle style");
                            // Qt's colour dialog, from the text colour swatch.
                            const bool colour = withModal<QColorDialog>(
                                [&] { click(child<QWidget>(style, "m_btnTextColor")); },
                                [&](QColorDialog* picker) {
                                    const auto* box = picker->findChild<QDialogButtonBox*>();
                                    const QPushButton* cancel
                                        = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
                                    if (!cancel || cancel->text() != cancelText)
                                        faults->append("colour dialog: Cancel reads \""
                                            + (cancel ? cancel->text() : QString()) + "\"");
                                    picker->reject();
                                });
                            if (!colour)
                                faults->append("colour dialog did not open");
                            style->reject();
                        }))
                    faults->append("subtitle style dialog did not open");
                if (!withModal<QWatermartTextSettingDlg>([&] { dlg->onWatermartTextSetting(); },
                        [&](QWatermartTextSettingDlg* style) {
                            walk.window(style, "Watermark text style");
                            style->reject();
                        }))
                    faults->append("watermark text style dialog did not open");
                if (!withModal<QCaptureSettingDlg>([&] { dlg->showPathSettingDlg(); },
                        [&](QCaptureSettingDlg* settings) {
                            walk.window(settings, "Snapshot settings");
                            // Qt's folder dialog (its own widgets, not the desktop's).
                            const bool folder = withModal<QFileDialog>(
                                [&] { click(child<QWidget>(settings, "m_btnOpen")); },
                                [&](QFileDialog* files) {
                                    const auto* box = files->findChild<QDialogButtonBox*>();
                                    const QPushButton* cancel
                                        = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
                                    if (!cancel || cancel->text() != cancelText)
                                        faults->append("file dialog: Cancel reads \""
                                            + (cancel ? cancel->text() : QString()) + "\"");
                                    files->reject();
                                });
                            if (!folder)
                                faults->append("file dialog did not open");
                            settings->reject();
                        }))
                    faults->append("snapshot settings did not open");
                dlg->reject();
            },
            [](QVideoEditingDlg* dlg) { return dlg->isLoaded(); });
        QVERIFY2(ran, "edit window did not open");
    }

private slots:
    void initTestCase()
    {
        // Native dialogs have no Qt child widgets, so the Cancel buttons looked up through
        // QDialogButtonBox could not be found in them. It is set before any dialog is made.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Each row destroys its main window; closing the last window must not ask the application
        // to quit while rows remain.
        QApplication::setQuitOnLastWindowClosed(false);
        freshHome();
        QVERIFY(m_dir.isValid());
        seed("OutPut_path", "path_value", m_dir.path() + '/');
        // Seeded once for the whole run, not for each row: every later row starts in the language
        // that the row before it stored.
        seed("Language_item", "Language_Name", "English");
        m_boxes = std::make_unique<MessageBoxAnswerer>();
    }

    void walk_data()
    {
        // The language is the suffix of the .ts file, the name is what the combo box lists and the
        // settings store, and "cancel" is Qt's own word for the button in that language.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cancel");
        // English first, as the baseline; Japanese last, so its next start is checked.
        QTest::newRow("en") << "en"
                            << "English"
                            << "Cancel";
        QTest::newRow("de") << "de"
                            << "Deutsch"
                            << "Abbrechen";
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Français") << "Annuler";
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("简体中文") << QString::fromUtf8("取消");
        QTest::newRow("ja") << "ja" << QString::fromUtf8("日本語") << QString::fromUtf8("キャンセル");
    }

    void walk()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, cancel);
        const Catalogue catalogue = catalogueOf(language);
        // An empty catalogue would let every text pass, so a file that is missing or hardly
        // translated must fail here. English is exempt, since its sources need no differing
        // translations.
        if (language != "en")
            QVERIFY(catalogue.translatedSources.size() > 100);
        QStringList faults;
        Walk walk(catalogue, &faults);

        // Held by pointer so that the Japanese row can destroy it before it makes the next window.
        auto w = std::make_unique<MainWindow>();
        w->resize(1280, 900);
        QVERIFY(shownWithRecord(*w));
        QVERIFY(switchLanguage(*w, name));
        // The setting holds the language's displayed name, such as "Deutsch", and not its code.
        QCOMPARE(QVideoSettingXml::GetItemValue("Language_item", "Language_Name", "English"), name);
        walk.window(w.get(), "Main window");

        QVERIFY(openChooser(w->m_videoCutToolbar->findChild<QTextImageButton*>("m_btnFormat"),
            [&](FormatWidget* chooser) { walk.window(chooser, "Format chooser"); }));

        // A segment to edit: the fixture dropped on the window.
        const QString source = m_dir.filePath("walk.mp4");
        // The directory is shared by all rows, and QFile::copy() refuses to overwrite, so only the
        // first row copies.
        if (!QFile::exists(source))
            QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), source));
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(source) });
        // An enter event goes before the drop, as in a real drag. Both events only point to the
        // mime data, which has to outlive them.
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        // The row must be listed and the import over before the segment's Edit button is used.
        QTRY_VERIFY_WITH_TIMEOUT(w->m_videoItemDlg->rows().size() == 1 && !w->isImporting(), TestWait::kMs);
        walk.window(w.get(), "Main window with a segment");
        // The lossless note after the edit window is an application dialog of its own.
        seed("EDIT_REMIND_ITEM", "isEditRemind", "Y");
        walkEditWindow(*w, walk, cancel, &faults);

        walkPreferences(*w, walk, cancel, &faults);
        QVERIFY2(withModal<QAboutDlg>([&] { trigger(action(*w, "About")); },
                     [&](QAboutDlg* about) { walk.window(about, "About"); }),
            "About did not open");
        // Turns the question on, so that OnClose() asks instead of going straight on.
        seed("REMIND_ITEM", "isShowRemind", "Y");
        QVERIFY2(withModal<QShowCloseDlg>([&] { w->OnClose(); },
                     [&](QShowCloseDlg* question) {
                         walk.window(question, "Close question");
                         // Declined, because the window is still needed as the parent of the
                         // dialogs below.
                         question->reject();
                     }),
            "close question did not open");
        {
            // Shown with show() and no modal loop, so it can be walked from here without
            // withModal(). The block destroys it before the next dialog appears.
            QLoadingDlg progress(w.get());
            progress.setAddFilePath(source);
            progress.setAddCount("1/1");
            progress.show();
            QVERIFY(QTest::qWaitForWindowExposed(&progress, TestWait::kMs));
            walk.window(&progress, "Import progress");
        }
        {
            QEditTipDlg tip(w.get());
            tip.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tip, TestWait::kMs));
            walk.window(&tip, "Edit tip");
        }

        // The old window goes first, so that the new one has only the stored setting to take its
        // language from.
        if (language == "ja") {
            // The next start reads the stored choice.
            w.reset();
            auto next = std::make_unique<MainWindow>();
            QVERIFY(shownWithRecord(*next));
            QVERIFY(action(*next, "Preferences"));
            // Compared with the literal text, because action() would also find the entry in
            // English if no translator had been installed.
            QCOMPARE(action(*next, "Preferences")->text(), QString::fromUtf8("環境設定"));
            walk.window(next.get(), "Main window, next start");
        }
        // Checked only at the end, so that one run names every fault of the language.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // A full pass makes 18 calls: three for the main window and the chooser, six edit tabs,
        // three dialogs opened from the edit window, two Preferences pages, and one each for
        // About, the close question, the import progress and the edit tip. Japanese adds a
        // nineteenth. A new stop in the walk should raise this number.
        QVERIFY(walk.windows() >= 18);
    }
};

QTEST_MAIN(tst_LanguageWalk)
#include "tst_LanguageWalk.moc"
