// What the result cards do with a plant beyond showing it: the express adds of the swipe
// action and of the add-to-garden sheet, the gardens the sheet lists, the last used
// garden, and opening a garden plant of the garden view.
#pragma once

#include "presentation/core/app_state_access.h"
#include "presentation/search_results/express_add.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenHandle;

class ResultActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Bumped on every garden state and every change of the last used garden.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // "loaded", "loading" (a new garden is being made) or "none".
    Q_PROPERTY(QString gardenStatus READ gardenStatus NOTIFY changed)

public:
    struct Backend
    {
        GardenBlocAccess gardens;
        std::function<std::optional<QString>()> readLastUsedGarden;
        std::function<void(const QString &gardenId)> writeLastUsedGarden;
        std::function<QDateTime()> now;
        // Opens the garden plant page and gives the text it was closed with, if any.
        std::function<QCoro::Task<std::optional<QString>>(qint64 gardenPlantId)> openGardenPlant;
        std::function<void(const QString &text)> showShortMessage;
        // The lasting no-garden message, whose action runs `addGarden`.
        std::function<void(std::function<void()> addGarden)> showNoGardens;
        // The plant name of the current search filter.
        std::function<QString()> searchedName;
    };

    static ResultActions &instance();
    static ResultActions *create(QQmlEngine *, QJSEngine *engine);
    // Scenes give their own; none: the app's again.
    void setBackend(std::optional<Backend> backend);

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString gardenStatus() const;

    // The loaded gardens in their order: {id, name, entries, garden (a garden handle)}.
    Q_INVOKABLE QVariantList gardens();
    // The swipe action's express add of a plant map. Empty when the add was sent; else
    // the key of what stopped it: "tNOGARDENS_INFO" when no garden can take it, or why
    // the plant cannot be added at once.
    Q_INVOKABLE QString expressAdd(const QVariant &plant);
    // The sheet's last used garden, {id, name}, or an empty map when none is known.
    Q_INVOKABLE QVariantMap sheetLastUsedGarden() const;
    // The sheet's express button: empty when sent to the last used garden, else a key.
    Q_INVOKABLE QString sheetExpressAdd(const QVariant &plant);
    Q_INVOKABLE void rememberGarden(qint64 gardenId);
    Q_INVOKABLE void openGardenPlant(qint64 gardenPlantId);
    // The name the user searched for (possibly empty), for the custom-plant wizard.
    Q_INVOKABLE QString searchedName() const;

signals:
    void changed();
    // The no-garden message's action: the add-to-garden sheet for the plant, where a
    // garden can be made.
    void addToGardenRequested(const QVariant &plant);

private:
    ResultActions();
    void follow();
    [[nodiscard]] QList<domain::Garden> loadedGardens() const;
    [[nodiscard]] std::optional<domain::Garden> lastUsedGarden(express_add::WhenUnknown whenUnknown) const;
    void refuseWithoutGardens(const QVariant &plant);
    friend QCoro::Task<> openAndReport(QPointer<ResultActions> self, qint64 gardenPlantId);

    Backend m_backend;
    QMetaObject::Connection m_following;
    QHash<qint64, GardenHandle *> m_handles;
    int m_revision = 0;
};

} // namespace hortana::presentation
