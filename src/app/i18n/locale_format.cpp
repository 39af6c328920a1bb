// The formatting locale over ICU.
#include "app/i18n/locale_format.h"

#include "services/text/locale_format.h"

#include <QLocale>

#include <unicode/numfmt.h>

#include <memory>
#include <mutex>

namespace hortana::app {

namespace {

QString &storedLocale()
{
    static QString name;
    return name;
}

// A locale named by useLocale, which outlasts later reads of the system's.
QString &chosenLocale()
{
    static QString name;
    return name;
}

std::once_flag &firstRead()
{
    static std::once_flag flag;
    return flag;
}

// "de_DE.UTF-8" and "de_DE@euro" name de_DE; none, "C" and "POSIX" name en_US.
QString localeNamed(const QString &given)
{
    QString name = given.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty())
        name = QLocale::system().name();
    if (name.isEmpty() || name == u"C"_qs || name == u"POSIX"_qs)
        name = u"en_US"_qs;
    return name;
}

} // namespace

void LocaleFormat::readSystemLocale()
{
    // The variables in the C library's order of precedence, read now: Qt keeps the
    // system locale it read first.
    QString name;
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    storedLocale() = localeNamed(name);
}

void LocaleFormat::useLocale(const QString &name)
{
    chosenLocale() = name.isEmpty() ? QString() : localeNamed(name);
}

QString LocaleFormat::formattingLocale()
{
    if (!chosenLocale().isEmpty())
        return chosenLocale();
    std::call_once(firstRead(), [] {
        if (storedLocale().isEmpty())
            readSystemLocale();
    });
    return storedLocale();
}

QString LocaleFormat::date(const QDateTime &time, const QString &skeleton)
{
    return services::LocaleFormat::format(time, skeleton, formattingLocale());
}

QString LocaleFormat::date(const QDateTime &time, const QString &skeleton, const QString &language)
{
    return services::LocaleFormat::format(time, skeleton, language);
}

QString LocaleFormat::currency(double amount)
{
    const icu::Locale locale(formattingLocale().toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status) || !format)
        return QString::number(amount, 'f', 2);
    icu::UnicodeString out;
    format->format(amount, out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

} // namespace hortana::app
