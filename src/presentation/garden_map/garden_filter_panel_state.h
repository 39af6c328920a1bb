// The choices of the plant filter panel: statuses, layers, plant types, placed plants
// only, and blossom and fruit season slots, written as the filter map its owner applies.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

namespace hortana::presentation {

class GardenFilterPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The owner's filter map the panel starts from; later changes of it do not reach the panel.
    Q_PROPERTY(QVariantMap filters READ filters WRITE setStartFilters NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedStatus READ selectedStatus NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedLayer READ selectedLayer NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedType READ selectedType NOTIFY selectionChanged)
    Q_PROPERTY(bool onlyWithGeoData READ onlyWithGeoData NOTIFY selectionChanged)
    Q_PROPERTY(QList<int> blossomSlots READ blossomSlots NOTIFY selectionChanged)
    Q_PROPERTY(QList<int> fruitSlots READ fruitSlots NOTIFY selectionChanged)
    // What the panel offers, in its order: [{value, emoji}], [{value, picture}], letters.
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QStringList layerChoices READ layerChoices CONSTANT)

public:
    explicit GardenFilterPanelState(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap filters() const;
    void setStartFilters(const QVariantMap &filters);
    [[nodiscard]] QStringList selectedStatus() const { return m_status; }
    [[nodiscard]] QStringList selectedLayer() const { return m_layer; }
    [[nodiscard]] QStringList selectedType() const { return m_type; }
    [[nodiscard]] bool onlyWithGeoData() const { return m_onlyWithGeoData; }
    [[nodiscard]] QList<int> blossomSlots() const { return m_blossom; }
    [[nodiscard]] QList<int> fruitSlots() const { return m_fruit; }
    [[nodiscard]] QVariantList statusChoices() const;
    [[nodiscard]] QVariantList typeChoices() const;
    [[nodiscard]] QStringList layerChoices() const;

    // Each change hands the new filter map through `edited`.
    Q_INVOKABLE void setStatus(const QString &status, bool on);
    Q_INVOKABLE void setLayer(const QString &layer, bool on);
    Q_INVOKABLE void setType(const QString &growtype, bool on);
    Q_INVOKABLE void setOnlyWithGeoData(bool on);
    Q_INVOKABLE void toggleSeason(int slot, bool blossom);

signals:
    void selectionChanged();
    void edited(const QVariantMap &filters);

private:
    void changed();

    QStringList m_status;
    QStringList m_layer;
    QStringList m_type;
    bool m_onlyWithGeoData = false;
    QList<int> m_blossom;
    QList<int> m_fruit;
};

} // namespace hortana::presentation
