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

std::optional<AddPlantsByVoicePageModel::Sources> &installedSources()
{
    static std::optional<AddPlantsByVoicePageModel::Sources> sources;
    return sources;
}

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
    return u"idle"_qs;
}

} // namespace

AddPlantsByVoicePageModel::AddPlantsByVoicePageModel(QObject *parent) : PlantBatchPage(parent)
{
    m_sources = installedSources() ? *installedSources() : appSources();
    m_price = m_sources.price ? m_sources.price() : 0;
    if (m_sources.recorder)
        m_recorder = std::shared_ptr<AudioRecorder>(m_sources.recorder());
    m_timing = new TimedRecording(recordingSeconds, barCount, m_sources.scheduler, this);
    connect(m_timing, &TimedRecording::countdownChanged, this, &AddPlantsByVoicePageModel::countdownChanged);
    connect(m_timing, &TimedRecording::levelsChanged, this, &AddPlantsByVoicePageModel::levelsChanged);
    connect(m_timing, &TimedRecording::expired, this, &AddPlantsByVoicePageModel::stopAndSend);
}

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

void AddPlantsByVoicePageModel::catalogueLoaded(QList<domain::Plant> catalogue)
{
    if (!m_closed)
        m_parser.emplace(std::move(catalogue), m_backend.texts);
}

void AddPlantsByVoicePageModel::catalogueFailed(const QString &failure)
{
    domain::logger.error(u"Failed to load plant cache: "_qs + failure);
}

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
    const auto shown = [&self] { return self && !self->m_closed; };
    const auto finished = [&self] {
        if (self)
            self->m_starting = false;
    };
    const AddPlantsByVoicePageModel::Sources &sources = self->m_sources;
    const qint64 balance = sources.balance ? sources.balance() : 0;
    if (balance < self->m_price) {
        finished();
        emit self->notEnoughMossbits();
        co_return;
    }
    const std::shared_ptr<AudioRecorder> recorder = self->m_recorder;
    if (recorder && !recorder->hasPermission()) {
        finished();
        self->notice(u"tMIC_PERMISSION_DENIED"_qs);
        co_return;
    }
    try {
        if (!recorder)
            throw std::runtime_error("no audio recorder");
        const QString folder = AiSearchDialogModel::recordingFolder(sources.runtimeDir);
        if (folder.isEmpty())
            throw std::runtime_error("no private folder for the recording");
        const QString path = QDir(folder).filePath(u"plant_voice_%1.m4a"_qs.arg(self->gardenId()));
        co_await recorder->start(path);
        if (!shown()) {
            // Left while the microphone opened: the recording ends unheard.
            (void)TimedRecording::discard(recorder, path);
            co_return;
        }
        self->m_recordingPath = path;
        self->setStage(Stage::recording);
        self->m_timing->begin(*recorder);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to start recording"_qs, QString::fromUtf8(error.what()));
        if (shown())
            self->notice(u"tRECORDING_ERROR"_qs);
    }
    finished();
}

void AddPlantsByVoicePageModel::startRecording()
{
    if (m_closed || m_starting || !m_parser || (m_stage != Stage::idle && m_stage != Stage::results))
        return;
    m_starting = true;
    (void)runVoiceStart(QPointer<AddPlantsByVoicePageModel>(this));
}

void AddPlantsByVoicePageModel::dropRecording()
{
    (void)TimedRecording::discard(m_recorder, m_recordingPath);
}

void AddPlantsByVoicePageModel::cancelRecording()
{
    if (m_stage != Stage::recording)
        return;
    m_timing->halt();
    dropRecording();
    if (!m_closed)
        setStage(Stage::idle);
}

void AddPlantsByVoicePageModel::close()
{
    if (std::exchange(m_closed, true))
        return;
    m_timing->halt();
    if (m_stage == Stage::recording)
        dropRecording();
}

// ---- sending ----

QCoro::Task<> runVoiceSend(QPointer<AddPlantsByVoicePageModel> self)
{
    // What the steps after the charge need is their own: a refund is owed even when the
    // page has gone.
    const AddPlantsByVoicePageModel::Sources sources = self->m_sources;
    const qint64 price = self->m_price;
    const qint64 gardenId = self->gardenId();
    const std::shared_ptr<AudioRecorder> recorder = self->m_recorder;
    const QString remembered = self->m_recordingPath;
    const QString lang =
        services::currentLanguageCode(self->m_backend.localeName ? self->m_backend.localeName() : u"en"_qs);
    const domain::AiJson labels = AddPlantsByVoicePageModel::labels(self->m_backend.texts);
    const auto shown = [&self] { return self && !self->m_closed; };

    const TimedRecording::Collected collected =
        co_await TimedRecording::collect(recorder, remembered, u"Failed to stop recording"_qs);
    const bool recorded = collected.recorded;
    const QByteArray &audio = collected.audio;
    if (!shown())
        co_return;
    if (!recorded) {
        self->fail(u"tRECORDING_ERROR"_qs);
        co_return;
    }
    if (audio.isEmpty()) {
        self->fail(u"tNO_SPEECH_DETECTED"_qs);
        co_return;
    }
    if (!sources.cloud) {
        self->setStage(Stage::idle);
        co_return;
    }

    // Named, not a temporary of the awaited call: g++ 12 destroys such temporaries twice.
    services::MossbitPaymentHelper::ShortageNotice shortage = [self] {
        if (self)
            self->notice(u"tNOT_ENOUGH_MOSSBITS"_qs, app::SnackBar::Tone::warning);
    };
    const bool paid = co_await services::MossbitPaymentHelper::pay(*sources.cloud, price, shortage);
    if (!paid) {
        if (shown())
            self->setStage(Stage::idle);
        co_return;
    }
    if (sources.refreshUser)
        sources.refreshUser();

    std::optional<QString> failure;
    bool delivered = false;
    services::VoicePlantResult answer;
    if (shown()) {
        try {
            services::VoicePlantService voice(*sources.cloud);
            answer = co_await voice.convert(audio, lang, labels);
        } catch (const std::exception &error) {
            domain::logger.error(u"Voice plant conversion failed"_qs, QString::fromUtf8(error.what()));
            failure = u"tVOICE_AI_ERROR"_qs;
        }
    }
    if (!failure && shown()) {
        self->setTranscript(answer.transcript);
        QList<domain::GardenPlant> entries;
        if (answer.isEmpty()) {
            failure = u"tNO_SPEECH_DETECTED"_qs;
        } else if (!self->m_parser) {
            failure = u"tNO_VALID_PLANTS_FOUND"_qs;
        } else {
            try {
                AddPlantsByVoicePageModel *page = self.data();
                entries = self->m_parser->parse(answer.structured, gardenId, [page](const QString &message) {
                    page->say(message, app::SnackBar::Tone::error);
                });
                delivered = true;
            } catch (const std::exception &error) {
                domain::logger.error(u"Voice plant conversion failed"_qs, QString::fromUtf8(error.what()));
                failure = u"tVOICE_AI_ERROR"_qs;
            }
        }
        if (delivered) {
            const bool none = entries.isEmpty();
            self->setPreview(std::move(entries));
            self->setStage(Stage::results);
            // Names that are all unknown were still heard and answered: the charge stays.
            if (none)
                self->notice(u"tNO_VALID_PLANTS_FOUND"_qs, app::SnackBar::Tone::warning);
        }
    }
    if (delivered)
        co_return;
    if (failure && shown())
        self->fail(*failure);
    // Nothing was delivered (a failure, or the page left before the result): the charge goes back.
    co_await services::MossbitPaymentHelper::refund(*sources.cloud, price);
    if (sources.refreshUser)
        sources.refreshUser();
}

void AddPlantsByVoicePageModel::stopAndSend()
{
    if (m_stage != Stage::recording || m_closed)
        return;
    m_timing->halt();
    setStage(Stage::processing);
    (void)runVoiceSend(QPointer<AddPlantsByVoicePageModel>(this));
}

void AddPlantsByVoicePageModel::reset()
{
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

void AddPlantsByVoicePageModel::openAddPlantsPage()
{
    if (m_backend.navigate)
        m_backend.navigate({{u"verb"_qs, u"push"_qs},
                            {u"route"_qs, u"AddPlantsRoute"_qs},
                            {u"args"_qs, QVariantMap{{u"garden"_qs, garden()}}}});
}

} // namespace hortana::presentation
