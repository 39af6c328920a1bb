// Using a payment for a paid answer.
#include "functions/paid_answers.h"

#include "db/request_transaction.h"

namespace hortana::cloud {

bool usePayment(PgConnection &connection, const QString &userId, qint64 price)
{
    // The same hour and open payments as refund_mossbits, so a payment is either
    // refunded or used, never both.
    RequestTransaction payment(connection, {}, {}, false);
    const PgResult used = connection.exec(
        u"UPDATE public.mossbit_payments SET used_at = now() WHERE id = ("
        " SELECT p.id FROM public.mossbit_payments p"
        "  WHERE p.user_id = $1::uuid AND p.amount = $2::integer AND p.refunded_at IS NULL AND p.used_at IS NULL"
        "    AND p.created_at > now() - interval '1 hour'"
        "  ORDER BY p.created_at DESC, p.id DESC LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id"_qs,
        {userId, QString::number(price)});
    if (used.rows() == 0)
        return false;
    payment.commit();
    return true;
}

} // namespace hortana::cloud
