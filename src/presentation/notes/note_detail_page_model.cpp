// The note detail page's state and steps.
#include "presentation/notes/note_detail_page_model.h"

#include "app/platform/url_opener.h"
#include "application/note/note_bloc.h"
#include "application/note/note_variant.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/notes/note_printer.h"
#include "presentation/notes/note_time_lines.h"
#include "presentation/shared/plant_variant.h"
#include "services/garden/garden_lookup.h"
#include "services/photos/add_note_photo_service.h"
#include "services/text/emoji_assets.h"
#include "services/text/locale_format.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

namespace hortana::presentation {

using domain::Note;

namespace {

// The garden colour of the app's success messages.
constexpr auto successGreen = "#43A047";

// Shows one note and carries out its page's steps. setArguments() decodes the note; afterwards
// onNoteState() swaps in the copy with the same id from each loaded list, or asks the page to
// close when the list lacks it. Changes go out as bloc events and come back through that same
// path, so the steps do not edit the note themselves. The link card is worked out on each read
// from the garden and plant states. Once close() has run, the owner's steps, the notices and late
// photo answers stop.
std::optional<NoteDetailPageModel::Sources> &installedDetailSources()
{
    static std::optional<NoteDetailPageModel::Sources> sources;
    return sources;
}

NoteDetailPageModel::Sources detailAppSources()
{
    NoteDetailPageModel::Sources s;
    s.notes = appNoteBloc();
    s.sendNote = appNoteSender();
    s.gardens = appGardenBloc();
    // Held weakly, so the model's sources do not keep the bloc alive; once it is gone, the plants
    // source answers a default state.
    const std::weak_ptr<application::ObserverBloc> observer = appService<application::ObserverBloc>();
    s.plants = [observer]() -> application::ObserverState {
        const auto b = observer.lock();
        return b ? b->state() : application::ObserverState{};
    };
    s.onPlants = stateListener(observer);
    const std::weak_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    s.userId = appSessionUserId();
    s.show = appSnackBar();
    s.texts = appTexts();
    s.localeName = appLocaleName();
    // The service is locked before the first suspension and the shared pointer stays in the
    // coroutine's frame, so it lives until the signing ends. Nothing captured by the lambda is
    // read after that, which matters because the lambda belongs to a model that may be gone by
    // then.
    s.signPhoto = [cloud](QString storagePath) -> QCoro::Task<QString> {
        const auto c = cloud.lock();
        if (!c)
            co_return QString();
        co_return co_await c->createSignedUrl(QString::fromLatin1(NoteDetailPageModel::photoBucket), storagePath,
                                              NoteDetailPageModel::signedUrlSeconds);
    };
    s.storage = appService<services::PhotoStorageService>();
    s.print = [](QString title, QString body) { NotePrinter::print(title, body); };
    return s;
}

// A whole decimal number; anything else is no id.
std::optional<qint64> parseId(const std::optional<QString> &text)
{
    // A missing id is read as empty text, which is no number, so it ends as nullopt just as "12a"
    // does, while "12" gives 12.
    bool ok = false;
    const qint64 id = text.value_or(QString()).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The pointer leads into the list passed in and is valid only as long as that list.
const domain::Garden *gardenById(const QList<domain::Garden> &gardens, qint64 id)
{
    for (const domain::Garden &garden : gardens) {
        if (garden.id() == id)
            return &garden;
    }
    return nullptr;
}

QVariantMap notFound()
{
    return {{u"kind"_qs, u"notFound"_qs}};
}

// The garden a card names, or what shows instead: a spinner while the gardens load, nothing
// before a list, the not-found message for a garden the list does not hold.
std::variant<domain::Garden, QVariantMap> linkedGarden(const application::GardenState &state, qint64 gardenId)
{
    if (std::holds_alternative<application::NewGardenLoading>(state))
        return QVariantMap{{u"kind"_qs, u"loading"_qs}};
    const auto *list = std::get_if<application::GardenListLoaded>(&state);
    if (!list)
        return QVariantMap{{u"kind"_qs, u"none"_qs}};
    // Returned by value: the callers pass a temporary state, and a pointer into its list would
    // dangle as soon as the call's statement ends.
    if (const domain::Garden *garden = gardenById(list->gardens, gardenId))
        return *garden;
    return notFound();
}

// Subtitle and trailing start empty so that every card has the same keys; callers overwrite the
// one they need. The answers without a card carry only the kind.
QVariantMap card(const QString &kind, const QString &icon, const QString &title, const QString &route,
                 const QVariantMap &args)
{
    return {{u"kind"_qs, kind}, {u"icon"_qs, icon}, {u"title"_qs, title}, {u"subtitle"_qs, QString()},
            {u"trailing"_qs, QString()}, {u"route"_qs, route}, {u"args"_qs, args}};
}

} // namespace

NoteDetailPageModel::NoteDetailPageModel(QObject *parent) : QObject(parent)
{
    // The sources must be in place before the subscriptions below, which are made through them.
    m_sources = installedDetailSources() ? *installedDetailSources() : detailAppSources();
    if (m_sources.notes.onState)
        m_sources.notes.onState(this, [this] { onNoteState(); });
    // Gardens and plants are not stored here. Their listeners only announce the link, and link()
    // then reads the state of that moment.
    if (m_sources.gardens.onState)
        m_sources.gardens.onState(this, [this] { emit linkChanged(); });
    if (m_sources.onPlants)
        m_sources.onPlants(this, [this] { emit linkChanged(); });
    // Read once: owner() compares with the user of the moment the model was built.
    m_userId = m_sources.userId ? m_sources.userId() : QString();
}

// QPointers to this object are cleared only in QObject's own destructor, which runs later; the
// closed flag covers the time in between.
NoteDetailPageModel::~NoteDetailPageModel()
{
    close();
}

void NoteDetailPageModel::install(std::optional<Sources> sources)
{
    installedDetailSources() = std::move(sources);
}

void NoteDetailPageModel::setArguments(const QVariantMap &arguments)
{
    // Setting equal arguments again must not decode them again, or the page's older copy would
    // replace the note that onNoteState() has since brought up to date.
    if (arguments == m_arguments)
        return;
    m_arguments = arguments;
    m_note = application::noteFromVariant(arguments.value(u"note"_qs));
    emit noteChanged();
    emit linkChanged();
}

QVariantMap NoteDetailPageModel::note() const
{
    return m_note ? application::noteToVariant(*m_note) : QVariantMap();
}

QString NoteDetailPageModel::title() const
{
    return m_note ? m_note->title.value_or(QString()) : QString();
}

QString NoteDetailPageModel::text() const
{
    return m_note && present(m_note->note) ? services::stripEmoji(*m_note->note) : QString();
}

void NoteDetailPageModel::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

// An empty session id owns nothing, not even a note whose own user id is empty.
bool NoteDetailPageModel::owner() const
{
    return m_note && !m_userId.isEmpty() && m_userId == m_note->userId;
}

QString NoteDetailPageModel::tr(const QString &key, const QVariantMap &args) const
{
    return m_sources.texts ? m_sources.texts(key, args) : key;
}

QString NoteDetailPageModel::localeName() const
{
    return m_sources.localeName ? m_sources.localeName() : u"en"_qs;
}

// Converted first, so a time stored in UTC is shown in the device's zone.
QString NoteDetailPageModel::when(const QDateTime &time) const
{
    return services::LocaleFormat::dateAndTime(time.toLocalTime(), localeName());
}

// The lines keep a fixed order of due, reminder and repeat, and a part that is not set adds no
// line.
QVariantList NoteDetailPageModel::taskLines() const
{
    QVariantList lines;
    if (!hasTask())
        return lines;
    const domain::NoteTask &task = *m_note->task;
    if (task.dueDate)
        lines.append(QVariantMap{{u"icon"_qs, u"event_available"_qs}, {u"text"_qs, u"Due: "_qs + when(*task.dueDate)}});
    if (task.reminderDate)
        lines.append(QVariantMap{{u"icon"_qs, u"notifications"_qs},
                                 {u"text"_qs, u"Reminder: "_qs + when(*task.reminderDate)}});
    if (task.repeatInterval != domain::RepeatInterval::none)
        lines.append(QVariantMap{
            {u"icon"_qs, u"repeat"_qs},
            {u"text"_qs, u"Repeats: "_qs + domain::RepeatIntervalExtension::name(task.repeatInterval).toUpper()}});
    return lines;
}

QVariantList NoteDetailPageModel::photos() const
{
    QVariantList photos;
    if (!m_note)
        return photos;
    for (const domain::NotePhoto &photo : m_note->photos)
        photos.append(QVariantMap{{u"id"_qs, photo.id},
                                  {u"path"_qs, photo.photoPath},
                                  {u"subtitle"_qs, photo.subtitle.value_or(QString())}});
    return photos;
}

bool NoteDetailPageModel::noPhotosHint() const
{
    // The hint needs some content besides the title: a note with a text or a task but no photo
    // shows it, a note with only a title does not.
    return m_note && m_note->photos.isEmpty() && (present(m_note->note) || m_note->task);
}

QString NoteDetailPageModel::createdLine() const
{
    return m_note ? noteTimeLines(*m_note, m_sources.texts, localeName()).created : QString();
}

QString NoteDetailPageModel::editedLine() const
{
    return m_note ? noteTimeLines(*m_note, m_sources.texts, localeName()).edited : QString();
}

// ---- the card of what the note is linked to ----

QVariantMap NoteDetailPageModel::link() const
{
    // The most specific link wins. Garden 4 with garden plant 9 gives the garden plant's card,
    // garden 4 alone the garden's card. A garden plant id without a readable garden id is passed
    // over, and the plant id is tried next.
    if (!m_note)
        return {{u"kind"_qs, u"none"_qs}};
    const std::optional<qint64> gardenId = parseId(m_note->gardenId);
    const std::optional<qint64> gardenPlantId = parseId(m_note->gardenPlantId);
    if (gardenId && gardenPlantId)
        return gardenPlantLink(*gardenId, *gardenPlantId);
    if (gardenId)
        return gardenLink(*gardenId);
    if (const std::optional<qint64> plantId = parseId(m_note->plantId))
        return plantLink(*plantId);
    return {{u"kind"_qs, u"none"_qs}};
}

QVariantMap NoteDetailPageModel::gardenPlantLink(qint64 gardenId, qint64 gardenPlantId) const
{
    const auto found = linkedGarden(m_sources.gardens.state ? m_sources.gardens.state() : application::GardenState{},
                                    gardenId);
    // A map in the variant is already the final answer, such as the spinner or the not-found
    // message.
    if (const auto *instead = std::get_if<QVariantMap>(&found))
        return *instead;
    // Points into the local copy above, so it holds until this method returns.
    const domain::Garden *garden = &std::get<domain::Garden>(found);
    for (const domain::GardenPlant &plant : garden->gardenPlants()) {
        if (plant.id() != gardenPlantId)
            continue;
        QVariantMap link = card(u"gardenPlant"_qs, u"eco"_qs, plant.plant().name_common(), u"GardenPlantDetailRoute"_qs,
                                {{u"gardenPlantId"_qs, gardenPlantId}});
        link.insert(u"subtitle"_qs, plant.fields().variant.value_or(QString()));
        return link;
    }
    // The garden is there but the plant is not: the card says so and does not fall back to the
    // garden's own card.
    return notFound();
}

QVariantMap NoteDetailPageModel::gardenLink(qint64 gardenId) const
{
    const auto found = linkedGarden(m_sources.gardens.state ? m_sources.gardens.state() : application::GardenState{},
                                    gardenId);
    if (const auto *instead = std::get_if<QVariantMap>(&found))
        return *instead;
    const domain::Garden *garden = &std::get<domain::Garden>(found);
    QVariantMap link =
        card(u"garden"_qs, u"yard"_qs, garden->name(), u"GardenDetailRoute"_qs, {{u"gardenId"_qs, gardenId}});
    const qsizetype count = garden->gardenPlants().size();
    // Only a count of exactly 1 takes the singular: "0 plants", "1 plant", "2 plants".
    link.insert(u"trailing"_qs, QString::number(count) + (count == 1 ? u" plant"_qs : u" plants"_qs));
    return link;
}

QVariantMap NoteDetailPageModel::plantLink(qint64 plantId) const
{
    const application::ObserverState state = m_sources.plants ? m_sources.plants() : application::ObserverState{};
    // Only a successful load can prove a plant missing, so loading shows the spinner and every
    // other state shows no card; not-found comes only after the search below.
    if (state.code == application::ObserverStateCode::LOADING)
        return {{u"kind"_qs, u"loading"_qs}};
    if (state.code != application::ObserverStateCode::SUCCESS)
        return {{u"kind"_qs, u"none"_qs}};
    for (const domain::Plant &plant : state.plants) {
        if (plant.plantId() == plantId)
            return card(u"plant"_qs, u"local_florist"_qs, plant.name_common(), u"DetailsRoute"_qs,
                        {{u"plant"_qs, plantToVariant(plant)}, {u"scrollToComments"_qs, true}});
    }
    return notFound();
}

// ---- texts ----

bool NoteDetailPageModel::isLongText(const QString &text)
{
    // A text with n line breaks has n + 1 lines, hence the minus one: it is long from
    // longTextLines lines on. The character limit is strict, so a text of exactly
    // longTextCharacters is not long by length alone.
    return text.size() > longTextCharacters || text.count(u'\n') >= longTextLines - 1;
}

QString NoteDetailPageModel::stripMarkdown(const QString &text)
{
    // "\s" matches line breaks too: the blanks after a marks-only heading and the empty line
    // before a dash item go with them.
    static const QRegularExpression heading(u"^\\s{0,3}#{1,6}\\s*"_qs, QRegularExpression::MultilineOption);
    static const QRegularExpression dashItem(u"^\\s*[-]\\s+"_qs, QRegularExpression::MultilineOption);
    // Besides pictures the set holds the variation selector and the joiner, which would otherwise
    // stay behind as invisible characters when a composed emoji is removed. Arrows go too.
    static const QRegularExpression symbols(
        u"[\\x{1F000}-\\x{1FAFF}\\x{2600}-\\x{27BF}\\x{2B00}-\\x{2BFF}\\x{FE0F}\\x{200D}\\x{2190}-\\x{21FF}]"_qs);
    static const QRegularExpression blanks(u" {2,}"_qs);
    QString plain = text;
    // "## Plan" followed by the line "  -  **water**" loses the heading marks, then the stars, and
    // the dash step turns the rest of the second line into "- water". The inline marks go before
    // the dash step, so a dash wrapped in them is at the line's start when that step looks for it.
    plain.remove(heading);
    plain.remove(u"**"_qs);
    plain.remove(u'*');
    plain.remove(u'`');
    plain.replace(dashItem, u"- "_qs);
    plain.remove(symbols);
    // Must follow the removal of symbols, which leaves their surrounding blanks side by side: "a →
    // b" is first "a", two blanks and "b", then "a b".
    plain.replace(blanks, u" "_qs);
    return plain.trimmed();
}

QString NoteDetailPageModel::copyText(const std::optional<QString> &title, const std::optional<QString> &text)
{
    QStringList kept;
    for (const std::optional<QString> &part : {title, text}) {
        // A part of blanks only is dropped, so the separating empty line appears only between two
        // real parts. A kept part is added as written, with its own outer blanks.
        if (part && !part->trimmed().isEmpty())
            kept.append(*part);
    }
    return services::stripEmoji(kept.join(u"\n\n"_qs));
}

bool NoteDetailPageModel::isOpenableLink(const QString &target)
{
    // Strict parsing makes a malformed address invalid where the default mode would try to correct
    // it. A target without a scheme, such as "page.html", fails the scheme test.
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A public note of another user could carry file: or app links; only the web opens.
    return url.isValid() && (scheme == u"http" || scheme == u"https") && app::UrlOpener::isOpenable(url);
}

// ---- steps ----

void NoteDetailPageModel::copyAll()
{
    const QString copied = m_note ? copyText(m_note->title, m_note->note) : QString();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(copied);
    notice(tr(u"tCOPIED"_qs), app::SnackBar::Tone::plain);
}

void NoteDetailPageModel::print()
{
    if (!m_note || !m_sources.print)
        return;
    // Only the body is stripped of Markdown; the title is printed as it stands.
    m_sources.print(m_note->title.value_or(QString()), stripMarkdown(m_note->note.value_or(QString())));
}

void NoteDetailPageModel::deleteConfirmed()
{
    // Nothing is removed here. The page learns of the deletion when the next loaded list no longer
    // holds the note and onNoteState() emits closeRequested.
    if (m_closed || !owner() || !m_sources.sendNote)
        return;
    m_sources.sendNote(application::DeleteNoteRequested{m_note->id});
}

void NoteDetailPageModel::setTaskDone(bool done)
{
    if (m_closed || !owner() || !hasTask() || m_taskBusy || !m_sources.sendNote)
        return;
    // Set before sending: if the bloc answers within the call, onNoteState() clears the flag, and
    // setting it afterwards would leave it on.
    setTaskBusy(true);
    // The note keeps its old task state until the bloc's next list brings the new one.
    m_sources.sendNote(application::TaskStatusChanged{*m_note->task, done});
}

void NoteDetailPageModel::deletePhoto(const QString &photoId)
{
    // Waits for a running task change but does not set the busy flag itself.
    if (m_closed || !owner() || m_taskBusy || !m_sources.sendNote)
        return;
    m_sources.sendNote(application::DeletePhotoFromNote{photoId, m_note->id});
}

QVariantMap NoteDetailPageModel::editArguments() const
{
    if (!m_note)
        return {};
    QVariantMap args{{u"noteToEdit"_qs, application::noteToVariant(*m_note)}};
    if (m_note->gardenId)
        args.insert(u"initialGardenId"_qs, *m_note->gardenId);
    // Passed on as a number and only when it parses, while the garden id above goes on as its
    // text.
    if (const std::optional<qint64> gardenPlantId = parseId(m_note->gardenPlantId))
        args.insert(u"initialGardenPlantId"_qs, *gardenPlantId);
    // A local copy, so the pointer to the loaded list stays valid while the gardens are taken from
    // it.
    const application::GardenState state = m_sources.gardens.state ? m_sources.gardens.state() : application::GardenState{};
    services::LoadedGardens loaded;
    // The lookups fall back to the first garden for a missing id: a note of no garden names none.
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state); list && m_note->gardenId)
        loaded = list->gardens;
    if (const auto name = services::getGardenName(loaded, m_note->gardenId))
        args.insert(u"gardenname"_qs, *name);
    if (const auto latin = services::getGardenPlantLatinName(loaded, m_note->gardenId, m_note->gardenPlantId))
        args.insert(u"gpnamelatin"_qs, *latin);
    if (const auto variant = services::getGardenPlantVariant(loaded, m_note->gardenId, m_note->gardenPlantId))
        args.insert(u"gpnamevariant"_qs, *variant);
    // For the filter the plant comes before the garden, the reverse of link(): a note with both
    // ids is filtered by its plant. A note with neither gets no filter.
    if (m_note->plantId)
        args.insert(u"filter"_qs, QVariantMap{{u"plantId"_qs, *m_note->plantId}, {u"plantComments"_qs, true}});
    else if (m_note->gardenId)
        args.insert(u"filter"_qs, QVariantMap{{u"gardenId"_qs, *m_note->gardenId}, {u"plantComments"_qs, false}});
    return args;
}

void NoteDetailPageModel::openLink(const QString &target)
{
    // The test trims the target itself, and the same trimmed text is opened, so what was checked
    // is what opens.
    if (!isOpenableLink(target))
        return;
    app::openUrlSafe(target.trimmed(), false);
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first suspension.
QCoro::Task<> runSign(QPointer<NoteDetailPageModel> self, QString photoId, QString path)
{
    QString url;
    try {
        // The model is still alive here, as signPhoto() has just started this. After the co_await
        // it may be gone, so it is tested again before use.
        auto signing = self->m_sources.signPhoto(path);
        url = co_await std::move(signing);
    } catch (const std::exception &error) {
        // The failure is only logged and the address stays empty; the signal below still goes out,
        // so the page gets an answer for the photo.
        qCDebug(domain::logImages).noquote() << "A note photo could not be signed:" << error.what();
    }
    if (self && !self->m_closed)
        emit self->photoSigned(photoId, url);
}

void NoteDetailPageModel::signPhoto(const QString &photoId)
{
    if (!m_note)
        return;
    // The answer comes through photoSigned, possibly before this method returns, so the page must
    // be connected before it calls. An id the note does not hold gets no signal.
    for (const domain::NotePhoto &photo : m_note->photos) {
        if (photo.id != photoId)
            continue;
        // A photo still waiting in the outbox has only its file on this device.
        if (QFileInfo(photo.photoPath).isAbsolute()) {
            emit photoSigned(photoId, QFileInfo::exists(photo.photoPath)
                                          ? QUrl::fromLocalFile(photo.photoPath).toString()
                                          : QString());
            return;
        }
        if (!m_sources.signPhoto) {
            emit photoSigned(photoId, QString());
            return;
        }
        runSign(QPointer(this), photoId, photo.photoPath);
        return;
    }
}

// Runs the shared photo service for an image that is already chosen. The service works through the
// callbacks set up here, each of which holds a QPointer where it needs the model, since the page
// can go away while the photo is being prepared.
QCoro::Task<> runAddPhoto(QPointer<NoteDetailPageModel> self, QString path)
{
    services::AddNotePhotoService::Page page;
    // The page has already picked the file, so both questions are answered at once: the gallery as
    // the source and the given path as the image.
    page.chooseSource = []() -> QCoro::Task<std::optional<services::PhotoSource>> {
        co_return services::PhotoSource::gallery;
    };
    page.pickImage = [path](services::PhotoSource) -> QCoro::Task<std::optional<QString>> { co_return path; };
    page.isMounted = [self] { return self && !self->m_closed; };
    page.loadedGardens = [self]() -> std::optional<QList<domain::Garden>> {
        if (!self || !self->m_sources.gardens.state)
            return std::nullopt;
        const application::GardenState state = self->m_sources.gardens.state();
        if (const auto *list = std::get_if<application::GardenListLoaded>(&state))
            return list->gardens;
        return std::nullopt;
    };
    // The service and the bloc each have their own type of this name; the fields are carried over
    // one by one and the meta data becomes a variant.
    page.addPhoto = [self](services::AddPhotoToNoteWithMeta photo) {
        if (!self || !self->m_sources.sendNote)
            return;
        self->m_sources.sendNote(application::AddPhotoToNoteWithMeta{
            photo.noteId, photo.compressedPath, photo.originalPath, photo.subtitle, photo.meta.toVariant()});
    };
    page.showMessage = [self](QString key, QStringList args, bool success) {
        if (!self)
            return;
        QString text = self->tr(key);
        // Each call fills the lowest numbered place left, so the arguments must come in the order
        // of their numbers: "%1 of %2" with "a" and "b" gives "a of b".
        for (const QString &arg : args)
            text = text.arg(arg);
        self->notice(text, success ? app::SnackBar::Tone::plain : app::SnackBar::Tone::error,
                     success ? QString::fromLatin1(successGreen) : QString());
    };
    // A copy, because onNoteState() may replace the model's note while the service is at work.
    const Note note = *self->m_note;
    services::AddNotePhotoService service(std::move(page), *self->m_sources.storage);
    // Set before the first suspension, so a second pick is refused by photoPicked() until this one
    // is finished.
    self->m_addingPhoto = true;
    co_await service.pickAndAddPhoto(note);
    if (self)
        self->m_addingPhoto = false;
}

void NoteDetailPageModel::photoPicked(const QString &path)
{
    // These tests are also what runAddPhoto() relies on: owner() implies a note and the storage is
    // present, and it dereferences both without asking again. An empty path is ignored.
    if (m_closed || !owner() || m_taskBusy || m_addingPhoto || !m_sources.storage || path.isEmpty())
        return;
    const QUrl address(path);
    runAddPhoto(QPointer(this), address.isLocalFile() ? address.toLocalFile() : path);
}

// One way: nothing here sets the flag back, so a closed model does not come to life again with new
// arguments.
void NoteDetailPageModel::close()
{
    m_closed = true;
}

// ---- the bloc's answers ----

void NoteDetailPageModel::setTaskBusy(bool busy)
{
    if (busy == m_taskBusy)
        return;
    m_taskBusy = busy;
    emit taskBusyChanged();
}

// Messages of a closed page are dropped here, so callers need not test for it.
void NoteDetailPageModel::notice(const QString &text, app::SnackBar::Tone tone, const QString &background) const
{
    if (m_closed || !m_sources.show)
        return;
    app::SnackBar bar;
    bar.text = text;
    bar.tone = tone;
    bar.background = background;
    m_sources.show(std::move(bar));
}

void NoteDetailPageModel::onNoteState()
{
    if (m_closed || !m_note || !m_sources.notes.state)
        return;
    const application::NoteState state = m_sources.notes.state();
    // Success alone does not end the busy state; the list that holds the changed note does.
    if (const auto *success = std::get_if<application::NoteOperationSuccess>(&state)) {
        notice(success->message, app::SnackBar::Tone::plain, QString::fromLatin1(successGreen));
    } else if (const auto *failure = std::get_if<application::NoteFailure>(&state)) {
        // No list follows a failed change: left set, the busy flag would keep every owner
        // control disabled.
        setTaskBusy(false);
        notice(tr(u"Error"_qs) + u": "_qs + failure->message, app::SnackBar::Tone::error);
    } else if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state)) {
        for (const Note &note : loaded->notes) {
            if (note.id != m_note->id)
                continue;
            // Compared before the assignment, after which the two would be equal.
            const bool changed = note != *m_note;
            m_note = note;
            // Cleared even when the note came back unchanged, while the two signals below are sent
            // only for a real difference. The new note is already in place when any of them is
            // emitted, so listeners read the new values.
            setTaskBusy(false);
            if (changed) {
                emit noteChanged();
                emit linkChanged();
            }
            return;
        }
        // Reached only when the loaded list does not hold the note, as after its deletion. The
        // model only asks; closing is left to the page.
        emit closeRequested();
    }
}

} // namespace hortana::presentation
