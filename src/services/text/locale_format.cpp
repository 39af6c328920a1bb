// Dates and times in the user's locale through ICU.
#include "services/text/locale_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace hortana::services {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// `zone` is adopted.
QString formatInZone(const QDateTime &time, const QString &skeleton, const QString &localeName, icu::TimeZone *zone)
{
    std::unique_ptr<icu::TimeZone> owned(zone);
    if (!time.isValid())
        return {};
    const icu::Locale locale(localeName.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return time.toLocalTime().toString(Qt::ISODate);
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return time.toLocalTime().toString(Qt::ISODate);
    formatter.adoptTimeZone(owned.release());
    icu::UnicodeString out;
    formatter.format(static_cast<UDate>(time.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

} // namespace

QString LocaleFormat::format(const QDateTime &time, const QString &skeleton, const QString &localeName)
{
    // The zone Qt's local time is in: both read TZ and the system's zone.
    return formatInZone(time, skeleton, localeName, icu::TimeZone::createDefault());
}

QString LocaleFormat::format(const QDateTime &time, const QString &skeleton, const QString &localeName,
                             const QTimeZone &zone)
{
    return formatInZone(time, skeleton, localeName,
                        icu::TimeZone::createTimeZone(toIcu(QString::fromLatin1(zone.id()))));
}

QString LocaleFormat::dateAndTime(const QDateTime &time, const QString &localeName)
{
    if (!time.isValid())
        return {};
    return format(time, QStringLiteral("yMd"), localeName) + u' ' + format(time, QStringLiteral("jm"), localeName);
}

} // namespace hortana::services
