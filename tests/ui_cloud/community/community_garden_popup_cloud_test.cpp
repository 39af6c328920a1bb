// A community garden card's tap and the garden's popup against the local cloud: one view
// counted and the popup opened with the whole garden; a garden that does not load, or
// loads too late, closes the progress dialog and opens nothing, and while it shows a second
// card cannot be tapped; the popup's layer groups, owner line and contact button; and the
// first message to the owner with the garden attached, never to oneself.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/community/community_garden_opening.h"
#include "presentation/community/community_garden_popup_model.h"
#include "presentation/community/community_garden_values.h"
#include "presentation/core/direct_messages.h"
#include "support/captured_logs.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QTimer>
#include <QUuid>

using hortana::domain::GardenPlant;
using hortana::domain::PublicGardenWithUser;
using hortana::infrastructure::PublicGardenRepositoryImpl;
using hortana::presentation::CommunityGardenOpening;
using hortana::presentation::CommunityGardenPopupModel;
using hortana::presentation::DirectMessages;
using hortana::test::awaitTask;
using hortana::test::FakeScheduler;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Builds an SQL string literal: every single quote is doubled before the outer pair goes on, so
// O'Neil becomes 'O''Neil'. The text is copied first because replace() changes the string it is
// called on.
QString sqlText(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// What the fake send keeps of a message: who gets it and what is attached. The first two strings
// passed to send are dropped, so tests can check nothing about them.
struct Sent
{
    QString receiverId;
    QVariantMap linked;
};

} // namespace

// Each test talks to the real local cloud as the viewer. Only the clock, the lookup of full plants
// and the sending of messages are replaced, through the static install() calls in SetUp.
class CommunityGardenPopupCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        // release() ends the unique ownership so that the shared pointer is the sole owner. The
        // sources built from it and the tests then share one client, signed in as the viewer.
        m_cloud = std::shared_ptr<hortana::infrastructure::SupabaseCloudService>(client().release());
        m_viewer = signedInUser(*m_cloud, u"popup-viewer"_qs);
        // Kept as a member because the tests move the opening's timeout forward by hand with
        // advance().
        m_scheduler = std::make_shared<FakeScheduler>();
        CommunityGardenOpening::install(CommunityGardenOpening::cloudSources(m_cloud), m_scheduler);
        // The local catalogue has none of these plants: the full plants are the light ones.
        CommunityGardenPopupModel::Sources popup = CommunityGardenPopupModel::cloudSources(nullptr, m_cloud);
        // The list is a by-value parameter, so it lives in the coroutine itself and can be
        // returned unchanged without a lookup.
        popup.fullPlants = [](QList<GardenPlant> light) -> QCoro::Task<QList<GardenPlant>> { co_return light; };
        CommunityGardenPopupModel::install(popup);
        DirectMessages::Backend messages;
        // The id is copied into the lambda, so the answer does not depend on the fixture's
        // members.
        messages.userId = [id = m_viewer.id] { return id; };
        // This lambda holds the fixture's address and appends to m_sent, so it must not stay
        // installed longer than the fixture lives.
        messages.send = [this](QString, QString, QString receiverId, QVariantMap linked) {
            m_sent.append(Sent{receiverId, linked});
            // A coroutine with nothing to await, called on the spot to produce the task that send
            // has to return. It captures nothing, so it does not matter that the lambda object is
            // gone at the end of the statement.
            return []() -> QCoro::Task<> { co_return; }();
        };
        messages.open = [](const QVariantMap &) {};
        DirectMessages::install(messages);
    }
    // Takes back all three installs. The next test starts without them, and the send lambda
    // pointing at this fixture goes with them.
    void TearDown() override
    {
        CommunityGardenOpening::install(std::nullopt);
        CommunityGardenPopupModel::install(std::nullopt);
        DirectMessages::install(std::nullopt);
    }

    // A public garden of a new owner with `nickname`, without postal code, with a vision and
    // plants on the layers W, A and B, one of them stored as dead and one in a pot.
    qint64 seededGarden(const QString &nickname)
    {
        // The owner signs in on a separate client, so m_cloud stays signed in as the viewer and
        // the garden belongs to someone else.
        const auto owner = client();
        m_owner = signedInUser(*owner, u"popup-owner"_qs);
        sql(u"UPDATE users SET nickname = %1 WHERE id = '%2'"_qs.arg(sqlText(nickname), m_owner.id));
        // RETURNING id hands back the new row's key as text, which is turned into a number for the
        // later inserts and the checks.
        const qint64 id = sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility, show_owner, "
                                   "public_description) VALUES ('%1', 'Waldgarten %2', 'public2_vision', true, "
                                   "'Ein Garten am Bach') RETURNING id"_qs.arg(m_owner.id, freshTag()))
                              .toLongLong();
        // The id is a number, so it goes in with its own arg() call; the form that fills several
        // places at once takes strings only.
        sql(u"INSERT INTO garden_vision (user_id, garden_id, vision, weight_sales) VALUES ('%1', %2, 'Essbarer Wald', 4)"_qs
                .arg(m_owner.id)
                .arg(id));
        // One plant row is enough: all four garden plants below refer to it and differ only in
        // layer and status.
        const qint64 plant = sqlValue(u"INSERT INTO plants (name_latin, read_permission) VALUES ('Malus %1', 'TEST') "
                                      "RETURNING id"_qs.arg(freshTag()))
                                 .toLongLong();
        // The layers go in as W, A, B, A, which is not key order. A model that kept the insertion
        // order would therefore fail the check for A, B, W, and the second A gives that group two
        // rows.
        for (const auto &[layer, status] : {std::pair{u"W"_qs, u"planted"_qs}, {u"A"_qs, u"dead"_qs},
                                            {u"B"_qs, u"inpot"_qs}, {u"A"_qs, u"planted"_qs}})
            sql(u"INSERT INTO \"gardenPlants\" (garden_id, plant_id, layer, plant_status) VALUES (%1, %2, '%3', '%4')"_qs
                    .arg(id)
                    .arg(plant)
                    .arg(layer, status));
        return id;
    }

    // Reads the garden through the viewer's client and turns it into the values a card is given. A
    // garden that is not found gives an empty map.
    QVariantMap cardValues(qint64 id)
    {
        PublicGardenRepositoryImpl gardens(*m_cloud);
        const std::optional<PublicGardenWithUser> row = awaitTask(gardens.getPublicGardenById(id));
        return row ? hortana::presentation::communityGardenCardValues(*row) : QVariantMap{};
    }
    // Nicknames are unique across the whole cloud.
    static QString uniquePart(int length) { return QUuid::createUuid().toString(QUuid::Id128).left(length); }
    // Reads the counter directly from the table, as text; callers convert it before they calculate
    // with it.
    QString views(qint64 id) { return sqlValue(u"SELECT views_count FROM gardens WHERE id = %1"_qs.arg(id)); }
    // Gives null when there is no such item, which the tests also use to check that something is
    // absent. Where the result is used directly, the item has to exist.
    QQuickItem *find(const UiHarness &ui, const char *name) const { return statsui::findItem(ui, QString::fromLatin1(name)); }

    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_viewer;
    hortana::test::TestUser m_owner;
    std::shared_ptr<FakeScheduler> m_scheduler;
    // Filled by the send lambda from SetUp, in the order of sending.
    QList<Sent> m_sent;
    // 3 + 12 = 15 characters, one fewer than the nickname for which the contact button falls back
    // to "User", so with this one the button shows the name itself. Each test has its own fixture
    // object and so its own nickname.
    const QString m_ida = u"ida"_qs + uniquePart(12); // 15 characters
};

TEST_F(CommunityGardenPopupCloudTest, ATapCountsOneViewAndOpensThePopupOfTheWholeGarden)
{
    // 2 + 14 = 16 characters, one more than m_ida, to reach the button's fallback text.
    const QString nickname = u"gf"_qs + uniquePart(14); // 16 characters
    const qint64 id = seededGarden(nickname);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs, {{u"garden"_qs, cardValues(id)}},
                            {800, 900}))
        << ui.errors().join(u'\n').toStdString();
    // Read after the card has loaded and before the tap, so the difference checked below belongs
    // to the tap alone.
    const QString before = views(id);
    ASSERT_TRUE(ui.click(u"communityCardTap"_qs));
    ASSERT_NE(ui.waitForPopup(u"communityGardenPopup"_qs), nullptr);
    // The popup alone is not enough: the progress dialog has to be gone too before the view is
    // counted and the popup examined.
    ASSERT_TRUE(ui.waitFor([&] { return ui.openPopup(u"communityCardProgress"_qs) == nullptr; }));
    EXPECT_EQ(views(id).toLongLong(), before.toLongLong() + 1);
    ASSERT_TRUE(ui.settlePopups());

    // A 16-character nickname: the button says "User"; no postal code, no "in".
    EXPECT_EQ(find(ui, "popupContact")->property("text").toString(), u"User contact"_qs);
    // The space at the end belongs to the expected text: without a postal code nothing follows the
    // nickname.
    EXPECT_EQ(find(ui, "popupOwnerLine")->property("text").toString(), u"from "_qs + nickname + u" "_qs);
    EXPECT_EQ(find(ui, "popupDescription")->property("text").toString(), u"Ein Garten am Bach"_qs);
    EXPECT_TRUE(find(ui, "popupVision")->isVisible());
    EXPECT_EQ(find(ui, "popupVisionText")->property("text").toString(), u"Essbarer Wald"_qs);

    // The groups in key order, all collapsed; the dead and potted plants arrive as planted.
    QObject *model = ui.openPopup(u"communityGardenPopup"_qs)->property("model").value<QObject *>();
    // A list of maps, one for each layer, holding its key, whether it is expanded, and its rows.
    const QVariantList layers = model->property("layers").toList();
    QStringList keys;
    for (const QVariant &layer : layers) {
        keys.append(layer.toMap().value(u"key"_qs).toString());
        EXPECT_FALSE(layer.toMap().value(u"expanded"_qs).toBool());
    }
    EXPECT_EQ(keys, (QStringList{u"A"_qs, u"B"_qs, u"W"_qs}));
    // Group A has both of its plants, the one stored as dead and the planted one, so neither
    // status removes a row.
    EXPECT_EQ(layers[0].toMap().value(u"rows"_qs).toList().size(), 2);
    EXPECT_EQ(layers[1].toMap().value(u"rows"_qs).toList().size(), 1);
    // A collapsed group has no row items at all, so a missing item is the check here; the click on
    // the header creates them.
    EXPECT_EQ(find(ui, "plantSectionRow_A"), nullptr);
    ASSERT_TRUE(ui.click(find(ui, "plantSectionHeader_A")));
    ASSERT_TRUE(ui.waitFor([&] { return find(ui, "plantSectionRow_A") != nullptr; }));
    // The panels load on their own, so the picture is taken only once they are done.
    ASSERT_TRUE(ui.waitFor([&] { return model->property("panelsState") == u"loaded"_qs; }));
    ui.screenshot(u"community/popup"_qs);

    ASSERT_TRUE(ui.click(find(ui, "popupChartLink")));
    EXPECT_EQ(find(ui, "popupChartLink")->property("text").toString(), u"Hide chart"_qs);
    // The chart gets the garden's weights under their labels, with the weights' icons.
    ASSERT_TRUE(ui.waitFor([&] { return find(ui, "visionLegendIcon0") != nullptr; }));
    EXPECT_EQ(find(ui, "visionLegendIcon0")->property("text").toString(), u"eco"_qs);
    // Only the label is compared; the value after it is left open.
    EXPECT_TRUE(find(ui, "visionLegendText0")->property("text").toString().startsWith(u"Self-Sufficiency: "_qs));
    ui.screenshot(u"community/popup_chart"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// The load is held back past the timeout and then released, so the order is fixed by the test:
// tap, timeout, answer. A second harness then covers a garden that cannot be found.
TEST_F(CommunityGardenPopupCloudTest, AGardenThatDoesNotLoadInTimeOpensNothingAndBlocksOtherCards)
{
    const qint64 id = seededGarden(m_ida);
    // The first load waits until the test lets it go.
    auto gate = std::make_shared<QTimer>();
    // The timer serves only as a signal. It stays stopped until the test starts it, and the held
    // load waits for its timeout.
    gate->setSingleShot(true);
    auto loads = std::make_shared<int>(0);
    auto answered = std::make_shared<int>(0);
    CommunityGardenOpening::Sources held = CommunityGardenOpening::cloudSources(m_cloud);
    // The real load is copied out before held.load is overwritten, so that the wrapper can still
    // call it.
    auto load = held.load;
    // The captures live in the lambda object and not in the coroutine, so that object must still
    // exist when the load resumes. The next install therefore has to come after the late answer.
    held.load = [load, gate, loads, answered](qint64 gardenId) -> QCoro::Task<std::optional<PublicGardenWithUser>> {
        // Counted before the wait, so a load shows up here as soon as it starts; answered counts
        // only those that have their garden.
        ++*loads;
        co_await qCoro(gate.get(), &QTimer::timeout);
        std::optional<PublicGardenWithUser> garden = co_await load(gardenId);
        ++*answered;
        co_return garden;
    };
    CommunityGardenOpening::install(held, m_scheduler);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityGardenList"_qs,
                            {{u"gardens"_qs, QVariantList{cardValues(id), cardValues(id)}}}, {600, 600}))
        << ui.errors().join(u'\n').toStdString();
    // Both cards show the same garden, so a load started by either of them would be counted.
    const QList<QQuickItem *> taps = ui.items(u"communityCardTap"_qs);
    ASSERT_EQ(taps.size(), 2);
    ASSERT_TRUE(ui.click(taps[0]));
    ASSERT_NE(ui.waitForPopup(u"communityCardProgress"_qs), nullptr);
    ASSERT_TRUE(ui.settlePopups());
    // The dialog lies over the second card.
    (void)ui.click(taps[1]);
    // Still one load: the second tap did not get through. The result of that click is ignored
    // because it may well fail under the dialog.
    EXPECT_EQ(*loads, 1);

    // One millisecond short of the limit the dialog must still be there; the single step after it
    // reaches the limit exactly.
    m_scheduler->advance(CommunityGardenOpening::timeoutMs - 1);
    EXPECT_NE(ui.openPopup(u"communityCardProgress"_qs), nullptr);
    m_scheduler->advance(1);
    ASSERT_TRUE(ui.waitFor([&] { return ui.openPopup(u"communityCardProgress"_qs) == nullptr; }));
    // The late answer opens nothing.
    gate->start(0);
    ASSERT_TRUE(ui.waitFor([&] { return *answered == 1; }));
    // The counter goes up just before the garden is returned, so whoever awaits it gets another
    // turn here before the popup is looked for.
    QCoreApplication::processEvents();
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"communityGardenPopup"_qs), nullptr);

    // An unknown garden: the dialog closes and nothing opens.
    CommunityGardenOpening::install(CommunityGardenOpening::cloudSources(m_cloud), m_scheduler);
    UiHarness other;
    QVariantMap unknown = cardValues(id);
    // Only the id is changed; the card otherwise carries the values of a real garden.
    unknown[u"gardenId"_qs] = qint64(-5);
    ASSERT_TRUE(other.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs, {{u"garden"_qs, unknown}}, {400, 300}));
    ASSERT_TRUE(other.click(u"communityCardTap"_qs));
    ASSERT_TRUE(other.waitFor([&] { return other.openPopup(u"communityCardProgress"_qs) == nullptr; }));
    ASSERT_TRUE(other.settlePopups());
    EXPECT_EQ(other.openPopup(u"communityGardenPopup"_qs), nullptr);
}

// Loads the popup directly with the garden's record, without a card or its progress dialog, and
// follows the contact button as far as the fake send.
TEST_F(CommunityGardenPopupCloudTest, TheFirstMessageToTheOwnerCarriesTheGardenAndNothingElse)
{
    const qint64 id = seededGarden(m_ida);
    PublicGardenRepositoryImpl gardens(*m_cloud);
    const std::optional<PublicGardenWithUser> record = awaitTask(gardens.getPublicGardenById(id));
    ASSERT_TRUE(record);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Community"_qs, u"CommunityGardenPopup"_qs,
                             {{u"garden"_qs, QVariant::fromValue(*record)}}, {800, 900}))
        << ui.errors().join(u'\n').toStdString();
    QObject *popup = ui.object(u"communityGardenPopup"_qs);
    // The popup is known here only as a QObject, so its open method is called by name.
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(find(ui, "popupContact")->property("text").toString(), m_ida + u" contact"_qs);
    ASSERT_TRUE(ui.click(find(ui, "popupContact")));
    ASSERT_NE(ui.waitForPopup(u"genericMessageSheet"_qs), nullptr);
    ASSERT_TRUE(ui.settlePopups());
    find(ui, "messageInput")->setProperty("text", u"Hallo Ida"_qs);
    ASSERT_TRUE(ui.click(find(ui, "messageSend")));
    // Must stop the test on failure, since the checks below read the first entry.
    ASSERT_EQ(m_sent.size(), 1);
    EXPECT_EQ(m_sent[0].receiverId, m_owner.id);
    // QVariantMap keeps its keys sorted, so this order is fixed, and comparing the whole list also
    // rules out any further field of the garden.
    EXPECT_EQ(m_sent[0].linked.keys(), (QStringList{u"id"_qs, u"name"_qs, u"type"_qs}));
    EXPECT_EQ(m_sent[0].linked.value(u"type"_qs).toString(), u"garden"_qs);
    EXPECT_EQ(m_sent[0].linked.value(u"id"_qs).toLongLong(), id);
    EXPECT_EQ(m_sent[0].linked.value(u"name"_qs).toString(), record->name);
}

// Two different reasons lead to the same result, no message sheet; the error log tells them apart.
TEST_F(CommunityGardenPopupCloudTest, NoSheetForOnesOwnGardenNorForAnUnreadableOwner)
{
    const qint64 id = seededGarden(m_ida);
    PublicGardenRepositoryImpl gardens(*m_cloud);
    const std::optional<PublicGardenWithUser> record = awaitTask(gardens.getPublicGardenById(id));
    ASSERT_TRUE(record);
    // The cases differ in one thing each: in the first the user is the owner, in the second it is
    // the viewer and the owner lookup throws.
    const struct
    {
        const char *name;
        bool ownGarden;
        bool unreadable;
    } cases[] = {{"own garden", true, false}, {"unreadable row", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that a replaced lookup does not carry over.
        CommunityGardenPopupModel::Sources popup = CommunityGardenPopupModel::cloudSources(nullptr, m_cloud);
        popup.fullPlants = [](QList<GardenPlant> light) -> QCoro::Task<QList<GardenPlant>> { co_return light; };
        if (c.unreadable)
            popup.ownerId = [](qint64) -> QCoro::Task<std::optional<QString>> {
                throw std::runtime_error("permission denied for table gardens");
                // Not reached, but it makes the lambda a coroutine. The exception then arrives
                // where the task is awaited, as with a failed request, and not at the call itself.
                co_return std::nullopt;
            };
        CommunityGardenPopupModel::install(popup);
        DirectMessages::Backend messages;
        messages.userId = [id = c.ownGarden ? m_owner.id : m_viewer.id] { return id; };
        DirectMessages::install(messages);

        // Created inside the loop so that each case is judged by its own log entries.
        hortana::test::CapturedLogs logs;
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Community"_qs, u"CommunityGardenPopup"_qs,
                                 {{u"garden"_qs, QVariant::fromValue(*record)}}, {800, 900}));
        QMetaObject::invokeMethod(ui.object(u"communityGardenPopup"_qs), "open");
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.click(find(ui, "popupContact")));
        const QString failure = u"Failed to fetch owner id for garden "_qs + QString::number(id);
        QObject *entry = ui.object(u"gardenEntryMessage"_qs);
        // The lookup has to be over first; otherwise a missing sheet could just mean that no
        // answer had come yet.
        ASSERT_TRUE(ui.waitFor([&] { return !entry->property("looking").toBool(); }));
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_EQ(ui.openPopup(u"genericMessageSheet"_qs), nullptr);
        // The entry is expected in exactly one case: one's own garden is turned away without an
        // error, the failed lookup is logged with the garden's id.
        EXPECT_EQ(logs.errors().contains(failure), c.unreadable);
    }
}
