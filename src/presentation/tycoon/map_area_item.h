// The C++ side of MapArea.qml: turns taps on the map and plant markers dragged over it
// into hover tiles for the session's game, and a drop into the plant's placing. Taps come
// in map pixels (through the view's transform); drags in pixels of the map square, which
// the view's inverse matrix turns into map pixels the same way.
#pragma once

#include "presentation/tycoon/tycoon_session.h"
#include "presentation/tycoon/tycoon_view_transform.h"
#include <QPointer>
#include <QQuickItem>

namespace hortana::presentation {

class MapAreaItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::TycoonSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(hortana::presentation::TycoonViewTransform *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit MapAreaItem(QQuickItem *parent = nullptr);

    [[nodiscard]] TycoonSession *session() const { return m_session; }
    void setSession(TycoonSession *session);
    [[nodiscard]] TycoonViewTransform *view() const { return m_view; }
    void setView(TycoonViewTransform *view);

    // A tap at a point of the map (in map pixels): the hover of the house or plant there.
    Q_INVOKABLE void tapAt(QPointF mapPoint);
    // A dragged plant marker over a point of the map square: the plant's hover there.
    Q_INVOKABLE void dragAt(QPointF squarePoint);
    // The marker let go over the map: the plant goes to the hover tile, when there is one.
    Q_INVOKABLE void drop();

signals:
    void sessionChanged();
    void viewChanged();

private:
    void hoverAt(QPointF mapPoint);
    [[nodiscard]] double side() const;

    QPointer<TycoonSession> m_session;
    QPointer<TycoonViewTransform> m_view;
};

} // namespace hortana::presentation
