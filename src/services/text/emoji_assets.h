// The fixed set of emoji the app draws as pictures (from the colour emoji
// font, so that they look alike on every desktop), how a line of text splits
// into plain runs and those pictures, and the plain-text form of a note.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::services {

// The font family the emoji pictures are drawn from.
inline constexpr auto emojiFontFamily = "Noto Color Emoji";

struct EmojiSegment
{
    QString text;
    // The table's name of the emoji ("seedling"); empty for a plain run.
    QString emojiName;
    [[nodiscard]] bool isEmoji() const { return !emojiName.isEmpty(); }
    friend bool operator==(const EmojiSegment &, const EmojiSegment &) = default;
};

class EmojiAssets final
{
public:
    // The 38 emoji in table order; a key matches only with exactly its code
    // points (the bare ⚠ is not ⚠️).
    [[nodiscard]] static const QStringList &keys();
    // "assets/emoji/<name>.png" per key, in table order (the names of the pictures).
    [[nodiscard]] static QStringList allAssetPaths();
    // The table's name of `emoji`, or none when it is not a key.
    [[nodiscard]] static std::optional<QString> nameOf(const QString &emoji);
    // The longest key in UTF-16 code units (5, the farmer).
    [[nodiscard]] static int longestKeyLength();

    // Walks by UTF-16 index and takes the longest key at each position; the
    // text between keys gathers into plain runs.
    [[nodiscard]] static QList<EmojiSegment> split(const QString &text);

    // The keys longest first, each escaped, joined with "|"; multi-line and
    // case-sensitive, for Markdown text.
    [[nodiscard]] static const QRegularExpression &markdownPattern();

    // Rich text of `text` with every table emoji drawn from the emoji font at
    // `pixelSize` and the rest escaped (user text never becomes markup).
    // `pixelSize` <= 0 leaves the emoji at the surrounding size.
    [[nodiscard]] static QString richText(const QString &text, int pixelSize);

    // Markdown whose table emoji outside code are wrapped in inline spans of
    // the emoji font without a size of their own, so they take the size of
    // what they stand in (a heading's emoji is drawn at the heading's size,
    // body text's at the body's).
    [[nodiscard]] static QString markdownWithEmojiFont(const QString &markdown);
};

// Check marks and arrows to plain signs, every other emoji removed, runs of
// blanks merged and blanks at line starts removed; line breaks stay.
[[nodiscard]] QString stripEmoji(const QString &text);

} // namespace hortana::services
