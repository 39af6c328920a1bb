// What the onboarding spotlight shows for each step: the control it points at, the card's
// title and text, and the card's buttons with what each does.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class SpotlightCoach final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {target, titleKey, bodyKey} of `step` (its value name) at `subStep`; at createGarden the
    // add-garden button when one is marked (`gardenButtonMarked`), else the gardens tab.
    // No target: "". An unknown step: no target and empty texts.
    Q_INVOKABLE static QVariantMap coach(const QString &step, int subStep, bool gardenButtonMarked);
    // The card's buttons top to bottom, each {labelKey, action, primary}; `action` names the
    // tour's operation, or "collapse" and "confirmExit" for the card's own.
    Q_INVOKABLE static QVariantList buttons(const QString &step, int subStep);
};

} // namespace hortana::presentation
