// The report's timeline over the events the export page gathers from the device's store,
// filled from the local cloud first: all 30 stored events of a plant reach it newest first,
// as the page asks for up to 200, and a plant of this device only is read from the device.
#include "integration/app_state/app_state_fixture.h"

#include "infrastructure/db/garden_plant_events_dao.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"
#include "presentation/garden_export/garden_pdf_export_action.h"
#include "services/export/events_timeline_section.h"

using namespace hortana;
using presentation::GardenPdfExportAction;
using test::awaitTask;

namespace {

class ReportEventsCloudTest : public test::AppStateTest
{
protected:
    // Event `n` of 30: one a week from Monday 4 March 2024, 09:00 UTC, its number in its note.
    static QDateTime weekly(int n) { return QDateTime(QDate(2024, 3, 4).addDays(7 * n), QTime(9, 0), Qt::UTC); }
};

TEST_F(ReportEventsCloudTest, ThirtyStoredEventsOfAPlantAllReachTheTimelineNewestFirst)
{
    const qint64 garden = cloudGarden(u"Bericht "_qs + freshTag());
    signIn(u"report"_qs);
    const qint64 cloudPlant = plantInGarden(garden);
    ASSERT_GT(cloudPlant, 0);
    for (int n = 0; n < 30; ++n)
        insertCloudRow(u"gardenPlant_events"_qs,
                       Json{{"gardenplant_id", cloudPlant},
                            {"type", "pruning"},
                            {"event_date", weekly(n).toString(Qt::ISODate).toStdString()},
                            {"note", u"Schnitt %1"_qs.arg(n + 1).toStdString()}});
    // A plant of this device only, whose events never were in the cloud.
    constexpr qint64 devicePlant = 3'000'000'000;
    infrastructure::GardenPlantEventsDao dao(*m_database);
    for (int n = 0; n < 30; ++n)
        awaitTask(dao.replaceEvent(infrastructure::GardenPlantEventEntityMapper::toCompanion(domain::GardenPlantEvent(
            -1 - n, devicePlant, u"watering"_qs, weekly(n), u"Gießen %1"_qs.arg(n + 1)))));

    infrastructure::GardenPlantEventRepositoryImpl repository(dao, *m_cloud);
    GardenPdfExportAction::Backend backend;
    backend.events = [&repository](qint64 id, int limit, int offset, bool fromCloud) {
        return repository.getEventsForPlant(id, limit, offset, fromCloud);
    };
    domain::Garden::Fields g;
    g.id = garden;
    domain::GardenPlant::Fields cloudFields;
    cloudFields.id = cloudPlant;
    cloudFields.gardenId = garden;
    cloudFields.plant = domain::Plant(7, u"Apple"_qs, u"Malus"_qs);
    domain::GardenPlant::Fields deviceFields = cloudFields;
    deviceFields.id = devicePlant;
    deviceFields.variant = u"Boskoop"_qs;
    g.gardenPlants = {domain::GardenPlant(cloudFields), domain::GardenPlant(deviceFields)};
    const domain::Garden report(g);
    const GardenPdfExportAction::Events events = awaitTask(GardenPdfExportAction::eventsOf(g.gardenPlants, backend));

    // Both plants pass all 30, newest first: the cloud's copied into the store, the device's read there.
    ASSERT_EQ(events.size(), 2);
    for (const qint64 plant : {cloudPlant, devicePlant}) {
        const QList<domain::GardenPlantEvent> &passed = events.value(plant);
        ASSERT_EQ(passed.size(), 30) << plant;
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(passed[i].eventDate().toUTC(), weekly(29 - i)) << plant << " event " << i;
    }
    EXPECT_EQ(localCount(u"garden_plant_events"_qs, u"gardenplant_id = %1"_qs.arg(cloudPlant)), 30);
    // The store's own default read still gives the newest 20.
    const auto defaultRead = awaitTask(repository.getEventsForPlant(cloudPlant, 20, 0, false));
    ASSERT_TRUE(defaultRead.has_value());
    EXPECT_EQ(defaultRead->size(), 20);

    // The timeline prints each as a row of its own, all of them past, latest first.
    services::pdf::ExportContext context{report, services::ExportConfig::forProfile(services::ExportProfile::custom)};
    context.eventsByGardenPlant = events;
    services::EventsTimelineSection section([](const QString &key, const QVariantMap &) { return key; }, {},
                                            [] { return QDateTime(QDate(2025, 1, 1), QTime(12, 0)); });
    const auto [upcoming, past] = section.split(section.items(context));
    EXPECT_TRUE(upcoming.isEmpty());
    ASSERT_EQ(past.size(), 60);
    QStringList newest;
    for (qsizetype i = 0; i < 4; ++i)
        newest.append(past[i].note + u" @ "_qs + services::EventsTimelineSection::dateBadge(past[i]));
    const QString lastDay = weekly(29).toLocalTime().date().toString(u"dd.MM.yyyy"_qs);
    const QString dayBefore = weekly(28).toLocalTime().date().toString(u"dd.MM.yyyy"_qs);
    QStringList expected{u"Schnitt 30 @ "_qs + lastDay, u"Gießen 30 @ "_qs + lastDay, u"Schnitt 29 @ "_qs + dayBefore,
                         u"Gießen 29 @ "_qs + dayBefore};
    // Rows of one moment keep the garden's plant order.
    EXPECT_EQ(newest, expected);
    EXPECT_EQ(past[58].note, u"Schnitt 1"_qs);
    EXPECT_EQ(past[58].plantLabel, std::optional<QString>(u"Apple"_qs));
    EXPECT_EQ(past.last().note, u"Gießen 1"_qs);
    EXPECT_EQ(past.last().plantLabel, std::optional<QString>(u"Apple · \"Boskoop\""_qs));
}

} // namespace
