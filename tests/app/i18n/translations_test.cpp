// Translation lookup: the active locale, English behind it, the key when missing.
#include "app/i18n/translations.h"

#include <gtest/gtest.h>

using hortana::app::Translations;

namespace {

Translations loaded(const QString &locale)
{
    Translations translations(QStringLiteral(HORTANA_TEST_DATA_DIR "/i18n"));
    translations.load(locale);
    return translations;
}

} // namespace

TEST(TranslationsTest, LooksUpActiveLocaleThenEnglishThenKey)
{
    const Translations german = loaded(QStringLiteral("de"));
    EXPECT_EQ(german.locale(), u"de");
    EXPECT_EQ(german.text(QStringLiteral("tSAME")), u"Gleich");
    EXPECT_EQ(german.text(QStringLiteral("tONLY_ENGLISH")), u"Only in English");
    EXPECT_EQ(german.text(QStringLiteral("tNOT_THERE")), u"tNOT_THERE");
    EXPECT_FALSE(german.contains(QStringLiteral("tNOT_THERE")));
}

TEST(TranslationsTest, UnsupportedOrBrokenLocaleFallsBackToEnglish)
{
    const Translations klingon = loaded(QStringLiteral("tlh"));
    EXPECT_EQ(klingon.locale(), u"en");
    EXPECT_EQ(klingon.text(QStringLiteral("tSAME")), u"Same");

    // fr.json of the fixture is not valid JSON: English still answers.
    const Translations french = loaded(QStringLiteral("fr"));
    EXPECT_EQ(french.text(QStringLiteral("tSAME")), u"Same");
}

TEST(TranslationsTest, FillsNamedAndPositionalArguments)
{
    const Translations german = loaded(QStringLiteral("de"));
    EXPECT_EQ(german.text(QStringLiteral("tGREETING"), {{QStringLiteral("name"), QStringLiteral("Ida")},
                                                        {QStringLiteral("count"), 3}}),
              u"Hallo Ida, du hast 3 Pflanzen");
    EXPECT_EQ(german.text(QStringLiteral("tPOSITIONAL"), {}, {QStringLiteral("2"), QStringLiteral("5")}),
              u"2 von 5");
}

TEST(TranslationsTest, FormatLeavesUnknownAndUnclosedPlaceholders)
{
    struct Case
    {
        const char *text;
        QVariantMap named;
        QStringList positional;
        const char *expected;
    };
    const Case cases[] = {
        {"{missing} stays", {{QStringLiteral("other"), 1}}, {}, "{missing} stays"},
        {"open { brace", {{QStringLiteral("x"), 1}}, {}, "open { brace"},
        {"{} and {} and {}", {}, {QStringLiteral("a"), QStringLiteral("b")}, "a and b and {}"},
        {"{n}{n}", {{QStringLiteral("n"), QStringLiteral("7")}}, {}, "77"},
        {"no args", {}, {}, "no args"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Translations::format(QString::fromUtf8(c.text), c.named, c.positional),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

TEST(TranslationsTest, StartLocaleFollowsSystemWhenSupported)
{
    EXPECT_EQ(Translations::startLocaleFor(QStringLiteral("de_AT")), u"de");
    EXPECT_EQ(Translations::startLocaleFor(QStringLiteral("pt-BR")), u"pt");
    EXPECT_EQ(Translations::startLocaleFor(QStringLiteral("sv_SE")), u"en");
    EXPECT_EQ(Translations::startLocaleFor(QStringLiteral("C")), u"en");
}

TEST(TranslationsTest, ShippedLocalesAllLoadAndNameTheApp)
{
    for (const QString &locale : Translations::supportedLocales()) {
        Translations shipped(QStringLiteral(HORTANA_SOURCE_ASSETS "/i18n"));
        ASSERT_TRUE(shipped.load(locale)) << locale.toStdString();
        EXPECT_EQ(shipped.text(QStringLiteral("tAPP_NAME")), u"Hortana") << locale.toStdString();
    }
}
