// The credit line of one catalogue photo (who, which licence, from where).
#pragma once

#include "domain/core/map_reader.h"

#include <QString>

#include <memory>
#include <optional>

namespace hortana::domain {

// Immutable; no value equality: a plant compares its credit by identity.
class PlantPhotoCredit final
{
public:
    PlantPhotoCredit(qint64 plantId, QString imageCategory, QString filename, QString license,
                     std::optional<QString> author, QString sourceUrl, QString provider,
                     bool attributionRequired);

    // A row of "plant_photo_credits". Throws MapReadError on a missing
    // required text, a value of the wrong kind, or a plant id that is not a
    // number within 64 bits.
    [[nodiscard]] static std::shared_ptr<const PlantPhotoCredit> fromJson(const Json &map);

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    [[nodiscard]] const QString &imageCategory() const { return m_imageCategory; }
    [[nodiscard]] const QString &filename() const { return m_filename; }
    [[nodiscard]] const QString &license() const { return m_license; }
    [[nodiscard]] const std::optional<QString> &author() const { return m_author; }
    [[nodiscard]] const QString &sourceUrl() const { return m_sourceUrl; }
    [[nodiscard]] const QString &provider() const { return m_provider; }
    [[nodiscard]] bool attributionRequired() const { return m_attributionRequired; }

    // "📷 " + author (when not blank) · licence · provider.
    [[nodiscard]] QString attributionLine() const;

private:
    qint64 m_plantId;
    QString m_imageCategory;
    QString m_filename;
    QString m_license;
    std::optional<QString> m_author;
    QString m_sourceUrl;
    QString m_provider;
    bool m_attributionRequired;
};

using PlantCreditPtr = std::shared_ptr<const PlantPhotoCredit>;

} // namespace hortana::domain
