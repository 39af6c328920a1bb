// A plant's one priority photo from the persistent image cache, or its placeholder.
import QtQuick
import Hortana.Core
import Hortana.PlantCards

PersistentPlantImage {
    id: root
    objectName: "plantImageWidget"

    property var plant: ({})

    PlantView { id: view; plant: root.plant }
    plantId: view.values.plantId || 0
    imageUrl: view.values.imageUrl || ""
    placeholder: Component { PlantPlaceholder { plant: root.plant } }
}
