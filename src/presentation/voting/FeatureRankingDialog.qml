// The ranking of the features by all users' points, best first, as it was read.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "featureRankingDialog"

    // [{position, title, points}]
    property var rows: []

    anchors.centerIn: parent
    width: Math.min(460, parent.width - 32)
    height: Math.min(list.contentHeight + 150, parent.height - 64)
    modal: true
    title: qsTr("tFeatureRanking")

    Label {
        objectName: "featureRankingEmpty"
        anchors.centerIn: parent
        visible: dialog.rows.length === 0
        text: "Noch keine Stimmen"
    }
    ListView {
        id: list
        objectName: "featureRankingList"
        anchors.fill: parent
        clip: true
        visible: dialog.rows.length > 0
        model: dialog.rows
        spacing: 6
        delegate: Row {
            objectName: "featureRankingRow"
            width: ListView.view.width
            height: 44
            spacing: 12
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 16
                color: dialog.Material.primary
                Label {
                    anchors.centerIn: parent
                    text: modelData.position
                    color: "white"
                    font.bold: true
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44
                Label {
                    objectName: "featureRankingTitle"
                    width: parent.width
                    text: modelData.title
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "featureRankingPoints"
                    text: qsTr("tPoints") + ": " + modelData.points
                    font.pixelSize: 12
                    color: "#757575"
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "featureRankingClose"
            flat: true
            text: qsTr("tCLOSE")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
