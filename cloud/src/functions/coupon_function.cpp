// Redeems Mossbits for a shop coupon.
#include "functions/coupon_function.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"

#include <QRandomGenerator>

namespace hortana::cloud {

namespace {

using Json = nlohmann::ordered_json;

FunctionReply refusal(int status, const char *error)
{
    Json body = Json::object();
    body["error"] = error;
    return {status, body};
}

// Letters and digits that cannot be mistaken for one another.
QString newCouponCode(int percent)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString code = QStringLiteral("HORTANA%1-").arg(percent);
    for (int i = 0; i < 8; ++i)
        code += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return code;
}

} // namespace

FunctionReply redeemCoupon(const FunctionCall &call)
{
    if (!call.userId)
        return refusal(401, "missing_auth");
    const auto tierValue = call.body.is_object() ? call.body.find("tier") : call.body.end();
    if (!call.body.is_object() || tierValue == call.body.end() || !tierValue->is_number_integer())
        return refusal(400, "invalid_tier");
    const int tier = tierValue->get<int>();

    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    // The server's own rights: the balance and the reward rows are beyond the
    // caller's. The caller's row is locked first, so two requests of one user
    // are served one after the other and the cooldown holds between them.
    RequestTransaction transaction(
        connection, {}, {}, false,
        {u"SELECT mossbits FROM public.users WHERE id = $1::uuid FOR UPDATE"_qs, {*call.userId}}, false);
    if (transaction.firstResult().rows() == 0)
        return refusal(404, "user_not_found");
    const qint64 balance = transaction.firstResult().value(0, 0).toLongLong();

    const PgResult settings = connection.exec(
        u"SELECT (SELECT value ->> $1 FROM public.app_settings WHERE key = 'coupon_tiers'),"
        " (SELECT value ->> 'shop_url' FROM public.app_settings WHERE key = 'coupon_shop'),"
        " (SELECT value ->> 'cooldown_seconds' FROM public.app_settings WHERE key = 'coupon_shop')"_qs,
        {QString::number(tier)});
    if (settings.isNull(0, 0))
        return refusal(400, "invalid_tier");
    const qint64 price = settings.value(0, 0).toLongLong();
    if (settings.isNull(0, 1)) {
        FunctionReply reply = refusal(500, "server_misconfigured");
        reply.body["missing"] = Json::array({"coupon_shop.shop_url"});
        return reply;
    }
    const QString shopUrl = settings.value(0, 1);
    const qint64 cooldown = settings.isNull(0, 2) ? 3600 : settings.value(0, 2).toLongLong();

    const PgResult last = connection.exec(
        u"SELECT ceil(extract(epoch FROM (max(created_at) + make_interval(secs => $2::bigint) - now())))::bigint"
        " FROM public.user_mossbit_rewards WHERE user_id = $1::uuid"_qs,
        {*call.userId, QString::number(cooldown)});
    if (!last.isNull(0, 0) && last.value(0, 0).toLongLong() > 0) {
        FunctionReply reply = refusal(429, "cooldown");
        reply.body["seconds_left"] = last.value(0, 0).toLongLong();
        return reply;
    }
    if (balance < price) {
        FunctionReply reply = refusal(402, "insufficient");
        reply.body["current"] = balance;
        reply.body["needed"] = price;
        return reply;
    }

    const QString code = newCouponCode(tier);
    (void)connection.exec(u"UPDATE public.users SET mossbits = mossbits - $2::integer WHERE id = $1::uuid"_qs,
                          {*call.userId, QString::number(price)});
    (void)connection.exec(u"INSERT INTO public.user_mossbit_rewards (user_id, code, percent, mossbits_used)"
                          " VALUES ($1::uuid, $2, $3::integer, $4::integer)"_qs,
                          {*call.userId, code, QString::number(tier), QString::number(price)});
    transaction.commit();

    Json body = Json::object();
    body["ok"] = true;
    body["code"] = code.toStdString();
    body["percent"] = tier;
    body["shop_url"] = shopUrl.toStdString();
    return {200, body};
}

} // namespace hortana::cloud
