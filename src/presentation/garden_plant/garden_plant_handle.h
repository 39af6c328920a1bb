// One garden plant with its garden as the garden plant pages read it in QML: names,
// the header's figures, the general tab's texts, season status and calendar slots,
// and the map info dialog's lines. Every figure is computed from the records on read.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

// The map form of a record as route arguments carry it, and back.
[[nodiscard]] QVariantMap jsonToVariantMap(const nlohmann::ordered_json &json);
[[nodiscard]] std::optional<nlohmann::ordered_json> variantMapToJson(const QVariantMap &map);

class GardenPlantHandle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by C++ from a garden plant")
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId NOTIFY changed)
    Q_PROPERTY(bool hasId READ hasId NOTIFY changed)
    Q_PROPERTY(qint64 gardenId READ gardenId NOTIFY changed)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY changed)
    // The garden as the statistics components take it (the photo flow); null without one.
    Q_PROPERTY(hortana::presentation::GardenHandle *gardenHandle READ gardenHandle NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString latinName READ latinName NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    // The common name, and the variant in double quotes when there is one.
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(qint64 copies READ copies NOTIFY changed)
    Q_PROPERTY(QString statusName READ statusName NOTIFY changed)
    Q_PROPERTY(bool isTree READ isTree NOTIFY changed)
    Q_PROPERTY(bool isHedge READ isHedge NOTIFY changed)
    // Route and bar forms: the garden {"id", "name", "gardenType"}, the plant's toMap
    // with its id and its catalogue plant under "plant".
    Q_PROPERTY(QVariantMap gardenMap READ gardenMap NOTIFY changed)
    Q_PROPERTY(QVariantMap gardenPlantMap READ gardenPlantMap NOTIFY changed)
    Q_PROPERTY(QVariantMap plantMap READ plantMap NOTIFY changed)
    Q_PROPERTY(QString priorityImageUrl READ priorityImageUrl NOTIFY changed)
    Q_PROPERTY(qint64 plantId READ plantId NOTIFY changed)
    // Header chips.
    Q_PROPERTY(int ageYears READ ageYears NOTIFY changed)
    Q_PROPERTY(QString areaText READ areaText NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString displayCode READ displayCode NOTIFY changed)
    // Yearly {calories, carbohydrates, fat, protein} of all copies.
    Q_PROPERTY(QVariantMap nutrients READ nutrients NOTIFY changed)
    // General tab: the four figures as pieces ("t…" keys are translated), the status
    // lines {parts, colour}, the calendar slots and whether the firewood section shows.
    Q_PROPERTY(QVariantList vegetativeFigures READ vegetativeFigures NOTIFY changed)
    Q_PROPERTY(int seasonPhase READ seasonPhase NOTIFY changed)
    Q_PROPERTY(QVariantList statusLines READ statusLines NOTIFY changed)
    Q_PROPERTY(QList<int> blossomSlots READ blossomSlots NOTIFY changed)
    Q_PROPERTY(QList<int> fruitSlots READ fruitSlots NOTIFY changed)
    Q_PROPERTY(QList<int> careSlots READ careSlots NOTIFY changed)
    Q_PROPERTY(bool showsFirewood READ showsFirewood NOTIFY changed)
    // Pruning: the coach kind ("none", "photoOnly", "simpleTree", "fullTree"), its mode
    // ("young", "old"), whether the status box links to it and the options dialog's hint.
    Q_PROPERTY(QString coachKind READ coachKind NOTIFY changed)
    Q_PROPERTY(QString pruningMode READ pruningMode NOTIFY changed)
    Q_PROPERTY(bool showsCoachLink READ showsCoachLink NOTIFY changed)
    Q_PROPERTY(QString coachHintKey READ coachHintKey NOTIFY changed)

public:
    GardenPlantHandle(std::optional<domain::Garden> garden, domain::GardenPlant gardenPlant, QObject *parent = nullptr);

    [[nodiscard]] const domain::GardenPlant &gardenPlant() const { return m_gardenPlant; }
    [[nodiscard]] const std::optional<domain::Garden> &garden() const { return m_garden; }
    void setGarden(std::optional<domain::Garden> garden);
    void setGardenPlant(domain::GardenPlant gardenPlant);
    // The clock's year and the garden's season phase; the page sets both from its clock.
    void setClock(int currentYear, int seasonPhase);
    [[nodiscard]] int currentYear() const { return m_currentYear; }

    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlant.id().value_or(0); }
    [[nodiscard]] bool hasId() const { return m_gardenPlant.id().has_value(); }
    [[nodiscard]] qint64 gardenId() const;
    [[nodiscard]] QString gardenName() const;
    [[nodiscard]] GardenHandle *gardenHandle() const { return m_gardenHandle; }
    [[nodiscard]] QString name() const { return m_gardenPlant.plant().name_common(); }
    [[nodiscard]] QString latinName() const { return m_gardenPlant.plant().name_latin(); }
    [[nodiscard]] QString variant() const { return m_gardenPlant.fields().variant.value_or(QString()); }
    [[nodiscard]] QString fullName() const;
    [[nodiscard]] qint64 copies() const { return m_gardenPlant.fields().copies; }
    [[nodiscard]] QString statusName() const;
    [[nodiscard]] bool isTree() const;
    [[nodiscard]] bool isHedge() const { return m_gardenPlant.fields().isHedge; }
    [[nodiscard]] QVariantMap gardenMap() const;
    [[nodiscard]] QVariantMap gardenPlantMap() const;
    [[nodiscard]] QVariantMap plantMap() const;
    [[nodiscard]] QString priorityImageUrl() const { return m_gardenPlant.plant().getPriorityImageUrl(); }
    [[nodiscard]] qint64 plantId() const { return m_gardenPlant.plant().plantId(); }
    [[nodiscard]] int ageYears() const;
    [[nodiscard]] QString areaText() const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QString displayCode() const;
    [[nodiscard]] QVariantMap nutrients() const;
    [[nodiscard]] QVariantList vegetativeFigures() const;
    [[nodiscard]] int seasonPhase() const { return m_seasonPhase; }
    [[nodiscard]] QVariantList statusLines() const;
    [[nodiscard]] QList<int> blossomSlots() const;
    [[nodiscard]] QList<int> fruitSlots() const;
    [[nodiscard]] QList<int> careSlots() const;
    [[nodiscard]] bool showsFirewood() const;
    [[nodiscard]] QString coachKind() const;
    [[nodiscard]] QString pruningMode() const;
    [[nodiscard]] bool showsCoachLink() const;
    [[nodiscard]] QString coachHintKey() const;

    // The map info dialog's lines, each {parts, bold, small}; see the dialog.
    Q_INVOKABLE QVariantList mapInfoLines() const;
    // "tAGE: 12 / 80 • Ø: 3.0 / 6.0" as pieces.
    Q_INVOKABLE QStringList mapInfoAgeLine() const;
    // A copy of this handle for a dialog to keep while the page changes.
    Q_INVOKABLE hortana::presentation::GardenPlantHandle *copy(QObject *owner) const;

signals:
    void changed();

private:
    std::optional<domain::Garden> m_garden;
    domain::GardenPlant m_gardenPlant;
    GardenHandle *m_gardenHandle = nullptr;
    int m_currentYear = 2026;
    int m_seasonPhase = 0;
};

} // namespace hortana::presentation
