// The Markdown toolbar's edits over a text and its selection: markers around the
// selection, prefixes in front of the selected lines, a link and a horizontal rule.
// Offsets count UTF-16 code units; a negative start or end means the field never
// had a selection.
#pragma once

#include <QString>

#include <optional>

namespace hortana::services::markdown {

// The field's new value: the whole text and the collapsed cursor.
struct Edit
{
    QString text;
    int cursor = 0;
    bool operator==(const Edit &) const = default;
};

// Without a selection `before + placeholder + after` goes to the end; at a plain cursor
// it goes there, the cursor before `after`; a selection is enclosed, the cursor after `after`.
[[nodiscard]] Edit wrapSelection(const QString &text, int start, int end, const QString &before,
                                 const QString &after, const QString &placeholder);
// Puts `prefix` in front of every line the selection touches (the last line without one),
// empty lines included; the cursor at the end of the last changed line.
[[nodiscard]] Edit prefixLines(const QString &text, int start, int end, const QString &prefix);
// "---" at the selection's end (the text's end without one), on a line of its own.
[[nodiscard]] Edit insertDivider(const QString &text, int start, int end);
// "[label](address)": the label is the trimmed link text, else a selected text, else the
// address; a selection is replaced by the link. Nothing for an empty address.
[[nodiscard]] std::optional<Edit> insertLink(const QString &text, int start, int end, const QString &linkText,
                                             const QString &address);

} // namespace hortana::services::markdown
