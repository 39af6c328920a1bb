// Sources of the plant statistics dialogs that a test sets: a usage record, the analytics
// rows, the events and the plants, each answered at once or held until a gate opens; and
// the calls they saw.
#pragma once

#include "presentation/plant_stats/plant_stats_sources.h"

#include <QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace hortana::test::plantstats {

// Answers the statistics dialogs from fields that a test fills in, and lets the test decide when
// an answer arrives. FakeSources installs lambdas that note the call, wait at the gates that
// apply, and only then read the fields, so a test can still change an answer that is being held. A
// Gate starts closed, releases its waiters when opened and stays open afterwards. The plant lookup
// and the hosts do not go through a gate.
class Gate final : public QObject
{
    Q_OBJECT
public:
    void open()
    {
        // Set before the signal, so a waiter that resumes inside the emit and calls pass again
        // goes straight through.
        m_open = true;
        emit opened();
    }
    [[nodiscard]] bool isOpen() const { return m_open; }
    QCoro::Task<> pass()
    {
        if (!m_open)
            co_await qCoro(this, &Gate::opened);
    }
signals:
    void opened();

private:
    bool m_open = false;
};

// The garden is fixed to 1 and the plant to 7, whatever the event's id. An empty nickname leaves
// the field unset.
inline domain::RecentGardenEvent event(qint64 id, const QString &type, const QDateTime &when,
                                       std::optional<double> latitude = std::nullopt,
                                       std::optional<double> longitude = std::nullopt,
                                       const QString &country = {}, const QString &nickname = {})
{
    domain::RecentGardenEvent e;
    e.id = id;
    e.eventDate = when;
    e.eventType = type;
    e.gardenId = 1;
    e.plantId = 7;
    e.countryCode = country;
    e.latitude = latitude;
    e.longitude = longitude;
    if (!nickname.isEmpty())
        e.gardenPlantNickname = nickname;
    return e;
}

// A usage record in the view's form.
inline domain::Json record(std::array<qint64, 5> counts, std::array<qint64, 4> ranks = {},
                           const QStringList &nicknames = {})
{
    domain::Json r = {{"in_gardens", counts[0]},       {"in_unique_gardens", counts[1]}, {"by_users", counts[2]},
                      {"plant_events", counts[3]},     {"plant_ratings", counts[4]},     {"rank_in_gardens", ranks[0]},
                      {"rank_in_unique_gardens", ranks[1]}, {"rank_by_users", ranks[2]}, {"rank_in_events", ranks[3]}};
    // Made an array explicitly, because a default Json is null and no nicknames would then not
    // read as an empty list.
    domain::Json names = domain::Json::array();
    for (const QString &name : nicknames)
        names.push_back(name.toStdString());
    r["nicknames"] = names;
    return r;
}

class FakeSources
{
public:
    domain::Json stats = record({0, 0, 0, 0, 0});
    bool statsFail = false;
    QList<domain::Json> rows;
    bool rowsFail = false;
    QList<domain::RecentGardenEvent> events;
    QHash<qint64, domain::Plant> plants;
    domain::MapServiceHosts hosts;
    // Records of other plants than the one in `stats`.
    QHash<qint64, domain::Json> statsFor;
    // When set, every answer waits for it; an answer about a plant in `gates` waits for its gate.
    Gate *gate = nullptr;
    QHash<qint64, Gate *> gates;

    QList<qint64> statsCalls;
    int rowsCalls = 0;
    QList<std::pair<qint64, int>> eventCalls;
    QList<qint64> plantCalls;

    // The lambdas are coroutines that reach the fields through their captured pointer again after
    // each wait. This object and the installed lambdas must therefore outlive every held answer.
    void install()
    {
        presentation::PlantStatsSources s;
        s.stats = [this](qint64 id) -> QCoro::Task<domain::Json> {
            // Noted before any wait, so a held request already counts as a call.
            statsCalls.append(id);
            // The pointer is read once per call: clearing the field later neither frees a waiting
            // call nor affects it.
            if (Gate *g = gate)
                co_await g->pass();
            if (Gate *g = gates.value(id))
                co_await g->pass();
            // Checked after the gates, so a failure can be held back as well.
            if (statsFail)
                throw std::runtime_error("statistics unreachable");
            co_return statsFor.value(id, stats);
        };
        s.topRows = [this]() -> QCoro::Task<QList<domain::Json>> {
            ++rowsCalls;
            if (Gate *g = gate)
                co_await g->pass();
            if (rowsFail)
                throw std::runtime_error("analytics unreachable");
            co_return rows;
        };
        s.events = [this](qint64 id, int limit) -> QCoro::Task<QList<domain::RecentGardenEvent>> {
            eventCalls.append({id, limit});
            if (Gate *g = gate)
                co_await g->pass();
            if (Gate *g = gates.value(id))
                co_await g->pass();
            // The id does not filter the events: every plant gets the same list, cut to the limit.
            co_return events.mid(0, limit);
        };
        s.plant = [this](qint64 id) -> QCoro::Task<std::optional<domain::Plant>> {
            plantCalls.append(id);
            const auto found = plants.constFind(id);
            if (found != plants.constEnd())
                co_return *found;
            co_return std::nullopt;
        };
        s.hosts = hosts;
        presentation::PlantStatsSources::install(s);
    }
    static void uninstall() { presentation::PlantStatsSources::install(std::nullopt); }
};

} // namespace hortana::test::plantstats
