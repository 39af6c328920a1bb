// Extended plant data; the container hands it out, nothing calls it yet.
#pragma once

namespace hortana::domain {

class PlantExtendedRepository
{
public:
    virtual ~PlantExtendedRepository() = default;
};

} // namespace hortana::domain
