// Stand-in for the animal catalogue's list in the animal picker until the garden animal
// feature builds it: every catalogue animal by name, read once.
#pragma once

#include "domain/animal/animal.h"
#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class AnimalPickerList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // {id, name, subtitle}, in the catalogue's order.
    Q_PROPERTY(QVariantList animals READ animals NOTIFY changed)

public:
    using Source = std::function<QCoro::Task<domain::Result<QList<domain::Animal>>>()>;

    explicit AnimalPickerList(QObject *parent = nullptr);
    // A test scene's catalogue; none: the app's again.
    static void install(std::optional<Source> source);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList animals() const { return m_animals; }

signals:
    void changed();

private:
    QCoro::Task<> load();

    bool m_loading = true;
    QVariantList m_animals;
};

} // namespace hortana::presentation
