// The add-by-voice page's stages: a spoken plant list of at most 30 seconds, paid with
// Mossbits, turned by the cloud into the plant grammar and read into the preview; a paid
// attempt that delivers nothing gives the Mossbits back.
#pragma once

#include "app/navigation/scheduler.h"
#include "domain/ai/ai_results.h"
#include "presentation/add_plants/plant_batch_page.h"
#include "presentation/search/audio_recorder.h"
#include "presentation/search/timed_recording.h"
#include "services/add_plants/plant_input_parser.h"

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class AddPlantsByVoicePageModel : public PlantBatchPage
{
    Q_OBJECT
    QML_ELEMENT
    // "idle", "recording", "processing" or "results".
    Q_PROPERTY(QString stage READ stage NOTIFY stageChanged)
    // The catalogue has loaded: a recording may start.
    Q_PROPERTY(bool ready READ ready NOTIFY loadingChanged)
    Q_PROPERTY(qint64 price READ price CONSTANT)
    // "0:30" down to "0:01".
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    // The meter's 40 bars from 0 to 1, the newest level at the end; 0 where none is known yet.
    Q_PROPERTY(QVariantList bars READ bars NOTIFY levelsChanged)
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)

public:
    static constexpr int recordingSeconds = 30;
    static constexpr int barCount = 40;

    // Where the page's voice work goes; the app's services by default.
    struct Sources
    {
        std::shared_ptr<infrastructure::CloudService> cloud;
        std::function<qint64()> price;
        // The signed-in user's balance as held on the device; 0 without a user.
        std::function<qint64()> balance;
        std::function<void()> refreshUser;
        std::function<std::unique_ptr<AudioRecorder>()> recorder;
        std::shared_ptr<app::Scheduler> scheduler;
        // The folder that holds the private recording folder (the runtime folder).
        QString runtimeDir;
        std::shared_ptr<void> keepAlive;
    };

    enum class Stage { idle, recording, processing, results };

    explicit AddPlantsByVoicePageModel(QObject *parent = nullptr);
    ~AddPlantsByVoicePageModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString stage() const;
    [[nodiscard]] Stage stageValue() const { return m_stage; }
    [[nodiscard]] bool ready() const { return m_parser.has_value(); }
    [[nodiscard]] qint64 price() const { return m_price; }
    [[nodiscard]] QString countdown() const;
    [[nodiscard]] QVariantList bars() const;
    [[nodiscard]] QString transcript() const { return m_transcript; }

    // The labels of the grammar's attributes as the page's language writes them.
    [[nodiscard]] static domain::AiJson labels(const domain::TextLookup &texts);

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopAndSend();
    Q_INVOKABLE void cancelRecording();
    // Back to the start after a result without plants.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void openAchievements();
    Q_INVOKABLE void openAddPlantsPage();
    // The page is gone: nothing is shown any more; a running recording is dropped unsent.
    Q_INVOKABLE void close();

signals:
    void stageChanged();
    void countdownChanged();
    void levelsChanged();
    void transcriptChanged();
    // The balance does not cover the price: the page asks the user to earn Mossbits.
    void notEnoughMossbits();

protected:
    void catalogueLoaded(QList<domain::Plant> catalogue) override;
    void catalogueFailed(const QString &failure) override;

private:
    friend QCoro::Task<> runVoiceStart(QPointer<AddPlantsByVoicePageModel> self);
    friend QCoro::Task<> runVoiceSend(QPointer<AddPlantsByVoicePageModel> self,
                                      QCoro::Task<TimedRecording::Collected> recording);

    void setStage(Stage stage);
    void setTranscript(const QString &text);
    // A failed attempt: back to the earlier preview if there is one, with the message.
    void fail(const QString &key);
    void notice(const QString &key, app::SnackBar::Tone tone = app::SnackBar::Tone::error);

    Sources m_sources;
    qint64 m_price = 0;
    Stage m_stage = Stage::idle;
    bool m_closed = false;
    std::optional<services::PlantInputParser> m_parser;
    TimedRecording *m_timing = nullptr;
    QString m_transcript;
};

} // namespace hortana::presentation
