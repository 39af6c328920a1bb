// The formatting locale: read from the system's variables, it writes skeleton dates and
// money; dates in a named app language ignore it.
#include "app/i18n/locale_format.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using hortana::app::LocaleFormat;

namespace {

class LocaleFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
            saved.append({variable, qgetenv(variable), qEnvironmentVariableIsSet(variable)});
            qunsetenv(variable);
        }
    }
    void TearDown() override
    {
        for (const Saved &variable : saved) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
        LocaleFormat::useLocale({});
        LocaleFormat::readSystemLocale();
    }

    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> saved;
    // Noon, so that no time zone moves the day.
    const QDateTime when{QDate(2026, 3, 14), QTime(12, 0)};
};

TEST_F(LocaleFormatTest, TheSystemsVariablesChooseTheFormattingLocaleInTheirOrder)
{
    struct Case
    {
        const char *lcAll;
        const char *lcTime;
        const char *lang;
        const char *locale;
        const char *yMd;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de_DE", "14.3.2026"},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "en_US", "3/14/2026"},
        {nullptr, nullptr, "de_AT@euro", "de_AT", "14.3.2026"},
        {nullptr, nullptr, "C", "en_US", "3/14/2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const auto set = [](const char *name, const char *value) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_TIME", c.lcTime);
        set("LANG", c.lang);
        LocaleFormat::readSystemLocale();
        EXPECT_EQ(LocaleFormat::formattingLocale().toStdString(), c.locale);
        EXPECT_EQ(LocaleFormat::date(when, u"yMd"_qs).toStdString(), c.yMd);
    }
}

TEST_F(LocaleFormatTest, ALocaleUsedByNameFormatsAsTheSameNameFromTheSystemAndLeavesTheEnvironment)
{
    qputenv("LC_ALL", "en_US.UTF-8");
    const struct
    {
        const char *name;
        const char *locale;
        const char *yMd;
    } cases[] = {{"de_DE.UTF-8", "de_DE", "14.3.2026"}, {"de_AT@euro", "de_AT", "14.3.2026"}, {"C", "en_US", "3/14/2026"}};
    for (const auto &c : cases) {
        LocaleFormat::useLocale(QString::fromLatin1(c.name));
        EXPECT_EQ(LocaleFormat::formattingLocale().toStdString(), c.locale) << c.name;
        EXPECT_EQ(LocaleFormat::date(when, u"yMd"_qs).toStdString(), c.yMd) << c.name;
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("en_US.UTF-8")) << c.name;
    }
    LocaleFormat::useLocale(u"de_DE"_qs);
    LocaleFormat::readSystemLocale();
    EXPECT_EQ(LocaleFormat::formattingLocale(), u"de_DE"_qs) << "a locale used by name outlasts a read of the system's";
    LocaleFormat::useLocale({});
    EXPECT_EQ(LocaleFormat::formattingLocale(), u"en_US"_qs) << "the system's again";
}

TEST_F(LocaleFormatTest, AGermanSystemWritesWeekdaysAndMoneyItsWayWhateverTheAppsLanguage)
{
    qputenv("LC_ALL", "de_DE.UTF-8");
    LocaleFormat::readSystemLocale();
    EXPECT_EQ(LocaleFormat::date(when, u"E"_qs), u"Sa"_qs);
    // ICU separates amount and sign with a no-break space.
    EXPECT_EQ(LocaleFormat::currency(12.5), u"12,50\u00A0€"_qs);
    EXPECT_EQ(LocaleFormat::date(when, u"yMMMMd"_qs, u"en"_qs), u"March 14, 2026"_qs)
        << "a named language, not the formatting locale";
    EXPECT_EQ(LocaleFormat::date(when, u"yMMMMd"_qs, u"de"_qs), u"14. März 2026"_qs);
    EXPECT_EQ(LocaleFormat::date(QDateTime(), u"yMd"_qs), QString());
}

} // namespace
