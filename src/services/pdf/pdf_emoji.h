// Emoji in our PDFs: drawn in the monochrome emoji font, whose glyphs embed as text, and
// where that font has no glyph, as a picture of the colour emoji font's.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QString>

namespace hortana::services::pdf {

// `emoji` at `size` points in the emoji font alone (no fallback); an emoji the font lacks
// is a picture of its colour glyph, rasterised at four times the size and placed size ×
// size points. Call after `initializePdfFonts`.
[[nodiscard]] ElementPtr emojiText(const QString &emoji, double size);

// Whether the monochrome emoji font has a glyph for every character of `emoji` (the
// variation selectors aside).
[[nodiscard]] bool emojiFontHas(const QString &emoji);

} // namespace hortana::services::pdf
