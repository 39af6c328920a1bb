// The report's restatement of the garden's vision as the questionnaire captured it: the
// vision text, the garden elements there and wished for, nine weights, three scales and
// the hours per week. The row is read from the cloud once per section.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/text_lookup.h"
#include "services/pdf/pdf_section.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

// The garden's "garden_vision" row, none when it has none; throws when it cannot be read.
using VisionRowLoader = std::function<QCoro::Task<std::optional<domain::Json>>(qint64 gardenId)>;

// The row read through the cloud client: every column where "garden_id" is the garden's,
// at most one row.
[[nodiscard]] VisionRowLoader cloudVisionRows(std::weak_ptr<infrastructure::CloudService> cloud);

class GardenVisionSection final : public pdf::PdfSection
{
public:
    GardenVisionSection(domain::TextLookup texts, VisionRowLoader loader);

    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The row of the garden, loaded on the first call only; none for a garden without id,
    // without a row, or whose row could not be read.
    [[nodiscard]] QCoro::Task<std::optional<domain::Json>> loadVisionData(std::optional<qint64> gardenId);
    // The section drawn from a row; throws std::invalid_argument for a scale or time that
    // is no whole number or a weight that is no number.
    [[nodiscard]] QList<pdf::ElementPtr> elements(const std::optional<domain::Json> &row) const;

private:
    [[nodiscard]] QString tr(const char *key, const QString &fallback) const;

    domain::TextLookup m_texts;
    VisionRowLoader m_loader;
    bool m_loaded = false;
    std::optional<domain::Json> m_row;
};

} // namespace hortana::services
