// The rules of the note and task lists: which notes a tab and a search keep and in what
// order, the chips and date line of a row, the tasks grouped by garden and plant, the
// season's care plants across the gardens, a garden plant's notes, and a note's text as
// a plain preview.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "services/garden/garden_lookup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace hortana::presentation::notelist {

// The notes page lists notes without a task, the tasks page those with one.
enum class ListKind { notes, tasks };

// Notes page tabs: all, garden, garden plant, animals; tasks page: all, garden, garden plant.
[[nodiscard]] int tabCount(ListKind kind);

// The search text as it filters: trimmed at both ends, inner blanks kept.
[[nodiscard]] QString committedQuery(const QString &text);

[[nodiscard]] bool passesTab(const domain::Note &note, ListKind kind, int tab);
// `query` is a committed one; the empty query keeps every note.
[[nodiscard]] bool matchesQuery(const domain::Note &note, const QString &query);
// Pinned first, then newest first.
void sortNotes(QList<domain::Note> &notes);
// Kind, tab and search applied to `notes`, sorted.
[[nodiscard]] QList<domain::Note> filteredNotes(const QList<domain::Note> &notes, ListKind kind, int tab,
                                                const QString &query);

// One chip of a row: "type" is garden, gardenPlant, animal, plant or general.
struct NoteLabel
{
    QString type;
    QString label;
    bool operator==(const NoteLabel &) const = default;
};

// The chips of a note: garden and garden plant, else the animal, the garden, the plant, or
// "General". A garden or plant not among the loaded gardens reads "Unknown".
[[nodiscard]] QList<NoteLabel> noteLabels(const domain::Note &note, const services::LoadedGardens &gardens,
                                          const domain::TextLookup &texts);

// "tCREATED_AT: <date>" while the note was edited less than two whole seconds after it was
// made, else "tLASTEDITON: <date>"; the date in `zone`, written in `localeName`'s way.
[[nodiscard]] QString dateLine(const domain::Note &note, const domain::TextLookup &texts, const QString &localeName,
                               const QTimeZone &zone = QTimeZone::systemTimeZone());

[[nodiscard]] bool isOpenTask(const domain::Note &note);

struct TaskPlantGroup
{
    QString gardenPlantId;
    QString name;
    QList<domain::Note> tasks;
    int open = 0;
};

struct TaskGardenGroup
{
    // None for the tasks without a garden, which come last.
    std::optional<QString> gardenId;
    QString title;
    // The garden's own tasks, then its plants' groups.
    QList<domain::Note> gardenTasks;
    QList<TaskPlantGroup> plants;
    int open = 0;
    int total = 0;
};

// The tasks (in the page's order) by garden, ordered by the gardens' names, and within a
// garden by garden plant, ordered by the plants' names; each group keeps the given order.
[[nodiscard]] QList<TaskGardenGroup> tasksByGarden(const QList<domain::Note> &tasks,
                                                   const QList<domain::Garden> &gardens,
                                                   const domain::TextLookup &texts);
// The common name of the garden's plant, its Latin name when the common one is empty, or
// "tPLANT" translated when either is not found.
[[nodiscard]] QString taskPlantName(const std::optional<QString> &gardenId, const QString &gardenPlantId,
                                    const QList<domain::Garden> &gardens, const domain::TextLookup &texts);

struct SeasonCareGarden
{
    domain::Garden garden;
    QList<domain::GardenPlant> plants;
};

// The garden plants whose care field lists their own garden's season phase at `now`.
struct SeasonCare
{
    qsizetype plantCount = 0;
    // Distinct gardens among those plants.
    qsizetype gardenCount = 0;
    // By garden in order of first appearance; a plant whose garden is not loaded is left out.
    QList<SeasonCareGarden> gardens;
};

[[nodiscard]] SeasonCare seasonCare(const QList<domain::Garden> &gardens, const QDateTime &now);

// The notes (or, with `tasks`, the tasks) of one garden plant of one garden, in the given
// order; an unset id matches only an unset one.
[[nodiscard]] QList<domain::Note> gardenPlantNotes(const QList<domain::Note> &notes,
                                                   const std::optional<QString> &gardenId,
                                                   const std::optional<QString> &gardenPlantId, bool tasks);

// The Markdown text without emoji, heading marks, emphasis and code marks, dash items as
// bullets, at most one blank line in a row, trimmed.
[[nodiscard]] QString plainPreview(const QString &markdown);
// Title and text, each only when not blank, a blank line between them, without emoji.
[[nodiscard]] QString copyText(const domain::Note &note);

} // namespace hortana::presentation::notelist
