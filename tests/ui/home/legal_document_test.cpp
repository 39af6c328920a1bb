// The legal documents delivered with the app: the reader's language where a file exists,
// English otherwise, and nothing for a name that is not one of theirs.
#include "presentation/help/legal_document.h"

#include <gtest/gtest.h>

using hortana::presentation::LegalDocument;

TEST(LegalDocumentTest, ReadsTheLanguagesFileElseTheEnglishOneAndRefusesOtherNames)
{
    struct Case
    {
        const char *baseName;
        const char *language;
        const char *heading; // "" none
    };
    for (const Case &c : {Case{"terms", "de", "# Nutzungsbedingungen"}, Case{"terms", "en", "# Terms of use"},
                          Case{"privacy", "ja", "# Privacy statement"}, Case{"disclaimer", "", "# Disclaimer"},
                          Case{"disclaimer", "de", "# Haftungsausschluss"},
                          Case{"imprint", "ja", "# Imprint"}, Case{"imprint", "de", "# Impressum"},
                          Case{"licenses", "ko", "# Licences"}, Case{"faq", "de", "# Häufige Fragen"},
                          // No such document, in no language.
                          Case{"recipes", "de", ""},
                          // Names that would reach other files.
                          Case{"../i18n/en", "en", ""}, Case{"terms", "../../x", "# Terms of use"},
                          Case{"Terms", "en", ""}, Case{"", "en", ""}}) {
        SCOPED_TRACE(std::string(c.baseName) + " " + c.language);
        const std::optional<QString> text = LegalDocument::read(QString::fromUtf8(c.baseName), QString::fromUtf8(c.language));
        if (*c.heading == '\0') {
            EXPECT_FALSE(text.has_value());
        } else {
            ASSERT_TRUE(text.has_value());
            EXPECT_TRUE(text->startsWith(QString::fromUtf8(c.heading))) << text->left(40).toStdString();
        }
    }
}
