// The canvas planner's ten layers, their settings in panel order, the layer letter of a
// garden plant, and the order in which the placed elements are drawn.
#pragma once

#include "presentation/planner/placed_element.h"
#include "presentation/planner/planner_layer_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hortana::presentation::planner {

// The plant layers' letters, lowest first.
[[nodiscard]] const QStringList &plantLayerLetters();

// The letter of a category: its first character upper-cased when that is A, B, C, D or K,
// else (an empty category included) "E".
[[nodiscard]] QString layerLetterOf(const QString &category);

struct NamedLayer final
{
    QString name;
    LayerSettings settings;
};

// The layers by name, in the order the panel lists them; names are shown untranslated.
class CanvasLayers final
{
public:
    // "Background", "Photo", "Brush", "Elements", then "Schicht A" … "Schicht K", all
    // visible and opaque.
    CanvasLayers();

    [[nodiscard]] const QList<NamedLayer> &layers() const { return m_layers; }
    [[nodiscard]] const LayerSettings *find(const QString &name) const;
    [[nodiscard]] bool isVisible(const QString &name) const;
    // 1.0 for a name that is not a layer.
    [[nodiscard]] double opacity(const QString &name) const;

    // False (and nothing changes) for a name that is not a layer or a value it already has.
    bool setVisible(const QString &name, bool visible);
    bool setOpacity(const QString &name, double opacity);

private:
    LayerSettings *findMutable(const QString &name);
    QList<NamedLayer> m_layers;
};

struct RenderedElement final
{
    qsizetype index = 0;
    double opacity = 1.0;
};

// The elements to draw, bottom to top: the garden plants of the visible layers A, B, C,
// D, E and K, each layer in list order, then (if "Elements" is visible) every element
// without a plant, each with its layer's opacity.
[[nodiscard]] QList<RenderedElement> renderOrder(const QList<PlacedElementHandle> &elements,
                                                 const CanvasLayers &layers);

} // namespace hortana::presentation::planner
