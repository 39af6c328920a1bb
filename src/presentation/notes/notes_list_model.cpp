// The notes and tasks pages' list model.
#include "presentation/notes/notes_list_model.h"

#include "application/note/note_bloc.h"
#include "presentation/core/snack_bars.h"
#include "application/note/note_variant.h"
#include "presentation/season/season_cards.h"
#include "presentation/shared/plant_variant.h"
#include "services/statistics/season_slots.h"
#include "services/text/locale_format.h"

#include <QColor>

namespace hortana::presentation {

using domain::Note;

namespace {

// Holds the rows of the notes and tasks pages. Lists from the note bloc fill m_working, a local
// copy that deletes and pins change at once; rebuild filters it by kind, tab and committed query
// into m_shown and m_rows. Changes go back to the bloc as events through sendNote. A deleted note
// waits in m_pendingDeletes while a snack bar offers undo, and its delete event goes out when the
// bar closes or the model is destroyed. A change to the working copy or to a filter must be
// followed by rebuild, or the page keeps its old rows.
std::optional<NotesListModel::Sources> &installedListSources()
{
    static std::optional<NotesListModel::Sources> sources;
    return sources;
}

NotesListModel::Sources appListSources()
{
    NotesListModel::Sources s;
    s.notes = appNoteBloc();
    // Held weakly, so these two callbacks do not keep the bloc alive; once it is gone, events are
    // dropped and the connection returned is empty.
    const std::weak_ptr<application::NoteBloc> bloc = appService<application::NoteBloc>();
    s.sendNote = [bloc](application::NoteEvent event) {
        if (const auto b = bloc.lock())
            b->add(std::move(event));
    };
    s.onLoadFinished = [bloc](QObject *context, std::function<void()> finished) {
        const auto b = bloc.lock();
        return b ? QObject::connect(b.get(), &application::NoteBloc::loadFinished, context, std::move(finished))
                 : QMetaObject::Connection();
    };
    s.gardens = appGardenBloc();
    s.snackBars = SnackBars::queue();
    s.texts = appTexts();
    s.localeName = appLocaleName();
    s.scheduler = std::make_shared<app::QtScheduler>();
    return s;
}

QVariantMap groupRow(const QString &name, int open, int total)
{
    return {{u"name"_qs, name}, {u"open"_qs, open}, {u"total"_qs, total}};
}

} // namespace

NotesListModel::NotesListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_sources(installedListSources() ? *installedListSources() : appListSources())
{
    // Search, refresh and the destructor use the scheduler without a null check, so installed
    // sources that lack one get the Qt scheduler here.
    if (!m_sources.scheduler)
        m_sources.scheduler = std::make_shared<app::QtScheduler>();
    if (m_sources.notes.onState)
        m_noteConnection = m_sources.notes.onState(this, [this] { onNoteState(); });
    if (m_sources.onLoadFinished)
        m_loadConnection = m_sources.onLoadFinished(this, [this] {
            // This signal, the next state that is not loading, or the time cap ends a refresh,
            // whichever comes first; endRefresh ignores the others.
            if (m_refreshing)
                endRefresh(m_refreshGeneration);
        });
    if (m_sources.gardens.onState)
        m_gardenConnection = m_sources.gardens.onState(this, [this] {
            // The rows carry labels made from the gardens, so a garden change can alter them even
            // when no note has changed.
            rebuild();
            emit gardensChanged();
        });
    // A list the bloc already holds shows at once.
    if (m_sources.notes.state) {
        // A named copy, because the pointer from get_if points into it and would dangle with a
        // temporary.
        const application::NoteState state = m_sources.notes.state();
        if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state))
            takeWorkingCopy(loaded->notes);
    }
    rebuild();
}

NotesListModel::~NotesListModel()
{
    // The connections go first, so that a state caused by the delete events below cannot call back
    // into a model being destroyed.
    disconnect(m_noteConnection);
    disconnect(m_loadConnection);
    disconnect(m_gardenConnection);
    // Both timers capture a bare this, so neither may fire after the destructor.
    m_sources.scheduler->cancel(m_debounce);
    m_sources.scheduler->cancel(m_refreshCap);
    // Leaving the page ends the undo offer.
    const QList<Note> pending = std::exchange(m_pendingDeletes, {});
    // The pending list is already empty here, so a closing undo bar that calls commitDelete finds
    // nothing and sends no second delete.
    for (const Note &note : pending)
        if (m_sources.sendNote)
            m_sources.sendNote(application::DeleteNoteRequested{note.id});
    // Another message may have taken the bar's place by now, so it is hidden only if its text and
    // label are those of this page's undo offer.
    if (m_undoShown && m_sources.snackBars && m_sources.snackBars->current() &&
        m_sources.snackBars->current()->text == m_undoText && m_sources.snackBars->current()->actionLabel == m_undoLabel)
        m_sources.snackBars->hideCurrent();
}

void NotesListModel::install(std::optional<Sources> sources)
{
    installedListSources() = std::move(sources);
}

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    switch (role) {
    case NoteRole: return row;
    case LabelsRole: return row.value(u"labels"_qs);
    case DateLineRole: return row.value(u"dateLine"_qs);
    case IdRole: return row.value(u"id"_qs);
    default: return {};
    }
}

QHash<int, QByteArray> NotesListModel::roleNames() const
{
    return {{NoteRole, "note"}, {LabelsRole, "labels"}, {DateLineRole, "dateLine"}, {IdRole, "noteId"}};
}

void NotesListModel::setTasks(bool tasks)
{
    const notelist::ListKind kind = tasks ? notelist::ListKind::tasks : notelist::ListKind::notes;
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit tasksChanged();
    rebuild();
}

void NotesListModel::setTab(int tab)
{
    // The valid range follows the current kind, so a caller that changes both sets the kind first.
    // A tab outside the range is ignored, not clamped.
    if (tab < 0 || tab >= notelist::tabCount(m_kind) || tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
    rebuild();
}

void NotesListModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    // Each change of the text restarts the wait, so the query is committed only once the typing
    // has paused for debounceMs.
    m_sources.scheduler->cancel(m_debounce);
    m_debounce = m_sources.scheduler->schedule(debounceMs, [this] {
        m_debounce = 0;
        commitQuery();
    });
}

void NotesListModel::commitQuery()
{
    const QString query = notelist::committedQuery(m_searchText);
    // Texts that come down to the same committed query cause no rebuild.
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rebuild();
}

void NotesListModel::setActive(bool active)
{
    if (active == m_active)
        return;
    // Only the snack bars for bloc states depend on this; an inactive page still takes new lists
    // and reloads.
    m_active = active;
    emit activeChanged();
}

QString NotesListModel::tr(const QString &key) const
{
    return m_sources.texts ? m_sources.texts(key, {}) : key;
}

services::LoadedGardens NotesListModel::loadedGardens() const
{
    // No value means the gardens are not loaded, which differs from an empty list. Labels and the
    // default garden name are given that difference, while taskGroups and seasonCare treat both as
    // no gardens.
    if (!m_sources.gardens.state)
        return std::nullopt;
    const application::GardenState state = m_sources.gardens.state();
    if (const auto *loaded = std::get_if<application::GardenListLoaded>(&state))
        return loaded->gardens;
    return std::nullopt;
}

void NotesListModel::takeWorkingCopy(const QList<Note> &notes)
{
    QList<Note> copy;
    copy.reserve(notes.size());
    // A note whose undo is still offered stays out, whatever a reload brings.
    for (const Note &note : notes) {
        const bool pending = std::any_of(m_pendingDeletes.cbegin(), m_pendingDeletes.cend(),
                                         [&](const Note &deleted) { return deleted.id == note.id; });
        if (!pending)
            copy.append(note);
    }
    // From here on m_working has a value, even for an empty list, and that is how view knows that
    // a list has arrived.
    m_working = std::move(copy);
}

void NotesListModel::showMessage(app::SnackBar bar)
{
    if (!m_sources.snackBars)
        return;
    // Each message of the page takes the place of the one shown.
    m_sources.snackBars->hideCurrent();
    m_sources.snackBars->show(std::move(bar));
}

void NotesListModel::onNoteState()
{
    const application::NoteState state = m_sources.notes.state();
    // While a refresh waits, the first state other than NoteLoading ends it, a failure included.
    if (m_refreshing && m_awaitingState && !std::holds_alternative<application::NoteLoading>(state))
        endRefresh(m_refreshGeneration);
    if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state)) {
        takeWorkingCopy(loaded->notes);
    } else if (const auto *done = std::get_if<application::NoteOperationSuccess>(&state)) {
        if (m_active) {
            app::SnackBar bar;
            bar.text = done->message;
            bar.tone = app::SnackBar::Tone::primary;
            bar.floating = true;
            showMessage(std::move(bar));
        }
        // Only a load success brings a list, so after a finished operation the notes are asked for
        // again; the working copy stays on screen meanwhile.
        load();
    } else if (const auto *failed = std::get_if<application::NoteFailure>(&state)) {
        // Without a working copy the page is in its "error" view, which has the message from
        // errorMessage, so a snack bar would only repeat it.
        if (m_active && m_working) {
            app::SnackBar bar;
            bar.text = tr(u"tERROR"_qs) + u": "_qs + failed->message;
            bar.tone = app::SnackBar::Tone::error;
            bar.floating = true;
            showMessage(std::move(bar));
        }
    }
    // Runs for each state, even one that brings no notes: view and errorMessage depend on the
    // state itself, and viewChanged makes QML read them again.
    rebuild();
}

QVariantMap NotesListModel::rowOf(const Note &note) const
{
    const services::LoadedGardens gardens = loadedGardens();
    QVariantList labels;
    for (const notelist::NoteLabel &label : notelist::noteLabels(note, gardens, m_sources.texts))
        labels.append(QVariantMap{{u"type"_qs, label.type}, {u"label"_qs, label.label}});
    const QString locale = m_sources.localeName ? m_sources.localeName() : u"en"_qs;
    QVariantMap row{{u"id"_qs, note.id},
                    {u"title"_qs, note.title.value_or(QString())},
                    {u"text"_qs, note.note.value_or(QString())},
                    {u"pinned"_qs, note.pinned},
                    {u"isPublic"_qs, note.isPublic},
                    {u"isTask"_qs, note.task.has_value()},
                    {u"done"_qs, note.task && note.task->isDone},
                    {u"hasPhotos"_qs, !note.photos.isEmpty()},
                    {u"labels"_qs, labels},
                    {u"dateLine"_qs, notelist::dateLine(note, m_sources.texts, locale)}};
    // The key is there only for a task with a due date, so QML must allow for it being undefined.
    if (note.task && note.task->dueDate)
        row.insert(u"dueLine"_qs, tr(u"tDUE_DATE"_qs) + u": "_qs +
                                      services::LocaleFormat::format(*note.task->dueDate, u"yMd"_qs, locale));
    return row;
}

void NotesListModel::rebuild()
{
    const QList<Note> shown =
        m_working ? notelist::filteredNotes(*m_working, m_kind, m_tab, m_query) : QList<Note>();
    QList<QVariantMap> rows;
    rows.reserve(shown.size());
    for (const Note &note : shown)
        rows.append(rowOf(note));
    // Renewed even when the rows turn out equal: taskGroups and noteArgument read whole notes from
    // here, and these can differ in fields that the rows leave out.
    m_shown = shown;
    // The same rows keep their delegates: a row being swiped or pressed stays under the pointer.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    emit viewChanged();
}

QString NotesListModel::view() const
{
    const application::NoteState state =
        m_sources.notes.state ? m_sources.notes.state() : application::NoteState{application::NoteInitial{}};
    // Only before the first list does a failure take over the page. Afterwards the notes stay on
    // screen and the failure appears as a snack bar.
    if (!m_working)
        return std::holds_alternative<application::NoteFailure>(state) ? u"error"_qs : u"loading"_qs;
    if (!m_rows.isEmpty())
        return u"list"_qs;
    // The cached list is on screen while the cloud's is on its way: not "empty" yet.
    if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state); loaded && loaded->fromCache)
        return u"loading"_qs;
    return u"empty"_qs;
}

QString NotesListModel::errorMessage() const
{
    const application::NoteState state =
        m_sources.notes.state ? m_sources.notes.state() : application::NoteState{application::NoteInitial{}};
    const auto *failed = std::get_if<application::NoteFailure>(&state);
    return failed ? failed->message : QString();
}

QVariantMap NotesListModel::emptyTextsFor(const QString &query, int tab)
{
    // A search without results gets the same texts on every tab, and the query goes along so the
    // page can name it.
    if (!query.isEmpty())
        return {{u"title"_qs, u"no_notes_found_for"_qs},
                {u"subtitle"_qs, u"search_different_keywords"_qs},
                {u"icon"_qs, u"search_off"_qs},
                {u"query"_qs, query}};
    switch (tab) {
    case 1:
        return {{u"title"_qs, u"no_garden_notes"_qs}, {u"subtitle"_qs, u"tap_to_add_note"_qs}, {u"icon"_qs, u"eco"_qs}};
    case 2:
        return {{u"title"_qs, u"no_garden_plant_notes"_qs},
                {u"subtitle"_qs, u"tap_to_add_note"_qs},
                {u"icon"_qs, u"local_florist"_qs}};
    default:
        return {{u"title"_qs, u"notes_list_empty"_qs},
                {u"subtitle"_qs, u"tap_to_add_note"_qs},
                {u"icon"_qs, u"note_add"_qs}};
    }
}

QVariantMap NotesListModel::emptyTexts() const
{
    return emptyTextsFor(m_query, m_tab);
}

QVariantList NotesListModel::taskGroups() const
{
    // The groups are built anew on each call from m_shown, so they follow the tab and the search
    // just as the flat list does.
    if (m_kind != notelist::ListKind::tasks)
        return {};
    const services::LoadedGardens gardens = loadedGardens();
    QVariantList out;
    const auto rows = [this](const QList<Note> &notes) {
        QVariantList list;
        for (const Note &note : notes)
            list.append(rowOf(note));
        return list;
    };
    for (const notelist::TaskGardenGroup &group :
         notelist::tasksByGarden(m_shown, gardens.value_or(QList<domain::Garden>()), m_sources.texts)) {
        QVariantList plants;
        for (const notelist::TaskPlantGroup &plant : group.plants) {
            QVariantMap map = groupRow(plant.name, plant.open, int(plant.tasks.size()));
            map.insert(u"gardenPlantId"_qs, plant.gardenPlantId);
            map.insert(u"tasks"_qs, rows(plant.tasks));
            plants.append(map);
        }
        QVariantMap map = groupRow(group.title, group.open, group.total);
        // A group without a garden id gets an invalid QVariant, which QML can tell apart from a
        // real id.
        map.insert(u"gardenId"_qs, group.gardenId ? QVariant(*group.gardenId) : QVariant());
        map.insert(u"gardenTasks"_qs, rows(group.gardenTasks));
        map.insert(u"plants"_qs, plants);
        out.append(map);
    }
    return out;
}

QVariantMap NotesListModel::seasonCare() const
{
    if (m_kind != notelist::ListKind::tasks)
        return {};
    // The clock is read once, so the care list, the year's values and the season phase agree even
    // when midnight passes during the call.
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const notelist::SeasonCare care =
        notelist::seasonCare(loadedGardens().value_or(QList<domain::Garden>()), now);
    QVariantList gardens;
    for (const notelist::SeasonCareGarden &garden : care.gardens) {
        QVariantList plants;
        for (const domain::GardenPlant &plant : garden.plants)
            plants.append(QVariantMap{{u"gardenPlant"_qs, gardenPlantToVariant(plant)},
                                      {u"values"_qs, SeasonCards::valuesOf(plant, now.date().year())}});
        const int phase = services::SeasonSlots::phaseForDate(garden.garden, now);
        gardens.append(QVariantMap{{u"name"_qs, garden.garden.name()},
                                   {u"color"_qs, QColor::fromRgba(services::SeasonSlots::phaseColor(phase))},
                                   {u"plants"_qs, plants}});
    }
    return {{u"plantCount"_qs, int(care.plantCount)}, {u"gardenCount"_qs, int(care.gardenCount)},
            {u"gardens"_qs, gardens}};
}

void NotesListModel::load()
{
    if (m_sources.sendNote)
        m_sources.sendNote(application::LoadNotes{});
}

void NotesListModel::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The number marks this refresh: while refresh 3 runs, a late endRefresh(2) does nothing.
    const int generation = ++m_refreshGeneration;
    emit refreshingChanged();
    // Ends the refresh after refreshCapMs even if no state and no signal ever arrives, so the
    // indicator cannot stay on for good.
    m_refreshCap = m_sources.scheduler->schedule(refreshCapMs, [this, generation] {
        // Cleared first, so that endRefresh does not cancel the very timer that is now firing.
        m_refreshCap = 0;
        endRefresh(generation);
    });
    // Set before load, as the answer may come while that call is still running.
    m_awaitingState = true;
    load();
}

void NotesListModel::endRefresh(int generation)
{
    if (!m_refreshing || generation != m_refreshGeneration)
        return;
    m_refreshing = false;
    m_awaitingState = false;
    m_sources.scheduler->cancel(m_refreshCap);
    m_refreshCap = 0;
    emit refreshingChanged();
}

void NotesListModel::deleteNote(const QString &id)
{
    if (!m_working)
        return;
    std::optional<Note> removed;
    // Going from the end keeps the indexes still to be visited valid after takeAt. If several
    // entries share the id, all of them leave the list and the one nearest the front is kept for
    // undo.
    for (qsizetype i = m_working->size() - 1; i >= 0; --i) {
        if (m_working->at(i).id == id) {
            removed = m_working->takeAt(i);
        }
    }
    if (!removed)
        return;
    // Recorded before the bar is shown: from now on a reload leaves the note out, and the bar's
    // callbacks can find it.
    m_pendingDeletes.append(*removed);
    rebuild();
    app::SnackBar bar;
    bar.text = tr(u"tNOTE_DELETED"_qs);
    bar.durationMs = undoMs;
    bar.floating = true;
    bar.actionLabel = tr(u"tUNDO"_qs);
    // The bar can outlive the page, so its callbacks hold a QPointer instead of a bare this.
    const QPointer<NotesListModel> self(this);
    bar.action = [self, id] {
        if (self)
            self->undoDelete(id);
    };
    bar.closed = [self, id] {
        if (self)
            self->commitDelete(id);
    };
    // Kept before the bar is moved away; the destructor compares them to recognise its own undo
    // offer.
    m_undoText = bar.text;
    m_undoLabel = bar.actionLabel;
    showMessage(std::move(bar));
    // Set only after showMessage, because hiding an earlier undo bar may run commitDelete, which
    // clears the flag.
    m_undoShown = true;
}

void NotesListModel::commitDelete(const QString &id)
{
    m_undoShown = false;
    // An undone note has already left the pending list, so if the bar closes after an undo,
    // nothing is found and no delete is sent.
    for (qsizetype i = 0; i < m_pendingDeletes.size(); ++i) {
        if (m_pendingDeletes.at(i).id == id) {
            m_pendingDeletes.removeAt(i);
            if (m_sources.sendNote)
                m_sources.sendNote(application::DeleteNoteRequested{id});
            return;
        }
    }
}

void NotesListModel::undoDelete(const QString &id)
{
    for (qsizetype i = 0; i < m_pendingDeletes.size(); ++i) {
        if (m_pendingDeletes.at(i).id == id) {
            const Note note = m_pendingDeletes.takeAt(i);
            if (m_working) {
                // The note is appended and then sorted into place, since its old position may no
                // longer fit after a reload or another change.
                m_working->append(note);
                notelist::sortNotes(*m_working);
            }
            rebuild();
            return;
        }
    }
}

void NotesListModel::togglePin(const QString &id)
{
    if (!m_working)
        return;
    for (Note &note : *m_working) {
        if (note.id != id)
            continue;
        // The pin changes in the working copy at once, without waiting for the bloc, and the event
        // carries the note as changed.
        note = note.copyWith(std::nullopt, !note.pinned);
        if (m_sources.sendNote)
            m_sources.sendNote(application::UpdateNoteRequested{note, {}, std::nullopt, {}, std::nullopt, std::nullopt, {}});
        // Sorting moves the notes within the list, so after this the reference may name a
        // different one; the loop must end here, with the event already sent.
        notelist::sortNotes(*m_working);
        rebuild();
        return;
    }
}

// Takes a row out and puts the same values back, so the view sets up its delegate afresh, without
// what a swipe left behind. rebuild cannot do this, because it leaves equal rows alone.
void NotesListModel::renewRow(const QString &id)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).value(u"id"_qs).toString() != id)
            continue;
        // A copy, not a reference, as the entry is removed before it is inserted again.
        const QVariantMap kept = m_rows.at(row);
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        beginInsertRows({}, row, row);
        m_rows.insert(row, kept);
        endInsertRows();
        return;
    }
}

QVariantMap NotesListModel::noteArgument(const QString &id) const
{
    // Looks only through the notes on show: an id that is filtered out or waiting for undo gives
    // an empty map.
    for (const Note &note : m_shown)
        if (note.id == id)
            return application::noteToVariant(note);
    return {};
}

QString NotesListModel::defaultGardenName() const
{
    // QML gets an empty string when no name is found.
    return services::getGardenName(loadedGardens(), std::nullopt).value_or(QString());
}

} // namespace hortana::presentation
