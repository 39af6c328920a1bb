// A speech recogniser that plays what a test scripts: the answer of its
// initialisation, the locale it was asked to listen in, and the results,
// errors and status changes it reports.
#pragma once

#include "services/add_plants/speech_recognizer.h"

#include <QStringList>

namespace hortana::test {

class ScriptedSpeechRecognizer final : public services::SpeechRecognizer
{
public:
    bool available = true;
    int initializeCalls = 0;
    int stopCalls = 0;
    QStringList listenedLocales;

    QCoro::Task<bool> initialize(TextCallback onError, TextCallback onStatus) override
    {
        ++initializeCalls;
        m_onError = std::move(onError);
        m_onStatus = std::move(onStatus);
        co_return available;
    }

    void listen(const QString &localeId, services::SpeechListenMode mode, ResultCallback onResult) override
    {
        if (mode != services::SpeechListenMode::dictation)
            return;
        listenedLocales.append(localeId);
        m_onResult = std::move(onResult);
        m_listening = true;
        status(u"listening"_qs);
    }

    [[nodiscard]] bool isListening() const override { return m_listening; }

    void stop() override
    {
        ++stopCalls;
        m_listening = false;
        status(u"notListening"_qs);
    }

    // What the recogniser heard: a partial result first, then the final one.
    void hear(const QString &words, bool isFinal = true)
    {
        if (m_onResult)
            m_onResult({words, isFinal});
    }
    void fail(const QString &message)
    {
        if (m_onError)
            m_onError(message);
    }
    void status(const QString &text)
    {
        if (m_onStatus)
            m_onStatus(text);
    }

private:
    TextCallback m_onError;
    TextCallback m_onStatus;
    ResultCallback m_onResult;
    bool m_listening = false;
};

} // namespace hortana::test
