// The flag of a country by its ISO 3166 two-letter code, with rounded
// corners; a neutral box for a code without a flag.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: flag
    objectName: "countryFlag"

    property string code
    property real radius: 2
    readonly property url source: { CountryCatalog.revision; return CountryCatalog.flagSource(code) }

    implicitWidth: 26
    implicitHeight: 16

    Rectangle {
        objectName: "countryFlagBox"
        anchors.fill: parent
        radius: flag.radius
        color: "#e0e0e0"
        visible: picture.status !== Image.Ready
    }
    Image {
        id: picture
        objectName: "countryFlagPicture"
        anchors.fill: parent
        source: flag.source
        sourceSize.width: Math.max(1, Math.round(flag.width * 2))
        sourceSize.height: Math.max(1, Math.round(flag.height * 2))
        fillMode: Image.Stretch
        smooth: true
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        visible: picture.status === Image.Ready
        maskSource: Rectangle { width: flag.width; height: flag.height; radius: flag.radius }
    }
}
