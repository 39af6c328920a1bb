// The ten season slots of the garden year: reading slot lists of catalogue fields, and
// a garden's season phase on a date with the slot's key and colour.
#pragma once

#include "domain/garden/garden.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

class SeasonSlots final
{
public:
    static constexpr int slotCount = 10;

    // A comma list such as "1, 3,x": each piece read as a decimal integer (blanks
    // around it allowed), other pieces skipped, repeats and out-of-range numbers kept.
    [[nodiscard]] static QList<int> parseSlotList(const std::optional<QString> &text);
    // The same, keeping only slots 0..9 (repeats kept).
    [[nodiscard]] static QList<int> validSlots(const std::optional<QString> &text);

    // Slot 0..9 of the date's day of the year (1 for 1 January) for the garden's four
    // season start days.
    [[nodiscard]] static int phaseForDayOfYear(const domain::Garden &garden, int day);
    [[nodiscard]] static int phaseForDate(const domain::Garden &garden, const QDateTime &date);
    [[nodiscard]] static int phaseForGarden(const domain::Garden &garden);

    // "tSEASON" followed by the number, for any number.
    [[nodiscard]] static QString phaseKey(int slot);
    [[nodiscard]] static quint32 phaseColor(int slot);
};

// The valid slots of catalogue texts over one calculation: garden plants share their
// catalogue texts, so each distinct text is read once.
class SlotListCache final
{
public:
    // Valid until the next call.
    [[nodiscard]] const QList<int> &validSlots(const std::optional<QString> &text);

private:
    QHash<QString, QList<int>> m_lists;
};

} // namespace hortana::services
