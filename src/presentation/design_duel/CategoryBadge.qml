// A plant's layer letter on a brown square, in the large (28) or small (22) size.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: badge
    property string letter: "?"
    property bool small: false
    width: small ? 22 : 28
    height: width
    radius: small ? 4 : 6
    color: "#6B4A2B"
    Label {
        anchors.centerIn: parent
        color: "#FFD54F"
        font.bold: true
        font.pixelSize: badge.small ? 14 : 17
        lineHeight: 1.0
        text: badge.letter
    }
}
