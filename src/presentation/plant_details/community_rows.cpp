// The community list's rows.
#include "presentation/plant_details/community_rows.h"

#include <algorithm>

namespace hortana::presentation {

// Serves a flat list of {kind, value} maps to a view and, when the list is replaced, compares old
// and new rows to announce the smallest change it recognises.
int CommunityRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CommunityRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariantMap row = m_rows.at(index.row()).toMap();
    if (role == KindRole)
        return row.value(u"kind"_qs);
    if (role == ValueRole)
        return row.value(u"value"_qs);
    return {};
}

QHash<int, QByteArray> CommunityRows::roleNames() const
{
    return {{KindRole, "kind"}, {ValueRole, "value"}};
}

void CommunityRows::setRows(const QVariantList &rows)
{
    if (rows == m_rows)
        return;
    const qsizetype kept = m_rows.size();
    // Old rows A, B and new rows A, B, C insert row 2 only. An empty model skips both insert cases
    // and resets.
    if (!m_rows.isEmpty() && rows.size() > kept && std::equal(m_rows.cbegin(), m_rows.cend(), rows.cbegin())) {
        beginInsertRows({}, int(kept), int(rows.size() - 1));
        m_rows = rows;
        endInsertRows();
        return;
    }
    // The old rows must now be the tail: A, B becoming X, A, B has an offset of 1 and inserts row
    // 0.
    if (!m_rows.isEmpty() && rows.size() > kept &&
        std::equal(m_rows.cbegin(), m_rows.cend(), rows.cbegin() + (rows.size() - kept))) {
        beginInsertRows({}, 0, int(rows.size() - kept - 1));
        m_rows = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

} // namespace hortana::presentation
