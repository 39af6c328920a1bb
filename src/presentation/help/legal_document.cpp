// The legal documents.
#include "presentation/help/legal_document.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/logger.h"
#include "services/text/emoji_assets.h"

#include <QFile>
#include <QRegularExpression>

namespace hortana::presentation {

namespace {

// Loads a Markdown document from the app's resources and offers it to QML as text. A change of
// base name or language runs load(), which asks read() for the file in that language, then in
// English. The text found is prepared for the emoji font; when there is none, a translated error
// message takes its place.
std::optional<QString> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString documentPath(const QString &baseName, const QString &language)
{
    return u":/assets/documents/%1_%2.md"_qs.arg(baseName, language);
}

} // namespace

std::optional<QString> LegalDocument::read(const QString &baseName, const QString &language)
{
    // The name becomes part of a path, so a slash, dot, digit or capital is refused: "../terms"
    // gives no document.
    static const QRegularExpression word(u"^[a-z]+$"_qs);
    if (!word.match(baseName).hasMatch())
        return std::nullopt;
    // A language that fails the test, such as an empty one, goes straight to English.
    if (word.match(language).hasMatch()) {
        if (auto localised = readFile(documentPath(baseName, language)))
            return localised;
        qCDebug(domain::logUi).noquote() << u"Localized markdown not found ("_qs + documentPath(baseName, language)
                                                + u"), falling back to English."_qs;
    }
    return readFile(documentPath(baseName, u"en"_qs));
}

void LegalDocument::setBaseName(const QString &baseName)
{
    if (m_baseName == baseName)
        return;
    m_baseName = baseName;
    emit sourceChanged();
    load();
}

void LegalDocument::setLanguage(const QString &language)
{
    if (m_language == language)
        return;
    m_language = language;
    emit sourceChanged();
    load();
}

void LegalDocument::load()
{
    // Without a name there is nothing to read, so a language set first waits here for the name.
    if (m_baseName.isEmpty())
        return;
    // A longer locale is cut to its language: "de_DE" reads the "de" file.
    std::optional<QString> document = read(m_baseName, m_language.left(2));
    if (document) {
        // Emoji in a document are drawn from the app's emoji font, at the size of their text.
        document = services::EmojiAssets::markdownWithEmojiFont(*document);
    } else {
        domain::logger.error(u"Failed to load markdown fallback file: "_qs + documentPath(m_baseName, u"en"_qs));
        document = app::translated(u"tDOCUMENT_ERROR_LOADING"_qs);
    }
    // Two languages that both fall back to English give the same text, and then no change is
    // signalled.
    if (*document == m_text)
        return;
    m_text = *document;
    emit textChanged();
}

} // namespace hortana::presentation
