// The award progress bar's colours and gold look, and the award celebrations: one after
// another, deaf to taps for 1.5 s, closing by themselves at 3.5 s (also when still fading
// in), stored and followed by one rating prompt.
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/statistics/award_progress.h"
#include "presentation/statistics/garden_award_celebrator.h"
#include "statistics_ui_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using hortana::presentation::GardenAwardCelebrator;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

class StatsAwardProgressTest : public ::testing::Test
{
protected:
    UiHarness ui;
};

// Five scented plants: "green_thumb" (5 plants) and "scented_garden" (more than half scented).
hortana::domain::Garden scentedGarden(const QStringList &awards = {})
{
    QList<hortana::domain::GardenPlant> plants;
    for (qint64 id = 1; id <= 5; ++id)
        plants.append(statsui::gardenPlant(
            id, statsui::plant(id, u"Lavendel"_qs, [](hortana::domain::PlantArgs &a) { a.scented = true; })));
    return statsui::garden(plants, awards);
}

} // namespace

TEST_F(StatsAwardProgressTest, BarTurnsOrangeGreenAndAnimatedGoldFromFiveToSeven)
{
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {520, 300})) << ui.errors().join(u'\n').toStdString();
    QString error;
    QQuickItem *scene = statsui::place(ui,
                                       "import QtQuick\nimport Hortana.Statistics\n"
                                       "Column { x: 20; y: 20; width: 480; spacing: 24\n"
                                       "  GardenAwardsProgressBar { objectName: 'bar5'; width: parent.width; unlocked: 5 }\n"
                                       "  GardenAwardsProgressBar { objectName: 'bar6'; width: parent.width; unlocked: 6 }\n"
                                       "  GardenAwardsProgressBar { objectName: 'bar7'; width: parent.width; unlocked: 7 }\n"
                                       "  GardenAwardsProgressBar { objectName: 'bar0'; width: parent.width; unlocked: 0; compact: true }\n"
                                       "}\n",
                                       &error);
    ASSERT_NE(scene, nullptr) << error.toStdString();

    const struct
    {
        const char *name;
        QColor fill;
        bool gold;
        const char *motivation;
        double fraction;
    } cases[] = {
        {"bar5", QColor(0xFFFF9800), false, "Well done, keep going!", 5 / 9.0},
        {"bar6", QColor(0xFF4CAF50), false, "Master gardener: gold is within reach.", 6 / 9.0},
        {"bar7", QColor(0xFF4CAF50), true, "Master gardener: gold is within reach.", 7 / 9.0},
        {"bar0", QColor(0xFFF44336), false, "Add plants to earn your first award.", 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *bar = ui.item(QString::fromLatin1(c.name));
        ASSERT_NE(bar, nullptr);
        const auto painters = bar->findChildren<QQuickItem *>(u"awardProgressPainter"_qs);
        ASSERT_EQ(painters.size(), 1);
        QQuickItem *painter = painters.first();
        EXPECT_EQ(painter->property("fillColor").value<QColor>(), c.fill);
        EXPECT_EQ(painter->property("gold").toBool(), c.gold);
        EXPECT_DOUBLE_EQ(painter->property("fraction").toDouble(), c.fraction);
        EXPECT_EQ(bar->property("animationRunning").toBool(), c.gold);
        const auto motivation = bar->findChildren<QQuickItem *>(u"awardMotivation"_qs);
        ASSERT_EQ(motivation.size(), 1);
        EXPECT_EQ(motivation.first()->isVisible(), QByteArray(c.name) != "bar0");
        EXPECT_EQ(motivation.first()->property("text").toString(), QString::fromUtf8(c.motivation));
    }
    QQuickItem *label = ui.item(u"bar6"_qs)->findChildren<QQuickItem *>(u"awardProgressLabel"_qs).first();
    EXPECT_EQ(label->property("text").toString(), u"6 / 16 awards"_qs);

    // The gold look moves: its animation value changes while it is shown.
    QQuickItem *gold = ui.item(u"bar7"_qs)->findChildren<QQuickItem *>(u"awardProgressPainter"_qs).first();
    const double t0 = gold->property("t").toDouble();
    EXPECT_TRUE(UiHarness::waitFor([&] { return gold->property("t").toDouble() != t0; }));
    EXPECT_FALSE(ui.screenshot(u"stats_award_progress_bars"_qs).isEmpty());

    // A new value stops the animation again.
    ui.item(u"bar7"_qs)->setProperty("unlocked", 6);
    EXPECT_FALSE(ui.item(u"bar7"_qs)->property("animationRunning").toBool());
    EXPECT_FALSE(gold->property("gold").toBool());
}

TEST_F(StatsAwardProgressTest, NewAwardsAreCelebratedOneAfterAnotherThenStoredAndRatedOnce)
{
    QTemporaryDir dir;
    auto store = std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {800, 800})) << ui.errors().join(u'\n').toStdString();
    QString error;
    QQuickItem *host = statsui::place(ui, "import QtQuick\nimport Hortana.Statistics\nAwardCelebrationHost { anchors.fill: parent }\n",
                                      &error);
    ASSERT_NE(host, nullptr) << error.toStdString();
    auto *celebrator = host->property("celebrator").value<GardenAwardCelebrator *>();
    ASSERT_NE(celebrator, nullptr);
    QObject *dialog = host->property("dialog").value<QObject *>();
    ASSERT_NE(dialog, nullptr);

    QList<std::pair<qint64, QStringList>> updates;
    GardenAwardCelebrator::Hooks hooks;
    hooks.findGarden = [](qint64 id) -> std::optional<hortana::domain::Garden> {
        return id == 12 ? std::optional(scentedGarden()) : std::nullopt;
    };
    hooks.updateAwards = [&](qint64 id, QStringList ids) { updates.append({id, ids}); };
    hooks.preferences = store;
    hooks.texts = [](const QString &key, const QVariantMap &) { return key; };
    celebrator->setHooks(hooks);
    QSignalSpy ratings(celebrator, &GardenAwardCelebrator::ratingPromptRequested);
    QSignalSpy shown(celebrator, &GardenAwardCelebrator::showAward);
    QSignalSpy opened(dialog, SIGNAL(opened()));
    QSignalSpy closed(dialog, SIGNAL(closed()));

    // The first one is closed by a tap: it does not close by itself before the tap, however
    // late the tap comes on a busy machine.
    dialog->setProperty("closeDelay", 3'600'000);
    celebrator->plantAdded(12);
    ASSERT_TRUE(UiHarness::waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(dialog->property("awardId").toString(), u"green_thumb"_qs);
    EXPECT_TRUE(celebrator->inFlight());

    // A plant added while the dialog is up starts no second check.
    celebrator->plantAdded(12);
    // A tap in the first 1.5 s is ignored. The tap is delivered at once, without the event
    // loop running, so the dialog's clock cannot pass 1.5 s between the look and the tap.
    QQuickItem *content = ui.item(u"awardCelebration"_qs);
    ASSERT_NE(content, nullptr);
    if (!dialog->property("dismissable").toBool()) {
        const QPointF centre = content->mapToScene(QPointF(content->width() / 2, content->height() / 2));
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        EXPECT_TRUE(dialog->property("opened").toBool());
        EXPECT_EQ(dialog->property("dismissedAt").toDouble(), 0);
    }
    const QString title = ui.item(u"awardTitle"_qs)->property("text").toString();
    EXPECT_FALSE(title.isEmpty());
    EXPECT_FALSE(title.startsWith(u"tAWARD"_qs)) << title.toStdString();
    EXPECT_EQ(ui.item(u"awardGarden"_qs)->property("text").toString(), u"New award for Mein Garten"_qs);
    EXPECT_FALSE(ui.screenshot(u"stats_award_celebration_first"_qs).isEmpty());

    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("dismissable").toBool(); }));
    // Measured by the dialog on the wall clock, from the moment it appeared: never before
    // its 1.5 s (its timer is precise, so it never fires early).
    EXPECT_GE(dialog->property("dismissableAt").toDouble(), 1500);
    ASSERT_TRUE(dialog->property("opened").toBool());
    ASSERT_TRUE(ui.click(content));
    EXPECT_GE(dialog->property("dismissedAt").toDouble(), dialog->property("dismissableAt").toDouble())
        << "the tap closed it";
    EXPECT_TRUE(updates.isEmpty()) << "the list is stored after the last celebration";
    // The second closes by itself: its clocks start when it appears, after the first's fade-out.
    dialog->setProperty("closeDelay", 3500);

    // The second award follows only after the first is closed, and closes by itself.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown.size() == 2 && opened.size() == 2; }));
    EXPECT_EQ(dialog->property("awardId").toString(), u"scented_garden"_qs);
    EXPECT_FALSE(ui.screenshot(u"stats_award_celebration_second"_qs).isEmpty());
    ASSERT_TRUE(UiHarness::waitFor([&] { return closed.size() == 2; }, 30000));
    EXPECT_GE(dialog->property("dismissedAt").toDouble(), 3500);

    ASSERT_TRUE(UiHarness::waitFor([&] { return !celebrator->inFlight(); }));
    EXPECT_EQ(shown.size(), 2);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].first, 12);
    EXPECT_EQ(updates[0].second, (QStringList{u"green_thumb"_qs, u"scented_garden"_qs}));
    EXPECT_EQ(ratings.size(), 1);
    EXPECT_EQ(store->getBool(u"app_rating_prompted"_qs), true);

    // Celebrated awards are not shown again in this run; the list is still stored.
    celebrator->plantAdded(12);
    ASSERT_TRUE(UiHarness::waitFor([&] { return updates.size() == 2; }));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(ratings.size(), 1);
}

TEST_F(StatsAwardProgressTest, ACelebrationWhoseTimeRunsOutWhileItFadesInStillCloses)
{
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {800, 800})) << ui.errors().join(u'\n').toStdString();
    QString error;
    QQuickItem *host = statsui::place(ui, "import QtQuick\nimport Hortana.Statistics\nAwardCelebrationHost { anchors.fill: parent }\n",
                                      &error);
    ASSERT_NE(host, nullptr) << error.toStdString();
    auto *celebrator = host->property("celebrator").value<GardenAwardCelebrator *>();
    QObject *dialog = host->property("dialog").value<QObject *>();
    ASSERT_TRUE(celebrator && dialog);
    // Its time runs out long before the 200 ms fade-in ends, as on a machine that shows a
    // frame a second.
    dialog->setProperty("dismissDelay", 0);
    dialog->setProperty("closeDelay", 1);
    GardenAwardCelebrator::Hooks hooks;
    hooks.findGarden = [](qint64) { return std::optional(scentedGarden()); };
    hooks.texts = [](const QString &key, const QVariantMap &) { return key; };
    celebrator->setHooks(hooks);
    QSignalSpy shown(celebrator, &GardenAwardCelebrator::showAward);

    celebrator->plantAdded(12);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown.size() == 2 && !celebrator->inFlight(); }))
        << shown.size() << " shown, the dialog " << (dialog->property("visible").toBool() ? "still up" : "closed");
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
}

TEST_F(StatsAwardProgressTest, SmallOrMissingGardensAndStoredListsCelebrateNothing)
{
    GardenAwardCelebrator celebrator;
    celebrator.setHasNavigator(true);
    QList<QStringList> updates;
    QSignalSpy shown(&celebrator, &GardenAwardCelebrator::showAward);
    QSignalSpy finished(&celebrator, &GardenAwardCelebrator::checkFinished);
    const auto run = [&](std::optional<hortana::domain::Garden> garden) {
        GardenAwardCelebrator::Hooks hooks;
        hooks.findGarden = [garden](qint64) { return garden; };
        hooks.updateAwards = [&](qint64, QStringList ids) { updates.append(ids); };
        hooks.texts = [](const QString &key, const QVariantMap &) { return key; };
        celebrator.setHooks(hooks);
        const qsizetype before = finished.size();
        celebrator.plantAdded(12);
        return UiHarness::waitFor([&] { return finished.size() > before; });
    };
    auto three = scentedGarden().fields();
    three.gardenPlants = three.gardenPlants.mid(0, 3);
    ASSERT_TRUE(run(hortana::domain::Garden(three)));
    ASSERT_TRUE(run(std::nullopt));
    // Everything already stored: nothing shown, nothing sent.
    ASSERT_TRUE(run(scentedGarden({u"scented_garden"_qs, u"green_thumb"_qs})));
    EXPECT_EQ(shown.size(), 0);
    EXPECT_TRUE(updates.isEmpty());
    // A stored id the rules no longer give is dropped without a celebration.
    ASSERT_TRUE(run(scentedGarden({u"scented_garden"_qs, u"green_thumb"_qs, u"bee_friend"_qs})));
    EXPECT_EQ(shown.size(), 0);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0], (QStringList{u"green_thumb"_qs, u"scented_garden"_qs}));
}

TEST_F(StatsAwardProgressTest, BackfillRunsOncePerSetOfPlantIdsAndOnlyWithLoadedNotes)
{
    using hortana::presentation::GardenAwardsBackfill;
    GardenAwardsBackfill::reset();
    const auto texts = [](const QString &key, const QVariantMap &) { return key; };
    const QList<hortana::domain::Note> noNotes;

    // Notes not loaded: nothing is recorded, the garden stays due.
    const auto stale = scentedGarden({u"bee_friend"_qs});
    EXPECT_FALSE(GardenAwardsBackfill::run(stale, std::nullopt, texts).has_value());
    EXPECT_TRUE(GardenAwardsBackfill::due(stale));
    // Loaded: the earned list replaces the stored one, also dropping what is no longer earned.
    EXPECT_EQ(GardenAwardsBackfill::run(stale, noNotes, texts), (QStringList{u"green_thumb"_qs, u"scented_garden"_qs}));
    // The same plant ids again: nothing, whatever changed besides.
    EXPECT_FALSE(GardenAwardsBackfill::due(stale));
    EXPECT_FALSE(GardenAwardsBackfill::run(scentedGarden(), noNotes, texts).has_value());

    // One plant fewer: a new signature; green_thumb is lost.
    auto four = scentedGarden({u"green_thumb"_qs, u"scented_garden"_qs}).fields();
    four.gardenPlants.removeLast();
    const hortana::domain::Garden smaller(four);
    EXPECT_EQ(GardenAwardsBackfill::signatureFor(smaller), u"1,2,3,4"_qs);
    EXPECT_EQ(GardenAwardsBackfill::run(smaller, noNotes, texts), (QStringList{u"scented_garden"_qs}));

    // Three plants or no id: never.
    four.gardenPlants.removeLast();
    EXPECT_FALSE(GardenAwardsBackfill::due(hortana::domain::Garden(four)));
    auto noId = scentedGarden().fields();
    noId.id.reset();
    EXPECT_FALSE(GardenAwardsBackfill::due(hortana::domain::Garden(noId)));
}

// The awards dialog shows an earned award's picture, a locked award's own picture
// faded, and the no-image box where a picture is missing instead of a hole.
TEST_F(StatsAwardProgressTest, TheAwardsDialogShowsEachPictureOrTheNoImageBox)
{
    const QVariantList statuses{
        QVariantMap{{u"achieved"_qs, true}, {u"icon"_qs, u"assets/awards/green_thumb.png"_qs}, {u"titleKey"_qs, u"tGREEN_THUMB"_qs}},
        QVariantMap{{u"achieved"_qs, false}, {u"icon"_qs, u"assets/awards/bee_friend.png"_qs}, {u"titleKey"_qs, u"tBEE_FRIEND"_qs}},
        QVariantMap{{u"achieved"_qs, true}, {u"icon"_qs, u"assets/awards/no_such_award.png"_qs}, {u"titleKey"_qs, u"tGONE"_qs}},
    };
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Statistics"_qs, u"AwardsDialog"_qs, {{u"statuses"_qs, statuses}}, {560, 680}))
        << ui.errors().join(u'\n').toStdString();
    QMetaObject::invokeMethod(ui.window()->property("page").value<QObject *>(), "open");
    ASSERT_TRUE(ui.settlePopups());
    QList<QQuickItem *> pictures;
    ASSERT_TRUE(UiHarness::waitFor([&] {
        pictures = ui.items(u"awardPicture"_qs);
        if (pictures.size() != 3)
            return false;
        return std::none_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *p) {
            return UiHarness::showsChild(p, u"safeImageLoading"_qs);
        });
    })) << pictures.size();
    const auto unavailable = [](QQuickItem *picture) {
        return UiHarness::showsChild(picture, u"safeImageUnavailable"_qs);
    };
    EXPECT_FALSE(unavailable(pictures[0])) << "an earned award in colour";
    EXPECT_FALSE(unavailable(pictures[1])) << "a locked award's own picture";
    EXPECT_TRUE(unavailable(pictures[2])) << "a missing picture is the no-image box";
    ui.screenshot(u"awards_dialog_pictures"_qs);
}
