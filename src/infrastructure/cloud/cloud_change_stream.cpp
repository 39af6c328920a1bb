// The filter of a change stream.
#include "infrastructure/cloud/cloud_change_stream.h"

#include <QStringList>

namespace hortana::infrastructure {

ChangeStreamFilter ChangeStreamFilter::eq(const QString &column, const FilterValue &value)
{
    return ChangeStreamFilter{column, Op::Eq, {value}};
}

ChangeStreamFilter ChangeStreamFilter::in(const QString &column, const QList<FilterValue> &values)
{
    return ChangeStreamFilter{column, Op::In, values};
}

QString ChangeStreamFilter::text() const
{
    if (op == Op::Eq)
        return u"%1=eq.%2"_qs.arg(column, values.value(0, FilterValue(QString())).text());
    QStringList items;
    for (const FilterValue &value : values)
        items.append(value.listItem());
    return u"%1=in.(%2)"_qs.arg(column, items.join(u','));
}

} // namespace hortana::infrastructure
