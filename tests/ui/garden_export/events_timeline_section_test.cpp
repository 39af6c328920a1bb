// The report's events timeline as a gardener reads it: blossom and fruit folded into one
// period per plant and year, tasks ahead and done, plants named by code, name and variant,
// German where a text has no translation, and every date on the local calendar day
// although it is stored in UTC.
#include "ui/pdf/pdf_tools_fixture.h"

#include "domain/garden/display_code_helper.h"
#include "services/export/events_timeline_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"

#include <cstdlib>
#include <ctime>

using namespace hortana;
using domain::GardenPlantEvent;
using services::EventsTimelineSection;
using services::TimelineItem;

namespace {

// A date on Berlin's calendar, stored as the app stores it: in UTC.
QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
{
    // A QDateTime built without a zone means local time, so the instant depends on the zone in
    // force when the call runs; toUTC keeps the instant and changes only how it is expressed. The
    // default of noon is 10:00 or 11:00 UTC for Berlin, so the calendar day is the same in both.
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toUTC();
}

// One stored plant event in short form; contextOf turns it into a GardenPlantEvent and files it
// under its plant.
struct EventSpec
{
    // May name a plant the garden does not hold, such as 99: the event still gets a row, with a
    // dash as its label.
    qint64 gardenPlantId;
    // Handed on exactly as written, because upper and lower case decide whether a blossom type can
    // open a period.
    const char *type;
    QDateTime at;
    // Null becomes an event without a note, not one with an empty note.
    const char *note = nullptr;
};

// One note carrying a task. Being done outweighs the date: a done task due on 15 July is listed as
// past although the clock stands at 15 June.
struct TaskSpec
{
    const char *title;
    // Without a due date the row takes the note's creation date, so an open task created on 2
    // March is listed as past.
    std::optional<QDateTime> due;
    QDateTime created;
    bool done = false;
    // Text, as in the note itself, so a case can hold a link that is not a number; such a task
    // gets no plant label at all, unlike an event of an unknown plant.
    const char *gardenPlantId = nullptr;
};

struct TimelineCase
{
    // Also becomes the generated test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char *name;
    QList<EventSpec> events;
    QList<TaskSpec> tasks;
    // "upcoming|past badge | title | plant label | day count | icon | note", upcoming first.
    QStringList rows;
};

class EventsTimelineTest : public ::testing::TestWithParam<TimelineCase>
{
protected:
    static void SetUpTestSuite()
    {
        const char *held = std::getenv("TZ");
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has replaced the variable. An unset variable is kept apart from an empty one, so that it
        // can be unset again afterwards.
        s_heldZone = held ? std::optional<std::string>(held) : std::nullopt;
        // Summer time then: 00:30 on 2 May is 22:30 on 1 May in UTC.
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read the changed variable again.
        tzset();
        ASSERT_TRUE(services::pdf::initializePdfFonts().has_value());
    }
    // The zone belongs to the whole process, so it is put back for the suites that run after this
    // one.
    static void TearDownTestSuite()
    {
        if (s_heldZone)
            setenv("TZ", s_heldZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Builds garden 3 with two plants that differ in how they can be named, then adds the given
    // events and tasks. Events are grouped by plant id without asking whether the garden holds
    // that plant.
    static services::pdf::ExportContext contextOf(const QList<EventSpec> &events, const QList<TaskSpec> &tasks)
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Obstwiese"_qs;
        domain::GardenPlant::Fields apple;
        apple.id = 11;
        apple.gardenId = 3;
        apple.plant = domain::Plant(101, u"Apfel"_qs, u"Malus domestica"_qs);
        // The padding is deliberate input: the label must print the variant trimmed, as "Boskoop"
        // in quotes.
        apple.variant = u"  Boskoop "_qs;
        domain::GardenPlant::Fields pear;
        pear.id = 12;
        pear.gardenId = 3;
        // With an empty first name, the label falls back to "Pyrus communis".
        pear.plant = domain::Plant(102, QString(), u"Pyrus communis"_qs);
        g.gardenPlants = {domain::GardenPlant(apple), domain::GardenPlant(pear)};
        services::pdf::ExportContext context{domain::Garden(g), services::ExportConfig::forProfile({}), QLocale(u"de_DE"_qs)};
        // Only plant 11 has a display code, so the label of plant 12 shows the row without one.
        context.displayCodes = {{11, u"A-Md-1"_qs}};
        qint64 eventId = 1;
        for (const EventSpec &e : events)
            context.eventsByGardenPlant[e.gardenPlantId].append(GardenPlantEvent(
                eventId++, e.gardenPlantId, QString::fromLatin1(e.type), e.at,
                e.note ? std::optional(QString::fromUtf8(e.note)) : std::nullopt));
        for (const TaskSpec &t : tasks) {
            domain::Note note;
            note.id = QString::fromLatin1(t.title);
            note.title = QString::fromUtf8(t.title);
            note.createdAt = t.created;
            note.gardenPlantId = t.gardenPlantId ? std::optional(QString::fromLatin1(t.gardenPlantId)) : std::nullopt;
            domain::NoteTask task;
            task.isDone = t.done;
            task.dueDate = t.due;
            note.task = task;
            context.notes.append(note);
        }
        return context;
    }

    // Only "tBlossomPeriod" has a translation: every other text prints its German fallback.
    static EventsTimelineSection section()
    {
        // The three arguments are the translator, the reader of icon files and the clock. A
        // translator that returns the key itself means there is no translation. The clock stands
        // at noon on 15 June 2024, which makes the split fixed: an open task for 16 June is ahead
        // and a harvest on 10 June is past.
        return EventsTimelineSection(
            [](const QString &key, const QVariantMap &) {
                return key == u"tBlossomPeriod" ? u"Blossom period"_qs : key;
            },
            services::pdf::readResourceAsset, [] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); });
    }

    // Recognises an icon by comparing its bytes with the known resources. No icon gives an empty
    // text, while an unknown one gives "?", so a wrong picture shows up as a differing row.
    static QString iconName(const std::optional<QByteArray> &icon)
    {
        if (!icon)
            return {};
        for (const auto &[path, name] : {std::pair{EventsTimelineSection::blossomIconPath, "blossom"},
                                         std::pair{EventsTimelineSection::fruitIconPath, "fruit"},
                                         std::pair{EventsTimelineSection::plantCareIconPath, "care"}})
            if (icon == services::pdf::readResourceAsset(path))
                return QString::fromLatin1(name);
        return u"?"_qs;
    }

    static inline std::optional<std::string> s_heldZone;
};

TEST_P(EventsTimelineTest, RowsAsPrinted)
{
    const TimelineCase &c = GetParam();
    EventsTimelineSection timeline = section();
    const services::pdf::ExportContext context = contextOf(c.events, c.tasks);
    // Takes the same two steps for every case: the context becomes one list of items, and split
    // parts that list by the section's clock.
    const auto [upcoming, past] = timeline.split(timeline.items(context));
    QStringList rows;
    for (const auto &[group, items] : {std::pair{u"upcoming"_qs, upcoming}, std::pair{u"past"_qs, past}})
        for (const TimelineItem &item : items)
            rows.append(QStringList{group + u' ' + EventsTimelineSection::dateBadge(item) + (item.done ? u" done"_qs : QString()),
                                    item.title, item.plantLabel.value_or(u"(none)"_qs), timeline.dayCount(item),
                                    iconName(item.icon), item.note}
                            .join(u" | "_qs));
    // Compares the complete list, so an extra row, a missing row or a changed order fails as well.
    // Past rows are expected newest first: 20.05.2024 stands before 03.05.2023.
    EXPECT_EQ(rows, c.rows);
}

// Day counts include both ends: 1 to 10 May is 10 days, not 9. Events fold only within one plant
// and one year, and a start and end on one day give a single row without a count. With three
// events the first and last notes are trimmed and joined, and the middle one is dropped. In the
// mixed case example "Blossom_Start" on 3 May still gets its label when alone, but cannot open the
// period: it runs from 1 May for 10 days, where a start on 3 May would give 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventsTimelineTest,
    ::testing::Values(
        TimelineCase{"ABlossomFromTheFirstToTheTenthOfMayIsOnePeriodOfTenDays",
                     {{11, "blossom_start", local(2024, 5, 1)}, {11, "blossom_end", local(2024, 5, 10)}},
                     {},
                     {u"past 01.05.2024 – 10.05.2024 | Blossom period | A-Md-1 · Apfel · \"Boskoop\" | 10 Blühtage | blossom | "_qs}},
        TimelineCase{"StartAndEndInTwoYearsAreTwoRows",
                     {{11, "blossom_start", local(2023, 5, 3)}, {11, "blossom_end", local(2024, 5, 20)}},
                     {},
                     {u"past 20.05.2024 | Blühende | A-Md-1 · Apfel · \"Boskoop\" |  | blossom | "_qs,
                      u"past 03.05.2023 | Blühbeginn | A-Md-1 · Apfel · \"Boskoop\" |  | blossom | "_qs}},
        TimelineCase{"StartAndEndOnOneDayAreOneRowOfTheStart",
                     {{11, "blossom_start", local(2024, 5, 5, 9), "Knospen"}, {11, "blossom_end", local(2024, 5, 5, 18)}},
                     {},
                     {u"past 05.05.2024 | Blühbeginn | A-Md-1 · Apfel · \"Boskoop\" |  | blossom | Knospen"_qs}},
        TimelineCase{"ThreeBlossomEventsSpanFirstStartToLastEndWithoutTheMiddleNote",
                     {{11, "blossom_start", local(2024, 5, 1), "erste Knospen"},
                      {11, "blossom", local(2024, 5, 5), "Vollblüte"},
                      {11, "blossom_end", local(2024, 5, 12), " verblüht "}},
                     {},
                     {u"past 01.05.2024 – 12.05.2024 | Blossom period | A-Md-1 · Apfel · \"Boskoop\" | 12 Blühtage | blossom | erste Knospen · verblüht"_qs}},
        TimelineCase{"AHarvestAloneHasTheFruitIconAndItsStoredType",
                     {{12, "harvest", local(2024, 6, 10)}},
                     {},
                     {u"past 10.06.2024 | harvest | Pyrus communis |  | fruit | "_qs}},
        TimelineCase{"ACareEventHasItsGermanLabelAndTheCareIcon",
                     {{12, "Pruning", local(2024, 3, 1), "Wassertriebe"}, {12, "mulch", local(2024, 7, 1)}},
                     {},
                     {u"upcoming 01.07.2024 | Mulchen | Pyrus communis |  | care | "_qs,
                      u"past 01.03.2024 | Schnitt | Pyrus communis |  | care | Wassertriebe"_qs}},
        TimelineCase{"TheLabelIgnoresCaseButAPeriodsStartMustEndInLowerCaseStart",
                     {{11, "blossom", local(2024, 5, 1)},
                      {11, "Blossom_Start", local(2024, 5, 3)},
                      {11, "blossom_end", local(2024, 5, 10)},
                      {12, "Blossom_Start", local(2024, 4, 20)}},
                     {},
                     {u"past 01.05.2024 – 10.05.2024 | Blossom period | A-Md-1 · Apfel · \"Boskoop\" | 10 Blühtage | blossom | "_qs,
                      u"past 20.04.2024 | Blühbeginn | Pyrus communis |  | blossom | "_qs}},
        TimelineCase{"AnEventAtHalfPastMidnightLocalIsOnItsLocalDay",
                     {{11, "pruning", local(2024, 5, 2, 0, 30)}},
                     {},
                     {u"past 02.05.2024 | Schnitt | A-Md-1 · Apfel · \"Boskoop\" |  | care | "_qs}},
        TimelineCase{"APlantTheGardenNoLongerHoldsIsADash",
                     {{99, "watering", local(2024, 4, 2)}},
                     {},
                     {u"past 02.04.2024 | Bewässerung | — |  | care | "_qs}},
        TimelineCase{"ADoneTaskDueNextMonthIsPastAndAnOpenOneDueTomorrowIsAhead",
                     {},
                     {{"Zaun streichen", local(2024, 7, 15), local(2024, 6, 1), true, "11"},
                      {"Tomaten ausgeizen", local(2024, 6, 16), local(2024, 6, 1), false, nullptr}},
                     {u"upcoming 16.06.2024 | Tomaten ausgeizen | (none) |  |  | "_qs,
                      u"past 15.07.2024 done | Zaun streichen | A-Md-1 · Apfel · \"Boskoop\" |  |  | "_qs}},
        TimelineCase{"ATaskWithoutDueDateIsDatedByItsNoteAndAnUnknownPlantGivesNoLabel",
                     {},
                     {{"  ", std::nullopt, local(2024, 3, 2), false, "not a number"}},
                     {u"past 02.03.2024 | Aufgabe | (none) |  |  | "_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterized fixture: the static helpers and the suite's set-up work
// here, but GetParam must not be called, as there is no parameter.
TEST_F(EventsTimelineTest, TheReportShowsBothGroupsWithTheirCountsAndTheEmptyTimelineItsHint)
{
    EventsTimelineSection timeline = section();
    // The blossom pair folds into one row; with the pruning and the done task that makes the 3
    // past entries, and the open task is the 1 ahead.
    const services::pdf::SectionOutput output = test::awaitTask(timeline.build(
        contextOf({{11, "blossom_start", local(2024, 5, 1)}, {11, "blossom_end", local(2024, 5, 10)},
                   {12, "pruning", local(2024, 2, 2), "Wassertriebe entfernt"}},
                  {{"Zaun streichen", local(2024, 7, 15), local(2024, 6, 1), true, "11"},
                   {"Tomaten ausgeizen", local(2024, 6, 16), local(2024, 6, 1), false, nullptr}})));
    services::pdf::PdfDocument document(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
    document.addRun({output.elements, {}});
    const test::PdfFile file(document.toBytes());
    // Text taken from a PDF is broken up by its layout; reducing each run of white space to one
    // blank lets the phrases below match across line breaks.
    const QString text = file.text().simplified();
    for (const QString &shown : {u"Garten-Ereignisse"_qs, u"Anstehend (1)"_qs, u"Erledigt / Vergangen (3)"_qs,
                                 u"01.05.2024 – 10.05.2024"_qs, u"Blossom period A-Md-1 · Apfel · \"Boskoop\" · 10 Blühtage"_qs,
                                 u"Wassertriebe entfernt"_qs, u"16.06.2024 Tomaten ausgeizen"_qs})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in: " << text.toStdString();
    // The loop above has already found both headings. Without that, a missing first one would give
    // -1 and pass this comparison.
    EXPECT_LT(text.indexOf(u"Anstehend"_qs), text.indexOf(u"Erledigt"_qs));
    (void)file.page(1, 110, u"events_timeline"_qs);

    EventsTimelineSection empty = section();
    const services::pdf::SectionOutput none = test::awaitTask(empty.build(contextOf({}, {})));
    services::pdf::PdfDocument hint(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
    hint.addRun({none.elements, {}});
    const QString hintText = test::PdfFile(hint.toBytes()).text().simplified();
    // The hint has to follow the title directly, so a group heading printed between them fails
    // here.
    EXPECT_TRUE(hintText.startsWith(u"Garten-Ereignisse Keine Ereignisse erfasst."_qs)) << hintText.toStdString();
    EXPECT_FALSE(hintText.contains(u"Anstehend"_qs));
}

} // namespace
