// The plant blocks of a garden plant's profile PDF.
#include "services/export/plant_profile_blocks.h"

#include "domain/garden/garden_plant_enums.h"
#include "services/text/locale_format.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace hortana::services {

namespace pc = profile_colors;

namespace {

// Size of the photo frame in points. The photo, its placeholder and the box that places the rating
// chips all use it, so the chips land in the same corner with or without a photo.
constexpr double photoWidth = 330;
constexpr double photoHeight = 200;

// `QString::number` writes a dot as the decimal separator whatever the locale, so 2.5 becomes
// "2.50"; dates, by contrast, go through `localeName`.
QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// False for a missing value as well as for zero and below, so a caller may dereference the
// optional once this holds.
bool positive(const std::optional<double> &value)
{
    return value && *value > 0;
}

std::optional<double> asDouble(const std::optional<domain::Number> &value)
{
    if (!value)
        return std::nullopt;
    return value->toDouble();
}

// Missing bytes, empty bytes and bytes Qt cannot read as an image all end as `nullopt`, which
// leaves callers a single case to handle.
std::optional<QImage> decoded(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return std::nullopt;
    return image;
}

// A centred image fitted into a square of `side`.
pdf::ElementPtr fittedIcon(const QByteArray &bytes, double side)
{
    const std::optional<QImage> image = decoded(bytes);
    // An unreadable icon leaves a blank square of the same size, so its neighbours in a row or
    // wrap keep their places.
    if (!image)
        return pdf::spacer(side, side);
    return pdf::image(forPrint(*image, side), {.width = side, .height = side, .fit = pdf::ImageFit::contain});
}

// The text box is given the icon's own square, so both share one centre. `offset` is how far the
// black outline copies stand from the white text.
pdf::ElementPtr iconWithText(const QByteArray &icon, double side, const QString &text, double size, double offset)
{
    if (text.isEmpty())
        return fittedIcon(icon, side);
    return pdf::stack({{fittedIcon(icon, side), Qt::AlignCenter},
                       {outlinedText(text, size, QSizeF(side, side), offset), Qt::AlignCenter}});
}

// A rule of 0.5 pt in the middle of `height`.
pdf::ElementPtr ruleOf(double height)
{
    // For a height of 8 this leaves 3.75 above and 3.75 below the rule. The height must be at
    // least 0.5, or the spacers would turn negative.
    const double around = (height - 0.5) / 2;
    return pdf::column({pdf::spacer(around), pdf::rule(0.5, pc::borderGrey), pdf::spacer(around)}, 0,
                       pdf::CrossAlign::stretch);
}

// The set drops duplicate keys and with them the order of the list, so the order of the icons
// cannot come from the plant's own lists.
QSet<QString> keysOf(const QStringList &lists)
{
    return QSet<QString>(lists.cbegin(), lists.cend());
}

// Builds one block from trimmed texts, or nothing when `skipEmpty` is set and the block has no
// content. With `skipEmpty` off a block always comes back, even with nothing but a title.
std::optional<UsageBlock> usageBlock(const QString &title, const std::optional<QString> &description,
                                     QList<std::pair<QString, QByteArray>> icons, const QString &badgeText,
                                     std::optional<QByteArray> badgeIcon, bool skipEmpty)
{
    UsageBlock block;
    block.title = title;
    block.description = description.value_or(QString()).trimmed();
    block.icons = std::move(icons);
    block.badgeText = badgeText.trimmed();
    block.badgeIcon = std::move(badgeIcon);
    // The badge icon is not counted as content: it belongs to the kind of block and not to the
    // plant, so counting it would keep otherwise empty blocks.
    if (skipEmpty && block.description.isEmpty() && block.icons.isEmpty() && block.badgeText.isEmpty())
        return std::nullopt;
    return block;
}

QList<std::pair<QString, QByteArray>> iconRow(FeatureAssetCache &cache, IconGroup group, const QSet<QString> &keys)
{
    if (keys.isEmpty())
        return {};
    return cache.iconsForKeys(group, keys);
}

bool blank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

// Reduces an image to the pixels that 300 dpi needs for a square of `points`, which keeps large
// icons from swelling the PDF. Smaller images are returned as they are, never enlarged.
QImage forPrint(const QImage &image, double points)
{
    // A point is 1/72 inch, so 30 pt need 125 pixels and 26 pt need 108.33, rounded up to 109.
    const int pixels = int(std::ceil(points * 300 / 72));
    if (image.width() <= pixels && image.height() <= pixels)
        return image;
    // The ratio is kept, so only the longer side reaches the limit: 500 x 200 at 30 pt becomes 125
    // x 50.
    return image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Without a `lookup` the key itself is the text. `profileStatusLabel` compares its result with the
// key to notice a missing translation.
QString PlantProfileTexts::tr(const QString &key) const
{
    return lookup ? lookup(key, {}) : key;
}

QString PlantProfileTexts::formatDate(const QDateTime &time) const
{
    return LocaleFormat::format(time, u"yMMMd"_qs, localeName);
}

QList<RatingChip> profileRatingChips(const domain::Plant &plant, FeatureAssetCache &cache)
{
    // The order here is the order of the chips from left to right, and each first string is also
    // the icon's key in the rating group.
    const std::pair<QString, QString> ratings[] = {
        {u"edible"_qs, plant.getEdibleRating()},
        {u"medicinal"_qs, plant.getMedicinalRating()},
        {u"other"_qs, plant.getOtheruseRating()},
        {u"overall"_qs, plant.getOverallRating()},
    };
    QList<RatingChip> chips;
    for (const auto &[key, rating] : ratings) {
        const QString text = rating.trimmed();
        // Only the exact text "0" counts as no rating; the value is compared as text and not
        // parsed as a number.
        if (text.isEmpty() || text == u"0"_qs)
            continue;
        // A rating whose icon the cache does not have gets no chip, since the number is drawn on
        // top of the icon.
        if (std::optional<QByteArray> icon = cache.iconFor(IconGroup::rating, key))
            chips.append({key, std::move(*icon), text});
    }
    return chips;
}

pdf::ElementPtr profilePhotoBlock(const domain::Plant &plant, const std::optional<QByteArray> &photo,
                                  FeatureAssetCache &cache, const PlantProfileTexts &texts)
{
    pdf::ElementPtr base;
    if (const std::optional<QImage> image = decoded(photo)) {
        // The photo is not passed through `forPrint`, so it keeps the resolution it came with.
        // `cover` fills the whole frame and crops what reaches beyond it.
        base = pdf::image(*image, {.width = photoWidth, .height = photoHeight, .fit = pdf::ImageFit::cover, .radius = 6});
    } else {
        // The placeholder repeats the photo's size and corner radius, so the layout around it does
        // not shift when there is no usable photo.
        pdf::BoxStyle empty;
        empty.fill = pc::grey;
        empty.radius = 6;
        empty.width = photoWidth;
        empty.height = photoHeight;
        empty.alignment = Qt::AlignCenter;
        base = pdf::box(pdf::text(texts.tr(u"tNO_IMAGE"_qs), {.fontSize = 10, .color = pc::midGrey}), empty);
    }
    return withRatingChips(base, QSizeF(photoWidth, photoHeight), profileRatingChips(plant, cache));
}

// Lays the chips over the top right corner of `base`. `size` must be the size `base` is drawn at,
// because the corner is worked out from it and not from the element.
pdf::ElementPtr withRatingChips(pdf::ElementPtr base, QSizeF size, const QList<RatingChip> &chips)
{
    if (chips.isEmpty())
        return base;
    QList<pdf::RowItem> row;
    for (const RatingChip &chip : chips) {
        // A gap of 4 pt follows each chip, the last one included, so with the right padding of 6
        // the last chip ends 10 pt from the edge.
        row << pdf::RowItem{iconWithText(chip.icon, 30, chip.text, 11, 1.2)} << pdf::RowItem{pdf::spacer(0, 4)};
    }
    // The box spans the whole of `size`; a box only as large as the row would leave the alignment
    // no room to push it to the corner.
    pdf::BoxStyle corner;
    corner.width = size.width();
    corner.height = size.height();
    corner.padding = QMarginsF(0, 6, 6, 0);
    corner.alignment = Qt::AlignRight | Qt::AlignTop;
    return pdf::stack({{base}, {pdf::box(pdf::row(row), corner)}});
}

QString profileStatusLabel(domain::PlantStatus status, const PlantProfileTexts &texts)
{
    const QString name = domain::PlantStatusExtension::name(status);
    const QString key = u"tSTATUS_"_qs + name.toUpper();
    const QString label = texts.tr(key);
    // An untranslated key comes back unchanged from `tr`, and then the plain status name is shown
    // instead of the raw "tSTATUS_" key.
    return label == key ? name : label;
}

// Collects the facts in the order they are printed. Those without a usable value are left out, but
// the status is always added, so the list is never empty.
QList<ProfileFact> profileFacts(const domain::GardenPlant &gardenPlant, const PlantProfileTexts &texts)
{
    const domain::GardenPlant::Fields &f = gardenPlant.fields();
    QList<ProfileFact> facts;
    if (const std::optional<qint64> age = gardenPlant.gpAge(texts.currentYear); age && *age > 0) {
        const qint64 ageMax = gardenPlant.plant().age_max();
        // An `age_max` below 1 or of exactly 111 is treated as no maximum, and the age is printed
        // with the word for years. Otherwise both are shown: age 12 with a maximum of 80 gives
        // "12/80".
        const QString value = ageMax < 1 || ageMax == 111
                                  ? QString::number(*age) + u' ' + texts.tr(u"tYEARS"_qs)
                                  : QString::number(*age) + u'/' + QString::number(ageMax);
        facts.append({texts.tr(u"tAGE"_qs), value});
    }
    if (const std::optional<double> space = gardenPlant.occupiedSpace(); positive(space))
        facts.append({texts.tr(u"tOCCUPIED_SPACE"_qs), twoDecimals(*space) + u" m²"_qs});
    // A single copy is the ordinary case and is not worth a line, so the count starts to show at
    // 2.
    if (f.copies > 1)
        facts.append({texts.tr(u"tCOPIES"_qs), QString::number(f.copies)});
    if (positive(f.diameter))
        facts.append({texts.tr(u"tDIAMETER"_qs), twoDecimals(*f.diameter) + u" m"_qs});
    if (const std::optional<double> height = asDouble(f.height); positive(height))
        facts.append({texts.tr(u"tHEIGHT"_qs), twoDecimals(*height) + u" m"_qs});
    // The length alone is not enough: a plant not marked as a hedge may still carry one, and it
    // stays off the page.
    if (f.isHedge && positive(f.hedgeLength))
        facts.append({texts.tr(u"tHEDGE_LENGTH"_qs), twoDecimals(*f.hedgeLength) + u" m"_qs});
    if (const std::optional<double> yield = asDouble(f.realYieldKg); positive(yield))
        facts.append({texts.tr(u"tCURRENT_YIELD"_qs), twoDecimals(*yield) + u" kg"_qs});
    if (const std::optional<double> price = asDouble(f.harvestPricePerKg); positive(price))
        facts.append({texts.tr(u"tHARVEST_PRICE_PER_KG"_qs), twoDecimals(*price) + u" €/kg"_qs});
    facts.append({texts.tr(u"tSTATUS"_qs), profileStatusLabel(f.plantStatus, texts)});
    if (f.germYear && *f.germYear > 0)
        facts.append({texts.tr(u"tGERM_YEAR"_qs), QString::number(*f.germYear)});
    if (f.addedOn)
        facts.append({texts.tr(u"tADDED_ON"_qs), texts.formatDate(*f.addedOn)});
    return facts;
}

pdf::ElementPtr profileFactsColumn(const domain::GardenPlant &gardenPlant, const PlantProfileTexts &texts)
{
    QList<pdf::ElementPtr> lines{pdf::text(texts.tr(u"tGP_PROFILE_SECTION_GARDEN_FACTS"_qs), {.fontSize = 12, .bold = true}),
                                 ruleOf(8)};
    // Each fact adds a label, its value and a gap of 5 pt, stacked in one column under the
    // heading.
    for (const ProfileFact &fact : profileFacts(gardenPlant, texts)) {
        lines << pdf::text(fact.label, {.fontSize = 8, .bold = true, .color = pc::midGrey})
              << pdf::text(fact.value, {.fontSize = 11}) << pdf::spacer(5);
    }
    return pdf::column(lines, 0, pdf::CrossAlign::stretch);
}

// Builds the blocks in a fixed order: edible, medicinal, other uses, hazards. With `skipEmpty` off
// all four are returned, whatever the plant has.
QList<UsageBlock> profileUsageBlocks(const domain::Plant &plant, FeatureAssetCache &cache,
                                     const PlantProfileTexts &texts, bool skipEmpty)
{
    QList<UsageBlock> blocks;
    auto add = [&blocks](std::optional<UsageBlock> block) {
        if (block)
            blocks.append(std::move(*block));
    };
    // Edible parts and edible uses share one icon row; the union of the sets shows a key found in
    // both only once.
    const QSet<QString> edibleKeys = keysOf(FeatureAssetCache::decodeList(plant.edible_parts()))
                                     + keysOf(FeatureAssetCache::decodeList(plant.edible_use()));
    add(usageBlock(texts.tr(u"tEDIBLETEXT"_qs), plant.edible_text(), iconRow(cache, IconGroup::edible, edibleKeys),
                   plant.getEdibleRating(), cache.iconFor(IconGroup::rating, u"edible"_qs), skipEmpty));
    add(usageBlock(texts.tr(u"tMEDICINALUSE"_qs), plant.medicine_text(),
                   iconRow(cache, IconGroup::medicinal, keysOf(FeatureAssetCache::decodeList(plant.medicine_use()))),
                   plant.getMedicinalRating(), cache.iconFor(IconGroup::rating, u"medicinal"_qs), skipEmpty));
    add(usageBlock(texts.tr(u"tOTHERUSE"_qs), plant.otheruse(),
                   iconRow(cache, IconGroup::other, keysOf(FeatureAssetCache::decodeList(plant.specificuse()))),
                   plant.getOtheruseRating(), cache.iconFor(IconGroup::rating, u"other"_qs), skipEmpty));
    // Hazards have no icon row and no rating: the poisonous parts take the place of the badge
    // text. Either those or the hazard text keep the block when `skipEmpty` is set.
    add(usageBlock(texts.tr(u"tHAZARDS"_qs), plant.hazards(), {}, plant.poison_parts().value_or(QString()),
                   cache.iconFor(IconGroup::poison, u"Poison"_qs), skipEmpty));
    return blocks;
}

QList<pdf::ElementPtr> profileUsageElements(const QList<UsageBlock> &blocks)
{
    QList<pdf::ElementPtr> elements;
    for (const UsageBlock &block : blocks) {
        QList<pdf::RowItem> heading;
        // The badge text is drawn on the icon, so without an icon neither appears and the title
        // starts at the left of the strip.
        if (block.badgeIcon) {
            heading << pdf::RowItem{iconWithText(*block.badgeIcon, 20, block.badgeText, 8, 0.8)}
                    << pdf::RowItem{pdf::spacer(0, 6)};
        }
        // The flex of 1 gives the title the width the badge leaves over, so a long title wraps
        // inside the strip.
        heading << pdf::RowItem{pdf::text(block.title, {.fontSize = 11, .bold = true}), 1};
        pdf::BoxStyle strip;
        strip.fill = pc::lightGrey;
        strip.radius = 4;
        strip.padding = QMarginsF(8, 4, 8, 4);
        strip.expand = true;
        elements << pdf::box(pdf::row(heading, 0, pdf::CrossAlign::center), strip);
        if (!block.icons.isEmpty()) {
            QList<pdf::ElementPtr> icons;
            for (const auto &[key, bytes] : block.icons)
                icons << fittedIcon(bytes, 26);
            elements << pdf::spacer(4) << pdf::wrap(icons, 4, 4);
        }
        if (!block.description.isEmpty())
            elements << pdf::spacer(4) << pdf::text(block.description, {.fontSize = 10});
        elements << pdf::spacer(8);
    }
    return elements;
}

QList<CultivationText> profileCultivationTexts(const domain::Plant &plant, const PlantProfileTexts &texts)
{
    QList<CultivationText> blocks;
    // `other_text` stands in only when `specialty_text` is missing or holds nothing but spaces;
    // the two are never joined.
    const std::optional<QString> description = !blank(plant.specialty_text()) ? plant.specialty_text() : plant.other_text();
    const std::pair<QString, std::optional<QString>> candidates[] = {
        {u"tDESCRIPTION"_qs, description},
        {u"tCULTIVATION"_qs, plant.cultivation_text()},
        {u"tPROPAGATION"_qs, plant.propagation_text()},
    };
    for (const auto &[key, text] : candidates) {
        // Blankness is judged on the trimmed text, but the text is added untrimmed, unlike the
        // descriptions in `usageBlock`.
        if (!blank(text))
            blocks.append({texts.tr(key), *text});
    }
    return blocks;
}

QList<pdf::ElementPtr> profileCultivationElements(const QList<CultivationText> &texts)
{
    QList<pdf::ElementPtr> elements;
    // 1.3 pt between the lines of 10 pt text, whose lines are 12 pt apart.
    constexpr double lineHeight = 1 + 1.3 / 12;
    // The factor is about 1.108, which turns the 12 pt between lines into 13.3 pt.
    for (const CultivationText &block : texts) {
        elements << pdf::text(block.title, {.fontSize = 12, .bold = true}) << pdf::spacer(3)
                 << pdf::text(block.text, {.fontSize = 10, .lineHeight = lineHeight}) << pdf::spacer(10);
    }
    return elements;
}

QString profileEventTypeLabel(const QString &type, const PlantProfileTexts &texts)
{
    // Harvest events share their labels with fruit events, so both spellings of a type read the
    // same in the PDF. The table is built once, on first use, and its keys must be lower case to
    // match the lookup below.
    static const QHash<QString, QString> keys{
        {u"blossom_start"_qs, u"tBlossomStart"_qs}, {u"blossom_end"_qs, u"tBlossomEnd"_qs},
        {u"fruit_start"_qs, u"tFruitStart"_qs},     {u"harvest_start"_qs, u"tFruitStart"_qs},
        {u"fruit_end"_qs, u"tFruitEnd"_qs},         {u"harvest_end"_qs, u"tFruitEnd"_qs},
        {u"pruning"_qs, u"tPruning"_qs},            {u"cuttings"_qs, u"tCuttings"_qs},
        {u"layering"_qs, u"tLayering"_qs},          {u"grafting"_qs, u"tGrafting"_qs},
    };
    const auto key = keys.constFind(type.toLower());
    // An unknown type is printed as it was stored, in its original case, so no event loses its
    // label.
    return key == keys.cend() ? type : texts.tr(*key);
}

// Takes the list by value and sorts that copy, which leaves the caller's list in its order. The
// sort is stable: events with equal dates keep the order they came in.
QList<domain::GardenPlantEvent> eventsNewestFirst(QList<domain::GardenPlantEvent> events)
{
    std::stable_sort(events.begin(), events.end(), [](const domain::GardenPlantEvent &a, const domain::GardenPlantEvent &b) {
        // The comparison must stay strict; with `>=` two equal dates would each come before the
        // other, which `std::stable_sort` does not allow.
        return a.eventDate() > b.eventDate();
    });
    return events;
}

// The section header is written even for an empty list, so a caller that wants no empty section
// has to check for events first.
QList<pdf::ElementPtr> profileEventsBlock(const QList<domain::GardenPlantEvent> &events,
                                          const PlantProfileTexts &texts)
{
    QList<pdf::ElementPtr> elements{profileSectionHeader(texts.tr(u"tGP_PROFILE_SECTION_EVENTS"_qs))};
    // A fixed width for date and type makes the columns line up from row to row, since each event
    // is laid out as a row of its own.
    auto fixed = [](pdf::ElementPtr child, double width) {
        pdf::BoxStyle style;
        style.width = width;
        return pdf::box(std::move(child), style);
    };
    for (const domain::GardenPlantEvent &event : eventsNewestFirst(events)) {
        // The date takes 95 pt and the type 90; the note has the flex and wraps in the remaining
        // width. A missing note becomes an empty text, so the row keeps its three items.
        const pdf::ElementPtr line = pdf::row({
            {fixed(pdf::text(texts.formatDate(event.eventDate()), {.fontSize = 10, .bold = true, .color = pc::darkGrey}), 95)},
            {fixed(pdf::text(profileEventTypeLabel(event.type(), texts), {.fontSize = 10}), 90)},
            {pdf::text(event.note().value_or(QString()), {.fontSize = 10}), 1},
        });
        pdf::BoxStyle around;
        around.padding = QMarginsF(0, 2, 0, 2);
        around.expand = true;
        elements << pdf::box(line, around);
    }
    return elements;
}

pdf::ElementPtr profileSectionHeader(const QString &title)
{
    return pdf::column({pdf::spacer(4), pdf::text(title, {.fontSize = 14, .bold = true}), ruleOf(6), pdf::spacer(6)}, 0,
                       pdf::CrossAlign::stretch);
}

// Draws the text five times: four black copies shifted diagonally by `offset`, then a white one in
// the middle. This makes an outline that keeps the text readable on an icon of any colour.
pdf::ElementPtr outlinedText(const QString &text, double size, QSizeF box, double offset)
{
    // Uneven padding moves a centred copy: more on the left pushes it right.
    auto copy = [&](double dx, double dy, const QColor &color) {
        pdf::BoxStyle style;
        style.width = box.width();
        style.height = box.height();
        style.alignment = Qt::AlignCenter;
        // Left and right always add up to twice `offset`, so every copy has the same room and only
        // its centre moves. With an offset of 1.2 the left copies get 0 and 2.4, a shift of 1.2 to
        // the left. Shifts larger than `offset` would make a margin negative.
        style.padding = QMarginsF(offset + dx, offset + dy, offset - dx, offset - dy);
        return pdf::StackItem{pdf::box(pdf::text(text, {.fontSize = size, .bold = true, .color = color}), style)};
    };
    // The white copy has to come last, because later stack items are drawn over earlier ones and
    // the black copies would cover it.
    return pdf::stack({copy(-offset, -offset, Qt::black), copy(offset, -offset, Qt::black),
                       copy(-offset, offset, Qt::black), copy(offset, offset, Qt::black), copy(0, 0, Qt::white)});
}

} // namespace hortana::services
