// The countries of pickers and flags.
#include "presentation/core/country_catalog.h"

#include "app/i18n/localization.h"
#include "presentation/shared/shared_singleton.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace hortana::presentation {

namespace {

struct Sources
{
    QString json = QString::fromLatin1(infrastructure::IsoCountryNames::defaultJson);
    QString localeDir = QString::fromLatin1(infrastructure::IsoCountryNames::defaultLocaleDir);
    QString flagDir = QString::fromLatin1(CountryCatalog::defaultFlagDir);
};

Sources &sources()
{
    static Sources current;
    return current;
}

QString appLanguage()
{
    const app::Localization *localization = app::Localization::instance();
    return localization ? localization->locale() : u"en"_qs;
}

} // namespace

CountryCatalog::CountryCatalog(QObject *parent)
    : QObject(parent)
{
    followLocalization();
}

void CountryCatalog::followLocalization()
{
    // The catalogue outlives a UI restart, which may bring a new localisation.
    app::Localization *localization = app::Localization::instance();
    if (localization == m_localization)
        return;
    if (m_localization)
        disconnect(m_localization, nullptr, this, nullptr);
    m_localization = localization;
    if (localization) {
        connect(localization, &app::Localization::localeChanged, this, [this] {
            m_language.clear();
            ++m_revision;
            emit revisionChanged();
        });
    }
}

CountryCatalog &CountryCatalog::instance()
{
    static CountryCatalog catalog;
    return catalog;
}

CountryCatalog *CountryCatalog::create(QQmlEngine *engine, QJSEngine *)
{
    instance().followLocalization();
    return sharedSingleton<CountryCatalog>(engine);
}

void CountryCatalog::setSources(QString jsonPath, QString localeDir, QString flagDir)
{
    sources() = Sources{std::move(jsonPath), std::move(localeDir), std::move(flagDir)};
    instance().m_language.clear();
    instance().m_countries.clear();
}

void CountryCatalog::ensureLoaded()
{
    followLocalization();
    const QString language = appLanguage();
    if (language == m_language && !m_countries.isEmpty())
        return;
    m_language = language;
    m_countries = infrastructure::IsoCountryNames::load(language, sources().json, sources().localeDir);
    QCollator collator{QLocale(language)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(m_countries.begin(), m_countries.end(),
              [&collator](const auto &a, const auto &b) { return collator.compare(a.name, b.name) < 0; });
}

QVariantList CountryCatalog::countries(const QString &query)
{
    ensureLoaded();
    const QString needle = query.trimmed();
    QVariantList found;
    for (const infrastructure::CountryName &country : m_countries) {
        if (!needle.isEmpty() && !country.name.contains(needle, Qt::CaseInsensitive) &&
            country.code.compare(needle, Qt::CaseInsensitive) != 0)
            continue;
        found.append(QVariantMap{{u"code"_qs, country.code}, {u"name"_qs, country.name}});
    }
    return found;
}

QString CountryCatalog::nameOf(const QString &code)
{
    ensureLoaded();
    const QString upper = code.trimmed().toUpper();
    const auto it = std::find_if(m_countries.cbegin(), m_countries.cend(),
                                 [&upper](const auto &country) { return country.code == upper; });
    return it != m_countries.cend() ? it->name : code;
}

QUrl CountryCatalog::flagSource(const QString &code) const
{
    const QString lower = code.trimmed().toLower();
    // Two letters only: the code names a file.
    if (lower.size() != 2 || !lower[0].isLetter() || !lower[1].isLetter() || lower[0].unicode() > 'z' ||
        lower[1].unicode() > 'z')
        return {};
    const QString path = sources().flagDir + u'/' + lower + u".svg"_qs;
    return QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

} // namespace hortana::presentation
