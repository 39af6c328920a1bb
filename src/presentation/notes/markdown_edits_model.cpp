// QML's reach to the Markdown toolbar's edits.
#include "presentation/notes/markdown_edits_model.h"

#include "services/text/emoji_assets.h"
#include "services/text/markdown_edits.h"

namespace hortana::presentation {

namespace markdown = services::markdown;

namespace {

// Carries each toolbar edit from QML to the Markdown service and hands the result back as a map,
// holding no state between calls. The caller passes the whole text with its selection and gets the
// whole new text and cursor, which it must put back itself.
QVariantMap mapOf(const markdown::Edit &edit)
{
    return {{u"text"_qs, edit.text}, {u"cursor"_qs, edit.cursor}};
}

} // namespace

QVariantMap MarkdownEdits::wrap(const QString &text, int start, int end, const QString &before, const QString &after,
                                const QString &placeholder)
{
    return mapOf(markdown::wrapSelection(text, start, end, before, after, placeholder));
}

QVariantMap MarkdownEdits::prefix(const QString &text, int start, int end, const QString &prefix)
{
    return mapOf(markdown::prefixLines(text, start, end, prefix));
}

QVariantMap MarkdownEdits::divider(const QString &text, int start, int end)
{
    return mapOf(markdown::insertDivider(text, start, end));
}

QVariantMap MarkdownEdits::link(const QString &text, int start, int end, const QString &linkText,
                                const QString &address)
{
    // The one edit here that can be refused: no result becomes an empty map, so a caller must
    // check for the text key before replacing its text.
    const std::optional<markdown::Edit> edit = markdown::insertLink(text, start, end, linkText, address);
    return edit ? mapOf(*edit) : QVariantMap();
}

QString MarkdownEdits::previewMarkdown(const QString &text)
{
    return services::EmojiAssets::markdownWithEmojiFont(text);
}

} // namespace hortana::presentation
