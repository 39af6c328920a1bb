// The REST query syntax: select strings, filters, logic trees, order and paging,
// parsed into plain structures. Nothing here knows SQL.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>

namespace hortana::cloud {

// A request the syntax rejects ("PGRST100").
class QuerySyntaxError final : public std::runtime_error
{
public:
    QuerySyntaxError(const QString &message, QString details = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_details(std::move(details))
    {
    }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QString &details() const { return m_details; }

private:
    QString m_message;
    QString m_details;
};

struct SelectItem
{
    enum class Kind { Star, Column, Embed };
    Kind kind = Kind::Column;
    QString name;            // column or embedded relation
    QString alias;           // empty: the name
    QString cast;            // a type name, only for columns
    QString hint;            // "!hint": foreign key name or column
    bool inner = false;      // "!inner": the parent row needs a matching embedded row
    QList<SelectItem> children;

    [[nodiscard]] QString outputName() const { return alias.isEmpty() ? name : alias; }
};

// One filter, or an and/or group of filters.
struct Filter
{
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    bool negated = false;
    QString column;
    QString op;              // eq, neq, gt, gte, lt, lte, like, ilike, is, in, cs, cd, ov, match, imatch
    QString value;           // the operand as text (for "in": unused)
    QStringList list;        // the items of an "in" list
    QList<Filter> children;
};

struct OrderTerm
{
    enum class Nulls { Default, First, Last };
    QString column;
    bool descending = false;
    Nulls nulls = Nulls::Default;
};

// Filters, order and paging of the top level or of one embedded relation.
struct QueryLevel
{
    QList<Filter> filters;   // all must hold
    QList<OrderTerm> order;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
};

struct RestQuery
{
    QList<SelectItem> select;                // empty: "*"
    std::map<QString, QueryLevel> levels;    // "" is the top; embedded ones by dotted path ("gardens")
    QStringList columns;                     // "columns=" of an insert
    QStringList onConflict;                  // "on_conflict=" of an upsert

    [[nodiscard]] const QueryLevel &top() const;
};

class QuerySyntax final
{
public:
    // The key/value pairs of a raw (still percent-encoded) query string;
    // "+" is a blank as in form encoding.
    [[nodiscard]] static QList<QPair<QString, QString>> splitQueryString(const QByteArray &rawQuery);

    // Parses every pair; throws QuerySyntaxError.
    [[nodiscard]] static RestQuery parse(const QList<QPair<QString, QString>> &pairs);

    [[nodiscard]] static QList<SelectItem> parseSelect(const QString &text);
    // "op.value" with an optional leading "not."; the column is set by the caller.
    [[nodiscard]] static Filter parseFilterValue(const QString &text);
    // "(a.eq.1,and(b.gt.2,c.is.null))"
    [[nodiscard]] static QList<Filter> parseLogic(const QString &text);
    [[nodiscard]] static QList<OrderTerm> parseOrder(const QString &text);
    // "a,\"b,c\",d" inside the parentheses of an "in" list.
    [[nodiscard]] static QStringList parseList(const QString &text);
    // A column name, plain or double-quoted.
    [[nodiscard]] static QString parseIdentifier(const QString &text);
};

} // namespace hortana::cloud
