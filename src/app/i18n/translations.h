// Translation tables: user-facing texts looked up by key, per locale.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace hortana::app {

// Holds the texts of the active locale and of English, the fallback.
// Texts use "{name}" for named and "{}" for positional arguments.
class Translations final
{
public:
    // The locales the app ships texts for.
    static const QStringList &supportedLocales();
    static constexpr auto fallbackLocale = "en";

    // `directory` holds one "<locale>.json" per locale (":/i18n" in the app).
    explicit Translations(QString directory = QStringLiteral(":/i18n"));

    // Loads `locale` (and English behind it); an unsupported locale loads
    // English alone. Returns false when no file could be read.
    bool load(const QString &locale);

    [[nodiscard]] QString locale() const { return m_locale; }

    // The text for `key`: active locale, else English, else the key itself.
    [[nodiscard]] QString text(const QString &key) const;
    [[nodiscard]] QString text(const QString &key, const QVariantMap &namedArgs,
                               const QStringList &args = {}) const;
    [[nodiscard]] bool contains(const QString &key) const;

    // Fills "{name}" and "{}" placeholders; unknown names stay as written.
    [[nodiscard]] static QString format(const QString &text, const QVariantMap &namedArgs,
                                        const QStringList &args = {});

    // The supported locale for a system locale name such as "de_AT", else English.
    [[nodiscard]] static QString startLocaleFor(const QString &systemLocaleName);

private:
    [[nodiscard]] QHash<QString, QString> readFile(const QString &locale, bool *ok) const;

    QString m_directory;
    QString m_locale = QString::fromLatin1(fallbackLocale);
    QHash<QString, QString> m_active;
    QHash<QString, QString> m_fallback;
};

} // namespace hortana::app
