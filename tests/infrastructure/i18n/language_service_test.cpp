// The current language code: empty is English, obsolete codes are mapped.
#include "infrastructure/i18n/language_service.h"

#include <gtest/gtest.h>

using hortana::infrastructure::LanguageService;

TEST(LanguageServiceTest, NormalisesCodesAndLocales)
{
    struct Case
    {
        const char *given;
        const char *code;
    };
    const Case cases[] = {{"", "en"}, {"de", "de"}, {"de_AT", "de"}, {"pt-BR", "pt"}, {"iw", "he"},
                          {"in_ID", "id"}, {"ji", "yi"}, {"mo", "ro"}, {"C", "en"}, {" FR ", "fr"}};
    for (const Case &c : cases) {
        LanguageService::updateLangCode(QString::fromLatin1(c.given));
        EXPECT_EQ(LanguageService::currentLangCode(), QString::fromLatin1(c.code)) << c.given;
    }
    LanguageService::updateLangCode(u"en"_qs);
}
