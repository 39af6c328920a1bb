// A table, view or procedure request of the cloud.
#include "infrastructure/cloud/cloud_query.h"

#include "infrastructure/cloud/rest_syntax.h"

namespace hortana::infrastructure {

CloudQuery::CloudQuery(Operation operation, QString target)
    : m_operation(operation)
    , m_target(std::move(target))
{
}

CloudQuery CloudQuery::from(const QString &table)
{
    return CloudQuery(Operation::Select, table);
}

CloudQuery CloudQuery::rpc(const QString &name, Json params)
{
    CloudQuery query(Operation::Rpc, name);
    query.m_body = params.is_null() ? Json::object() : std::move(params);
    query.m_shape = Shape::Value;
    return query;
}

CloudQuery &CloudQuery::select(const QString &columns)
{
    m_select = RestSyntax::compactSelect(columns);
    return *this;
}

CloudQuery &CloudQuery::write(Operation operation, Json values)
{
    m_operation = operation;
    m_body = std::move(values);
    return *this;
}

CloudQuery &CloudQuery::insert(Json values)
{
    return write(Operation::Insert, std::move(values));
}

CloudQuery &CloudQuery::update(Json values)
{
    return write(Operation::Update, std::move(values));
}

CloudQuery &CloudQuery::upsert(Json values, const QString &onConflict)
{
    m_onConflict = RestSyntax::compactSelect(onConflict);
    return write(Operation::Upsert, std::move(values));
}

CloudQuery &CloudQuery::remove()
{
    return write(Operation::Delete, Json());
}

CloudQuery &CloudQuery::addFilter(const QString &column, const QString &op, const QString &value)
{
    m_filters.append({column, op + u'.' + value});
    return *this;
}

CloudQuery &CloudQuery::eq(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"eq"_qs, value.text());
}

CloudQuery &CloudQuery::neq(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"neq"_qs, value.text());
}

CloudQuery &CloudQuery::gt(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"gt"_qs, value.text());
}

CloudQuery &CloudQuery::gte(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"gte"_qs, value.text());
}

CloudQuery &CloudQuery::lt(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"lt"_qs, value.text());
}

CloudQuery &CloudQuery::lte(const QString &column, const FilterValue &value)
{
    return addFilter(column, u"lte"_qs, value.text());
}

CloudQuery &CloudQuery::like(const QString &column, const QString &pattern)
{
    return addFilter(column, u"like"_qs, pattern);
}

CloudQuery &CloudQuery::ilike(const QString &column, const QString &pattern)
{
    return addFilter(column, u"ilike"_qs, pattern);
}

CloudQuery &CloudQuery::isNull(const QString &column)
{
    return addFilter(column, u"is"_qs, u"null"_qs);
}

QString CloudQuery::list(const QList<FilterValue> &values, QChar open, QChar close)
{
    QStringList items;
    items.reserve(values.size());
    for (const FilterValue &value : values)
        items.append(value.listItem());
    return open + items.join(u',') + close;
}

CloudQuery &CloudQuery::in(const QString &column, const QList<FilterValue> &values)
{
    return addFilter(column, u"in"_qs, list(values, u'(', u')'));
}

CloudQuery &CloudQuery::contains(const QString &column, const QList<FilterValue> &values)
{
    return addFilter(column, u"cs"_qs, list(values, u'{', u'}'));
}

CloudQuery &CloudQuery::notFilter(const QString &column, const QString &op, const QString &value)
{
    return addFilter(column, u"not."_qs + op, value);
}

CloudQuery &CloudQuery::orFilter(const QString &expression)
{
    m_filters.append({u"or"_qs, u'(' + expression + u')'});
    return *this;
}

CloudQuery &CloudQuery::filter(const QString &column, const QString &op, const QString &value)
{
    return addFilter(column, op, value);
}

CloudQuery &CloudQuery::order(const QString &column, bool ascending, Nulls nulls)
{
    QString key = column + (ascending ? u".asc"_qs : u".desc"_qs);
    if (nulls == Nulls::First)
        key += u".nullsfirst"_qs;
    else if (nulls == Nulls::Last)
        key += u".nullslast"_qs;
    m_order.append(key);
    return *this;
}

CloudQuery &CloudQuery::limit(int count)
{
    m_limit = count;
    return *this;
}

CloudQuery &CloudQuery::range(int from, int to)
{
    m_offset = from;
    m_limit = to - from + 1;
    return *this;
}

CloudQuery &CloudQuery::single()
{
    m_shape = Shape::Single;
    return *this;
}

CloudQuery &CloudQuery::maybeSingle()
{
    m_shape = Shape::MaybeSingle;
    return *this;
}

bool CloudQuery::returnsRows() const
{
    return m_operation == Operation::Select || m_operation == Operation::Rpc || m_select.has_value();
}

QList<std::pair<QString, QString>> CloudQuery::parameters() const
{
    QList<std::pair<QString, QString>> params;
    if (m_operation == Operation::Select)
        params.append({u"select"_qs, m_select.value_or(u"*"_qs)});
    else if (m_select)
        params.append({u"select"_qs, *m_select});
    if (m_operation == Operation::Upsert && !m_onConflict.isEmpty())
        params.append({u"on_conflict"_qs, m_onConflict});
    params.append(m_filters);
    if (!m_order.isEmpty())
        params.append({u"order"_qs, m_order.join(u',')});
    if (m_limit)
        params.append({u"limit"_qs, QString::number(*m_limit)});
    if (m_offset)
        params.append({u"offset"_qs, QString::number(*m_offset)});
    return params;
}

} // namespace hortana::infrastructure
