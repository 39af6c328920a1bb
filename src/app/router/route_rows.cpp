// Rows of a route argument, read on demand.
#include "app/router/route_rows.h"

#include <QHash>

namespace hortana::app {

// Holds what all copies of a row list share: the length, the reader and the rows already made,
// which rowAt() fills in as they are asked for.
struct RouteRows::Rows
{
    qsizetype count = 0;
    Reader read;
    QHash<qsizetype, QVariant> made;
};

RouteRows::RouteRows(qsizetype count, Reader read)
    : m_rows(std::make_shared<Rows>(Rows{count, std::move(read), {}}))
{
}

int RouteRows::count() const
{
    return m_rows ? int(m_rows->count) : 0;
}

QVariant RouteRows::rowAt(int row) const
{
    if (!m_rows || row < 0 || row >= m_rows->count || !m_rows->read)
        return {};
    auto made = m_rows->made.constFind(row);
    // An invalid value from the reader is kept too, so that row is not read again.
    if (made == m_rows->made.cend())
        made = m_rows->made.insert(row, m_rows->read(row));
    return *made;
}

} // namespace hortana::app
