// The microphone through Qt Multimedia: the recording as AAC-LC in MPEG-4, the level
// measured on a second reading of the same input.
#pragma once

#include "presentation/search/audio_recorder.h"

#include <QTimer>

#include <memory>

class QAudioDevice;
class QAudioInput;
class QAudioSource;
class QIODevice;
class QMediaCaptureSession;
class QMediaRecorder;

namespace hortana::presentation {

class QtAudioRecorder final : public AudioRecorder
{
    Q_OBJECT

public:
    explicit QtAudioRecorder(QObject *parent = nullptr);
    ~QtAudioRecorder() override;

    [[nodiscard]] bool hasPermission() override;
    [[nodiscard]] bool hasDevice() override { return inputDeviceExists(); }
    [[nodiscard]] QCoro::Task<> start(QString path) override;
    [[nodiscard]] QCoro::Task<QString> stop() override;

    // The system has a default audio input.
    [[nodiscard]] static bool inputDeviceExists();
    // The peak of 16-bit samples in dBFS; -inf for silence or no samples.
    [[nodiscard]] static double peakDbfs(const QByteArray &pcm16);

private:
    void measure();
    void stopLevel();

    std::unique_ptr<QAudioDevice> m_device;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    std::unique_ptr<QAudioSource> m_levelSource;
    QIODevice *m_levelStream = nullptr;
    QTimer m_levelTimer;
    QString m_path;
};

} // namespace hortana::presentation
