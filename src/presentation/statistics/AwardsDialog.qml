// All sixteen awards of a garden in a three-column grid, earned ones in colour.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Dialog {
    id: dialog

    property var statuses: []

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(640, parent ? parent.height - 32 : 640)
    title: qsTr("tYOUR_AWARDS")
    footer: DialogButtonBox {
        Button {
            text: qsTr("tCLOSE")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    contentItem: GridView {
        objectName: "awardGrid"
        clip: true
        cellWidth: width / 3
        cellHeight: 130
        model: dialog.statuses
        delegate: Column {
            width: GridView.view.cellWidth
            opacity: modelData.achieved ? 1.0 : 0.35
            SafeAssetImage {
                objectName: "awardPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                fit: Image.PreserveAspectFit
                path: modelData.achieved ? modelData.icon : "assets/awards/not_yet.png"
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr(modelData.titleKey)
                font.pixelSize: 12
                font.bold: modelData.achieved
            }
        }
    }
}
