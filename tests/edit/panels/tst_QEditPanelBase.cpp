#include "QEditPanelBase.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The tab base on its own: a minimal tab that edits the colour section through it.

namespace {

class Tab : public QEditPanelBase
{
public:
    Tab()
    {
        edit = new QLineEdit(this);
        links.add([this] {
            return connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
                changeSection(&QVideoEditingSettings::getEffectSettings, &QVideoEditingSettings::setEffectSettings,
                    [&](VEVideoEffectSettings& s) { s.saturation = text.toInt(); });
            });
        });
    }
    void loadingSetting() override
    {
        ++loads;
        if (!editSettings())
            return;
        VEVideoEffectSettings s;
        editSettings()->getEffectSettings(s);
        Refill refill(links);
        edit->setText(QString::number(s.saturation));
    }
    bool brighten(int by)
    {
        return changeSection(&QVideoEditingSettings::getEffectSettings, &QVideoEditingSettings::setEffectSettings,
            [by](VEVideoEffectSettings& s) {
                if (by == 0)
                    return false;
                s.brightness += by;
                return true;
            });
    }
    QVector<Column> columns() const override { return shownColumns; }
    QLineEdit* edit;
    Links links;
    int loads = 0;
    QVector<Column> shownColumns;
};

// A tab that shows the colour section's saturation and follows its announcements.
class FollowingTab : public QEditPanelBase
{
public:
    FollowingTab()
    {
        followSections({ QVideoEditingSettings::VideoEffect }, [this] { loadingSetting(); });
    }
    void loadingSetting() override
    {
        VEVideoEffectSettings s;
        editSettings()->getEffectSettings(s);
        shown = s.saturation;
        ++redraws;
    }
    int shown = -1;
    int redraws = 0;
};

int saturationOf(QVideoEditingSettings& model)
{
    VEVideoEffectSettings s;
    model.getEffectSettings(s);
    return s.saturation;
}

} // namespace

class tst_QEditPanelBase : public QObject
{
    Q_OBJECT

private slots:
    void loadsOnceOnTheFirstShow();
    void changesReadEditAndWriteTheWholeSection();
    void withoutAModelOrAfterItIsGoneNothingHappens();
    void refillDoesNotWriteBackAndReconnects();
    void followsTheSectionsItShowsOfTheModelSetLast();
    void columnsArePaintedOverTheFullHeight();
    void dividersAreTheStripsBetweenColumns();
};

void tst_QEditPanelBase::loadsOnceOnTheFirstShow()
{
    QVideoEditingSettings model;
    Tab tab;
    tab.setEditSettings(&model);
    QCOMPARE(tab.loads, 0);
    tab.show();
    QCOMPARE(tab.loads, 1);
    QVERIFY(tab.isLoaded());
    tab.hide();
    tab.show();
    QCOMPARE(tab.loads, 1);
    // The same model again keeps what is shown; another model is loaded on the next show.
    tab.setEditSettings(&model);
    tab.hide();
    tab.show();
    QCOMPARE(tab.loads, 1);
    QVideoEditingSettings other;
    VEVideoEffectSettings colour;
    colour.saturation = 42;
    other.setEffectSettings(colour);
    tab.setEditSettings(&other);
    tab.hide();
    tab.show();
    QCOMPARE(tab.loads, 2);
    QCOMPARE(tab.edit->text(), QStringLiteral("42"));
}

void tst_QEditPanelBase::changesReadEditAndWriteTheWholeSection()
{
    QVideoEditingSettings model;
    VEVideoEffectSettings start;
    start.contrast = 150;
    start.hue = 20;
    model.setEffectSettings(start);
    Tab tab;
    tab.setEditSettings(&model);
    QVERIFY(tab.brighten(30));
    VEVideoEffectSettings after;
    model.getEffectSettings(after);
    QCOMPARE(after.brightness, 30);
    QCOMPARE(after.contrast, 150); // the rest of the section kept
    QCOMPARE(after.hue, 20);
    // A change that declines leaves the model alone.
    QVERIFY(!tab.brighten(0));
    model.getEffectSettings(after);
    QCOMPARE(after.brightness, 30);
}

void tst_QEditPanelBase::withoutAModelOrAfterItIsGoneNothingHappens()
{
    Tab tab;
    QVERIFY(!tab.brighten(5));
    tab.show();
    QCOMPARE(tab.loads, 1);
    auto* model = new QVideoEditingSettings;
    tab.setEditSettings(model);
    QVERIFY(tab.brighten(5));
    delete model;
    QVERIFY(!tab.editSettings());
    QVERIFY(!tab.brighten(5));
    QTest::keyClicks(tab.edit, "7"); // no crash, nothing to write to
}

void tst_QEditPanelBase::refillDoesNotWriteBackAndReconnects()
{
    QVideoEditingSettings model;
    VEVideoEffectSettings s;
    s.saturation = 42;
    model.setEffectSettings(s);
    Tab tab;
    tab.setEditSettings(&model);
    // Something else changes the section after the tab's last look; refilling must not write the old
    // value over it through the control's own signal.
    tab.show();
    QCOMPARE(tab.edit->text(), QStringLiteral("42"));
    s.saturation = 77;
    s.brightness = 9;
    model.setEffectSettings(s);
    tab.loadingSetting();
    VEVideoEffectSettings after;
    model.getEffectSettings(after);
    QCOMPARE(after.brightness, 9);
    // And the user's typing goes through again afterwards.
    tab.edit->selectAll();
    QTest::keyClicks(tab.edit, "120");
    QCOMPARE(saturationOf(model), 120);
}

// The tab redraws from the announcements of the model it was given last, the sections it named only, and
// once an announcement; a tab that has gone hears none.
void tst_QEditPanelBase::followsTheSectionsItShowsOfTheModelSetLast()
{
    QVideoEditingSettings first;
    QVideoEditingSettings second;
    const auto saturate = [](QVideoEditingSettings& model, int saturation) {
        VEVideoEffectSettings colour;
        colour.saturation = saturation;
        model.setEffectSettings(colour);
    };
    auto tab = std::make_unique<FollowingTab>();
    saturate(first, 10);
    tab->setEditSettings(&first);
    saturate(first, 20);
    QCOMPARE(tab->shown, 20);
    tab->setEditSettings(&second);
    saturate(first, 30);
    saturate(second, 40);
    QCOMPARE(tab->shown, 40);
    VECropSettings crop;
    second.setCropSettings(crop);
    QCOMPARE(tab->redraws, 2);
    tab.reset();
    saturate(second, 50); // no crash: nobody listens
}

void tst_QEditPanelBase::columnsArePaintedOverTheFullHeight()
{
    QImage image(20, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    QEditPanelBase::paintColumns(p, image.size(), { { 2, 4 }, { 10, 10 }, { 15, 14 } });
    p.end();
    const QColor dark(51, 51, 51), column(74, 74, 74);
    for (int y : { 0, 5 }) {
        QCOMPARE(image.pixelColor(0, y), dark);
        QCOMPARE(image.pixelColor(1, y), dark);
        QCOMPARE(image.pixelColor(2, y), column);
        QCOMPARE(image.pixelColor(4, y), column);
        QCOMPARE(image.pixelColor(5, y), dark);
        QCOMPARE(image.pixelColor(10, y), column);
        QCOMPARE(image.pixelColor(11, y), dark);
        QCOMPARE(image.pixelColor(15, y), dark); // an empty column paints nothing
        QCOMPARE(image.pixelColor(19, y), dark);
    }
}

// What the layout rule keeps the controls clear of: the strip between two neighbours, full height; columns
// that touch leave none.
void tst_QEditPanelBase::dividersAreTheStripsBetweenColumns()
{
    Tab tab;
    tab.resize(300, 120);
    QCOMPARE(tab.dividers(), QVector<QRect>());
    tab.shownColumns = { { 0, 99 }, { 102, 199 }, { 200, 249 }, { 253, 299 } };
    QCOMPARE(tab.dividers(), (QVector<QRect> { QRect(100, 0, 2, 120), QRect(250, 0, 3, 120) }));
}

QTEST_MAIN(tst_QEditPanelBase)
#include "tst_QEditPanelBase.moc"
