// A list of market entries with the market's filters.
#include "presentation/market/market_entries_model.h"

#include "domain/core/logger.h"
#include "presentation/market/market_backend.h"
#include "presentation/market/market_entry_values.h"
#include "services/market/market_vocabulary.h"

namespace hortana::presentation {

// Feeds a view with the filtered rows of a loaded entry list. Setting the source, category or
// postal code before the first load() only records the value; afterwards each real change starts a
// new load. load() sets the status and starts the coroutine loadEntries, which awaits the backend,
// stores the full list and has applyFilters() derive the rows. Loads can overlap, so a counter
// shared through the model tells a late answer from the current one.
MarketEntriesModel::MarketEntriesModel(QObject *parent) : QAbstractListModel(parent) {}

int MarketEntriesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root index has rows, and an entry has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MarketEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const domain::MarketEntryWithUser &entry = m_rows[index.row()];
    switch (role) {
    case EntryRole:
        return marketEntryValues(entry);
    case EntryIdRole:
        return entry.id;
    case TitleRole:
        return entry.title;
    default:
        return {};
    }
}

QHash<int, QByteArray> MarketEntriesModel::roleNames() const
{
    return {{EntryRole, "entry"}, {EntryIdRole, "entryId"}, {TitleRole, "title"}};
}

void MarketEntriesModel::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    if (m_started)
        load();
}

void MarketEntriesModel::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    emit filterChanged();
    if (m_started)
        load();
}

void MarketEntriesModel::setPostalCode(const QString &postalCode)
{
    // Trimmed before the comparison, so "10115 " after "10115" is no change and starts no load.
    const QString trimmed = postalCode.trimmed();
    if (trimmed == m_postalCode)
        return;
    m_postalCode = trimmed;
    emit filterChanged();
    if (m_started)
        load();
}

void MarketEntriesModel::setStatus(const QString &status, const QString &error)
{
    m_status = status;
    m_errorText = error;
    // This signal also announces count and loadedCount, so the lists have to be updated before the
    // final status is set.
    emit statusChanged();
}

QList<domain::MarketEntryWithUser> MarketEntriesModel::filtered(const QList<domain::MarketEntryWithUser> &entries,
                                                                const QString &category, const QString &postalCode)
{
    QList<domain::MarketEntryWithUser> kept;
    for (const domain::MarketEntryWithUser &entry : entries) {
        if (!category.isEmpty() && entry.category != category)
            continue;
        if (!services::postalCodeMatches(entry.postalCode, postalCode))
            continue;
        kept.append(entry);
    }
    return kept;
}

void MarketEntriesModel::applyFilters()
{
    beginResetModel();
    m_rows = filtered(m_loaded, m_category, m_postalCode);
    endResetModel();
}

void MarketEntriesModel::load()
{
    m_started = true;
    setStatus(u"loading"_qs);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    loadEntries(this);
}

QCoro::Task<> loadEntries(QPointer<MarketEntriesModel> self)
{
    const MarketBackend backend = MarketBackend::current();
    // Each load takes the next number. If load 1 is still waiting when a filter change starts load
    // 2, the answer to load 1 finds 1 != 2 and is dropped. Up to the first co_await this runs
    // inside load(), so self needs no check yet.
    const int generation = ++self->m_generation;
    if (!backend.load) {
        self->setStatus(u"error"_qs, u"No cloud"_qs);
        co_return;
    }
    const MarketBackend::Entries answer = co_await backend.load(self->m_source);
    // Only the newest load counts, and only while the list is still shown.
    if (!self || generation != self->m_generation)
        co_return;
    if (!answer) {
        const QString text = marketFailureText(answer.error());
        domain::logger.debug(u"Error: "_qs + text);
        // A failed load empties both lists, so entries of an earlier source or filter do not stay
        // under the error.
        self->beginResetModel();
        self->m_loaded.clear();
        self->m_rows.clear();
        self->endResetModel();
        self->setStatus(u"error"_qs, text);
        co_return;
    }
    self->m_loaded = *answer;
    self->applyFilters();
    self->setStatus(u"loaded"_qs);
}

} // namespace hortana::presentation
