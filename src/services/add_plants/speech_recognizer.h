// The platform's on-device speech-to-text, as the dictation helper sees it.
// Qt 6.4 only speaks (Qt TextToSpeech) and has no recogniser of its own.
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace hortana::services {

struct SpeechRecognitionResult
{
    QString words;
    // False for partial and intermediate results.
    bool isFinal = false;
};

enum class SpeechListenMode { dictation };

class SpeechRecognizer
{
public:
    using TextCallback = std::function<void(const QString &text)>;
    using ResultCallback = std::function<void(const SpeechRecognitionResult &result)>;

    virtual ~SpeechRecognizer() = default;

    // Answers whether speech recognition is available; every later error
    // message goes to `onError`, every status change ("listening", ...) to `onStatus`.
    virtual QCoro::Task<bool> initialize(TextCallback onError, TextCallback onStatus) = 0;
    // Starts listening for the locale id ("de_AT") and returns at once.
    virtual void listen(const QString &localeId, SpeechListenMode mode, ResultCallback onResult) = 0;
    [[nodiscard]] virtual bool isListening() const = 0;
    virtual void stop() = 0;
};

// The desktop has no recogniser: initialisation answers that speech is not
// available, so the microphone says why it does not start.
class UnavailableSpeechRecognizer final : public SpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(TextCallback, TextCallback) override { co_return false; }
    void listen(const QString &, SpeechListenMode, ResultCallback) override {}
    [[nodiscard]] bool isListening() const override { return false; }
    void stop() override {}
};

} // namespace hortana::services
