// The garden a note belongs to: chosen once from the user's gardens while the note has
// none, then shown as fixed text with its garden plant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Notes

Item {
    id: selector
    objectName: "gardenSelector"

    property NoteEditPageModel model: null
    readonly property var row: model ? model.gardenRow : ({kind: "waiting"})
    readonly property string kind: row.kind || "waiting"

    implicitHeight: Math.max(48, content.implicitHeight)

    ColumnLayout {
        id: content
        width: parent.width

        BusyIndicator {
            objectName: "gardenSelectorLoading"
            visible: selector.kind === "loading"
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "gardenSelectorNone"
            visible: selector.kind === "none"
            text: qsTr("tNO_GARDENS_AVAILABLE")
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "gardenSelectorFailure"
            visible: selector.kind === "failure"
            text: selector.row.text || ""
            color: Material.color(Material.Red)
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            visible: selector.kind === "choose" || selector.kind === "waiting"
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: selector.kind === "waiting" ? qsTr("tLOADING_GARDENS") : qsTr("tSELECT_GARDEN_OPTIONAL")
                font.pixelSize: 12
                opacity: 0.7
            }
            ComboBox {
                objectName: "gardenSelectorDropdown"
                Layout.fillWidth: true
                enabled: selector.kind === "choose" && !(selector.model && selector.model.busy)
                textRole: "name"
                model: selector.kind === "choose"
                       ? [{id: "", name: qsTr("tINDEPENDENT_OF_GARDEN")}].concat(selector.row.gardens)
                       : [{id: "", name: "Loading..."}]
                currentIndex: 0
                onActivated: index => selector.model.chooseGarden(model[index].id)
            }
        }
        Rectangle {
            visible: selector.kind === "linked"
            Layout.fillWidth: true
            implicitHeight: linked.implicitHeight + 24
            radius: 8
            color: "transparent"
            border.color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.25)
            RowLayout {
                id: linked
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Label {
                    text: "yard"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: selector.Material.primary
                }
                Label {
                    objectName: "gardenSelectorLinked"
                    Layout.fillWidth: true
                    text: selector.row.text || ""
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
