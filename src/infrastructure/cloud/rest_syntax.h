// Text helpers of the REST query syntax: quoting, pattern escapes, select strings.
#pragma once

#include <QString>

namespace hortana::infrastructure {

class RestSyntax final
{
public:
    // `text` as one double-quoted value of a list, an or-expression or an array:
    // backslash and double quote are escaped, so the value can hold any character.
    [[nodiscard]] static QString quoted(const QString &text);

    // `text` as a literal part of a like/ilike pattern: "%", "_", "*" (the
    // syntax's alias of "%") and the escape character "\" are escaped, so none
    // of them acts as a wildcard.
    [[nodiscard]] static QString escapedPattern(const QString &text);

    // A select string without the blanks and line breaks between its parts;
    // blanks inside double-quoted names stay.
    [[nodiscard]] static QString compactSelect(const QString &select);
};

} // namespace hortana::infrastructure
