// Dictation into text fields over the platform's speech recogniser.
#include "services/add_plants/speech_helper.h"

#include <unicode/locid.h>

namespace hortana::services {

// Wraps a recogniser that it holds by reference, so the recogniser must outlive the helper.
// Initialisation has to finish with a positive answer before listening can start; that stored
// answer gates both starting and stopping. Results come back through the callback given at each
// start.
SpeechHelper::SpeechHelper(SpeechRecognizer &recognizer)
    : m_recognizer(recognizer)
{
}

QCoro::Task<bool> SpeechHelper::initialize(SpeechRecognizer::TextCallback onError,
                                           SpeechRecognizer::TextCallback onStatus)
{
    // Until the first answer arrives the flag stays false, and startListening() throws.
    m_available = co_await m_recognizer.initialize(std::move(onError), std::move(onStatus));
    co_return m_available;
}

void SpeechHelper::startListening(const QString &localeName, std::function<void(const QString &words)> onResult)
{
    if (!m_available)
        throw SpeechNotInitializedError();
    m_recognizer.listen(localeId(localeName), SpeechListenMode::dictation,
                        [onResult = std::move(onResult)](const SpeechRecognitionResult &result) {
                            // An empty `onResult` is allowed; its results are dropped.
                            if (result.isFinal && onResult)
                                onResult(result.words.trimmed());
                        });
}

void SpeechHelper::stopListening()
{
    // The recogniser is not asked anything before it has reported itself available.
    if (m_available && m_recognizer.isListening())
        m_recognizer.stop();
}

QString SpeechHelper::localeId(const QString &localeName)
{
    // ICU's canonical form replaces deprecated language and region subtags
    // by their preferred values from the IANA registry.
    const icu::Locale locale = icu::Locale::createCanonical(localeName.toUtf8().constData());
    const QString language = QString::fromLatin1(locale.getLanguage());
    const QString region = QString::fromLatin1(locale.getCountry());
    // "de_AT" keeps both parts.
    return language + u'_' + (region.isEmpty() ? language : region);
}

} // namespace hortana::services
