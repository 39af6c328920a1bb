// The process-wide current language code, read whenever the app asks the
// cloud for language-dependent data (the catalogue, texts).
#pragma once

#include <QString>

namespace hortana::infrastructure {

class LanguageService final
{
public:
    [[nodiscard]] static QString currentLangCode();
    // An empty code sets "en"; obsolete codes ("iw", "in", "ji", "jw", "mo")
    // are mapped to their current ones.
    static void updateLangCode(const QString &code);
    // The start value: the language of a locale name such as "de_AT", or "en".
    static void initFromLocale(const QString &localeName);

    [[nodiscard]] static QString normalised(const QString &code);
};

} // namespace hortana::infrastructure
