// One wait of the garden map for the garden bloc to confirm a plant it was sent:
// finished once, by the confirming state, a failure state, the time limit or the
// end of the map.
#pragma once

#include <QObject>

#include <optional>

namespace hortana::presentation {

class CoupledPlantWait final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] std::optional<qint64> result() const { return m_result; }
    // The first call wins; later ones change nothing.
    void finish(std::optional<qint64> id)
    {
        if (m_done)
            return;
        m_done = true;
        m_result = id;
        emit finished();
    }

signals:
    void finished();

private:
    bool m_done = false;
    std::optional<qint64> m_result;
};

} // namespace hortana::presentation
