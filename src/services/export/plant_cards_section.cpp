// The report's plant cards section.
#include "services/export/plant_cards_section.h"

#include "services/export/feature_asset_cache.h"
#include "services/export/plant_profile_notes.h"
#include "services/export/print_photo_pool.h"
#include "services/export/report_style.h"
#include "services/export/report_text.h"
#include "services/pdf/pdf_emoji.h"
#include "services/pdf/pdf_plant_qr.h"

#include <QCoro/QCoroFuture>
#include <QLinearGradient>
#include <QtConcurrent/QtConcurrentRun>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace hortana::services {

using namespace pdf;

namespace {

const QColor borderGrey(0xBD, 0xBD, 0xBD);
const QColor badgeGreen(0x38, 0x8E, 0x3C);
const QColor barGrey(0xEE, 0xEE, 0xEE);
constexpr double cardImage = 60;

QString tr(const domain::TextLookup &texts, const QString &key)
{
    return texts ? texts(key, {}) : key;
}

TextStyle cardText(double size, bool bold = false, QColor colour = Qt::black, bool singleLine = false)
{
    TextStyle style = reportText(size, bold, colour);
    style.singleLine = singleLine;
    return style;
}

// The key is built from the status's name in upper case, so a name "idea" asks for "tSTATUS_IDEA"
// and prints "idea" when that has no text.
QString statusLabel(const domain::TextLookup &texts, domain::PlantStatus status)
{
    const QString name = domain::PlantStatusExtension::name(status);
    return safeTr(texts, u"tSTATUS_"_qs + name.toUpper(), name);
}

} // namespace

QString plantStatusEmoji(domain::PlantStatus status)
{
    using S = domain::PlantStatus;
    // There is no default branch, which lets the compiler warn when a status is added without an
    // emoji. A value outside the enum falls through to the empty string.
    switch (status) {
    case S::planted:
        return u"🌱"_qs;
    case S::idea:
        return u"💡"_qs;
    case S::inpot:
        return u"🪴"_qs;
    case S::dead:
        return u"💀"_qs;
    case S::transplanted:
        return u"🌳"_qs;
    case S::idea_of_removal:
        return u"🪓"_qs;
    }
    return {};
}

ElementPtr pdfPlantStatusIcon(domain::PlantStatus status, double size)
{
    return emojiText(plantStatusEmoji(status), size);
}

QString reportLayerKey(const domain::GardenPlant &plant)
{
    const QString category = plant.plant().category();
    // Upper case puts "shrub" and "Shrub" under the same key "S". The key both groups the cards
    // and ends the translation key in reportLayerTitle.
    return category.isEmpty() ? u"U"_qs : category.left(1).toUpper();
}

QString reportLayerTitle(const domain::TextLookup &texts, const QString &key)
{
    return safeTr(texts, u"tLAYER_"_qs + key, u"Layer "_qs + key);
}

ElementPtr buildPdfPlantPlaceholder(const domain::Plant &plant, const std::optional<QImage> &mandala, double height,
                                    double width, double radius)
{
    QList<QColor> colours;
    for (const domain::Argb argb : plant.getClimatezoneColorRange())
        colours.append(QColor::fromRgba(argb));
    // The painter divides by the number of colours less one, so there must be at least two here. A
    // single colour is doubled, which gives a plain fill.
    if (colours.isEmpty())
        colours = {QColor(0xA5, 0xD6, 0xA7), QColor(0x66, 0xBB, 0x6A)};
    else if (colours.size() == 1)
        colours.append(colours.first());
    const QImage picture = mandala.value_or(QImage());
    // The drawing runs when the element is painted, after this function has returned, so the
    // lambda holds its own copies of the colours, picture and sizes.
    return canvas(QSizeF(width, height), [colours, picture, width, height, radius](QPainter &painter) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
        // The gradient starts at the bottom edge, so the first colour lies there. Three colours
        // get the stops 0, 0.5 and 1.
        QLinearGradient gradient(0, height, 0, 0);
        for (qsizetype i = 0; i < colours.size(); ++i)
            gradient.setColorAt(double(i) / double(colours.size() - 1), colours[i]);
        // The clip and render hints set below must not reach what is painted next; restore() takes
        // them back.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, gradient);
        if (!picture.isNull() && picture.width() > 0) {
            // Intersecting keeps a clip that is already set on the painter and adds the rounded
            // shape to it.
            painter.setClipPath(shape, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The height follows the picture's proportions and the picture is centred: 200 × 100
            // pixels in a 60 × 60 box become 60 × 30, starting at y = 15. A tall picture starts
            // above the box, and the clip cuts it at both ends.
            const double scaledHeight = width * double(picture.height()) / double(picture.width());
            painter.drawImage(QRectF(0, (height - scaledHeight) / 2, width, scaledHeight), picture);
        }
        painter.restore();
    });
}

// The card is a framed row: the photo or placeholder, the QR code if wanted, then a column of text
// lines that takes the remaining width. Lines for values that are missing are left out, except the
// age, which prints question marks.
ElementPtr buildPdfPlantCard(const PlantCardTexts &texts, const domain::GardenPlant &plant,
                             const std::optional<QByteArray> &photo, const std::optional<QString> &displayCode,
                             bool withQr, const std::optional<QImage> &mandala, const std::optional<QImage> &qrLogo)
{
    const domain::GardenPlant::Fields &fields = plant.fields();
    const domain::Plant &species = plant.plant();

    QList<RowItem> parts;
    if (photo)
        parts.append({encodedImage(*photo, {.width = cardImage, .height = cardImage, .fit = ImageFit::cover, .radius = 4})});
    else
        parts.append({buildPdfPlantPlaceholder(species, mandala, cardImage, cardImage, 4)});
    if (withQr && plant.id())
        parts << RowItem{spacer(0, 6)} << RowItem{buildPdfPlantQrMini(qrLogo, *plant.id(), cardImage, texts.webBase)};
    parts.append({spacer(0, 6)});

    QList<RowItem> title;
    // An empty code counts as none, so no empty green badge is drawn.
    if (displayCode && !displayCode->isEmpty()) {
        BoxStyle badge;
        badge.fill = badgeGreen;
        badge.radius = 2;
        badge.padding = QMarginsF(3, 1, 3, 1);
        title << RowItem{box(text(*displayCode, cardText(7, true, Qt::white)), badge)} << RowItem{spacer(0, 4)};
    }
    // Name and copies are spans of one text, so the count wraps along with the name. Three copies
    // add "×3"; a single one adds nothing.
    QList<TextSpan> name{{species.name_common(), cardText(10, true), {}}};
    if (fields.copies >= 2)
        name.append({u"  ×"_qs + QString::number(fields.copies), cardText(10, true, reportGrey), {}});
    TextStyle titleStyle = cardText(10, true);
    titleStyle.maxLines = 2;
    title.append({richText(name, titleStyle), 1});

    QList<ElementPtr> lines{row(title, 0, CrossAlign::start),
                            text(species.name_latin(), cardText(8, false, reportGrey, true))};
    // A variant of blanks only is treated like a missing one.
    const QString variant = fields.variant.value_or(QString()).trimmed();
    if (!variant.isEmpty())
        lines.append(text(tr(texts.texts, u"tVARIANT"_qs) + u": "_qs + variant, cardText(8, false, Qt::black, true)));
    lines.append(spacer(2));

    QList<RowItem> status{{pdfPlantStatusIcon(fields.plantStatus, 10)}, {spacer(0, 3)},
                          {text(statusLabel(texts.texts, fields.plantStatus), cardText(8))}};
    if (!fields.isPlanted)
        status << RowItem{spacer(0, 4)}
               << RowItem{text(safeTr(texts.texts, u"tEXPORT_OPTIONAL_MARK"_qs, u"(optional)"_qs), cardText(8, false, reportGrey))};
    lines.append(row(status, 0, CrossAlign::center));

    // Both halves are printed even when unknown: "12/80", "?/80" or "12/?". A maximum age of zero
    // or less counts as unknown.
    const std::optional<qint64> age = plant.gpAge(texts.currentYear);
    const qint64 ageMax = species.age_max();
    lines.append(text(tr(texts.texts, u"tAGE"_qs) + u": "_qs + (age ? QString::number(*age) : u"?"_qs) + u'/' +
                          (ageMax > 0 ? QString::number(ageMax) : u"?"_qs),
                      cardText(8)));
    // The finite check keeps "nan" and "inf" off the card. One decimal is printed, so 12.34 gives
    // "12.3 m²".
    if (const std::optional<double> area = plant.occupiedSpace(); area && std::isfinite(*area))
        lines.append(text(tr(texts.texts, u"tAREA"_qs) + u": "_qs + QString::number(*area, 'f', 1) + u" m²"_qs, cardText(8)));
    parts.append({column(lines, 0, CrossAlign::stretch), 1});

    BoxStyle card;
    card.padding = QMarginsF(6, 6, 6, 6);
    card.borderColor = borderGrey;
    card.borderWidth = 1;
    card.radius = 8;
    card.expand = true;
    // The gap under the frame belongs to the card, so build() puts nothing between two lines of
    // cards.
    return column({box(row(parts, 0, CrossAlign::start), card), spacer(6)}, 0, CrossAlign::stretch);
}

// An empty reader is replaced by the resource reader, so build() can call m_assets without
// checking it.
PlantCardsSection::PlantCardsSection(PlantCardTexts texts, AssetReader assets)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
{
}

bool PlantCardsSection::isAvailable(const ExportContext &context) const
{
    return !context.garden.gardenPlants().isEmpty();
}

// The title's weight pushes the count to the right edge. The count is the number of cards below,
// so a plant with several copies adds one.
ElementPtr PlantCardsSection::layerHeader(const QString &key, qsizetype count) const
{
    BoxStyle bar;
    bar.fill = barGrey;
    bar.radius = 3;
    bar.padding = QMarginsF(6, 3, 6, 3);
    bar.expand = true;
    return box(row({{text(reportLayerTitle(m_texts.texts, key), reportText(13, true)), 1},
                    {text(QString::number(count) + u' ' + tr(m_texts.texts, u"tPLANTS"_qs), reportText(10))}},
                   8, CrossAlign::center),
               bar);
}

// Photo jobs are queued first; then one worker task gathers the backgrounds, groups and sorts the
// plants and makes the cards. The coroutine keeps only a reference to `context`, so the caller
// must keep it alive until the task is done.
QCoro::Task<SectionOutput> PlantCardsSection::build(const ExportContext &context)
{
    if (!isAvailable(context))
        co_return SectionOutput{};
    const QList<domain::GardenPlant> &plants = context.garden.gardenPlants();

    // Each catalogue plant's photo made once at its printed size, off the window's thread, and
    // taken as its first card is made. Its cards share it in file form: decoded, sixty photos
    // would be held until the report is written.
    QHash<qint64, QFuture<std::optional<QByteArray>>> photos;
    for (const domain::GardenPlant &plant : plants) {
        const qint64 id = plant.plant().plantId();
        const auto photo = context.plantImages.constFind(id);
        // The check on `photos` stops a second job for a catalogue plant that several garden
        // plants share.
        if (!photos.contains(id) && photo != context.plantImages.cend() && photo->has_value())
            photos.insert(id, QtConcurrent::run(&printPhotoPool(), [bytes = **photo] {
                              return encodedForPrint(bytes, kCardPhotoPixels);
                          }));
    }

    // The hundreds of cards with their codes are drawn on a worker, the window drawing meanwhile.
    auto compose = [this, &context, &plants, &photos]() -> SectionOutput {
        // Backgrounds only for plants without a photo, each asset read and decoded once.
        FeatureAssetCache assets([this](const QString &path) { return m_assets(u":/"_qs + path); });
        // Two levels of cache: pictures by asset path, since plants may share one, and the result
        // by catalogue plant id for the card lookup below.
        QHash<QString, std::optional<QImage>> decoded;
        QHash<qint64, std::optional<QImage>> mandalas;
        for (const domain::GardenPlant &plant : plants) {
            const qint64 id = plant.plant().plantId();
            if (mandalas.contains(id))
                continue;
            const auto photo = context.plantImages.constFind(id);
            if (photo != context.plantImages.cend() && photo->has_value())
                continue;
            const QString path = plant.plant().getMandalaBgImg();
            if (!decoded.contains(path)) {
                const std::optional<QByteArray> bytes = assets.loadPath(path);
                const QImage image = bytes ? QImage::fromData(*bytes) : QImage();
                // A missing or unreadable picture is stored as none, so its path is not tried
                // again for the next plant.
                decoded.insert(path, image.isNull() ? std::nullopt : std::optional<QImage>(image));
            }
            mandalas.insert(id, decoded.value(path));
        }

        QList<ElementPtr> elements{text(tr(m_texts.texts, u"tEXPORT_SECTION_PLANT_CARDS"_qs), reportText(16, true)),
                                   spacer(8)};
        // The map's sorted keys give the order of the layers; within a layer the plants are still
        // in garden order here.
        QMap<QString, QList<domain::GardenPlant>> layers;
        for (const domain::GardenPlant &plant : plants)
            layers[reportLayerKey(plant)].append(plant);
        const bool withQr = context.config.includePlantQrCodes();
        const auto card = [&](const domain::GardenPlant &plant) {
            const qint64 id = plant.plant().plantId();
            // A plant without id is looked up as -1. The contains() check keeps a missing code
            // apart from an empty one.
            const std::optional<QString> code = context.displayCodes.contains(plant.id().value_or(-1))
                                                    ? std::optional<QString>(context.displayCodes.value(plant.id().value_or(-1)))
                                                    : std::nullopt;
            std::optional<QByteArray> photo;
            if (const auto printed = photos.constFind(id); printed != photos.cend())
                photo = printed->result();
            return buildPdfPlantCard(m_texts, plant, photo, code, withQr, mandalas.value(id, std::nullopt),
                                     context.qrLogo);
        };
        // QMap's keys are in code-unit order: "A" < "B" < … < "U" < "W".
        for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
            QList<domain::GardenPlant> &members = layer.value();
            // The stable sort leaves plants with the same Latin name in garden order.
            std::stable_sort(members.begin(), members.end(), [](const domain::GardenPlant &a, const domain::GardenPlant &b) {
                return a.plant().name_latin() < b.plant().name_latin();
            });
            elements << layerHeader(layer.key(), members.size()) << spacer(4);
            for (qsizetype i = 0; i < members.size(); i += 2) {
                // With an odd number of cards an empty spacer takes the second place, so the last
                // card keeps half the width. Three cards give the lines (0, 1) and (2, spacer).
                const ElementPtr second = i + 1 < members.size() ? card(members[i + 1]) : spacer(0);
                elements.append(row({{card(members[i]), 1}, {spacer(0, 6)}, {second, 1}}, 0, CrossAlign::start));
            }
            elements.append(spacer(10));
        }
        return SectionOutput{elements, {}};
    };
    // The lambda refers to `photos` and `plants`, which live in this coroutine's frame. Awaiting
    // it here keeps them alive until the worker has finished.
    SectionOutput output = co_await offUiThread(std::move(compose));
    co_return output;
}

} // namespace hortana::services
