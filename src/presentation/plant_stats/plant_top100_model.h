// The plants the community uses most: every row of the analytics view scored by the sum
// of its five counts, highest first, the first 100 as list rows. Loads once.
#pragma once

#include "domain/core/map_reader.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QQmlEngine>

#include <memory>

namespace hortana::presentation {

class PlantTop100Model : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY loadingChanged)

public:
    static constexpr int Shown = 100;
    enum Role { PositionRole = Qt::UserRole + 1, NameRole, ScoreRole };

    struct Row
    {
        QString name;
        qint64 score = 0;
    };

    explicit PlantTop100Model(QObject *parent = nullptr);
    ~PlantTop100Model() override;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int count() const { return int(m_rows.size()); }

    Q_INVOKABLE void load();

    // The sum of the five counts (a missing one is 0); throws for a count that is not an integer.
    [[nodiscard]] static qint64 score(const domain::Json &row);
    // The rows by score, highest first, at most `Shown`; throws as `score`.
    [[nodiscard]] static QList<Row> ranked(const QList<domain::Json> &rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void loadingChanged();

private:
    QCoro::Task<> run();

    bool m_started = false;
    bool m_loading = true;
    QList<Row> m_rows;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::presentation
