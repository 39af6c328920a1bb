// The administrators' user overview against the local cloud: the server's order of the
// chosen column and its reversal, the search over mail and names, the chart of the shown
// users, the event-log entry only for users who allowed it, the log's newest 50 events, and
// the card's message sheet and stored profile of the card's own user.
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/admin/admin_cloud.h"
#include "presentation/admin/admin_users_model.h"
#include "presentation/core/direct_messages.h"
#include "presentation/profile/user_information.h"
#include "support/ui_harness.h"

#include <QAbstractItemModel>
#include <QQuickItem>

using namespace hortana;
using presentation::AdminUsersModel;
using presentation::DirectMessages;
using presentation::UserInformationText;
using test::UiHarness;

namespace {

// The overview reads the real cloud, and so do the stored profiles; only the sending of messages
// is replaced by a recorder. As other users share the cloud, a test narrows the list with
// search(tag) before it expects exact rows or picks a card by name.
class AdminPageCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        cloud = client();
        const test::TestUser admin = signedInUser(*cloud, u"overview-admin"_qs);
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.id));
        // Every user of the shared cloud is in the overview; the tag finds this test's.
        tag = u"ovw"_qs + freshTag().toLower().remove(u'-');
        std::shared_ptr<infrastructure::CloudService> shared = cloud;
        // The provider keeps a shared pointer of its own, so the client lives as long as it is
        // installed.
        presentation::installAdminCloud([shared] { return shared; });
        DirectMessages::Backend messages;
        // The id is copied into the lambda, as admin is a local that ends with SetUp.
        messages.userId = [id = admin.id] { return id; };
        // Records the call and leaves out the first argument, which no test looks at. It captures
        // the fixture, so TearDown must uninstall it before the fixture goes.
        messages.send = [this](QString, QString text, QString receiverId, QVariantMap linked) {
            sent.append(Sent{receiverId, text, linked});
            // A coroutine called on the spot that finishes at once, so the sheet sees a send that
            // succeeded. It captures nothing, so nothing can dangle once the temporary lambda is
            // gone.
            return []() -> QCoro::Task<> { co_return; }();
        };
        messages.open = [](const QVariantMap &) {};
        DirectMessages::install(messages);
        auto users = std::make_shared<infrastructure::UserRepositorySupabaseImpl>(*cloud);
        // The lambda's body does not use shared; it is captured because the repository was built
        // on that client, which must live as long as the repository.
        UserInformationText::install([shared, users](QString id) { return users->getUserInformation(std::move(id)); });
    }
    void TearDown() override
    {
        presentation::installAdminCloud(std::nullopt);
        DirectMessages::install(std::nullopt);
        UserInformationText::install(std::nullopt);
    }

    // A user of this test with a last activity `hoursAgo` hours back and these figures.
    QString user(const QString &name, int hoursAgo, int mossbits, bool logging)
    {
        // Each user signs in on a client of its own, which leaves the administrator's session in
        // cloud untouched.
        auto other = client();
        const test::TestUser made = signedInUser(*other, u"overview-"_qs + name.toLower());
        // The first arg call fills %1 and %2 together, and each later one fills the lowest marker
        // left, so their order must follow the numbers. Amsel with 30 mossbits gets the nickname
        // Amsel- plus the tag, and a usage_time of 90.
        sql(u"UPDATE users SET first_name = '%1', last_name = '%2', nickname = '%2-%1', mossbits = %3, "
            "allow_personal_logging = %4, last_seen = now() - interval '%5 hours', usage_time = %6, "
            "device_info = '{\"on\":\"Linux\"}' WHERE id = '%7'"_qs
                .arg(tag, name)
                .arg(mossbits)
                .arg(logging ? u"true"_qs : u"false"_qs)
                .arg(hoursAgo)
                .arg(mossbits * 3)
                .arg(made.id));
        return made.id;
    }

    // Null until a page with the model is loaded. loaded() and shownNames() allow for that, while
    // the tests' own calls rely on an earlier wait.
    QAbstractItemModel *model() const
    {
        return qobject_cast<QAbstractItemModel *>(ui.object(u"adminUsersModel"_qs));
    }
    bool loaded() const { return model() && !model()->property("loading").toBool(); }
    // The last names of the shown users, in the shown order.
    QStringList shownNames() const
    {
        QStringList names;
        QAbstractItemModel *users = model();
        // The nickname is cut at its first hyphen, so Amsel- plus the tag gives Amsel. A missing
        // model gives an empty list.
        for (int row = 0; users && row < users->rowCount(); ++row)
            names << users->index(row, 0).data(AdminUsersModel::NicknameRole).toString().section(u'-', 0, 0);
        return names;
    }
    void search(const QString &text)
    {
        ASSERT_TRUE(ui.click(u"adminSearchButton"_qs));
        ASSERT_TRUE(ui.type(ui.item(u"adminSearchField"_qs), text));
    }
    void closeSearch() { ASSERT_TRUE(ui.click(u"adminSearchClose"_qs)); }
    // Choosing the current column again reverses it, so two calls with the same name do not give
    // the same order. The menu has to be settled before the page is used further.
    void sortBy(const QString &column)
    {
        ASSERT_TRUE(ui.click(u"adminSortButton"_qs));
        ASSERT_TRUE(ui.waitForPopup(u"adminSortMenu"_qs));
        ASSERT_TRUE(ui.click(u"adminSort_"_qs + column));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(UiHarness::waitFor([this] { return loaded(); }));
    }
    // The hyphen in the comparison makes the whole name match and not just its beginning. Only
    // cards that exist as items are found, so null can also mean that the card has not been
    // created yet.
    QQuickItem *cardOf(const QString &name) const
    {
        for (QQuickItem *card : ui.items(u"adminUserCard"_qs)) {
            QQuickItem *nickname = UiHarness::visualChild(card, u"adminUserNickname"_qs);
            if (nickname && nickname->property("text").toString().startsWith(name + u"-"_qs))
                return card;
        }
        return nullptr;
    }

    struct Sent
    {
        QString receiverId;
        QString text;
        QVariantMap linked;
    };

    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    QString tag;
    QList<Sent> sent;
    // Declared last and so destroyed first: the page goes while the client and the recorded
    // messages still exist.
    UiHarness ui;
};

} // namespace

TEST_F(AdminPageCloudTest, ColumnsSortOnTheServerAndTheSearchNarrowsTheList)
{
    user(u"Amsel"_qs, 1, 30, true);
    user(u"Birke"_qs, 30, 700, false);
    user(u"Clematis"_qs, 200, 4, false);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminPage"_qs, {}, {900, 900})) << ui.errors().join(u'\n').toStdString();
    // The three users above and the administrator make at least four; the shared cloud may hold
    // more.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model() && model()->rowCount() >= 4; }));

    // The tag is stored in lower case, so finding it in upper case shows that the search ignores
    // case.
    search(tag.toUpper());
    ASSERT_TRUE(UiHarness::waitFor([this] { return model()->rowCount() == 3; })) << model()->rowCount();
    EXPECT_EQ(shownNames(), (QStringList{u"Amsel"_qs, u"Birke"_qs, u"Clematis"_qs})) << "last seen, newest first";
    // Seen 1 hour, 30 hours and 200 hours ago: today, yesterday, 5–10 days.
    QList<int> counts;
    for (const QVariant &bucket : model()->property("buckets").toList())
        counts << bucket.toMap().value(u"count"_qs).toInt();
    // The 200 hours are 8.3 days and so fall into the fourth bucket. The counts add up to 3: the
    // chart covers the found users, not the whole cloud.
    EXPECT_EQ(counts, (QList<int>{1, 1, 0, 1, 0, 0, 0}));
    // One user of the three shown is 33.3%.
    EXPECT_EQ(model()->property("buckets").toList()[0].toMap().value(u"barLabel"_qs).toString(), u"1U\n 33.3%"_qs);
    ASSERT_TRUE(ui.waitForItem(u"adminUserCard"_qs));
    ui.screenshot(u"admin/users_overview"_qs);

    // Both cards must exist before their children are read through plain pointers below.
    ASSERT_TRUE(cardOf(u"Amsel"_qs) && cardOf(u"Birke"_qs));
    // Amsel was made with personal logging allowed and Birke without, and the entry's visibility
    // follows that.
    EXPECT_TRUE(UiHarness::visualChild(cardOf(u"Amsel"_qs), u"adminUserLogs"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(cardOf(u"Birke"_qs), u"adminUserLogs"_qs)->isVisible());
    // The stored device_info has the key in lower case, and the card shows it with a capital
    // letter.
    EXPECT_EQ(UiHarness::visualChild(cardOf(u"Birke"_qs), u"adminUserDevice"_qs)->property("text").toString(),
              u"On: Linux"_qs);

    closeSearch();
    ASSERT_TRUE(UiHarness::waitFor([this] { return model()->rowCount() >= 4; })) << "leaving the search shows all";

    sortBy(u"mossbits"_qs);
    EXPECT_FALSE(model()->property("ascending").toBool()) << "another column starts descending";
    search(tag);
    ASSERT_TRUE(UiHarness::waitFor([this] { return model()->rowCount() == 3; }));
    // By mossbits that is 700, 30 and 4. The sort was chosen before the search, so the search has
    // to keep it.
    EXPECT_EQ(shownNames(), (QStringList{u"Birke"_qs, u"Amsel"_qs, u"Clematis"_qs}));
    closeSearch();

    sortBy(u"mossbits"_qs);
    EXPECT_TRUE(model()->property("ascending").toBool()) << "the current column again flips the order";
    search(tag);
    ASSERT_TRUE(UiHarness::waitFor([this] { return model()->rowCount() == 3; }));
    // The same three figures upwards: 4, 30, 700.
    EXPECT_EQ(shownNames(), (QStringList{u"Clematis"_qs, u"Amsel"_qs, u"Birke"_qs}));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AdminPageCloudTest, TheEventLogShowsTheNewestFiftyEvents)
{
    // Logging is allowed here because the card otherwise does not show the entry that opens the
    // log.
    const QString id = user(u"Dost"_qs, 2, 10, true);
    // 55 screen views a minute apart, the newest one a logged error.
    sql(u"INSERT INTO user_events (user_id, event, screen, seconds, metadata, created_at) "
        "SELECT '%1', CASE WHEN i = 55 THEN 'log_error' ELSE 'screen_view' END, 'screen' || i, 3, "
        "jsonb_build_object('n', i), timestamptz '2026-01-01 10:00:00+00' + i * interval '1 minute' "
        "FROM generate_series(1, 55) AS i"_qs.arg(id));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminPage"_qs, {}, {1000, 800}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return loaded() && model()->rowCount() > 0; }));
    search(tag);
    // A row in the model does not mean its card is there yet, so the wait asks for both.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model()->rowCount() == 1 && cardOf(u"Dost"_qs); }));

    ASSERT_TRUE(ui.click(UiHarness::visualChild(cardOf(u"Dost"_qs), u"adminUserLogs"_qs)));
    ASSERT_TRUE(ui.waitForPopup(u"adminLogsDialog"_qs));
    QObject *logs = ui.object(u"userLogsModel"_qs);
    ASSERT_TRUE(logs);
    // The rows arrive after the dialog has opened. Of the 55 events seeded exactly 50 may come.
    ASSERT_TRUE(UiHarness::waitFor([logs] { return logs->property("rows").toList().size() == 50; }))
        << logs->property("rows").toList().size();
    const QVariantList rows = logs->property("rows").toList();
    const QVariantMap newest = rows.first().toMap();
    EXPECT_EQ(newest.value(u"event"_qs).toString(), u"log_error"_qs);
    EXPECT_EQ(newest.value(u"style"_qs).toString(), u"error"_qs);
    // The row with i = 55 has the screen name screen55 and 3 seconds, which the model joins into
    // one text.
    EXPECT_EQ(newest.value(u"screen"_qs).toString(), u"screen55 (3 s)"_qs);
    EXPECT_EQ(newest.value(u"metadata"_qs).toString(), uR"({"n":55})"_qs);
    // 55 minutes after 10:00 UTC is 10:55. Only the start is compared, which leaves the rest of
    // the time format open.
    EXPECT_TRUE(newest.value(u"date"_qs).toString().startsWith(u"2026-01-01T10:55:00"_qs))
        << newest.value(u"date"_qs).toString().toStdString();
    // Counting down from 55, the fiftieth row is i = 6, so 1 to 5 are missing.
    EXPECT_EQ(rows.last().toMap().value(u"screen"_qs).toString(), u"screen6 (3 s)"_qs) << "the five oldest are left out";
    EXPECT_EQ(rows.last().toMap().value(u"style"_qs).toString(), u"plain"_qs);
    ui.screenshot(u"admin/user_logs"_qs);
}

TEST_F(AdminPageCloudTest, TheCardMessagesItsOwnUserAndShowsThatUsersStoredProfile)
{
    user(u"Eibe"_qs, 3, 5, false);
    // Seen four hours ago against Eibe's three, so this user comes second in the order by last
    // activity.
    const QString fichte = user(u"Fichte"_qs, 4, 6, false);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminPage"_qs, {}, {900, 900}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return loaded() && model()->rowCount() > 0; }));
    search(tag);
    ASSERT_TRUE(UiHarness::waitFor([this] { return cardOf(u"Eibe"_qs) && cardOf(u"Fichte"_qs); }));

    // The second card, so a sheet bound to the first or to the list would show.
    ASSERT_TRUE(ui.click(UiHarness::visualChild(cardOf(u"Fichte"_qs), u"adminUserMessage"_qs)));
    ASSERT_TRUE(ui.waitForPopup(u"genericMessageSheet"_qs));
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *input = ui.item(u"messageInput"_qs);
    ASSERT_TRUE(input);
    // Pressed while the input is still empty.
    ASSERT_TRUE(ui.click(u"messageSend"_qs));
    EXPECT_TRUE(sent.isEmpty()) << "an empty text sends nothing";
    EXPECT_TRUE(ui.openPopup(u"genericMessageSheet"_qs)) << "and the sheet stays open";

    ASSERT_TRUE(ui.type(input, u"Hallo aus dem Admin-Board"_qs));
    ui.screenshot(u"admin/user_message_sheet"_qs);
    ASSERT_TRUE(ui.click(u"messageSend"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !sent.isEmpty(); }));
    // Exactly one: neither the empty attempt nor a repeated send may have left a second record.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].receiverId, fichte);
    EXPECT_EQ(sent[0].text, u"Hallo aus dem Admin-Board"_qs);
    EXPECT_EQ(sent[0].linked, (QVariantMap{{u"type"_qs, u"admin_contact"_qs}}));
    // The sheet closes by itself after the send, and it must be gone before the card beneath can
    // be clicked.
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.openPopup(u"genericMessageSheet"_qs) == nullptr; }));
    ASSERT_TRUE(ui.settlePopups());

    ASSERT_TRUE(ui.click(UiHarness::visualChild(cardOf(u"Fichte"_qs), u"adminUserAvatar"_qs)));
    ASSERT_TRUE(ui.waitForPopup(u"adminProfileDialog"_qs));
    QQuickItem *lines = nullptr;
    // The item is looked up again on each try, since it may appear only once the profile has been
    // fetched. The pointer found last is used below.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        lines = ui.item(u"userInformationLines"_qs);
        return lines && lines->isVisible();
    }));
    // Split into lines, so each check matches a whole line: mossbits: 6 would not be found in
    // mossbits: 60.
    const QStringList shown = lines->property("text").toString().split(u'\n');
    // The id settles that the profile is that of the clicked card and not Eibe's.
    EXPECT_TRUE(shown.contains(u"id: "_qs + fichte)) << lines->property("text").toString().toStdString();
    EXPECT_TRUE(shown.contains(u"nickname: Fichte-"_qs + tag));
    EXPECT_TRUE(shown.contains(u"mossbits: 6"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"admin/user_profile_dialog"_qs);
    ASSERT_TRUE(ui.click(u"adminProfileClose"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.openPopup(u"adminProfileDialog"_qs) == nullptr; }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
