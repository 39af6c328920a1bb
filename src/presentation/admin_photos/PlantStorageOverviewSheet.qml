// Which pictures of one plant the bucket "plant-images" holds, one expandable entry per
// category folder with its count and thumbnails.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.AdminPhotos

Popup {
    id: sheet
    objectName: "plantStorageOverviewSheet"

    property var plantId: 0
    property string nameLatin

    parent: Overlay.overlay
    modal: true
    width: parent ? Math.min(parent.width, 640) : 640
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : 600)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 16
    topPadding: 8
    background: Rectangle { color: sheet.Material.background; radius: 16 }

    PlantStorageOverviewModel {
        id: overview
        plantId: Number(sheet.plantId) || 0
    }
    onOpened: overview.load()

    contentItem: ColumnLayout {
        spacing: 8
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 4
            radius: 2
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: "Storage-Inhalt"; font.pixelSize: 22 }
                Label {
                    objectName: "storageOverviewPath"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: "grey"
                    text: (sheet.nameLatin !== "" ? sheet.nameLatin : "Pflanze") + " · plant-images/" + sheet.plantId + "/"
                }
            }
            ToolButton {
                objectName: "storageOverviewRefresh"
                enabled: !overview.loading
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                text: "refresh"
                ToolTip.visible: hovered
                ToolTip.text: "Aktualisieren"
                onClicked: overview.load()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: overview.loading || overview.error !== "" || overview.empty
                            ? 120 : Math.min(folderList.contentHeight + summary.height + 8, 900)
            BusyIndicator { anchors.centerIn: parent; visible: overview.loading; running: visible }
            Label {
                objectName: "storageOverviewMessage"
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: !overview.loading && (overview.error !== "" || overview.empty)
                text: overview.error !== "" ? "Fehler beim Laden:\n" + overview.error
                                            : "Keine Bilder im Storage für diese Pflanze."
            }
            Label {
                id: summary
                objectName: "storageOverviewSummary"
                visible: !overview.loading && overview.error === "" && !overview.empty
                color: sheet.Material.primary
                font.bold: true
                text: overview.summary
            }
            ListView {
                id: folderList
                objectName: "storageOverviewFolders"
                visible: summary.visible
                anchors.fill: parent
                anchors.topMargin: summary.height + 8
                clip: true
                model: overview.folders
                delegate: Column {
                    id: entry
                    required property var modelData
                    property bool expanded: false
                    width: ListView.view.width
                    ItemDelegate {
                        objectName: "storageFolder_" + entry.modelData.name
                        width: parent.width
                        onClicked: entry.expanded = !entry.expanded
                        contentItem: RowLayout {
                            spacing: 12
                            Label { font.family: "Material Icons"; font.pixelSize: 22; text: "folder" }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label { text: entry.modelData.label; font.pixelSize: 15 }
                                Label { text: entry.modelData.name; font.pixelSize: 12; color: "grey" }
                            }
                            Rectangle {
                                objectName: "storageFolderCount_" + entry.modelData.name
                                readonly property bool filled: entry.modelData.count > 0
                                implicitWidth: Math.max(28, countLabel.implicitWidth + 16)
                                implicitHeight: 24
                                radius: 12
                                color: filled ? Qt.lighter(sheet.Material.primary, 2.2) : Qt.rgba(0, 0, 0, 0.08)
                                Label {
                                    id: countLabel
                                    anchors.centerIn: parent
                                    text: entry.modelData.count
                                }
                            }
                            Label { font.family: "Material Icons"; text: entry.expanded ? "expand_less" : "expand_more" }
                        }
                    }
                    Label {
                        visible: entry.expanded && entry.modelData.count === 0
                        leftPadding: 16
                        bottomPadding: 8
                        color: "grey"
                        text: "— leer —"
                    }
                    ListView {
                        visible: entry.expanded && entry.modelData.count > 0
                        width: parent.width
                        height: visible ? 88 : 0
                        orientation: ListView.Horizontal
                        spacing: 6
                        clip: true
                        model: entry.modelData.thumbnails
                        delegate: Rectangle {
                            required property string modelData
                            width: 88
                            height: 88
                            radius: 8
                            clip: true
                            color: Qt.rgba(0, 0, 0, 0.08)
                            Image {
                                id: thumbnail
                                anchors.fill: parent
                                source: parent.modelData
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            Label {
                                anchors.centerIn: parent
                                visible: thumbnail.status === Image.Error || parent.modelData === ""
                                font.family: "Material Icons"
                                font.pixelSize: 28
                                color: "grey"
                                text: "broken_image"
                            }
                        }
                    }
                }
            }
        }
    }
}
