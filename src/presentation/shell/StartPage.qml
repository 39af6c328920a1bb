// The first page shown while the app has nothing else to show; it stands
// in for the splash page as the first route.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

Page {
    objectName: "startPage"

    // Set when the page shows as a route.
    property string routeName
    property var routeArgs: ({})
    property string routePath

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Label {
            objectName: "startPageTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tAPP_NAME")
            font.pixelSize: 48
            font.weight: Font.Light
            color: Material.primary
        }
        Label {
            objectName: "startPageTagline"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tAPP_TAGLINE")
            font.pixelSize: 18
            opacity: 0.7
        }
    }
}
