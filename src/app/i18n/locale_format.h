// Dates and money in the formatting locale: the operating system's locale, read once when
// the localisation starts, which the language chosen in the app does not change (that
// changes translated texts only). A few texts follow the app's language instead; they name
// it.
#pragma once

#include <QDateTime>
#include <QString>

namespace hortana::app {

class LocaleFormat final
{
public:
    // Reads the formatting locale from the system (LC_ALL, LC_TIME, LANG): "de_DE" for
    // "de_DE.UTF-8". Start-up calls it once; until then the first use reads it.
    static void readSystemLocale();
    // Formats in `name` ("de_DE", "de_DE.UTF-8") from now on, as if the system named it,
    // also over later reads of the system's; an empty name gives the system's back. For
    // scenes that show another locale: setting LC_ALL instead would change the
    // environment while the render and worker threads read it, which the C library
    // does not allow.
    static void useLocale(const QString &name);
    [[nodiscard]] static QString formattingLocale();

    // `time` in local time, in the best pattern of the formatting locale for `skeleton`
    // ("yMd" gives "14.3.2026" in de_DE, "3/14/2026" in en_US; "E" the short weekday).
    [[nodiscard]] static QString date(const QDateTime &time, const QString &skeleton);
    // The same in the app's language `language` ("de", "en").
    [[nodiscard]] static QString date(const QDateTime &time, const QString &skeleton, const QString &language);
    // An amount of money in the formatting locale's currency and style ("12,50 €" in de_DE).
    [[nodiscard]] static QString currency(double amount);
};

} // namespace hortana::app
