// The report's opening block: the garden's name, place and key figures, the date, and
// the product banner on the right, over a rule.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QDate>

#include <functional>
#include <optional>

namespace hortana::services {

class HeaderSection final : public pdf::PdfSection
{
public:
    // `today` dates the report (the current day when not given).
    explicit HeaderSection(domain::TextLookup texts, pdf::AssetReader assets = pdf::readResourceAsset,
                           std::function<QDate()> today = {});

    // Throws when the banner cannot be loaded: a report then has no header.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The context's locale as language, script when its name carries one, and country
    // ("de_DE", "sr_Latn_RS"); "de_DE" when it names none.
    [[nodiscard]] static QString resolveLocale(const pdf::ExportContext &context);
    // The key figures joined by " · ": climate zone and size when known, the plant count,
    // and the number of distinct Latin names (a missing one counting as "") when there are plants.
    [[nodiscard]] static QString metaLine(const pdf::ExportContext &context, const domain::TextLookup &texts);

private:
    [[nodiscard]] QString tr(const char *key) const;

    domain::TextLookup m_texts;
    pdf::AssetReader m_assets;
    std::function<QDate()> m_today;
    std::optional<QByteArray> m_banner;
};

} // namespace hortana::services
