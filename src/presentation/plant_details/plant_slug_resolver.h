// Resolves a plant link's slug to a catalogue plant through the plant repository (the
// cloud's slug column online, the local catalogue offline). An answer that arrives after
// the page closed is dropped.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>

namespace hortana::presentation {

class PlantSlugResolver : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)

public:
    using Lookup = std::function<QCoro::Task<domain::Result<domain::Plant>>(QString slug)>;
    // Scenes give theirs; an empty one puts the app's repository back.
    static void install(Lookup lookup);

    explicit PlantSlugResolver(QObject *parent = nullptr);

    [[nodiscard]] QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    [[nodiscard]] bool notFound() const { return m_notFound; }

    void classBegin() override {}
    void componentComplete() override;

    void resolved(const domain::Result<domain::Plant> &result);

Q_SIGNALS:
    void slugChanged();
    void notFoundChanged();
    // The plant (its map form) the slug named.
    void found(const QVariantMap &plant);

private:
    void start();

    QString m_slug;
    bool m_notFound = false;
    bool m_started = false;
};

} // namespace hortana::presentation
