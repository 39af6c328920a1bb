// A voice input's recording: its file, countdown and level history.
#include "presentation/search/timed_recording.h"

#include "domain/core/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Runs one voice recording at a time into a file, with a countdown and a rolling list of levels.
// open() starts the recorder and, once it runs, stores the path and calls begin(); after that
// finish() hands over the file's bytes or drop() throws them away. A non-empty m_path marks a
// running recording, so both exits empty it before the recorder is asked to stop. When the time is
// up only expired() is emitted: the recorder runs on until finish() or drop(). The static
// coroutines hold the recorder and path themselves, since this object may be destroyed while they
// wait.
TimedRecording::TimedRecording(int seconds, int maxLevels, std::shared_ptr<app::Scheduler> scheduler,
                               std::shared_ptr<AudioRecorder> recorder, QString runtimeDir, QObject *parent)
    : QObject(parent)
    , m_seconds(seconds)
    , m_maxLevels(maxLevels)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<app::QtScheduler>())
    , m_recorder(std::move(recorder))
    , m_runtimeDir(std::move(runtimeDir))
    , m_secondsLeft(seconds)
{
}

TimedRecording::~TimedRecording()
{
    drop();
}

QString TimedRecording::messageOf(Opening opening)
{
    switch (opening) {
    case Opening::refused: return u"tMIC_PERMISSION_DENIED"_qs;
    case Opening::noDevice: return u"tNO_MICROPHONE"_qs;
    case Opening::failed: return u"tRECORDING_ERROR"_qs;
    case Opening::opened:
    case Opening::busy:
    case Opening::abandoned: return {};
    }
    return {};
}

QCoro::Task<TimedRecording::Opening> TimedRecording::open(QPointer<TimedRecording> self, QString fileName,
                                                          std::function<bool()> wanted, QString failureLog)
{
    // m_opening covers the wait for the microphone, when m_path is still empty and isRecording()
    // would let a second opening through.
    if (!self || self->m_opening || self->isRecording())
        co_return Opening::busy;
    const std::shared_ptr<AudioRecorder> recorder = self->m_recorder;
    // A null recorder passes here and throws inside the try below, so it is logged like the other
    // failures to start.
    if (recorder && !recorder->hasPermission())
        co_return recorder->hasDevice() ? Opening::refused : Opening::noDevice;
    self->m_opening = true;
    QString path;
    try {
        if (!recorder)
            throw std::runtime_error("no audio recorder");
        // Private to the user, not the shared temporary folder: others may not listen.
        const QString folder = recordingFolder(self->m_runtimeDir);
        if (folder.isEmpty())
            throw std::runtime_error("no private folder for the recording");
        path = QDir(folder).filePath(fileName);
        // The object can be destroyed during this wait, so from here on `self` is tested before
        // use and the recorder is reached through the local copy.
        co_await recorder->start(path);
    } catch (const std::exception &error) {
        domain::logger.error(failureLog, QString::fromUtf8(error.what()));
        if (self)
            self->m_opening = false;
        co_return Opening::failed;
    }
    if (self)
        self->m_opening = false;
    // An empty `wanted` counts as yes. The recorder already runs but m_path is not set, so drop()
    // could not end it and the local path has to be discarded here.
    if (!self || (wanted && !wanted())) {
        (void)discard(recorder, path);
        co_return Opening::abandoned;
    }
    self->m_path = path;
    self->begin();
    co_return Opening::opened;
}

void TimedRecording::drop()
{
    // During an opening m_path is still empty, so this stops no recorder; such an opening ends
    // through `wanted` or the object's destruction.
    halt();
    if (isRecording())
        (void)discard(m_recorder, std::exchange(m_path, QString()));
}

QString TimedRecording::Collected::failureKey() const
{
    if (!recorded)
        return u"tRECORDING_ERROR"_qs;
    if (audio.isEmpty())
        return u"tNO_SPEECH_DETECTED"_qs;
    return {};
}

QCoro::Task<TimedRecording::Collected> TimedRecording::finish(const QString &stopFailure)
{
    // This is no coroutine itself: the ticks end and m_path is emptied before the call returns,
    // and collect() works on its own copies.
    halt();
    return collect(m_recorder, std::exchange(m_path, QString()), stopFailure);
}

void TimedRecording::begin()
{
    halt();
    reset();
    schedule();
    m_levelConnection = connect(m_recorder.get(), &AudioRecorder::level, this, [this](double dbfs) {
        m_levels.append(levelOf(dbfs));
        while (m_levels.size() > m_maxLevels)
            m_levels.removeFirst();
        emit levelsChanged();
    });
}

void TimedRecording::halt()
{
    // 0 means that no tick is pending.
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
    // With 3 seconds the first two ticks show 2 and 1, and the third one expires, so the full 3
    // seconds pass and 0 is never shown.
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
        // The levels are aligned to the right. With 3 levels and 5 bars `at` runs from -2 to 2,
        // giving two zeros first; with 8 levels it runs from 3 to 7, the newest five.
        const qsizetype at = i + n - count;
        out.append(at >= 0 ? m_levels.at(at) : 0.0);
    }
    return out;
}

double TimedRecording::levelOf(double dbfs)
{
    // Silence can read as minus infinity, which becomes -50 and so level 0; -25 gives 0.5.
    const double x = std::isfinite(dbfs) ? dbfs : -50.0;
    return std::clamp((x + 50.0) / 50.0, 0.0, 1.0);
}

QString TimedRecording::recordingFolder(const QString &runtimeDir)
{
    if (runtimeDir.isEmpty())
        return {};
    const QString folder = QDir(runtimeDir).filePath(u"hortana-voice"_qs);
    // exists() follows a link and is false for a dangling one, so isSymLink() has to be asked
    // separately.
    const QFileInfo info(folder);
    // Another user's folder or a link planted in its place is never written into.
    if (info.isSymLink() || (info.exists() && (!info.isDir() || info.ownerId() != QFileInfo(runtimeDir).ownerId())))
        return {};
    if (!info.exists() && !QDir().mkpath(folder))
        return {};
    // Set on each call, so a folder that already existed with wider permissions is narrowed too.
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return folder;
}

QCoro::Task<> TimedRecording::discard(std::shared_ptr<AudioRecorder> recorder, QString path)
{
    try {
        if (recorder)
            (void)co_await recorder->stop();
    } catch (...) {
        // Nobody waits for this recording: a failure to stop it has no one to tell.
    }
    // Reached after a failed stop as well, and not before the recorder has answered.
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
    // The path the recorder reports comes first; the remembered one serves when stop() threw or
    // named none.
    if (path.isEmpty())
        path = remembered;
    Collected collected;
    QFile file(path);
    collected.recorded = !path.isEmpty() && file.exists();
    // Read once, then gone: what was said is not kept on disk.
    if (collected.recorded && file.open(QIODevice::ReadOnly))
        collected.audio = file.readAll();
    // Closed before the removal, because some platforms refuse to remove an open file.
    file.close();
    if (collected.recorded)
        QFile::remove(path);
    co_return collected;
}

} // namespace hortana::presentation
