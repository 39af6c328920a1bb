// The note and task lists' rules as tables: which notes a tab and a search keep and in what
// order, the chips and the date line of a row, the tasks by garden and plant, the season's
// care plants, a garden plant's notes, and the plain preview and copy of a note's text.
#include "presentation/notes/note_list_rules.h"
#include "services/statistics/season_slots.h"

#include <gtest/gtest.h>

namespace notelist = hortana::presentation::notelist;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::Note;
using hortana::domain::NoteTask;
using notelist::ListKind;

namespace {

// The creation time the notes are counted from. It is 08:30 in UTC and 09:30 in Berlin, which the
// date line test relies on.
const QDateTime day = QDateTime(QDate(2026, 3, 14), QTime(8, 30), Qt::UTC);

// The ids a note is linked by, where nullptr means no link. The cases name only the links they
// need; designated initializers have to follow the order of these fields.
struct Links
{
    const char *garden = nullptr;
    const char *gardenPlant = nullptr;
    const char *plant = nullptr;
    const char *animal = nullptr;
};

// Keeps "no link" apart from an empty id: nullptr becomes nullopt, any text becomes a set value.
std::optional<QString> opt(const char *text)
{
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

// The title equals the id, so a search can match it unless a test sets another title. Minutes may
// be negative for a note older than the base time.
Note note(const char *id, Links links = {}, int minutes = 0, bool task = false, bool pinned = false)
{
    Note n;
    n.id = QString::fromLatin1(id);
    n.title = QString::fromLatin1(id);
    n.createdAt = day.addSecs(minutes * 60);
    n.gardenId = opt(links.garden);
    n.gardenPlantId = opt(links.gardenPlant);
    n.plantId = opt(links.plant);
    n.gardenanimalId = opt(links.animal);
    n.pinned = pinned;
    if (task)
        n.task = NoteTask{};
    return n;
}

// Keeps the list's order, so comparing ids checks the selection and the sorting at once.
QStringList idsOf(const QList<Note> &notes)
{
    QStringList ids;
    for (const Note &n : notes)
        ids.append(n.id);
    return ids;
}

// Stands in for the translations: the key comes back in angle brackets, so tPLANT reads <tPLANT>.
// Expected texts without brackets, such as General or Unknown, are therefore not looked up through
// this function.
QString texts(const QString &key, const QVariantMap &)
{
    return u"<"_qs + key + u">"_qs;
}

Garden garden(qint64 id, const QString &name, QList<GardenPlant> plants = {})
{
    Garden::Fields f;
    f.id = id;
    f.name = name;
    f.gardenPlants = std::move(plants);
    return Garden(f);
}

// The care text goes into harvestmonth_other, where the season rules look for phases. The species
// id is 100 plus the plant's id, so plant 7 has species 107, and without a Latin name "Apfel" gets
// "Apfel latina". The garden id is the one the plant itself names, which need not be the garden
// that holds it.
GardenPlant plantIn(qint64 gardenId, qint64 id, const QString &common, const QString &latin = {},
                    const QString &care = {})
{
    hortana::domain::PlantArgs args;
    if (!care.isEmpty())
        args.harvestmonth_other = care;
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = gardenId;
    f.plant = hortana::domain::Plant(100 + id, common, latin.isEmpty() ? common + u" latina"_qs : latin, args);
    return GardenPlant(f);
}

} // namespace

// Tab 0 keeps all notes of the kind, 1 those of a garden alone, 2 those of a garden plant, 3 those
// of an animal. oldPinned is the oldest note and still comes first; the others follow by falling
// creation time.
TEST(NoteListRulesTest, TabsSearchAndKindKeepTheirNotesPinnedFirstThenNewest)
{
    QList<Note> notes{note("garden+animal", {.garden = "1", .animal = "5"}, 1),
                      note("garden", {.garden = "1"}, 2),
                      note("gardenPlant", {.garden = "1", .gardenPlant = "7"}, 3),
                      note("plantOnly", {.plant = "9"}, 4),
                      note("general", {}, 5),
                      note("oldPinned", {}, -60, false, true),
                      note("task garden+animal", {.garden = "1", .animal = "5"}, 6, true),
                      note("task gardenPlant", {.garden = "1", .gardenPlant = "7"}, 7, true),
                      note("task pinned", {}, -30, true, true)};
    // Only the title changes, the id stays "general". With the text set on the next line, one
    // search word is found once in a title and once in a note's text, each in different case.
    notes[4].title = u"apfel"_qs;
    notes[3].note = u"Ein **ApFeL**baum"_qs;
    struct Case
    {
        ListKind kind;
        int tab;
        QString query;
        QStringList expected;
    };
    // committedQuery drops the blanks around the input, so "  APFEL" finds two notes and a query
    // of blanks alone keeps the full list. "apfel baum" finds nothing although the text of
    // plantOnly holds both words: the query is looked for as one piece, not word by word.
    const Case cases[] = {
        {ListKind::notes, 0, {}, {"oldPinned", "general", "plantOnly", "gardenPlant", "garden", "garden+animal"}},
        {ListKind::notes, 1, {}, {"garden"}},
        {ListKind::notes, 2, {}, {"gardenPlant"}},
        {ListKind::notes, 3, {}, {"garden+animal"}},
        {ListKind::notes, 0, notelist::committedQuery(u"  APFEL"_qs), {"general", "plantOnly"}},
        {ListKind::notes, 0, notelist::committedQuery(u"   "_qs),
         {"oldPinned", "general", "plantOnly", "gardenPlant", "garden", "garden+animal"}},
        {ListKind::notes, 0, u"apfel baum"_qs, {}},
        {ListKind::tasks, 0, {}, {"task pinned", "task gardenPlant", "task garden+animal"}},
        // A garden animal does not take a task off the garden tab.
        {ListKind::tasks, 1, {}, {"task garden+animal"}},
        {ListKind::tasks, 2, {}, {"task gardenPlant"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.kind == ListKind::notes ? "notes tab " : "tasks tab ") + std::to_string(c.tab) + " query '" +
                     c.query.toStdString() + "'");
        // Tasks and notes lie mixed in the same list; the kind alone separates them, before the
        // tab and the query narrow the result.
        EXPECT_EQ(idsOf(notelist::filteredNotes(notes, c.kind, c.tab, c.query)), c.expected);
    }
}

TEST(NoteListRulesTest, LabelsNameTheGardenAndPlantOrFallBack)
{
    const QList<Garden> gardens{garden(1, u"Waldgarten"_qs, {plantIn(1, 7, u"Apfel"_qs)})};
    struct Case
    {
        const char *name;
        Links links;
        // nullopt means the gardens are not loaded, which is not the same as a loaded list without
        // the garden, though both lead to Unknown.
        hortana::services::LoadedGardens gardens;
        QList<notelist::NoteLabel> expected;
    };
    // The links are tried in a fixed order: an animal hides the garden, a garden gives its own
    // label and, where linked, one for the garden plant, then comes the plant, and at last
    // General. A garden plant id without a garden id gives no label of its own, because the plant
    // is looked up inside its garden.
    const Case cases[] = {
        {"garden plant and garden", {.garden = "1", .gardenPlant = "7"}, gardens,
         {{u"garden"_qs, u"Waldgarten"_qs}, {u"gardenPlant"_qs, u"Apfel"_qs}}},
        {"a plant not in its garden", {.garden = "1", .gardenPlant = "8"}, gardens,
         {{u"garden"_qs, u"Waldgarten"_qs}, {u"gardenPlant"_qs, u"Unknown"_qs}}},
        {"a garden not in the list", {.garden = "2"}, gardens, {{u"garden"_qs, u"Unknown"_qs}}},
        {"no list loaded", {.garden = "1", .gardenPlant = "7"}, std::nullopt,
         {{u"garden"_qs, u"Unknown"_qs}, {u"gardenPlant"_qs, u"Unknown"_qs}}},
        {"only a garden plant id falls through", {.gardenPlant = "7", .plant = "9"}, gardens,
         {{u"plant"_qs, u"<tPLANT>"_qs}}},
        {"only a garden plant id, nothing after", {.gardenPlant = "7"}, gardens, {{u"general"_qs, u"General"_qs}}},
        {"animal before garden", {.garden = "1", .animal = "5"}, gardens, {{u"animal"_qs, u"<tANIMALS>"_qs}}},
        {"nothing linked", {}, gardens, {{u"general"_qs, u"General"_qs}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notelist::noteLabels(note("n", c.links), c.gardens, texts), c.expected);
    }
}

// A note counts as edited only when the edit lies at least two seconds after its creation. 1900 ms
// therefore still reads as created and 2000 ms as edited; an edit time 1.9 s before the creation
// reads as created, too.
TEST(NoteListRulesTest, TheDateLineTellsCreatedFromEditedInLocalTime)
{
    const QTimeZone berlin("Europe/Berlin");
    struct Case
    {
        const char *name;
        // Offset from the creation time in milliseconds; nullopt leaves lastModified unset.
        std::optional<qint64> editedAfterMs;
        const char *locale;
        QString expected;
    };
    // The line shows the time that belongs to its label: an hour after creation reads 10:30, not
    // 9:30. The English time has a narrow no-break space (U+202F) before AM, so an ordinary space
    // there would not compare equal.
    const Case cases[] = {
        {"never edited", std::nullopt, "de", u"<tCREATED_AT>: 14.3.2026 09:30"_qs},
        {"edited 1.9 s later", 1900, "de", u"<tCREATED_AT>: 14.3.2026 09:30"_qs},
        {"edited 1.9 s before", -1900, "de", u"<tCREATED_AT>: 14.3.2026 09:30"_qs},
        {"edited 2 s later", 2000, "de", u"<tLASTEDITON>: 14.3.2026 09:30"_qs},
        {"edited an hour later", 3600000, "en", u"<tLASTEDITON>: 3/14/2026 10:30\u202FAM"_qs},
        {"English", std::nullopt, "en", u"<tCREATED_AT>: 3/14/2026 9:30\u202FAM"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Note n = note("n");
        if (c.editedAfterMs)
            n.lastModified = n.createdAt.addMSecs(*c.editedAfterMs);
        // The zone is passed in, so the expected times do not depend on the machine that runs the
        // test.
        EXPECT_EQ(notelist::dateLine(n, texts, QString::fromLatin1(c.locale), berlin), c.expected);
    }
}

TEST(NoteListRulesTest, TasksGroupByGardenThenPlantWithTheirOpenCounts)
{
    // Plants 7 and 8 share a name, and plant 9 has no common name and is shown by its Latin one.
    const QList<Garden> gardens{
        garden(1, u"beet"_qs, {plantIn(1, 7, u"Apfel"_qs), plantIn(1, 8, u"Apfel"_qs), plantIn(1, 9, {}, u"Zea mays"_qs)}),
        garden(2, u"Acker"_qs)};
    // The note must be made as a task first, since isDone is written through its task value.
    const auto task = [](const char *id, Links links, bool done = false) {
        Note n = note(id, links, 0, true);
        n.task->isDone = done;
        return n;
    };
    // Garden 1 has six of these tasks, two without a plant and four with one; only own2 is done.
    // The order matters: plant8 comes before plant7, which decides the order of the two groups
    // named Apfel.
    const QList<Note> tasks{task("plant8", {.garden = "1", .gardenPlant = "8"}),
                            task("noGarden", {}),
                            task("own1", {.garden = "1"}),
                            task("plant7", {.garden = "1", .gardenPlant = "7"}),
                            task("latin", {.garden = "1", .gardenPlant = "9"}),
                            task("missingPlant", {.garden = "1", .gardenPlant = "99"}),
                            task("done2", {.garden = "2"}, true),
                            task("unknownGarden", {.garden = "3"}),
                            task("own2", {.garden = "1"}, true)};
    const QList<notelist::TaskGardenGroup> groups = notelist::tasksByGarden(tasks, gardens, texts);
    ASSERT_EQ(groups.size(), 4);
    // By lower-cased name: "<tgarden>" (garden 3 is not listed), "acker", "beet"; no garden last.
    EXPECT_EQ(groups[0].title, u"<tGARDEN>"_qs);
    // The group falls back to a general title but keeps the id from the tasks, so an unknown
    // garden does not mix with the tasks that have no garden.
    EXPECT_EQ(groups[0].gardenId, u"3"_qs);
    EXPECT_EQ(groups[1].title, u"Acker"_qs);
    EXPECT_EQ(std::make_pair(groups[1].open, groups[1].total), std::make_pair(0, 1)) << "all done: the muted total";
    EXPECT_EQ(groups[2].title, u"beet"_qs);
    // Only tasks without a garden plant stand directly under the garden; the others go to its
    // plant groups.
    EXPECT_EQ(idsOf(groups[2].gardenTasks), (QStringList{"own1", "own2"}));
    // The counts cover the garden's own tasks and those of its plants: six in total, five without
    // the done own2.
    EXPECT_EQ(std::make_pair(groups[2].open, groups[2].total), std::make_pair(5, 6));
    QStringList plantNames, plantIds;
    for (const notelist::TaskPlantGroup &plant : groups[2].plants) {
        plantNames.append(plant.name);
        plantIds.append(plant.gardenPlantId);
    }
    // Two plants sharing a name stay two groups, in their first-seen order.
    EXPECT_EQ(plantNames, (QStringList{"<tPLANT>", "Apfel", "Apfel", "Zea mays"}));
    // The ids show which Apfel is which: 8 stands before 7 because its task came first in the
    // input.
    EXPECT_EQ(plantIds, (QStringList{"99", "8", "7", "9"}));
    EXPECT_EQ(groups[3].title, u"<tTASKS_NO_GARDEN>"_qs);
    // The missing id, not the title, marks the group of tasks without a garden.
    EXPECT_FALSE(groups[3].gardenId.has_value());
    EXPECT_EQ(idsOf(groups[3].gardenTasks), QStringList{"noGarden"});
}

TEST(NoteListRulesTest, CarePlantsFollowEachGardensOwnPhase)
{
    // Spring starts on day 50 in the first garden and on day 100 in the second, so on
    // 1 April they are in different phases.
    const QDateTime now(QDate(2026, 4, 1), QTime(12, 0));
    Garden::Fields early;
    early.id = 1;
    early.name = u"Früh"_qs;
    // Copied before any plants are set, so the two gardens differ only in id, name and the start
    // of spring.
    Garden::Fields late = early;
    late.id = 2;
    late.name = u"Spät"_qs;
    // 1 April 2026 is day 91 of the year: past the first garden's start on day 50, but before day
    // 100 here.
    late.springStart1 = 100;
    // The phases are asked for and not written as numbers; the care texts below are built from
    // them and so fit whatever phases the two gardens are in.
    const int first = hortana::services::SeasonSlots::phaseForDate(Garden(early), now);
    const int second = hortana::services::SeasonSlots::phaseForDate(Garden(late), now);
    ASSERT_NE(first, second) << "the fixture needs two gardens in different phases";
    // The same two species in both gardens: the hazel is due in the first garden's phase
    // (an unreadable entry between its phases), the apple in the second's.
    const QString hazelCare = u"%1,x,%2"_qs.arg((first + 4) % 10).arg(first);
    // The apple names a single phase. The hazel text is a list: if first were 3 it would read
    // "7,x,3", and the match comes only after the unreadable x, so a reader that stopped there
    // would miss it.
    const QString appleCare = QString::number(second);
    // The elder has no care text and so is due in no phase.
    early.gardenPlants = {plantIn(1, 7, u"Hasel"_qs, {}, hazelCare), plantIn(1, 8, u"Apfel"_qs, {}, appleCare),
                          plantIn(1, 9, u"Holunder"_qs, {}, {})};
    late.gardenPlants = {plantIn(2, 17, u"Hasel"_qs, {}, hazelCare), plantIn(2, 18, u"Apfel"_qs, {}, appleCare)};
    // A plant that names a garden the list does not hold.
    const Garden stray = garden(1, u"Fremd"_qs, {plantIn(5, 19, u"Hasel"_qs, {}, hazelCare)});

    const notelist::SeasonCare care = notelist::seasonCare({Garden(early), Garden(late)}, now);
    // Four plants carry a care text, yet each garden is judged by its own phase, so only one of
    // its two is due.
    EXPECT_EQ(care.plantCount, 2) << "the hazel of the first garden, the apple of the second";
    EXPECT_EQ(care.gardenCount, 2);
    ASSERT_EQ(care.gardens.size(), 2);
    EXPECT_EQ(care.gardens[0].garden.name(), u"Früh"_qs);
    ASSERT_EQ(care.gardens[0].plants.size(), 1);
    EXPECT_EQ(care.gardens[0].plants[0].id(), 7);
    ASSERT_EQ(care.gardens[1].plants.size(), 1);
    EXPECT_EQ(care.gardens[1].plants[0].id(), 18);

    // The title counts distinct gardens, not plants or listed gardens.
    early.gardenPlants.append(plantIn(1, 10, u"Hasel"_qs, {}, hazelCare));
    // Plants 7 and 10 are both hazels of garden 1 and both are due, so they count as two plants in
    // one garden; the empty garden 4 adds nothing.
    const notelist::SeasonCare two = notelist::seasonCare({Garden(early), garden(4, u"Leer"_qs)}, now);
    EXPECT_EQ(two.plantCount, 2);
    EXPECT_EQ(two.gardenCount, 1);
    // No plant due: nothing to show.
    EXPECT_EQ(notelist::seasonCare({garden(3, u"Leer"_qs, {plantIn(3, 30, u"X"_qs)})}, now).plantCount, 0);
    // A plant whose garden is not found counts in the title but is left out of the list.
    const notelist::SeasonCare strayCare = notelist::seasonCare({stray}, now);
    EXPECT_EQ(strayCare.plantCount, 1);
    EXPECT_TRUE(strayCare.gardens.isEmpty());
}

// The plant id alone is not enough: otherGarden names plant 7 as well but is left out because its
// garden differs. The last argument chooses tasks or notes, never both together.
TEST(NoteListRulesTest, AGardenPlantsTabListsOnlyItsOwnNotesOrTasks)
{
    const QList<Note> notes{note("same", {.garden = "1", .gardenPlant = "7"}),
                            note("otherGarden", {.garden = "2", .gardenPlant = "7"}),
                            note("task", {.garden = "1", .gardenPlant = "7"}, 0, true),
                            note("otherPlant", {.garden = "1", .gardenPlant = "8"})};
    EXPECT_EQ(idsOf(notelist::gardenPlantNotes(notes, u"1"_qs, u"7"_qs, false)), QStringList{"same"});
    EXPECT_EQ(idsOf(notelist::gardenPlantNotes(notes, u"1"_qs, u"7"_qs, true)), QStringList{"task"});
    // Without ids the unset links are compared as they are, so a note with neither link matches.
    EXPECT_EQ(idsOf(notelist::gardenPlantNotes({note("unlinked")}, std::nullopt, std::nullopt, false)),
              QStringList{"unlinked"});
}

// The result is plain text that still keeps its paragraphs: line breaks stay, and a longer run of
// empty lines shrinks to one.
TEST(NoteListRulesTest, ThePlainPreviewDropsMarksAndKeepsOneBlankLine)
{
    struct Case
    {
        QString markdown;
        QString expected;
    };
    // At most six # signs are taken from the start of a line, so seven leave "# seven". A dash
    // becomes a bullet only with a space after it, which is why "-three" stays. Removing the apple
    // also closes the double space it would leave between the two words.
    const Case cases[] = {
        {u"## H\n\n\n\n- **b**"_qs, u"H\n\n• b"_qs},
        {u"# Title\ntext"_qs, u"Title\ntext"_qs},
        {u"   ### deep\n####### seven"_qs, u"deep\n# seven"_qs},
        {u"a *b* `c` **d**"_qs, u"a b c d"_qs},
        {u"  - one\n- two\n-three"_qs, u"• one\n• two\n-three"_qs},
        {u"\n\n  text  \n\n"_qs, u"text"_qs},
        {u"Ernte 🍎 heute"_qs, u"Ernte heute"_qs},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.markdown.toStdString());
        EXPECT_EQ(notelist::plainPreview(c.markdown), c.expected);
    }
}

// A blank line separates title and text only when both are there. A title that is empty, made of
// spaces or absent is dropped together with the separator, so the copy does not start with empty
// lines.
TEST(NoteListRulesTest, CopyingJoinsTheNonBlankTitleAndText)
{
    struct Case
    {
        std::optional<QString> title;
        std::optional<QString> text;
        QString expected;
    };
    const Case cases[] = {
        {u"Titel"_qs, u"Text"_qs, u"Titel\n\nText"_qs},
        {u""_qs, u"Text"_qs, u"Text"_qs},
        {u"  "_qs, u"Text"_qs, u"Text"_qs},
        {std::nullopt, u"Text"_qs, u"Text"_qs},
        {u"Titel"_qs, std::nullopt, u"Titel"_qs},
        {std::nullopt, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        Note n = note("n");
        n.title = c.title;
        n.note = c.text;
        EXPECT_EQ(notelist::copyText(n), c.expected);
    }
}
