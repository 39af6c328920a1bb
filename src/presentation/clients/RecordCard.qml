// One record of a list: a leading item, a title, a subtitle only when there is one and
// a bin that asks before the record goes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Pane {
    id: card
    property string title
    property string subtitle
    property alias leading: leadingHolder.data
    signal deleteRequested()

    padding: 12
    Material.elevation: 1
    background: Rectangle {
        radius: 12
        color: card.Material.dialogColor
        border.color: Qt.rgba(0, 0, 0, 0.1)
    }
    RowLayout {
        width: parent.width
        spacing: 16
        Item {
            id: leadingHolder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "recordTitle"
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "recordSubtitle"
                Layout.fillWidth: true
                visible: card.subtitle !== ""
                text: card.subtitle
                font.pixelSize: 14
                opacity: 0.75
                wrapMode: Text.Wrap
            }
        }
        ToolButton {
            objectName: "recordDelete"
            text: "delete_outline"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            ToolTip.text: qsTr("tDELETE")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: card.deleteRequested()
        }
    }
}
