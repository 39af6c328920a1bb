// The pruning coach page as a user meets it: the bar's back, skip and next over the progress
// segments, leaving that asks only once something was answered, the answer chips, the before
// photo picked from the gallery into the app's private folder, the season banner, the AI
// entries and the details sheet with its guide links, and a run without steps.
#include "app/i18n/localization.h"
#include "app/platform/url_opener.h"
#include "app/router/app_router.h"
#include "application/pruning/pruning_coach_cubit.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/pruning/pruning_coach_page_model.h"
#include "presentation/pruning/pruning_guide_links.h"
#include "presentation/pruning/pruning_photo_picker.h"
#include "services/statistics/season_slots.h"
#include "support/captured_logs.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace hortana::test {
namespace {

using presentation::NavigationDestinations;
using presentation::PruningCoachPageModel;
using presentation::PruningGuideLinks;
using presentation::PruningPhotoPicker;

constexpr qint64 youngTreeId = 31;
constexpr qint64 shrubId = 32;
constexpr qint64 herbId = 33;
constexpr qint64 lowTreeId = 34;

domain::GardenPlant coachPlant(qint64 id, const char *growtype, int age, double edibility = 8.0)
{
    domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    args.edibility_rating_zd = domain::Number(edibility);
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 3;
    f.plant = domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs, args);
    f.germYear = QDate::currentDate().year() - age;
    return domain::GardenPlant(f);
}

domain::Garden coachOrchard()
{
    domain::Garden::Fields f;
    f.id = 3;
    f.name = u"Orchard"_qs;
    f.gardenPlants = {coachPlant(youngTreeId, "B", 2), coachPlant(shrubId, "S", 4), coachPlant(herbId, "D", 1),
                      coachPlant(lowTreeId, "B", 3, 2.0)};
    return domain::Garden(f);
}

// Midday of the first day of this year on which the orchard is in `phase`.
QDateTime coachDayInPhase(int phase)
{
    const domain::Garden garden = coachOrchard();
    const int year = QDate::currentDate().year();
    for (int day = 1; day <= 365; ++day) {
        if (services::SeasonSlots::phaseForDayOfYear(garden, day) == phase)
            return QDateTime(QDate(year, 1, 1).addDays(day - 1), QTime(12, 0));
    }
    ADD_FAILURE() << "no day in phase " << phase;
    return {};
}

// A JPEG of `width` × `width * 3 / 4`.
QString writeCoachPhoto(const QString &path, int width)
{
    QImage image(width, width * 3 / 4, QImage::Format_RGB32);
    image.fill(QColor(0x8B, 0xC3, 0x4A));
    image.save(path, "JPEG");
    return path;
}

class PruningCoachPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NavigationDestinations::useRouter(&router);
        router.replaceAll({{u"HomeRoute"_qs, {}}});
        app::UrlOpener::setLauncher([this](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        PruningGuideLinks::useSchoolUrl(u"https://school.example/"_qs);
        installCoach(5);
        PruningPhotoPicker::Sources picker;
        picker.pick = [this]() -> QCoro::Task<std::optional<QString>> {
            ++picks;
            if (!pickFailure.isEmpty())
                throw std::runtime_error(pickFailure.toStdString());
            co_return picked;
        };
        picker.dataDir = files.filePath(u"data"_qs);
        picker.show = [this](app::SnackBar bar) { messages.append(bar.text); };
        picker.texts = [this](const QString &key, const QVariantMap &args) {
            return ui.localization().translations().text(key, args);
        };
        PruningPhotoPicker::install(picker);
    }
    void TearDown() override
    {
        PruningCoachPageModel::install(std::nullopt);
        PruningPhotoPicker::install(std::nullopt);
        PruningGuideLinks::useSchoolUrl(std::nullopt);
        app::UrlOpener::setLauncher({});
        NavigationDestinations::useRouter(nullptr);
    }

    void installCoach(std::optional<int> phase)
    {
        PruningCoachPageModel::Sources s;
        s.gardens = [] { return application::GardenState{application::GardenListLoaded{{coachOrchard()}}}; };
        const QDateTime now = coachDayInPhase(phase.value_or(5));
        s.now = [now] { return now; };
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui.localization().translations().text(key, args);
        };
        PruningCoachPageModel::install(s);
    }

    // The coach page of `args` on the router's stack, as the router view shows it.
    QQuickItem *openCoach(const QVariantMap &args, QSize size = {1280, 800})
    {
        // One window at a time: the page of an earlier case goes with its window.
        if (QQuickWindow *earlier = ui.window())
            delete earlier;
        page = nullptr;
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        if (!router.navigate(u"PruningCoachRoute"_qs, args)) {
            ADD_FAILURE() << router.lastError().toStdString();
            return nullptr;
        }
        entry = router.entries().constLast();
        QString error;
        page = statsui::place(ui, "import QtQuick\nimport Hortana.Pruning\n"
                                  "PruningCoachPage { anchors.fill: parent; routeName: 'PruningCoachRoute' }\n",
                              &error);
        EXPECT_NE(page, nullptr) << error.toStdString();
        if (!page)
            return nullptr;
        page->setProperty("routeArgs", args);
        page->setProperty("routeEntry", QVariant::fromValue(entry));
        EXPECT_TRUE(UiHarness::waitFor([this] { return coach() && coach()->started(); }));
        (void)ui.waitUntilStill();
        return page;
    }
    [[nodiscard]] PruningCoachPageModel *coach() const
    {
        return page ? page->property("coach").value<PruningCoachPageModel *>() : nullptr;
    }
    [[nodiscard]] application::PruningCoachCubit *run() const { return coach() ? coach()->run() : nullptr; }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    // The named item on the current step's page (every page has its own copy).
    [[nodiscard]] QQuickItem *onStep(const QString &name) const
    {
        QQuickItem *view = item(u"pruningStepView_%1"_qs.arg(coach()->currentIndex()));
        return view ? UiHarness::visualChild(view, name) : nullptr;
    }
    [[nodiscard]] bool shown(QQuickItem *found) const { return found && found->isVisible() && found->width() > 0; }
    [[nodiscard]] bool shown(const QString &name) const { return shown(item(name)); }
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    [[nodiscard]] QString tr(const QString &key) { return ui.localization().translations().text(key, {}); }
    // Scrolls the current step's page to the named item, as a hand does, and clicks it.
    bool clickOnStep(const QString &name)
    {
        QQuickItem *target = onStep(name);
        auto *view = qobject_cast<QQuickItem *>(item(u"pruningStepView_%1"_qs.arg(coach()->currentIndex())));
        if (!target || !view)
            return false;
        const QPointF top = target->mapToItem(view, QPointF(0, 0));
        // The bottom bar covers the page's lowest part.
        const qreal visible = view->height() - view->property("bottomSpace").toReal();
        if (top.y() < 0 || top.y() + target->height() > visible) {
            const qreal contentY = view->property("contentY").toReal();
            const qreal maxY = std::max(0.0, view->property("contentHeight").toReal() - view->height());
            view->setProperty("contentY", std::clamp(contentY + top.y() - view->height() / 3, 0.0, maxY));
            (void)ui.waitUntilStill();
        }
        return ui.click(target);
    }
    bool waitForPopup(const QString &name)
    {
        return UiHarness::waitFor([&] { return ui.object(name) != nullptr; }) && ui.settlePopups();
    }
    // A closed dialog goes away once closed: the next one is a new one.
    bool waitForPopupGone(const QString &name)
    {
        return UiHarness::waitFor([&] { return ui.object(name) == nullptr; });
    }
    // Clicks the bar's button and waits for the pager to turn to the step it leads to.
    bool press(const QString &button)
    {
        const int before = coach()->currentIndex();
        if (!ui.click(item(button)))
            return false;
        return UiHarness::waitFor([&] { return coach()->finished() || coach()->currentIndex() != before; }) &&
               ui.waitUntilStill();
    }
    [[nodiscard]] QColor segment(int index) const
    {
        QQuickItem *found = item(u"pruningProgressSegment_%1"_qs.arg(index));
        return found ? found->property("color").value<QColor>() : QColor();
    }
    [[nodiscard]] QColor themeColour(const char *role) const
    {
        QObject *theme = page->property("theme").value<QObject *>();
        return theme ? theme->property(role).value<QColor>() : QColor();
    }
    [[nodiscard]] bool segmentIs(int index, QColor expected) const
    {
        return UiHarness::waitFor([&] { return segment(index) == expected; });
    }
    [[nodiscard]] bool chipSelected(const QString &name) const
    {
        QQuickItem *chip = onStep(name);
        return chip && chip->property("selected").toBool();
    }
    // Whether the coach page left the router's stack.
    [[nodiscard]] bool left() const { return router.topRouteName() != u"PruningCoachRoute"; }

    UiHarness ui;
    app::AppRouter router{app::AuthGuard([] { return true; })};
    QObject *entry = nullptr;
    QQuickItem *page = nullptr;
    QTemporaryDir files;
    std::optional<QString> picked;
    QString pickFailure;
    int picks = 0;
    QStringList messages;
    QStringList opened;
};

// A young fruit tree in summer: five steps under the title with its cut; back is off on the
// first step, the mandatory intro and finale offer no skip, the last step finishes with a
// check; a skipped fourth step shows the outline variant until one of its checks is answered.
TEST_F(PruningCoachPageTest, TheBarWalksTheStepsAndTheSegmentsShowPassedSkippedAndLaterSteps)
{
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, youngTreeId}, {u"mode"_qs, u"old"_qs}}), nullptr);
    EXPECT_EQ(text(u"pruningCoachTitle"_qs), tr(u"tPRUNE_TITLE_YOUNG"_qs) + u" · "_qs + tr(u"tPRUNE_CUT_SUMMER"_qs));
    ASSERT_EQ(coach()->stepCount(), 5);
    EXPECT_EQ(ui.items(u"pruningProgressSegment_0"_qs).size() + ui.items(u"pruningProgressSegment_4"_qs).size(), 2);
    EXPECT_FALSE(item(u"pruningPrev"_qs)->isEnabled());
    EXPECT_FALSE(shown(u"pruningSkip"_qs)) << "the intro is mandatory";
    EXPECT_EQ(text(u"pruningNextText"_qs), tr(u"tPRUNE_NEXT_STEP"_qs));
    EXPECT_EQ(item(u"pruningProgressSegment_0"_qs)->height(), 6);
    EXPECT_EQ(item(u"pruningProgressSegment_1"_qs)->height(), 4);
    ui.screenshot(u"pruning-coach-intro"_qs);

    ASSERT_TRUE(press(u"pruningNext"_qs));
    EXPECT_TRUE(item(u"pruningPrev"_qs)->isEnabled());
    EXPECT_TRUE(shown(u"pruningSkip"_qs));
    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_EQ(coach()->currentIndex(), 3);
    ASSERT_TRUE(press(u"pruningSkip"_qs));
    ASSERT_EQ(coach()->currentIndex(), 4);
    EXPECT_TRUE(segmentIs(3, themeColour("outlineVariant")));
    const QColor primary = item(u"pruningProgressSegment_4"_qs)->property("color").value<QColor>();
    EXPECT_TRUE(segmentIs(2, QColor::fromRgbF(primary.redF(), primary.greenF(), primary.blueF(), 0.5)));
    ui.screenshot(u"pruning-coach-skipped"_qs);

    // The finale: no skip, "Finish" with a check.
    EXPECT_FALSE(shown(u"pruningSkip"_qs));
    EXPECT_EQ(text(u"pruningNextText"_qs), tr(u"tPRUNE_FINISH"_qs));
    EXPECT_EQ(text(u"pruningNextIcon"_qs), u"check");

    ASSERT_TRUE(press(u"pruningPrev"_qs));
    ASSERT_TRUE(clickOnStep(u"pruningChip_load_thinned_done"_qs));
    ASSERT_TRUE(press(u"pruningNext"_qs));
    EXPECT_TRUE(segmentIs(3, QColor::fromRgbF(primary.redF(), primary.greenF(), primary.blueF(), 0.5)))
        << "an answered step no longer counts as skipped";

    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(coach()->finished());
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"pruningSummary"_qs); }));
    EXPECT_FALSE(left());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Next and back alone leave at once; after one answer every way back asks: "Cancel" (or a
// dismissed dialog) keeps the run, "Leave" pops the page's own route; the summary leaves at once.
TEST_F(PruningCoachPageTest, LeavingAsksOnlyOnceSomethingWasAnsweredAndTheSummaryLeavesAtOnce)
{
    const QVariantMap args{{u"gardenPlantId"_qs, youngTreeId}, {u"mode"_qs, u"young"_qs}};
    ASSERT_NE(openCoach(args), nullptr);
    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(press(u"pruningPrev"_qs));
    EXPECT_TRUE(NavigationDestinations::back());
    EXPECT_TRUE(left()) << "moving between steps counts as nothing to lose";
    EXPECT_TRUE(ui.openPopupNames().isEmpty());

    ASSERT_NE(openCoach(args), nullptr);
    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(clickOnStep(u"pruningChip_vole_damage_no"_qs));
    struct Way
    {
        const char *name;
        std::function<bool()> back;
    };
    const Way ways[] = {
        {"the way back (arrow, Escape, Alt+Left)", [] { return NavigationDestinations::back(); }},
        {"the router's pop", [this] { return router.pop(); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        (void)way.back();
        ASSERT_TRUE(waitForPopup(u"pruningExitDialog"_qs));
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_FALSE(left());
        ui.screenshot(u"pruning-coach-exit"_qs);
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"pruningExitCancel"_qs)));
        ASSERT_TRUE(waitForPopupGone(u"pruningExitDialog"_qs));
        EXPECT_FALSE(left());
        EXPECT_EQ(coach()->answer(u"young_summer_1_environment"_qs, u"vole_damage"_qs).toMap().value(u"value"_qs),
                  false)
            << "the run is kept";
    }
    // Dismissed by Escape: kept too.
    (void)NavigationDestinations::back();
    ASSERT_TRUE(waitForPopup(u"pruningExitDialog"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(waitForPopupGone(u"pruningExitDialog"_qs));
    EXPECT_FALSE(left());

    (void)NavigationDestinations::back();
    ASSERT_TRUE(waitForPopup(u"pruningExitDialog"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"pruningExitConfirm"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return left(); }));
    EXPECT_EQ(router.depth(), 1);

    // An answered, finished run leaves its summary without a question.
    ASSERT_NE(openCoach(args), nullptr);
    ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(clickOnStep(u"pruningChip_vole_damage_yes"_qs));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(coach()->finished());
    EXPECT_FALSE(coach()->needsExitConfirmation());
    EXPECT_TRUE(NavigationDestinations::back());
    EXPECT_TRUE(left());
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
}

// The answer chips: a second tap on a chosen chip changes nothing, an unanswered status row
// has nothing chosen, and a tap sends the chip's answer.
TEST_F(PruningCoachPageTest, TheChipsShowTheAnswerAndATapSendsItsOwn)
{
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, youngTreeId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    ASSERT_TRUE(press(u"pruningNext"_qs));
    for (const char *status : {"done", "skipped", "notApplicable"})
        EXPECT_FALSE(chipSelected(u"pruningChip_disk_hacked_%1"_qs.arg(QLatin1String(status)))) << status;
    EXPECT_FALSE(chipSelected(u"pruningChip_vole_damage_yes"_qs));
    EXPECT_FALSE(chipSelected(u"pruningChip_vole_damage_no"_qs));

    ASSERT_TRUE(clickOnStep(u"pruningChip_vole_damage_yes"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return chipSelected(u"pruningChip_vole_damage_yes"_qs); }));
    EXPECT_FALSE(chipSelected(u"pruningChip_vole_damage_no"_qs));
    const int revision = coach()->revision();
    ASSERT_TRUE(clickOnStep(u"pruningChip_vole_damage_yes"_qs));
    EXPECT_EQ(coach()->revision(), revision) << "the same answer again is no change";
    EXPECT_TRUE(chipSelected(u"pruningChip_vole_damage_yes"_qs));

    ASSERT_TRUE(clickOnStep(u"pruningChip_disk_hacked_notApplicable"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return chipSelected(u"pruningChip_disk_hacked_notApplicable"_qs); }));
    EXPECT_FALSE(chipSelected(u"pruningChip_disk_hacked_done"_qs));
    (void)ui.waitUntilStill();
    ui.screenshot(u"pruning-coach-chips"_qs);
    EXPECT_EQ(coach()->answer(u"young_summer_1_environment"_qs, u"disk_hacked"_qs).toMap().value(u"status"_qs).toString(),
              u"notApplicable");
}

// The before photo: the frame offers the capture; a 4000 px picture arrives 1600 px wide as a
// JPEG in the app's private folder; removing it keeps the check done; a cancelled pick changes
// nothing; a failing picker logs and says so; a file gone shows the broken picture yet counts.
TEST_F(PruningCoachPageTest, TheBeforePhotoIsPickedShrunkKeptPrivateAndRemovedWithoutItsAnswer)
{
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, youngTreeId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    const QString stepId = u"young_summer_0_intro"_qs;
    EXPECT_TRUE(shown(onStep(u"pruningPhotoFrameCapture"_qs)));
    EXPECT_FALSE(shown(onStep(u"pruningAiCta"_qs))) << "no advice before the photo";

    picked = writeCoachPhoto(files.filePath(u"big.jpg"_qs), 4000);
    ASSERT_TRUE(clickOnStep(u"pruningPhotoFrameCapture"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !coach()->photo(stepId, u"photo_before"_qs).isEmpty(); }));
    const QString kept = coach()->photo(stepId, u"photo_before"_qs);
    const QFileInfo keptFile(kept);
    EXPECT_EQ(keptFile.absolutePath(), QFileInfo(files.filePath(u"data/pruning"_qs)).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(keptFile.absolutePath()) & others) << "the folder is the user's alone";
    QImageReader reader(kept);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(1600, 1200));
    EXPECT_EQ(coach()->answer(stepId, u"photo_before"_qs).toMap().value(u"status"_qs).toString(), u"done");
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(onStep(u"pruningAiCta"_qs)); }));
    EXPECT_TRUE(shown(onStep(u"pruningPhotoFrameRemove"_qs)));
    (void)ui.waitUntilStill();
    ui.screenshot(u"pruning-coach-before-photo"_qs);

    // Cancelled: the photo stays.
    picked.reset();
    ASSERT_TRUE(clickOnStep(u"pruningPhotoFrameRetake"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return picks == 2 && !item(u"pruningPhotoFrame"_qs)->property("busy").toBool(); }));
    EXPECT_EQ(coach()->photo(stepId, u"photo_before"_qs), kept);

    // A failing picker: logged at error level, said in a message, nothing changed.
    {
        CapturedLogs logs;
        pickFailure = u"no gallery"_qs;
        ASSERT_TRUE(clickOnStep(u"pruningPhotoFrameRetake"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !messages.isEmpty(); }));
        EXPECT_EQ(messages, QStringList{tr(u"tPRUNE_PHOTO_FAILED"_qs)});
        EXPECT_TRUE(logs.errors().contains(u"Pruning photo pick failed: no gallery"_qs)) << logs.errors().join(u'\n').toStdString();
        EXPECT_EQ(coach()->photo(stepId, u"photo_before"_qs), kept);
        pickFailure.clear();
    }

    ASSERT_TRUE(clickOnStep(u"pruningPhotoFrameRemove"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return coach()->photo(stepId, u"photo_before"_qs).isEmpty(); }));
    EXPECT_EQ(coach()->answer(stepId, u"photo_before"_qs).toMap().value(u"status"_qs).toString(), u"done");
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(onStep(u"pruningPhotoFrameCapture"_qs)); }));
    EXPECT_FALSE(shown(onStep(u"pruningAiCta"_qs)));

    // A stored path whose file is gone: the broken picture, still one photo of the run.
    run()->setPhoto(u"photo_before"_qs, files.filePath(u"gone.jpg"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(onStep(u"pruningPhotoFrameBroken"_qs)); }));
    EXPECT_EQ(coach()->photoCount(), 1);
}

// The season banner shows on a tree's intro only: summer with its phase, winter, and the cut
// alone without a phase; the photo-only run has none.
TEST_F(PruningCoachPageTest, TheSeasonBannerShowsOnATreesIntroWithItsCutAndPhase)
{
    struct Case
    {
        const char *name;
        qint64 plantId;
        std::optional<int> phase;
        bool banner;
        QString cutKey;
        QString icon;
    };
    const Case cases[] = {
        {"fruit tree in phase 5", youngTreeId, 5, true, u"tPRUNE_CUT_SUMMER"_qs, u"wb_sunny"_qs},
        {"fruit tree in phase 8", youngTreeId, 8, true, u"tPRUNE_CUT_WINTER"_qs, u"ac_unit"_qs},
        {"simple tree in phase 2", lowTreeId, 2, true, u"tPRUNE_CUT_WINTER"_qs, u"ac_unit"_qs},
        {"shrub", shrubId, 5, false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        installCoach(c.phase);
        ASSERT_NE(openCoach({{u"gardenPlantId"_qs, c.plantId}, {u"mode"_qs, u"young"_qs}}), nullptr);
        EXPECT_EQ(shown(onStep(u"pruningSeasonBanner"_qs)), c.banner);
        if (c.banner) {
            EXPECT_EQ(onStep(u"pruningSeasonText"_qs)->property("text").toString(),
                      tr(c.cutKey) + u" · "_qs + tr(u"tSEASON%1"_qs.arg(*c.phase)));
            EXPECT_EQ(onStep(u"pruningSeasonIcon"_qs)->property("text").toString(), c.icon);
            EXPECT_EQ(onStep(u"pruningSeasonSaying"_qs)->property("text").toString(), tr(u"tPRUNE_SEASON_SAYING"_qs));
        }
        ui.screenshot(u"pruning-coach-banner-%1"_qs.arg(c.plantId));
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // A plant that is not loaded: the fruit-tree winter tables with no phase, its id kept; at
    // a phone's width.
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, 999}, {u"mode"_qs, u"old"_qs}}, {420, 800}), nullptr);
    ui.screenshot(u"pruning-coach-narrow"_qs);
    EXPECT_EQ(onStep(u"pruningSeasonText"_qs)->property("text").toString(), tr(u"tPRUNE_CUT_WINTER"_qs));
    EXPECT_EQ(coach()->stepCount(), 8);
    EXPECT_TRUE(coach()->hasGardenPlant());
}

// The AI entries stand on the intro of a run with a plant id only: the request once the before
// photo is there, the saved advice once the run holds one; the finale shows its drawing faded
// behind the capture; steps without details have no details button.
TEST_F(PruningCoachPageTest, TheAiEntriesFollowThePhotoAndTheAdviceAndTheFinaleFadesItsDrawing)
{
    ASSERT_NE(openCoach({{u"mode"_qs, u"young"_qs}}), nullptr);
    run()->setPhoto(u"photo_before"_qs, writeCoachPhoto(files.filePath(u"tree.jpg"_qs), 400));
    (void)ui.waitUntilStill();
    EXPECT_FALSE(shown(onStep(u"pruningAiCta"_qs))) << "a run without a plant asks no advisor";
    EXPECT_FALSE(shown(onStep(u"pruningAiViewSaved"_qs)));

    router.replaceAll({{u"HomeRoute"_qs, {}}});
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, youngTreeId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    EXPECT_FALSE(shown(onStep(u"pruningAiViewSaved"_qs)));
    run()->setPhoto(u"photo_before"_qs, writeCoachPhoto(files.filePath(u"tree.jpg"_qs), 400));
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(onStep(u"pruningAiCta"_qs)); }));
    EXPECT_TRUE(shown(onStep(u"pruningAiOrContinue"_qs)));
    EXPECT_FALSE(shown(onStep(u"pruningAiViewSaved"_qs)));
    domain::PruningAdviceResult advice;
    advice.advice = u"Cut the water shoots."_qs;
    run()->setAiResult(advice, files.filePath(u"tree.jpg"_qs), 4.0 / 3.0);
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(onStep(u"pruningAiViewSaved"_qs)); }));
    EXPECT_EQ(coach()->aiResult().value(u"advice"_qs).toString(), u"Cut the water shoots.");
    (void)ui.waitUntilStill();
    ui.screenshot(u"pruning-coach-ai-entries"_qs);

    // Each entry opens the advice sheet over the run: a new request with the before photo, the
    // saved advice at once with its own photo.
    struct Entry
    {
        const char *button;
        bool hasResult;
    };
    for (const Entry &entry : {Entry{"pruningAiCta", false}, Entry{"pruningAiViewSaved", true}}) {
        SCOPED_TRACE(entry.button);
        ASSERT_TRUE(clickOnStep(QString::fromLatin1(entry.button)));
        ASSERT_TRUE(waitForPopup(u"pruningAiSheet"_qs));
        QObject *sheet = ui.object(u"pruningAiSheet"_qs);
        QObject *advice = sheet->property("advice").value<QObject *>();
        ASSERT_NE(advice, nullptr);
        EXPECT_EQ(advice->property("photoPath").toString(), files.filePath(u"tree.jpg"_qs));
        EXPECT_EQ(advice->property("coachRun").value<QObject *>(), run());
        EXPECT_EQ(advice->property("gardenPlantId").toLongLong(), youngTreeId);
        EXPECT_EQ(advice->property("hasResult").toBool(), entry.hasResult);
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(waitForPopupGone(u"pruningAiSheet"_qs));
    }

    // The finale (the fifth summer step): its drawing faded behind the capture button.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(press(u"pruningNext"_qs));
    QQuickItem *background = onStep(u"pruningPhotoFrameBackground"_qs);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(shown(background));
    EXPECT_LT(background->opacity(), 0.5);
    EXPECT_TRUE(background->property("source").toString().endsWith(u"y12_finale.svg"_qs));
    EXPECT_FALSE(shown(onStep(u"pruningAiCta"_qs)));
    ui.screenshot(u"pruning-coach-finale"_qs);
}

// The simple tree's and the photo-only tables: steps without a long text have no details
// button; "simple_2_tips" offers the three guide links, whose site pages open at the school's
// address and whose guide entry closes the sheet and opens the pruning guide.
TEST_F(PruningCoachPageTest, DetailsAndGuideLinksOpenWhereTheyLead)
{
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, lowTreeId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    const QMap<QString, bool> detailsOf{{u"simple_0_intro"_qs, true},
                                        {u"simple_1_environment"_qs, false},
                                        {u"simple_2_tips"_qs, true},
                                        {u"simple_3_cut"_qs, false},
                                        {u"simple_4_finale"_qs, false}};
    for (int i = 0; i < 5; ++i) {
        const QString id = coach()->step(i).value(u"id"_qs).toString();
        EXPECT_EQ(shown(onStep(u"pruningMoreDetails"_qs)), detailsOf.value(id)) << id.toStdString();
        if (id == u"simple_2_tips")
            break;
        ASSERT_TRUE(press(u"pruningNext"_qs));
    }
    ASSERT_TRUE(clickOnStep(u"pruningMoreDetails"_qs));
    ASSERT_TRUE(waitForPopup(u"pruningDetailsSheet"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(text(u"pruningDetailsTitle"_qs), tr(u"tPRUNE_SIMPLE_TIPS_TITLE"_qs));
    ui.screenshot(u"pruning-coach-details"_qs);
    ASSERT_TRUE(ui.click(item(u"pruningLearnMethod"_qs)));
    ASSERT_TRUE(ui.click(item(u"pruningFindArborist"_qs)));
    EXPECT_EQ(opened, (QStringList{u"https://school.example/oeschbergschnitt/"_qs,
                                   u"https://school.example/baumwarte-finden/"_qs}));
    ASSERT_TRUE(ui.click(item(u"pruningOpenGuide"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"TreeCareRoute"; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));

    // Without a school the two site links are off.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    PruningGuideLinks::useSchoolUrl(QString());
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, lowTreeId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    ASSERT_TRUE(clickOnStep(u"pruningMoreDetails"_qs));
    ASSERT_TRUE(waitForPopup(u"pruningDetailsSheet"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_FALSE(item(u"pruningLearnMethod"_qs)->isEnabled());
    EXPECT_FALSE(item(u"pruningFindArborist"_qs)->isEnabled());
    EXPECT_TRUE(item(u"pruningOpenGuide"_qs)->isEnabled());

    // The photo-only run: neither its cut nor its after step has details.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, shrubId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    ASSERT_TRUE(press(u"pruningNext"_qs));
    EXPECT_FALSE(shown(onStep(u"pruningMoreDetails"_qs)));
    ASSERT_TRUE(press(u"pruningNext"_qs));
    EXPECT_FALSE(shown(onStep(u"pruningMoreDetails"_qs)));
}

// The summary of a shrub's photo run: every step a row, also the cut step without checks
// (open until skipped), the answered intro ticked, the photo count in its chip; "Close without
// saving" leaves.
TEST_F(PruningCoachPageTest, TheSummaryListsEveryStepWithItsOutcomeAndThePhotos)
{
    for (const bool skipCut : {false, true}) {
        SCOPED_TRACE(skipCut ? "cut step skipped" : "cut step passed");
        router.replaceAll({{u"HomeRoute"_qs, {}}});
        ASSERT_NE(openCoach({{u"gardenPlantId"_qs, shrubId}, {u"mode"_qs, u"young"_qs}}, {420, 800}), nullptr);
        ASSERT_EQ(coach()->stepCount(), 3);
        run()->setPhoto(u"photo_before"_qs, writeCoachPhoto(files.filePath(u"shrub.jpg"_qs), 300));
        ASSERT_TRUE(press(u"pruningNext"_qs));
        ASSERT_TRUE(press(skipCut ? u"pruningSkip"_qs : u"pruningNext"_qs));
        ASSERT_TRUE(press(u"pruningNext"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"pruningSummary"_qs); }));
        (void)ui.waitUntilStill();
        const auto outcome = [&](const char *step) {
            QQuickItem *row = item(u"pruningSummaryRow_%1"_qs.arg(QLatin1String(step)));
            QQuickItem *icon = row ? UiHarness::visualChild(row, u"pruningSummaryRowIcon"_qs) : nullptr;
            return icon ? icon->property("text").toString() : QString();
        };
        EXPECT_EQ(outcome("photo_0_intro"), u"check_circle");
        EXPECT_EQ(outcome("photo_2_cut"), skipCut ? u"skip_next" : u"radio_button_unchecked");
        EXPECT_EQ(outcome("photo_3_after"), u"radio_button_unchecked");
        EXPECT_TRUE(shown(u"pruningSummaryPhotos"_qs));
        EXPECT_EQ(text(u"pruningSummaryPhotosText"_qs), tr(u"tPRUNE_SUMMARY_PHOTOS"_qs).replace(u"{}"_qs, u"1"_qs));
        EXPECT_FALSE(shown(u"pruningCoachTitle"_qs)) << "the steps' bar is gone";
        ui.screenshot(skipCut ? u"pruning-summary-skipped"_qs : u"pruning-summary"_qs);
    }
    ASSERT_TRUE(ui.click(item(u"pruningDiscard"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return left(); }));

    // Without photos there is no chip.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, shrubId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(press(u"pruningNext"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"pruningSummary"_qs); }));
    EXPECT_FALSE(shown(u"pruningSummaryPhotos"_qs));
}

// A photo check in a step's list: no photo offers "Take photo" and no picture; a stored photo
// shows 160 high with "Retake" and remove, a file that is gone as the broken picture.
TEST_F(PruningCoachPageTest, ThePhotoTileOffersTakeOrRetakeAndShowsABrokenPictureForAFileGone)
{
    struct Case
    {
        const char *name;
        QString path;
        QString button;
        bool picture;
        bool broken;
    };
    const Case cases[] = {
        {"no photo", QString(), u"tPRUNE_PHOTO_TAKE"_qs, false, false},
        {"a photo", writeCoachPhoto(files.filePath(u"tile.jpg"_qs), 320), u"tPRUNE_PHOTO_RETAKE"_qs, true, false},
        {"a file gone", files.filePath(u"gone.jpg"_qs), u"tPRUNE_PHOTO_RETAKE"_qs, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (QQuickWindow *earlier = ui.window())
            delete earlier;
        const QVariantMap check{{u"id"_qs, u"bark"_qs}, {u"labelKey"_qs, u"tPRUNE_Y2_CHK_BARK"_qs}, {u"kind"_qs, u"photo"_qs}};
        ASSERT_TRUE(ui.loadPage(u"Hortana.Pruning"_qs, u"PruningPhotoTile"_qs, {{u"check"_qs, check}, {u"photoPath"_qs, c.path}},
                                {420, 400}));
        QQuickItem *capture = item(u"pruningPhotoTileCapture"_qs);
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->property("text").toString(), tr(c.button));
        EXPECT_EQ(shown(u"pruningPhotoTileImage"_qs), c.picture);
        EXPECT_EQ(shown(u"pruningPhotoTileRemove"_qs), c.picture);
        EXPECT_EQ(shown(u"pruningPhotoTileDone"_qs), c.picture);
        if (c.picture) {
            EXPECT_EQ(item(u"pruningPhotoTileImage"_qs)->height(), 160);
        }
        EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"pruningPhotoTileBroken"_qs) == c.broken; }));
        ui.screenshot(u"pruning-photo-tile-%1"_qs.arg(QString::fromLatin1(c.name).replace(u' ', u'-')));
    }
}

// A plant the coach has no steps for: the page says so and its button pops only its own route.
TEST_F(PruningCoachPageTest, ARunWithoutStepsSaysSoAndClosesOnlyItsOwnRoute)
{
    ASSERT_NE(openCoach({{u"gardenPlantId"_qs, herbId}, {u"mode"_qs, u"young"_qs}}), nullptr);
    EXPECT_EQ(coach()->stepCount(), 0);
    EXPECT_TRUE(shown(u"pruningCoachEmpty"_qs));
    EXPECT_FALSE(shown(u"pruningBottomBar"_qs));
    ui.screenshot(u"pruning-coach-empty"_qs);
    // Another page above it: the button leaves that one alone.
    ASSERT_TRUE(router.navigate(u"TreeCareRoute"_qs, {}));
    ASSERT_TRUE(ui.click(item(u"pruningCoachEmptyClose"_qs)));
    EXPECT_EQ(router.topRouteName(), u"TreeCareRoute");
    EXPECT_EQ(router.depth(), 3);
    ASSERT_TRUE(router.pop());
    ASSERT_TRUE(ui.click(item(u"pruningCoachEmptyClose"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return left(); }));
    EXPECT_EQ(router.depth(), 1);
}

} // namespace
} // namespace hortana::test
