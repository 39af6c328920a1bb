// Stand-in for the gardens overview: the signed-in user's gardens as the garden bloc
// lists them, so that each garden's page can be opened.
#pragma once

#include "presentation/core/app_state_access.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

class OwnGardenList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {id, name, plantCount}, in the bloc's order.
    Q_PROPERTY(QVariantList gardens READ gardens NOTIFY gardensChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY gardensChanged)

public:
    using Backend = GardenBlocAccess;

    explicit OwnGardenList(QObject *parent = nullptr);
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QVariantList gardens() const { return m_gardens; }
    [[nodiscard]] bool loading() const { return m_loading; }

    // Asks the bloc for the user's gardens.
    Q_INVOKABLE void load();

signals:
    void gardensChanged();

private:
    void refresh();

    Backend m_backend;
    QVariantList m_gardens;
    bool m_loading = true;
    QMetaObject::Connection m_connection;
};

} // namespace hortana::presentation
