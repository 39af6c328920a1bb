// The report's header section.
#include "services/export/header_section.h"

#include "services/export/feature_asset_cache.h"
#include "services/export/garden_stats_panel.h"
#include "services/export/note_photo_loader.h"
#include "services/export/report_style.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/text/locale_format.h"
#include "domain/core/logger.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace hortana::services {

using namespace pdf;

namespace {

constexpr double collageWidth = 482;
constexpr double collageHeight = 200;
constexpr double collageGap = 4;
constexpr double mainWithSides = 289.2;
// What remains beside the main picture, less the gap next to it and the gap between the two side
// columns, halved: (482 − 289.2 − 4 − 4) ÷ 2 = 92.4.
constexpr double sideTileWidth = (collageWidth - mainWithSides - collageGap - collageGap) / 2;
// Limits the paths tried, failures included, so a report with many unreadable photos does not work
// through all of them.
constexpr int photosTried = 8;
constexpr int picturesCollected = 6;
constexpr int sidePictures = 4;
const QColor collageGrey(0xEE, 0xEE, 0xEE);

ElementPtr collagePicture(const QByteArray &bytes, QSizeF size, double radius, bool clipped)
{
    BoxStyle frame;
    frame.width = size.width();
    frame.height = size.height();
    frame.fill = collageGrey;
    frame.radius = radius;
    // With `clipped` the picture gets the frame's corner radius as well; otherwise only the grey
    // frame behind it is rounded.
    return box(encodedImage(bytes, {.width = size.width(), .height = size.height(), .fit = ImageFit::cover,
                                    .radius = clipped ? radius : 0}),
               frame);
}

} // namespace

// `today` may be empty, in which case build takes the current date; an empty asset reader is
// replaced by the resource reader.
HeaderSection::HeaderSection(domain::TextLookup texts, AssetReader assets, std::function<QDate()> today,
                             NotePhotoSources photos)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
    , m_today(std::move(today))
    , m_photos(std::move(photos))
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
    // A locale that names no language falls back to German.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return u"de_DE"_qs;
    // The parts are joined with underscores in the order language, script, territory, giving
    // "de_DE" or "sr_Latn_RS".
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

// The parts are, for example, "tCLIMATEZONE 7 · 250 m² · 12 tPLANTS · 9 tSPECIES" with the keys
// replaced by their texts. A missing zone and a size that is missing or not above 0 are left out;
// the plant count is there even when it is 0.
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
    // Species are told apart by Latin name alone: three plants of which two have no name count as
    // two species.
    QSet<QString> species;
    // A plant without a Latin name counts under the empty name.
    for (const domain::GardenPlant &plant : plants)
        species.insert(plant.plant().name_latin());
    if (!species.isEmpty())
        parts.append(QString::number(species.size()) + u' ' + tr("tSPECIES"));
    return parts.join(u" · "_qs);
}

QList<QRectF> HeaderSection::collageBoxes(qsizetype pictures)
{
    if (pictures <= 0)
        return {};
    const qsizetype sides = std::min<qsizetype>(pictures - 1, sidePictures);
    // The first box is the main picture, which takes the full width when it is alone.
    QList<QRectF> boxes{QRectF(0, 0, sides > 0 ? mainWithSides : collageWidth, collageHeight)};
    if (sides == 0)
        return boxes;
    const double tileHeight = (collageHeight - (sides > 2 ? collageGap : 0)) / double(std::min<qsizetype>(sides, 2));
    // The side boxes fill two columns row by row. With four of them each is 98 high, at x 293.2
    // and 389.6 and y 0 and 102, so the last one ends exactly at 482 by 200.
    for (qsizetype i = 0; i < sides; ++i)
        boxes.append(QRectF(mainWithSides + collageGap + double(i % 2) * (sideTileWidth + collageGap),
                            double(i / 2) * (tileHeight + collageGap), sideTileWidth, tileHeight));
    return boxes;
}

QCoro::Task<std::optional<QByteArray>> HeaderSection::loadNotePhoto(QString path) const
{
    co_return co_await loadReportNotePhoto(std::move(path), m_photos, m_assets);
}

QCoro::Task<std::optional<ElementPtr>> HeaderSection::buildCollage(const ExportContext &context)
{
    QStringList gardenPhotos;
    QStringList plantPhotos;
    for (const domain::Note &note : context.notes) {
        // An empty plant id counts like a missing one, as a note on the garden itself. The
        // reference picks the list that all of this note's photos go to.
        QStringList &list = note.gardenPlantId.value_or(QString()).isEmpty() ? gardenPhotos : plantPhotos;
        for (const domain::NotePhoto &photo : note.photos)
            list.append(photo.photoPath);
    }
    // Garden photos go first and plant photos fill up the rest: 3 of the garden and 10 of plants
    // leave the 3 and the first 5.
    const QStringList candidates = (gardenPhotos + plantPhotos).mid(0, photosTried);
    // Printed at most at collage size, upright and checked to be a picture.
    QList<QByteArray> pictures;
    qsizetype tried = 0;
    for (const QString &path : candidates) {
        if (pictures.size() >= picturesCollected)
            break;
        ++tried;
        // Named before the calls: a temporary handed to a coroutine does not survive GCC 12.
        QString named = path;
        std::optional<QByteArray> bytes = co_await loadNotePhoto(std::move(named));
        if (!bytes)
            continue;
        QByteArray loaded = std::move(*bytes);
        std::optional<QByteArray> printed = co_await notePhotoForPrintOffThread(std::move(loaded));
        if (printed)
            pictures.append(std::move(*printed));
    }
    // Logged before the fallback below adds plant pictures; after it, the number failed would come
    // out wrong. Failed covers photos that could not be loaded and those that could not be
    // prepared for print.
    qCDebug(domain::logExport).noquote() << u"Header collage: %1 photos tried, %2 loaded, %3 failed"_qs.arg(tried).arg(
        pictures.size()).arg(tried - pictures.size());
    // Plant pictures are used only when not one note photo was usable; the two kinds are never
    // mixed.
    if (pictures.isEmpty()) {
        // The plant photos in the order the export fetched them: the garden's order.
        QSet<qint64> seen;
        for (const domain::GardenPlant &plant : context.garden.gardenPlants()) {
            const qint64 id = plant.plant().plantId();
            if (pictures.size() >= picturesCollected || seen.contains(id))
                continue;
            // Marked before the lookup, so a species planted several times is tried once, whether
            // or not it has a picture.
            seen.insert(id);
            const auto it = context.plantImages.constFind(id);
            if (it == context.plantImages.cend() || !it->has_value())
                continue;
            // A copy, since the bytes are moved into the coroutine while the context's images must
            // stay as they are.
            QByteArray photo = **it;
            std::optional<QByteArray> printed = co_await notePhotoForPrintOffThread(std::move(photo));
            if (printed)
                pictures.append(std::move(*printed));
        }
    }
    if (pictures.isEmpty())
        co_return std::nullopt;

    const QList<QRectF> boxes = collageBoxes(pictures.size());
    QList<RowItem> parts{{collagePicture(pictures.first(), boxes.first().size(), 6, false)}};
    if (boxes.size() > 1) {
        QList<ElementPtr> tiles;
        // Runs over the boxes, not the pictures: collageBoxes never gives more boxes than
        // pictures, so the index is always in range. Only the sizes are used; the wrap does the
        // placing.
        for (qsizetype i = 1; i < boxes.size(); ++i)
            tiles.append(collagePicture(pictures[i], boxes[i].size(), 4, true));
        BoxStyle sides;
        // 188.8, exactly two tiles of 92.4 and the gap of 4, so the wrap puts two on a line. A
        // narrower box would break the two columns.
        sides.width = collageWidth - mainWithSides - collageGap;
        sides.height = collageHeight;
        parts << RowItem{spacer(0, collageGap)} << RowItem{box(wrap(tiles, collageGap, collageGap), sides)};
    }
    BoxStyle whole;
    whole.width = collageWidth;
    whole.height = collageHeight;
    co_return box(row(parts), whole);
}

QCoro::Task<SectionOutput> HeaderSection::build(const ExportContext &context)
{
    // Loaded once and kept for later calls. A banner that cannot be loaded fails the whole
    // section, unlike the collage and the statistics. elements dereferences m_banner unchecked and
    // so depends on this step.
    if (!m_banner) {
        std::expected<QByteArray, QString> banner = loadPdfBanner(m_assets);
        if (!banner)
            throw std::runtime_error(banner.error().toStdString());
        m_banner = *banner;
    }
    // Taken once, so the printed date and the year used for the plants' ages agree.
    const QDate today = m_today ? m_today() : QDate::currentDate();
    // The photos load here; the statistics of a large garden take a while and are counted
    // on a worker.
    std::optional<ElementPtr> collage;
    if (context.config.includeUserPhotos()) {
        try {
            collage = co_await buildCollage(context);
        } catch (const std::exception &error) {
            qCDebug(domain::logExport).noquote() << u"Header collage failed (skipping): "_qs + QString::fromUtf8(error.what());
        }
    }
    // The references stay valid because this coroutine waits for the worker before it goes on.
    // elements calls m_texts and m_assets there, so both must work off the UI thread.
    auto compose = [this, &context, today, &collage] { return elements(context, today, collage); };
    QList<ElementPtr> elements = co_await offUiThread(std::move(compose));
    co_return SectionOutput{std::move(elements), {}};
}

QList<ElementPtr> HeaderSection::elements(const ExportContext &context, QDate today,
                                          const std::optional<ElementPtr> &collage) const
{
    // Noon keeps the moment well inside the day, away from clock changes around midnight.
    const QString date = LocaleFormat::format(QDateTime(today, QTime(12, 0)), u"yMMMd"_qs, resolveLocale(context));

    QList<ElementPtr> title{text(tr("tMYGARDEN") + u": "_qs + context.garden.name(), reportText(18, true))};
    const QString location = context.garden.fields().location.value_or(QString()).trimmed();
    if (!location.isEmpty())
        title << text(location, reportText(11));
    title << spacer(4) << text(metaLine(context, m_texts), reportText(11)) << spacer(2)
          << text(tr("tDATE") + u": "_qs + date, reportText(10, false, reportGrey));

    QList<RowItem> first{{column(title), 1}};
    const QImage banner = QImage::fromData(*m_banner);
    // Bytes that are no picture only leave the banner out; the title then has the row to itself.
    if (!banner.isNull())
        first.append({image(banner, ImageStyle{.width = 100.0})});
    QList<ElementPtr> elements{row(first, 8, CrossAlign::start), rule(), spacer(8)};
    if (collage)
        elements << *collage << spacer(12);
    // build returns its blocks as a whole, so a failure adds none of them and the header keeps its
    // title and collage.
    try {
        // The asset reader takes resource paths; the icon tables name assets without the ":/".
        FeatureAssetCache icons([this](const QString &path) { return m_assets(u":/"_qs + path); });
        elements << GardenStatsPanel(m_texts, m_assets).build(context.garden, icons, context.notes, today.year());
    } catch (const std::exception &error) {
        qCDebug(domain::logExport).noquote() << u"Garden stats panel failed (skipping): "_qs + QString::fromUtf8(error.what());
    }
    return elements;
}

} // namespace hortana::services
