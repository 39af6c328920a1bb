// Loading and showing the usage record of one plant.
#include "presentation/plant_stats/plant_stats_model.h"

#include "domain/core/logger.h"
#include "presentation/plant_stats/plant_stats_sources.h"

#include <QColor>
#include <QDebug>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace hortana::presentation {

namespace {

// Fetches one plant's usage record and turns it into cards, nicknames and a badge number. A new
// plant id only takes effect with load(), which resets the shown values and starts the coroutine
// run(); run() awaits the source and hands the JSON to takeOver(), which fills the member arrays.
// cards() and badgeCount() are worked out from those arrays on each call, so changed() has to
// follow every update. A shared alive flag and a generation number let run() recognise an answer
// that is no longer wanted.
constexpr const char *CountKeys[] = {"in_gardens", "in_unique_gardens", "by_users", "plant_events", "plant_ratings"};
constexpr const char *RankKeys[] = {"rank_in_gardens", "rank_in_unique_gardens", "rank_by_users", "rank_in_events"};

struct Card
{
    const char *icon;
    const char *label;
};
// One card per entry of CountKeys, in the same order: cards() pairs Cards[i] with m_counts[i] by
// index alone, so the two tables must be reordered together.
constexpr Card Cards[] = {{"eco", "tIN_GARDENS"},
                          {"park", "tIN_UNIQUE_GARDENS"},
                          {"people", "tBY_USERS"},
                          {"event", "tPLANT_EVENTS"},
                          {"star", "tPLANT_RATINGS"}};

// Gives 0 for a record that is not an object or has no value under the key. Any other non-integer
// throws, even 3.0, because the JSON type is tested and not the number's value.
qint64 integerOf(const domain::Json &record, const char *key)
{
    const domain::Json *value = record.is_object() ? domain::presentValue(record, key) : nullptr;
    if (!value)
        return 0;
    if (!value->is_number_integer())
        throw std::runtime_error(std::string(key) + ": not an integer: " + value->dump());
    return value->get<qint64>();
}

} // namespace

PlantStatsModel::PlantStatsModel(QObject *parent) : QObject(parent) {}

PlantStatsModel::~PlantStatsModel()
{
    *m_alive = false;
}

// Only stores the id; the values of the former plant stay until load() is called.
void PlantStatsModel::setPlantId(qint64 plantId)
{
    if (plantId == m_plantId)
        return;
    m_plantId = plantId;
    emit plantIdChanged();
}

void PlantStatsModel::takeOver(const domain::Json &record, std::array<qint64, CountCount> &counts,
                               std::array<qint64, RankCount> &ranks, QStringList &nicknames)
{
    for (int i = 0; i < CountCount; ++i)
        counts[i] = integerOf(record, CountKeys[i]);
    for (int i = 0; i < RankCount; ++i)
        ranks[i] = integerOf(record, RankKeys[i]);
    // Collected in a local list first, so a bad entry throws before the caller's nicknames are
    // touched.
    QStringList names;
    if (const domain::Json *value = record.is_object() ? domain::presentValue(record, "nicknames") : nullptr) {
        if (!value->is_array())
            throw std::runtime_error("nicknames: not a list");
        for (const domain::Json &name : *value) {
            if (!name.is_string())
                throw std::runtime_error("nicknames: not a list of texts");
            names.append(QString::fromStdString(name.get<std::string>()));
        }
    }
    nicknames = names;
}

void PlantStatsModel::load()
{
    if (m_plantId < 1 || m_plantId == m_fetchedId)
        return;
    // Noted before the answer is in, so a failed fetch is not repeated for the same id. Only the
    // last id is remembered: loading 5, then 8, then 5 fetches three times.
    m_fetchedId = m_plantId;
    const int generation = ++m_generation;
    m_loading = true;
    m_arrived = false;
    m_counts = {};
    m_ranks = {};
    m_nicknames.clear();
    // Views see the emptied loading state before run() starts, which could already finish within
    // the call.
    emit changed();
    run(m_plantId, generation);
}

QCoro::Task<> PlantStatsModel::run(qint64 plantId, int generation)
{
    // A copy of the pointer lives in the coroutine, so the flag can still be read after the model
    // is destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    const PlantStatsSources sources = PlantStatsSources::current();
    domain::Json record;
    QString failure;
    try {
        // An installed set of sources may leave this function empty; the check turns that into an
        // ordinary load failure.
        if (!sources.stats)
            throw std::runtime_error("no statistics source");
        auto task = sources.stats(plantId);
        record = co_await std::move(task);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The alive flag has to be tested first, since m_generation is itself a member of the model.
    // An outdated answer leaves m_loading alone, as the newer load clears it.
    if (!*alive || generation != m_generation)
        co_return;
    if (failure.isEmpty()) {
        qCDebug(domain::logStats).noquote() << u"🧪 RAW PLANT STATS RESPONSE:"_qs;
        qCDebug(domain::logStats).noquote() << QString::fromStdString(record.dump());
        qCDebug(domain::logStats).noquote() << u"🏆 RANK FIELDS:"_qs;
        for (const char *key : RankKeys) {
            const domain::Json *value = record.is_object() ? domain::presentValue(record, key) : nullptr;
            qCDebug(domain::logStats).noquote() << QString::fromLatin1(key) + u": "_qs
                                      + (value ? QString::fromStdString(value->dump()) : u"null"_qs);
        }
        try {
            // Writes straight into the members: if the third count is bad, the first two keep
            // their new values, the rest stay at the 0 set by load(), and m_arrived stays false.
            takeOver(record, m_counts, m_ranks, m_nicknames);
            m_arrived = true;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!failure.isEmpty()) {
        // What was taken over stays; the nicknames only come with the whole record.
        m_nicknames.clear();
        qCDebug(domain::logStats).noquote() << u"❌ ERROR LOADING PLANT STATS: "_qs + failure;
    }
    m_loading = false;
    emit changed();
}

QVariantList PlantStatsModel::cards() const
{
    QVariantList list;
    for (int i = 0; i < CountCount; ++i) {
        list.append(QVariantMap{{u"icon"_qs, QString::fromLatin1(Cards[i].icon)},
                                {u"labelKey"_qs, QString::fromLatin1(Cards[i].label)},
                                {u"value"_qs, m_counts[i]},
                                {u"rank"_qs, i < RankCount ? m_ranks[i] : qint64(-1)}});
    }
    return list;
}

int PlantStatsModel::badgeCount() const
{
    qint64 sum = 0;
    for (const qint64 count : m_counts)
        sum += count;
    // Added up in 64 bits and then fitted to int: a sum of 3000000000 gives 2147483647, a negative
    // one gives 0.
    return int(std::clamp<qint64>(sum, 0, std::numeric_limits<int>::max()));
}

QVariantMap PlantStatsModel::rankBadge(int rank)
{
    // Covers both the -1 of the card without a rank and the 0 that a missing rank is read as.
    if (rank <= 0)
        return {{u"visible"_qs, false}};
    QString icon = u"tag"_qs;
    QString color = u"#607D8B"_qs;
    if (rank == 1) {
        icon = u"emoji_events"_qs;
        color = u"#FFC107"_qs;
    } else if (rank == 2) {
        icon = u"military_tech"_qs;
        color = u"#9E9E9E"_qs;
    } else if (rank == 3) {
        icon = u"military_tech"_qs;
        color = u"#795548"_qs;
    }
    // Fill and outline are the badge's own colour at 15 and 40 percent opacity. Rank 7, for
    // example, keeps the default icon and colour and reads "#7".
    QColor fill(color);
    fill.setAlphaF(0.15f);
    QColor outline(color);
    outline.setAlphaF(0.4f);
    return {{u"visible"_qs, true},       {u"icon"_qs, icon},
            {u"color"_qs, QColor(color)}, {u"fillColor"_qs, fill},
            {u"outlineColor"_qs, outline}, {u"text"_qs, u"#"_qs + QString::number(rank)}};
}

} // namespace hortana::presentation
