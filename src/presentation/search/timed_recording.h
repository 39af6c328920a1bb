// A microphone recording as the voice inputs run it: opened into a file of the user's
// private recording folder, its seconds left counted down on a scheduler, its newest
// levels from 0 to 1, and its file read once and removed when it ends or is dropped.
#pragma once

#include "app/navigation/scheduler.h"
#include "presentation/search/audio_recorder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace hortana::presentation {

class TimedRecording final : public QObject
{
    Q_OBJECT

public:
    // `recorder` may be null: opening then fails. `runtimeDir` holds the private recording folder.
    TimedRecording(int seconds, int maxLevels, std::shared_ptr<app::Scheduler> scheduler,
                   std::shared_ptr<AudioRecorder> recorder, QString runtimeDir, QObject *parent = nullptr);
    ~TimedRecording() override;

    enum class Opening {
        opened,
        // Already opening or recording: nothing changed.
        busy,
        // The input exists but may not be used.
        refused,
        noDevice,
        failed,
        // No longer wanted once the microphone opened: the recording was dropped unheard.
        abandoned,
    };
    // The message key a failed opening shows; empty for the others.
    [[nodiscard]] static QString messageOf(Opening opening);

    // Opens the microphone into `fileName` of the private folder and starts counting; `wanted`
    // is asked once the microphone runs. Failures to start are logged as `failureLog`.
    [[nodiscard]] static QCoro::Task<Opening> open(QPointer<TimedRecording> self, QString fileName,
                                                   std::function<bool()> wanted, QString failureLog);
    [[nodiscard]] bool isOpening() const { return m_opening; }
    [[nodiscard]] bool isRecording() const { return !m_path.isEmpty(); }
    // Stops counting and drops a running recording unheard.
    void drop();

    // A finished recording's bytes, read once and then removed from the disk.
    struct Collected
    {
        // A file was there to read.
        bool recorded = false;
        QByteArray audio;
        // "tRECORDING_ERROR" without a file, "tNO_SPEECH_DETECTED" for an empty one, else empty.
        [[nodiscard]] QString failureKey() const;
    };
    // Stops counting and collects the running recording, which is then this one's no more; the
    // task needs nothing of this object. A failure to stop is logged as `stopFailure`.
    [[nodiscard]] QCoro::Task<Collected> finish(const QString &stopFailure);

    // The full time again and no levels.
    void reset();

    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }
    // "0:30" down to "0:01": the time is up before "0:00" would show.
    [[nodiscard]] QString countdown() const;
    // Oldest first, at most the given number.
    [[nodiscard]] const QList<double> &levels() const { return m_levels; }
    // A meter of `count` bars, the newest level the last; 0 where no level is known yet.
    [[nodiscard]] QVariantList bars(int count) const;

    // The level a dBFS reading shows: -50 dB and below (or no number) 0, 0 dB and above 1.
    [[nodiscard]] static double levelOf(double dbfs);
    // The private folder recordings are written to; created owner-only, empty when it
    // cannot be made safely.
    [[nodiscard]] static QString recordingFolder(const QString &runtimeDir);

signals:
    void countdownChanged();
    void levelsChanged();
    // The last second has passed.
    void expired();

private:
    // Counts down from the full time and follows the recorder's levels, the history empty.
    void begin();
    // No more ticks and no more levels.
    void halt();
    void schedule();
    void tick();
    static QCoro::Task<> discard(std::shared_ptr<AudioRecorder> recorder, QString path);
    static QCoro::Task<Collected> collect(std::shared_ptr<AudioRecorder> recorder, QString remembered,
                                          QString stopFailure);

    const int m_seconds;
    const int m_maxLevels;
    std::shared_ptr<app::Scheduler> m_scheduler;
    std::shared_ptr<AudioRecorder> m_recorder;
    const QString m_runtimeDir;
    int m_secondsLeft;
    int m_ticket = 0;
    bool m_opening = false;
    // The running recording's file; empty while none runs.
    QString m_path;
    QList<double> m_levels;
    QMetaObject::Connection m_levelConnection;
};

} // namespace hortana::presentation
