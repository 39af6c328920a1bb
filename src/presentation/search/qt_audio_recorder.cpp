// The Qt Multimedia recorder.
#include "presentation/search/qt_audio_recorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioSource>
#include <QCoroSignal>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace hortana::presentation {

namespace {

constexpr auto settleTimeout = std::chrono::seconds(5);

// The level reading: mono 16-bit at the recording's rate, which every input offers.
QAudioFormat levelFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

QtAudioRecorder::QtAudioRecorder(QObject *parent) : AudioRecorder(parent)
{
    m_levelTimer.setInterval(levelIntervalMs);
    connect(&m_levelTimer, &QTimer::timeout, this, &QtAudioRecorder::measure);
}

QtAudioRecorder::~QtAudioRecorder()
{
    stopLevel();
    if (m_recorder)
        m_recorder->stop();
}

bool QtAudioRecorder::inputDeviceExists()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool QtAudioRecorder::hasPermission()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    QAudioSource probe(device, levelFormat());
    QIODevice *stream = probe.start();
    const bool opens = stream && probe.error() == QAudio::NoError;
    probe.stop();
    if (opens)
        m_device = std::make_unique<QAudioDevice>(device);
    return opens;
}

QCoro::Task<> QtAudioRecorder::start(QString path)
{
    if (!m_device && !hasPermission())
        throw std::runtime_error("no audio input");
    m_session = std::make_unique<QMediaCaptureSession>();
    m_input = std::make_unique<QAudioInput>(*m_device);
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session->setAudioInput(m_input.get());
    m_session->setRecorder(m_recorder.get());
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setAudioBitRate(128000);
    m_recorder->setAudioSampleRate(44100);
    m_recorder->setAudioChannelCount(2);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_path = path;

    QMediaRecorder *recorder = m_recorder.get();
    recorder->record();
    while (recorder->recorderState() != QMediaRecorder::RecordingState && recorder->error() == QMediaRecorder::NoError) {
        const auto changed = co_await qCoro(recorder, &QMediaRecorder::recorderStateChanged, settleTimeout);
        if (!changed)
            break;
    }
    if (recorder->recorderState() != QMediaRecorder::RecordingState)
        throw std::runtime_error(recorder->errorString().isEmpty() ? "the recorder did not start"
                                                                    : recorder->errorString().toStdString());

    m_levelSource = std::make_unique<QAudioSource>(*m_device, levelFormat());
    m_levelStream = m_levelSource->start();
    if (m_levelStream)
        m_levelTimer.start();
}

QCoro::Task<QString> QtAudioRecorder::stop()
{
    stopLevel();
    if (!m_recorder)
        co_return QString();
    QMediaRecorder *recorder = m_recorder.get();
    recorder->stop();
    while (recorder->recorderState() != QMediaRecorder::StoppedState) {
        const auto changed = co_await qCoro(recorder, &QMediaRecorder::recorderStateChanged, settleTimeout);
        if (!changed)
            break;
    }
    if (recorder->error() != QMediaRecorder::NoError)
        throw std::runtime_error(recorder->errorString().toStdString());
    const QUrl written = recorder->actualLocation();
    co_return written.isLocalFile() ? written.toLocalFile() : m_path;
}

void QtAudioRecorder::stopLevel()
{
    m_levelTimer.stop();
    if (m_levelSource)
        m_levelSource->stop();
    m_levelSource.reset();
    m_levelStream = nullptr;
}

void QtAudioRecorder::measure()
{
    if (!m_levelStream)
        return;
    emit level(peakDbfs(m_levelStream->readAll()));
}

double QtAudioRecorder::peakDbfs(const QByteArray &pcm16)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm16.constData());
    const qsizetype count = pcm16.size() / qsizetype(sizeof(qint16));
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    if (peak == 0)
        return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(double(peak) / 32768.0);
}

} // namespace hortana::presentation
