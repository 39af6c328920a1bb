// The user's role as a rounded pill in the role's colour.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: pill
    objectName: "profileRolePill"

    property string label
    property color tint: "grey"

    implicitWidth: text.implicitWidth + 28
    implicitHeight: text.implicitHeight + 10
    radius: 20
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
    border.width: 1.5
    border.color: tint

    Label {
        id: text
        objectName: "profileRoleLabel"
        anchors.centerIn: parent
        text: pill.label
        color: pill.tint
        font.bold: true
        font.pixelSize: 14
        font.letterSpacing: 0.3
    }
}
