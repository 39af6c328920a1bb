// The card of a client's own app account against the local cloud: linking a user found by
// the trimmed e-mail (nothing for an empty field, a message for no match and for a failed
// search), the preview of the linked profile, a first message to that user that ends on
// the conversation, unlinking after asking, and a link whose profile cannot be read.
#include "ui_cloud/clients/client_records_scene.h"

#include "presentation/core/direct_messages.h"

#include <QUuid>

using hortana::presentation::DirectMessages;
using hortana::test::UiHarness;

namespace {

// Two backends are at work here. Searching, linking and the profile go through the scene's records
// backend to the local cloud, while direct messages are replaced by functions that only note what
// was sent and which conversation was opened. openCard takes the link as an argument, searchFor
// needs the connect dialog to be open, and the results are read from the card's model, from the
// items' texts and from the clients row.
class LinkedAppUserCloudTest : public hortana::test::ClientRecordsScene
{
protected:
    void SetUp() override
    {
        ClientRecordsScene::SetUp();
        DirectMessages::Backend messages;
        // The id is copied into the function, whereas the two below capture the fixture to fill
        // its lists.
        messages.userId = [id = m_user.id] { return id; };
        messages.send = [this](QString, QString text, QString receiverId, QVariantMap) {
            // Receiver and text are kept in one string, so a single comparison checks both.
            m_sent.append(receiverId + u": "_qs + text);
            // The coroutine lambda captures nothing, so nothing it needs is lost when the
            // temporary lambda is destroyed. Its task finishes at once, as if the message had been
            // sent.
            return []() -> QCoro::Task<> { co_return; }();
        };
        messages.open = [this](const QVariantMap &route) { m_opened.append(route); };
        DirectMessages::install(messages);
    }
    void TearDown() override
    {
        // The functions above write into this fixture, so they are removed before it is destroyed.
        DirectMessages::install(std::nullopt);
        ClientRecordsScene::TearDown();
    }
    // An empty `linked` stands for a client without a link. The value is passed straight to the
    // card and need not match the clients row, which lets a test show a link that was never
    // stored.
    bool openCard(const QString &clientId, const QString &linked)
    {
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"LinkedAppUserSection"_qs,
                         {{u"clientId"_qs, clientId}, {u"initialLinkedUserId"_qs, linked}}, {760, 420})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return UiHarness::waitFor([&] { return !model()->property("loadingProfile").toBool(); });
    }
    QObject *model() const { return ui.item(u"linkedAppUserSection"_qs)->property("model").value<QObject *>(); }
    void searchFor(const QString &typed)
    {
        QQuickItem *field = find(u"connectAppUserEmail"_qs);
        // Emptied first, so each search runs on its own text alone and not on what the search
        // before left behind.
        field->setProperty("text", QString());
        if (!typed.isEmpty()) {
            ASSERT_TRUE(ui.type(field, typed));
        }
        ASSERT_TRUE(ui.click(find(u"connectAppUserSearch"_qs)));
    }
    QString text(const char *name) const { return find(QString::fromLatin1(name))->property("text").toString(); }

    QStringList m_sent;
    QList<QVariantMap> m_opened;
};

} // namespace

TEST_F(LinkedAppUserCloudTest, AUserFoundByEmailIsLinkedMessagedAndUnlinked)
{
    // A second client signs in on its own, so the user to be linked is not the consultant who is
    // signed in as m_user.
    const auto annaCloud = CloudClientTest::client();
    const hortana::test::TestUser anna = signedInUser(*annaCloud, u"linked-anna"_qs);
    // Part of a fresh tag makes the nickname this run's own, so the preview check cannot match
    // another user by chance.
    const QString nickname = u"Anni"_qs + freshTag().right(8);
    sql(u"UPDATE users SET nickname = '%1', first_name = 'Anna', last_name = 'Berg' WHERE id = '%2'"_qs.arg(nickname, anna.id));
    const QString clientId = clientNamed(u"Anna Berg"_qs);
    ASSERT_TRUE(openCard(clientId, QString()));
    EXPECT_TRUE(find(u"linkedUserHint"_qs)->isVisible());
    ui.screenshot(u"linked_app_user_unlinked"_qs);

    ASSERT_TRUE(ui.click(u"linkedUserConnect"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"connectAppUserDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // An empty field searches nothing.
    searchFor(QString());
    EXPECT_FALSE(find(u"connectAppUserError"_qs)->isVisible());
    // The fresh tag makes it an address that no account has.
    searchFor(u"nobody-%1@example.org"_qs.arg(freshTag()));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"connectAppUserError"_qs)->isVisible(); }));
    EXPECT_EQ(text("connectAppUserError"), u"No app user with this e-mail address"_qs);
    // Without a found user there is nobody to link, so the button stays disabled.
    EXPECT_FALSE(find(u"connectAppUserConfirm"_qs)->isEnabled());
    // Upper case with a blank on each side: the search has to trim the text and ignore its case to
    // find the account.
    searchFor(u" "_qs + anna.email.toUpper() + u" "_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"connectAppUserFound"_qs)->isVisible(); }));
    // The message of the failed try before must be gone once a user is found.
    EXPECT_FALSE(find(u"connectAppUserError"_qs)->isVisible());
    ui.screenshot(u"linked_app_user_connect_dialog"_qs);
    ASSERT_TRUE(ui.click(find(u"connectAppUserConfirm"_qs)));
    EXPECT_TRUE(snackShown(u"App account linked"_qs));
    // The preview needs the linked profile, so the test waits for it before reading the title and
    // subtitle.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasProfile").toBool(); }));
    EXPECT_EQ(sqlValue(u"SELECT linked_user_id FROM clients WHERE id = '%1'"_qs.arg(clientId)), anna.id);
    // The nickname serves as the title, with first and last name below it.
    EXPECT_EQ(model()->property("previewTitle").toString(), nickname);
    EXPECT_EQ(model()->property("previewSubtitle").toString(), u"Anna Berg"_qs);
    ui.screenshot(u"linked_app_user_linked"_qs);

    // The first message goes to the linked user and ends on the conversation.
    ASSERT_TRUE(ui.click(u"linkedUserMessage"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"genericMessageSheet"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"genericMessageSheet"_qs)->property("targetName").toString(), nickname);
    ASSERT_TRUE(ui.type(find(u"messageInput"_qs), u"Hallo Anna"_qs));
    ASSERT_TRUE(ui.click(find(u"messageSend"_qs)));
    // Opening the conversation is the last step, so once it is noted the sent message can be
    // checked without another wait.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_opened.size() == 1; }));
    EXPECT_EQ(m_sent, QStringList{anna.id + u": Hallo Anna"_qs});
    // Lets the message sheet finish closing before a button on the card below is clicked.
    ASSERT_TRUE(ui.settlePopups());

    ASSERT_TRUE(ui.click(u"linkedUserDisconnect"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"disconnectAppUserDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(find(u"disconnectAppUserConfirm"_qs)));
    EXPECT_TRUE(snackShown(u"App account unlinked"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"linkedUserHint"_qs)->isVisible(); }));
    // Unlinking empties the column and keeps the client's row.
    EXPECT_EQ(sqlValue(u"SELECT linked_user_id IS NULL FROM clients WHERE id = '%1'"_qs.arg(clientId)), u"t"_qs);
}

TEST_F(LinkedAppUserCloudTest, ALinkWithoutAReadableProfileShowsTheShortIdAndAFailedSearchSaysSo)
{
    const QString clientId = clientNamed(u"Anna"_qs);
    // A random id belongs to no user, so there is no profile to read. Without braces its first
    // eight characters are the group before the first hyphen: 1b4e28ba-2fa1-… is shown as
    // 1b4e28ba.
    const QString missing = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(openCard(clientId, missing));
    // A general title stands in for the name that could not be read.
    EXPECT_EQ(text("linkedUserTitle"), u"App user"_qs);
    EXPECT_EQ(text("linkedUserSubtitle"), missing.left(8));
    ui.screenshot(u"linked_app_user_without_profile"_qs);

    // Only the cloud is set, as the search needs nothing else from this backend. Its address is a
    // local port where no cloud is expected to answer, so the request itself fails. The base
    // TearDown removes this backend like the first one.
    hortana::presentation::ClientRecordsBackend unreachable;
    const hortana::infrastructure::CloudConfig config{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
    unreachable.cloud = std::make_shared<hortana::infrastructure::SupabaseCloudService>(
        config, std::make_unique<hortana::infrastructure::MemorySessionStore>());
    hortana::presentation::ClientRecordsBackend::install(unreachable);
    // Opened without a link this time, because connecting is offered on an unlinked card and no
    // profile has to be loaded from the unreachable cloud.
    ASSERT_TRUE(openCard(clientId, QString()));
    ASSERT_TRUE(ui.click(u"linkedUserConnect"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"connectAppUserDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    searchFor(u"anna@example.org"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"connectAppUserError"_qs)->isVisible(); }));
    // Not the text for an unknown address: a search that could not run must not claim that there
    // is no such user.
    EXPECT_EQ(text("connectAppUserError"), u"The search failed"_qs);
}
