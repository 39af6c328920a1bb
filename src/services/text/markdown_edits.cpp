// The Markdown toolbar's edits.
#include "services/text/markdown_edits.h"

#include <QStringList>

#include <algorithm>

namespace hortana::services::markdown {

namespace {

bool noSelection(int start, int end)
{
    return start < 0 || end < 0;
}

// A selection may be given backwards (the cursor before the anchor) or past the end.
std::pair<int, int> ordered(const QString &text, int start, int end)
{
    const int length = static_cast<int>(text.size());
    return {std::clamp(std::min(start, end), 0, length), std::clamp(std::max(start, end), 0, length)};
}

} // namespace

Edit wrapSelection(const QString &text, int start, int end, const QString &before, const QString &after,
                   const QString &placeholder)
{
    if (noSelection(start, end))
        return {text + before + placeholder + after, static_cast<int>(text.size() + before.size() + placeholder.size())};
    const auto [from, to] = ordered(text, start, end);
    const QString selected = text.mid(from, to - from);
    if (!selected.isEmpty()) {
        const QString wrapped = before + selected + after;
        return {text.left(from) + wrapped + text.mid(to), from + static_cast<int>(wrapped.size())};
    }
    return {text.left(from) + before + placeholder + after + text.mid(from),
            from + static_cast<int>(before.size() + placeholder.size())};
}

Edit prefixLines(const QString &text, int start, int end, const QString &prefix)
{
    const int length = static_cast<int>(text.size());
    auto [from, to] = noSelection(start, end) ? std::pair{length, length} : ordered(text, start, end);
    while (from > 0 && text.at(from - 1) != u'\n')
        --from;
    while (to < length && text.at(to) != u'\n')
        ++to;
    QStringList lines = text.mid(from, to - from).split(u'\n');
    for (QString &line : lines)
        line.prepend(prefix);
    const QString changed = lines.join(u'\n');
    return {text.left(from) + changed + text.mid(to), from + static_cast<int>(changed.size())};
}

Edit insertDivider(const QString &text, int start, int end)
{
    const int length = static_cast<int>(text.size());
    const int at = noSelection(start, end) ? length : std::clamp(end, 0, length);
    QString rule = QStringLiteral("---");
    if (at > 0 && text.at(at - 1) != u'\n')
        rule.prepend(u'\n');
    if (at < length && text.at(at) != u'\n')
        rule.append(u'\n');
    return {text.left(at) + rule + text.mid(at), at + static_cast<int>(rule.size())};
}

std::optional<Edit> insertLink(const QString &text, int start, int end, const QString &linkText,
                               const QString &address)
{
    const QString target = address.trimmed();
    if (target.isEmpty())
        return std::nullopt;
    QString label = linkText.trimmed();
    if (!noSelection(start, end)) {
        const auto [from, to] = ordered(text, start, end);
        if (from != to) {
            // The selection becomes the link's text instead of its lost address.
            if (label.isEmpty())
                label = text.mid(from, to - from).trimmed();
            if (label.isEmpty())
                label = target;
            const QString link = u'[' + label + QStringLiteral("](") + target + u')';
            return Edit{text.left(from) + link + text.mid(to), from + static_cast<int>(link.size())};
        }
    }
    if (label.isEmpty())
        label = target;
    return wrapSelection(text, start, end, u'[' + label + QStringLiteral("]("), QStringLiteral(")"), target);
}

} // namespace hortana::services::markdown
