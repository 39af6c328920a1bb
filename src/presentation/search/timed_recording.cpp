// The countdown and the level history of a running recording.
#include "presentation/search/timed_recording.h"

#include "domain/core/logger.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

TimedRecording::TimedRecording(int seconds, int maxLevels, std::shared_ptr<app::Scheduler> scheduler,
                               QObject *parent)
    : QObject(parent)
    , m_seconds(seconds)
    , m_maxLevels(maxLevels)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<app::QtScheduler>())
    , m_secondsLeft(seconds)
{
}

TimedRecording::~TimedRecording()
{
    halt();
}

void TimedRecording::begin(AudioRecorder &recorder)
{
    halt();
    reset();
    schedule();
    m_levelConnection = connect(&recorder, &AudioRecorder::level, this, [this](double dbfs) {
        m_levels.append(levelOf(dbfs));
        while (m_levels.size() > m_maxLevels)
            m_levels.removeFirst();
        emit levelsChanged();
    });
}

void TimedRecording::halt()
{
    if (m_ticket)
        m_scheduler->cancel(m_ticket);
    m_ticket = 0;
    disconnect(m_levelConnection);
}

void TimedRecording::reset()
{
    m_secondsLeft = m_seconds;
    m_levels.clear();
    emit countdownChanged();
    emit levelsChanged();
}

QString TimedRecording::countdown() const
{
    return u"0:%1"_qs.arg(m_secondsLeft, 2, 10, QLatin1Char('0'));
}

void TimedRecording::schedule()
{
    QPointer<TimedRecording> self(this);
    m_ticket = m_scheduler->schedule(1000, [self] {
        if (self)
            self->tick();
    });
}

void TimedRecording::tick()
{
    m_ticket = 0;
    if (m_secondsLeft > 1) {
        --m_secondsLeft;
        emit countdownChanged();
        schedule();
        return;
    }
    halt();
    emit expired();
}

QVariantList TimedRecording::bars(int count) const
{
    QVariantList out;
    const qsizetype n = m_levels.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = i + n - count;
        out.append(at >= 0 ? m_levels.at(at) : 0.0);
    }
    return out;
}

double TimedRecording::levelOf(double dbfs)
{
    const double x = std::isfinite(dbfs) ? dbfs : -50.0;
    return std::clamp((x + 50.0) / 50.0, 0.0, 1.0);
}

QCoro::Task<> TimedRecording::discard(std::shared_ptr<AudioRecorder> recorder, QString path)
{
    try {
        if (recorder)
            (void)co_await recorder->stop();
    } catch (...) {
        // Nobody waits for this recording: a failure to stop it has no one to tell.
    }
    if (!path.isEmpty())
        QFile::remove(path);
}

QCoro::Task<TimedRecording::Collected> TimedRecording::collect(std::shared_ptr<AudioRecorder> recorder,
                                                               QString remembered, QString stopFailure)
{
    QString path;
    try {
        if (recorder)
            path = co_await recorder->stop();
    } catch (const std::exception &error) {
        domain::logger.error(stopFailure, QString::fromUtf8(error.what()));
    }
    if (path.isEmpty())
        path = remembered;
    Collected collected;
    QFile file(path);
    collected.recorded = !path.isEmpty() && file.exists();
    // Read once, then gone: what was said is not kept on disk.
    if (collected.recorded && file.open(QIODevice::ReadOnly))
        collected.audio = file.readAll();
    file.close();
    if (collected.recorded)
        QFile::remove(path);
    co_return collected;
}

} // namespace hortana::presentation
