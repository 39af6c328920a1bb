// Which notes a note load returns; a filter with nothing set means all of the user's notes.
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

// No value equality: a filter is a query argument, not a record.
struct NotesFilter final
{
    std::optional<QString> gardenId;
    std::optional<QString> plantId;
    std::optional<QString> gardenPlantId;
    std::optional<QString> gardenanimalId;
    // The notes of a catalogue plant as comments: every public note on `plantId`
    // plus the user's own private ones. Needs `plantId`.
    bool plantComments = false;
};

} // namespace hortana::domain
