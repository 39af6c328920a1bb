// Ranking the analytics view's rows for the top-100 dialog.
#include "presentation/plant_stats/plant_top100_model.h"

#include "domain/core/logger.h"
#include "presentation/plant_stats/plant_stats_sources.h"

#include <algorithm>
#include <stdexcept>

namespace hortana::presentation {

// Loads the usage rows of all plants once and offers the highest scored ones as a flat list.
// load() starts the coroutine run(), which awaits the source, lets ranked() score, sort and cut
// the rows, and swaps the result in under a model reset. A failure ends in an empty list with
// loading finished. The shared alive flag tells run() after its wait whether the model still
// exists.
PlantTop100Model::PlantTop100Model(QObject *parent) : QAbstractListModel(parent) {}

PlantTop100Model::~PlantTop100Model()
{
    *m_alive = false;
}

qint64 PlantTop100Model::score(const domain::Json &row)
{
    qint64 sum = 0;
    for (const char *key : {"in_gardens", "in_unique_gardens", "by_users", "plant_events", "plant_ratings"}) {
        const domain::Json *value = row.is_object() ? domain::presentValue(row, key) : nullptr;
        if (!value)
            continue;
        // A text such as "5" or a real such as 2.5 counts as a fault here, while a missing value
        // is passed over above.
        if (!value->is_number_integer())
            throw std::runtime_error(std::string(key) + ": not an integer: " + value->dump());
        sum += value->get<qint64>();
    }
    return sum;
}

QList<PlantTop100Model::Row> PlantTop100Model::ranked(const QList<domain::Json> &rows)
{
    QList<Row> all;
    all.reserve(rows.size());
    for (const domain::Json &row : rows) {
        const domain::Json *name = row.is_object() ? domain::presentValue(row, "name_latin") : nullptr;
        all.append({name && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString(),
                    score(row)});
    }
    // Stable, so rows with equal scores keep the order they were fetched in: scores 5, 9, 5 become
    // 9, first 5, second 5. The cut comes after the sort, or high scores late in the input would
    // be lost.
    std::stable_sort(all.begin(), all.end(), [](const Row &a, const Row &b) { return a.score > b.score; });
    if (all.size() > Shown)
        all.resize(Shown);
    return all;
}

void PlantTop100Model::load()
{
    if (m_started)
        return;
    // Not set back anywhere, so a failed load is not tried again by this model.
    m_started = true;
    run();
}

QCoro::Task<> PlantTop100Model::run()
{
    const std::shared_ptr<bool> alive = m_alive;
    const PlantStatsSources sources = PlantStatsSources::current();
    QList<Row> rows;
    try {
        if (!sources.topRows)
            throw std::runtime_error("no analytics source");
        auto task = sources.topRows();
        const QList<domain::Json> fetched = co_await std::move(task);
        // Inside the try block because ranked() throws too: one bad count in one row empties the
        // whole list.
        rows = ranked(fetched);
    } catch (const std::exception &error) {
        if (*alive)
            domain::logger.error(u"Top100 load failed: "_qs + QString::fromUtf8(error.what()));
        rows.clear();
    }
    // No member may be touched before this check, since the model may have gone during the wait.
    if (!*alive)
        co_return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
    m_loading = false;
    // Sent after the reset because count has no signal of its own and is announced by this one.
    emit loadingChanged();
}

int PlantTop100Model::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list and has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlantTop100Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case PositionRole:
        // Taken from the row number, so plants with equal scores still get different positions:
        // row 0 gives "#1", row 1 "#2".
        return u"#"_qs + QString::number(index.row() + 1);
    case NameRole:
        return row.name.isEmpty() ? u"-"_qs : row.name;
    case ScoreRole:
        return QString::number(row.score);
    }
    return {};
}

QHash<int, QByteArray> PlantTop100Model::roleNames() const
{
    return {{PositionRole, "position"}, {NameRole, "name"}, {ScoreRole, "score"}};
}

} // namespace hortana::presentation
