// The section of the garden report for each kind of section, made new for every use.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/export/export_config.h"
#include "services/export/garden_vision_section.h"
#include "services/export/plant_profile_notes.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace hortana::services {

// What the sections read besides their context.
struct SectionServices
{
    domain::TextLookup texts;
    pdf::AssetReader assets = pdf::readResourceAsset;
    VisionRowLoader visionRows;
    // Where the notes' photos are loaded from.
    NotePhotoSources notePhotos;
    // The web address the plants' QR codes link below.
    QString webBase;
    // The current time (the clock's when not given).
    std::function<QDateTime()> now;
};

class SectionFactory final
{
public:
    [[nodiscard]] static std::unique_ptr<pdf::PdfSection> build(ExportSectionKind kind, const SectionServices &services);
};

} // namespace hortana::services
