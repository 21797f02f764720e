// A view's link to the edit model's announcements, on the real model without a window.

#include "EditSourceFacts.h"
#include "SectionFollower.h"

#include <QtTest/QTest>

#include <memory>

namespace {

// The tests need the setter to announce even though a default-constructed value goes to a fresh
// model.
void announceColour(QVideoEditingSettings& model)
{
    VEVideoEffectSettings colour;
    model.setEffectSettings(colour);
}

void announceCrop(QVideoEditingSettings& model)
{
    VECropSettings crop;
    model.setCropSettings(crop);
}

// No source open: enough for the model to announce a whole configuration.
class NoSource : public EditSourceFacts
{
public:
    bool hasSource() const override { return false; }
    QSize videoSize() const override { return {}; }
    uint64_t duration() const override { return 0; }
    uint64_t playLength() const override { return 0; }
    CropRule::Picture cropPicture() const override { return {}; }
    QSize cropMinSize() const override { return {}; }
    bool readsSubtitleFile(const QString&) const override { return true; }
};

// The facts are set before the configuration and withdrawn after it, so the model keeps no pointer
// to them once this returns.
void announceAll(QVideoEditingSettings& model)
{
    static const NoSource facts;
    model.setSourceFacts(&facts);
    VEEditConfig config;
    model.setEditConfig(config);
    model.setSourceFacts(nullptr);
}

} // namespace

// Redraws are counted by a callback that adds to a local int. The counts are compared straight
// after the announcement with no event loop run, so a redraw has to happen inside the setter call.
class tst_SectionFollower : public QObject
{
    Q_OBJECT

private slots:
    // The sections named and the whole configuration redraw, once an announcement; others do not.
    void redrawsTheSectionsNamedAndTheWhole_data()
    {
        // An index into the roads array of the test below; the rows and that array must keep the
        // same order.
        QTest::addColumn<int>("announcement");
        QTest::addColumn<int>("redraws");
        QTest::newRow("a section named") << 0 << 1;
        QTest::newRow("another section") << 1 << 0;
        QTest::newRow("the whole configuration") << 2 << 1;
    }
    void redrawsTheSectionsNamedAndTheWhole()
    {
        QFETCH(int, announcement);
        QFETCH(int, redraws);
        QVideoEditingSettings model;
        QObject view;
        int redrawn = 0;
        SectionFollower follower(&view, { QVideoEditingSettings::VideoEffect }, [&redrawn] { ++redrawn; });
        follower.follow(&model);
        // Row 1, for example, picks announceCrop while the follower names only VideoEffect, so
        // redrawn stays 0.
        const std::function<void(QVideoEditingSettings&)> roads[]
            = { announceColour, announceCrop, announceAll };
        roads[announcement](model);
        QCOMPARE(redrawn, redraws);
    }

    // One model at a time: the one given last; none after null.
    void followsTheModelGivenLast()
    {
        QVideoEditingSettings first;
        QVideoEditingSettings second;
        QObject view;
        int redrawn = 0;
        // Both sections are named, so either announcer can show which model is being followed.
        SectionFollower follower(&view, { QVideoEditingSettings::Crop, QVideoEditingSettings::VideoEffect },
            [&redrawn] { ++redrawn; });
        QVERIFY(!follower.model());
        announceCrop(first);
        QCOMPARE(redrawn, 0);
        follower.follow(&first);
        // Following the same model again must not link it twice: the next announcement has to give
        // 1, not 2.
        follower.follow(&first);
        announceCrop(first);
        QCOMPARE(redrawn, 1);
        follower.follow(&second);
        QCOMPARE(follower.model(), &second);
        // The first model is still alive here but was replaced, so its announcement must leave the
        // count at 1.
        announceCrop(first);
        QCOMPARE(redrawn, 1);
        announceColour(second);
        QCOMPARE(redrawn, 2);
        follower.follow(nullptr);
        announceColour(second);
        QCOMPARE(redrawn, 2);
    }

    // Neither a follower that has gone nor one whose view has gone redraws.
    void aFollowerOrItsViewGoneRedrawsNothing()
    {
        QVideoEditingSettings model;
        int redrawn = 0;
        {
            // The follower is declared after the view and so is destroyed first, while the model
            // outlives both.
            QObject view;
            SectionFollower follower(&view, { QVideoEditingSettings::Crop }, [&redrawn] { ++redrawn; });
            follower.follow(&model);
        }
        announceCrop(model);
        auto view = std::make_unique<QObject>();
        SectionFollower follower(view.get(), { QVideoEditingSettings::Crop }, [&redrawn] { ++redrawn; });
        follower.follow(&model);
        // The other case: the view goes while the follower and the model live on. The single
        // comparison at the end covers both announcements.
        view.reset();
        announceCrop(model);
        QCOMPARE(redrawn, 0);
    }

    // A model that goes leaves the follower following none.
    void aModelGoneIsNoneFollowed()
    {
        QObject view;
        SectionFollower follower(&view, { QVideoEditingSettings::Crop }, [] {});
        {
            QVideoEditingSettings model;
            follower.follow(&model);
            QVERIFY(follower.model());
        }
        QVERIFY(!follower.model());
        QVideoEditingSettings next;
        // Losing a model must not wear the follower out; it can take up another one.
        follower.follow(&next);
        QCOMPARE(follower.model(), &next);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SectionFollower)
#include "tst_SectionFollower.moc"
