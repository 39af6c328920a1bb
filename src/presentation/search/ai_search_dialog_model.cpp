// The AI search dialog's steps.
#include "presentation/search/ai_search_dialog_model.h"

#include "app/i18n/localization.h"
#include "app/i18n/translations.h"
#include "app/navigation/snack_bar_helper.h"
#include "domain/ai/ai_climate.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/mappers/ai_search/ai_search_filter_mapper.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/search/paid_recording_app_parts.h"
#include "services/ai/ai_edge_clients.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/mossbits/mossbit_payment_helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace hortana::presentation {

namespace {

using Stage = AiSearchDialogModel::Stage;

std::optional<AiSearchDialogModel::Sources> &installedSources()
{
    static std::optional<AiSearchDialogModel::Sources> sources;
    return sources;
}

AiSearchDialogModel::Sources appSources()
{
    PaidRecordingAppParts parts = paidRecordingAppParts(services::MossbitConfigService::aiPlantSearchCostKey, 10);
    AiSearchDialogModel::Sources s;
    auto filter = appService<application::SearchFilterCubit>();
    auto observer = appService<application::ObserverBloc>();
    s.cloud = appService<infrastructure::CloudService>();
    s.filter = filter.get();
    if (observer) {
        std::weak_ptr<application::ObserverBloc> weak = observer;
        s.sendObserver = [weak](application::ObserverEvent event) {
            if (auto bloc = weak.lock())
                bloc->add(std::move(event));
        };
    }
    s.gardens = appGardenBloc();
    s.refreshUser = std::move(parts.refreshUser);
    s.price = std::move(parts.price);
    s.recorder = std::move(parts.recorder);
    s.scheduler = std::move(parts.scheduler);
    s.runtimeDir = std::move(parts.runtimeDir);
    s.keepAlive = std::make_shared<std::tuple<decltype(filter), decltype(observer), std::shared_ptr<void>>>(
        filter, observer, std::move(parts.keepAlive));
    return s;
}

QString languageCode()
{
    const app::Localization *localization = app::Localization::instance();
    return services::currentLanguageCode(localization ? localization->locale() : QLocale().name());
}

QString stageName(Stage stage)
{
    switch (stage) {
    case Stage::input: return u"input"_qs;
    case Stage::recording: return u"recording"_qs;
    case Stage::transcribing: return u"transcribing"_qs;
    case Stage::searching: return u"searching"_qs;
    }
    return u"input"_qs;
}

} // namespace

AiSearchDialogModel::AiSearchDialogModel(QObject *parent) : QObject(parent)
{
    m_sources = installedSources() ? *installedSources() : appSources();
    m_price = m_sources.price ? m_sources.price() : 0;
    std::shared_ptr<AudioRecorder> recorder;
    if (m_sources.recorder)
        recorder = std::shared_ptr<AudioRecorder>(m_sources.recorder());
    m_timing = new TimedRecording(recordingSeconds, maxLevels, m_sources.scheduler, std::move(recorder),
                                  m_sources.runtimeDir, this);
    connect(m_timing, &TimedRecording::countdownChanged, this, &AiSearchDialogModel::countdownChanged);
    connect(m_timing, &TimedRecording::levelsChanged, this, &AiSearchDialogModel::levelsChanged);
    connect(m_timing, &TimedRecording::expired, this, &AiSearchDialogModel::stopAndTranscribe);
    if (m_sources.gardens.onState)
        m_sources.gardens.onState(this, [this] { emit gardensChanged(); });
}

AiSearchDialogModel::~AiSearchDialogModel()
{
    close();
}

void AiSearchDialogModel::install(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

QString AiSearchDialogModel::stage() const
{
    return stageName(m_stage);
}

QList<domain::Garden> AiSearchDialogModel::loadedGardens() const
{
    if (!m_sources.gardens.state)
        return {};
    const application::GardenState state = m_sources.gardens.state();
    const auto *list = std::get_if<application::GardenListLoaded>(&state);
    return list ? list->gardens : QList<domain::Garden>();
}

QVariantList AiSearchDialogModel::gardens() const
{
    QVariantList out;
    for (const domain::Garden &garden : loadedGardens()) {
        QVariantMap entry;
        entry[u"name"_qs] = garden.name();
        const std::optional<qint64> zone = garden.fields().hardinessZone;
        entry[u"zone"_qs] = zone ? QVariant(*zone) : QVariant();
        out.append(entry);
    }
    return out;
}

int AiSearchDialogModel::gardenIndex() const
{
    if (!m_gardenId)
        return 0;
    const QList<domain::Garden> list = loadedGardens();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id() == m_gardenId)
            return int(i) + 1;
    return 0;
}

std::optional<domain::Garden> AiSearchDialogModel::scopeGarden() const
{
    if (!m_gardenId)
        return std::nullopt;
    for (const domain::Garden &garden : loadedGardens())
        if (garden.id() == m_gardenId)
            return garden;
    return std::nullopt;
}

QVariantList AiSearchDialogModel::climates()
{
    QVariantList out;
    for (const domain::AiClimate &climate : domain::aiClimates())
        out.append(QVariantMap{{u"code"_qs, climate.code}, {u"labelKey"_qs, climate.labelKey}});
    return out;
}

int AiSearchDialogModel::climateIndex() const
{
    const QList<domain::AiClimate> &table = domain::aiClimates();
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table[i].code == m_climate)
            return int(i) + 1;
    return 0;
}

void AiSearchDialogModel::chooseGarden(int index)
{
    if (busy())
        return;
    const QList<domain::Garden> list = loadedGardens();
    if (index <= 0 || index > list.size()) {
        m_gardenId.reset();
    } else {
        m_gardenId = list[index - 1].id();
        m_climate.clear();
    }
    emit scopeChanged();
}

void AiSearchDialogModel::chooseClimate(int index)
{
    if (busy())
        return;
    const QList<domain::AiClimate> &table = domain::aiClimates();
    if (index <= 0 || index > table.size()) {
        m_climate.clear();
    } else {
        m_climate = table[index - 1].code;
        m_gardenId.reset();
    }
    emit scopeChanged();
}

QVariantList AiSearchDialogModel::levels() const
{
    QVariantList out;
    for (const double level : m_timing->levels())
        out.append(level);
    return out;
}

QString AiSearchDialogModel::countdown() const
{
    return m_timing->countdown();
}

void AiSearchDialogModel::setAiSearch(QObject *cubit)
{
    if (m_aiSearch == cubit)
        return;
    m_aiSearch = cubit;
    emit aiSearchChanged();
}

application::AiSearchCubit *AiSearchDialogModel::cubit() const
{
    if (auto *given = qobject_cast<application::AiSearchCubit *>(m_aiSearch.data()))
        return given;
    return m_sources.aiSearch;
}

void AiSearchDialogModel::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void AiSearchDialogModel::setError(const QString &key)
{
    if (m_errorKey == key)
        return;
    m_errorKey = key;
    emit errorChanged();
}

void AiSearchDialogModel::notice(const QString &key) const
{
    if (m_closed)
        return;
    if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
        app::SnackBarHelper::showFloatingMessage(*queue, app::translated(key));
}

void AiSearchDialogModel::noticeShortage(qint64 price) const
{
    if (m_closed)
        return;
    const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue();
    if (!queue)
        return;
    app::SnackBar bar;
    bar.text = app::Translations::format(app::translated(u"tAI_SEARCH_COSTS_MORE_THAN_BALANCE"_qs),
                                         {{u"price"_qs, QString::number(price)}}, {});
    bar.tone = app::SnackBar::Tone::warning;
    bar.floating = true;
    // Long enough to reach the action.
    bar.durationMs = 0;
    bar.actionLabel = app::translated(u"tWALLET"_qs);
    bar.action = [] {
        NavigationDestinations::activate({{u"verb"_qs, u"push"_qs}, {u"route"_qs, u"GameWalletRoute"_qs}});
    };
    queue->show(std::move(bar));
}

void AiSearchDialogModel::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_timing->drop();
}

// ---- the search ----

QCoro::Task<> runSearch(QPointer<AiSearchDialogModel> self, QString query)
{
    // The search goes on when the dialog closes: everything it needs is its own.
    const AiSearchDialogModel::Sources sources = self->m_sources;
    const qint64 price = self->m_price;
    QPointer<application::AiSearchCubit> cubit = self->cubit();
    const std::optional<domain::Garden> garden = self->scopeGarden();
    const std::optional<domain::AiClimate> climate = domain::aiClimate(self->m_climate);
    const QString lang = languageCode();
    const auto stillOpen = [&self] { return self && !self->m_closed; };

    if (!sources.cloud) {
        if (stillOpen())
            self->setStage(Stage::input);
        co_return;
    }
    // Named, not temporaries of the awaited call: g++ 12 destroys such temporaries twice.
    services::MossbitPaymentHelper::ShortageNotice shortage = [self, price] {
        if (self)
            self->noticeShortage(price);
    };
    const std::optional<qint64> frostZone = garden ? garden->fields().hardinessZone : std::nullopt;
    services::MossbitPaymentHelper::PaidWork search = [&]() -> QCoro::Task<bool> {
        if (cubit)
            cubit->markLoading();
        try {
            services::AiPlantSearchService service(*sources.cloud);
            const std::optional<QString> climateCode =
                climate ? std::optional<QString>(climate->code) : std::nullopt;
            const domain::AiSearchResult answer = co_await service.search(query, lang, frostZone, climateCode);

            domain::SearchFilterPlants filter = infrastructure::AiSearchFilterMapper::fromAiFilters(answer.filters);
            domain::SearchFilterPlants::Changes scope;
            if (frostZone)
                scope.frostResistanceRange = domain::RangeObject{double(*frostZone), double(*frostZone)};
            if (climate)
                scope.climateZoneRange = domain::ClimatezoneRange{double(climate->zone), double(climate->zone)};
            scope.onlyFullProfiles = false;
            filter = filter.copyWith(scope);

            // A new filter reaches the catalogue and the gardens through those that follow
            // the filter; the same filter again is asked for here, so that it is searched
            // exactly once either way.
            const bool unchanged = sources.filter && sources.filter->state() == filter;
            if (sources.filter)
                sources.filter->filterChanged(filter);
            if (unchanged || !sources.filter) {
                if (sources.sendObserver)
                    sources.sendObserver(application::GetFilteredPlantsEvent{filter});
                if (sources.gardens.send)
                    sources.gardens.send(application::GardenPlantSearchFilterEvent{filter});
            }
            if (cubit)
                co_await cubit->setResult(answer);
        } catch (const std::exception &error) {
            domain::trackLog(u"error"_qs, u"AI search failed"_qs, QString::fromUtf8(error.what()));
            if (cubit)
                cubit->markError();
            co_return false;
        }
        co_return true;
    };
    const auto outcome = co_await services::MossbitPaymentHelper::payFor(*sources.cloud, price, shortage,
                                                                         sources.refreshUser, search);
    if (!stillOpen())
        co_return;
    switch (outcome) {
    case services::MossbitPaymentHelper::Outcome::notPaid:
        self->setStage(Stage::input);
        break;
    case services::MossbitPaymentHelper::Outcome::refunded:
        self->setStage(Stage::input);
        self->setError(u"tAI_SEARCH_ERROR"_qs);
        break;
    case services::MossbitPaymentHelper::Outcome::delivered:
        emit self->finished();
        break;
    }
}

void AiSearchDialogModel::submit(const QString &query)
{
    if (m_stage != Stage::input || m_closed)
        return;
    const QString wish = query.trimmed();
    if (wish.isEmpty()) {
        setError(u"tAI_SEARCH_EMPTY_QUERY"_qs);
        return;
    }
    setError({});
    setStage(Stage::searching);
    (void)runSearch(QPointer<AiSearchDialogModel>(this), wish);
}

// ---- the recording ----

QCoro::Task<> runStart(QPointer<AiSearchDialogModel> self)
{
    const auto stillOpen = [self] { return self && !self->m_closed; };
    const TimedRecording::Opening opening = co_await TimedRecording::open(
        self->m_timing, u"ai_search_wish.m4a"_qs, stillOpen, u"AI search recording start failed"_qs);
    if (opening == TimedRecording::Opening::opened) {
        self->setStage(Stage::recording);
        self->setError({});
    } else if (stillOpen()) {
        self->notice(TimedRecording::messageOf(opening));
    }
}

void AiSearchDialogModel::startRecording()
{
    if (m_stage != Stage::input || m_closed)
        return;
    (void)runStart(QPointer<AiSearchDialogModel>(this));
}

QCoro::Task<> runTranscribe(QPointer<AiSearchDialogModel> self, QCoro::Task<TimedRecording::Collected> recording)
{
    const auto failTo = [&self](const QString &key) {
        if (self && !self->m_closed) {
            self->setStage(Stage::input);
            self->notice(key);
        }
    };
    const std::shared_ptr<infrastructure::CloudService> cloud = self->m_sources.cloud;
    const TimedRecording::Collected collected = co_await std::move(recording);
    if (!self)
        co_return;
    if (const QString failure = collected.failureKey(); !failure.isEmpty()) {
        failTo(failure);
        co_return;
    }
    if (self->m_closed || !cloud)
        co_return;
    try {
        services::AiPlantSearchService search(*cloud);
        const QString lang = languageCode();
        const QString heard = co_await search.transcribe(collected.audio, lang);
        const QString transcript = heard.trimmed();
        if (!self || self->m_closed)
            co_return;
        if (transcript.isEmpty()) {
            failTo(u"tNO_SPEECH_DETECTED"_qs);
            co_return;
        }
        self->setStage(Stage::input);
        emit self->transcribed(transcript);
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"AI search transcription failed"_qs, QString::fromUtf8(error.what()));
        failTo(u"tAI_SEARCH_ERROR"_qs);
    }
}

void AiSearchDialogModel::stopAndTranscribe()
{
    if (m_stage != Stage::recording || m_closed)
        return;
    setStage(Stage::transcribing);
    (void)runTranscribe(QPointer<AiSearchDialogModel>(this),
                        m_timing->finish(u"AI search recording stop failed"_qs));
}

void AiSearchDialogModel::cancelRecording()
{
    if (m_stage != Stage::recording)
        return;
    m_timing->drop();
    if (m_closed)
        return;
    setStage(Stage::input);
}

} // namespace hortana::presentation
