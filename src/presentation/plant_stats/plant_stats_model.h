// How the community uses one catalogue plant: the five counts with their ranks and the
// nicknames for the statistics dialog, and their sum for its badge button. Loads once per
// plant id; an answer for an earlier id or after the model went is dropped.
#pragma once

#include "domain/core/map_reader.h"

#include <QObject>
#include <QQmlEngine>
#include <QCoroTask>
#include <QVariantList>

#include <array>
#include <memory>

namespace hortana::presentation {

class PlantStatsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY plantIdChanged)
    // Until the fetch has ended, well or not.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The whole record was taken over (a failed fetch leaves it false).
    Q_PROPERTY(bool arrived READ arrived NOTIFY changed)
    // [{icon, labelKey, value, rank}] in card order; rank -1 for the card without one.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QStringList nicknames READ nicknames NOTIFY changed)
    // The five counts added up.
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY changed)

public:
    // The five counts and the four ranks, in the order they are taken over.
    static constexpr int CountCount = 5;
    static constexpr int RankCount = 4;

    explicit PlantStatsModel(QObject *parent = nullptr);
    ~PlantStatsModel() override;

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 plantId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool arrived() const { return m_arrived; }
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QStringList nicknames() const { return m_nicknames; }
    [[nodiscard]] int badgeCount() const;

    // Starts the one fetch of the current plant id (nothing for an id below 1, or when this
    // id was already fetched).
    Q_INVOKABLE void load();

    // The badge of a rank: {visible, icon, color, fillColor, outlineColor, text}; rank 0 or below shows none.
    Q_INVOKABLE static QVariantMap rankBadge(int rank);

    // Takes over the record's values in their order into `counts` and `ranks`, then the
    // nicknames; throws at the first value that is not an integer (or nicknames that are
    // not texts), leaving what was taken before.
    static void takeOver(const domain::Json &record, std::array<qint64, CountCount> &counts,
                         std::array<qint64, RankCount> &ranks, QStringList &nicknames);

signals:
    void plantIdChanged();
    void changed();

private:
    QCoro::Task<> run(qint64 plantId, int generation);

    qint64 m_plantId = 0;
    qint64 m_fetchedId = 0;
    int m_generation = 0;
    bool m_loading = true;
    bool m_arrived = false;
    std::array<qint64, CountCount> m_counts{};
    std::array<qint64, RankCount> m_ranks{};
    QStringList m_nicknames;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::presentation
