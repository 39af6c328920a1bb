// One badge of the animal card or the product badges: a square picture (a vector picture
// showing the icon while it loads, a raster one fitted inside showing the icon when it fails,
// or the icon alone in black at 54 %) with its value centred over it in bold type and a hard
// black outline of four unblurred shadows.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantCards

Item {
    id: badge
    objectName: "animalCardBadge"

    property real size: 50
    // An asset path, "" for none, and a Material icon name, "" for a filled circle.
    property string picture
    property string icon
    property string value
    property real fontSize: size * 0.4
    property color valueColor: "white"
    property string tooltip

    readonly property bool vector: picture.endsWith(".svg")
    readonly property string address: picture !== "" ? ImageSources.resolve(picture) : ""
    // "picture" or "icon": what stands under the value now.
    readonly property string shows: address !== "" && image.status === Image.Ready ? "picture" : "icon"
    readonly property bool iconShown: address === "" || (vector ? image.status !== Image.Ready : image.status === Image.Error)

    width: size
    height: size

    Image {
        id: image
        objectName: "animalCardBadgePicture"
        anchors.fill: parent
        source: badge.address
        sourceSize.width: Math.ceil(badge.size * 2)
        sourceSize.height: Math.ceil(badge.size * 2)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: status === Image.Ready
    }
    Label {
        objectName: "animalCardBadgeIcon"
        anchors.centerIn: parent
        visible: badge.iconShown && (badge.address === "" || badge.icon !== "")
        text: badge.icon !== "" ? badge.icon : "circle"
        font.family: "Material Icons"
        font.pixelSize: badge.size
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    OutlinedText {
        objectName: "animalCardBadgeValue"
        anchors.centerIn: parent
        visible: badge.value !== ""
        text: badge.value
        color: badge.valueColor
        offset: 1.2
        font.bold: true
        font.pixelSize: Math.max(1, badge.fontSize)
    }
    HoverToolTip { text: badge.tooltip }
}
