// What a drawn layer is linked to: a vision element with its status, an existing garden
// plant, a new plant from the catalogue, or a plant group, with the link's display label.
#pragma once

#include "domain/plant/plant.h"

#include <QString>

#include <memory>
#include <optional>

namespace hortana::domain {

// No value equality: the live drawing layer tells a coupling stored anew from the one it
// built its settings from by identity, so two couplings are the same only when one is a
// copy of the other.
class LayerCoupling final
{
public:
    struct Fields
    {
        std::optional<QString> layerStatus;
        std::optional<QString> visionElement;
        // Becomes the layer's default title.
        std::optional<QString> label;
        std::optional<qint64> linkedGardenplantId;
        std::optional<qint64> linkedGroupId;
        // A garden plant of this species is made when the layer is saved.
        std::optional<Plant> newPlant;
    };

    LayerCoupling() : LayerCoupling(Fields{}) {}
    explicit LayerCoupling(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}

    [[nodiscard]] const Fields &fields() const { return *m_fields; }
    // No link at all; the label is not looked at.
    [[nodiscard]] bool isEmpty() const
    {
        const Fields &f = *m_fields;
        return !f.layerStatus && !f.visionElement && !f.linkedGardenplantId && !f.linkedGroupId && !f.newPlant;
    }

    friend bool operator==(const LayerCoupling &a, const LayerCoupling &b) { return a.m_fields == b.m_fields; }

private:
    std::shared_ptr<const Fields> m_fields;
};

} // namespace hortana::domain
