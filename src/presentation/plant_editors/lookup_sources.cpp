// Reference page addresses for a plant's Latin name.
#include "presentation/plant_editors/lookup_sources.h"

#include "app/config/app_config.h"
#include "app/i18n/localization.h"
#include "app/platform/url_opener.h"
#include "presentation/plant_editors/edit_ai_plant_codes.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace hortana::presentation {

namespace {

// Turns a Latin name into page addresses by encoding it and placing it in a fixed pattern around a
// host. The three address builders ask hosts() on every call, which prefers the set held in this
// function's static and otherwise reads the settings file. A change through setHosts therefore
// shows in the next address built.
std::optional<LookupSources::Hosts> &installedHosts()
{
    static std::optional<LookupSources::Hosts> hosts;
    return hosts;
}

// As a URI component: letters, digits and - _ . ! ~ * ' ( ) stay.
QString component(const QString &text)
{
    // Non-ASCII letters become percent-encoded UTF-8 bytes, so "×" gives "%C3%97" and the result
    // fits Latin-1 without loss.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

const QRegularExpression &blanks()
{
    static const QRegularExpression runs(u"\\s+"_qs);
    return runs;
}

} // namespace

void LookupSources::setHosts(std::optional<Hosts> hosts)
{
    installedHosts() = std::move(hosts);
}

LookupSources::Hosts LookupSources::hosts()
{
    if (installedHosts())
        return *installedHosts();
    Hosts hosts;
    const QSettings settings(app::AppConfig::defaultSettingsFile(), QSettings::IniFormat);
    // The struct's own value is the fallback, so a missing key keeps the built-in host.
    hosts.encyclopedia = settings.value(u"lookup/encyclopedia_domain"_qs, hosts.encyclopedia).toString();
    hosts.search = settings.value(u"lookup/search_host"_qs, hosts.search).toString();
    hosts.plantDatabase = settings.value(u"lookup/plant_database_host"_qs, hosts.plantDatabase).toString();
    return hosts;
}

QString LookupSources::encyclopediaArticle(const QString &latinName, const QString &language)
{
    // Trimming comes first, or outer blanks would turn into underscores: " Malus  domestica "
    // gives "Malus_domestica".
    const QString name = latinName.trimmed().replace(blanks(), u"_"_qs);
    return u"https://%1.%2/wiki/%3"_qs.arg(language, hosts().encyclopedia, component(name));
}

QString LookupSources::webSearch(const QString &latinName)
{
    // Both values go into one arg call because a chained second call could take the "%20" of an
    // encoded name for a place marker.
    return u"https://%1/search?q=%2"_qs.arg(hosts().search, component(latinName.trimmed()));
}

QString LookupSources::plantDatabasePage(const QString &latinName)
{
    QStringList words;
    // Encoding each word before joining keeps a "+" inside a word ("%2B") distinct from the
    // separator.
    for (const QString &word : latinName.trimmed().split(blanks(), Qt::SkipEmptyParts))
        words << component(word);
    return u"https://%1/user/Plant.aspx?LatinName=%2"_qs.arg(hosts().plantDatabase, words.join(u'+'));
}

QString LookupSources::plantDatabaseHost()
{
    return hosts().plantDatabase;
}

void LookupSources::open(const QString &address)
{
    (void)app::openUrlSafe(address);
}

QString LookupSources::appLanguage()
{
    app::Localization *localization = app::Localization::instance();
    return aiplant::preferredLanguage(localization ? localization->locale() : u"en"_qs);
}

} // namespace hortana::presentation
