// Photo credit reads.
#include "infrastructure/datasources/plant_photo_credit/plant_photo_credit_service.h"

#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

using domain::Json;

// One query covers the whole list, and its rows are reduced to one credit per plant. Plants
// without a row are absent from the hash, so callers must look up with that in mind; repeated ids
// do not add entries.
QCoro::Task<QHash<qint64, domain::PlantCreditPtr>> PlantPhotoCreditService::cardCreditsFor(QList<qint64> plantIds)
{
    QHash<qint64, domain::PlantCreditPtr> credits;
    if (plantIds.isEmpty())
        co_return credits;
    try {
        QList<FilterValue> ids;
        for (const qint64 id : plantIds)
            ids.append(FilterValue(id));
        // The descending order on created_at is what the loop below relies on: without it, the
        // credit kept for a plant would be whichever row came first.
        CloudQuery query = CloudQuery::from(u"plant_photo_credits"_qs)
                               .select()
                               .in(u"plant_id"_qs, ids)
                               .eq(u"image_category"_qs, QString::fromLatin1(CardCategory))
                               .order(u"created_at"_qs, false);
        const Json rows = co_await m_cloud.list(std::move(query));
        // Newest first: the first credit of a plant is the one it keeps.
        for (const Json &row : rows) {
            domain::PlantCreditPtr credit = domain::PlantPhotoCredit::fromJson(row);
            // The id is read before the pointer is moved into the hash, as credit is empty after
            // that.
            const qint64 plantId = credit->plantId();
            // With rows for plant 7 from March and then January, March is inserted and January
            // skipped; a plain insert would overwrite it with the older one.
            if (!credits.contains(plantId))
                credits.insert(plantId, std::move(credit));
        }
    } catch (const std::exception &error) {
        domain::logger.debug(u"batch loading plant photo credits failed: "_qs + QString::fromUtf8(error.what()));
        // An exception can come halfway through the rows. Dropping what was gathered keeps the
        // result all or nothing, so a partial batch is never returned.
        credits.clear();
    }
    co_return credits;
}

// Uses the same filters and order as cardCreditsFor, so both choose a plant's credit by the same
// rule; here limit(1) leaves the choice to the query.
QCoro::Task<domain::PlantCreditPtr> PlantPhotoCreditService::cardCreditFor(qint64 plantId)
{
    try {
        CloudQuery query = CloudQuery::from(u"plant_photo_credits"_qs)
                               .select()
                               .eq(u"plant_id"_qs, plantId)
                               .eq(u"image_category"_qs, QString::fromLatin1(CardCategory))
                               .order(u"created_at"_qs, false)
                               .limit(1);
        const Json rows = co_await m_cloud.list(std::move(query));
        // front() on an empty array is undefined, hence the check; with no row, control falls
        // through to the null credit at the end.
        if (rows.is_array() && !rows.empty()) {
            domain::PlantCreditPtr credit = domain::PlantPhotoCredit::fromJson(rows.front());
            co_return credit;
        }
    } catch (const std::exception &error) {
        domain::logger.debug(u"loading plant photo credit failed for %1: "_qs.arg(plantId) +
                             QString::fromUtf8(error.what()));
    }
    co_return domain::PlantCreditPtr();
}

namespace {

// Builds the object path for both the public and the signed address, so the two point at the same
// file: plant 42, category "image_card" and file "a.jpg" give "42/image_card/a.jpg". A change here
// must match how the files are stored.
QString creditStoragePath(const domain::PlantPhotoCredit &credit)
{
    return QString::number(credit.plantId()) + u'/' + credit.imageCategory() + u'/' + credit.filename();
}

} // namespace

QString PlantPhotoCreditService::publicUrlFor(const domain::PlantPhotoCredit &credit) const
{
    return m_cloud.publicUrl(QString::fromLatin1(Bucket), creditStoragePath(credit));
}

QCoro::Task<QString> PlantPhotoCreditService::signedUrlFor(domain::PlantCreditPtr credit)
{
    // Lets the null result of cardCreditFor be passed straight in; it also guards the dereference
    // below.
    if (!credit)
        co_return QString();
    try {
        // The await sits inside the try so that a failed signing is logged and becomes an empty
        // string instead of reaching the caller.
        co_return co_await m_cloud.createSignedUrl(QString::fromLatin1(Bucket), creditStoragePath(*credit),
                                                   plantImageLinkSeconds);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Signing the credited photo failed: "_qs + QString::fromUtf8(error.what()));
        co_return QString();
    }
}

} // namespace hortana::infrastructure
