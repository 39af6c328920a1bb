// A user's stored fields as plain lines, loaded by id: a spinner while they load, "User not
// found" when there is no such user.
import QtQuick
import QtQuick.Controls
import Hortana.Profile

Item {
    id: view
    objectName: "userInformationView"

    property alias userId: information.userId

    implicitHeight: information.state === "loaded" ? lines.implicitHeight + 16 : 48

    UserInformationText { id: information }

    BusyIndicator {
        anchors.centerIn: parent
        visible: information.state === "loading"
        running: visible
    }
    Label {
        objectName: "userInformationMissing"
        anchors.centerIn: parent
        visible: information.state === "missing"
        text: "User not found"
    }
    Label {
        id: lines
        objectName: "userInformationLines"
        x: 8
        y: 8
        width: view.width - 16
        visible: information.state === "loaded"
        text: information.lines.join("\n")
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        font.pixelSize: 12
    }
}
