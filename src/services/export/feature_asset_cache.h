// The icons of plant uses, poison and ratings that the plant pages of our PDFs draw:
// fixed tables from coded values to the app's icon assets, each asset read at most once
// per cache (a missing one is remembered as missing).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace hortana::services {

enum class IconGroup { edible, medicinal, other, poison, rating };

class FeatureAssetCache final
{
public:
    // Bytes of an asset by its path ("assets/icons/g-fruits.png"), none when missing.
    using Reader = std::function<std::optional<QByteArray>(const QString &path)>;

    // Reads the app's resources.
    FeatureAssetCache();
    explicit FeatureAssetCache(Reader reader);

    // The group's keys and assets, in the order icons are listed.
    [[nodiscard]] static const QList<std::pair<QString, QString>> &table(IconGroup group);

    // The asset's bytes, none when it cannot be read; asked again, from the cache.
    [[nodiscard]] std::optional<QByteArray> loadPath(const QString &path);
    // None for a key the group has not (keys match exactly) or an asset that is missing.
    [[nodiscard]] std::optional<QByteArray> iconFor(IconGroup group, const QString &key);
    // (key, bytes) of each of the group's rows whose key is in `keys` and whose asset
    // loads, in the table's order.
    [[nodiscard]] QList<std::pair<QString, QByteArray>> iconsForKeys(IconGroup group, const QSet<QString> &keys);
    // Reads the four rating icons into the cache.
    void warmupRatings();

    // The texts a list-valued plant attribute holds: ["Fruit", 'Seed'] or Fruit, Seed.
    [[nodiscard]] static QStringList decodeList(const std::optional<QString> &text);

private:
    Reader m_reader;
    QHash<QString, std::optional<QByteArray>> m_assets;
};

} // namespace hortana::services
