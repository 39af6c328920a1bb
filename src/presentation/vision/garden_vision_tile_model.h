// The garden page's vision tile: the garden's vision row loaded once (the tile then shows the
// summary, or without a row, or after a failed load, the invitation to the questionnaire), and
// the invitation's way into the questionnaire.
#pragma once

#include "presentation/vision/vision_tile_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class GardenVisionTileModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // 0: a garden not stored yet.
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loaded)
    Q_PROPERTY(bool hasRow READ hasRow NOTIFY loaded)
    // The row as read, key to value.
    Q_PROPERTY(QVariantMap row READ row NOTIFY loaded)

public:
    explicit GardenVisionTileModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 gardenId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasRow() const { return m_hasRow; }
    [[nodiscard]] QVariantMap row() const { return m_row; }

    // Reads the row; once.
    Q_INVOKABLE void load();
    // Opens the questionnaire for the signed-in user, else says what is missing.
    Q_INVOKABLE void startDreaming();

signals:
    void gardenIdChanged();
    void loaded();

private:
    friend QCoro::Task<> loadGardenVisionTile(QPointer<GardenVisionTileModel> self,
                                              std::shared_ptr<const VisionTileBackend> backend, qint64 gardenId);

    std::shared_ptr<const VisionTileBackend> m_backend;
    qint64 m_gardenId = 0;
    bool m_loading = true;
    bool m_started = false;
    bool m_hasRow = false;
    QVariantMap m_row;
};

// The questionnaire's destination for `gardenId` and `userId`.
[[nodiscard]] QVariantMap dragonDreamingDestination(qint64 gardenId, const QString &userId);

} // namespace hortana::presentation
