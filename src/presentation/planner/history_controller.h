// Undo and redo of a planner: snapshots of the page's live element and stroke lists, one
// template for the canvas planner and the on-map planner.
#pragma once

#include "presentation/planner/brush_stroke.h"
#include "presentation/planner/placed_element.h"

#include <QList>

namespace hortana::presentation {

namespace planner_copies {
inline PlacedElementHandle copyOf(const PlacedElementHandle &element) { return element->copy(); }
inline PlacedElementGeo copyOf(const PlacedElementGeo &element) { return element.copyWith(); }
inline BrushStroke copyOf(const BrushStroke &stroke) { return stroke.copy(); }
inline GeoBrushStroke copyOf(const GeoBrushStroke &stroke) { return stroke.copy(); }
} // namespace planner_copies

// One recorded planner state; never changed after it is made.
template <class Element, class Stroke>
struct GardenCanvasStateSnapshot final
{
    QList<Element> elements;
    QList<Stroke> strokes;
};

// The history has no limit: it grows with every recorded change while the page is open.
template <class Element, class Stroke>
class HistoryController final
{
public:
    using Snapshot = GardenCanvasStateSnapshot<Element, Stroke>;

    // Records the live lists; an undone tail is dropped first.
    void addElement(const QList<Element> &elements, const QList<Stroke> &strokes)
    {
        Snapshot snapshot{copied(elements), copied(strokes)};
        if (m_currentIndex < m_snapshots.size() - 1)
            m_snapshots.resize(m_currentIndex + 1);
        m_snapshots.append(std::move(snapshot));
        m_currentIndex = m_snapshots.size() - 1;
    }

    // The oldest snapshot is never left: false with fewer than two behind the live lists.
    bool undo(QList<Element> &elements, QList<Stroke> &strokes)
    {
        if (m_currentIndex < 1)
            return false;
        --m_currentIndex;
        _restoreSnapshot(m_snapshots.at(m_currentIndex), elements, strokes);
        return true;
    }

    bool redo(QList<Element> &elements, QList<Stroke> &strokes)
    {
        if (m_currentIndex >= m_snapshots.size() - 1)
            return false;
        ++m_currentIndex;
        _restoreSnapshot(m_snapshots.at(m_currentIndex), elements, strokes);
        return true;
    }

    // Rewrites the live lists themselves, so whoever holds them sees the restored state;
    // they get fresh copies, so later changes of the live lists never reach a snapshot.
    static void _restoreSnapshot(const Snapshot &snapshot, QList<Element> &elements, QList<Stroke> &strokes)
    {
        elements.clear();
        for (const Element &element : snapshot.elements)
            elements.append(planner_copies::copyOf(element));
        strokes.clear();
        for (const Stroke &stroke : snapshot.strokes)
            strokes.append(planner_copies::copyOf(stroke));
    }

    [[nodiscard]] const QList<Snapshot> &snapshots() const { return m_snapshots; }
    [[nodiscard]] qsizetype currentIndex() const { return m_currentIndex; }

private:
    template <class T>
    static QList<T> copied(const QList<T> &items)
    {
        QList<T> copies;
        copies.reserve(items.size());
        for (const T &item : items)
            copies.append(planner_copies::copyOf(item));
        return copies;
    }

    QList<Snapshot> m_snapshots;
    qsizetype m_currentIndex = -1;
};

using CanvasHistoryController = HistoryController<PlacedElementHandle, BrushStroke>;
using MapHistoryController = HistoryController<PlacedElementGeo, GeoBrushStroke>;

} // namespace hortana::presentation
