// The splash look: the garden at dusk with the logo, a progress indicator and
// the status line. The splash page shows it while it decides where the launch
// goes, and the window shows it while the app is still starting, so a launch
// looks the same from its first frame to its first page.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Rectangle {
    id: backdrop
    objectName: "splashBackdrop"

    // The sky's colour at the top of the picture, under it while it is read.
    color: "#1b5e20"

    SafeAssetImage {
        objectName: "splashBackground"
        anchors.fill: parent
        path: "assets/logos/PremiumBackground.webp"
        fit: Image.PreserveAspectCrop
        immediate: true
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        SafeAssetImage {
            objectName: "splashLogo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 250
            Layout.preferredWidth: 250
            path: "assets/logos/App_logo2.png"
            fit: Image.PreserveAspectFit
            immediate: true
        }
        Item { Layout.preferredHeight: 32 }
        BusyIndicator {
            objectName: "splashProgress"
            Layout.alignment: Qt.AlignHCenter
            running: true
            Material.accent: "white"
        }
        Item { Layout.preferredHeight: 16 }
        Label {
            objectName: "splashStatus"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tCheckingConnection")
            color: "white"
            font.pixelSize: 16
            style: Text.Raised
            styleColor: "#80000000"
        }
    }
}
