// Dictation: the recogniser's locale id from the app's locale, the refusal to
// listen before speech is known to be available, and only final results
// handed on, trimmed.
#include "services/add_plants/speech_helper.h"

#include "support/await_task.h"
#include "support/scripted_speech_recognizer.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using services::SpeechHelper;
using services::SpeechNotInitializedError;

// One locale and the id expected for it. The name may use a hyphen or an underscore, while the id
// uses an underscore throughout.
struct LocaleCase
{
    const char *localeName;
    const char *localeId;
};

class SpeechLocaleIdTest : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(SpeechLocaleIdTest, CanonicalLanguageAndRegion)
{
    EXPECT_EQ(SpeechHelper::localeId(QString::fromLatin1(GetParam().localeName)),
              QString::fromLatin1(GetParam().localeId));
}

// A language without a region is doubled in lower case, so "de" gives "de_de". Outdated codes are
// replaced in both parts, as "in_ZR" becomes "id_CD". The language is replaced before it is
// doubled, which is why "mo" ends as "ro_ro" and not "ro_mo".
INSTANTIATE_TEST_SUITE_P(Cases, SpeechLocaleIdTest,
                         ::testing::Values(LocaleCase{"de_AT", "de_AT"}, LocaleCase{"de-AT", "de_AT"},
                                           LocaleCase{"de", "de_de"}, LocaleCase{"iw", "he_he"},
                                           LocaleCase{"in_ZR", "id_CD"}, LocaleCase{"de_DD", "de_DE"},
                                           LocaleCase{"mo", "ro_ro"}));

TEST(SpeechHelperTest, StartingBeforeSpeechIsAvailableThrows)
{
    ScriptedSpeechRecognizer recognizer;
    SpeechHelper helper(recognizer);
    // Kept as a lambda because the same call must be refused twice: before any initialisation, and
    // again after one that found no speech.
    const auto start = [&helper] { helper.startListening(u"de"_qs, [](const QString &) {}); };

    // Caught by hand because the message text is compared as well as the type. FAIL() covers the
    // case where nothing is thrown.
    try {
        start();
        FAIL() << "listened before the initialisation";
    } catch (const SpeechNotInitializedError &error) {
        EXPECT_STREQ(error.what(), "SpeechToText not initialized");
    }

    // A finished initialisation is not enough: when it yields false, the helper must go on
    // refusing to listen.
    recognizer.available = false;
    EXPECT_FALSE(awaitTask(helper.initialize({}, {})));
    EXPECT_FALSE(helper.isAvailable());
    EXPECT_THROW(start(), SpeechNotInitializedError);
    // The refusal comes before the recogniser is asked, so no locale has reached it from either
    // attempt.
    EXPECT_TRUE(recognizer.listenedLocales.isEmpty());
}

TEST(SpeechHelperTest, HandsOnFinalResultsTrimmedAndPassesErrorsAndStatuses)
{
    ScriptedSpeechRecognizer recognizer;
    SpeechHelper helper(recognizer);
    QStringList errors, statuses, results;
    EXPECT_TRUE(awaitTask(helper.initialize([&errors](const QString &e) { errors << e; },
                                            [&statuses](const QString &s) { statuses << s; })));
    EXPECT_TRUE(helper.isAvailable());

    helper.startListening(u"de_AT"_qs, [&results](const QString &words) { results << words; });
    EXPECT_EQ(recognizer.listenedLocales, QStringList{u"de_AT"_qs});
    // The false marks this as an interim result. It must leave no trace in the results, or
    // half-recognised words would be read as plants.
    recognizer.hear(u"drei Apfel"_qs, false);
    recognizer.hear(u"  drei Äpfel, Haselnuss \n"_qs);
    // A final result of nothing but spaces is still handed on, as an empty string. The results
    // therefore hold two entries, and a receiver has to cope with empty text.
    recognizer.hear(u"   "_qs);
    recognizer.fail(u"error_no_match"_qs);
    EXPECT_EQ(results, (QStringList{u"drei Äpfel, Haselnuss"_qs, QString()}));
    EXPECT_EQ(errors, QStringList{u"error_no_match"_qs});
    EXPECT_EQ(statuses, QStringList{u"listening"_qs});
}

TEST(SpeechHelperTest, StopsOnlyWhileListening)
{
    ScriptedSpeechRecognizer recognizer;
    SpeechHelper helper(recognizer);
    // Stopping is allowed in every state, even before initialisation, but reaches the recogniser
    // only while it listens. Of the four stops in this test, just the first one after the start is
    // passed on.
    helper.stopListening();
    EXPECT_EQ(recognizer.stopCalls, 0);

    ASSERT_TRUE(awaitTask(helper.initialize({}, {})));
    helper.stopListening();
    EXPECT_EQ(recognizer.stopCalls, 0);

    helper.startListening(u"en"_qs, {});
    EXPECT_EQ(recognizer.listenedLocales, QStringList{u"en_en"_qs});
    helper.stopListening();
    helper.stopListening();
    EXPECT_EQ(recognizer.stopCalls, 1);
    EXPECT_FALSE(recognizer.isListening());
}

TEST(SpeechHelperTest, TheDesktopRecognizerSaysSpeechIsUnavailable)
{
    services::UnavailableSpeechRecognizer recognizer;
    SpeechHelper helper(recognizer);
    // With this recogniser the initialisation yields false instead of throwing; the exception
    // comes only when listening is started anyway.
    EXPECT_FALSE(awaitTask(helper.initialize({}, {})));
    EXPECT_THROW(helper.startListening(u"de"_qs, {}), SpeechNotInitializedError);
}

} // namespace
} // namespace hortana::test
