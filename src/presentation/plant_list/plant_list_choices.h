// The fixed choices the plant list's sheets and dialogs offer, for QML: sort categories,
// grouping modes, the grouping sheet's mode entries, the group types and the check of a
// new group's name.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class PlantListChoices final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {index, labelKey} of the six sort categories.
    Q_INVOKABLE static QVariantList sortCategories();
    // {mode, labelKey} of the seven grouping modes.
    Q_INVOKABLE static QVariantList groupingModes();
    // {mode, icon, key} of the grouping sheet's six modes besides the group mode.
    Q_INVOKABLE static QVariantList groupingSheetModes();
    // {type, labelKey, color, icon} of the seven group types.
    Q_INVOKABLE static QVariantList groupTypes();
    // {error, type} of a new group's name and chosen type.
    Q_INVOKABLE static QVariantMap checkGroupDraft(const QString &name, const QString &type);
};

} // namespace hortana::presentation
