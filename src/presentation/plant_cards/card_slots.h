// Where the card design components live: a design another module builds is found by
// its type name once that module is in the app; until then the caller shows its own face.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace hortana::presentation {

class CardSlots final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CardSlots(QObject *parent = nullptr) : QObject(parent) {}

    // The component of `type` in the card modules; empty when none has it yet.
    Q_INVOKABLE static QUrl find(const QString &type);
    // The component of `type` in the first of `modules` ("Search" for Hortana.Search) that has it.
    Q_INVOKABLE static QUrl findIn(const QStringList &modules, const QString &type);
    // Whether the app has the asset at `path` ("assets/...").
    Q_INVOKABLE static bool assetExists(const QString &path);
};

} // namespace hortana::presentation
