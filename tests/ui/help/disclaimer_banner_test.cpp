// The disclaimer when the record cannot be written: the acceptance stands on this installation,
// the banner goes, and the failure is logged.
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/help/disclaimer_gate.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

using hortana::presentation::DisclaimerGate;
using hortana::test::UiHarness;

TEST(DisclaimerBannerTest, AFailedWriteOfTheRecordIsLoggedAndTheAcceptanceStands)
{
    QTemporaryDir dir;
    hortana::infrastructure::KeyValueStore store(dir.filePath(u"preferences.json"_qs));
    QStringList logged;
    // The sink writes into a local list by reference, so the previous sink is kept and put back
    // before the test ends.
    const auto previous = hortana::domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    DisclaimerGate::Sources sources;
    sources.store = &store;
    sources.userId = [] { return u"u1"_qs; };
    // Fails without suspending, so the error path runs without a network or a delay.
    sources.save = [](QString, nlohmann::ordered_json) -> QCoro::Task<hortana::domain::UnitResult> {
        co_return std::unexpected(hortana::domain::DBFailure::unexpectedWithMessage(u"offline"_qs));
    };
    DisclaimerGate::install(sources);
    {
        // The inner block destroys the scene while the sources are still installed, so the banner
        // does not outlive what it reads from.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"DisclaimerBanner"_qs, {}, {420, 800}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"disclaimerBanner"_qs)->isVisible(); }));
        ASSERT_TRUE(ui.click(u"disclaimerAccept"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"disclaimerBanner"_qs)->isVisible(); }));
    }
    // The save above failed, yet the local flag is set: the acceptance does not depend on the
    // record.
    EXPECT_EQ(store.getBool(u"disclaimerAccepted"_qs), std::optional<bool>(true));
    // Compares the beginning only, as the text of the failure follows it; other log lines may be
    // present too.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const QString &line) { return line.startsWith(u"Error updating onboarding_done, "_qs); }))
        << logged.join(u'\n').toStdString();
    // The sources hold a pointer to the local store, so they are removed before the store goes out
    // of scope.
    DisclaimerGate::install(std::nullopt);
    hortana::domain::setLogSink(previous);
}
