// Paying with Mossbits.
#include "services/mossbits/mossbit_payment_helper.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::services {

using Json = nlohmann::ordered_json;

namespace {

// Takes Mossbits for a paid feature and gives them back when the feature does not deliver.
// payFor() ties the steps together: pay() first, then the work, then refund() if the work brought
// nothing. Spending and refunding are calls to the back end, which answers with an object whose
// "success" must be true. Exceptions from these calls and from the work are logged and turned into
// a plain result.
Json amountParam(qint64 amount)
{
    Json params = Json::object();
    params["p_amount"] = amount;
    return params;
}

QString answerError(const Json &reply)
{
    // An "error" text is returned as it stands, so pay() can compare it with a known code; an
    // answer without one, or with a number there, is returned whole as JSON for the log.
    const auto it = reply.is_object() ? reply.find("error") : reply.end();
    return it != reply.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                : QString::fromStdString(reply.dump());
}

} // namespace

QCoro::Task<bool> MossbitPaymentHelper::pay(infrastructure::CloudService &cloud, qint64 amount,
                                            ShortageNotice onShortage)
{
    // Tested before the amount, so a signed-out user gets false even for a free feature.
    if (!cloud.auth().currentSession()) {
        domain::trackLog(u"error"_qs, u"User not logged in"_qs);
        co_return false;
    }
    // Nothing to take: a balance always covers it.
    if (amount <= 0)
        co_return true;
    try {
        const Json params = amountParam(amount);
        const Json reply = co_await cloud.rpc(u"spend_mossbits"_qs, params);
        // value() throws on anything but an object, hence the type test first. Only the JSON value
        // true counts, not 1 or "true".
        if (reply.is_object() && reply.value("success", Json(false)) == Json(true))
            co_return true;
        // A short balance is an expected outcome: it goes to the caller's notice and not to the
        // error log.
        if (answerError(reply) == u"insufficient_mossbits") {
            if (onShortage)
                onShortage();
            co_return false;
        }
        domain::trackLog(u"error"_qs, u"Payment failed"_qs, answerError(reply));
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"Payment failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<> MossbitPaymentHelper::refund(infrastructure::CloudService &cloud, qint64 amount)
{
    if (amount <= 0 || !cloud.auth().currentSession())
        co_return;
    try {
        const Json params = amountParam(amount);
        const Json reply = co_await cloud.rpc(u"refund_mossbits"_qs, params);
        if (!(reply.is_object() && reply.value("success", Json(false)) == Json(true)))
            domain::trackLog(u"error"_qs, u"Refund failed"_qs, answerError(reply));
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"Refund failed"_qs, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<MossbitPaymentHelper::Outcome> MossbitPaymentHelper::payFor(infrastructure::CloudService &cloud,
                                                                        qint64 amount, ShortageNotice onShortage,
                                                                        std::function<void()> balanceChanged,
                                                                        PaidWork work)
{
    const bool paid = co_await pay(cloud, amount, onShortage);
    if (!paid)
        co_return Outcome::notPaid;
    if (balanceChanged)
        balanceChanged();
    // Stays false when the work returns false, throws or is an empty function, so all three lead
    // to the refund below.
    bool delivered = false;
    try {
        if (work)
            delivered = co_await work();
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"Paid work failed"_qs, QString::fromUtf8(error.what()));
    }
    if (delivered)
        co_return Outcome::delivered;
    // Placed after the handler because C++ does not allow co_await inside a catch block. With an
    // amount of 0, refund() returns without calling the back end.
    co_await refund(cloud, amount);
    if (balanceChanged)
        balanceChanged();
    co_return Outcome::refunded;
}

} // namespace hortana::services
