// The report's plant cards: every garden plant as a small card (photo or placeholder, QR
// code, names, status, age and area), two to a line, grouped by the layer letter of its
// catalogue plant under a grey bar; and the pieces other sections share: the status emoji,
// the placeholder of a plant without photo and the layer key and title.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace hortana::services {

// The report's own emoji of a status (the map uses others).
[[nodiscard]] QString plantStatusEmoji(domain::PlantStatus status);
// The status emoji at `size` points.
[[nodiscard]] pdf::ElementPtr pdfPlantStatusIcon(domain::PlantStatus status, double size);

// The first character of the catalogue plant's category in upper case; "U" for none.
[[nodiscard]] QString reportLayerKey(const domain::GardenPlant &plant);
// The layer's translated title, "Layer " and the key where the key has no text.
[[nodiscard]] QString reportLayerTitle(const domain::TextLookup &texts, const QString &key);

// A `width` × `height` box standing in for a missing photo: the plant's climate zone
// colours as a gradient from the bottom (highest zone) to the top, one zone's colour
// plain, light to darker green without zones; the mandala over it, fitted to the width.
[[nodiscard]] pdf::ElementPtr buildPdfPlantPlaceholder(const domain::Plant &plant, const std::optional<QImage> &mandala,
                                                       double height, double width, double radius = 6);

struct PlantCardTexts
{
    domain::TextLookup texts;
    // The year the ages are counted in.
    int currentYear = 0;
    // The web address QR codes link below.
    QString webBase;
};

// The side in pixels a card's photo is printed at (60 points at 300 dpi).
inline constexpr int kCardPhotoPixels = 250;

// One card; it takes the width it is given. A QR code only when `withQr` and the plant
// has an id. The photo is made once per catalogue plant at its printed size
// (`encodedForPrint`), and its cards, drawn one after the other, share one picture in the PDF.
[[nodiscard]] pdf::ElementPtr buildPdfPlantCard(const PlantCardTexts &texts, const domain::GardenPlant &plant,
                                                const std::optional<QByteArray> &photo,
                                                const std::optional<QString> &displayCode, bool withQr,
                                                const std::optional<QImage> &mandala,
                                                const std::optional<QImage> &qrLogo);

class PlantCardsSection final : public pdf::PdfSection
{
public:
    PlantCardsSection(PlantCardTexts texts, pdf::AssetReader assets = pdf::readResourceAsset);

    [[nodiscard]] bool isAvailable(const pdf::ExportContext &context) const override;
    // Empty for a garden without plants.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The grey bar over a layer's cards: its title and how many garden plants it has.
    [[nodiscard]] pdf::ElementPtr layerHeader(const QString &key, qsizetype count) const;

private:
    PlantCardTexts m_texts;
    pdf::AssetReader m_assets;
};

} // namespace hortana::services
