// The showroom, the Mossbit prices and payments against the local cloud:
// purchases and tree upgrades debit once and never below zero, two payments
// racing for one balance never overdraw it, a refund gives back only what one
// payment took, and the prices default to the built-in list.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "infrastructure/preferences/key_value_store.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/mossbits/mossbit_payment_helper.h"
#include "services/rewards/activity_service.h"
#include "services/showroom/showroom_service.h"

#include <QTemporaryDir>

using hortana::services::MossbitConfigService;
using hortana::services::MossbitPaymentHelper;
using hortana::services::ShowroomService;
using hortana::services::ShowroomSnapshot;
using hortana::test::awaitTask;
using hortana::test::awaitTogether;

// Exercises the showroom, the payment helper and the price settings on the local cloud, checking
// return codes together with the balance left in the users row. Most tests set an exact balance
// with SQL, run one call or two racing ones, and read the balance again, so a double or missing
// charge shows up as a wrong remainder. Racing results are compared without assuming which call
// wins. The price test uses a fixture of its own, and its steps depend on order because one
// preferences file carries cached prices from step to step.
class ShowroomMossbitsCloudTest : public hortana::test::CloudClientTest
{
protected:
    static QString balanceOf(const QString &userId)
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId));
    }
    static void setBalance(const QString &userId, int value)
    {
        // Overwrites the balance instead of adding to it. It goes through SQL because the server
        // refuses such an update from a client, as the payment test shows.
        sql(u"UPDATE users SET mossbits = %1 WHERE id = '%2'"_qs.arg(value).arg(userId));
    }
};

TEST_F(ShowroomMossbitsCloudTest, TheShowroomChangesOnlyThroughItsRules)
{
    const auto cloud = client();
    ShowroomService signedOut(*cloud);
    EXPECT_EQ(awaitTask(signedOut.fetch()), ShowroomSnapshot::empty());

    const hortana::test::TestUser user = signedInUser(*cloud, u"room"_qs);
    ShowroomService showroom(*cloud);
    // A new account needs no setup call: its first fetch already returns the default layers, skins
    // and shop.
    const ShowroomSnapshot fresh = awaitTask(showroom.fetch());
    EXPECT_EQ(fresh.treeStage, 0);
    EXPECT_EQ(fresh.treeUpgradeCost, 100);
    EXPECT_EQ(fresh.activeBackgroundSkin, u"bg_spring_meadow"_qs);
    // The board's layers: the tree, its three rings, then climbers and fungi.
    QStringList layerKeys;
    for (const hortana::domain::ShowroomLayer &layer : fresh.layers)
        layerKeys.append(layer.layerKey);
    EXPECT_EQ(layerKeys, (QStringList{u"tree"_qs, u"shrub"_qs, u"perennial"_qs, u"ground_cover"_qs, u"climber"_qs,
                                      u"fungi"_qs}));
    // These counts bound the slot indexes used further down. Slots count from 0, so 12 shrub slots
    // end at 11, 20 perennial slots at 19 and 28 ground cover slots at 27.
    EXPECT_EQ(fresh.layers[0].defaultSlotCount, 1);
    EXPECT_EQ(fresh.layers[1].defaultSlotCount, 12);
    EXPECT_EQ(fresh.layers[2].defaultSlotCount, 20);
    EXPECT_EQ(fresh.layers[3].defaultSlotCount, 28);
    EXPECT_TRUE(fresh.layers.front().unlocked);
    EXPECT_FALSE(fresh.layers.back().unlocked);
    EXPECT_TRUE(fresh.ownedSkins.contains(u"trunk_oak"_qs));
    EXPECT_EQ(fresh.shop.size(), 7);

    EXPECT_EQ(awaitTask(showroom.purchaseSkin(u"ground_moss"_qs)), ShowroomService::insufficientMossbits);
    // upgradeTree() returns the new stage when it succeeds and a negative code when it does not;
    // -4 means too few Mossbits.
    EXPECT_EQ(awaitTask(showroom.upgradeTree()), -4);
    setBalance(user.id, 150);
    // Two purchases racing for one skin: one buys, the other finds it owned.
    const auto [a, b] = awaitTogether(showroom.purchaseSkin(u"ground_moss"_qs), showroom.purchaseSkin(u"ground_moss"_qs));
    // Either call may win, so the results are ordered by value. This relies on alreadyOwned being
    // the smaller of the two constants.
    EXPECT_EQ(std::min(a, b), ShowroomService::alreadyOwned);
    EXPECT_EQ(std::max(a, b), ShowroomService::purchased);
    // 150 - 100 = 50: the skin was charged once although two purchases ran.
    EXPECT_EQ(balanceOf(user.id), u"50"_qs);
    // The balance of 50 would not pay for another skin of that price either, but an unknown key
    // has its own code, -2.
    EXPECT_EQ(awaitTask(showroom.purchaseSkin(u"no_such_skin"_qs)), -2);
    EXPECT_FALSE(awaitTask(showroom.equipSkin(u"bg_autumn_forest"_qs))) << "not owned";
    EXPECT_TRUE(awaitTask(showroom.equipSkin(u"ground_moss"_qs)));
    EXPECT_TRUE(awaitTask(showroom.setTreeType(u"walnut"_qs)));
    EXPECT_FALSE(awaitTask(showroom.setTreeType(u"palm"_qs)));

    // Exactly the price of the first stage, so the upgrade also shows that a balance equal to the
    // cost is enough.
    setBalance(user.id, 100);
    EXPECT_EQ(awaitTask(showroom.upgradeTree()), 1);
    EXPECT_EQ(balanceOf(user.id), u"0"_qs);

    // Only a discovered (or planted) plant, only in an unlocked layer and an existing slot.
    EXPECT_FALSE(awaitTask(showroom.plantAt(u"shrub"_qs, 0, 4242)));
    hortana::services::ActivityService activities(*cloud);
    (void)awaitTask(activities.log(u"plant_discovered"_qs, u"4242"_qs));
    EXPECT_TRUE(awaitTask(showroom.plantAt(u"shrub"_qs, 0, 4242)));
    // The same plant may stand in several slots; slot 0 already holds it.
    EXPECT_TRUE(awaitTask(showroom.plantAt(u"shrub"_qs, 11, 4242))) << "the ring's last slot";
    EXPECT_FALSE(awaitTask(showroom.plantAt(u"shrub"_qs, 12, 4242)));
    EXPECT_FALSE(awaitTask(showroom.plantAt(u"shrub"_qs, -1, 4242)));
    EXPECT_FALSE(awaitTask(showroom.plantAt(u"climber"_qs, 0, 4242))) << "locked";
    EXPECT_FALSE(awaitTask(showroom.plantAt(u"ground_cover"_qs, 27, 4242))) << "locked";
    // Usage time is what opens the ground cover layer: the call refused just before is repeated
    // unchanged and now succeeds.
    sql(u"UPDATE users SET usage_time = 300 WHERE id = '%1'"_qs.arg(user.id));
    EXPECT_TRUE(awaitTask(showroom.plantAt(u"ground_cover"_qs, 27, 4242)));
    EXPECT_TRUE(awaitTask(showroom.plantAt(u"perennial"_qs, 19, 4242)));

    const ShowroomSnapshot after = awaitTask(showroom.fetch());
    EXPECT_EQ(after.treeStage, 1);
    // The cost always refers to the next stage: 100 at stage 0, 200 at stage 1.
    EXPECT_EQ(after.treeUpgradeCost, 200);
    EXPECT_EQ(after.treeType, u"walnut"_qs);
    EXPECT_EQ(after.activeGroundSkin, u"ground_moss"_qs);
    ASSERT_TRUE(after.plantingAt(u"shrub"_qs, 0).has_value());
    EXPECT_EQ(after.plantingAt(u"shrub"_qs, 0)->plantId, 4242);
    EXPECT_FALSE(after.plantingAt(u"shrub"_qs, 1).has_value());
    EXPECT_TRUE(after.plantingAt(u"ground_cover"_qs, 27).has_value());
    EXPECT_TRUE(awaitTask(showroom.clearSlot(u"shrub"_qs, 0)));
    // Clearing reports whether something was removed, so a second call on the emptied slot gives
    // false.
    EXPECT_FALSE(awaitTask(showroom.clearSlot(u"shrub"_qs, 0)));

    // Nobody writes the showroom tables directly.
    nlohmann::ordered_json stage = nlohmann::ordered_json::object();
    stage["tree_stage"] = 5;
    EXPECT_THROW(awaitTask(cloud->execute(CloudQuery::from(u"user_showrooms"_qs).update(stage).eq(u"user_id"_qs, user.id))),
                 hortana::infrastructure::CloudServiceError);
    // Reading the stage again shows that the refused update changed nothing; 1 is the upgrade paid
    // for above.
    EXPECT_EQ(sqlValue(u"SELECT tree_stage FROM user_showrooms WHERE user_id = '%1'"_qs.arg(user.id)), u"1"_qs);
}

TEST_F(ShowroomMossbitsCloudTest, SeasonThemesAreBoughtAndEquippedUnderTheirCategory)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"roomseason"_qs);
    ShowroomService showroom(*cloud);
    const ShowroomSnapshot fresh = awaitTask(showroom.fetch());
    const auto season = std::find_if(fresh.shop.cbegin(), fresh.shop.cend(),
                                     [](const auto &skin) { return skin.skinKey == u"season_autumn_glow"; });
    ASSERT_NE(season, fresh.shop.cend());
    EXPECT_EQ(season->category, u"season_theme"_qs);
    EXPECT_FALSE(fresh.activeSeasonTheme.has_value());

    // The price is taken from the shop entry, so the test follows a price change and still ends at
    // exactly 0.
    setBalance(user.id, season->mossbitsCost);
    EXPECT_EQ(awaitTask(showroom.purchaseSkin(season->skinKey)), ShowroomService::purchased);
    EXPECT_TRUE(awaitTask(showroom.equipSkin(season->skinKey)));
    const ShowroomSnapshot after = awaitTask(showroom.fetch());
    EXPECT_EQ(after.activeSeasonTheme, season->skinKey);
    EXPECT_EQ(after.activeBackgroundSkin, u"bg_spring_meadow"_qs) << "the other categories keep theirs";
    EXPECT_EQ(after.mossbits, 0);
}

TEST_F(ShowroomMossbitsCloudTest, RacingUpgradesChargeEachStageOnceAndNeverOverdraw)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"roomrace"_qs);
    ShowroomService showroom(*cloud);

    // Enough for stage 1 (100) but not for stage 2 as well (200): one grows, one is refused.
    setBalance(user.id, 150);
    const auto [a, b] = awaitTogether(showroom.upgradeTree(), showroom.upgradeTree());
    EXPECT_EQ(std::max(a, b), 1);
    // Whichever upgrade comes second finds 50 left against a price of 200 and is refused.
    EXPECT_EQ(std::min(a, b), -4);
    EXPECT_EQ(balanceOf(user.id), u"50"_qs);

    // Enough for both: each takes the next stage and pays that stage's price.
    setBalance(user.id, 200 + 300);
    // The second upgrade has to see the stage the first one reached. If both had paid for stage 2,
    // 500 - 200 - 200 would leave 100 instead of 0.
    const auto [c, d] = awaitTogether(showroom.upgradeTree(), showroom.upgradeTree());
    EXPECT_EQ(std::min(c, d), 2);
    EXPECT_EQ(std::max(c, d), 3);
    EXPECT_EQ(balanceOf(user.id), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT tree_stage FROM user_showrooms WHERE user_id = '%1'"_qs.arg(user.id)), u"3"_qs);

    // At the last stage nothing more is charged.
    sql(u"UPDATE user_showrooms SET tree_stage = 5 WHERE user_id = '%1'"_qs.arg(user.id));
    // Plenty of Mossbits, so the refusal can only come from the stage. The code is -2 and not the
    // -4 of a shortage.
    setBalance(user.id, 1000);
    const auto [e, f] = awaitTogether(showroom.upgradeTree(), showroom.upgradeTree());
    EXPECT_EQ(e, -2);
    EXPECT_EQ(f, -2);
    EXPECT_EQ(balanceOf(user.id), u"1000"_qs);
    // A cost of 0 stands for no further upgrade, not for a free one, as the two refusals above
    // show.
    EXPECT_EQ(awaitTask(showroom.fetch()).treeUpgradeCost, 0);
}

// The prices are one setting for the whole cloud: changing it here must not
// change what payments beside this test are charged.
class MossbitPricesCloudTest : public hortana::test::OwnCloudTest
{
};

TEST_F(MossbitPricesCloudTest, PricesDefaultAndOnlyPositiveRemotePricesOverride)
{
    // One directory serves the whole test: each KeyValueStore below opens the same p.json and so
    // starts with what the one before it saved.
    QTemporaryDir dir;
    const auto cloud = client();
    {
        hortana::infrastructure::KeyValueStore prefs(dir.filePath(u"p.json"_qs));
        MossbitConfigService prices(*cloud, prefs);
        // Prices are usable before load() has run, so callers never have to wait for the cloud to
        // show one.
        EXPECT_EQ(prices.pruningAdviceTextCost(), 200);
        awaitTask(prices.load());
        EXPECT_EQ(prices.pruningAdviceTextCost(), 200);
        EXPECT_EQ(prices.pruningAdviceImageCost(), 800);
        EXPECT_EQ(prices.addPlantVoiceCost(), 150);
        EXPECT_EQ(prices.aiPlantSearchCost(), 10);
        EXPECT_EQ(prices.noteVoiceCost(), 10);
    }
    // Each value tries a different case: a number in text is accepted as 250, 12.9 is cut to 12,
    // and zero, a negative number and a word are rejected in favour of the defaults.
    sql(u"UPDATE app_settings SET value = '{\"pruning_advice_text_cost\": \"250\", \"ai_plant_search_cost\": 12.9, "
        u"\"note_voice_cost\": 0, \"add_plant_voice_cost\": -5, \"pruning_advice_image_cost\": \"lots\"}' "
        u"WHERE key = 'mossbit_prices'"_qs);
    {
        hortana::infrastructure::KeyValueStore prefs(dir.filePath(u"p.json"_qs));
        MossbitConfigService prices(*cloud, prefs);
        awaitTask(prices.load());
        EXPECT_EQ(prices.pruningAdviceTextCost(), 250);
        EXPECT_EQ(prices.aiPlantSearchCost(), 12);
        // The procedure's defaults stand behind the remote setting's bad values.
        EXPECT_EQ(prices.noteVoiceCost(), 10);
        EXPECT_EQ(prices.addPlantVoiceCost(), 150);
        EXPECT_EQ(prices.pruningAdviceImageCost(), 800);
    }
    // Puts the remote prices back to the defaults without loading them, so p.json still holds 250
    // and 12. Those values at the end can then come from the cache alone, as both the server and
    // the built-in list say 200 and 10.
    sql(u"UPDATE app_settings SET value = '{\"pruning_advice_text_cost\": 200, \"pruning_advice_image_cost\": 800, "
        u"\"add_plant_voice_cost\": 150, \"ai_plant_search_cost\": 10, \"note_voice_cost\": 10}' "
        u"WHERE key = 'mossbit_prices'"_qs);
    // The cached price holds on the next start when the back end cannot be reached.
    hortana::infrastructure::CloudConfig offline{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
    hortana::infrastructure::SupabaseCloudService unreachable(offline,
                                                             std::make_unique<hortana::infrastructure::MemorySessionStore>());
    hortana::infrastructure::KeyValueStore prefs(dir.filePath(u"p.json"_qs));
    MossbitConfigService prices(unreachable, prefs);
    // A failed request must not make load() throw or replace the cached prices with the built-in
    // ones.
    awaitTask(prices.load());
    EXPECT_EQ(prices.pruningAdviceTextCost(), 250);
    EXPECT_EQ(prices.aiPlantSearchCost(), 12);
}

TEST_F(ShowroomMossbitsCloudTest, PaymentsAreAtomicAndRefundsGiveBackOnlyWhatWasPaid)
{
    const auto cloud = client();
    // Paying without a session simply fails with false.
    EXPECT_FALSE(awaitTask(MossbitPaymentHelper::pay(*cloud, 10)));

    const hortana::test::TestUser user = signedInUser(*cloud, u"pay"_qs);
    setBalance(user.id, 150);
    // Two payments of 100 racing for 150: exactly one goes through.
    int shortages = 0;
    // Both racing payments share this counter, so the 1 expected below means that only the losing
    // one reported a shortage.
    const auto notice = [&shortages] { ++shortages; };
    const auto [first, second] = awaitTogether(MossbitPaymentHelper::pay(*cloud, 100, notice),
                                               MossbitPaymentHelper::pay(*cloud, 100, notice));
    // Exactly one of the two is true, whichever came first.
    EXPECT_NE(first, second);
    EXPECT_EQ(shortages, 1);
    EXPECT_EQ(balanceOf(user.id), u"50"_qs);

    // A balance equal to the price is enough and leaves 0; one less shows the shortage.
    EXPECT_TRUE(awaitTask(MossbitPaymentHelper::pay(*cloud, 50)));
    EXPECT_EQ(balanceOf(user.id), u"0"_qs);
    EXPECT_FALSE(awaitTask(MossbitPaymentHelper::pay(*cloud, 1, notice)));
    EXPECT_EQ(shortages, 2);

    // Refunds: only a payment made, each once, also when two race.
    awaitTask(MossbitPaymentHelper::refund(*cloud, 0));
    // The payments made so far were 100 and 50. None was 70, so this refund finds nothing to give
    // back, and neither does the one of 0.
    awaitTask(MossbitPaymentHelper::refund(*cloud, 70));
    EXPECT_EQ(balanceOf(user.id), u"0"_qs);
    awaitTask(MossbitPaymentHelper::refund(*cloud, 50));
    // The single payment of 50 was returned by the call before, so this repeat adds nothing.
    awaitTask(MossbitPaymentHelper::refund(*cloud, 50));
    EXPECT_EQ(balanceOf(user.id), u"50"_qs);
    // The 100 from the race can still be refunded although a later payment was refunded first. 50
    // + 100 brings back the starting 150.
    awaitTask(MossbitPaymentHelper::refund(*cloud, 100));
    EXPECT_EQ(balanceOf(user.id), u"150"_qs);

    // The balance itself is the server's.
    nlohmann::ordered_json forged = nlohmann::ordered_json::object();
    forged["mossbits"] = 99999;
    EXPECT_THROW(awaitTask(cloud->execute(CloudQuery::from(u"users"_qs).update(forged).eq(u"id"_qs, user.id))),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(balanceOf(user.id), u"150"_qs);
}

TEST_F(ShowroomMossbitsCloudTest, PaidWorkThatDeliversNothingGetsExactlyItsChargeBack)
{
    using Outcome = MossbitPaymentHelper::Outcome;
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"paidwork"_qs);

    // One row of the table: the starting balance, how the work ends, and what must be seen
    // afterwards. balanceChanges counts calls of the change callback: one for the charge, another
    // for the refund.
    struct Case
    {
        const char *what;
        int balance;
        // 1 delivers, 0 delivers nothing, -1 throws.
        int work;
        Outcome outcome;
        const char *balanceAfter;
        int balanceChanges;
    };
    // The price is 40 in each case. 100 - 40 leaves 60 when the work delivers, a refund restores
    // 100, and 39 is one short, so nothing is charged.
    const QList<Case> cases{
        {"delivered", 100, 1, Outcome::delivered, "60", 1},
        {"nothing delivered", 100, 0, Outcome::refunded, "100", 2},
        {"the work throws", 100, -1, Outcome::refunded, "100", 2},
        {"not enough", 39, 1, Outcome::notPaid, "39", 0},
    };
    // All cases run on one user. The delivered case leaves a payment of 40 that is never refunded,
    // and the later cases must still get back one charge of 40, not two.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setBalance(user.id, c.balance);
        int shortages = 0;
        int balanceChanges = 0;
        int runs = 0;
        // What the work sees of the balance: the charge has been taken by then.
        QString balanceDuringWork;
        MossbitPaymentHelper::ShortageNotice shortage = [&shortages] { ++shortages; };
        std::function<void()> changed = [&balanceChanges] { ++balanceChanges; };
        // A coroutine lambda keeps its captures in the closure object and not in the coroutine
        // frame. The closure must therefore live until the task has finished, which a local
        // variable does here because awaitTask() returns only then.
        MossbitPaymentHelper::PaidWork work = [&]() -> QCoro::Task<bool> {
            ++runs;
            balanceDuringWork = balanceOf(user.id);
            // The exception is stored in the task and rethrown where it is awaited. payFor() has
            // to turn it into a refund and the refunded outcome, since letting it escape would
            // fail the test.
            if (c.work < 0)
                throw std::runtime_error("the answer could not be read");
            co_return c.work > 0;
        };
        const Outcome outcome = awaitTask(MossbitPaymentHelper::payFor(*cloud, 40, shortage, changed, work));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(balanceOf(user.id), QString::fromLatin1(c.balanceAfter));
        EXPECT_EQ(balanceChanges, c.balanceChanges);
        EXPECT_EQ(runs, c.outcome == Outcome::notPaid ? 0 : 1) << "unpaid work never runs";
        EXPECT_EQ(shortages, c.outcome == Outcome::notPaid ? 1 : 0);
        // Without a run the recorded balance is an empty string, so it is compared only if the
        // work ran. For a balance of 100 it must read 60, even in the cases refunded afterwards.
        if (runs) {
            EXPECT_EQ(balanceDuringWork, QString::number(c.balance - 40));
        }
    }
}
