// A plant's name along the bottom of a picture: white (pale green for evergreens),
// underlined for hedge plants, outlined in black, shrunk to one line, on a dark band.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: band
    property string name
    property bool evergreen: false
    property bool hedge: false
    property int minimumSize: 8
    property int maximumSize: 14
    height: label.implicitHeight + 4
    radius: 16
    color: Qt.rgba(0, 0, 0, 0.6)
    Text {
        id: label
        objectName: "plantNameLabel"
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        text: band.name
        color: band.evergreen ? "#c4fcc7" : "white"
        font.underline: band.hedge
        font.bold: true
        font.pixelSize: band.maximumSize
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: band.minimumSize
        elide: Text.ElideRight
        style: Text.Outline
        styleColor: "black"
    }
}
