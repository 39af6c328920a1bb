// A microphone for tests: it may be refused or fail to start, writes the given bytes
// as its recording when stopped, and sends the levels a test gives it; and a recording
// that carries its words as the local cloud's voice functions read them.
#pragma once

#include "presentation/search/audio_recorder.h"

#include <QFile>

#include <stdexcept>

namespace hortana::test {

class FakeAudioRecorder final : public presentation::AudioRecorder
{
public:
    bool permission = true;
    bool device = true;
    bool failStart = false;
    // What the recording holds when stopped; writeFile false leaves no file at all.
    QByteArray recording;
    bool writeFile = true;
    QString path;
    int starts = 0;
    int stops = 0;
    bool running = false;

    bool hasPermission() override { return permission; }
    bool hasDevice() override { return device; }
    QCoro::Task<> start(QString target) override
    {
        ++starts;
        if (failStart)
            throw std::runtime_error("the fake input is busy");
        path = target;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        running = true;
        co_return;
    }
    QCoro::Task<QString> stop() override
    {
        ++stops;
        running = false;
        if (!writeFile) {
            QFile::remove(path);
            co_return QString();
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(recording);
        co_return path;
    }
    void sendLevel(double dbfs) { emit level(dbfs); }
};

// The local cloud hears the text after the line "HORTANA-TEXT-TRACK" (no speech model runs there).
inline QByteArray spokenRecording(const QString &words)
{
    return QByteArrayLiteral("HORTANA-TEXT-TRACK\n") + words.toUtf8();
}

} // namespace hortana::test
