// A running microphone recording as the voice inputs show it: the seconds left, counted
// down on a scheduler, and the newest levels from 0 to 1; it says when its time is up.
#pragma once

#include "app/navigation/scheduler.h"
#include "presentation/search/audio_recorder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace hortana::presentation {

class TimedRecording final : public QObject
{
    Q_OBJECT

public:
    TimedRecording(int seconds, int maxLevels, std::shared_ptr<app::Scheduler> scheduler, QObject *parent = nullptr);
    ~TimedRecording() override;

    // Counts down from the full time and follows `recorder`'s levels, the history empty.
    void begin(AudioRecorder &recorder);
    // No more ticks and no more levels.
    void halt();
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
    // Stops a recording nobody will hear and removes its file; failures change nothing for anyone.
    static QCoro::Task<> discard(std::shared_ptr<AudioRecorder> recorder, QString path);

    // A finished recording's bytes, read once and then removed from the disk.
    struct Collected
    {
        // A file was there to read.
        bool recorded = false;
        QByteArray audio;
    };
    // Stops `recorder` and collects its file, `remembered` when the recorder names none;
    // a failure to stop is logged as `stopFailure` and counts as no name.
    [[nodiscard]] static QCoro::Task<Collected> collect(std::shared_ptr<AudioRecorder> recorder, QString remembered,
                                                        QString stopFailure);

signals:
    void countdownChanged();
    void levelsChanged();
    // The last second has passed.
    void expired();

private:
    void schedule();
    void tick();

    const int m_seconds;
    const int m_maxLevels;
    std::shared_ptr<app::Scheduler> m_scheduler;
    int m_secondsLeft;
    int m_ticket = 0;
    QList<double> m_levels;
    QMetaObject::Connection m_levelConnection;
};

} // namespace hortana::presentation
