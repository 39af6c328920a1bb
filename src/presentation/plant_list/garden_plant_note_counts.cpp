// Note counts per garden plant from the note bloc.
#include "presentation/plant_list/garden_plant_note_counts.h"

#include "domain/core/number_text.h"

namespace hortana::presentation {

GardenPlantNoteCounts::GardenPlantNoteCounts(QObject *parent) : QObject(parent), m_backend(PlantListBackend::current())
{
    if (m_backend.notes.onState)
        m_backend.notes.onState(this, [this] { recount(); });
    recount();
}

void GardenPlantNoteCounts::recount()
{
    const application::NoteState state =
        m_backend.notes.state ? m_backend.notes.state() : application::NoteState{application::NoteInitial{}};
    m_counts.clear();
    const auto *success = std::get_if<application::NotesLoadSuccess>(&state);
    m_loaded = success != nullptr;
    m_loading = std::holds_alternative<application::NoteLoading>(state);
    if (success) {
        // Keyed as GardenPlant::noteCount compares: the note names its plant by the id's text.
        for (const domain::Note &note : success->notes) {
            if (note.gardenPlantId)
                ++m_counts[*note.gardenPlantId];
        }
    }
    ++m_revision;
    emit countsChanged();
}

int GardenPlantNoteCounts::count(qint64 gardenPlantId) const
{
    return m_counts.value(domain::numberText(gardenPlantId));
}

} // namespace hortana::presentation
