// Captures the content under one boundary item as PNG bytes at twice its logical size.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace hortana::presentation {

class MapSnapshotController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The item whose content a snapshot shows; none while the content is not shown.
    Q_PROPERTY(QQuickItem *boundary READ boundary WRITE setBoundary NOTIFY boundaryChanged)

public:
    static constexpr qreal pixelRatio = 2.0;

    using QObject::QObject;

    [[nodiscard]] QQuickItem *boundary() const { return m_boundary; }
    void setBoundary(QQuickItem *item);

    // The PNG of the boundary's content, none when it is not shown or cannot be rendered
    // (logged as "Snapshot capture failed: ").
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> capture();

signals:
    void boundaryChanged();

private:
    QPointer<QQuickItem> m_boundary;
};

} // namespace hortana::presentation
