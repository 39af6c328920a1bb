// The community page against a local cloud of its own: the three rows filled from the
// public gardens only, each as soon as its own answer comes; the search started once,
// 350 ms after the last key, taking commas and parentheses literally; a text of blanks
// clearing the result; an older answer never replacing a newer one; and a page closed
// during its loads.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/community/community_page_model.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTimer>

using hortana::domain::PublicGardenWithUser;
using hortana::infrastructure::PublicGardenRepositoryImpl;
using hortana::presentation::CommunityPageModel;
using hortana::test::FakeScheduler;
using hortana::test::UiHarness;

namespace {

using Gardens = QList<PublicGardenWithUser>;

// Returns the text with its surrounding quotes, so a statement must not add its own. A quote
// within the text is doubled: it's becomes 'it''s'.
QString quoted(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// Holds loads back until it is opened.
struct Gate
{
    // Not started before open(), so its timeout means that the gate has opened.
    QTimer timer;
    // Remembered for loads that arrive later: the timer fires once, and waiting for it after that
    // would not end.
    bool opened = false;
    Gate() { timer.setSingleShot(true); }
    void open()
    {
        opened = true;
        // Fires from the event loop, so the waiting loads resume only when events are next
        // processed, after open() has returned.
        timer.start(0);
    }
};

// Holds the gate by value, which keeps the timer alive for as long as a load waits on it.
QCoro::Task<> passGate(std::shared_ptr<Gate> gate)
{
    if (!gate->opened)
        co_await qCoro(&gate->timer, &QTimer::timeout);
}

// The ids of the cards a row or list shows, in order.
QList<qint64> cardIds(const QVariantList &gardens)
{
    QList<qint64> ids;
    for (const QVariant &g : gardens)
        ids.append(g.toMap().value(u"gardenId"_qs).toLongLong());
    return ids;
}

} // namespace

// The rows show the newest, best-rated and random gardens of the whole cloud.
class CommunityPageCloudTest : public hortana::test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        m_cloud = client();
        m_viewer = signedInUser(*m_cloud, u"community-viewer"_qs);
        m_repository = std::make_shared<PublicGardenRepositoryImpl>(*m_cloud);
    }
    // Drops the installed sources, and with them their share of the repository, while m_cloud
    // still exists.
    void TearDown() override { CommunityPageModel::install(std::nullopt); }

    // Inserts a garden created the given number of days ago, which makes the newest-first order
    // predictable. The name comes with its own quotes from quoted(), so its place in the statement
    // has none.
    static qint64 garden(const QString &userId, const QString &name, const QString &level, int daysAgo,
                         bool showOwner = true)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility, show_owner, postal_code, "
                        "creation_date) VALUES ('%1', %2, '%3', %4, '10115', now() - interval '%5 days') RETURNING id"_qs
                            .arg(userId, quoted(name), level, showOwner ? u"true"_qs : u"false"_qs)
                            .arg(daysAgo))
            .toLongLong();
    }

    // The repository's loads, each of them countable and some held back.
    CommunityPageModel::Sources sources()
    {
        CommunityPageModel::Sources s;
        // The lambdas capture this copy of the pointer and not the fixture, so each source keeps
        // the repository alive by itself.
        auto repository = m_repository;
        s.newest = [repository] { return repository->loadNewestPublicGardens(); };
        s.bestRated = [repository] { return repository->loadBestRatedPublicGardens(); };
        s.random = [repository] { return repository->loadRandomPublicGardens(); };
        s.search = [repository](QString text) { return repository->searchPublicGardens(std::move(text)); };
        return s;
    }

    // Reads one row of the page's model by property name: newest, bestRated or random. The map is
    // a copy of that moment, so a wait has to call this again each time.
    QVariantMap row(UiHarness &ui, const char *name) const
    {
        return ui.item(u"communityPage"_qs)->property("model").value<QObject *>()->property(name).toMap();
    }
    // A missing item counts as not shown, so callers need no null check.
    static bool shown(QQuickItem *item) { return item && item->isVisible(); }

    // Declared before the repository that is built on it, so it is destroyed after the fixture's
    // own pointer to that repository.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_viewer;
    std::shared_ptr<PublicGardenRepositoryImpl> m_repository;
};

TEST_F(CommunityPageCloudTest, RowsShowEveryPublicGardenAndFillEachOnItsOwn)
{
    const auto owners = client();
    const hortana::test::TestUser ida = signedInUser(*owners, u"community-ida"_qs);
    const auto others = client();
    const hortana::test::TestUser anon = signedInUser(*others, u"community-anon"_qs);
    sql(u"UPDATE users SET nickname = 'ida_gardens' WHERE id = '%1'"_qs.arg(ida.id));
    // Together with the garden whose owner is hidden, this gives two different reasons for an
    // empty owner name on a card.
    sql(u"UPDATE users SET nickname = NULL WHERE id = '%1'"_qs.arg(anon.id));
    // Ages of 30, 20, 10 and 1 days give the order newest, events, hidden, oldest. The private
    // garden is the youngest of all and would come first if it were let through.
    const qint64 oldest = garden(ida.id, u"Kräuterspirale"_qs, u"public1_view"_qs, 30);
    const qint64 hidden = garden(ida.id, u"Hinterhof ohne Namen"_qs, u"public4_geodata"_qs, 20, false);
    const qint64 events = garden(anon.id, u"Schulgarten"_qs, u"public3_events"_qs, 10);
    const qint64 newest = garden(ida.id, u"Waldgarten"_qs, u"public2_vision"_qs, 1);
    (void)garden(ida.id, u"Privat"_qs, u"private"_qs, 0);

    // The best-rated row waits until the others have shown.
    auto gate = std::make_shared<Gate>();
    CommunityPageModel::Sources s = sources();
    // Copied before the member is replaced, so the wrapper calls the real load and not itself.
    auto bestRated = s.bestRated;
    s.bestRated = [bestRated, gate]() -> QCoro::Task<Gardens> {
        co_await passGate(gate);
        co_return co_await bestRated();
    };
    CommunityPageModel::install(s);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityPage"_qs, {}, {1280, 800}))
        << ui.errors().join(u'\n').toStdString();
    // Both other rows must be finished before the third is checked, which shows that they do not
    // wait for it.
    ASSERT_TRUE(ui.waitFor([&] { return row(ui, "newest").value(u"state"_qs) == u"loaded"_qs
                                        && row(ui, "random").value(u"state"_qs) == u"loaded"_qs; }));
    // Fewer than 7 public gardens: every one of them in each row, the newest first.
    const QList<qint64> expected{newest, events, hidden, oldest};
    EXPECT_EQ(cardIds(row(ui, "newest").value(u"gardens"_qs).toList()), expected);
    QList<qint64> random = cardIds(row(ui, "random").value(u"gardens"_qs).toList());
    // The random row has no fixed order, so both lists are sorted and only the set of gardens is
    // compared.
    std::sort(random.begin(), random.end());
    QList<qint64> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(random, sorted);
    // The gate is still closed, so this state cannot change before the test opens it.
    EXPECT_EQ(row(ui, "bestRated").value(u"state"_qs), u"loading"_qs);
    EXPECT_TRUE(shown(ui.item(u"communityRowBusy_bestRated"_qs)));
    EXPECT_TRUE(shown(ui.item(u"communityRowList_newest"_qs)));
    ui.screenshot(u"community/overview_best_rated_pending"_qs);

    gate->open();
    ASSERT_TRUE(ui.waitFor([&] { return row(ui, "bestRated").value(u"state"_qs) == u"loaded"_qs; }));
    QList<qint64> best = cardIds(row(ui, "bestRated").value(u"gardens"_qs).toList());
    // No ratings were added, so the order of this row is not checked either.
    std::sort(best.begin(), best.end());
    EXPECT_EQ(best, sorted);
    EXPECT_FALSE(shown(ui.item(u"communityRowBusy_bestRated"_qs)));

    // The owner is named only where the garden shows its owner.
    const QVariantList cards = row(ui, "newest").value(u"gardens"_qs).toList();
    // The first card is Ida's and shows its owner; the second belongs to the user without a
    // nickname; the third is Ida's again but with its owner hidden.
    EXPECT_EQ(cards[0].toMap().value(u"ownerNickname"_qs), u"ida_gardens"_qs);
    EXPECT_EQ(cards[1].toMap().value(u"ownerNickname"_qs), QString());
    EXPECT_EQ(cards[2].toMap().value(u"ownerNickname"_qs), QString());
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"community/overview"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(CommunityPageCloudTest, OneSearchAfterTheLastKeyFindsTheTextLiterally)
{
    const auto owners = client();
    const hortana::test::TestUser ida = signedInUser(*owners, u"community-search"_qs);
    // The name contains exactly the characters that could be taken for syntax in a filter. The
    // decoys are parts or shortened forms of it, so a search that split the text at the comma, for
    // example, could also find "a".
    const qint64 literal = garden(ida.id, u"a,b)"_qs, u"public1_view"_qs, 3);
    for (const QString &decoy : {u"a"_qs, u"b)"_qs, u"ab"_qs, u"a,b"_qs})
        (void)garden(ida.id, decoy, u"public1_view"_qs, 2);

    auto scheduler = std::make_shared<FakeScheduler>();
    CommunityPageModel::Sources s = sources();
    auto search = s.search;
    auto searched = std::make_shared<QStringList>();
    // Notes the text before passing it on, so the list shows how often and with what a search was
    // started.
    s.search = [search, searched](QString text) {
        searched->append(text);
        return search(std::move(text));
    };
    // With the fake scheduler the delay passes only through advance(), so the limits can be
    // checked to the millisecond.
    CommunityPageModel::install(s, scheduler);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityPage"_qs, {}, {1280, 800}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *page = ui.item(u"communityPage"_qs);
    QQuickItem *field = ui.item(u"communitySearchField"_qs);
    ASSERT_TRUE(field);
    // Index 0 is the overview, where the page starts, and 1 is the search.
    EXPECT_EQ(page->property("tabIndex").toInt(), 0);

    // Each key within 350 ms of the last: the first switches to the search tab.
    ASSERT_TRUE(ui.type(field, u"a"_qs));
    EXPECT_EQ(page->property("tabIndex").toInt(), 1);
    for (const QString &key : {u","_qs, u"b"_qs, u")"_qs}) {
        // Three such pauses make 1047 ms in all, far more than 350. That no search has started by
        // then shows that each key restarts the delay.
        scheduler->advance(349);
        ASSERT_TRUE(ui.type(field, key));
    }
    scheduler->advance(349);
    EXPECT_TRUE(searched->isEmpty());
    // 349 + 1 = 350 ms after the last key: the search is started within this call, so the list can
    // be checked without waiting.
    scheduler->advance(1);
    EXPECT_EQ(*searched, QStringList{u"a,b)"_qs});
    QObject *model = page->property("model").value<QObject *>();
    ASSERT_TRUE(ui.waitFor([&] { return model->property("searchState") == u"loaded"_qs; }));
    // Exactly one result: none of the decoys matched.
    EXPECT_EQ(cardIds(model->property("searchResults").toList()), QList<qint64>{literal});
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"community/search_literal"_qs);

    // Switching tabs keeps the result and the text.
    ASSERT_TRUE(ui.click(u"communityOverviewTab"_qs));
    ASSERT_TRUE(ui.click(u"communitySearchTab"_qs));
    // The result is checked as well as the text, and no time passes in between, so both come from
    // the first search.
    EXPECT_EQ(field->property("text").toString(), u"a,b)"_qs);
    EXPECT_EQ(cardIds(model->property("searchResults").toList()), QList<qint64>{literal});

    // A text of blanks is no text: back on the overview, its first change shows the
    // search tab, and 350 ms later nothing matches, without a search.
    ASSERT_TRUE(ui.click(u"communityOverviewTab"_qs));
    field->setProperty("text", u"   "_qs);
    EXPECT_EQ(page->property("tabIndex").toInt(), 1);
    scheduler->advance(350);
    // Still the one search from before; the blanks started none.
    EXPECT_EQ(searched->size(), 1);
    EXPECT_EQ(model->property("searchState"), u"none"_qs);
    EXPECT_TRUE(shown(ui.item(u"communityNoMatches"_qs)));
    ui.screenshot(u"community/search_blank"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Makes the first of two searches answer last, then checks that the page neither changes its
// result nor announces a change.
TEST_F(CommunityPageCloudTest, AnOlderAnswerNeverReplacesANewerOne)
{
    const auto owners = client();
    const hortana::test::TestUser ida = signedInUser(*owners, u"community-order"_qs);
    (void)garden(ida.id, u"Apfelwiese"_qs, u"public1_view"_qs, 3);
    const qint64 bean = garden(ida.id, u"Bohnenbeet"_qs, u"public1_view"_qs, 2);

    auto scheduler = std::make_shared<FakeScheduler>();
    auto gate = std::make_shared<Gate>();
    // Counts finished searches, so the test knows when the late one is through even though the
    // page shows nothing of it.
    auto answered = std::make_shared<int>(0);
    CommunityPageModel::Sources s = sources();
    auto search = s.search;
    // The first search answers only after the second.
    s.search = [search, gate, answered, calls = std::make_shared<int>(0)](QString text)
        -> QCoro::Task<Gardens> {
        // Only the first call waits. The counter sits behind a shared pointer because a lambda
        // that is not mutable could not change a plain captured number.
        if ((*calls)++ == 0)
            co_await passGate(gate);
        Gardens gardens = co_await search(std::move(text));
        ++*answered;
        co_return gardens;
    };
    CommunityPageModel::install(s, scheduler);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityPage"_qs, {}, {1280, 800}))
        << ui.errors().join(u'\n').toStdString();
    QObject *model = ui.item(u"communityPage"_qs)->property("model").value<QObject *>();
    QQuickItem *field = ui.item(u"communitySearchField"_qs);
    field->setProperty("text", u"apfel"_qs);
    // Starts the search for "apfel", which stops at the gate; the next text then starts a second
    // one, which goes straight through.
    scheduler->advance(350);
    field->setProperty("text", u"bohnen"_qs);
    scheduler->advance(350);
    ASSERT_TRUE(ui.waitFor([&] { return model->property("searchState") == u"loaded"_qs; }));
    EXPECT_EQ(cardIds(model->property("searchResults").toList()), QList<qint64>{bean});

    // Set up after the newer result has arrived, so it records only what the late answer causes.
    // The signal is given as text because the model is known here only as a QObject.
    QSignalSpy changes(model, SIGNAL(searchChanged()));
    gate->open();
    ASSERT_TRUE(ui.waitFor([&] { return *answered == 2; }));
    // The count reaches 2 just before the result is returned, so the model is given a turn to
    // receive it before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(cardIds(model->property("searchResults").toList()), QList<qint64>{bean});
}

// Closes the page while four loads are waiting, then lets them all finish, so that each answer
// arrives after its model is gone.
TEST_F(CommunityPageCloudTest, ClosingThePageDuringItsLoadsRaisesAndAppliesNothing)
{
    const auto owners = client();
    const hortana::test::TestUser ida = signedInUser(*owners, u"community-close"_qs);
    (void)garden(ida.id, u"Rosengarten"_qs, u"public1_view"_qs, 1);

    auto scheduler = std::make_shared<FakeScheduler>();
    auto gate = std::make_shared<Gate>();
    auto started = std::make_shared<int>(0);
    auto finished = std::make_shared<int>(0);
    // Wraps any of the four loads. The row loads take no argument and the search takes its text,
    // so the parameters are passed on as a pack that may be empty.
    const auto held = [gate, started, finished](auto load) {
        return [load, gate, started, finished](auto... text) -> QCoro::Task<Gardens> {
            ++*started;
            co_await passGate(gate);
            Gardens gardens = co_await load(text...);
            ++*finished;
            co_return gardens;
        };
    };
    CommunityPageModel::Sources s = sources();
    s.newest = held(s.newest);
    s.bestRated = held(s.bestRated);
    s.random = held(s.random);
    s.search = held(s.search);
    CommunityPageModel::install(s, scheduler);

    // Becomes null by itself when the model is deleted, which is how the test sees that the page
    // took its model with it.
    QPointer<QObject> model;
    {
        // Lives only in this block: its end closes the page while the gate still holds every load.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityPage"_qs, {}, {1280, 800}))
        << ui.errors().join(u'\n').toStdString();
        model = ui.item(u"communityPage"_qs)->property("model").value<QObject *>();
        // The three rows load without any input; the search is added below as the fourth.
        ASSERT_TRUE(ui.waitFor([&] { return *started == 3; }));
        ui.item(u"communitySearchField"_qs)->setProperty("text", u"rosen"_qs);
        scheduler->advance(350);
        // The search has started within advance(), so no wait is needed. If it were missing, the
        // later wait for four answers could not succeed.
        ASSERT_EQ(*started, 4);
    }
    EXPECT_TRUE(model.isNull());
    gate->open();
    // Called on the class because the harness object no longer exists. All four loads must run to
    // their end even though nobody shows their gardens.
    ASSERT_TRUE(UiHarness::waitFor([&] { return *finished == 4; }));
    // Gives anything still waiting for the answers its turn. No check follows: the test passes if
    // this ends without a crash or an exception.
    QCoreApplication::processEvents();
}
