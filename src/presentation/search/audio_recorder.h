// The microphone as the AI search's voice input uses it: a recording to a file and,
// while it runs, its loudness in decibels relative to full scale every 90 ms.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace hortana::presentation {

class AudioRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int levelIntervalMs = 90;

    using QObject::QObject;
    ~AudioRecorder() override = default;

    // An input device exists and can be opened.
    [[nodiscard]] virtual bool hasPermission() = 0;
    // The machine has an input device at all (one that does not open says no to hasPermission).
    [[nodiscard]] virtual bool hasDevice() = 0;
    // Resolves once the recording to `path` runs; throws when it cannot start.
    [[nodiscard]] virtual QCoro::Task<> start(QString path) = 0;
    // Ends the recording; gives the path of the written file, empty when none. Throws
    // when the recorder fails while stopping.
    [[nodiscard]] virtual QCoro::Task<QString> stop() = 0;

signals:
    // The input's current level in dBFS (0 at full scale, -inf for silence).
    void level(double dbfs);
};

} // namespace hortana::presentation
