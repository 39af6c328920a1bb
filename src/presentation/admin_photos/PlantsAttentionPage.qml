// The catalogue plants whose basic values are missing, each opening the plant editor.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.PlantEditors
import Hortana.AdminPhotos

Page {
    id: page
    objectName: "plantsAttentionPage"

    readonly property alias attention: attentionModel

    function reload() { attentionModel.load(I18n.locale) }

    PlantsAttentionModel {
        id: attentionModel
        Component.onCompleted: page.reload()
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "plantsAttentionBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "plantsAttentionTitle"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 20
            text: attentionModel.loading || attentionModel.error !== ""
                  ? "Pflanzen mit Handlungsbedarf" : "Handlungsbedarf (" + attentionModel.plants.length + ")"
        }
        ToolButton {
            objectName: "plantsAttentionRefresh"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            text: "refresh"
            onClicked: page.reload()
        }
    }

    Label {
        objectName: "plantsAttentionMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: attentionModel.error !== "" || (!attentionModel.loading && attentionModel.plants.length === 0)
        text: attentionModel.error !== "" ? "Fehler beim Laden:\n" + attentionModel.error
                                          : "Keine Pflanzen mit Handlungsbedarf 🎉"
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: attentionModel.loading && attentionModel.error === ""
        running: visible
    }
    ListView {
        objectName: "plantsAttentionList"
        anchors.fill: parent
        visible: !attentionModel.loading && attentionModel.error === ""
        clip: true
        model: attentionModel.plants
        delegate: ItemDelegate {
            id: row
            required property var modelData
            objectName: "plantsAttentionRow_" + modelData.id
            width: ListView.view.width
            onClicked: PlantEditorFlows.openEditPage(row.modelData.plant, null, saved => {
                if (saved)
                    page.reload()
            })
            contentItem: Row {
                spacing: 12
                Column {
                    width: row.availableWidth - 36
                    Label {
                        width: parent.width
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        text: row.modelData.title
                    }
                    Label {
                        objectName: "plantsAttentionSubtitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: "grey"
                        text: row.modelData.subtitle
                    }
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    text: "edit"
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(0, 0, 0, 0.12)
            }
        }
    }
}
