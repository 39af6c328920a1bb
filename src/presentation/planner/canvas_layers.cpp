// The canvas planner's layers and drawing order.
#include "presentation/planner/canvas_layers.h"

namespace hortana::presentation::planner {

namespace {
// Keeps the named layers' visibility and opacity and derives from them which placed elements are
// drawn, in what order and how opaque. A plant's category is reduced to one letter, which
// plantLayerName turns into the name of its layer; elements without a plant share a single layer.
// The result of renderOrder holds indices into the list it was given, so it fits only that list in
// that order.
const QString elementsLayer = QStringLiteral("Elements");

QString plantLayerName(const QString &letter)
{
    return QStringLiteral("Schicht ") + letter;
}
} // namespace

const QStringList &plantLayerLetters()
{
    static const QStringList letters{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"K"_qs};
    return letters;
}

QString layerLetterOf(const QString &category)
{
    if (category.isEmpty())
        return u"E"_qs;
    const QString first = category.left(1).toUpper();
    // E is left out because it is the fallback anyway: "climber" gives C, "shrub" gives E.
    static const QStringList ownLetters{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"K"_qs};
    return ownLetters.contains(first) ? first : u"E"_qs;
}

CanvasLayers::CanvasLayers()
{
    for (const QString &name : {u"Background"_qs, u"Photo"_qs, u"Brush"_qs, elementsLayer})
        m_layers.append({name, {}});
    // renderOrder looks the layers up through the same plantLayerName; a name that differed would
    // count as hidden and its plants would not be drawn.
    for (const QString &letter : plantLayerLetters())
        m_layers.append({plantLayerName(letter), {}});
}

const LayerSettings *CanvasLayers::find(const QString &name) const
{
    for (const NamedLayer &layer : m_layers) {
        if (layer.name == name)
            return &layer.settings;
    }
    return nullptr;
}

LayerSettings *CanvasLayers::findMutable(const QString &name)
{
    return const_cast<LayerSettings *>(std::as_const(*this).find(name));
}

bool CanvasLayers::isVisible(const QString &name) const
{
    const LayerSettings *settings = find(name);
    return settings && settings->visible;
}

double CanvasLayers::opacity(const QString &name) const
{
    const LayerSettings *settings = find(name);
    return settings ? settings->opacity : 1.0;
}

bool CanvasLayers::setVisible(const QString &name, bool visible)
{
    LayerSettings *settings = findMutable(name);
    if (!settings || settings->visible == visible)
        return false;
    settings->visible = visible;
    return true;
}

bool CanvasLayers::setOpacity(const QString &name, double opacity)
{
    LayerSettings *settings = findMutable(name);
    // The caller announces a change only on true, so an equal value must end here.
    if (!settings || settings->opacity == opacity)
        return false;
    settings->opacity = opacity;
    return true;
}

QList<RenderedElement> renderOrder(const QList<PlacedElementHandle> &elements, const CanvasLayers &layers)
{
    QList<RenderedElement> order;
    // The letters are worked out once, because the loop below passes over the elements again for
    // each layer. An element without a plant keeps a default string, which equals none of the
    // letters.
    QStringList letters(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements[i]->plant())
            letters[i] = layerLetterOf(elements[i]->plant()->plant().category());
    }
    for (const QString &letter : plantLayerLetters()) {
        const QString name = plantLayerName(letter);
        if (!layers.isVisible(name))
            continue;
        const double opacity = layers.opacity(name);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (letters[i] == letter)
                order.append({i, opacity});
        }
    }
    // Elements without a plant come last and so lie on top: a list of B plant, bench, A plant
    // gives the indices 2, 0, 1.
    if (layers.isVisible(elementsLayer)) {
        const double opacity = layers.opacity(elementsLayer);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (!elements[i]->plant())
                order.append({i, opacity});
        }
    }
    return order;
}

} // namespace hortana::presentation::planner
