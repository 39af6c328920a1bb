// Loading the PDF fonts from the app's resources.
#include "services/pdf/pdf_fonts.h"

#include <QFile>
#include <QFontDatabase>

// The fonts' resources live in a library of their own; naming them keeps the linker
// from dropping them.
static void initPdfFontResources()
{
    // Q_INIT_RESOURCE declares an external function, which inside a namespace would get the wrong
    // name, so this helper stays at global scope.
    Q_INIT_RESOURCE(pdf_fonts);
}

namespace hortana::services::pdf {

std::optional<QByteArray> readResourceAsset(const QString &path)
{
    // Registering comes before opening: until then a ":/" path of this library may not be found.
    initPdfFontResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An asset that opens but is empty gives an empty array, not none; `initialize` then fails at
    // parsing it instead of reading it.
    return file.readAll();
}

const QStringList &PdfFonts::assetPaths()
{
    // The order is a contract with `initialize`, which assigns the names by index: an entry moved
    // or inserted here must be moved or inserted there too.
    static const QStringList paths{
        QStringLiteral(":/assets/fonts/Merriweather-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Lato-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Lato-Bold.ttf"),
        QStringLiteral(":/assets/fonts/NotoSansSymbols2-Regular.ttf"),
        QStringLiteral(":/assets/fonts/NotoEmoji-VariableFont_wght.ttf"),
        QStringLiteral(":/assets/fonts/NotoColorEmoji-Regular.ttf"),
        QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"),
    };
    return paths;
}

PdfFonts::PdfFonts(AssetReader reader)
    : m_reader(std::move(reader))
{
}

PdfFonts &PdfFonts::shared()
{
    static PdfFonts fonts;
    return fonts;
}

std::expected<void, QString> PdfFonts::initialize()
{
    if (m_loaded)
        return {};
    QStringList families;
    for (const QString &path : assetPaths()) {
        const std::optional<QByteArray> bytes = m_reader(path);
        if (!bytes)
            return std::unexpected(QStringLiteral("Cannot read the font ") + path);
        const int id = QFontDatabase::addApplicationFontFromData(*bytes);
        // Qt gives the id -1 for data it cannot parse, and a font without a family name counts as
        // failed too.
        const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty())
            return std::unexpected(QStringLiteral("Cannot load the font ") + path);
        // Exactly one name per path, even when a font reports several, keeps the indexes below in
        // step with the paths.
        families.append(names.first());
    }
    // Assigned only after the whole loop, so a failed load leaves every family name as it was.
    merriweather = families[0];
    lato = families[1];
    latoBold = families[2];
    notoSymbols = families[3];
    notoEmoji = families[4];
    notoColorEmoji = families[5];
    materialIcons = families[6];
    m_loaded = true;
    return {};
}

QStringList PdfFonts::fallback() const
{
    // The monochrome emoji font stands before the colour one, so a character both have comes out
    // monochrome.
    return {notoEmoji, notoSymbols, notoColorEmoji, materialIcons};
}

Theme PdfFonts::theme() const
{
    return Theme{QStringList{lato} + fallback()};
}

std::expected<void, QString> initializePdfFonts()
{
    return PdfFonts::shared().initialize();
}

Theme buildPdfTheme()
{
    return PdfFonts::shared().theme();
}

QStringList pdfFontFallback()
{
    return PdfFonts::shared().fallback();
}

} // namespace hortana::services::pdf
