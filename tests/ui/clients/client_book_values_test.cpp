// The client book's own rules as tables: the search over names, a card's two subtitle
// forms, and the names a linked app user is shown and written to by.
#include "app/i18n/locale_format.h"
#include "presentation/clients/client_book_model.h"
#include "presentation/clients/client_book_values.h"
#include "presentation/clients/linked_app_user_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::LinkedUserPreview;

namespace {

domain::Client clientWith(QList<qint64> gardens)
{
    domain::Client client;
    client.id = u"c"_qs;
    client.userId = u"u"_qs;
    client.clientName = u"Anna"_qs;
    client.clientGardens = std::move(gardens);
    // Half an hour before midnight UTC: in a zone ahead of UTC this is already the 15th, so the
    // expected 14.3.2026 shows that the stored day is not shifted to local time.
    client.createdAt = QDateTime(QDate(2026, 3, 14), QTime(23, 30), QTimeZone::utc());
    return client;
}

domain::Garden gardenOf(qint64 id, const QString &name)
{
    return domain::Garden::fromMap(nlohmann::ordered_json{{"id", id}, {"name", name.toStdString()}});
}

// The locale is static state that outlives a test, so it is set before and given up after. The
// day.month.year form in the subtitles depends on it.
class ClientBookValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app::LocaleFormat::useLocale(u"de_DE"_qs);
    }
    void TearDown() override
    {
        app::LocaleFormat::useLocale({});
    }
};

} // namespace

TEST_F(ClientBookValuesTest, TheSearchMatchesTheNameOnlyInAnyCase)
{
    struct Case
    {
        QString name;
        QString search;
        bool shown;
    };
    // Blanks around the search are ignored, the match may sit anywhere in the name, and ü equals
    // Ü. A blank search shows everyone. A mail address finds nobody here, since only the name is
    // passed in.
    const Case cases[] = {
        {u"Schlossgarten"_qs, u" schloss "_qs, true}, {u"ALTES SCHLOSS"_qs, u"schloss"_qs, true},
        {u"Müllerhof"_qs, u"MÜLLER"_qs, true},       {u"Anna"_qs, u"   "_qs, true},
        {u"Anna"_qs, u""_qs, true},                  {u"Anna"_qs, u"anna@example.org"_qs, false},
        {u"Berta"_qs, u"schloss"_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.name + u" / "_qs + c.search).toStdString());
        EXPECT_EQ(presentation::ClientBookModel::matches(c.name, c.search), c.shown);
    }
}

TEST_F(ClientBookValuesTest, ACardsSubtitleNamesTheGardensOrZeroAndTheDayAsRead)
{
    const QList<domain::Garden> gardens{gardenOf(1, u"Hanggarten"_qs), gardenOf(2, u"Obstwiese"_qs)};
    struct Case
    {
        QList<qint64> ids;
        QString subtitle;
    };
    // The names follow the order of the client's ids, not that of the garden list. Each is
    // followed by a comma and a space, the last one too; an id without a garden gives a dash, and
    // a repeated id repeats the name.
    const Case cases[] = {
        {{}, u"Gärten: 0 \nErstellt: 14.3.2026"_qs},
        {{2, 1}, u"Gärten: Obstwiese, Hanggarten, \nErstellt: 14.3.2026"_qs},
        {{7, 8}, u"Gärten: -, -, \nErstellt: 14.3.2026"_qs},
        {{1, 1}, u"Gärten: Hanggarten, Hanggarten, \nErstellt: 14.3.2026"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subtitle.toStdString());
        EXPECT_EQ(presentation::clientCardSubtitle(clientWith(c.ids), gardens, u"Gärten"_qs, u"Erstellt"_qs), c.subtitle);
    }
}

TEST_F(ClientBookValuesTest, ALinkedUsersPreviewAndMessageName)
{
    struct Case
    {
        const char *label;
        QVariantMap row;
        LinkedUserPreview preview;
        QString messageName;
    };
    const QVariantMap none;
    // The two results treat a nickname differently. The preview skips a blank one and moves the
    // full name up to first place. The message name takes it as it stands, even blank or empty,
    // and falls back to the full name only when it is null or absent. A blank first name leaves no
    // leading space before Berg.
    const Case cases[] = {
        {"nickname and names", {{u"nickname"_qs, u"Anni"_qs}, {u"first_name"_qs, u"Anna"_qs}, {u"last_name"_qs, u"Berg"_qs}},
         {u"Anni"_qs, u"Anna Berg"_qs}, u"Anni"_qs},
        {"names only", {{u"first_name"_qs, u"Anna"_qs}, {u"last_name"_qs, u"Berg"_qs}}, {u"Anna Berg"_qs, u""_qs},
         u"Anna Berg"_qs},
        {"last name only", {{u"last_name"_qs, u"Berg"_qs}, {u"first_name"_qs, u"  "_qs}}, {u"Berg"_qs, u""_qs}, u"Berg"_qs},
        {"neither", {{u"id"_qs, u"x"_qs}}, {u""_qs, u""_qs}, u""_qs},
        {"nickname of blanks", {{u"nickname"_qs, u"   "_qs}, {u"first_name"_qs, u"Anna"_qs}}, {u"Anna"_qs, u""_qs},
         u"   "_qs},
        {"empty nickname", {{u"nickname"_qs, u""_qs}, {u"first_name"_qs, u"Anna"_qs}}, {u"Anna"_qs, u""_qs}, u""_qs},
        {"nickname null", {{u"nickname"_qs, QVariant::fromValue(nullptr)}, {u"first_name"_qs, u"Anna"_qs}},
         {u"Anna"_qs, u""_qs}, u"Anna"_qs},
        {"no profile", none, {u""_qs, u""_qs}, u""_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(presentation::linkedUserPreview(c.row), c.preview);
        EXPECT_EQ(presentation::linkedUserMessageName(c.row), c.messageName);
    }
}
