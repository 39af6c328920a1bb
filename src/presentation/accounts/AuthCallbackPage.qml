// The return address of a sign-in with an outside provider: takes the session
// from the callback address and goes on through the session check.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Accounts

Page {
    id: page
    objectName: "authCallbackPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    BusyIndicator {
        objectName: "authCallbackProgress"
        anchors.centerIn: parent
        running: true
    }

    AuthCallbackController {
        id: controller
        objectName: "authCallbackController"
    }

    Component.onCompleted: Qt.callLater(controller.start)
}
