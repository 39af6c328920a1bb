// The animal catalogue as the gallery and the picker read it: every animal of
// `AnimalRepository.getAll` in its order, read once when the view opens and kept for its
// life; a failure shows as its text.
#pragma once

#include "domain/animal/animal.h"
#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class AnimalCatalogue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure's text; empty without one.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {animal (an Animal value), name, type, imageUrl, hasImage}, in the catalogue's order.
    Q_PROPERTY(QVariantList animals READ animals NOTIFY changed)

public:
    using Source = std::function<QCoro::Task<domain::Result<QList<domain::Animal>>>()>;

    explicit AnimalCatalogue(QObject *parent = nullptr);
    // A test scene's catalogue; none: the app's again.
    static void install(std::optional<Source> source);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList animals() const { return m_animals; }

signals:
    void changed();

private:
    friend QCoro::Task<> loadCatalogue(QPointer<AnimalCatalogue> self);

    bool m_loading = true;
    QString m_error;
    QVariantList m_animals;
};

} // namespace hortana::presentation
