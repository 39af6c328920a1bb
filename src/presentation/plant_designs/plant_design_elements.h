// A plant's element table of one card design for QML, rebuilt when the plant or the
// language changes.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace hortana::presentation {

class PlantDesignElements : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The plant's map form.
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    // "hortana" (the data sheet), "hortaplay", "trading", "editable", "circle", "mandalaLayers",
    // "mandala" (the mandala's inner face) or "cap"; any other name the trading card.
    Q_PROPERTY(QString design READ design WRITE setDesign NOTIFY designChanged)
    Q_PROPERTY(QVariantList elements READ elements NOTIFY elementsChanged)
    // The elements that draw something for this plant, in table order: a text without text and
    // a picture whose asset the app lacks show nothing.
    Q_PROPERTY(QVariantList drawn READ drawn NOTIFY elementsChanged)

public:
    explicit PlantDesignElements(QObject *parent = nullptr);

    [[nodiscard]] QVariant plant() const { return m_plant; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] QString design() const { return m_design; }
    void setDesign(const QString &design);
    [[nodiscard]] QVariantList elements() const { return m_elements; }
    [[nodiscard]] QVariantList drawn() const { return m_drawn; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void plantChanged();
    void designChanged();
    void elementsChanged();

private:
    void rebuild();

    QVariant m_plant;
    QString m_design = QStringLiteral("trading");
    QVariantList m_elements;
    QVariantList m_drawn;
    // Built first once the plant and the design given at creation are both set: a card made
    // with both would otherwise build its table for the default design and an empty plant too.
    bool m_complete = false;
};

} // namespace hortana::presentation
