// The /rest/v1 endpoints.
#include "rest/rest_api.h"

#include "auth/caller.h"
#include "db/pg_row_stream.h"
#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "rest/rest_error.h"
#include "rest/sql_builder.h"

#include <QRegularExpression>

namespace hortana::cloud {

namespace {

constexpr auto objectMediaType = "application/vnd.pgrst.object+json";

RestApi::Preferences preferencesOf(const HttpRequest &request)
{
    RestApi::Preferences prefs;
    for (const QByteArray &raw : request.header("prefer").split(',')) {
        const QByteArray item = raw.trimmed();
        if (item == "return=representation")
            prefs.representation = true;
        else if (item.startsWith("count="))
            prefs.count = true;
        else if (item == "resolution=merge-duplicates")
            prefs.conflict = ConflictAction::Merge;
        else if (item == "resolution=ignore-duplicates")
            prefs.conflict = ConflictAction::Ignore;
    }
    return prefs;
}

// "Range: 0-9" narrows the top level as offset and limit do.
void applyRange(const HttpRequest &request, RestQuery &query)
{
    const QByteArray range = request.header("range").trimmed();
    if (range.isEmpty())
        return;
    static const QRegularExpression form(u"^(?:items=)?(\\d+)-(\\d*)$"_qs);
    const auto match = form.match(QString::fromLatin1(range));
    if (!match.hasMatch())
        throw RestError(416, u"PGRST103"_qs, u"Requested range not satisfiable"_qs, QString::fromLatin1(range));
    QueryLevel &top = query.levels[QString()];
    const qint64 from = match.captured(1).toLongLong();
    const qint64 start = top.offset.value_or(0) + from;
    top.offset = start;
    if (!match.captured(2).isEmpty()) {
        const qint64 to = match.captured(2).toLongLong();
        if (to < from)
            throw RestError(416, u"PGRST103"_qs, u"Requested range not satisfiable"_qs, QString::fromLatin1(range));
        const qint64 size = to - from + 1;
        top.limit = top.limit ? std::min(*top.limit - from, size) : size;
        if (*top.limit < 0)
            top.limit = 0;
    }
}

bool acceptsObject(const HttpRequest &request)
{
    return request.header("accept").contains(objectMediaType);
}

// A schema change made after start (a migration, a test's table) is seen on a miss.
bool isSchemaMiss(const RestError &error)
{
    return error.code() == u"42P01"_qs || error.code() == u"PGRST200"_qs || error.code() == u"PGRST202"_qs
           || error.code() == u"PGRST204"_qs;
}

} // namespace

RestApi::RestApi(const ServerConfig &config)
    : m_config(config)
{
}

HttpReply RestApi::handleTable(const HttpRequest &request, const QString &table)
{
    return run(request, table, false);
}

HttpReply RestApi::handleRpc(const HttpRequest &request, const QString &function)
{
    return run(request, function, true);
}

namespace {

// The overload whose arguments the given names fit: each name is one of its
// arguments, and each argument without a default is given.
const FunctionInfo *chooseFunction(const QList<FunctionInfo> &overloads, const QStringList &given)
{
    for (const FunctionInfo &candidate : overloads) {
        bool fits = true;
        for (const QString &name : given)
            fits = fits && std::any_of(candidate.args.begin(), candidate.args.end(),
                                       [&](const FunctionArg &arg) { return arg.name == name; });
        for (const FunctionArg &arg : candidate.args)
            fits = fits && (arg.hasDefault || given.contains(arg.name));
        if (fits)
            return &candidate;
    }
    return nullptr;
}

bool isRead(const HttpRequest &request)
{
    return request.method == u"GET"_qs || request.method == u"HEAD"_qs;
}

} // namespace

RestApi::Plan RestApi::plan(const SchemaSnapshot &schema, const HttpRequest &request, const QString &target, bool rpc,
                            const Preferences &prefs, bool single) const
{
    Plan plan;
    plan.rowsResult = !rpc;
    // The body is checked here and goes to PostgreSQL as its own text.
    JsonBody body = isRead(request) || request.method == u"DELETE"_qs ? JsonBody::parse({})
                                                                      : JsonBody::parse(request.body);
    auto pairs = QuerySyntax::splitQueryString(request.rawQuery);
    if (rpc && isRead(request)) {
        // Query parameters naming an argument are arguments, the rest filters.
        const QList<FunctionInfo> overloads = schema.functions(target);
        // A procedure newer than the schema snapshot is said missing before its
        // arguments would be taken for filters, so the caller reloads the schema.
        if (overloads.isEmpty()) {
            QStringList given;
            for (const auto &pair : pairs)
                given << pair.first;
            throw RestError(404, u"PGRST202"_qs,
                            u"Could not find the function public.%1(%2) in the schema cache"_qs.arg(
                                target, given.join(u", "_qs)));
        }
        QList<QPair<QString, QString>> arguments;
        pairs.removeIf([&](const QPair<QString, QString> &pair) {
            for (const FunctionInfo &candidate : overloads) {
                for (const FunctionArg &arg : candidate.args) {
                    if (arg.name == pair.first) {
                        arguments << pair;
                        return true;
                    }
                }
            }
            return false;
        });
        body = JsonBody::objectOf(arguments);
    }
    RestQuery query = QuerySyntax::parse(pairs);
    applyRange(request, query);
    plan.startOffset = query.top().offset.value_or(0);
    const SqlBuilder builder(schema);
    const bool returning = prefs.representation || single;
    if (rpc) {
        if (!body.isObject())
            throw RestError(400, u"PGRST102"_qs, u"The arguments of a procedure must be a JSON object"_qs);
        const QStringList &given = body.keys();
        const FunctionInfo *function = chooseFunction(schema.functions(target), given);
        if (!function)
            throw RestError(404, u"PGRST202"_qs,
                            u"Could not find the function public.%1(%2) in the schema cache"_qs.arg(
                                target, given.join(u", "_qs)));
        plan.oneRowFunction = function->returnsRow && !function->returnsSet;
        plan.rowsResult = function->returnsRow || function->returnsSet;
        plan.statement = builder.call(*function, body, query);
        if (function->returnsSet && !function->returnsRow && function->returnsJson && !function->mayWrite && !single
            && request.method != u"HEAD"_qs)
            plan.values = builder.callValues(*function, body, query);
    } else if (isRead(request)) {
        plan.statement = builder.read(target, query);
        if (prefs.count)
            plan.count = builder.count(target, query);
    } else if (request.method == u"POST"_qs) {
        body = body.asRows();
        if (!body.isArrayOfObjects())
            throw RestError(400, u"PGRST102"_qs, u"An insert takes a JSON object or a list of objects"_qs);
        plan.statement = builder.insert(target, query, body, prefs.conflict, returning);
    } else if (request.method == u"PATCH"_qs) {
        if (!body.isObject())
            throw RestError(400, u"PGRST102"_qs, u"An update takes a JSON object"_qs);
        plan.statement = builder.update(target, query, body, returning);
    } else if (request.method == u"DELETE"_qs) {
        plan.statement = builder.remove(target, query, returning);
    } else {
        throw RestError(405, u"PGRST117"_qs, u"Unsupported HTTP method: %1"_qs.arg(request.method));
    }
    return plan;
}

namespace {

// A list of at least this much text goes out while its values are still read;
// a shorter one as one answer, as every answer went before.
constexpr qsizetype valueListHeldBytes = 1024 * 1024;

// One value of a list of values, after the one before it.
void appendListValue(QByteArray &to, const PgRowStream &from, bool first)
{
    if (!first)
        to.append(", ");
    const std::optional<QByteArrayView> value = from.value();
    to.append(value ? *value : QByteArrayView("null"));
}

// A failed link is made anew for the worker's next request.
void forgetBrokenLink(const PgError &error)
{
    if (error.code().startsWith(u"08"_qs))
        ThreadConnection::reset();
}

} // namespace

HttpReply RestApi::valueList(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                             bool readOnly, const SqlStatement &values) const
{
    // The list's text as json_agg writes it: "[", the values apart by ", ", "]".
    auto rows = std::make_shared<PgRowStream>(connection, role, claims, readOnly,
                                              PgStatement{values.sql, values.params, false});
    QByteArray text("[");
    for (bool first = true; rows->next(); first = false) {
        appendListValue(text, *rows, first);
        if (text.size() < valueListHeldBytes)
            continue;
        // Long: what was read goes first, the rest follows value by value.
        HttpReply reply = HttpReply::json(200, std::move(text));
        reply.restOfBody = [rows](const std::function<bool(QByteArrayView)> &send) mutable {
            QByteArray piece;
            try {
                while (rows->next()) {
                    piece.clear();
                    appendListValue(piece, *rows, false);
                    if (!send(piece))
                        return;
                }
                rows->commit();
            } catch (const PgError &error) {
                rows.reset();
                forgetBrokenLink(error);
                throw;
            }
            send("]");
        };
        return reply;
    }
    rows->commit();
    text.append(']');
    return HttpReply::json(200, std::move(text));
}

HttpReply RestApi::run(const HttpRequest &request, const QString &target, bool rpc)
{
    bool anonymous = true;
    try {
        const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
        anonymous = caller.role == u"anon"_qs;
        const Preferences prefs = preferencesOf(request);
        const bool single = acceptsObject(request);
        PgConnection &connection = ThreadConnection::get(m_config.conninfo);

        // Planned against the schema; one reload when it names something unknown.
        Plan planned;
        auto schema = m_schema.current(connection);
        try {
            planned = plan(*schema, request, target, rpc, prefs, single);
        } catch (const RestError &error) {
            if (!isSchemaMiss(error))
                throw;
            schema = m_schema.reload(connection);
            planned = plan(*schema, request, target, rpc, prefs, single);
        }
        if (planned.values)
            return valueList(connection, caller.role, caller.claims, isRead(request), *planned.values);
        const SqlStatement &statement = planned.statement;

        // Without a single-row check or a count nothing waits for the result:
        // begin, run and commit go in one round trip.
        const bool commitAtOnce = !single && !planned.count;
        // Kept prepared: a client asks the same few questions with other values.
        RequestTransaction transaction(connection, caller.role, caller.claims, isRead(request),
                                       PgStatement{statement.sql, statement.params, true}, commitAtOnce);
        const PgResult &result = transaction.firstResult();
        const qint64 rows = statement.returnsRows ? result.value(0, 1).toLongLong() : result.affectedRows();
        std::optional<qint64> total;
        if (planned.count)
            total = connection.exec(planned.count->sql, planned.count->params).value(0, 1).toLongLong();
        const bool listResult = planned.rowsResult && statement.returnsRows && !result.isNull(0, 0);
        if (single && listResult && !planned.oneRowFunction && rows != 1) {
            throw RestError(406, u"PGRST116"_qs, u"JSON object requested, multiple (or no) rows returned"_qs,
                            u"The result contains %1 rows"_qs.arg(rows));
        }
        if (!commitAtOnce)
            transaction.commit();

        HttpReply reply;
        QByteArray body = statement.returnsRows && !result.isNull(0, 0) ? result.bytes(0, 0) : QByteArray();
        if ((single || planned.oneRowFunction) && listResult)
            body = rows == 1 ? body.mid(1, body.size() - 2).trimmed() : QByteArray("null");
        if (rpc) {
            if (body.isEmpty())
                reply.status = 204;
        } else if (request.method == u"POST"_qs) {
            reply.status = 201;
            if (!prefs.representation && !single)
                body.clear();
        } else if (request.method == u"PATCH"_qs || request.method == u"DELETE"_qs) {
            reply.status = prefs.representation || single ? 200 : 204;
        }
        if (!rpc && isRead(request)) {
            const qint64 start = planned.startOffset;
            const QByteArray span = rows > 0 ? QByteArray::number(start) + '-' + QByteArray::number(start + rows - 1)
                                             : QByteArray("*");
            reply.headers.append({"Content-Range", span + '/' + (total ? QByteArray::number(*total) : "*")});
        }
        if (single)
            reply.contentType = QByteArray(objectMediaType) + "; charset=utf-8";
        reply.body = request.method == u"HEAD"_qs ? QByteArray() : body;
        return reply;
    } catch (const QuerySyntaxError &error) {
        return HttpReply::json(400, RestError(400, u"PGRST100"_qs, error.message(), error.details()).body());
    } catch (const RestError &error) {
        return HttpReply::json(error.status(), error.body());
    } catch (const PgError &error) {
        forgetBrokenLink(error);
        const RestError mapped = RestError::fromPg(error, anonymous);
        return HttpReply::json(mapped.status(), mapped.body());
    }
}

} // namespace hortana::cloud
