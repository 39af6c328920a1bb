// A garden plant's notes and tasks tab.
#include "presentation/notes/garden_plant_notes_model.h"

#include "application/note/note_variant.h"
#include "presentation/notes/note_list_rules.h"
#include "services/text/locale_format.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

using domain::Note;

namespace {

// Turns the note bloc's list into the entries of one garden plant's tab. The constructor takes its
// sources once and subscribes to the bloc; from then on each bloc state and each changed property
// runs rebuild(), which filters the notes, works out their lines and emits entriesChanged.
// rebuild() keeps the filtered notes beside the entries, and copy() and noteArgument() look an id
// up only among those.
std::optional<GardenPlantNotesModel::Sources> &installedTabSources()
{
    static std::optional<GardenPlantNotesModel::Sources> sources;
    return sources;
}

GardenPlantNotesModel::Sources appTabSources()
{
    // The clock is left unset here; rebuild() then reads the current time itself.
    GardenPlantNotesModel::Sources s;
    s.notes = appNoteBloc();
    s.show = appSnackBar();
    s.copy = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    s.texts = appTexts();
    s.localeName = appLocaleName();
    return s;
}

} // namespace

// The sources are copied in, so a later install() does not reach a model that already exists. The
// first rebuild() fills the entries without waiting for a bloc state.
GardenPlantNotesModel::GardenPlantNotesModel(QObject *parent)
    : QObject(parent)
    , m_sources(installedTabSources() ? *installedTabSources() : appTabSources())
{
    if (m_sources.notes.onState)
        m_connection = m_sources.notes.onState(this, [this] { rebuild(); });
    rebuild();
}

// Installing nullopt brings the app's own sources back for models built afterwards.
void GardenPlantNotesModel::install(std::optional<Sources> sources)
{
    installedTabSources() = std::move(sources);
}

std::optional<QString> GardenPlantNotesModel::idText(const QVariant &id)
{
    // Nothing, null and empty text all end as nullopt, so the filter sees one form of "no id". The
    // number 12.0 becomes "12" and matches a note's text id.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    // A number from the page may come as a double: its integer text.
    if (id.typeId() == QMetaType::Double)
        return QString::number(qint64(id.toDouble()));
    const QString text = id.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

void GardenPlantNotesModel::setGardenId(const QVariant &id)
{
    if (id == m_gardenId)
        return;
    m_gardenId = id;
    rebuild();
}

void GardenPlantNotesModel::setGardenPlantId(const QVariant &id)
{
    if (id == m_gardenPlantId)
        return;
    m_gardenPlantId = id;
    rebuild();
}

void GardenPlantNotesModel::setTasks(bool tasks)
{
    if (tasks == m_tasks)
        return;
    m_tasks = tasks;
    rebuild();
}

void GardenPlantNotesModel::rebuild()
{
    // The state stays in this local while the list taken from it is read by reference below.
    const application::NoteState state =
        m_sources.notes.state ? m_sources.notes.state() : application::NoteState{application::NoteInitial{}};
    const QList<Note> &all = application::notesOf(state);
    // Judged on the bloc's whole list, before filtering: a reload that still holds notes of other
    // plants does not count as loading.
    m_loading = std::holds_alternative<application::NoteLoading>(state) && all.isEmpty();
    m_notes = notelist::gardenPlantNotes(all, idText(m_gardenId), idText(m_gardenPlantId), m_tasks);
    const QString locale = m_sources.localeName ? m_sources.localeName() : u"en"_qs;
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const auto tr = [this](const QString &key) { return m_sources.texts ? m_sources.texts(key, {}) : key; };
    QVariantList entries;
    for (const Note &note : m_notes) {
        const bool done = note.task && note.task->isDone;
        // The due time must lie strictly before now, and a done task is not overdue. The flag is
        // fixed at this moment: a task due at 10:00 turns overdue at the first rebuild after
        // 10:00, not by itself.
        const bool overdue = note.task && note.task->dueDate && *note.task->dueDate < now && !done;
        QVariantMap entry{{u"id"_qs, note.id},
                          // A missing title reads "No Title"; an empty one stays empty.
                          {u"title"_qs, note.title ? *note.title : u"No Title"_qs},
                          {u"preview"_qs, notelist::plainPreview(note.note.value_or(QString()))},
                          {u"done"_qs, done},
                          {u"overdue"_qs, overdue},
                          {u"createdLine"_qs, tr(u"tCREATED_AT"_qs) + u": "_qs +
                                                  services::LocaleFormat::dateAndTime(note.createdAt, locale)}};
        // Without a due date the entry has no dueLine key at all.
        if (note.task && note.task->dueDate)
            entry.insert(u"dueLine"_qs, tr(u"tDUE"_qs) + u": "_qs +
                                            services::LocaleFormat::format(*note.task->dueDate, u"yMd"_qs, locale));
        entries.append(entry);
    }
    m_entries = entries;
    emit entriesChanged();
}

// An id outside the listed notes copies nothing and shows no message.
void GardenPlantNotesModel::copy(const QString &id)
{
    for (const Note &note : m_notes) {
        if (note.id != id)
            continue;
        if (m_sources.copy)
            m_sources.copy(notelist::copyText(note));
        if (m_sources.show) {
            app::SnackBar bar;
            bar.text = m_sources.texts ? m_sources.texts(u"tCOPIED"_qs, {}) : u"tCOPIED"_qs;
            bar.durationMs = 2000;
            bar.floating = true;
            m_sources.show(std::move(bar));
        }
        return;
    }
}

// An unlisted id gives an empty map.
QVariantMap GardenPlantNotesModel::noteArgument(const QString &id) const
{
    for (const Note &note : m_notes)
        if (note.id == id)
            return application::noteToVariant(note);
    return {};
}

} // namespace hortana::presentation
