// Turns a parsed REST query into one parameterised SQL statement. Names
// become quoted identifiers; every value from the request is a $n parameter.
#pragma once

#include "rest/json_body.h"
#include "rest/query_syntax.h"
#include "rest/schema_cache.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace hortana::cloud {

struct SqlStatement
{
    QString sql;
    std::vector<std::optional<QString>> params;
    // True when the statement answers one row: the JSON array text of the
    // result rows and their number. False: a plain command (count of rows hit).
    bool returnsRows = true;
};

enum class ConflictAction { None, Merge, Ignore };

class SqlBuilder final
{
public:
    explicit SqlBuilder(const SchemaSnapshot &schema);

    [[nodiscard]] static QString quoteIdentifier(const QString &name);
    // An array literal for "= ANY($n)": every item double-quoted.
    [[nodiscard]] static QString arrayLiteral(const QStringList &items);
    // A like/ilike pattern: "*" is a wildcard like "%"; "\*" a plain asterisk.
    [[nodiscard]] static QString likePattern(const QString &value);

    // Throws RestError for unknown tables, columns and relationships.
    [[nodiscard]] SqlStatement read(const QString &table, const RestQuery &query) const;
    [[nodiscard]] SqlStatement count(const QString &table, const RestQuery &query) const;
    // `rows` is a JSON array of objects; PostgreSQL reads its text as it is.
    [[nodiscard]] SqlStatement insert(const QString &table, const RestQuery &query, const JsonBody &rows,
                                      ConflictAction conflict, bool returning) const;
    // `values` is a JSON object of the columns to set.
    [[nodiscard]] SqlStatement update(const QString &table, const RestQuery &query, const JsonBody &values,
                                      bool returning) const;
    // The same from a JSON value (its text as nlohmann writes it).
    [[nodiscard]] SqlStatement insert(const QString &table, const RestQuery &query, const nlohmann::json &rows,
                                      ConflictAction conflict, bool returning) const;
    [[nodiscard]] SqlStatement update(const QString &table, const RestQuery &query, const nlohmann::json &values,
                                      bool returning) const;
    [[nodiscard]] SqlStatement remove(const QString &table, const RestQuery &query, bool returning) const;
    // `args` is a JSON object of named arguments matching `function`.
    [[nodiscard]] SqlStatement call(const FunctionInfo &function, const JsonBody &args, const RestQuery &query) const;
    // For a procedure answering a set of plain values: the same values, one
    // row each, each as the text it has inside the list `call` answers.
    [[nodiscard]] SqlStatement callValues(const FunctionInfo &function, const JsonBody &args,
                                          const RestQuery &query) const;

private:
    [[nodiscard]] SqlStatement callOf(const FunctionInfo &function, const JsonBody &args, const RestQuery &query,
                                      bool rowEach) const;
    class Params;
    struct Source;

    const RelationInfo &relationOrThrow(const QString &table) const;
    [[nodiscard]] QString levelSql(const Source &source, const QList<SelectItem> &items, const RestQuery &query,
                                   const QString &path, const QString &joinCondition, bool applyModifiers,
                                   Params &params, int &aliasCounter) const;
    [[nodiscard]] SqlStatement written(const QString &table, const RestQuery &query, QString sql, Params &params,
                                       bool returning, bool filtered = true) const;
    [[nodiscard]] QString condition(const Filter &filter, const QString &alias, Params &params) const;
    [[nodiscard]] QString whereOf(const QList<Filter> &filters, const QString &alias, Params &params) const;
    [[nodiscard]] static QString orderOf(const QList<OrderTerm> &order, const QString &alias);
    [[nodiscard]] static QString rowsOf(const QString &inner);

    const SchemaSnapshot &m_schema;
};

} // namespace hortana::cloud
