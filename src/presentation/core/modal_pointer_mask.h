// A containment mask that takes an item's pointer events away while a modal dialog or sheet
// shows in its window.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

class QQuickWindow;

namespace hortana::presentation {

// The popups shown in `window` (on its overlay, whoever their parent is), bottom first.
[[nodiscard]] QList<QObject *> shownPopups(const QQuickWindow *window);

// Qt Quick hands a press that a modal popup took on to the pointer handlers of the items
// beneath it all the same (a tap handler sees every press, taken or not), so a tap in a dialog
// also tapped the control of the page under it. As the `containmentMask` of a clipping item,
// this keeps the item and all it holds out of the pointer's way while a modal popup shows.
class ModalPointerMask : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    // Whether `point` (in the item's coordinates) lies in the item and no modal popup shows.
    Q_INVOKABLE bool contains(const QPointF &point) const;

    // Whether a modal popup shows in `item`'s window.
    [[nodiscard]] static bool modalShownOver(const QQuickItem *item);

signals:
    void itemChanged();

private:
    QPointer<QQuickItem> m_item;
};

} // namespace hortana::presentation
