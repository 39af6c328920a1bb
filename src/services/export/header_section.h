// The report's opening block: the garden's name, place and key figures, the date, and
// the product banner on the right, over a rule; under it a collage of the garden's
// photos and the statistics panel.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/export/plant_profile_notes.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRectF>

#include <functional>
#include <optional>

namespace hortana::services {

class HeaderSection final : public pdf::PdfSection
{
public:
    // `today` dates the report (the current day when not given); the collage's note
    // photos come from `photos`.
    explicit HeaderSection(domain::TextLookup texts, pdf::AssetReader assets = pdf::readResourceAsset,
                           std::function<QDate()> today = {}, NotePhotoSources photos = {});

    // Throws when the banner cannot be loaded: a report then has no header.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The context's locale as language, script when its name carries one, and country
    // ("de_DE", "sr_Latn_RS"); "de_DE" when it names none.
    [[nodiscard]] static QString resolveLocale(const pdf::ExportContext &context);
    // The key figures joined by " · ": climate zone and size when known, the plant count,
    // and the number of distinct Latin names (a missing one counting as "") when there are plants.
    [[nodiscard]] static QString metaLine(const pdf::ExportContext &context, const domain::TextLookup &texts);

    // The collage of the first note photos that load (the garden's own before the
    // plants'), else of the plant photos; none without any picture.
    [[nodiscard]] QCoro::Task<std::optional<pdf::ElementPtr>> buildCollage(const pdf::ExportContext &context);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadNotePhoto(QString path) const;
    // Where the collage of `pictures` pictures draws them, in points from its top left:
    // the main photo, then at most four side tiles, two to a line.
    [[nodiscard]] static QList<QRectF> collageBoxes(qsizetype pictures);

private:
    // The title block, the collage and the statistics, on any thread once the banner and the
    // collage's photos are loaded.
    [[nodiscard]] QList<pdf::ElementPtr> elements(const pdf::ExportContext &context, QDate today,
                                                  const std::optional<pdf::ElementPtr> &collage) const;

    [[nodiscard]] QString tr(const char *key) const;

    domain::TextLookup m_texts;
    pdf::AssetReader m_assets;
    std::function<QDate()> m_today;
    NotePhotoSources m_photos;
    std::optional<QByteArray> m_banner;
};

} // namespace hortana::services
