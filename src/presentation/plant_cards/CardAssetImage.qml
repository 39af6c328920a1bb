// A card's picture from the app's assets: an empty or missing picture takes no room
// (a card never shows a no-image box). A tooltip on hover.
import QtQuick
import Hortana.Core
import Hortana.PlantCards

Image {
    id: root
    objectName: "cardAssetImage"

    // An "assets/..." path.
    property string path
    property string tooltip

    // A path whose asset the app lacks (a coded value outside the tables) shows nothing.
    readonly property bool exists: CardSlots.assetExists(path)
    readonly property bool present: exists && status !== Image.Error
    source: exists ? "qrc:/" + path.trim() : ""
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    sourceSize.width: width > 0 ? Math.min(1024, Math.round(width * 2)) : undefined
    visible: present

    // Made with the first tooltip text and attached on the first hover; a picture without one
    // (most of a card's, whose element shows its own) has no handler. Hidden, a missing picture
    // is never hovered.
    property QtObject hoverTip: null
    onTooltipChanged: hoverTip = HoverToolTips.attach(root, hoverTip, () => root.tooltip)
    Component.onCompleted: if (tooltip !== "") hoverTip = HoverToolTips.attach(root, hoverTip, () => root.tooltip)
}
