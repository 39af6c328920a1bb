// The add-by-voice page's stages.
#include "presentation/add_plants/add_plants_by_voice_page_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/search/ai_search_dialog_model.h"
#include "presentation/search/paid_recording_app_parts.h"
#include "services/ai/ai_edge_clients.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/mossbits/mossbit_payment_helper.h"

#include <QDir>
#include <QFile>

namespace hortana::presentation {

namespace {

using Stage = AddPlantsByVoicePageModel::Stage;

// Holds the override for pages built later; it is created on first use, and while it is empty the
// constructor takes `appSources`.
std::optional<AddPlantsByVoicePageModel::Sources> &installedSources()
{
    static std::optional<AddPlantsByVoicePageModel::Sources> sources;
    return sources;
}

// Price, balance, recorder and the other recording parts come from the shared paid-recording
// helper, keyed to this page's cost. The cloud is looked up separately because it serves both the
// conversion and the payment.
AddPlantsByVoicePageModel::Sources appSources()
{
    PaidRecordingAppParts parts =
        paidRecordingAppParts(services::MossbitConfigService::addPlantVoiceCostKey, 0);
    AddPlantsByVoicePageModel::Sources s;
    s.cloud = appService<infrastructure::CloudService>();
    s.price = std::move(parts.price);
    s.balance = std::move(parts.balance);
    s.refreshUser = std::move(parts.refreshUser);
    s.recorder = std::move(parts.recorder);
    s.scheduler = std::move(parts.scheduler);
    s.runtimeDir = std::move(parts.runtimeDir);
    s.keepAlive = std::move(parts.keepAlive);
    return s;
}

QString stageName(Stage stage)
{
    switch (stage) {
    case Stage::idle: return u"idle"_qs;
    case Stage::recording: return u"recording"_qs;
    case Stage::processing: return u"processing"_qs;
    case Stage::results: return u"results"_qs;
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return u"idle"_qs;
}

} // namespace

AddPlantsByVoicePageModel::AddPlantsByVoicePageModel(QObject *parent) : PlantBatchPage(parent)
{
    m_sources = installedSources() ? *installedSources() : appSources();
    // Read once, so the balance check and the later charge use the same amount for the page's
    // whole life. Without a price source it is 0.
    m_price = m_sources.price ? m_sources.price() : 0;
    std::shared_ptr<AudioRecorder> recorder;
    if (m_sources.recorder)
        recorder = std::shared_ptr<AudioRecorder>(m_sources.recorder());
    m_timing = new TimedRecording(recordingSeconds, barCount, m_sources.scheduler, std::move(recorder),
                                  m_sources.runtimeDir, this);
    connect(m_timing, &TimedRecording::countdownChanged, this, &AddPlantsByVoicePageModel::countdownChanged);
    connect(m_timing, &TimedRecording::levelsChanged, this, &AddPlantsByVoicePageModel::levelsChanged);
    // Running out of time takes the same path as a manual stop. The stage test in `stopAndSend`
    // lets whichever comes first win, so one recording is not sent twice.
    connect(m_timing, &TimedRecording::expired, this, &AddPlantsByVoicePageModel::stopAndSend);
}

// Closing drops a running recording; if the page was already closed, this second call does
// nothing.
AddPlantsByVoicePageModel::~AddPlantsByVoicePageModel()
{
    close();
}

void AddPlantsByVoicePageModel::install(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

QString AddPlantsByVoicePageModel::stage() const
{
    return stageName(m_stage);
}

QString AddPlantsByVoicePageModel::countdown() const
{
    return m_timing->countdown();
}

QVariantList AddPlantsByVoicePageModel::bars() const
{
    return m_timing->bars(barCount);
}

// Builds the field labels that go to the conversion service with the audio. Without a lookup each
// label is its own key, so "width" becomes "tWIDTH".
domain::AiJson AddPlantsByVoicePageModel::labels(const domain::TextLookup &texts)
{
    const auto text = [&texts](const char16_t *key) {
        const QString k = QString::fromUtf16(key);
        return (texts ? texts(k, {}) : k).toStdString();
    };
    domain::AiJson labels = domain::AiJson::object();
    labels["age"] = text(u"Age");
    labels["width"] = text(u"tWIDTH");
    labels["variety"] = text(u"Variety");
    labels["hedge"] = text(u"Hedge");
    return labels;
}

// The parser's presence is what permits recording, since `startRecording` refuses while it is
// absent. A later load replaces the parser with one for the new catalogue.
void AddPlantsByVoicePageModel::catalogueLoaded(QList<domain::Plant> catalogue)
{
    if (!m_closed)
        m_parser.emplace(std::move(catalogue), m_backend.texts);
}

void AddPlantsByVoicePageModel::catalogueFailed(const QString &failure)
{
    domain::logger.error(u"Failed to load plant cache: "_qs + failure);
}

// The value is stored before the signal, so a slot reading `stage()` sees the new one, and setting
// the same stage again emits nothing.
void AddPlantsByVoicePageModel::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void AddPlantsByVoicePageModel::setTranscript(const QString &text)
{
    if (m_transcript == text)
        return;
    m_transcript = text;
    emit transcriptChanged();
}

void AddPlantsByVoicePageModel::notice(const QString &key, app::SnackBar::Tone tone)
{
    if (!m_closed)
        say(translated(key), tone);
}

// Ends a failed attempt on a stage the user can go on from: plants already in the preview keep the
// results visible, and an empty preview goes back to idle. The stage changes before the message is
// shown.
void AddPlantsByVoicePageModel::fail(const QString &key)
{
    if (m_closed)
        return;
    setStage(preview().isEmpty() ? Stage::idle : Stage::results);
    notice(key);
}

// ---- recording ----

QCoro::Task<> runVoiceStart(QPointer<AddPlantsByVoicePageModel> self)
{
    // Captures the pointer by value, so the copy passed to `open` carries its own guarded pointer
    // and can be asked while the microphone is still opening.
    const auto shown = [self] { return self && !self->m_closed; };
    const TimedRecording::Opening opening = co_await TimedRecording::open(
        self->m_timing, u"plant_voice_%1.m4a"_qs.arg(self->gardenId()), shown, u"Failed to start recording"_qs);
    if (opening == TimedRecording::Opening::opened)
        self->setStage(Stage::recording);
    else if (shown())
        self->notice(TimedRecording::messageOf(opening));
}

void AddPlantsByVoicePageModel::startRecording()
{
    // A second tap during opening is refused here, because the stage turns to recording only after
    // `open` has finished. Recording again from the results is allowed.
    if (m_closed || m_timing->isOpening() || !m_parser || (m_stage != Stage::idle && m_stage != Stage::results))
        return;
    const qint64 balance = m_sources.balance ? m_sources.balance() : 0;
    // A balance equal to the price is enough: at a price of 5, a balance of 5 starts and 4 emits
    // the signal. This spares the user a recording they cannot pay for; the charge itself is made
    // in `runVoiceSend`.
    if (balance < m_price) {
        emit notEnoughMossbits();
        return;
    }
    (void)runVoiceStart(QPointer<AddPlantsByVoicePageModel>(this));
}

// Drops the audio unsent, so nothing is charged. Outside the recording stage it does nothing,
// which keeps it from disturbing a conversion under way.
void AddPlantsByVoicePageModel::cancelRecording()
{
    if (m_stage != Stage::recording)
        return;
    m_timing->drop();
    if (!m_closed)
        setStage(Stage::idle);
}

void AddPlantsByVoicePageModel::close()
{
    // The exchange sets the flag and tells whether it was set before, so the recording is dropped
    // once. Coroutines still running see the flag through `shown` and stop touching the page.
    if (std::exchange(m_closed, true))
        return;
    m_timing->drop();
}

// ---- sending ----

QCoro::Task<> runVoiceSend(QPointer<AddPlantsByVoicePageModel> self,
                           QCoro::Task<TimedRecording::Collected> recording)
{
    // What the steps after the charge need is their own: a refund is owed even when the
    // page has gone.
    const AddPlantsByVoicePageModel::Sources sources = self->m_sources;
    const qint64 price = self->m_price;
    const qint64 gardenId = self->gardenId();
    const QString lang =
        services::currentLanguageCode(self->m_backend.localeName ? self->m_backend.localeName() : u"en"_qs);
    const domain::AiJson labels = AddPlantsByVoicePageModel::labels(self->m_backend.texts);
    // Refers to the coroutine's own `self` parameter, which lives in the frame as long as the
    // lambda does. It must be asked again after each await, as the page can close or vanish during
    // any of them.
    const auto shown = [&self] { return self && !self->m_closed; };

    const TimedRecording::Collected collected = co_await std::move(recording);
    if (!shown())
        co_return;
    // Tested before the payment, so a recording that could not be collected costs nothing.
    if (const QString failure = collected.failureKey(); !failure.isEmpty()) {
        self->fail(failure);
        co_return;
    }
    if (!sources.cloud) {
        self->setStage(Stage::idle);
        co_return;
    }

    // Named, not temporaries of the awaited call: g++ 12 destroys such temporaries twice.
    services::MossbitPaymentHelper::ShortageNotice shortage = [self] {
        if (self)
            self->notice(u"tNOT_ENOUGH_MOSSBITS"_qs, app::SnackBar::Tone::warning);
    };
    // Set inside the paid work but reported after `payFor` returns, so the user hears of the
    // failure once the payment has been settled. It stays empty when the page was left, as there
    // is nobody to tell.
    std::optional<QString> failure;
    // The result tells the payment helper whether something was delivered: false for every
    // failure, true once the answer reached the page. The lambda captures locals by reference,
    // which holds because this frame awaits `payFor` to its end.
    services::MossbitPaymentHelper::PaidWork convert = [&]() -> QCoro::Task<bool> {
        // Left before the answer: nothing can be shown, so nothing is delivered.
        if (!shown())
            co_return false;
        services::VoicePlantResult answer;
        try {
            services::VoicePlantService voice(*sources.cloud);
            answer = co_await voice.convert(collected.audio, lang, labels);
        } catch (const std::exception &error) {
            domain::logger.error(u"Voice plant conversion failed"_qs, QString::fromUtf8(error.what()));
            failure = u"tVOICE_AI_ERROR"_qs;
            co_return false;
        }
        if (!shown())
            co_return false;
        // Set before the checks below, so the user can see what was heard even when no plants come
        // of it.
        self->setTranscript(answer.transcript);
        if (answer.isEmpty()) {
            failure = u"tNO_SPEECH_DETECTED"_qs;
            co_return false;
        }
        if (!self->m_parser) {
            failure = u"tNO_VALID_PLANTS_FOUND"_qs;
            co_return false;
        }
        QList<domain::GardenPlant> entries;
        try {
            // A plain pointer is enough because `parse` is not awaited: the page was tested just
            // above and nothing suspends in between.
            AddPlantsByVoicePageModel *page = self.data();
            entries = self->m_parser->parse(answer.structured, gardenId, [page](const QString &message) {
                page->say(message, app::SnackBar::Tone::error);
            });
        } catch (const std::exception &error) {
            domain::logger.error(u"Voice plant conversion failed"_qs, QString::fromUtf8(error.what()));
            failure = u"tVOICE_AI_ERROR"_qs;
            co_return false;
        }
        // Must be read before the move, which leaves `entries` in an unspecified state.
        const bool none = entries.isEmpty();
        self->setPreview(std::move(entries));
        self->setStage(Stage::results);
        // Names that are all unknown were still heard and answered: the charge stays.
        if (none)
            self->notice(u"tNO_VALID_PLANTS_FOUND"_qs, app::SnackBar::Tone::warning);
        co_return true;
    };
    const auto outcome = co_await services::MossbitPaymentHelper::payFor(*sources.cloud, price, shortage,
                                                                         sources.refreshUser, convert);
    // No payment means no conversion result to show, so the page leaves the processing stage here.
    // A failure in the paid work is handled below, where `fail` picks the stage.
    if (outcome == services::MossbitPaymentHelper::Outcome::notPaid && shown())
        self->setStage(Stage::idle);
    if (failure && shown())
        self->fail(*failure);
}

void AddPlantsByVoicePageModel::stopAndSend()
{
    if (m_stage != Stage::recording || m_closed)
        return;
    // The stage changes before `finish` is called, so a timer expiry or second tap arriving
    // meanwhile fails the test above.
    setStage(Stage::processing);
    (void)runVoiceSend(QPointer<AddPlantsByVoicePageModel>(this), m_timing->finish(u"Failed to stop recording"_qs));
}

void AddPlantsByVoicePageModel::reset()
{
    // Acts only on results with an empty preview, for example after an answer whose plant names
    // were all unknown, so it cannot discard plants the user still has listed.
    if (m_closed || m_stage != Stage::results || !preview().isEmpty())
        return;
    setPreview({});
    setTranscript({});
    m_timing->reset();
    setStage(Stage::idle);
}

void AddPlantsByVoicePageModel::openAchievements()
{
    if (m_backend.navigate)
        m_backend.navigate({{u"verb"_qs, u"push"_qs}, {u"route"_qs, u"AchievementsRoute"_qs}});
}

// Passes the garden along so the other page adds to the same one. Without a navigate function the
// call does nothing.
void AddPlantsByVoicePageModel::openAddPlantsPage()
{
    if (m_backend.navigate)
        m_backend.navigate({{u"verb"_qs, u"push"_qs},
                            {u"route"_qs, u"AddPlantsRoute"_qs},
                            {u"args"_qs, QVariantMap{{u"garden"_qs, garden()}}}});
}

} // namespace hortana::presentation
