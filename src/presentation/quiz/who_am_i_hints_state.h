// The text hints of one hidden plant in the who-am-I quiz: the first shows at once, each
// next one after the newest has stood for its time. A plant of another id starts over; the
// same plant again keeps the hints shown and the running timer.
#pragma once

#include "domain/games/who_am_i_quiz.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class WhoAmIHintsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    // {type ("other", "medicinal", "edible", "subtitle", "specialty"), text} in their order.
    Q_PROPERTY(QVariantList hints READ hints NOTIFY plantChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visibleCountChanged)

public:
    // A scene's timers; none: Qt's.
    static void install(std::shared_ptr<app::Scheduler> scheduler);

    explicit WhoAmIHintsState(QObject *parent = nullptr);
    ~WhoAmIHintsState() override;

    [[nodiscard]] QVariant plant() const { return m_source; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] QVariantList hints() const { return m_hintMaps; }
    [[nodiscard]] int visibleCount() const { return m_visible; }

signals:
    void plantChanged();
    void visibleCountChanged();
    // One more hint shows: the strip scrolls to its end.
    void revealed();

private:
    void setNextTimer();
    void cancelTimer();

    std::shared_ptr<app::Scheduler> m_scheduler;
    QVariant m_source;
    std::optional<domain::Plant> m_plant;
    QList<domain::WhoAmIHint> m_hints;
    QVariantList m_hintMaps;
    int m_visible = 1;
    int m_ticket = 0;
};

} // namespace hortana::presentation
