// The credits of catalogue photos (author, licence, source, provider) and the
// public address of a credited photo. Reads never fail: an error gives none.
#pragma once

#include "domain/plant/plant_photo_credit.h"

#include <QCoroTask>

#include <QHash>
#include <QList>

namespace hortana::infrastructure {

class CloudService;

class PlantPhotoCreditService final
{
public:
    static constexpr const char *Bucket = "plant-images";
    static constexpr const char *CardCategory = "image_card";

    explicit PlantPhotoCreditService(CloudService &cloud) : m_cloud(cloud) {}

    // The newest card-photo credit of each plant that has one, in one request;
    // empty for no ids (no request) and for any error in the batch.
    [[nodiscard]] QCoro::Task<QHash<qint64, domain::PlantCreditPtr>> cardCreditsFor(QList<qint64> plantIds);
    // The plant's newest card-photo credit; null when it has none or on an error.
    [[nodiscard]] QCoro::Task<domain::PlantCreditPtr> cardCreditFor(qint64 plantId);
    // Plant id / image category / file name in the bucket; not signed, not checked.
    [[nodiscard]] QString publicUrlFor(const domain::PlantPhotoCredit &credit) const;
    // The credited photo's address signed as the catalogue's images are (the bucket is
    // private, so the public address never loads); empty when the signing fails.
    [[nodiscard]] QCoro::Task<QString> signedUrlFor(domain::PlantCreditPtr credit);

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
