// Every catalogue animal's card picture copied from its outside address into storage, one
// animal at a time.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.AdminPhotos

Page {
    id: page
    objectName: "animalPhotoFetchPage"

    readonly property alias fetch: fetchModel

    AnimalPhotoFetchModel {
        id: fetchModel
        objectName: "animalPhotoFetchModel"
        Component.onCompleted: load()
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "animalPhotoFetchBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Tierfotos in Storage holen"
            font.pixelSize: 20
        }
    }

    BusyIndicator { anchors.centerIn: parent; visible: !fetchModel.loaded; running: visible }
    ColumnLayout {
        anchors.fill: parent
        visible: fetchModel.loaded
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Label {
                objectName: "animalPhotoFetchProgress"
                Layout.fillWidth: true
                text: fetchModel.finished + " / " + fetchModel.animals.length
            }
            Button {
                objectName: "animalPhotoFetchAll"
                enabled: !fetchModel.running && fetchModel.animals.length > 0
                highlighted: true
                font.capitalization: Font.MixedCase
                text: fetchModel.running ? "…" : "☁ Alle holen"
                onClicked: fetchModel.runAll()
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: fetchModel.running
                    running: visible
                    implicitWidth: 24
                    implicitHeight: 24
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        ListView {
            objectName: "animalPhotoFetchList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: fetchModel.animals
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "animalPhotoRow_" + modelData.id
                width: ListView.view.width
                contentItem: RowLayout {
                    spacing: 12
                    Label {
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        readonly property var look: ({
                            done: ["check_circle", Material.color(Material.Green)],
                            skipped: ["remove_circle_outline", "grey"],
                            error: ["error", Material.color(Material.Red)],
                            running: ["download", Material.color(Material.Blue)],
                            pending: ["radio_button_unchecked", "grey"]
                        })[row.modelData.status] || ["radio_button_unchecked", "grey"]
                        text: look[0]
                        color: look[1]
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { Layout.fillWidth: true; elide: Text.ElideRight; text: row.modelData.name }
                        Label {
                            objectName: "animalPhotoMessage"
                            Layout.fillWidth: true
                            visible: text !== ""
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: "grey"
                            text: row.modelData.message || ""
                        }
                    }
                    ToolButton {
                        objectName: "animalPhotoRetry_" + row.modelData.id
                        visible: row.modelData.status === "done" || row.modelData.status === "error"
                        enabled: !fetchModel.running
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        text: "refresh"
                        onClicked: fetchModel.retry(row.modelData.id)
                    }
                }
            }
        }
    }
}
