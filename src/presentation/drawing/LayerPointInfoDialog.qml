// Where a point of the edited layer lies: its coordinates and the ground elevation,
// shown once the elevation lookup has answered (a spinner until then).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.MapLayers
import Hortana.Drawing

Dialog {
    id: dialog
    objectName: "layerPointInfoDialog"

    // {color, typeName, latitude, longitude, title}
    property var info: ({})
    readonly property var kind: LayerTypes.of(info.typeName !== undefined ? info.typeName : "")
    readonly property bool loading: pointInfo.busy

    modal: true
    anchors.centerIn: parent
    width: loading ? implicitWidth : Math.min(360, parent ? parent.width - 32 : 360)
    closePolicy: loading ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    LayerPointInfo {
        id: pointInfo
    }
    Component.onCompleted: pointInfo.lookup(info.latitude, info.longitude)

    header: RowLayout {
        visible: !dialog.loading
        spacing: 8
        Item { implicitWidth: 16 }
        Text {
            objectName: "pointInfoIcon"
            Layout.topMargin: 20
            text: dialog.kind.icon
            font.family: "Material Icons"
            font.pixelSize: 24
            color: dialog.info.color !== undefined ? dialog.info.color : dialog.kind.color
        }
        Label {
            objectName: "pointInfoTitle"
            Layout.topMargin: 20
            Layout.fillWidth: true
            text: dialog.info.title !== undefined ? dialog.info.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        Item { implicitWidth: 16 }
    }

    contentItem: Item {
        implicitWidth: dialog.loading ? busy.implicitWidth : content.implicitWidth
        implicitHeight: dialog.loading ? busy.implicitHeight : content.implicitHeight

        BusyIndicator {
            id: busy
            objectName: "pointInfoBusy"
            anchors.centerIn: parent
            visible: dialog.loading
            running: visible
        }
        ColumnLayout {
            id: content
            visible: !dialog.loading
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
            Label {
                objectName: "pointInfoType"
                text: dialog.kind.title
                textFormat: Text.PlainText
            }
            Item { implicitHeight: 8 }
            Label {
                objectName: "pointInfoLatitude"
                text: pointInfo.latitudeText
            }
            Item { implicitHeight: 4 }
            Label {
                objectName: "pointInfoLongitude"
                text: pointInfo.longitudeText
            }
            Item { implicitHeight: 8 }
            Row {
                Label {
                    text: qsTr("tELEVATION") + ": "
                }
                Label {
                    objectName: "pointInfoElevation"
                    text: pointInfo.hasElevation ? pointInfo.elevationText : qsTr("tNO_DATA")
                    color: pointInfo.hasElevation ? "black" : "#757575"
                }
            }
        }
    }

    footer: DialogButtonBox {
        visible: !dialog.loading
        Button {
            objectName: "pointInfoClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
    }
}
