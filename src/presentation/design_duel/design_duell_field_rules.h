// What the design duel's field rules popup lists for one cell: the score rows of its
// plant's breakdown and the rules that apply at its position.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class DesignDuellFieldRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The rule keys for the cell at (row, column) of a rows × columns field, in order.
    Q_INVOKABLE static QStringList rules(int row, int column, int rows = 3, int columns = 3);
    // [{key, value}] for a breakdown map (base, shadow, root, edge, bottomEvergreen, center,
    // nitrogen, dead): base, the penalties that apply, then either the dead note ({key, note:
    // true}) or the bonuses that are not 0.
    Q_INVOKABLE static QVariantList scoreRows(const QVariantMap &breakdown);
    // "+n" above 0, the number as it is otherwise.
    Q_INVOKABLE static QString signedText(int value);
};

} // namespace hortana::presentation
