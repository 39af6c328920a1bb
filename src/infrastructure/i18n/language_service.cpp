// The process-wide current language code.
#include "infrastructure/i18n/language_service.h"

#include <QMutex>

namespace hortana::infrastructure {

namespace {
QMutex g_mutex;
QString g_code = QStringLiteral("en");
} // namespace

QString LanguageService::normalised(const QString &code)
{
    const QString language = code.section(u'_', 0, 0).section(u'-', 0, 0).trimmed().toLower();
    if (language.isEmpty() || language == u"c" || language == u"posix")
        return QStringLiteral("en");
    static const QHash<QString, QString> obsolete{{u"iw"_qs, u"he"_qs}, {u"in"_qs, u"id"_qs}, {u"ji"_qs, u"yi"_qs},
                                                 {u"jw"_qs, u"jv"_qs}, {u"mo"_qs, u"ro"_qs}};
    return obsolete.value(language, language);
}

QString LanguageService::currentLangCode()
{
    const QMutexLocker lock(&g_mutex);
    return g_code;
}

void LanguageService::updateLangCode(const QString &code)
{
    const QString value = normalised(code);
    const QMutexLocker lock(&g_mutex);
    g_code = value;
}

void LanguageService::initFromLocale(const QString &localeName)
{
    updateLangCode(localeName);
}

} // namespace hortana::infrastructure
