// The state of a garden plant's page: the garden plant given by the route or found by
// its id in the garden bloc's loaded gardens, the page's phase (loading, failure, not
// found, content), and the note photos of its header and the gallery's list.
#pragma once

#include "application/garden/garden_state.h"
#include "presentation/garden_plant/garden_plant_backend.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GardenPlantDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY argumentsChanged)
    // The route's optional records in their map form (the garden's, the plant's toMap).
    Q_PROPERTY(QVariantMap garden READ garden WRITE setGarden NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantMap gardenPlant READ gardenPlant WRITE setGardenPlant NOTIFY argumentsChanged)
    // "loading", "failure", "notFound", "content" or "none".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY phaseChanged)
    Q_PROPERTY(hortana::presentation::GardenPlantHandle *plant READ plant NOTIFY phaseChanged)
    // The header's note photos {photoId, path}, and the gallery's images: the photos' stored
    // paths, then the plant's priority image when it is not among them.
    Q_PROPERTY(QVariantList notePhotos READ notePhotos NOTIFY photosChanged)
    Q_PROPERTY(QStringList imageUrls READ imageUrls NOTIFY photosChanged)

public:
    explicit GardenPlantDetailState(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }
    void setGardenPlantId(qint64 id);
    [[nodiscard]] QVariantMap garden() const { return m_gardenArg; }
    void setGarden(const QVariantMap &garden);
    [[nodiscard]] QVariantMap gardenPlant() const { return m_gardenPlantArg; }
    void setGardenPlant(const QVariantMap &gardenPlant);
    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QString failureText() const { return m_failureText; }
    [[nodiscard]] GardenPlantHandle *plant() const { return m_shown; }
    [[nodiscard]] QVariantList notePhotos() const { return m_notePhotos; }
    [[nodiscard]] QStringList imageUrls() const;

    // Reads the arguments and follows the blocs; the page calls it once it is set up.
    Q_INVOKABLE void start();
    // The options dialog gave back a changed plant: the page shows it from now on.
    Q_INVOKABLE void showPlant(hortana::presentation::GardenPlantHandle *changed);

signals:
    void argumentsChanged();
    void phaseChanged();
    void photosChanged();

private:
    void onGardenState();
    void onNoteState();
    void showContent(std::optional<domain::Garden> garden, domain::GardenPlant gardenPlant);
    void setPhase(const QString &phase, const QString &failure = {});

    GardenPlantBackend m_backend;
    qint64 m_gardenPlantId = 0;
    QVariantMap m_gardenArg;
    QVariantMap m_gardenPlantArg;
    bool m_started = false;
    // Set once the route's records were shown: the bloc's states then only renew the garden.
    bool m_fromArguments = false;
    QString m_phase = u"none"_qs;
    QString m_failureText;
    GardenPlantHandle *m_shown = nullptr;
    QVariantList m_notePhotos;
    bool m_loggedMissing = false;
};

} // namespace hortana::presentation
