// The REST query string, from the raw bytes to the SQL statement: whatever
// the reader accepts must come out as SQL whose only text from the request
// is inside quoted identifiers, every value a numbered parameter.
#include "fuzz_checks.h"

#include "rest/query_syntax.h"
#include "rest/rest_error.h"
#include "rest/sql_builder.h"
#include "tests/cloud/rest/probe_schema.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

using namespace hortana::cloud;

namespace {

const SchemaSnapshot &schema()
{
    static const auto snapshot = probeSchema();
    return *snapshot;
}

// Walks the statement outside its double-quoted identifiers: no string
// literal but the builder's own empty JSON array, no statement break, no
// comment, and no parameter beyond those the statement carries.
void checkParameterised(const SqlStatement &statement)
{
    const QString &sql = statement.sql;
    const qsizetype size = sql.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = sql[i];
        if (c == u'"') {
            ++i;
            while (i < size && !(sql[i] == u'"' && (i + 1 >= size || sql[i + 1] != u'"')))
                i += sql[i] == u'"' ? 2 : 1;
            FUZZ_CHECK(i < size, "an identifier's quote is not closed");
            continue;
        }
        if (c == u'\'') {
            FUZZ_CHECK(sql.mid(i, 4) == u"'[]'"_qs, "a string literal in the SQL text");
            i += 3;
            continue;
        }
        FUZZ_CHECK(c != u';', "a statement break in the SQL text");
        FUZZ_CHECK(!(c == u'-' && i + 1 < size && sql[i + 1] == u'-'), "a line comment in the SQL text");
        FUZZ_CHECK(!(c == u'/' && i + 1 < size && sql[i + 1] == u'*'), "a block comment in the SQL text");
        if (c == u'$') {
            qsizetype end = i + 1;
            while (end < size && sql[end].isDigit())
                ++end;
            const int number = sql.mid(i + 1, end - i - 1).toInt();
            FUZZ_CHECK(number >= 1 && qsizetype(number) <= qsizetype(statement.params.size()),
                       "a parameter the statement does not carry");
            i = end - 1;
        }
    }
}

template<typename Build>
void tryBuild(Build &&build)
{
    try {
        checkParameterised(build());
    } catch (const RestError &) {
        // Unknown names and relations are refused: a client error, not a finding.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    RestQuery query;
    try {
        query = QuerySyntax::parse(QuerySyntax::splitQueryString(raw));
    } catch (const QuerySyntaxError &) {
        return 0;
    } catch (const RestError &) {
        return 0;
    }
    const SqlBuilder builder(schema());
    for (const QString table : {u"items"_qs, u"notes"_qs}) {
        tryBuild([&] { return builder.read(table, query); });
        tryBuild([&] { return builder.count(table, query); });
        tryBuild([&] { return builder.update(table, query, nlohmann::json{{"name", "n"}}, true); });
        tryBuild([&] { return builder.remove(table, query, true); });
    }
    tryBuild([&] {
        return builder.insert(u"items"_qs, query, nlohmann::json::array({{{"id", 1}, {"name", "n"}}}),
                              ConflictAction::Merge, true);
    });
    return 0;
}
