// A plant's origin-region text ("EUR", "SEURAF", "Europe to W. Asia") as the continents
// to highlight on the world map and the label to show.
#pragma once

#include "domain/core/text_lookup.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

// In drawing order.
enum class Continent { wna, ena, mam, sam, eur, afr, asia, oze };

struct RegionMapping
{
    QList<Continent> continents; // in the order they were found, each once
    QString labelKey;
    std::optional<QString> rawLabel;
    bool unspecified = false;
    bool cultivated = false;

    // The text to show: the cultivated or unknown label, else the translated label key,
    // else the raw text as it is, else the unknown label.
    [[nodiscard]] QString label(const domain::TextLookup &lookup) const;
    friend bool operator==(const RegionMapping &, const RegionMapping &) = default;
};

class RegionMapper final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // RegionMapper.label(text): the shown label of a region text; a binding calling it
    // follows a language switch.
    Q_PROPERTY(QJSValue label READ label NOTIFY languageChanged)

public:
    static RegionMapper *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] static RegionMapping map(const QString &region);
    // The continents' names ("wna" ... "oze") in enum order.
    [[nodiscard]] static QStringList continentNames(const QList<Continent> &continents);
    [[nodiscard]] static QString continentName(Continent continent);

    // {continents: names, labelKey, rawLabel, unspecified, cultivated}
    Q_INVOKABLE QVariantMap mapping(const QString &region) const;
    [[nodiscard]] QJSValue label() const { return m_label; }
    Q_INVOKABLE QString labelText(const QString &region) const;

signals:
    void languageChanged();

private:
    RegionMapper() = default;
    [[nodiscard]] static QList<Continent> heuristic(const QString &trimmed);

    QJSValue m_label;
};

} // namespace hortana::presentation
