// The report's header section.
#include "services/export/header_section.h"

#include "services/export/feature_asset_cache.h"
#include "services/export/garden_stats_panel.h"
#include "services/export/report_style.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/text/locale_format.h"
#include "domain/core/logger.h"

#include <QImage>
#include <QSet>

#include <stdexcept>

namespace hortana::services {

using namespace pdf;

HeaderSection::HeaderSection(domain::TextLookup texts, AssetReader assets, std::function<QDate()> today)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
    , m_today(std::move(today))
{
}

QString HeaderSection::tr(const char *key) const
{
    const QString k = QString::fromLatin1(key);
    return m_texts ? m_texts(k, {}) : k;
}

QString HeaderSection::resolveLocale(const ExportContext &context)
{
    const QLocale &locale = context.locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return u"de_DE"_qs;
    QString name = QLocale::languageToCode(locale.language());
    // Qt gives every locale a script; only one its name carries (sr-Latn-RS, not de-DE)
    // belongs in the text.
    const QString script = QLocale::scriptToCode(locale.script());
    if (locale.script() != QLocale::AnyScript && locale.bcp47Name().split(u'-').contains(script))
        name += u'_' + script;
    if (locale.territory() != QLocale::AnyTerritory)
        name += u'_' + QLocale::territoryToCode(locale.territory());
    return name;
}

QString HeaderSection::metaLine(const ExportContext &context, const domain::TextLookup &texts)
{
    const auto tr = [&texts](const char *key) {
        const QString k = QString::fromLatin1(key);
        return texts ? texts(k, {}) : k;
    };
    const domain::Garden::Fields &garden = context.garden.fields();
    QStringList parts;
    if (garden.hardinessZone)
        parts.append(tr("tCLIMATEZONE") + u' ' + QString::number(*garden.hardinessZone));
    if (garden.size.value_or(0) > 0)
        parts.append(QString::number(*garden.size) + u" m²"_qs);
    const QList<domain::GardenPlant> &plants = context.garden.gardenPlants();
    parts.append(QString::number(plants.size()) + u' ' + tr("tPLANTS"));
    QSet<QString> species;
    // A plant without a Latin name counts under the empty name.
    for (const domain::GardenPlant &plant : plants)
        species.insert(plant.plant().name_latin());
    if (!species.isEmpty())
        parts.append(QString::number(species.size()) + u' ' + tr("tSPECIES"));
    return parts.join(u" · "_qs);
}

QCoro::Task<SectionOutput> HeaderSection::build(const ExportContext &context)
{
    if (!m_banner) {
        std::expected<QByteArray, QString> banner = loadPdfBanner(m_assets);
        if (!banner)
            throw std::runtime_error(banner.error().toStdString());
        m_banner = *banner;
    }
    const QDate today = m_today ? m_today() : QDate::currentDate();
    const QString date = LocaleFormat::format(QDateTime(today, QTime(12, 0)), u"yMMMd"_qs, resolveLocale(context));

    QList<ElementPtr> title{text(tr("tMYGARDEN") + u": "_qs + context.garden.name(), reportText(18, true))};
    const QString location = context.garden.fields().location.value_or(QString()).trimmed();
    if (!location.isEmpty())
        title << text(location, reportText(11));
    title << spacer(4) << text(metaLine(context, m_texts), reportText(11)) << spacer(2)
          << text(tr("tDATE") + u": "_qs + date, reportText(10, false, reportGrey));

    QList<RowItem> first{{column(title), 1}};
    const QImage banner = QImage::fromData(*m_banner);
    if (!banner.isNull())
        first.append({image(banner, ImageStyle{.width = 100.0})});
    QList<ElementPtr> elements{row(first, 8, CrossAlign::start), rule(), spacer(8)};
    try {
        // The asset reader takes resource paths; the icon tables name assets without the ":/".
        FeatureAssetCache icons([this](const QString &path) { return m_assets(u":/"_qs + path); });
        elements << GardenStatsPanel(m_texts, m_assets).build(context.garden, icons, context.notes, today.year());
    } catch (const std::exception &error) {
        qCDebug(domain::logExport).noquote() << u"Statistics panel failed (skipping): "_qs + QString::fromUtf8(error.what());
    }
    co_return SectionOutput{elements, {}};
}

} // namespace hortana::services
