// The report's timeline of a garden: its plants' care events, with blossom and fruit
// folded into one period per plant and year, and its notes' tasks, split into what is
// still ahead and what is done or past. Dates count in local time: they are stored in
// UTC, and an event at 00:30 on 2 May belongs to 2 May.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

// One row of the timeline.
struct TimelineItem
{
    // In local time; the start of a period.
    QDateTime date;
    // Only for a period.
    std::optional<QDateTime> endDate;
    QString title;
    // "blossom" or "fruit" for a row of a blossom or fruit group.
    QString kind;
    // The PNG drawn before the title.
    std::optional<QByteArray> icon;
    // None: no label; a plant the garden no longer holds: "—".
    std::optional<QString> plantLabel;
    QString note;
    // Only a finished task.
    bool done = false;
};

class EventsTimelineSection final : public pdf::PdfSection
{
public:
    // `now` splits what is ahead from what is past (the current time when not given).
    explicit EventsTimelineSection(domain::TextLookup texts, pdf::AssetReader assets = pdf::readResourceAsset,
                                   std::function<QDateTime()> now = {});

    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The section's elements, on any thread.
    [[nodiscard]] QList<pdf::ElementPtr> elements(const pdf::ExportContext &context);
    // The rows before they are split and ordered: the events' plant by plant, then the tasks'.
    [[nodiscard]] QList<TimelineItem> items(const pdf::ExportContext &context);
    // The upcoming rows, earliest first, and the done or past ones, latest first.
    [[nodiscard]] std::pair<QList<TimelineItem>, QList<TimelineItem>> split(QList<TimelineItem> items) const;

    // "dd.MM.yyyy", or the start and end joined by " – " for a period.
    [[nodiscard]] static QString dateBadge(const TimelineItem &item);
    // The days a period covers, both ends counted, with the unit of its kind ("10 Blühtage").
    [[nodiscard]] QString dayCount(const TimelineItem &item) const;
    [[nodiscard]] QString singleEventLabel(const QString &type) const;
    // A garden plant's display code, name and variant.
    [[nodiscard]] static QString plantLabel(const domain::GardenPlant &plant, const pdf::ExportContext &context);

    // The icons' assets.
    static const QString blossomIconPath;
    static const QString fruitIconPath;
    static const QString plantCareIconPath;

private:
    void loadIcons();
    [[nodiscard]] std::optional<QByteArray> iconFor(const QString &kindOrType) const;
    [[nodiscard]] QString tr(const char *key, const QString &fallback) const;
    [[nodiscard]] pdf::ElementPtr rowOf(const TimelineItem &item, bool upcoming) const;
    // The icon's picture, decoded once for every row: thousands of rows share one image.
    [[nodiscard]] QImage pictureOf(const std::optional<QByteArray> &icon) const;

    domain::TextLookup m_texts;
    pdf::AssetReader m_assets;
    std::function<QDateTime()> m_now;
    bool m_iconsLoaded = false;
    std::optional<QByteArray> m_blossomIcon;
    std::optional<QByteArray> m_fruitIcon;
    std::optional<QByteArray> m_plantCareIcon;
    QImage m_blossomPicture;
    QImage m_fruitPicture;
    QImage m_plantCarePicture;
};

} // namespace hortana::services
