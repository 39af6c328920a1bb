// The page shown when the home page meets a garden state it cannot show: a
// connection check first, after 2 seconds the way out (restart or exit).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: view
    objectName: "errorFallbackView"
    property bool showError: false
    // Run by the restart button (the UI root rebuild); quits by default.
    signal restartRequested()

    Timer {
        objectName: "errorFallbackTimer"
        interval: 2000
        running: true
        onTriggered: view.showError = true
    }

    Rectangle {
        anchors.fill: parent
        color: "#2e4a2e"
    }
    Image {
        anchors.fill: parent
        source: ImageSources.resolve("assets/logos/PremiumBackground.webp")
        fillMode: Image.PreserveAspectCrop
        visible: status === Image.Ready
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 200
            fillMode: Image.PreserveAspectFit
            source: ImageSources.resolve("assets/logos/App_logo2.png")
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: true
            opacity: 0.9
            Material.accent: "white"
        }
        Label {
            objectName: "errorFallbackChecking"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tCheckingConnection")
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        ColumnLayout {
            objectName: "errorFallbackError"
            visible: view.showError
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Label {
                Layout.alignment: Qt.AlignHCenter
                font.family: "Material Icons"
                font.pixelSize: 64
                color: view.Material.primary
                text: "construction"
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("tSomethingWentWrong")
                font.pixelSize: 24
                color: "white"
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("tNoDataLoaded")
                color: Qt.rgba(1, 1, 1, 0.7)
                horizontalAlignment: Text.AlignHCenter
            }
            Button {
                objectName: "errorFallbackRestart"
                Layout.alignment: Qt.AlignHCenter
                text: "\u21bb " + qsTr("tRestartApp")
                onClicked: view.restartRequested()
            }
            Button {
                objectName: "errorFallbackExit"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: "\u2715 " + qsTr("tExitApp")
                onClicked: Qt.quit()
            }
        }
    }
}
