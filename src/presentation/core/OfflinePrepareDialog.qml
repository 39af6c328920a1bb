// Prepares a garden for offline use: fetches the garden's note photos that are
// not on this device yet, with progress, a result line and cancel.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: root

    // The garden's id as decimal text.
    property string gardenId

    readonly property string phase: model.checking ? "checking"
                                  : model.finished ? "finished"
                                  : model.hasProgress ? "running"
                                  : model.pendingCount === 0 && !model.started ? "nothing" : "ready"

    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    OfflinePrepareModel {
        id: model
        gardenId: root.gardenId
    }

    onOpened: model.open()
    // Closing in any way ends listening and cancels the run.
    onClosed: model.close()

    header: RowLayout {
        spacing: 12
        Label {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            font.family: "Material Icons"
            font.pixelSize: 32
            text: "cloud_download"
        }
        Label {
            objectName: "offlineTitle"
            Layout.topMargin: 20
            Layout.fillWidth: true
            text: qsTr("tPREPARE_OFFLINE_TITLE")
            font.pixelSize: 20
            wrapMode: Text.WordWrap
        }
    }

    contentItem: ColumnLayout {
        width: Math.min(360, implicitWidth)
        spacing: 12

        BusyIndicator {
            objectName: "offlineChecking"
            visible: root.phase === "checking"
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }

        RowLayout {
            visible: root.phase === "nothing"
            spacing: 8
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                color: Material.color(Material.Green)
                text: "check_circle_outline"
            }
            Label {
                objectName: "offlineNothing"
                Layout.maximumWidth: 330
                wrapMode: Text.WordWrap
                text: qsTr("tPREPARE_OFFLINE_NOTHING")
            }
        }

        Label {
            objectName: "offlineBody"
            visible: root.phase === "ready"
            Layout.maximumWidth: 360
            wrapMode: Text.WordWrap
            text: qsTr("tPREPARE_OFFLINE_BODY")
        }

        ProgressBar {
            objectName: "offlineProgressBar"
            visible: root.phase === "running" || root.phase === "finished"
            Layout.fillWidth: true
            Layout.preferredWidth: 320
            value: model.fraction
        }

        Label {
            objectName: "offlineProgress"
            visible: root.phase === "ready" || root.phase === "running" || root.phase === "finished"
            Layout.maximumWidth: 360
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            opacity: root.phase === "ready" ? 0.6 : 1
            text: root.phase === "ready"
                  ? I18n.format(qsTr("tPREPARE_OFFLINE_PROGRESS"), {done: "0", total: String(model.pendingCount), size: "0 B"})
                  : I18n.format(qsTr("tPREPARE_OFFLINE_PROGRESS"), {done: String(model.done), total: String(model.total), size: model.size})
        }

        Label {
            objectName: "offlineResult"
            visible: root.phase === "finished"
            readonly property bool partial: model.failed > 0
            Layout.maximumWidth: 360
            wrapMode: Text.WordWrap
            font.weight: Font.Medium
            color: partial ? Material.color(Material.Orange) : Material.color(Material.Green)
            text: partial
                  ? I18n.format(qsTr("tPREPARE_OFFLINE_PARTIAL"), {done: String(model.done), failed: String(model.failed), size: model.size})
                  : I18n.format(qsTr("tPREPARE_OFFLINE_DONE"), {done: String(model.done), size: model.size})
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "offlineCancel"
            visible: root.phase === "checking" || root.phase === "ready" || root.phase === "running"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: root.close()
        }
        Button {
            objectName: "offlineStart"
            visible: root.phase === "ready"
            enabled: !model.started
            highlighted: true
            icon.name: "download"
            text: qsTr("tSTART")
            onClicked: model.start()
        }
        Button {
            objectName: "offlineDone"
            visible: root.phase === "nothing" || root.phase === "finished"
            highlighted: true
            text: qsTr("tDONE")
            onClicked: root.close()
        }
    }
}
