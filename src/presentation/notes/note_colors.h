// The meaning colours of what a note is linked to, shared by the lists' legend and chips.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class NoteColors final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {key, color} for garden, garden plants, plants and general, in the legend's order.
    Q_INVOKABLE static QVariantList legend();
    // A chip's background by label type; animal and general share the grey.
    Q_INVOKABLE static QColor chipColor(const QString &type);
    Q_INVOKABLE static QColor publicColor() { return QColor::fromRgba(0xFF64B5F6); }
};

} // namespace hortana::presentation
