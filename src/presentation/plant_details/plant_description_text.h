// The generated description of a catalogue plant for QML.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace hortana::presentation {

class PlantDescriptionText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // PlantDescriptionText.of(plant): the description of a plant's map form in the active
    // language; a binding calling it follows a language switch.
    Q_PROPERTY(QJSValue of READ of NOTIFY languageChanged)

public:
    static PlantDescriptionText *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] QJSValue of() const { return m_of; }
    // What `of` calls; "" for a value that is not a readable plant.
    Q_INVOKABLE QString textOf(const QVariant &plant) const;

signals:
    void languageChanged();

private:
    PlantDescriptionText() = default;
    QJSValue m_of;
};

} // namespace hortana::presentation
