// A plant community tab's scene: the snack bars it shows, recorded in order, and a rating
// store kept in memory that records what it is sent.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "domain/core/db_failure.h"
#include "domain/repositories/plant_rating_repository.h"
#include "presentation/core/snack_bars.h"
#include "support/fake_scheduler.h"

#include <QTimer>

#include <memory>

namespace hortana::test::community {

// Takes the place of two app services while a community tab is under test. RecordedSnacks installs
// its own queue as the app's, notes each bar when it becomes current and hides it soon after, so
// it must live as long as the scene shows bars and the event loop must run. MemoryRatings answers
// from fields the test fills and lists what is submitted or deleted.
struct SnackRecord
{
    QString text;
    int durationMs = 0;
};

// Every snack bar the scene shows, each dismissed at once so the next one shows.
class RecordedSnacks
{
public:
    RecordedSnacks() : m_queue(std::make_shared<app::SnackBarQueue>(std::make_shared<FakeScheduler>()))
    {
        QObject::connect(m_queue.get(), &app::SnackBarQueue::currentChanged, m_queue.get(), [this] {
            // The signal also comes when no bar is current, and then there is nothing to record.
            if (!m_queue->current())
                return;
            shown.append({m_queue->current()->text, m_queue->current()->durationMs});
            // Hidden from a timer, so the queue is not changed in the middle of its own signal.
            // The lambda holds a reference that keeps the queue alive until then.
            QTimer::singleShot(0, m_queue.get(), [queue = m_queue] { queue->hideCurrent(); });
        });
        presentation::SnackBars::install(m_queue, nullptr, nullptr);
    }
    ~RecordedSnacks() { presentation::SnackBars::install(nullptr, nullptr, nullptr); }

    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const SnackRecord &r : shown)
            list.append(r.text);
        return list;
    }

    QList<SnackRecord> shown;

private:
    std::shared_ptr<app::SnackBarQueue> m_queue;
};

// Submitting or deleting leaves ratings and average as they are; a test that wants them changed
// sets them itself.
class MemoryRatings final : public domain::PlantRatingRepository
{
public:
    QList<domain::PlantRating> ratings;
    domain::AveragePlantRating average;
    QList<domain::PlantRating> submitted;
    QList<QPair<QString, qint64>> deleted;

    QCoro::Task<domain::Result<QList<domain::PlantRating>>> getRatingsForPlant(qint64) override { co_return ratings; }
    QCoro::Task<domain::Result<domain::AveragePlantRating>> getAverageRatings(qint64 plantId) override
    {
        // A copy with the asked plant's id, so the id set in average does not matter.
        domain::AveragePlantRating a = average;
        a.id = plantId;
        co_return a;
    }
    QCoro::Task<domain::UnitResult> submitRating(domain::PlantRating rating) override
    {
        submitted.append(rating);
        co_return domain::UnitResult{};
    }
    QCoro::Task<domain::UnitResult> deleteRating(QString userId, qint64 plantId) override
    {
        deleted.append({userId, plantId});
        co_return domain::UnitResult{};
    }
};

} // namespace hortana::test::community
