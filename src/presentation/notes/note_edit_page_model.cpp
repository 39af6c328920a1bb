// The note edit page's state and steps.
#include "presentation/notes/note_edit_page_model.h"

#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_helper.h"
#include "application/note/note_bloc.h"
#include "application/note/note_variant.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/core/snack_bars.h"
#include "services/garden/garden_lookup.h"
#include "services/images/image_compression_helper.h"
#include "services/photos/note_photo_paths.h"
#include "services/text/locale_format.h"
#include "services/view/view_helpers.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace hortana::presentation {

using domain::Note;
using domain::NoteTask;
using domain::RepeatInterval;

namespace {

// The position in this array is the index the view works with: repeatIndex(), setRepeatIndex() and
// repeatNames() all read it. The two index methods use a literal 6 for its length, so a new
// interval needs those changed too.
constexpr RepeatInterval repeatOrder[] = {RepeatInterval::none,     RepeatInterval::daily,   RepeatInterval::weekly,
                                          RepeatInterval::biweekly, RepeatInterval::monthly, RepeatInterval::yearly};

// The static lives inside the function, so it is built at first use and needs no start-up order.
// While it holds nothing, the constructor takes appSources() instead.
std::optional<NoteEditPageModel::Sources> &installedSources()
{
    static std::optional<NoteEditPageModel::Sources> sources;
    return sources;
}

NoteEditPageModel::Sources appSources()
{
    // The clock (now) stays unset here; pickerRange() and draftNote() then take the system's
    // current time.
    NoteEditPageModel::Sources s;
    s.notes = appNoteBloc();
    s.sendNote = appNoteSender();
    s.gardens = appGardenBloc();
    s.userId = appSessionUserId();
    s.requireOnline = [](const QString &message) { return requireOnlineOrShowSnackbar(message); };
    s.show = appSnackBar();
    s.texts = appTexts();
    s.localeName = appLocaleName();
    s.compress = [](QString path) -> QCoro::Task<std::optional<QString>> {
        // Compression takes a while for a camera photo: away from the UI thread.
        QFuture<std::optional<QString>> running =
            QtConcurrent::run([path] { return services::ImageCompressionHelper().compressUserPhoto(path); });
        // The await hands control back to the event loop while the worker runs, so the page stays
        // responsive. The path was copied into the worker's lambda and does not depend on the
        // caller.
        std::optional<QString> compressed = co_await running;
        co_return compressed;
    };
    s.scheduler = std::make_shared<app::QtScheduler>();
    return s;
}

// A missing key, a null value and an empty text all give none, so callers can test one thing and
// fall back. A number is accepted through its text form: 12 becomes "12".
std::optional<QString> textArgument(const QVariantMap &arguments, const QString &key)
{
    const QVariant value = arguments.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Text that is not a whole number gives none, never 0: "12" gives 12, while "abc" and "" give
// nothing.
std::optional<qint64> numberOf(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    bool ok = false;
    const qint64 number = id->toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// None means the gardens are not loaded, which is different from a loaded list that is empty.
services::LoadedGardens loadedGardensOf(const application::GardenState &state)
{
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state))
        return list->gardens;
    return std::nullopt;
}

// Turns a picked local time into the UTC form a task stores: 09:30 at UTC+1 becomes 08:30 UTC. An
// invalid time, the form's sign for no date, becomes none.
std::optional<QDateTime> localOrNone(const QDateTime &time)
{
    return time.isValid() ? std::optional(time.toUTC()) : std::nullopt;
}

} // namespace

NoteEditPageModel::NoteEditPageModel(QObject *parent) : QObject(parent)
{
    // The sources are copied, so a later install() changes only models created after it.
    m_sources = installedSources() ? *installedSources() : appSources();
    // Installed sources may come without a scheduler, but onNoteState() uses it unchecked, so
    // there must be one from here on.
    if (!m_sources.scheduler)
        m_sources.scheduler = std::make_shared<app::QtScheduler>();
    if (m_sources.notes.onState)
        m_sources.notes.onState(this, [this] { onNoteState(); });
    // gardenRow() is computed from the bloc's state at each read, so a garden change needs no more
    // than this signal.
    if (m_sources.gardens.onState)
        m_sources.gardens.onState(this, [this] { emit gardenRowChanged(); });
}

NoteEditPageModel::~NoteEditPageModel()
{
    close();
}

void NoteEditPageModel::install(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

QString NoteEditPageModel::tr(const QString &key, const QVariantMap &args) const
{
    // Without a text source the key itself is shown, so callers always have something to display.
    return m_sources.texts ? m_sources.texts(key, args) : key;
}

void NoteEditPageModel::notice(const QString &text, app::SnackBar::Tone tone, int durationMs) const
{
    // Work that ends after the page has gone, such as a save, may still get here; the closed flag
    // keeps it silent.
    if (m_closed || !m_sources.show)
        return;
    app::SnackBar bar;
    bar.text = text;
    bar.tone = tone;
    bar.durationMs = durationMs;
    bar.floating = true;
    m_sources.show(std::move(bar));
}

// Whether noteToEdit yields a note decides the mode: m_edited then stays set and save() sends an
// update instead of an add. The signals come after all fields are filled, so a binding that reads
// several of them does not see a half-loaded form.
void NoteEditPageModel::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_edited = application::noteFromVariant(arguments.value(u"noteToEdit"_qs));
    const std::optional<QString> initialGarden = textArgument(arguments, u"initialGardenId"_qs);
    const std::optional<QString> initialPlant = textArgument(arguments, u"initialGardenPlantId"_qs);
    if (m_edited) {
        const Note &note = *m_edited;
        m_title = note.title.value_or(QString());
        m_content = note.note.value_or(QString());
        m_isTask = note.task.has_value();
        // The form holds local times and the note's are converted on the way in; draftNote()
        // converts them back to UTC through localOrNone().
        m_dueDate = note.task && note.task->dueDate ? note.task->dueDate->toLocalTime() : QDateTime();
        m_reminderDate = note.task && note.task->reminderDate ? note.task->reminderDate->toLocalTime() : QDateTime();
        m_repeat = note.task ? note.task->repeatInterval : RepeatInterval::none;
        m_done = note.task && note.task->isDone;
        m_isPublic = note.isPublic;
        // The note's own garden wins; the route's garden only fills the gap when the note has
        // none.
        m_gardenId = note.gardenId ? note.gardenId : initialGarden;
        m_gardenPlantId = note.gardenPlantId ? note.gardenPlantId : initialPlant;
        m_photos = note.photos;
    } else {
        // A missing forceTask reads as false, so a new note starts as a plain one.
        m_isTask = arguments.value(u"forceTask"_qs).toBool();
        m_isPublic = true;
        m_gardenId = initialGarden;
        m_gardenPlantId = initialPlant;
    }
    emit argumentsChanged();
    emit titleChanged();
    emit contentChanged();
    emit taskChanged();
    emit publicChanged();
    emit photosChanged();
    emit gardenRowChanged();
    emit titleErrorChanged();
}

void NoteEditPageModel::start()
{
    // The exchange sets the flag and returns its old value in one step, so a second call does
    // nothing, even when the first one ended in closing the page.
    if (std::exchange(m_started, true) || m_closed)
        return;
    // A garden passed by the route skips the connection check altogether. Otherwise requireOnline
    // shows the message itself, and the page closes with false while m_ready stays false, which
    // also keeps save() from running.
    if (!textArgument(m_arguments, u"initialGardenId"_qs) && m_sources.requireOnline &&
        !m_sources.requireOnline(tr(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs))) {
        requestClose(false);
        return;
    }
    m_ready = true;
    emit readyChanged();
}

void NoteEditPageModel::setTitle(const QString &title)
{
    // The early return stops a two-way binding from echoing the same text back, and keeps the
    // title rule quiet until the text really changes.
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    // The form checks on interaction: a task's title rule shows while typing.
    m_checked = true;
    emit titleErrorChanged();
}

void NoteEditPageModel::setContent(const QString &content)
{
    if (m_content == content)
        return;
    m_content = content;
    emit contentChanged();
}

int NoteEditPageModel::repeatIndex() const
{
    for (int i = 0; i < 6; ++i)
        if (repeatOrder[i] == m_repeat)
            return i;
    // A value that is not in the table falls back to the first position, which is none.
    return 0;
}

void NoteEditPageModel::setRepeatIndex(int index)
{
    if (busy())
        return;
    // An index outside 0 to 5, such as the -1 a list gives for no selection, counts as no
    // repetition.
    const RepeatInterval value = index >= 0 && index < 6 ? repeatOrder[index] : RepeatInterval::none;
    if (value == m_repeat)
        return;
    m_repeat = value;
    emit taskChanged();
}

void NoteEditPageModel::setDone(bool done)
{
    if (busy() || m_done == done)
        return;
    m_done = done;
    emit taskChanged();
}

void NoteEditPageModel::setPublic(bool isPublic)
{
    if (busy() || m_isPublic == isPublic)
        return;
    m_isPublic = isPublic;
    emit publicChanged();
}

// Only a task needs a title, and blanks do not count as one: "  " is an error for a task and fine
// for a plain note. The rule stays silent until m_checked is set by typing, a switch of kind or a
// save.
QString NoteEditPageModel::titleError() const
{
    if (!m_checked || !m_isTask || !m_title.trimmed().isEmpty())
        return {};
    return u"tTASK_TITLE_REQUIRED"_qs;
}

bool NoteEditPageModel::validate()
{
    // The flag has to be set before titleError() is asked, because an unchecked form reports no
    // error.
    m_checked = true;
    emit titleErrorChanged();
    return titleError().isEmpty();
}

void NoteEditPageModel::setTask(bool on)
{
    if (busy() || m_isTask == on)
        return;
    m_isTask = on;
    // Switching the task off drops its dates, repetition and done mark at once. Switching it on
    // again starts empty; the edited note's old values do not come back.
    if (!on) {
        m_dueDate = {};
        m_reminderDate = {};
        m_repeat = RepeatInterval::none;
        m_done = false;
    }
    emit taskChanged();
    // Shows the title's error for the new kind of note at once.
    (void)validate();
}

void NoteEditPageModel::setDate(bool due, const QDate &day, int hour, int minute)
{
    // An invalid day leaves the present date as it is; removing a date goes through clearDueDate()
    // or clearReminder().
    if (busy() || !day.isValid())
        return;
    const QDateTime picked(day, QTime(hour, minute), Qt::LocalTime);
    (due ? m_dueDate : m_reminderDate) = picked;
    emit taskChanged();
}

void NoteEditPageModel::clearDueDate()
{
    if (busy() || !m_dueDate.isValid())
        return;
    m_dueDate = {};
    emit taskChanged();
}

void NoteEditPageModel::clearReminder()
{
    if (busy() || !m_reminderDate.isValid())
        return;
    m_reminderDate = {};
    emit taskChanged();
}

QVariantMap NoteEditPageModel::pickerRange(bool due) const
{
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const QDateTime current = due ? m_dueDate : m_reminderDate;
    // The picker opens at the date already chosen, or at the present moment when there is none;
    // hour and minute below come from the same value.
    const QDateTime start = current.isValid() ? current : now.toLocalTime();
    return {{u"from"_qs, now.addSecs(-pickerReachSeconds)},
            {u"to"_qs, now.addSecs(pickerReachSeconds)},
            {u"start"_qs, start},
            {u"hour"_qs, start.time().hour()},
            {u"minute"_qs, start.time().minute()}};
}

QString NoteEditPageModel::formatDateTime(const QDateTime &time) const
{
    return services::LocaleFormat::dateAndTime(time, m_sources.localeName ? m_sources.localeName() : u"en"_qs);
}

// Names come in the order of repeatOrder, so a position chosen in this list can go straight to
// setRepeatIndex().
QStringList NoteEditPageModel::repeatNames() const
{
    QStringList names;
    for (RepeatInterval interval : repeatOrder)
        names.append(services::displayName(interval, m_sources.texts));
    return names;
}

// ---- garden ----

QVariantMap NoteEditPageModel::gardenRow() const
{
    // Without a garden source the state counts as not yet loaded, which ends in "waiting" below.
    const application::GardenState state =
        m_sources.gardens.state ? m_sources.gardens.state() : application::GardenState{application::GardenInitial{}};
    if (std::holds_alternative<application::NewGardenLoading>(state))
        return {{u"kind"_qs, u"loading"_qs}};
    if (const auto *failure = std::get_if<application::GardenFailure>(&state)) {
        const QString text = failure->failure ? failure->failure->toString() : QString();
        // The error goes in twice because a translation may name it as an argument or hold a bare
        // {}; the replace fills the second form.
        return {{u"kind"_qs, u"failure"_qs},
                {u"text"_qs, tr(u"tERROR_LOADING_GARDENS"_qs, {{u"error"_qs, text}}).replace(u"{}"_qs, text)}};
    }
    const auto *list = std::get_if<application::GardenListLoaded>(&state);
    if (!list)
        return {{u"kind"_qs, u"waiting"_qs}};
    if (list->gardens.isEmpty())
        return {{u"kind"_qs, u"none"_qs}};
    // The list to choose from is offered only while no garden is set; once one is, the row turns
    // into the linked text.
    if (!m_gardenId) {
        QVariantList gardens;
        for (const domain::Garden &garden : list->gardens)
            gardens.append(QVariantMap{{u"id"_qs, garden.id() ? QString::number(*garden.id()) : QString()},
                                        {u"name"_qs, garden.name()}});
        return {{u"kind"_qs, u"choose"_qs}, {u"gardens"_qs, gardens}};
    }
    const services::GardenHelperResult found = services::resolveGardenAndPlant(m_gardenId, m_gardenPlantId, list->gardens);
    QString text = found.gardenName;
    // With a plant found the text reads like "Balcony -> Ficus lyrata Bambino"; without one it is
    // the garden's name alone.
    if (found.gardenPlant)
        text += u" -> "_qs + found.plantLatin.value_or(QString()) + u' ' + found.variant.value_or(QString());
    return {{u"kind"_qs, u"linked"_qs}, {u"text"_qs, text}};
}

void NoteEditPageModel::chooseGarden(const QString &gardenId)
{
    if (busy())
        return;
    // An empty id means no garden, which brings the row back to "choose".
    const std::optional<QString> chosen = gardenId.isEmpty() ? std::nullopt : std::optional(gardenId);
    if (chosen == m_gardenId)
        return;
    m_gardenId = chosen;
    emit gardenRowChanged();
}

// ---- photos ----

QVariantList NoteEditPageModel::existingPhotos() const
{
    // Photos marked for deletion stay in this list; the view tells them apart by markedPhotos().
    QVariantList out;
    for (const domain::NotePhoto &photo : m_photos)
        out.append(QVariantMap{{u"id"_qs, photo.id}, {u"hasPath"_qs, !photo.photoPath.isEmpty()}});
    return out;
}

QStringList NoteEditPageModel::markedPhotos() const
{
    // Walking the note's photos instead of the set gives a stable order and drops ids the note
    // does not have: photos a, b, c with c, a and x marked give a, c.
    QStringList ids;
    for (const domain::NotePhoto &photo : m_photos)
        if (m_marked.contains(photo.id))
            ids.append(photo.id);
    return ids;
}

void NoteEditPageModel::requestClose(bool result)
{
    // The result is stored before the signal, since closeRequested also notifies closeResult and a
    // binding reads it at that moment.
    m_closeResult = result;
    emit closeRequested(result);
}

QCoro::Task<> runCompress(QPointer<NoteEditPageModel> self, QString path)
{
    // The function is copied into the coroutine, so it outlives a model destroyed during the wait.
    // Reading self unchecked is fine here because the caller is the model itself and nothing has
    // been awaited yet.
    const auto compress = self->m_sources.compress;
    std::optional<QString> compressed;
    if (compress)
        compressed = co_await compress(path);
    // The page may have been closed or destroyed during the wait, so self is tested again before
    // any member is touched.
    if (!self || self->m_closed)
        co_return;
    // The flag falls on success and failure alike; otherwise busy() would block the form for good.
    // A missing compress function also ends in the failure notice below.
    self->m_processingImage = false;
    emit self->busyChanged();
    if (!compressed || compressed->isEmpty()) {
        self->notice(self->tr(u"tIMAGE_FAILED"_qs), app::SnackBar::Tone::error);
        co_return;
    }
    self->m_newPhotos.append(*compressed);
    emit self->photosChanged();
    // The size is that of the compressed copy, in units of 1024 bytes with one decimal: 1536 bytes
    // show as "1.5 KB".
    const QString size = QString::number(static_cast<double>(QFileInfo(*compressed).size()) / 1024.0, 'f', 1) + u" KB"_qs;
    self->notice(self->tr(u"tIMAGE_READY"_qs, {{u"size"_qs, size}}).replace(u"{}"_qs, size), app::SnackBar::Tone::primary,
                 2000);
}

void NoteEditPageModel::imagePicked(const QString &path)
{
    // Refusing while busy means one picture is compressed at a time, which keeps m_newPhotos in
    // the order picked.
    if (busy() || m_closed || path.isEmpty())
        return;
    const QUrl url(path);
    const QString local = url.isLocalFile() ? url.toLocalFile() : path;
    m_processingImage = true;
    emit busyChanged();
    (void)runCompress(QPointer<NoteEditPageModel>(this), local);
}

void NoteEditPageModel::pickFailed(const QString &source, const QString &error)
{
    domain::logger.warning(u"Picking a note photo failed: "_qs + source + u": "_qs + error);
    notice(tr(u"tCAMERA_ERROR"_qs, {{u"error"_qs, error}}).replace(u"{}"_qs, error), app::SnackBar::Tone::error);
}

void NoteEditPageModel::removeNewPhoto(int index)
{
    if (busy() || index < 0 || index >= m_newPhotos.size())
        return;
    // The entry leaves the list and the view is told before the file is deleted, so nothing still
    // shows a picture that is gone. The list holds the copies made by runCompress(), not the
    // picked originals.
    const QString file = m_newPhotos.takeAt(index);
    emit photosChanged();
    // A copy left behind is only a file in the temporary folder.
    (void)QFile::remove(file);
}

void NoteEditPageModel::markPhoto(const QString &photoId)
{
    // Marking only records the id and can be undone until the save; m_photos stays untouched.
    if (busy() || m_marked.contains(photoId))
        return;
    m_marked.insert(photoId);
    emit markedChanged();
}

void NoteEditPageModel::unmarkPhoto(const QString &photoId)
{
    // remove() answers false for an id that was not marked, so no signal goes out for nothing.
    if (busy() || !m_marked.remove(photoId))
        return;
    emit markedChanged();
}

void NoteEditPageModel::appendDictation(const QString &text)
{
    if (m_closed)
        return;
    const QString spoken = text.trimmed();
    if (spoken.isEmpty())
        return;
    const QString current = m_content.trimmed();
    // Both parts are trimmed and joined by an empty line: "Water" and "daily" give a content of 5
    // + 2 + 5 = 12 characters, and contentReplaced then carries 12 as the cursor. The signal must
    // follow setContent(), or the field would place its cursor in the old text.
    setContent(current.isEmpty() ? spoken : current + u"\n\n"_qs + spoken);
    emit contentReplaced(static_cast<int>(m_content.size()));
    notice(tr(u"tNOTE_VOICE_INSERTED"_qs), app::SnackBar::Tone::primary, 2000);
}

// ---- saving ----

Note NoteEditPageModel::draftNote(const QString &userId) const
{
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    Note note;
    const Note *edited = m_edited ? &*m_edited : nullptr;
    // An edited note keeps its id, owner and creation time. A new one gets a fresh id at every
    // call, so two drafts of the same form differ in it.
    note.id = edited ? edited->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = edited ? edited->userId : userId;
    note.title = m_title.trimmed();
    note.note = m_content.trimmed();
    note.createdAt = edited ? edited->createdAt : now.toUTC();
    note.lastModified = now.toLocalTime();
    note.pinned = edited && edited->pinned;
    note.isPublic = m_isPublic;
    // The form has no fields for these values, so they are carried over from the edited note; the
    // update sends a whole note, and they would be missing from it otherwise.
    if (edited) {
        note.notebookId = edited->notebookId;
        note.plantId = edited->plantId;
        note.animalId = edited->animalId;
        note.userDisplayName = edited->userDisplayName;
    }
    note.gardenId = m_gardenId;
    // The edited note's own link comes first and the route's argument is used only when it has
    // none; the next assignment follows the same rule.
    note.gardenPlantId = edited && edited->gardenPlantId ? edited->gardenPlantId
                                                         : textArgument(m_arguments, u"initialGardenPlantId"_qs);
    note.gardenanimalId = edited && edited->gardenanimalId ? edited->gardenanimalId
                                                           : textArgument(m_arguments, u"initialGardenanimalId"_qs);
    // With the task switched off note.task stays empty, even if the edited note had one.
    if (m_isTask) {
        NoteTask task;
        task.id = edited && edited->task ? edited->task->id : QString();
        task.noteId = edited ? edited->id : QString();
        task.isDone = m_done;
        task.dueDate = localOrNone(m_dueDate);
        task.reminderDate = localOrNone(m_reminderDate);
        task.repeatInterval = m_repeat;
        task.createdAt = edited && edited->task ? edited->task->createdAt : now.toUTC();
        note.task = task;
    }
    // Marked photos are left out of the note here, and save() sends their ids beside it. New
    // pictures are not part of the draft either; they travel as file paths in the event.
    for (const domain::NotePhoto &photo : m_photos)
        if (!m_marked.contains(photo.id))
            note.photos.append(photo);
    return note;
}

void NoteEditPageModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit busyChanged();
}

void NoteEditPageModel::save()
{
    // m_closing covers the short delay between a successful save and the page closing, when busy()
    // is already false again; without it a second tap would send the note twice.
    if (busy() || m_closed || m_closing || !m_ready)
        return;
    if (!validate()) {
        notice(tr(u"tPLEASE_FIX_FORM"_qs), app::SnackBar::Tone::warning);
        return;
    }
    // Saving is switched on before anything is sent, because onNoteState() ignores results while
    // it is off. Each early return below has to switch it off again, or the form would stay
    // locked.
    setSaving(true);
    const QString user = m_sources.userId ? m_sources.userId() : QString();
    if (user.isEmpty()) {
        notice(tr(u"tUSER_NOT_AUTH"_qs), app::SnackBar::Tone::error);
        setSaving(false);
        return;
    }
    const Note note = draftNote(user);
    // The first picture travels apart from the others: a, b, c give a here and b, c in
    // furtherPaths. Without pictures this is an empty text and the rest an empty list.
    const QString photoPath = m_newPhotos.value(0);
    const QStringList furtherPaths = m_newPhotos.mid(1);

    const std::optional<QString> gardenName = textArgument(m_arguments, u"gardenname"_qs);
    std::optional<QString> storagePath;
    // A storage path is built only with a picture, a garden whose id is a number and the garden's
    // name from the route; in other cases the event carries none.
    if (!photoPath.isEmpty() && m_gardenId && gardenName) {
        if (const std::optional<qint64> gardenId = numberOf(m_gardenId))
            storagePath = services::generateNotePhotoPath(*gardenId, numberOf(note.gardenPlantId),
                                                          textArgument(m_arguments, u"gpnamelatin"_qs),
                                                          textArgument(m_arguments, u"gpnamevariant"_qs), *gardenName,
                                                          user);
    }
    std::optional<QString> subtitle;
    // The subtitle is the plant's Latin name for a note linked to a garden plant, otherwise the
    // note's title.
    if (note.gardenPlantId) {
        const application::GardenState state = m_sources.gardens.state ? m_sources.gardens.state()
                                                                       : application::GardenState{};
        subtitle = services::getGardenPlantLatinName(loadedGardensOf(state), note.gardenId, note.gardenPlantId);
    } else {
        subtitle = note.title;
    }

    if (!m_sources.sendNote) {
        setSaving(false);
        return;
    }
    if (m_edited) {
        // The filter stays none, rather than an empty one, when the route gave no filter.
        std::optional<domain::NotesFilter> filter;
        // The list's filter rides along so that it reloads as it was.
        if (const QVariantMap given = m_arguments.value(u"filter"_qs).toMap(); !given.isEmpty()) {
            domain::NotesFilter f;
            f.gardenId = textArgument(given, u"gardenId"_qs);
            f.plantId = textArgument(given, u"plantId"_qs);
            f.gardenPlantId = textArgument(given, u"gardenPlantId"_qs);
            f.gardenanimalId = textArgument(given, u"gardenanimalId"_qs);
            f.plantComments = given.value(u"plantComments"_qs).toBool();
            filter = f;
        }
        // Saving stays on after the send; onNoteState() ends it when the bloc reports success or
        // failure.
        m_sources.sendNote(application::UpdateNoteRequested{note, photoPath, storagePath, markedPhotos(),
                                                            filter, subtitle, furtherPaths});
    } else {
        m_sources.sendNote(application::AddNoteRequested{note, photoPath, storagePath, subtitle, furtherPaths});
    }
}

void NoteEditPageModel::onNoteState()
{
    if (m_closed || !m_sources.notes.state)
        return;
    const application::NoteState state = m_sources.notes.state();
    const auto *success = std::get_if<application::NoteOperationSuccess>(&state);
    const auto *failure = std::get_if<application::NoteFailure>(&state);
    // The bloc may report results of operations started elsewhere. They are taken as this page's
    // answer only while it is saving, and states other than success and failure leave the wait
    // running.
    if ((!success && !failure) || !m_saving)
        return;
    // After a failure the form is usable again with everything still in it, so the owner can
    // simply save once more.
    setSaving(false);
    if (failure) {
        notice(tr(u"tERROR_SAVING_NOTE"_qs, {{u"error"_qs, failure->message}}).replace(u"{}"_qs, failure->message),
               app::SnackBar::Tone::error);
        return;
    }
    notice(success->message, app::SnackBar::Tone::primary, 2000);
    m_closing = true;
    // The delayed call holds a guarded pointer because the page may be closed or destroyed before
    // the 300 ms are over; in that case nothing is requested.
    QPointer<NoteEditPageModel> self(this);
    m_sources.scheduler->schedule(closeDelayMs, [self] {
        if (self && !self->m_closed)
            self->requestClose(true);
    });
}

void NoteEditPageModel::close()
{
    // The flag is never reset: a closed model stays closed, and repeated calls, including the
    // destructor's, change nothing.
    m_closed = true;
}

} // namespace hortana::presentation
