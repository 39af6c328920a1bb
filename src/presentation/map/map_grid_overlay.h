// A metric grid over the map so distances can be judged by eye; it starts at
// the visible south-west corner and is rebuilt after every camera change.
#pragma once

#include "presentation/map/mesh_layer.h"

namespace hortana::presentation {

class MapGridOverlay : public MeshLayer
{
    Q_OBJECT
    QML_ELEMENT
    // Metres between lines; 0 picks the spacing from the zoom.
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(int verticalLineCount READ verticalLineCount NOTIFY linesChanged)
    Q_PROPERTY(int horizontalLineCount READ horizontalLineCount NOTIFY linesChanged)

public:
    using MeshLayer::MeshLayer;

    [[nodiscard]] double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    [[nodiscard]] int verticalLineCount() const { return m_vertical; }
    [[nodiscard]] int horizontalLineCount() const { return m_horizontal; }
    [[nodiscard]] bool upright() const override { return false; }
    void onCameraChanged(bool zoomChanged, bool bearingChanged) override;

signals:
    void spacingChanged();
    void linesChanged();

protected:
    void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;

private:
    double m_spacing = 0.0;
    int m_vertical = 0;
    int m_horizontal = 0;
};

} // namespace hortana::presentation
