// The pruning coach page's run.
#include "presentation/pruning/pruning_coach_page_model.h"

#include "application/pruning/pruning_coach_cubit.h"
#include "application/pruning/pruning_protocol.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/pruning/pruning_coach_setup.h"
#include "services/statistics/season_slots.h"

#include <QUuid>

namespace hortana::presentation {

namespace {

using domain::PruningAnswerStatusKind;

// Holds the replacement sources, if there are any. The function-local static is shared by every
// page model, and the reference lets install() assign to it. Only the constructor reads it.
std::optional<PruningCoachPageModel::Sources> &installedCoachSources()
{
    static std::optional<PruningCoachPageModel::Sources> sources;
    return sources;
}

// Builds the sources a page model uses when nothing is installed. The two event functions capture
// the repository weakly, so a model or a running save that holds a copy of them does not keep the
// repository alive.
PruningCoachPageModel::Sources appCoachSources()
{
    PruningCoachPageModel::Sources s;
    s.gardens = appGardenBloc().state;
    s.now = [] { return QDateTime::currentDateTime(); };
    s.texts = appTexts();
    s.userId = appSessionUserId();
    s.addNote = appNoteAdder();
    const std::weak_ptr<domain::GardenPlantEventRepository> events = appService<domain::GardenPlantEventRepository>();
    s.nextEventId = [events]() -> QCoro::Task<qint64> {
        // Locked before the first suspension, then held as a local of the coroutine, so the
        // repository lives until the awaited call returns.
        const auto repository = events.lock();
        if (!repository)
            co_return -1;
        // The -1 returned above for a vanished repository never reaches storage: addEvent below
        // locks the same weak pointer, which cannot revive, and reports the failure.
        co_return co_await repository->getNextLocalId();
    };
    // The result is the reason of the failure; nullopt means the event was stored.
    s.addEvent = [events](domain::GardenPlantEvent event) -> QCoro::Task<std::optional<QString>> {
        const auto repository = events.lock();
        if (!repository)
            co_return u"no event store"_qs;
        const domain::Result<domain::GardenPlantEvent> added = co_await repository->addEvent(std::move(event));
        if (added)
            co_return std::nullopt;
        co_return added.error() ? added.error()->toString() : u"unknown failure"_qs;
    };
    s.show = appSnackBar();
    return s;
}

QString kindName(domain::PruningCheckKind kind)
{
    switch (kind) {
    case domain::PruningCheckKind::yesNo:
        return u"yesNo"_qs;
    case domain::PruningCheckKind::doneSkipNa:
        return u"doneSkipNa"_qs;
    case domain::PruningCheckKind::multiSelect:
        return u"multiSelect"_qs;
    case domain::PruningCheckKind::photo:
        return u"photo"_qs;
    }
    // Reached only by a value outside the enum; the kind is then an empty string.
    return {};
}

QVariantMap checkMap(const domain::PruningCheck &check)
{
    return {{u"id"_qs, check.id},
            {u"labelKey"_qs, check.labelKey},
            {u"kind"_qs, kindName(check.kind)},
            {u"options"_qs, check.options}};
}

// Read in both directions: answer() turns a kind into its name and setStatus() turns a name back
// into its kind. A kind missing here would come back from answer() as no answer and could not be
// set by name.
constexpr std::pair<PruningAnswerStatusKind, const char *> statusNames[] = {
    {PruningAnswerStatusKind::done, "done"},
    {PruningAnswerStatusKind::skipped, "skipped"},
    {PruningAnswerStatusKind::notApplicable, "notApplicable"},
};

// Writes a result in the answer form that the advice sheet's initialResult takes, so a kept answer
// can be shown again. The keys must stay the same on both sides. The cuts keep their order, and an
// unknown month becomes an invalid variant instead of a number.
QVariantMap adviceMap(const domain::PruningAdviceResult &result)
{
    QVariantList cuts;
    for (const domain::PruningCut &cut : result.cuts)
        cuts.append(QVariantMap{{u"x"_qs, cut.x},
                                {u"y"_qs, cut.y},
                                {u"angle"_qs, cut.angle},
                                {u"title"_qs, cut.title},
                                {u"reason"_qs, cut.reason}});
    return {{u"advice"_qs, result.advice},
            {u"cuts"_qs, cuts},
            {u"best_cut_month"_qs, result.bestCutMonth ? QVariant(*result.bestCutMonth) : QVariant()}};
}

} // namespace

// The sources are copied here, once. A later install() changes only the models created after it.
PruningCoachPageModel::PruningCoachPageModel(QObject *parent)
    : QObject(parent)
    , m_sources(installedCoachSources() ? *installedCoachSources() : appCoachSources())
{
}

PruningCoachPageModel::~PruningCoachPageModel() = default;

// Passing nullopt returns to the app's own sources for models created from then on.
void PruningCoachPageModel::install(std::optional<Sources> sources)
{
    installedCoachSources() = std::move(sources);
}

QVariant PruningCoachPageModel::gardenPlantId() const
{
    return m_gardenPlantId ? QVariant(*m_gardenPlantId) : QVariant();
}

// Accepts whatever can be read as an integer: "12" gives 12, while "abc", an undefined or a null
// variant gives no plant. Zero is kept as an id and does not mean none. start() reads the value
// once, so a change after that does not reach the run.
void PruningCoachPageModel::setGardenPlantId(const QVariant &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    const std::optional<qint64> given = id.isValid() && !id.isNull() && ok ? std::optional<qint64>(value) : std::nullopt;
    if (given == m_gardenPlantId)
        return;
    m_gardenPlantId = given;
    emit argumentsChanged();
}

QString PruningCoachPageModel::mode() const
{
    return m_mode;
}

void PruningCoachPageModel::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit argumentsChanged();
}

QObject *PruningCoachPageModel::coachRun() const
{
    return m_run;
}

bool PruningCoachPageModel::started() const
{
    return m_run != nullptr;
}

application::PruningCoachCubit *PruningCoachPageModel::run() const
{
    return m_run;
}

// Points into the run's own state and is null before start(), which is why each getter has a
// fallback. Code that suspends must copy the state, as savePruningProtocol does, since the run may
// change or go meanwhile.
const application::PruningCoachState *PruningCoachPageModel::state() const
{
    return m_run ? &m_run->state() : nullptr;
}

// Creates the run from the plant id, the mode and the gardens as they are at this moment. Set the
// arguments first; a second call does nothing.
void PruningCoachPageModel::start()
{
    if (m_run)
        return;
    const application::GardenState gardens = m_sources.gardens ? m_sources.gardens() : application::GardenState{};
    services::LoadedGardens loaded;
    // In any state other than a loaded list, `loaded` stays empty and the coach is resolved
    // without garden data.
    if (const auto *list = std::get_if<application::GardenListLoaded>(&gardens))
        loaded = list->gardens;
    // Only the exact text "old" selects the old mode; an empty or unknown mode counts as young.
    const domain::PruningMode routeMode = m_mode == u"old" ? domain::PruningMode::old : domain::PruningMode::young;
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const ResolvedCoach resolved = resolveCoach(loaded, m_gardenPlantId, routeMode, now);
    m_run = startCoachRun(resolved, m_gardenPlantId, this).release();
    // The revision goes up before the signal, so a handler that reads it sees the new number.
    connect(m_run, &application::StateHolder::stateChanged, this, [this] {
        ++m_revision;
        emit stateChanged();
    });
    emit startedChanged();
    // The connection was made after the run got its first state, so that state is announced by
    // hand. Otherwise bindings would keep their values from before the start until the first
    // change.
    ++m_revision;
    emit stateChanged();
}

QString PruningCoachPageModel::translated(const QString &key) const
{
    return m_sources.texts ? m_sources.texts(key, {}) : key;
}

// coachTitle gets a callable lookup in any case: without installed texts, one that returns the key
// itself.
QString PruningCoachPageModel::title() const
{
    const auto *s = state();
    return s ? coachTitle(*s, m_sources.texts ? m_sources.texts : domain::TextLookup(
                                                    [](const QString &key, const QVariantMap &) { return key; }))
             : QString();
}

int PruningCoachPageModel::stepCount() const
{
    const auto *s = state();
    return s ? int(s->steps.size()) : 0;
}

// 0 stands for the first step and also for a page without a run; started() tells them apart.
int PruningCoachPageModel::currentIndex() const
{
    const auto *s = state();
    return s ? s->currentIndex : 0;
}

bool PruningCoachPageModel::finished() const
{
    const auto *s = state();
    return s && s->finished;
}

bool PruningCoachPageModel::isLast() const
{
    const auto *s = state();
    return s && s->isLast();
}

bool PruningCoachPageModel::currentMandatory() const
{
    const auto *s = state();
    const domain::PruningStepDef *step = s ? s->currentStep() : nullptr;
    return step && step->required;
}

// The run keeps skipped steps by id; this turns them into positions in step order. With steps a,
// b, c, d and b and d skipped, the result is 1, 3.
QVariantList PruningCoachPageModel::skippedIndices() const
{
    QVariantList indices;
    if (const auto *s = state()) {
        for (qsizetype i = 0; i < s->steps.size(); ++i) {
            if (s->skippedStepIds.contains(s->steps[i].id))
                indices.append(int(i));
        }
    }
    return indices;
}

QString PruningCoachPageModel::kind() const
{
    const auto *s = state();
    return domain::pruningCoachKindName(s ? s->kind : domain::PruningCoachKind::none);
}

// Gives "winter" for anything but a summer cut, also before the start.
QString PruningCoachPageModel::cutType() const
{
    const auto *s = state();
    return s && s->cutType == domain::PruningCutType::summer ? u"summer"_qs : u"winter"_qs;
}

QString PruningCoachPageModel::seasonText() const
{
    const auto *s = state();
    if (!s)
        return {};
    QString text = translated(s->cutType == domain::PruningCutType::summer ? u"tPRUNE_CUT_SUMMER"_qs
                                                                           : u"tPRUNE_CUT_WINTER"_qs);
    // The phase is optional; without one the text is the cut type alone, with no trailing
    // separator.
    if (s->seasonPhase)
        text += u" · "_qs + translated(services::SeasonSlots::phaseKey(*s->seasonPhase));
    return text;
}

bool PruningCoachPageModel::hasGardenPlant() const
{
    const auto *s = state();
    return s && s->gardenPlantId.has_value();
}

// True once leaving would lose something: an answer or a skipped step in a run that is not
// finished.
bool PruningCoachPageModel::needsExitConfirmation() const
{
    const auto *s = state();
    if (!s || s->finished)
        return false;
    // A step can have an entry whose map of answers is empty, so the inner maps are tested, not
    // just the outer one.
    const bool answered = std::any_of(s->answers.cbegin(), s->answers.cend(),
                                      [](const auto &byCheck) { return !byCheck.isEmpty(); });
    return answered || !s->skippedStepIds.isEmpty();
}

bool PruningCoachPageModel::hasAiResult() const
{
    const auto *s = state();
    return s && s->aiResult.has_value();
}

// An empty map means no answer is kept; hasAiResult() says so directly.
QVariantMap PruningCoachPageModel::aiResult() const
{
    const auto *s = state();
    return s && s->aiResult ? adviceMap(*s->aiResult) : QVariantMap();
}

QString PruningCoachPageModel::aiPhotoPath() const
{
    const auto *s = state();
    return s && s->aiPhotoPath ? *s->aiPhotoPath : QString();
}

// An invalid variant when the ratio is unknown, which the advice sheet's initialAspect reads as
// undefined.
QVariant PruningCoachPageModel::aiAspect() const
{
    const auto *s = state();
    return s && s->aiImgAspect ? QVariant(*s->aiImgAspect) : QVariant();
}

void PruningCoachPageModel::next()
{
    if (m_run)
        m_run->next();
}

void PruningCoachPageModel::prev()
{
    if (m_run)
        m_run->prev();
}

void PruningCoachPageModel::skipStep()
{
    if (m_run)
        m_run->skipStep();
}

// Describes one step as a map for the page. An index outside the steps, or a page without a run,
// gives an empty map. Optional texts become empty strings, so each key is present for a valid
// index.
QVariantMap PruningCoachPageModel::step(int index) const
{
    const auto *s = state();
    if (!s || index < 0 || index >= s->steps.size())
        return {};
    const domain::PruningStepDef &def = s->steps[index];
    QVariantList checks;
    for (const domain::PruningCheck &check : def.listedChecks())
        checks.append(checkMap(check));
    // The index refers to def.checks, not to the list from listedChecks(). A negative one means
    // the step has no such check, and "frameCheck" is then an invalid variant.
    const qsizetype frame = def.photoCaptureIndex();
    return {{u"id"_qs, def.id},
            {u"titleKey"_qs, def.titleKey},
            {u"introKey"_qs, def.introKey},
            {u"detailKey"_qs, def.detailKey.value_or(QString())},
            {u"illustration"_qs, def.illustration ? u"qrc:/"_qs + *def.illustration : QString()},
            {u"intro"_qs, def.photoBefore},
            {u"finale"_qs, def.photoAfter},
            {u"mandatory"_qs, def.required},
            {u"guideLinks"_qs, def.introStep},
            {u"frameCheck"_qs, frame >= 0 ? QVariant(checkMap(def.checks[frame])) : QVariant()},
            {u"checks"_qs, checks}};
}

// The "kind" entry tells which other key is present: "value" for yesNo, "status" for status,
// "tags" for tags. An invalid variant means no run, no such step or no answer to the check.
QVariant PruningCoachPageModel::answer(const QString &stepId, const QString &checkId) const
{
    const auto *s = state();
    if (!s)
        return {};
    const auto byStep = s->answers.constFind(stepId);
    if (byStep == s->answers.constEnd())
        return {};
    const auto found = byStep->constFind(checkId);
    if (found == byStep->constEnd())
        return {};
    if (const auto *yesNo = std::get_if<domain::PruningAnswerYesNo>(&*found))
        return QVariantMap{{u"kind"_qs, u"yesNo"_qs}, {u"value"_qs, yesNo->value}};
    if (const auto *status = std::get_if<domain::PruningAnswerStatus>(&*found)) {
        for (const auto &[kind, name] : statusNames) {
            if (kind == status->status)
                return QVariantMap{{u"kind"_qs, u"status"_qs}, {u"status"_qs, QString::fromLatin1(name)}};
        }
    }
    if (const auto *tags = std::get_if<domain::PruningAnswerTags>(&*found)) {
        // A set has no fixed iteration order; sorting keeps the tags from changing places between
        // two reads.
        QStringList sorted(tags->tags.cbegin(), tags->tags.cend());
        sorted.sort();
        return QVariantMap{{u"kind"_qs, u"tags"_qs}, {u"tags"_qs, sorted}};
    }
    return {};
}

QString PruningCoachPageModel::photo(const QString &stepId, const QString &checkId) const
{
    const auto *s = state();
    return s ? s->photoPath(stepId, checkId).value_or(QString()) : QString();
}

void PruningCoachPageModel::setYesNo(const QString &checkId, bool value)
{
    if (m_run)
        m_run->setAnswer(checkId, domain::PruningAnswerYesNo{value});
}

// A name that is not in statusNames leaves the answer as it was.
void PruningCoachPageModel::setStatus(const QString &checkId, const QString &status)
{
    if (!m_run)
        return;
    for (const auto &[kind, name] : statusNames) {
        if (status == QLatin1String(name))
            m_run->setAnswer(checkId, domain::PruningAnswerStatus{kind});
    }
}

// Works on a copy of the tags held for the current step and hands the whole set back to the run.
// With a and b held, toggling b leaves a, and toggling c gives a, b, c.
void PruningCoachPageModel::toggleTag(const QString &checkId, const QString &tag)
{
    const auto *s = state();
    const domain::PruningStepDef *step = s ? s->currentStep() : nullptr;
    if (!step)
        return;
    domain::PruningAnswerTags tags;
    if (const auto byStep = s->answers.constFind(step->id); byStep != s->answers.constEnd()) {
        if (const auto found = byStep->constFind(checkId); found != byStep->constEnd()) {
            // An answer of another type is not carried over: the toggle starts from an empty set
            // and the tags replace it.
            if (const auto *held = std::get_if<domain::PruningAnswerTags>(&*found))
                tags = *held;
        }
    }
    // remove() reports whether the tag was there, so one call both tests and removes it; the
    // insert runs only when it was absent.
    if (!tags.tags.remove(tag))
        tags.tags.insert(tag);
    m_run->setAnswer(checkId, tags);
}

// An empty path is ignored and does not clear the photo; removePhoto() does that.
void PruningCoachPageModel::setPhoto(const QString &checkId, const QString &path)
{
    if (m_run && !path.isEmpty())
        m_run->setPhoto(checkId, path);
}

void PruningCoachPageModel::removePhoto(const QString &checkId)
{
    if (m_run)
        m_run->removePhoto(checkId);
}

int PruningCoachPageModel::photoCount() const
{
    const auto *s = state();
    return s ? int(s->orderedPhotos().size()) : 0;
}

QVariantList PruningCoachPageModel::stepRows() const
{
    QVariantList rows;
    const auto *s = state();
    if (!s)
        return rows;
    for (const domain::PruningStepDef &step : s->steps) {
        // value() gives an empty map for a step without an entry, so an untouched step counts as
        // unanswered.
        const bool answered = !s->answers.value(step.id).isEmpty();
        // Skipping wins: a step that was answered and is also marked skipped is listed as
        // "skipped".
        const QString outcome = s->skippedStepIds.contains(step.id) ? u"skipped"_qs
                                : answered                          ? u"answered"_qs
                                                                    : u"open"_qs;
        rows.append(QVariantMap{{u"id"_qs, step.id}, {u"titleKey"_qs, step.titleKey}, {u"outcome"_qs, outcome}});
    }
    return rows;
}

void PruningCoachPageModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit saveChanged();
}

void PruningCoachPageModel::notice(const QString &text, app::SnackBar::Tone tone) const
{
    if (!m_sources.show)
        return;
    app::SnackBar bar;
    bar.text = text;
    bar.tone = tone;
    m_sources.show(std::move(bar));
}

// Stores the protocol as a note, then the pruning event. It is a free coroutine holding the page
// weakly, because the page can close during any wait. The caller must pass a live page whose run
// has started and whose saving flag is set; each way out with a living page clears that flag.
QCoro::Task<> savePruningProtocol(QPointer<PruningCoachPageModel> self)
{
    // Sources and run state are copied before the first wait, so the rest of the work needs
    // nothing from the page, and a later change to the run cannot mix into the protocol.
    const PruningCoachPageModel::Sources sources = self->m_sources;
    const application::PruningCoachState run = *self->state();
    const domain::TextLookup texts = sources.texts ? sources.texts
                                                   : domain::TextLookup([](const QString &key, const QVariantMap &) {
                                                         return key;
                                                     });
    const QString userId = sources.userId ? sources.userId() : QString();
    // Still before the first wait, so the page is used here without a check.
    if (userId.isEmpty() || !sources.addNote) {
        self->notice(texts(u"tPRUNE_SAVE_NO_USER"_qs, {}), app::SnackBar::Tone::warning);
        self->setSaving(false);
        co_return;
    }
    // Taken once, so the protocol text, the note's creation time and the pruning event all use the
    // same moment.
    const QDateTime now = sources.now ? sources.now() : QDateTime::currentDateTime();
    domain::Note note;
    note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = userId;
    note.title = application::pruningProtocolTitle(run, texts, u" · "_qs);
    note.note = application::buildPruningProtocolMarkdown(run, texts, now);
    note.createdAt = now.toUTC();
    note.pinned = false;
    note.isPublic = false;
    if (run.gardenId)
        note.gardenId = QString::number(*run.gardenId);
    if (run.gardenPlantId)
        note.gardenPlantId = QString::number(*run.gardenPlantId);
    const application::PruningProtocolPhotos photos = application::pruningProtocolPhotos(run.orderedPhotos());
    // Named, not temporaries of the co_await expressions: g++ 12 destroys those twice.
    application::AddNoteRequested request{note, photos.photo.value_or(QString()), std::nullopt, note.title,
                                          photos.furtherPhotos};
    QCoro::Task<std::optional<QString>> adding = sources.addNote(std::move(request));
    const std::optional<QString> failure = co_await std::move(adding);
    if (failure) {
        // Nothing was stored: the user can try again.
        if (self) {
            // The error is passed as the named argument and also put in place of a bare {}, so
            // translations with either placeholder show it. A text without {} is left unchanged by
            // the replacement.
            self->notice(texts(u"tERROR_SAVING_NOTE"_qs, {{u"error"_qs, *failure}}).replace(u"{}"_qs, *failure),
                         app::SnackBar::Tone::error);
            self->setSaving(false);
        }
        co_return;
    }
    // From here the protocol is stored: a page gone meanwhile still gets its pruning event.
    if (run.gardenPlantId && sources.nextEventId && sources.addEvent) {
        // A failure here is only logged and the save still counts as done: the note exists
        // already, and offering another try would store it twice.
        try {
            const qint64 id = co_await sources.nextEventId();
            domain::GardenPlantEvent event(id, *run.gardenPlantId,
                                           QString::fromLatin1(domain::GardenPlantEvent::pruning), now);
            QCoro::Task<std::optional<QString>> storing = sources.addEvent(std::move(event));
            const std::optional<QString> eventFailure = co_await std::move(storing);
            if (eventFailure)
                domain::logger.debug(u"Could not add pruning event: "_qs + *eventFailure);
        } catch (const std::exception &error) {
            domain::logger.debug(u"Could not add pruning event: "_qs + QString::fromUtf8(error.what()));
        }
    }
    // The page may have closed during the waits above; everything stored stays stored, and only
    // the page's own state and message are left out.
    if (!self)
        co_return;
    // Both flags change before the one signal. Going through setSaving(false) first would announce
    // a moment with neither saving nor saved, in which the save looks available again.
    self->m_saved = true;
    self->m_saving = false;
    emit self->saveChanged();
    self->notice(texts(u"tPRUNE_SAVED_NOTE"_qs, {}), app::SnackBar::Tone::primary);
}

// Runs at most one save at a time and none after a success; a failed one may be repeated.
// finished() is false without a run, so the coroutine can count on a state.
void PruningCoachPageModel::save()
{
    if (m_saving || m_saved || !finished())
        return;
    // Must come before the call: the coroutine runs at once up to its first wait and, without a
    // user, ends inside the call. Set afterwards, the flag would stay true. The returned task can
    // be dropped, as the coroutine runs on without it.
    setSaving(true);
    (void)savePruningProtocol(QPointer<PruningCoachPageModel>(this));
}

// Converts a plain path, in which characters such as # would be misread if it were used as a URL
// directly. An empty path stays an empty URL.
QUrl PruningCoachPageModel::fileUrl(const QString &path) const
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace hortana::presentation
