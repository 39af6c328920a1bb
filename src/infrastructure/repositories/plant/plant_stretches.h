// The plants of a catalogue download, handed over stretch by stretch from the
// download (on the UI thread) to the job that replaces the local copy (on the
// database thread), so the copy is written while later stretches are still
// being signed.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace hortana::infrastructure {

class PlantStretches final : public QObject
{
    Q_OBJECT

public:
    // What the storing job throws when the download ended without all of its
    // plants (or the database closes meanwhile): its transaction is undone.
    class Abandoned final : public std::runtime_error
    {
    public:
        Abandoned() : std::runtime_error("the catalogue download ended before all of its plants arrived") {}
    };

    // The download's side, on the thread the object lives in. After finish or
    // abandon nothing more is taken.
    void add(QList<domain::Plant> plants);
    void finish();
    void abandon();
    // Whether the storing may begin: a stretch is there, or the download has ended.
    [[nodiscard]] bool begun() const;
    // Whether the download has failed (nothing of it is to be stored then).
    [[nodiscard]] bool abandoned() const;

    // The storing job's side: the next stretch in the download's order, nothing
    // once all have been taken. Waits for it; throws Abandoned when the download
    // failed or the calling thread is asked to stop.
    [[nodiscard]] std::optional<QList<domain::Plant>> next();

Q_SIGNALS:
    // Once, when the first stretch arrives or the download ends.
    void began();

private:
    enum class End { Open, Finished, Abandoned };
    void end(End how);

    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<QList<domain::Plant>> m_waiting;
    End m_end = End::Open;
    bool m_begun = false;
};

} // namespace hortana::infrastructure
