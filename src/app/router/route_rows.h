// A long list handed to a route one row at a time: its length and a reader of one row, so
// that opening a page over 30,000 rows copies none of them. Every copy shares the rows and
// what was read of them; a page keeps them as long as it keeps its route's arguments.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

namespace hortana::app {

class RouteRows final
{
    Q_GADGET
    Q_PROPERTY(int count READ count CONSTANT)

public:
    using Reader = std::function<QVariant(qsizetype row)>;

    RouteRows() = default;
    RouteRows(qsizetype count, Reader read);

    [[nodiscard]] int count() const;
    // The value of `row`, read once; invalid outside the rows.
    Q_INVOKABLE QVariant rowAt(int row) const;

    // The same rows, not merely equal ones.
    [[nodiscard]] bool operator==(const RouteRows &other) const { return m_rows == other.m_rows; }

private:
    struct Rows;
    std::shared_ptr<Rows> m_rows;
};

} // namespace hortana::app
