// Translation lookup: the active locale, English behind it, the key when missing.
#include "app/i18n/translations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

namespace {

// The slots of a text in order: "" for a positional {}, else the slot's name.
QStringList slotsOf(const QString &text)
{
    QStringList found;
    static const QRegularExpression slot(QStringLiteral("\\{([^{}]*)\\}"));
    for (auto it = slot.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

QJsonObject shippedTexts(const QString &locale)
{
    QFile file(QStringLiteral(HORTANA_SOURCE_ASSETS "/i18n/%1.json").arg(locale));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << locale.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// A translator may move a slot, never rename or drop one: every key's English
// and German texts have the same slots, and a slot is either {} (filled in
// order) or {name}, the two forms the formatter reads; a numbered {0} would
// only ever be filled by an argument called "0".
TEST(TranslationsTest, EnglishAndGermanTextsUseTheSameSlots)
{
    const QJsonObject english = shippedTexts(QStringLiteral("en"));
    const QJsonObject german = shippedTexts(QStringLiteral("de"));
    ASSERT_FALSE(english.isEmpty());
    static const QRegularExpression numbered(QStringLiteral("^\\d+$"));
    for (auto it = english.constBegin(); it != english.constEnd(); ++it) {
        const QStringList englishSlots = slotsOf(it.value().toString());
        for (const QString &name : englishSlots)
            EXPECT_FALSE(numbered.match(name).hasMatch()) << it.key().toStdString() << ": {" << name.toStdString() << "}";
        if (!german.contains(it.key()))
            continue;
        QStringList germanSlots = slotsOf(german.value(it.key()).toString());
        QStringList sortedEnglish = englishSlots;
        sortedEnglish.sort();
        germanSlots.sort();
        EXPECT_EQ(germanSlots, sortedEnglish) << it.key().toStdString();
    }
}
