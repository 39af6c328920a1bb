// A scripted market for the market's tests: entries per list, one entry by id, the writes
// it was asked for, the signed-in user and the postal-code lookup.
#pragma once

#include "presentation/market/market_backend.h"

#include "domain/core/db_failure.h"

#include <QCoroSignal>
#include <QMap>
#include <QTimer>

#include <gtest/gtest.h>

namespace hortana::test {

// Holds the loads it is asked to until the test opens it (a timer that fires once).
struct MarketGate
{
    // Single shot, so one opening fires once; with an interval of 0 a repeating timer would go on
    // firing on every pass of the event loop.
    MarketGate() { timer.setSingleShot(true); }
    // Waiting coroutines resume from the event loop, not inside this call, so a test has to wait
    // after opening. A timeout is not remembered: what is to be released must already be waiting
    // when it fires.
    void open() { timer.start(0); }
    QTimer timer;
};

class MarketTest : public ::testing::Test
{
protected:
    // The callables capture the fixture and read its fields when they run, so a test may change a
    // list, a failure or the user at any point and the next call sees it.
    void SetUp() override
    {
        user.id = u"me"_qs;
        user.nickname = u"Greta"_qs;
        presentation::MarketBackend backend;
        backend.load = [this](QString source) -> QCoro::Task<presentation::MarketBackend::Entries> {
            loads.append(source);
            if (holdLoads.contains(source) && holdLoads[source] > 0) {
                // Counted down before the wait, so with a count of 1 the first load is held and a
                // second one passes it.
                --holdLoads[source];
                co_await qCoro(&gate.timer, &QTimer::timeout);
            }
            // Failure and list are read after the wait: a held load answers with what the fields
            // hold once the gate has opened.
            if (failing.contains(source))
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(failing[source]);
            co_return lists.value(source);
        };
        backend.fetch = [this](QString id) -> QCoro::Task<domain::Result<domain::MarketEntryWithUser>> {
            for (const domain::MarketEntryWithUser &entry : stored) {
                if (entry.id == id)
                    co_return entry;
            }
            // An unknown id is a failure, not an empty entry.
            co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"Market entry not found"_qs);
        };
        backend.insert = [this](domain::MarketEntry entry) -> QCoro::Task<domain::UnitResult> {
            // Recorded before the hold and the failure check, so a test can see a write that is
            // still pending, and refused writes are listed too.
            inserted.append(entry);
            if (holdWrites) {
                holdWrites = false;
                co_await qCoro(&gate.timer, &QTimer::timeout);
            }
            if (!writeFailure.isEmpty())
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(writeFailure);
            co_return domain::unit;
        };
        backend.update = [this](domain::MarketEntry entry) -> QCoro::Task<domain::UnitResult> {
            updated.append(entry);
            if (!writeFailure.isEmpty())
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(writeFailure);
            co_return domain::unit;
        };
        backend.remove = [this](QString id) -> QCoro::Task<domain::UnitResult> {
            removed.append(id);
            if (!writeFailure.isEmpty())
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(writeFailure);
            co_return domain::unit;
        };
        backend.user = [this]() -> std::optional<domain::CustomUser> {
            if (!signedIn)
                return std::nullopt;
            return user;
        };
        backend.signedInId = [this] { return signedIn ? user.id : QString(); };
        backend.geocode = [this](QString country, QString postalCode) -> QCoro::Task<std::optional<domain::LatLng>> {
            lookups.append(country + u"-"_qs + postalCode);
            // Points are found by postal code alone; the country only shows up in the recorded
            // lookup, as in "DE-80331".
            if (points.contains(postalCode))
                co_return points[postalCode];
            co_return std::nullopt;
        };
        presentation::MarketBackend::install(std::move(backend));
    }
    // The installed callables point into this fixture, so they are taken out before it is
    // destroyed.
    void TearDown() override { presentation::MarketBackend::install(std::nullopt); }

    static domain::MarketEntryWithUser entry(const QString &id, const QString &category, const QString &postalCode,
                                             bool isOffer = true, const QString &author = u"ida"_qs)
    {
        domain::MarketEntryWithUser made;
        made.id = id;
        made.userId = author;
        made.userNickname = u"Ida"_qs;
        made.createdAt = QDateTime::currentDateTime().addSecs(-3600);
        made.isOffer = isOffer;
        made.title = u"Entry "_qs + id;
        made.description = u"About "_qs + id;
        made.postalCode = postalCode;
        made.countryCode = u"DE"_qs;
        made.category = category;
        return made;
    }

    domain::CustomUser user;
    bool signedIn = true;
    // Keyed by the source a load names, such as "all" or "offers"; a source without a key loads as
    // an empty list.
    QMap<QString, QList<domain::MarketEntryWithUser>> lists;
    QMap<QString, QString> failing;
    // How many of the next loads of a source wait for the gate.
    QMap<QString, int> holdLoads;
    QList<domain::MarketEntryWithUser> stored;
    QStringList loads;
    QList<domain::MarketEntry> inserted;
    QList<domain::MarketEntry> updated;
    QStringList removed;
    // While this is not empty, inserts, updates and removals fail with it.
    QString writeFailure;
    // The next insert waits for the gate.
    bool holdWrites = false;
    QStringList lookups;
    QMap<QString, domain::LatLng> points;
    // Shared by held loads and held inserts: one opening releases whatever is waiting.
    MarketGate gate;
};

} // namespace hortana::test
