// The fonts of every PDF we make: parsed once per process from the app's font assets,
// with the fallback list that covers what Lato lacks (symbols, emoji, icons).
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

namespace hortana::services::pdf {

// The bytes of an asset, by its path under the app's resources (":/assets/..."); none
// when it cannot be read.
using AssetReader = std::function<std::optional<QByteArray>(const QString &path)>;

[[nodiscard]] std::optional<QByteArray> readResourceAsset(const QString &path);

class PdfFonts final
{
public:
    // The fonts' assets, in the order they are loaded.
    static const QStringList &assetPaths();

    explicit PdfFonts(AssetReader reader = readResourceAsset);

    // The one set of the process, read from the app's resources.
    [[nodiscard]] static PdfFonts &shared();

    // Loads all seven fonts unless they are loaded; the first one that fails stops it
    // (its error) and the next call tries them all again.
    [[nodiscard]] std::expected<void, QString> initialize();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // Family names, known once loaded.
    QString merriweather;
    QString lato;
    QString latoBold;
    QString notoSymbols;
    QString notoEmoji;
    QString notoColorEmoji;
    QString materialIcons;

    // Where characters missing in Lato are looked up, in order.
    [[nodiscard]] QStringList fallback() const;
    // Lato, then the fallbacks.
    [[nodiscard]] Theme theme() const;

private:
    AssetReader m_reader;
    bool m_loaded = false;
};

// The process's fonts: loads them once.
[[nodiscard]] std::expected<void, QString> initializePdfFonts();
// The theme of every PDF page; call after `initializePdfFonts`.
[[nodiscard]] Theme buildPdfTheme();
[[nodiscard]] QStringList pdfFontFallback();

} // namespace hortana::services::pdf
