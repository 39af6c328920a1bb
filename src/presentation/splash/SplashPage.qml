// The first page of every launch: a logo over the garden backdrop while the
// start sequence decides where the launch goes. It has no controls.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Splash

Page {
    id: page
    objectName: "splashPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    SafeAssetImage {
        objectName: "splashBackground"
        anchors.fill: parent
        path: "assets/logos/PremiumBackground.webp"
        fit: Image.PreserveAspectCrop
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

    SplashFlow {
        id: flow
        objectName: "splashFlow"
    }

    Component.onCompleted: flow.start()
}
