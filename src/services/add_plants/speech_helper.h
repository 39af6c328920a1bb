// Dictation into text fields: initialises the speech recogniser once, listens
// in the app's language and hands on only final results, trimmed.
#pragma once

#include "services/add_plants/speech_recognizer.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <stdexcept>

namespace hortana::services {

// Thrown by SpeechHelper::startListening while speech is not available;
// callers check isAvailable() first.
class SpeechNotInitializedError final : public std::logic_error
{
public:
    SpeechNotInitializedError() : std::logic_error("SpeechToText not initialized") {}
};

class SpeechHelper final
{
public:
    explicit SpeechHelper(SpeechRecognizer &recognizer);

    // Stores and returns the recogniser's answer whether speech is available.
    QCoro::Task<bool> initialize(SpeechRecognizer::TextCallback onError, SpeechRecognizer::TextCallback onStatus);
    [[nodiscard]] bool isAvailable() const { return m_available; }

    // Listens in dictation mode for `localeName` (the app's locale, "de" or
    // "de_AT"); each final result reaches `onResult` trimmed (white space
    // alone as the empty text). Throws SpeechNotInitializedError unless the
    // initialisation answered that speech is available.
    void startListening(const QString &localeName, std::function<void(const QString &words)> onResult);
    // Does nothing unless listening.
    void stopListening();

    // Language and region in their canonical forms ("iw" → "he", "DD" → "DE"),
    // joined by "_"; without a region the language stands in for it: "de" → "de_de".
    [[nodiscard]] static QString localeId(const QString &localeName);

private:
    SpeechRecognizer &m_recognizer;
    bool m_available = false;
};

} // namespace hortana::services
