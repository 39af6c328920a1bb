// The repositories a replayed operation goes through, looked up when it runs.
#pragma once

#include "domain/repositories/garden_repository.h"
#include "domain/repositories/note_repository.h"
#include "domain/repositories/relate_highscore_repository.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace hortana::infrastructure {

class GardenPlantGroupRepositoryImpl;

struct OutboxTargets
{
    std::function<std::shared_ptr<domain::GardenRepository>()> gardens;
    std::function<std::shared_ptr<domain::RelateHighscoreRepository>()> highscores;
    std::function<std::shared_ptr<domain::NoteRepository>()> notes;
    std::function<std::shared_ptr<GardenPlantGroupRepositoryImpl>()> groups;

    // The repository, or std::runtime_error when this installation has none; the
    // replayer then keeps the entry for a later run.
    [[nodiscard]] std::shared_ptr<domain::GardenRepository> gardenRepository() const { return need(gardens, "garden"); }
    [[nodiscard]] std::shared_ptr<domain::RelateHighscoreRepository> highscoreRepository() const
    {
        return need(highscores, "highscore");
    }
    [[nodiscard]] std::shared_ptr<domain::NoteRepository> noteRepository() const { return need(notes, "note"); }
    [[nodiscard]] std::shared_ptr<GardenPlantGroupRepositoryImpl> groupRepository() const
    {
        return need(groups, "plant group");
    }

private:
    template <class T>
    static std::shared_ptr<T> need(const std::function<std::shared_ptr<T>()> &lookup, const char *what)
    {
        std::shared_ptr<T> repository = lookup ? lookup() : nullptr;
        if (!repository)
            throw std::runtime_error(std::string("No ") + what + " repository to replay through");
        return repository;
    }
};

} // namespace hortana::infrastructure
