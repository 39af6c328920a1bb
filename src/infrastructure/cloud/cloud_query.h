// A table, view or procedure request of the cloud: what to read or write, its
// filters, order and window, and the shape of the answer.
#pragma once

#include "infrastructure/cloud/filter_value.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace hortana::infrastructure {

class CloudQuery final
{
public:
    using Json = nlohmann::ordered_json;

    enum class Operation { Select, Insert, Update, Upsert, Delete, Rpc };
    // List: every row; Single: exactly one row (a service error otherwise);
    // MaybeSingle: one row or JSON null; Value: the answer as it comes (procedures).
    enum class Shape { List, Single, MaybeSingle, Value };
    enum class Nulls { Default, First, Last };

    // A read of every column of `table`, until select() or a write says otherwise.
    [[nodiscard]] static CloudQuery from(const QString &table);
    // A call of the remote procedure `name` with named parameters (a JSON object).
    [[nodiscard]] static CloudQuery rpc(const QString &name, Json params = Json::object());

    // On a read, the columns and embedded relations to return; after a write,
    // the columns of the written rows to return (else nothing comes back).
    CloudQuery &select(const QString &columns = u"*"_qs);
    // One row map or a list of them.
    CloudQuery &insert(Json values);
    CloudQuery &update(Json values);
    // `onConflict`: the conflict-target columns, comma-separated ("user_id,plant_id");
    // empty means the primary key.
    CloudQuery &upsert(Json values, const QString &onConflict = {});
    CloudQuery &remove();

    CloudQuery &eq(const QString &column, const FilterValue &value);
    CloudQuery &neq(const QString &column, const FilterValue &value);
    CloudQuery &gt(const QString &column, const FilterValue &value);
    CloudQuery &gte(const QString &column, const FilterValue &value);
    CloudQuery &lt(const QString &column, const FilterValue &value);
    CloudQuery &lte(const QString &column, const FilterValue &value);
    // `pattern` is a pattern: "%" (or "*") and "_" are wildcards. Pass a user's text
    // through RestSyntax::escapedPattern first.
    CloudQuery &like(const QString &column, const QString &pattern);
    CloudQuery &ilike(const QString &column, const QString &pattern);
    CloudQuery &isNull(const QString &column);
    CloudQuery &in(const QString &column, const QList<FilterValue> &values);
    // An array column holding every one of `values`.
    CloudQuery &contains(const QString &column, const QList<FilterValue> &values);
    // The negation of `op` ("eq", "is", "in", ...) with `value` written as the syntax
    // wants it: "null", "(1,2)".
    CloudQuery &notFilter(const QString &column, const QString &op, const QString &value);
    // An or-expression as the syntax writes it inside "or=(...)":
    // "is_public.eq.true,and(is_public.eq.false,user_id.eq.U)".
    CloudQuery &orFilter(const QString &expression);
    // A filter written by the caller: column, operator text ("is", "neq", "not.in")
    // and value text ("null", "(1,2)").
    CloudQuery &filter(const QString &column, const QString &op, const QString &value);

    // Appends a sort key; the first call sorts first.
    CloudQuery &order(const QString &column, bool ascending = true, Nulls nulls = Nulls::Default);
    CloudQuery &limit(int count);
    // Rows `from` to `to`, both inclusive, counted from 0.
    CloudQuery &range(int from, int to);

    CloudQuery &single();
    CloudQuery &maybeSingle();

    [[nodiscard]] Operation operation() const { return m_operation; }
    [[nodiscard]] Shape shape() const { return m_shape; }
    [[nodiscard]] const QString &target() const { return m_target; }
    [[nodiscard]] const Json &body() const { return m_body; }
    // True when the answer carries rows (a read, a procedure, or a write with select()).
    [[nodiscard]] bool returnsRows() const;
    // The query parameters in order, not yet percent-encoded.
    [[nodiscard]] QList<std::pair<QString, QString>> parameters() const;
    [[nodiscard]] const QString &onConflict() const { return m_onConflict; }

private:
    CloudQuery(Operation operation, QString target);
    CloudQuery &addFilter(const QString &column, const QString &op, const QString &value);
    CloudQuery &write(Operation operation, Json values);
    [[nodiscard]] static QString list(const QList<FilterValue> &values, QChar open, QChar close);

    Operation m_operation;
    QString m_target;
    std::optional<QString> m_select;
    Json m_body;
    QString m_onConflict;
    QList<std::pair<QString, QString>> m_filters;
    QStringList m_order;
    std::optional<int> m_limit;
    std::optional<int> m_offset;
    Shape m_shape = Shape::List;
};

} // namespace hortana::infrastructure
