// Records a care event of a garden plant for now with one tap: pick a group (blossom,
// fruit, plant care) by its picture, then one of its events.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant

Column {
    id: setup
    objectName: "gardenPlantEventSetup"

    property var gardenPlantId: 0
    property int iconSize: 32
    property string selectedGroup
    readonly property var groups: events.groups()
    readonly property var selectedTypes: {
        for (let i = 0; i < groups.length; ++i) {
            if (groups[i].group === selectedGroup)
                return groups[i].types
        }
        return []
    }
    readonly property alias events: events

    width: parent ? parent.width : 300
    spacing: iconSize / 5

    GardenPlantEventsModel {
        id: events
        gardenPlantId: setup.gardenPlantId
        onSaved: type => {
            SnackBars.show(I18n.format(qsTr("tEventSaved"), {}, [qsTr(events.labelOf(type))]))
            setup.selectedGroup = ""
        }
        onFailed: type => {
            SnackBars.show(qsTr("tEVENT_SAVE_FAILED"), "error")
            setup.selectedGroup = ""
        }
    }

    Label {
        text: setup.iconSize >= 60 ? qsTr("tSetPlantEvents") : qsTr("tSET_CURRENT_EVENT")
        font.pixelSize: setup.iconSize >= 60 ? 16 : 14
        font.weight: Font.Medium
    }
    RowLayout {
        width: setup.width
        Repeater {
            model: setup.groups // fixed for the layout's life
            Item {
                Layout.fillWidth: true
                implicitHeight: setup.iconSize
                Rectangle {
                    anchors.centerIn: parent
                    width: setup.iconSize + 8
                    height: setup.iconSize + 8
                    radius: width / 2
                    color: setup.selectedGroup === modelData.group
                           ? Qt.rgba(setup.Material.primary.r, setup.Material.primary.g, setup.Material.primary.b, 0.2)
                           : "transparent"
                }
                SafeAssetImage {
                    objectName: "eventGroup_" + modelData.group
                    anchors.centerIn: parent
                    width: setup.iconSize
                    height: setup.iconSize
                    path: modelData.picture
                    fit: Image.PreserveAspectFit
                    TapHandler {
                        onTapped: setup.selectedGroup = setup.selectedGroup === modelData.group ? "" : modelData.group
                    }
                }
            }
        }
    }
    Flow {
        objectName: "eventTypeButtons"
        width: setup.width
        visible: setup.selectedTypes.length > 0
        spacing: 12
        Repeater {
            model: setup.selectedTypes
            Button {
                objectName: "eventType_" + modelData.type
                text: qsTr(modelData.label)
                enabled: !events.busy
                highlighted: true
                onClicked: events.record(modelData.type)
            }
        }
    }
}
