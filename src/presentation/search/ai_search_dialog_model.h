// The AI search dialog's state and steps: the typed or spoken wish, the garden or
// climate it is meant for, the Mossbit charge with its refund on failure, and the
// answer published as the search page's filter and recommendations.
#pragma once

#include "app/navigation/scheduler.h"
#include "application/ai_search/ai_search_cubit.h"
#include "application/search/observer_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "presentation/core/app_state_access.h"
#include "presentation/search/audio_recorder.h"
#include "presentation/search/timed_recording.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class AiSearchDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "input", "recording", "transcribing" or "searching".
    Q_PROPERTY(QString stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stageChanged)
    // A translation key; empty for none.
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY errorChanged)
    Q_PROPERTY(qint64 price READ price CONSTANT)
    // The gardens of a loaded list, each {name, zone} (zone null without one); empty hides
    // the garden selector.
    Q_PROPERTY(QVariantList gardens READ gardens NOTIFY gardensChanged)
    // 0 for any garden, i + 1 for gardens[i].
    Q_PROPERTY(int gardenIndex READ gardenIndex NOTIFY scopeChanged)
    // The climates, each {code, labelKey}; climateIndex 0 for any, i + 1 for climates[i].
    Q_PROPERTY(QVariantList climates READ climates CONSTANT)
    Q_PROPERTY(int climateIndex READ climateIndex NOTIFY scopeChanged)
    // The recording's levels from 0 to 1, newest last, at most 28.
    Q_PROPERTY(QVariantList levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    // The page's AI search state, which the recommendations panel shows.
    Q_PROPERTY(QObject *aiSearch READ aiSearch WRITE setAiSearch NOTIFY aiSearchChanged)

public:
    static constexpr int recordingSeconds = 20;
    static constexpr int maxLevels = 28;

    // Where the dialog's work goes; the app's services by default.
    struct Sources
    {
        std::shared_ptr<infrastructure::CloudService> cloud;
        std::function<qint64()> price;
        std::function<void()> refreshUser;
        application::SearchFilterCubit *filter = nullptr;
        std::function<void(application::ObserverEvent)> sendObserver;
        GardenBlocAccess gardens;
        // Used when QML gives no AI search state.
        application::AiSearchCubit *aiSearch = nullptr;
        std::function<std::unique_ptr<AudioRecorder>()> recorder;
        std::shared_ptr<app::Scheduler> scheduler;
        // The folder that holds the private recording folder (the runtime folder).
        QString runtimeDir;
        std::shared_ptr<void> keepAlive;
    };

    enum class Stage { input, recording, transcribing, searching };

    explicit AiSearchDialogModel(QObject *parent = nullptr);
    ~AiSearchDialogModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString stage() const;
    [[nodiscard]] Stage stageValue() const { return m_stage; }
    [[nodiscard]] bool busy() const { return m_stage == Stage::transcribing || m_stage == Stage::searching; }
    [[nodiscard]] QString errorKey() const { return m_errorKey; }
    [[nodiscard]] qint64 price() const { return m_price; }
    [[nodiscard]] QVariantList gardens() const;
    [[nodiscard]] int gardenIndex() const;
    [[nodiscard]] static QVariantList climates();
    [[nodiscard]] int climateIndex() const;
    [[nodiscard]] QVariantList levels() const;
    [[nodiscard]] QString countdown() const;
    [[nodiscard]] QObject *aiSearch() const { return m_aiSearch; }
    void setAiSearch(QObject *cubit);

    Q_INVOKABLE void submit(const QString &query);
    Q_INVOKABLE void chooseGarden(int index);
    Q_INVOKABLE void chooseClimate(int index);
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopAndTranscribe();
    Q_INVOKABLE void cancelRecording();
    // The dialog is closed: nothing on screen changes any more; started work finishes.
    Q_INVOKABLE void close();

signals:
    void stageChanged();
    void errorChanged();
    void gardensChanged();
    void scopeChanged();
    void levelsChanged();
    void countdownChanged();
    void aiSearchChanged();
    // The answer was applied: the dialog closes with true.
    void finished();
    // The query's new text from a recording.
    void transcribed(const QString &text);

private:
    friend QCoro::Task<> runSearch(QPointer<AiSearchDialogModel> self, QString query);
    friend QCoro::Task<> runStart(QPointer<AiSearchDialogModel> self);
    friend QCoro::Task<> runTranscribe(QPointer<AiSearchDialogModel> self,
                                       QCoro::Task<TimedRecording::Collected> recording);

    void setStage(Stage stage);
    void setError(const QString &key);
    void notice(const QString &key) const;
    // The price is more than the balance: says what the search costs and offers the wallet.
    void noticeShortage(qint64 price) const;
    [[nodiscard]] application::AiSearchCubit *cubit() const;
    [[nodiscard]] std::optional<domain::Garden> scopeGarden() const;
    [[nodiscard]] QList<domain::Garden> loadedGardens() const;

    Sources m_sources;
    qint64 m_price = 0;
    Stage m_stage = Stage::input;
    QString m_errorKey;
    std::optional<qint64> m_gardenId;
    QString m_climate;
    QPointer<QObject> m_aiSearch;
    TimedRecording *m_timing = nullptr;
    bool m_closed = false;
};

} // namespace hortana::presentation
