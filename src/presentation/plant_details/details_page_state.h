// One plant details page's own work: the card photo's credit (which may give a plant
// without photos its credited photo), and the discovery reward after a stay of 3 seconds
// while the page is shown. Answers that arrive after the page closed are dropped.
#pragma once

#include "domain/plant/plant_photo_credit.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class DetailsPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    // Whether the page is the one shown; the discovery timer runs only then.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The credited plant once the credit loaded, else the page's plant.
    Q_PROPERTY(QVariant currentPlant READ currentPlant NOTIFY currentPlantChanged)
    // The credit to show (only one that requires attribution), as PlantView's credit map.
    Q_PROPERTY(QVariantMap credit READ credit NOTIFY currentPlantChanged)

public:
    struct Hooks
    {
        std::shared_ptr<app::Scheduler> scheduler;
        std::function<QCoro::Task<domain::PlantCreditPtr>(qint64 plantId)> cardCredit;
        std::function<QCoro::Task<QString>(domain::PlantCreditPtr credit)> signedUrl;
        std::function<void(const QString &activity, const QString &referenceId)> logActivity;
    };
    // Scenes install theirs; empty hooks put the app's back.
    static void install(std::optional<Hooks> hooks);

    static constexpr int discoveryMs = 3000;

    explicit DetailsPageState(QObject *parent = nullptr);
    ~DetailsPageState() override;

    [[nodiscard]] QVariant plant() const { return m_plant; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] QVariant currentPlant() const { return m_credited.isValid() ? m_credited : m_plant; }
    [[nodiscard]] QVariantMap credit() const { return m_credit; }

    void classBegin() override {}
    void componentComplete() override;

    // The credit's answer (public for the loading coroutine).
    void creditLoaded(int generation, domain::PlantCreditPtr credit, const QString &photoUrl);

Q_SIGNALS:
    void plantChanged();
    void shownChanged();
    void currentPlantChanged();
    void discovered();

private:
    void restartDiscovery();
    void stopDiscovery();
    void loadCredit();

    QVariant m_plant;
    QVariant m_credited;
    QVariantMap m_credit;
    bool m_shown = true;
    bool m_complete = false;
    bool m_discoveredOnce = false;
    int m_ticket = 0;
    int m_generation = 0;
    Hooks m_hooks;
};

} // namespace hortana::presentation
