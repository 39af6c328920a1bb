// The report's events timeline.
#include "services/export/events_timeline_section.h"

#include "domain/core/logger.h"
#include "services/export/report_style.h"
#include "services/export/report_text.h"

#include <QImage>

#include <algorithm>

namespace hortana::services {

using namespace pdf;

// Builds the timeline of a garden's events and tasks. items turns the export context into flat
// rows, split divides them at the current moment and sorts both halves, and elements draws them
// through rowOf under a header for each half. The icons are shared state: items loads them first,
// the rows carry copies of their bytes, and pictureOf finds the decoded picture again through
// those bytes. build runs all of this away from the UI thread.
const QString EventsTimelineSection::blossomIconPath = QStringLiteral(":/assets/images/blossom.png");
const QString EventsTimelineSection::fruitIconPath = QStringLiteral(":/assets/images/fruit.png");
const QString EventsTimelineSection::plantCareIconPath = QStringLiteral(":/assets/images/plantcare.png");

namespace {

const QColor timelineLightGrey(0xEE, 0xEE, 0xEE);
const QColor upcomingText(0x1B, 0x5E, 0x20);
const QColor upcomingFill(0xC8, 0xE6, 0xC9);

// Decides which events are folded into periods. The match is by prefix and ignores case, so
// "Harvest_end" gives "fruit". An empty result means the event gets a row of its own.
QString kindOf(const QString &type)
{
    const QString lower = type.toLower();
    if (lower.startsWith(u"blossom"))
        return QStringLiteral("blossom");
    if (lower.startsWith(u"fruit") || lower.startsWith(u"harvest"))
        return QStringLiteral("fruit");
    return {};
}

// A missing note and one of blanks only both come out empty, so callers need just one isEmpty
// check.
QString trimmedNote(const std::optional<QString> &note)
{
    return note ? note->trimmed() : QString();
}



} // namespace

// An empty asset reader is replaced here, so loadIcons can call m_assets unchecked. m_now may stay
// empty, and split checks for that.
EventsTimelineSection::EventsTimelineSection(domain::TextLookup texts, AssetReader assets,
                                             std::function<QDateTime()> now)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
    , m_now(std::move(now))
{
}

QString EventsTimelineSection::tr(const char *key, const QString &fallback) const
{
    return safeTr(m_texts, QString::fromLatin1(key), fallback);
}

void EventsTimelineSection::loadIcons()
{
    // The flag is set before anything is read, so an icon that is missing or does not decode is
    // tried once and not again by later calls of items.
    if (m_iconsLoaded)
        return;
    m_iconsLoaded = true;
    // The tuples hold pointers, so writing through them fills the members themselves. Each one
    // ties an asset path to the bytes and the picture that belong to it, and pictureOf relies on
    // the same pairing.
    for (auto [path, icon, picture] :
         {std::tuple{&blossomIconPath, &m_blossomIcon, &m_blossomPicture},
          std::tuple{&fruitIconPath, &m_fruitIcon, &m_fruitPicture},
          std::tuple{&plantCareIconPath, &m_plantCareIcon, &m_plantCarePicture}}) {
        *icon = m_assets(*path);
        if (!*icon) {
            domain::logger.debug(u"Event icon missing: "_qs + *path + u" (not readable)"_qs);
            continue;
        }
        // Four pixels a point of its 14, sharp in print and small in the file.
        const QImage decoded = QImage::fromData(**icon);
        // Bytes that do not decode leave the picture null, and rowOf then draws the row without an
        // icon. The proportions are kept, so 100 × 50 pixels become 56 × 28.
        if (!decoded.isNull())
            *picture = decoded.scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
}

// Takes either a kind from kindOf or a raw event type, compared exactly and with case. Whatever is
// in neither list gets the plant care icon. The result is a copy of a member and shares its
// buffer, which pictureOf needs to recognise it.
std::optional<QByteArray> EventsTimelineSection::iconFor(const QString &kindOrType) const
{
    static const QStringList blossom{u"blossom"_qs, u"blossom_start"_qs, u"blossom_end"_qs};
    static const QStringList fruit{u"fruit"_qs,   u"fruit_start"_qs,   u"fruit_end"_qs,
                                   u"harvest"_qs, u"harvest_start"_qs, u"harvest_end"_qs};
    if (blossom.contains(kindOrType))
        return m_blossomIcon;
    if (fruit.contains(kindOrType))
        return m_fruitIcon;
    return m_plantCareIcon;
}

// Only the comparison uses the lower-case form: "Watering" gives "Bewässerung", while an unknown
// type is returned as it was written. The labels in the list further down are fixed texts that do
// not pass through the translation lookup.
QString EventsTimelineSection::singleEventLabel(const QString &type) const
{
    const QString lower = type.toLower();
    if (lower == u"blossom_start")
        return tr("tBlossomStart", u"Blühbeginn"_qs);
    if (lower == u"blossom_end")
        return tr("tBlossomEnd", u"Blühende"_qs);
    if (lower == u"fruit_start" || lower == u"harvest_start")
        return tr("tFruitStart", u"Fruchtbeginn"_qs);
    if (lower == u"fruit_end" || lower == u"harvest_end")
        return tr("tFruitEnd", u"Fruchtende"_qs);
    if (lower == u"pruning")
        return tr("tPruning", u"Schnitt"_qs);
    if (lower == u"cuttings")
        return tr("tCuttings", u"Stecklinge"_qs);
    if (lower == u"layering")
        return tr("tLayering", u"Absenker"_qs);
    if (lower == u"grafting")
        return tr("tGrafting", u"Veredelung"_qs);
    static const QList<std::pair<QStringList, QString>> fixed = {
        {{u"planted"_qs, u"plant"_qs}, u"Gepflanzt"_qs},
        {{u"fertilize"_qs, u"fertilization"_qs}, u"Düngung"_qs},
        {{u"water"_qs, u"watering"_qs}, u"Bewässerung"_qs},
        {{u"mulch"_qs}, u"Mulchen"_qs},
        {{u"transplant"_qs}, u"Umgepflanzt"_qs},
        {{u"dead"_qs, u"removed"_qs}, u"Entfernt"_qs},
    };
    for (const auto &[types, label] : fixed)
        if (types.contains(lower))
            return label;
    return type;
}

// Empty parts are dropped before joining, so no separator is left dangling. Code A3, common name
// Apfel and variant Boskoop give: A3 · Apfel · "Boskoop". The Latin name is used only when the
// common one is empty. With nothing to show the label is empty, and rowOf leaves it out.
QString EventsTimelineSection::plantLabel(const domain::GardenPlant &plant, const ExportContext &context)
{
    QStringList parts;
    // A plant without an id is looked up under -1, and a code that is not found comes back empty.
    const QString code = context.displayCodes.value(plant.id().value_or(-1));
    if (!code.isEmpty())
        parts.append(code);
    const QString common = plant.plant().name_common();
    const QString name = common.isEmpty() ? plant.plant().name_latin() : common;
    if (!name.isEmpty())
        parts.append(name);
    const QString variant = plant.fields().variant.value_or(QString()).trimmed();
    if (!variant.isEmpty())
        parts.append(u'"' + variant + u'"');
    return parts.join(u" · "_qs);
}

QList<TimelineItem> EventsTimelineSection::items(const ExportContext &context)
{
    // Must come before any row is made: iconFor copies the icon members as they are at that
    // moment.
    loadIcons();
    const QList<domain::GardenPlant> &plants = context.garden.gardenPlants();
    // The pointer leads into the garden's own list, so it holds only while the context does. It is
    // null for a plant that is no longer there.
    auto findPlant = [&plants](qint64 id) -> const domain::GardenPlant * {
        const auto it = std::find_if(plants.cbegin(), plants.cend(),
                                     [id](const domain::GardenPlant &p) { return p.id() == id; });
        return it == plants.cend() ? nullptr : &*it;
    };

    QList<TimelineItem> rows;
    // The garden's plants in its order, then plants it no longer holds, by id.
    QList<qint64> ids = context.eventsByGardenPlant.keys();
    // The position in the garden, or the list's size for an unknown plant, which places it behind
    // the known ones.
    auto rank = [&plants](qint64 id) {
        for (qsizetype i = 0; i < plants.size(); ++i)
            if (plants[i].id() == id)
                return i;
        return plants.size();
    };
    // The id breaks ties between unknown plants. With plants 7 and 3 in the garden and events for
    // 3, 5, 7 and 9, the ranks are 1, 2, 0 and 2, and the order is 7, 3, 5, 9.
    std::sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return std::pair(rank(a), a) < std::pair(rank(b), b); });

    for (const qint64 id : std::as_const(ids)) {
        const domain::GardenPlant *plant = findPlant(id);
        const QString label = plant ? plantLabel(*plant, context) : u"—"_qs;
        // A QHash has no dependable order, so the keys are also kept in the order they first
        // appear. Without this list the rows could change places between runs.
        QList<QString> groupKeys;
        QHash<QString, QList<domain::GardenPlantEvent>> groups;
        for (const domain::GardenPlantEvent &event : context.eventsByGardenPlant.value(id)) {
            const QDateTime local = event.eventDate().toLocalTime();
            const QString kind = kindOf(event.type());
            if (kind.isEmpty()) {
                rows.append({local, std::nullopt, singleEventLabel(event.type()), {}, iconFor(event.type()), label,
                             trimmedNote(event.note()), false});
                continue;
            }
            // One group per kind and local year, such as "blossom-2024". An event at 23:30 UTC on
            // 31 December already counts to the next year in Berlin. A kind must not contain a
            // hyphen, because the part before the first one is read back as the kind below.
            const QString key = kind + u'-' + QString::number(local.date().year());
            if (!groups.contains(key))
                groupKeys.append(key);
            groups[key].append(event);
        }
        for (const QString &key : std::as_const(groupKeys)) {
            QList<domain::GardenPlantEvent> events = groups.value(key);
            std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) {
                return a.eventDate() < b.eventDate();
            });
            const QString kind = key.section(u'-', 0, 0);
            // A period runs from the earliest event marked as a start to the latest marked as an
            // end. Where a mark is missing, the group's first or last event stands in. A group is
            // created by appending an event, so front and back always exist.
            const auto firstStart = std::find_if(events.cbegin(), events.cend(),
                                                 [](const auto &e) { return e.type().endsWith(u"_start"); });
            const auto lastEnd = std::find_if(events.crbegin(), events.crend(),
                                              [](const auto &e) { return e.type().endsWith(u"_end"); });
            const domain::GardenPlantEvent &start = firstStart != events.cend() ? *firstStart : events.front();
            const domain::GardenPlantEvent &end = lastEnd != events.crend() ? *lastEnd : events.back();
            const QDateTime startDate = start.eventDate().toLocalTime();
            const QDateTime endDate = end.eventDate().toLocalTime();
            // A group becomes a period only when its two ends fall on different local days.
            // Otherwise it is one row with the label and note of its start. A period takes the
            // notes of its two ends, not of events between them.
            if (events.size() >= 2 && startDate.date() != endDate.date()) {
                QStringList notes;
                for (const QString &note : {trimmedNote(start.note()), trimmedNote(end.note())})
                    if (!note.isEmpty())
                        notes.append(note);
                rows.append({startDate, endDate,
                             kind == u"blossom" ? tr("tBlossomPeriod", u"Blütezeit"_qs)
                                                : tr("tFruitPeriod", u"Fruchtzeit"_qs),
                             kind, iconFor(kind), label, notes.join(u" · "_qs), false});
            } else {
                rows.append({startDate, std::nullopt, singleEventLabel(start.type()), kind, iconFor(kind), label,
                             trimmedNote(start.note()), false});
            }
        }
    }

    for (const domain::Note &note : context.notes) {
        if (!note.task)
            continue;
        TimelineItem row;
        // A task without a due date is placed by the day its note was created.
        row.date = note.task->dueDate.value_or(note.createdAt).toLocalTime();
        row.title = note.title.value_or(QString()).trimmed();
        if (row.title.isEmpty())
            row.title = tr("tTASK", u"Aufgabe"_qs);
        bool numeric = false;
        // An id that is missing or not a number leaves the row without a plant label. So does a
        // number the garden does not know, unlike the events above, which then show a dash.
        const qint64 plantId = note.gardenPlantId.value_or(QString()).toLongLong(&numeric);
        if (numeric)
            if (const domain::GardenPlant *plant = findPlant(plantId))
                row.plantLabel = plantLabel(*plant, context);
        row.note = trimmedNote(note.note);
        row.done = note.task->isDone;
        rows.append(std::move(row));
    }
    return rows;
}

std::pair<QList<TimelineItem>, QList<TimelineItem>> EventsTimelineSection::split(QList<TimelineItem> items) const
{
    // Asked once, so that all rows are measured against the same moment.
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    QList<TimelineItem> upcoming;
    QList<TimelineItem> past;
    // A finished task goes to the past even when its date is still ahead. A date equal to now is
    // past as well, and a period is judged by its start alone, so one still running is listed as
    // past.
    for (TimelineItem &item : items)
        (!item.done && item.date > now ? upcoming : past).append(std::move(item));
    // Stable sorting keeps rows of the same moment in the order items produced them.
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const auto &a, const auto &b) { return a.date < b.date; });
    std::stable_sort(past.begin(), past.end(), [](const auto &a, const auto &b) { return a.date > b.date; });
    return {upcoming, past};
}

QString EventsTimelineSection::dateBadge(const TimelineItem &item)
{
    const auto format = [](const QDateTime &date) { return date.toLocalTime().date().toString(u"dd.MM.yyyy"_qs); };
    return item.endDate ? format(item.date) + u" – "_qs + format(*item.endDate) : format(item.date);
}

QString EventsTimelineSection::dayCount(const TimelineItem &item) const
{
    if (!item.endDate)
        return {};
    // Whole dates are compared, not times of day: 1 May to 10 May is 9 days apart and gives 10.
    // The absolute value keeps the count positive if the end lies before the start.
    const qint64 days = std::abs(item.date.toLocalTime().date().daysTo(item.endDate->toLocalTime().date())) + 1;
    const QString unit = item.kind == u"blossom" ? tr("tBlossomDays", u"Blühtage"_qs)
                         : item.kind == u"fruit" ? tr("tFruitDays", u"Fruchttage"_qs)
                                                 : tr("tDays", u"Tage"_qs);
    return QString::number(days) + u' ' + unit;
}

QImage EventsTimelineSection::pictureOf(const std::optional<QByteArray> &icon) const
{
    if (!icon)
        return {};
    // Compares buffer addresses, not contents. This works because copies of a QByteArray share
    // their data until one is written to, so a row's icon still points at the member's bytes.
    // Bytes from elsewhere match nothing and are decoded below on each call.
    for (const auto &[held, picture] : {std::pair{&m_blossomIcon, &m_blossomPicture},
                                        std::pair{&m_fruitIcon, &m_fruitPicture},
                                        std::pair{&m_plantCareIcon, &m_plantCarePicture}})
        if (*held && held->value().constData() == icon->constData())
            return *picture;
    return QImage::fromData(*icon);
}

ElementPtr EventsTimelineSection::rowOf(const TimelineItem &item, bool upcoming) const
{
    BoxStyle badge;
    badge.padding = QMarginsF(5, 2, 5, 2);
    badge.fill = upcoming ? upcomingFill : timelineLightGrey;
    badge.radius = 3;
    QList<RowItem> line{{box(text(dateBadge(item), reportText(9, true, upcoming ? upcomingText : reportGrey)), badge)},
                        {spacer(0, 6)}};
    if (item.icon) {
        const QImage icon = pictureOf(item.icon);
        // Without a picture the gap after it is left out too, so the title moves up to the badge.
        if (!icon.isNull()) {
            line.append({image(icon, ImageStyle{14.0, 14.0, ImageFit::contain, 0})});
            line.append({spacer(0, 4)});
        }
    }
    TextStyle title = reportText(11, true);
    title.strikeOut = item.done;
    QList<TextSpan> spans{{item.title, title, {}}};
    if (item.plantLabel && !item.plantLabel->isEmpty())
        spans.append({u"   "_qs + *item.plantLabel, reportText(10), {}});
    if (item.endDate)
        spans.append({u"   ·   "_qs + dayCount(item), reportText(9, false, reportGrey), {}});
    line.append({richText(spans, reportText(11)), 1});

    QList<ElementPtr> parts{row(line, 0, CrossAlign::start)};
    if (!item.note.trimmed().isEmpty()) {
        BoxStyle indent;
        indent.padding = QMarginsF(78, 0, 0, 0);
        indent.expand = true;
        parts.append(box(text(item.note.trimmed(), reportText(9, false, reportGrey)), indent));
    }
    parts.append(spacer(4));
    return column(parts);
}

QCoro::Task<SectionOutput> EventsTimelineSection::build(const ExportContext &context)
{
    // The thousands of rows of a large garden are made on a worker, the window drawing meanwhile.
    auto compose = [this, &context] { return SectionOutput{elements(context), {}}; };
    SectionOutput output = co_await offUiThread(std::move(compose));
    co_return output;
}

QList<ElementPtr> EventsTimelineSection::elements(const ExportContext &context)
{
    // This order matters: items loads the icons that rowOf looks up further down.
    auto [upcoming, past] = split(items(context));
    const QString title = tr("tEXPORT_SECTION_EVENTS_TIMELINE", u"Garten-Ereignisse"_qs);
    if (upcoming.isEmpty() && past.isEmpty())
        return {text(title, reportText(14, true)), spacer(6),
                amberHintBox(tr("tNO_EVENTS_HINT",
                                u"Keine Ereignisse erfasst. Garten-Ereignisse (z.B. Blüh-Beginn, Schnitt, Ernte) "
                                u"legst du direkt auf der Detailseite jeder Gartenpflanze an."_qs))};
    // The count stands behind the label, as in "Anstehend  (3)".
    const auto groupHeader = [](const QString &label, qsizetype count) {
        BoxStyle style;
        style.padding = QMarginsF(6, 3, 6, 3);
        style.fill = timelineLightGrey;
        style.radius = 3;
        style.expand = true;
        return box(text(label + u"  ("_qs + QString::number(count) + u')', reportText(12, true)), style);
    };
    QList<ElementPtr> elements{text(title, reportText(16, true)), spacer(8)};
    // A half without rows is left out together with its header.
    if (!upcoming.isEmpty()) {
        elements << groupHeader(tr("tEVENTS_UPCOMING", u"Anstehend"_qs), upcoming.size()) << spacer(4);
        for (const TimelineItem &item : std::as_const(upcoming))
            elements << rowOf(item, true);
        elements << spacer(12);
    }
    if (!past.isEmpty()) {
        elements << groupHeader(tr("tEVENTS_PAST", u"Erledigt / Vergangen"_qs), past.size()) << spacer(4);
        for (const TimelineItem &item : std::as_const(past))
            elements << rowOf(item, false);
    }
    return elements;
}

} // namespace hortana::services
