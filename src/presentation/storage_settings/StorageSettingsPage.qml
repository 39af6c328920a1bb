// The local storage the offline features use: the note photos kept on this device and the
// changes made offline that still wait for the cloud, each with a way to free it. Pulled
// down, or by its refresh button, the page reads the photos' figures again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.StorageSettings

Page {
    id: page
    objectName: "storageSettingsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    StorageSettingsModel {
        id: storage
        onPhotoCacheCleared: function(bytesFreed, kept) {
            let text = I18n.format(qsTr("tCLEAR_PHOTO_CACHE_DONE"), {size: storage.formatBytes(bytesFreed)})
            if (kept > 0)
                text += ". " + I18n.format(qsTr("tPHOTO_CACHE_KEPT"), {count: String(kept)})
            SnackBars.show(text)
        }
        onOutboxCleared: SnackBars.show(qsTr("tCLEAR_OUTBOX_DONE"))
    }

    header: ToolBar {
        id: bar
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "storageBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: Destinations.back()
            }
            Label {
                objectName: "storageTitle"
                Layout.fillWidth: true
                text: qsTr("tSTORAGE_SETTINGS")
                font.pixelSize: 20
                elide: Text.ElideRight
                color: bar.Material.foreground
            }
            ToolButton {
                objectName: "storageRefresh"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "refresh"
                onClicked: storage.refresh()
            }
        }
    }

    component Card: Pane {
        Layout.fillWidth: true
        Material.elevation: 1
        padding: 16
        background: Rectangle {
            radius: 12
            color: page.Material.dialogColor
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }
    }
    component CardTitle: RowLayout {
        property string glyph
        property string text
        spacing: 8
        Label {
            font.family: "Material Icons"
            font.pixelSize: 24
            color: page.Material.primary
            text: parent.glyph
        }
        Label {
            Layout.fillWidth: true
            font.pixelSize: 16
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            text: parent.text
        }
    }
    component ClearButton: Button {
        Layout.alignment: Qt.AlignRight
        flat: true
        Material.foreground: page.Material.primary
        font.capitalization: Font.MixedCase
        icon.source: ""
        contentItem: RowLayout {
            spacing: 6
            Label { font.family: "Material Icons"; font.pixelSize: 18; text: "delete"; color: parent.parent.enabled ? page.Material.primary : Qt.rgba(0, 0, 0, 0.38) }
            Label { text: parent.parent.text; color: parent.parent.enabled ? page.Material.primary : Qt.rgba(0, 0, 0, 0.38) }
        }
        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: "transparent"
            border.color: parent.enabled ? Qt.rgba(0, 0, 0, 0.24) : Qt.rgba(0, 0, 0, 0.12)
        }
    }

    Flickable {
        id: list
        objectName: "storageList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // Pulled down past the top and let go: the figures are read again.
        onDragEnded: if (contentY < -64) storage.refresh()

        BusyIndicator {
            objectName: "storagePullIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -list.contentY - height - 8
            visible: list.contentY < -16
            running: visible
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: list.width - 32
            spacing: 0

            Label {
                objectName: "storageIntro"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 14
                opacity: 0.7
                text: qsTr("tSTORAGE_INTRO")
            }
            Card {
                objectName: "photoCacheCard"
                Layout.topMargin: 16
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    CardTitle { glyph: "photo_library"; text: qsTr("tPHOTO_CACHE") }
                    ProgressBar {
                        objectName: "photoCacheLoading"
                        Layout.fillWidth: true
                        visible: storage.loading
                        indeterminate: true
                    }
                    Label {
                        objectName: "photoCacheStats"
                        Layout.fillWidth: true
                        visible: !storage.loading
                        font.pixelSize: 22
                        wrapMode: Text.Wrap
                        text: I18n.format(qsTr("tPHOTO_CACHE_STATS"),
                                          {count: String(storage.fileCount), size: storage.formatBytes(storage.totalBytes)})
                    }
                    Label {
                        Layout.fillWidth: true
                        font.pixelSize: 12
                        opacity: 0.6
                        wrapMode: Text.Wrap
                        text: qsTr("tPHOTO_CACHE_DESC")
                    }
                    ClearButton {
                        objectName: "clearPhotoCache"
                        text: qsTr("tCLEAR_PHOTO_CACHE")
                        enabled: storage.fileCount > 0
                        onClicked: Dialogs.open(confirmComponent, page, {
                            titleKey: "tCLEAR_PHOTO_CACHE_TITLE", warningKey: "tCLEAR_PHOTO_CACHE_WARNING",
                            confirmAction: function() { storage.clearPhotoCache() }})
                    }
                }
            }
            Card {
                objectName: "outboxCard"
                Layout.topMargin: 12
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    CardTitle { glyph: "cloud_sync"; text: qsTr("tSYNC_QUEUE") }
                    Label {
                        objectName: "outboxCount"
                        Layout.fillWidth: true
                        font.pixelSize: 22
                        wrapMode: Text.Wrap
                        text: I18n.format(qsTr("tSYNC_QUEUE_COUNT"), {count: String(storage.pendingCount)})
                    }
                    Label {
                        Layout.fillWidth: true
                        font.pixelSize: 12
                        opacity: 0.6
                        wrapMode: Text.Wrap
                        text: qsTr("tSYNC_QUEUE_DESC")
                    }
                    ClearButton {
                        objectName: "clearOutbox"
                        text: qsTr("tCLEAR")
                        onClicked: Dialogs.open(confirmComponent, page, {
                            titleKey: "tCLEAR_OUTBOX_TITLE", warningKey: "tCLEAR_OUTBOX_WARNING",
                            confirmAction: function() { storage.clearOutbox() }})
                    }
                }
            }
        }
    }

    Component {
        id: confirmComponent
        StorageClearDialog {}
    }
}
