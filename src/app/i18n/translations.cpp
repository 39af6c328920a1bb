// Translation tables: loading the per-locale JSON files and filling arguments.
#include "app/i18n/translations.h"

#include <QFile>
#include <QLocale>

#include <nlohmann/json.hpp>

namespace hortana::app {

const QStringList &Translations::supportedLocales()
{
    static const QStringList locales{u"de"_qs, u"en"_qs, u"es"_qs, u"fr"_qs, u"it"_qs,
                                     u"nl"_qs, u"pl"_qs, u"pt"_qs, u"da"_qs, u"ru"_qs,
                                     u"ja"_qs, u"ko"_qs, u"tr"_qs};
    return locales;
}

Translations::Translations(QString directory)
    : m_directory(std::move(directory))
{
}

bool Translations::load(const QString &locale)
{
    bool fallbackOk = false;
    m_fallback = readFile(QString::fromLatin1(fallbackLocale), &fallbackOk);
    if (!supportedLocales().contains(locale) || locale == QLatin1String(fallbackLocale)) {
        m_locale = QString::fromLatin1(fallbackLocale);
        m_active.clear();
        return fallbackOk;
    }
    bool activeOk = false;
    m_active = readFile(locale, &activeOk);
    m_locale = locale;
    return activeOk || fallbackOk;
}

QHash<QString, QString> Translations::readFile(const QString &locale, bool *ok) const
{
    QHash<QString, QString> table;
    *ok = false;
    QFile file(m_directory + u'/' + locale + u".json"_qs);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QByteArray bytes = file.readAll();
    const auto json = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!json.is_object())
        return table;
    for (const auto &[key, value] : json.items()) {
        if (value.is_string())
            table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    *ok = true;
    return table;
}

QString Translations::text(const QString &key) const
{
    if (const auto it = m_active.constFind(key); it != m_active.cend())
        return *it;
    if (const auto it = m_fallback.constFind(key); it != m_fallback.cend())
        return *it;
    return key;
}

QString Translations::text(const QString &key, const QVariantMap &namedArgs,
                           const QStringList &args) const
{
    return format(text(key), namedArgs, args);
}

bool Translations::contains(const QString &key) const
{
    return m_active.contains(key) || m_fallback.contains(key);
}

QString Translations::format(const QString &text, const QVariantMap &namedArgs,
                             const QStringList &args)
{
    if (namedArgs.isEmpty() && args.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype positional = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'{') {
            out += text[i];
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        const QString name = text.mid(i + 1, close - i - 1);
        if (name.isEmpty() && positional < args.size()) {
            out += args[positional++];
        } else if (!name.isEmpty() && namedArgs.contains(name)) {
            out += namedArgs.value(name).toString();
        } else {
            out += text.mid(i, close - i + 1);
        }
        i = close;
    }
    return out;
}

QString Translations::startLocaleFor(const QString &systemLocaleName)
{
    const QString language = systemLocaleName.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    return supportedLocales().contains(language) ? language : QString::fromLatin1(fallbackLocale);
}

} // namespace hortana::app
