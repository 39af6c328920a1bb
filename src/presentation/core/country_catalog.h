// The countries for pickers and flags: names in the app's language, sorted
// as that language sorts, searchable, and the flag picture of each code.
#pragma once

#include "app/i18n/localization.h"
#include "infrastructure/i18n/iso_country_names.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantList>

namespace hortana::presentation {

class CountryCatalog final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Bumped when the language changes, so bindings read the names again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr auto defaultFlagDir = "/usr/share/iso-flags-svg/country-4x3";

    static CountryCatalog *create(QQmlEngine *, QJSEngine *);
    static CountryCatalog &instance();

    [[nodiscard]] int revision() const { return m_revision; }

    // {code, name} of every country whose name or code contains `query` (any case), by name.
    Q_INVOKABLE QVariantList countries(const QString &query = {});
    // The name of `code` ("de" or "DE"); the code itself when it names no country.
    Q_INVOKABLE QString nameOf(const QString &code);
    // The flag picture of `code`; empty when there is none.
    Q_INVOKABLE QUrl flagSource(const QString &code) const;

    // Tests point the catalogue at other files.
    static void setSources(QString jsonPath, QString localeDir, QString flagDir);

signals:
    void revisionChanged();

private:
    explicit CountryCatalog(QObject *parent = nullptr);
    void ensureLoaded();
    void followLocalization();

    QPointer<app::Localization> m_localization;
    QString m_language;
    QList<infrastructure::CountryName> m_countries;
    int m_revision = 0;
};

} // namespace hortana::presentation
