// The voice note sheet's stages: a spoken note of at most 60 seconds, paid with Mossbits,
// written out as Markdown by the cloud and handed to the note editor; a paid attempt that
// delivers no text gives back exactly what it took.
#pragma once

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/text_lookup.h"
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

class NoteVoiceSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "idle", "recording" or "processing".
    Q_PROPERTY(QString stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(qint64 price READ price CONSTANT)
    // "0:60" down to "0:01".
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    // The meter's 40 bars from 0 to 1, the newest level at the end.
    Q_PROPERTY(QVariantList bars READ bars NOTIFY levelsChanged)

public:
    static constexpr int recordingSeconds = 60;
    static constexpr int barCount = 40;
    static constexpr auto fileName = "note_voice.m4a";

    // Where the sheet's work goes; the app's services by default.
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
        std::function<void(app::SnackBar)> show;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        std::shared_ptr<void> keepAlive;
    };

    enum class Stage { idle, recording, processing };

    explicit NoteVoiceSheetModel(QObject *parent = nullptr);
    ~NoteVoiceSheetModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString stage() const;
    [[nodiscard]] Stage stageValue() const { return m_stage; }
    [[nodiscard]] qint64 price() const { return m_price; }
    [[nodiscard]] QString countdown() const { return m_timing->countdown(); }
    [[nodiscard]] QVariantList bars() const { return m_timing->bars(barCount); }

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopAndSend();
    Q_INVOKABLE void cancelRecording();
    // The sheet is gone: nothing is shown any more; a running recording ends unsent, a
    // conversion under way is given back when its text arrives.
    Q_INVOKABLE void close();

signals:
    void stageChanged();
    void countdownChanged();
    void levelsChanged();
    // The balance does not cover the price: the sheet says so and records nothing.
    void notEnoughMossbits();
    // The dictated Markdown; the sheet closes with it.
    void finished(const QString &markdown);

private:
    friend QCoro::Task<> runNoteVoiceStart(QPointer<NoteVoiceSheetModel> self);
    friend QCoro::Task<> runNoteVoiceSend(QPointer<NoteVoiceSheetModel> self,
                                          QCoro::Task<TimedRecording::Collected> recording);

    void setStage(Stage stage);
    void fail(const QString &key);
    void notice(const QString &key, app::SnackBar::Tone tone = app::SnackBar::Tone::error) const;

    Sources m_sources;
    qint64 m_price = 0;
    Stage m_stage = Stage::idle;
    bool m_closed = false;
    TimedRecording *m_timing = nullptr;
};

} // namespace hortana::presentation
