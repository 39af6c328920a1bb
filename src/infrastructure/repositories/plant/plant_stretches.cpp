// The hand-over of a download's plants to the job storing them.
#include "infrastructure/repositories/plant/plant_stretches.h"

#include <QThread>

#include <chrono>

namespace hortana::infrastructure {

void PlantStretches::add(QList<domain::Plant> plants)
{
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_end != End::Open)
            return;
        m_waiting.push_back(std::move(plants));
        first = !std::exchange(m_begun, true);
    }
    m_arrived.notify_one();
    if (first)
        Q_EMIT began();
}

void PlantStretches::finish()
{
    end(End::Finished);
}

void PlantStretches::abandon()
{
    end(End::Abandoned);
}

void PlantStretches::end(End how)
{
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_end != End::Open)
            return;
        m_end = how;
        if (how == End::Abandoned)
            m_waiting.clear();
        first = !std::exchange(m_begun, true);
    }
    m_arrived.notify_one();
    if (first)
        Q_EMIT began();
}

bool PlantStretches::begun() const
{
    const std::lock_guard lock(m_mutex);
    return m_begun;
}

bool PlantStretches::abandoned() const
{
    const std::lock_guard lock(m_mutex);
    return m_end == End::Abandoned;
}

std::optional<QList<domain::Plant>> PlantStretches::next()
{
    std::unique_lock lock(m_mutex);
    // The database closing at shut-down asks its thread to stop: the UI thread may
    // then never send the rest, and a job waiting for ever would keep it from closing.
    const auto ready = [this] { return !m_waiting.empty() || m_end != End::Open; };
    while (!m_arrived.wait_for(lock, std::chrono::milliseconds(50), ready)) {
        if (QThread::currentThread()->isInterruptionRequested())
            throw Abandoned();
    }
    if (m_end == End::Abandoned)
        throw Abandoned();
    if (m_waiting.empty())
        return std::nullopt;
    QList<domain::Plant> plants = std::move(m_waiting.front());
    m_waiting.pop_front();
    return plants;
}

} // namespace hortana::infrastructure
