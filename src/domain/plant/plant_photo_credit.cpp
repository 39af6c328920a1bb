// Photo credits: reading a credit row and composing its line.
#include "domain/plant/plant_photo_credit.h"

#include <QStringList>

namespace hortana::domain {

PlantPhotoCredit::PlantPhotoCredit(qint64 plantId, QString imageCategory, QString filename,
                                   QString license, std::optional<QString> author, QString sourceUrl,
                                   QString provider, bool attributionRequired)
    : m_plantId(plantId),
      m_imageCategory(std::move(imageCategory)),
      m_filename(std::move(filename)),
      m_license(std::move(license)),
      m_author(std::move(author)),
      m_sourceUrl(std::move(sourceUrl)),
      m_provider(std::move(provider)),
      m_attributionRequired(attributionRequired)
{
}

namespace {

QString requiredText(const Json &map, std::string_view key)
{
    if (auto text = readOptText(map, key))
        return *text;
    throw MapReadError(std::string(key), "\"" + std::string(key) + "\": a text is required");
}

qint64 plantIdOf(const Json &map)
{
    const Json *value = presentValue(map, "plant_id");
    if (value && value->is_number_float()) {
        if (const auto whole = Number(value->get<double>()).toInt64())
            return *whole;
    } else if (value) {
        if (const auto whole = jsonInt64(*value))
            return *whole;
    }
    throw MapReadError("plant_id", "\"plant_id\": a number within 64 bits is required");
}

} // namespace

PlantCreditPtr PlantPhotoCredit::fromJson(const Json &map)
{
    requireObject(map, "PlantPhotoCredit");
    const qint64 plantId = plantIdOf(map);
    QString imageCategory = requiredText(map, "image_category");
    QString filename = requiredText(map, "filename");
    QString license = requiredText(map, "license");
    std::optional<QString> author = readOptText(map, "author");
    QString sourceUrl = readText(map, "source_url");
    QString provider = readText(map, "provider");
    const bool attributionRequired = readBool(map, "attribution_required", true);
    // Checked for their kind, not kept.
    (void)readOptText(map, "license_url");
    (void)readOptText(map, "title");
    return std::make_shared<const PlantPhotoCredit>(plantId, std::move(imageCategory), std::move(filename),
                                                    std::move(license), std::move(author),
                                                    std::move(sourceUrl), std::move(provider),
                                                    attributionRequired);
}

QString PlantPhotoCredit::attributionLine() const
{
    QStringList parts;
    if (m_author && !m_author->trimmed().isEmpty())
        parts << m_author->trimmed();
    QString license = m_license;
    license.replace(u'-', u' ');
    if (const qsizetype cc = license.indexOf(u"CC "_qs); cc >= 0)
        license.replace(cc, 3, u"CC-"_qs);
    parts << license;
    if (m_provider == u"wikimedia")
        parts << u"Wikimedia Commons"_qs;
    else if (m_provider == u"inaturalist")
        parts << u"iNaturalist"_qs;
    else if (m_provider.isEmpty())
        parts << u"?"_qs;
    else
        parts << m_provider;
    return u"📷 "_qs + parts.join(u" · "_qs);
}

} // namespace hortana::domain
