/*
 * Checks the start-up step that fills the shared project configuration and installs the callback
 * from which message boxes take their texts, colours, fonts and heights. Data flows from
 * InitProject into the QProjectConfig singleton and the static callback, and from there into the
 * boxes built afterwards. Both are process-wide, so init() clears them before a test and the tests
 * can run in any order. The last test also paints real boxes into image files and samples their
 * pixels.
 */
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QPainter>
#include <QTranslator>
#include <QtTest/QTest>

#include "QInitProject.h"
#include "QProjectConfig.h"
#include "QYWBaseButton.h"
#include "QYWMessageBox.h"
#include "TestWait.h"

namespace {

// Answers the message box's button texts in another language.
class GermanButtons : public QTranslator
{
public:
    // A null string means "no translation here", and Qt then goes on to the source text. qstrcmp
    // returns 0 for equal strings.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // Answers for the QObject context alone, so button texts looked up under another context
        // would stay English and fail the test.
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        if (qstrcmp(source, "OK") == 0)
            return QStringLiteral("Jawohl");
        if (qstrcmp(source, "Cancel") == 0)
            return QStringLiteral("Abbrechen");
        if (qstrcmp(source, "YES") == 0)
            return QStringLiteral("JA");
        if (qstrcmp(source, "NO") == 0)
            return QStringLiteral("NEIN");
        return QString();
    }
    // No file is loaded, so the base class would report itself empty and installTranslator would
    // return false.
    bool isEmpty() const override { return false; }
};

// Republishes the button list, which the tests need to read, and inherits the constructors
// unchanged.
class Box : public QYWMessageBox
{
public:
    using QYWMessageBox::m_buttons;
    using QYWMessageBox::QYWMessageBox;
};

// Keeps the order of the button list, so comparing the result checks the sequence and the count as
// well as the words.
QStringList buttonTexts(Box& box)
{
    QStringList texts;
    for (QYWBaseButton* b : box.m_buttons)
        texts << b->text();
    return texts;
}

} // namespace

class tst_QInitProject : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too. Without it, settings left by an earlier test could make a
    // check pass that should fail.
    void init()
    {
        QProjectConfig::releaseProjectConfig();
        QYWMessageBox::setOptionCallback(nullptr);
    }

    void fillsTheProjectConfiguration()
    {
        QWidget main;
        // A family and size chosen by the test, so a match shows that the font was taken from the
        // widget handed in.
        QFont font("DejaVu Serif");
        font.setPixelSize(17);
        main.setFont(font);
        QInitProject::InitProject(&main);
        const QProjectConfig* config = QProjectConfig::getProjectConfig();
        QCOMPARE(config->companyName(), QString("Marloven"));
        QCOMPARE(config->projectName(), QString("Marloven Free Snipwell"));
        QCOMPARE(config->projectShortName(), QString("Free Snipwell"));
        QVERIFY(config->projectVersionName().isEmpty());
        QCOMPARE(config->getTransparentMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(config->dlgTop(), 22);
        // This is the height for dialogs; message boxes get 50 from the callback instead.
        QCOMPARE(config->dlgBottom(), 30);
        QCOMPARE(config->font().family(), QString("DejaVu Serif"));
        QCOMPARE(config->font().pixelSize(), 17);
        QVERIFY(QYWMessageBox::optionCallback() == &MessageBoxOptionCallback);

        QInitProject::releseProject();
        // The configuration is fetched anew, because the pointer above belongs to the state just
        // released.
        QCOMPARE(QProjectConfig::getProjectConfig()->projectName(), QString());
    }

    // The designers' families resolve to the UI face, not to fontconfig's default sans.
    void designerFamiliesResolveToTheUiFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("caption") << QString("苹方-简");
        QTest::newRow("labels") << QString("helvetica neue");
    }
    void designerFamiliesResolveToTheUiFace()
    {
        QFETCH(QString, family);
        QInitProject::InitProject(nullptr);
        // The expected face depends on the machine: Tahoma where it is installed, otherwise DejaVu
        // Sans. QFontInfo reports the font actually found, while QFont::family() would just repeat
        // the requested name.
        const QString expected = QFontInfo(QFont("Tahoma")).family() == "Tahoma" ? "Tahoma" : "DejaVu Sans";
        QCOMPARE(QFontInfo(QFont(family)).family(), expected);
    }

    void nullWidgetKeepsTheDefaultFont()
    {
        QInitProject::InitProject(nullptr);
        const QProjectConfig* config = QProjectConfig::getProjectConfig();
        // With no widget to copy from, the font stays a default one while names and heights are
        // still filled in.
        QCOMPARE(config->font(), QFont());
        QCOMPARE(config->projectName(), QString("Marloven Free Snipwell"));
        QCOMPARE(config->dlgBottom(), 30);
    }

    void initMessageBoxInstallsOnlyTheCallback()
    {
        QInitProject::InitMessageBox();
        QVERIFY(QYWMessageBox::optionCallback() == &MessageBoxOptionCallback);
        QVERIFY(QProjectConfig::getProjectConfig()->projectName().isEmpty());
    }

    void callbackValues()
    {
        MessageBoxOptionCallback(nullptr); // no crash
        // Set before the option record is built, since the record is expected to carry these
        // margins further down.
        QProjectConfig::getProjectConfig()->setTransparentMargins(4);
        QYWMessageBoxOption option;
        // A marker written after construction: if the callback touched this field, the 33 would be
        // lost.
        option.buttonMargin = 33;
        MessageBoxOptionCallback(&option);
        QCOMPARE(option.okText, QString("OK"));
        QCOMPARE(option.cancelText, QString("Cancel"));
        QCOMPARE(option.yesText, QString("YES"));
        QCOMPARE(option.noText, QString("NO"));
        for (const QColor& c : { option.buttonNormalColor, option.buttonHoverColor, option.buttonPressedColor,
                 option.buttonDisabledColor })
            QCOMPARE(c, QColor(55, 55, 55));
        QCOMPARE(option.titleHeight, 22);
        QCOMPARE(option.bottomHeight, 50);
        // family() gives the requested name, so this holds on machines without Tahoma as well.
        QCOMPARE(option.titleFont.family(), QString("Tahoma"));
        QCOMPARE(option.titleFont.pixelSize(), 12);
        QCOMPARE(option.messageFont.family(), QString("Tahoma"));
        QCOMPARE(option.messageFont.pixelSize(), 12);
        // A palette keeps separate colours per group; setting the active one alone would change
        // the text when the window loses focus or is disabled.
        for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            QCOMPARE(option.palette.color(g, QPalette::WindowText), QColor(245, 245, 245));
            QCOMPARE(option.palette.color(g, QPalette::Text), QColor(228, 228, 228));
        }
        // Negative moves the icon down: render() looks for it 7 pixels below the centre.
        QCOMPARE(option.iconOffsetY, -7);
        // Everything else stays as the record's constructor made it.
        QCOMPARE(option.buttonMargin, 33);
        QCOMPARE(option.buttonSpacing, 15);
        QCOMPARE(option.transparentMargins, QMargins(4, 4, 4, 4));
        QVERIFY(option.closeButtonEnabled);
    }

    void messageBoxAfterStartUp()
    {
        // Has to come before the box is built, which takes its options from the installed
        // callback.
        QInitProject::InitProject(nullptr);
        Box box;
        box.setButtonStyle(QYWMessageBox::ButtonsYesNo);
        QCOMPARE(buttonTexts(box), QStringList({ "YES", "NO" }));
        QCOMPARE(box.getMessageBoxOption().bottomHeight, 50);
        QCOMPARE(box.getMessageBoxOption().titleHeight, 22);
        QCOMPARE(box.font().family(), QString("Tahoma"));
        QCOMPARE(box.font().pixelSize(), 12);
        QCOMPARE(box.messageFont().pixelSize(), 12);
        QCOMPARE(box.size(), QSize(262, 162));
        QCOMPARE(box.palette().color(QPalette::WindowText), QColor(245, 245, 245));
        for (QYWBaseButton* b : box.m_buttons)
            QCOMPARE(b->textColor(0), QColor(55, 55, 55));
    }

    void buttonTextsFollowTheLanguage()
    {
        QInitProject::InitProject(nullptr);
        GermanButtons german;
        // Installed after InitProject, so the texts pass this test only if they are looked up when
        // a box needs them and not once at start-up.
        QVERIFY(QCoreApplication::installTranslator(&german));
        {
            // The inner scope destroys this box before the translator is removed.
            Box box;
            box.setButtonStyle(QYWMessageBox::ButtonsYesNo);
            QCOMPARE(buttonTexts(box), QStringList({ "JA", "NEIN" }));
            // The same box changes style, and the whole list is compared, so buttons of the
            // previous style must be gone.
            box.setButtonStyle(QYWMessageBox::ButtonsOk);
            QCOMPARE(buttonTexts(box), QStringList({ "Jawohl" }));
            box.setButtonStyle(QYWMessageBox::ButtonsCancel);
            QCOMPARE(buttonTexts(box), QStringList({ "Abbrechen" }));
        }
        QCoreApplication::removeTranslator(&german);
        // A new box after the removal shows the source text again, so no translated text was kept
        // in shared state.
        Box box;
        box.setButtonStyle(QYWMessageBox::ButtonsOk);
        QCOMPARE(buttonTexts(box), QStringList({ "OK" }));
    }

    void render_data()
    {
        // The enum values travel as int, which QtTest can store without registering a type, and
        // render() casts them back. The name column becomes part of the file name, so two rows
        // with the same name would overwrite each other's images.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("warning") << int(QYWMessageBox::IconWarning) << int(QYWMessageBox::ButtonsOk)
                                 << "The output folder does not exist or cannot be written.\n\nPlease choose "
                                    "another folder in Preferences and try again."
                                 << "warning";
        QTest::newRow("success") << int(QYWMessageBox::IconSuccess) << int(QYWMessageBox::ButtonsOk)
                                 << "All segments have been converted."
                                 << "success";
        QTest::newRow("error") << int(QYWMessageBox::IconError) << int(QYWMessageBox::ButtonsCancel)
                               << "File conversion failed, please check whether the output format parameters "
                                  "\nand output file directory are set correctly."
                               << "error";
        QTest::newRow("help") << int(QYWMessageBox::IconHelp) << int(QYWMessageBox::ButtonsYesNo)
                              << "Switching to Simple Mode keeps only the first segment. Continue?"
                              << "help";
        QTest::newRow("none") << int(QYWMessageBox::IconNone) << int(QYWMessageBox::ButtonsOk)
                              << "Short note."
                              << "none";
    }

    // Renders the application's message boxes over a window-coloured backdrop, at ratio 1 and 2, into
    // <build>/tests/renders for a look by eye; checks that skin, icon, text and buttons were painted.
    void render()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QInitProject::InitProject(nullptr);
        Box box;
        box.setButtonStyle(QYWMessageBox::ButtonStyle(buttons));
        box.setMessageIcon(QYWMessageBox::Icon(icon));
        box.setMessage(text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));

        const QString dir = QCoreApplication::applicationDirPath() + "/../renders";
        QVERIFY(QDir().mkpath(dir));
        for (int ratio : { 1, 2 }) {
            const int pad = 24;
            // The image is sized in device pixels: a box of 262 by 162 with its padding gives 310
            // by 210 at ratio 1 and 620 by 420 at ratio 2.
            QImage out((box.width() + 2 * pad) * ratio, (box.height() + 2 * pad) * ratio,
                QImage::Format_ARGB32_Premultiplied);
            // From here on painting uses logical coordinates, so the same padding offset fits both
            // ratios.
            out.setDevicePixelRatio(ratio);
            out.fill(QColor(120, 124, 130));
            // DrawChildren without DrawWindowBackground leaves the backdrop visible wherever the
            // box itself paints nothing.
            box.render(&out, QPoint(pad, pad), QRegion(), QWidget::DrawChildren);
            QVERIFY(out.save(QStringLiteral("%1/messagebox_%2@%3x.png").arg(dir, name).arg(ratio)));

            // Pixels are sampled at ratio 1, where image pixels and widget coordinates agree; the
            // larger image is just saved.
            if (ratio != 1)
                continue;
            // Takes box coordinates and adds the padding. The backdrop has a lightness of (130 +
            // 120) / 2 = 125 and a saturation of about 20, so the limits used below tell it apart
            // from skin, icon, buttons and text.
            auto at = [&](int x, int y) { return QColor(out.pixel(pad + x, pad + y)); };
            // The skin is painted: dark body, not the backdrop.
            QVERIFY(at(8, 60).lightness() < 80);
            // Icon column: the icon's coloured shape, drawn 7 pixels below the centre.
            if (icon != int(QYWMessageBox::IconNone)) {
                // The icon is 48 pixels square and centred in its rectangle before the shift: in
                // one 100 pixels high, its top is 26 + 7 = 33 below the rectangle's.
                const QRect r = box.getIconRect();
                const int left = r.left() + (r.width() - 48) / 2;
                const int top = r.top() + (r.height() - 48) / 2 + 7;
                const QColor c = at(left + 14, top + 36);
                QVERIFY2(c.saturation() > 80, qPrintable(c.name()));
            }
            // Buttons are light.
            for (QYWBaseButton* b : box.m_buttons)
                QVERIFY(at(b->x() + 4, b->y() + b->height() / 2).lightness() > 150);
            // Message text is light on the dark body.
            const QRect t = box.getTextRect();
            // Light pixels are counted instead of compared with a stored picture, so differences
            // in font rendering do not matter. bottom() and right() are the last pixels inside,
            // hence the <= in the loops.
            int light = 0;
            for (int y = t.top(); y <= t.bottom(); ++y)
                for (int x = t.left(); x <= t.right(); ++x)
                    if (at(x, y).lightness() > 180)
                        ++light;
            QVERIFY(light > 30);
        }
    }
};

QTEST_MAIN(tst_QInitProject)
#include "tst_QInitProject.moc"
