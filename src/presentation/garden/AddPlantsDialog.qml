// The ways of adding plants to a garden: by voice, by photo, through the search preset
// from the garden, by name, or from a table. Each closes the dialog first.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden
import Hortana.Neighbours
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "addPlantsDialog"

    property GardenHandle garden: null
    // The garden's route form ({"id", "name", ...}), which each way's page gets.
    readonly property var gardenMap: garden ? garden.routeMap : ({})
    // The search by name opens above the page once this dialog has closed.
    signal nameSearchRequested()

    modal: true
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 32 : 460)
    title: qsTr("tADD_PLANTS")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }
    function choose(way) {
        dialog.close()
        switch (way) {
        case "voice": push("AddPlantsByVoiceRoute", {garden: gardenMap}); break
        case "photo": push("PlantIdentifierScreenForTrippleRoute"); break
        case "search":
            GardenMenus.presetSearch(garden)
            push("SearchRoute", {showGardenAppliedSnackbar: true, gardenName: gardenMap.name || "", garden: gardenMap})
            break
        case "name": nameSearchRequested(); break
        case "table": push("AddPlantsFromTableRoute", {garden: gardenMap}); break
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16
        Label {
            text: qsTr("tHOW_TO_ADD_PLANTS")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Flow {
            id: ways
            Layout.fillWidth: true
            spacing: 12
            // Centred: the rows are as wide as their buttons.
            leftPadding: Math.max(0, (width - childrenRect.width) / 2)
            Repeater {
                model: [
                    {way: "voice", glyph: "mic", key: "tVOICE"},
                    {way: "photo", glyph: "photo_camera", key: "tPHOTO"},
                    {way: "search", glyph: "tune", key: "tSEARCH"},
                    {way: "name", glyph: "search", key: "tNAME"},
                    {way: "table", glyph: "table_chart", key: "tTABLE"}
                ]
                Button {
                    id: wayButton
                    objectName: "addPlantsWay_" + modelData.way
                    onClicked: dialog.choose(modelData.way)
                    contentItem: RowLayout {
                        spacing: 6
                        Label {
                            text: modelData.glyph
                            font.family: "Material Icons"
                            font.pixelSize: 20
                            color: wayButton.Material.foreground
                        }
                        Label {
                            text: qsTr(modelData.key)
                            font.capitalization: Font.MixedCase
                            color: wayButton.Material.foreground
                        }
                    }
                }
            }
        }
    }
}
