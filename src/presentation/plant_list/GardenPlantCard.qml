// A garden's plants as collapsible layer sections of slidable cards, each layer headed by
// its name and its number of plants (copies counted); layers start collapsed and keep
// their state when the view switches between rows and photos.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantList

Column {
    id: layers
    objectName: "gardenPlantCard"

    // {key, titleKey, copies} per layer, in key order; the cards come from the page model.
    property var sections: []
    property var garden: ({})
    property bool viewMode: false
    property PlantEditPageModel pageModel: null
    // Layer key -> open; a missing key is closed.
    property var expansion: ({})

    width: parent ? parent.width : 400

    function toggle(key) {
        const next = Object.assign({}, expansion)
        next[key] = !next[key]
        expansion = next
    }

    Repeater {
        model: layers.sections
        Column {
            id: layerSection
            width: layers.width
            readonly property bool open: layers.expansion[modelData.key] === true
            Item {
                objectName: "layerHeader_" + modelData.key
                width: parent.width
                implicitHeight: layerRow.implicitHeight + 12
                TapHandler { onTapped: layers.toggle(modelData.key) }
                RowLayout {
                    id: layerRow
                    x: 12
                    y: 6
                    width: parent.width - 24
                    Label {
                        Layout.fillWidth: true
                        text: qsTr(modelData.titleKey)
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "layerCopies"
                        text: "(" + modelData.copies + " " + qsTr("tPLANTS") + ")"
                        font.pixelSize: 16
                        font.bold: true
                    }
                    Item { implicitWidth: 8 }
                    Label {
                        text: layerSection.open ? "expand_less" : "expand_more"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                    }
                }
            }
            Repeater {
                // Read again on every rebuild: a new order leaves the sections as they were, so
                // the list of sections alone would not tell.
                model: {
                    if (!layerSection.open || !layers.pageModel)
                        return []
                    layers.pageModel.rebuilds
                    return layers.pageModel.cardsOf(modelData.key)
                }
                SlidableGardenPlantCard {
                    width: layers.width
                    plant: modelData
                    garden: layers.garden
                    photoView: layers.viewMode
                    onDeleteRequested: if (layers.pageModel) layers.pageModel.removePlant(modelData.id)
                }
            }
        }
    }
}
