// The note and task lists' rules.
#include "presentation/notes/note_list_rules.h"

#include "services/statistics/season_plants.h"
#include "services/text/emoji_assets.h"
#include "services/text/locale_format.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace hortana::presentation::notelist {

using domain::Garden;
using domain::GardenPlant;
using domain::Note;

namespace {

// Turns notes, tasks and gardens into what the list pages show, as free functions that keep no
// state between calls. filteredNotes takes a note through kind, tab and search before sortNotes
// orders what is left; noteLabels and dateLine then describe a single row. tasksByGarden and
// seasonCare build nested groups in one pass, with a hash from id to list position. References to
// gardens and plants are resolved by the two lookups below, and a miss ends in a fallback text,
// not an error. An id counts as set even when its string is empty.
bool isSet(const std::optional<QString> &id)
{
    return id.has_value();
}

// Notes carry ids as text and gardens as optional numbers, so they are compared in decimal form:
// "7" finds garden 7, "07" does not, and a garden without an id is never found. The result points
// into `gardens` and holds only while that list lives unchanged.
const Garden *gardenById(const QList<Garden> &gardens, const QString &gardenId)
{
    for (const Garden &garden : gardens)
        if (garden.id() && QString::number(*garden.id()) == gardenId)
            return &garden;
    return nullptr;
}

const GardenPlant *plantById(const Garden &garden, const QString &gardenPlantId)
{
    for (const GardenPlant &plant : garden.gardenPlants())
        if (plant.id() && QString::number(*plant.id()) == gardenPlantId)
            return &plant;
    return nullptr;
}

QString translated(const domain::TextLookup &texts, const QString &key)
{
    // Without a lookup function the key itself is shown.
    return texts ? texts(key, {}) : key;
}

const QString unknownName = QStringLiteral("Unknown");

} // namespace

int tabCount(ListKind kind)
{
    return kind == ListKind::notes ? 4 : 3;
}

QString committedQuery(const QString &text)
{
    return text.trimmed();
}

bool passesTab(const Note &note, ListKind kind, int tab)
{
    switch (tab) {
    case 1:
        // A garden animal does not take a task off the garden tab, but a note.
        return isSet(note.gardenId) && !isSet(note.gardenPlantId) && !isSet(note.plantId) &&
               (kind == ListKind::tasks || !isSet(note.gardenanimalId));
    case 2: return isSet(note.gardenPlantId);
    case 3: return kind == ListKind::notes && isSet(note.gardenanimalId);
    // Tab 0 lands here, and so does a number without a case: it keeps every note instead of none.
    default: return true;
    }
}

bool matchesQuery(const Note &note, const QString &query)
{
    if (query.isEmpty())
        return true;
    // A hit in either field is enough. The query is searched as one piece, so "red rose" does not
    // find "rose red".
    return note.title.value_or(QString()).contains(query, Qt::CaseInsensitive) ||
           note.note.value_or(QString()).contains(query, Qt::CaseInsensitive);
}

void sortNotes(QList<Note> &notes)
{
    // Stable, so notes with the same pin state and creation time keep their incoming order. The
    // comparison has to stay strict: with >= two equal notes would each come before the other,
    // which the sort does not allow.
    std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.createdAt > b.createdAt;
    });
}

QList<Note> filteredNotes(const QList<Note> &notes, ListKind kind, int tab, const QString &query)
{
    QList<Note> kept;
    for (const Note &note : notes) {
        // Both sides are booleans: on the notes page a note with a task gives true != false and is
        // skipped.
        if (note.task.has_value() != (kind == ListKind::tasks))
            continue;
        if (passesTab(note, kind, tab) && matchesQuery(note, query))
            kept.append(note);
    }
    sortNotes(kept);
    return kept;
}

QList<NoteLabel> noteLabels(const Note &note, const services::LoadedGardens &gardens, const domain::TextLookup &texts)
{
    // Stands in when no gardens are loaded, so the lookups simply miss and the names read
    // "Unknown". It is a named local because `list` is a reference and needs something that lives
    // as long as the function.
    const QList<Garden> none;
    const QList<Garden> &list = gardens ? *gardens : none;
    const auto gardenName = [&](const QString &gardenId) {
        const Garden *garden = gardenById(list, gardenId);
        return garden ? garden->name() : unknownName;
    };
    // The first matching case wins, so the order of these tests is the rule. A garden plant needs
    // its garden id too, as plants are searched only inside their garden; without it the note
    // falls through to the cases below. An unknown garden makes both chips "Unknown".
    if (note.gardenPlantId && note.gardenId) {
        const Garden *garden = gardenById(list, *note.gardenId);
        const GardenPlant *plant = garden ? plantById(*garden, *note.gardenPlantId) : nullptr;
        return {{u"garden"_qs, garden ? garden->name() : unknownName},
                {u"gardenPlant"_qs, plant ? plant->plant().name_common() : unknownName}};
    }
    // Tested before the garden, so a note with both an animal and a garden shows only the animal.
    if (note.gardenanimalId)
        return {{u"animal"_qs, translated(texts, u"tANIMALS"_qs)}};
    if (note.gardenId)
        return {{u"garden"_qs, gardenName(*note.gardenId)}};
    if (note.plantId)
        return {{u"plant"_qs, translated(texts, u"tPLANT"_qs)}};
    return {{u"general"_qs, u"General"_qs}};
}

QString dateLine(const Note &note, const domain::TextLookup &texts, const QString &localeName, const QTimeZone &zone)
{
    const auto written = [&](const QDateTime &time) {
        return services::LocaleFormat::format(time, u"yMd"_qs, localeName, zone) + u' ' +
               services::LocaleFormat::format(time, u"jm"_qs, localeName, zone);
    };
    // Whole seconds, truncated toward zero: a save within the creation's second pair is no edit.
    const bool edited = note.lastModified && note.lastModified->isValid() &&
                        std::abs(note.createdAt.msecsTo(*note.lastModified) / 1000) >= 2;
    // 1999 ms divide to 1 and still read as created, 2000 ms give 2 and read as edited. Because of
    // the absolute value, a change time two seconds before the creation counts as edited too.
    if (!edited)
        return translated(texts, u"tCREATED_AT"_qs) + u": "_qs + written(note.createdAt);
    return translated(texts, u"tLASTEDITON"_qs) + u": "_qs + written(*note.lastModified);
}

bool isOpenTask(const Note &note)
{
    // A note without a task counts as open; only a done task gives false.
    return !note.task || !note.task->isDone;
}

QString taskPlantName(const std::optional<QString> &gardenId, const QString &gardenPlantId,
                      const QList<Garden> &gardens, const domain::TextLookup &texts)
{
    // A missing garden id, an unknown garden and an unknown plant all fall through to the
    // translated word at the end.
    if (gardenId) {
        if (const Garden *garden = gardenById(gardens, *gardenId)) {
            if (const GardenPlant *plant = plantById(*garden, gardenPlantId)) {
                const QString common = plant->plant().name_common();
                return common.isEmpty() ? plant->plant().name_latin() : common;
            }
        }
    }
    return translated(texts, u"tPLANT"_qs);
}

QList<TaskGardenGroup> tasksByGarden(const QList<Note> &tasks, const QList<Garden> &gardens,
                                     const domain::TextLookup &texts)
{
    QList<TaskGardenGroup> groups;
    // Positions, not pointers, are kept here and in plantIndex, because appending to a list may
    // move its elements.
    QHash<QString, qsizetype> byGarden;
    std::optional<TaskGardenGroup> withoutGarden;
    QHash<QString, qsizetype> plantIndex;
    const auto addTo = [&](TaskGardenGroup &group, const Note &task) {
        // The garden's counters include its plants' tasks; a plant's open tasks are counted again
        // in its own group below.
        ++group.total;
        if (isOpenTask(task))
            ++group.open;
        if (!task.gardenPlantId) {
            group.gardenTasks.append(task);
            return;
        }
        // Garden "3" with plant "12" gives "g3\n12", and "-\n12" without a garden. The line break
        // keeps garden "1" with plant "23" apart from garden "12" with plant "3".
        const QString key = (group.gardenId ? u"g"_qs + *group.gardenId : u"-"_qs) + u'\n' + *task.gardenPlantId;
        auto found = plantIndex.constFind(key);
        if (found == plantIndex.cend()) {
            TaskPlantGroup plant;
            plant.gardenPlantId = *task.gardenPlantId;
            plant.name = taskPlantName(group.gardenId, *task.gardenPlantId, gardens, texts);
            group.plants.append(plant);
            found = plantIndex.insert(key, group.plants.size() - 1);
        }
        TaskPlantGroup &plant = group.plants[*found];
        plant.tasks.append(task);
        if (isOpenTask(task))
            ++plant.open;
    };
    for (const Note &task : tasks) {
        // Kept outside `groups`, so that the sort by title cannot move it from its place at the
        // end.
        if (!task.gardenId) {
            if (!withoutGarden) {
                withoutGarden = TaskGardenGroup{};
                withoutGarden->title = translated(texts, u"tTASKS_NO_GARDEN"_qs);
            }
            addTo(*withoutGarden, task);
            continue;
        }
        auto found = byGarden.constFind(*task.gardenId);
        if (found == byGarden.cend()) {
            TaskGardenGroup group;
            group.gardenId = task.gardenId;
            const Garden *garden = gardenById(gardens, *task.gardenId);
            group.title = garden ? garden->name() : translated(texts, u"tGARDEN"_qs);
            groups.append(group);
            found = byGarden.insert(*task.gardenId, groups.size() - 1);
        }
        addTo(groups[*found], task);
    }
    // Ignores case, so "apple" comes before "Birch"; names that differ only in case keep their
    // order of first appearance.
    const auto byName = [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); };
    for (TaskGardenGroup &group : groups)
        std::stable_sort(group.plants.begin(), group.plants.end(),
                         [&](const TaskPlantGroup &a, const TaskPlantGroup &b) { return byName(a.name, b.name); });
    if (withoutGarden)
        std::stable_sort(withoutGarden->plants.begin(), withoutGarden->plants.end(),
                         [&](const TaskPlantGroup &a, const TaskPlantGroup &b) { return byName(a.name, b.name); });
    // Sorting moves the groups, after which the positions in byGarden no longer fit. It therefore
    // has to follow the loop that fills them.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const TaskGardenGroup &a, const TaskGardenGroup &b) { return byName(a.title, b.title); });
    if (withoutGarden)
        groups.append(*withoutGarden);
    return groups;
}

SeasonCare seasonCare(const QList<Garden> &gardens, const QDateTime &now)
{
    // The selector names the plant field to test, here harvestmonth_other. Its written return type
    // makes it hand back a reference; a plain lambda would return a copy.
    const services::SeasonPlantsInfo info = services::SeasonPlants::getSeasonPlantsInfo(
        gardens, [](const domain::Plant &plant) -> const std::optional<QString> & { return plant.harvestmonth_other(); },
        now);
    SeasonCare care;
    // Both counts are taken over as they come and are not lowered for plants skipped below, so
    // they can exceed what `gardens` holds.
    care.plantCount = info.plantCount;
    care.gardenCount = info.gardenCount;
    QHash<qint64, qsizetype> index;
    for (const GardenPlant &plant : info.plants) {
        const std::optional<Garden> garden = services::getGardenOf(gardens, plant);
        if (!garden)
            continue;
        auto found = index.constFind(plant.gardenId());
        if (found == index.cend()) {
            care.gardens.append({*garden, {}});
            found = index.insert(plant.gardenId(), care.gardens.size() - 1);
        }
        care.gardens[*found].plants.append(plant);
    }
    return care;
}

QList<Note> gardenPlantNotes(const QList<Note> &notes, const std::optional<QString> &gardenId,
                             const std::optional<QString> &gardenPlantId, bool tasks)
{
    QList<Note> kept;
    for (const Note &note : notes)
        if (note.gardenId == gardenId && note.gardenPlantId == gardenPlantId && note.task.has_value() == tasks)
            kept.append(note);
    return kept;
}

QString plainPreview(const QString &markdown)
{
    // Blanks within one line only: a pattern that ran over line breaks would swallow the
    // blank lines in front of a heading or a list item.
    static const QRegularExpression heading(u"^[^\\S\\n]{0,3}#{1,6}[^\\S\\n]*"_qs,
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression dashItem(u"^[^\\S\\n]*-[^\\S\\n]+"_qs, QRegularExpression::MultilineOption);
    static const QRegularExpression manyBreaks(u"\\n{3,}"_qs);
    // The steps build on each other: "## Beds\n- **Basil**" loses its heading mark, then its
    // stars, then the dash turns into a bullet, giving "Beds\n• Basil". A dash needs a blank after
    // it, so "-5 degrees" stays as it is.
    QString text = services::stripEmoji(markdown);
    text.remove(heading);
    text.remove(u"**"_qs);
    text.remove(u'*');
    text.remove(u'`');
    text.replace(dashItem, u"• "_qs);
    text.replace(manyBreaks, u"\n\n"_qs);
    return text.trimmed();
}

QString copyText(const Note &note)
{
    QStringList parts;
    // Trimming only decides whether a part is blank; the part itself is added untrimmed. With one
    // part left, join adds no separator.
    for (const std::optional<QString> &part : {note.title, note.note})
        if (part && !part->trimmed().isEmpty())
            parts.append(*part);
    return services::stripEmoji(parts.join(u"\n\n"_qs));
}

} // namespace hortana::presentation::notelist
