// A plant property's pictogram with its value printed over it, scaled from a
// reference size; an empty picture path takes no space.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root

    property string picture
    // A text, or an item to show in its place (then the text is ignored).
    property string rating
    property Item ratingItem: null
    property string tooltipKey
    property real size: 400
    property int iconFactor: 1
    // The value under the pictogram instead of over it: for a value wider than its picture
    // (a weight with its unit), which printed across the picture hides both.
    property bool ratingBelow: false

    readonly property bool shown: picture.trim() !== ""
    visible: shown
    // As wide as the value at its smallest size where that runs wider than the picture
    // ("0.0 MWh"), so values in a row never run into each other; at most twice the picture,
    // beyond which a value is cut.
    implicitWidth: shown ? Math.max(size * 0.13, Math.min(2 * size * 0.13,
                                                          ratingText.visible ? smallestRating.advanceWidth + 4 : 0)) : 0
    implicitHeight: !shown ? 0 : ratingBelow ? icon.height + (ratingText.visible ? ratingText.implicitHeight : 0)
                                             : Math.max(icon.height, ratingText.implicitHeight)

    SafeAssetImage {
        id: icon
        objectName: "ratingPictogram"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.ratingBelow ? 0 : (root.height - height) / 2
        // A box the caller gives it (a card's corner badge) bounds it.
        width: Math.min(root.iconFactor * root.size * 0.13, root.width > 0 ? root.width : Infinity)
        height: width
        path: root.picture
        fit: Image.PreserveAspectFit
    }
    // Only a pictogram with a tooltip watches the pointer (a card's rating leaves that to the
    // card), through a handler made with its first tooltip key.
    property QtObject hoverTip: null
    function tooltipText() {
        return root.tooltipKey !== "" ? I18n.t(root.tooltipKey) : ""
    }
    onTooltipKeyChanged: hoverTip = HoverToolTips.attach(icon, hoverTip, root.tooltipText, 0)
    Component.onCompleted: if (tooltipKey !== "") hoverTip = HoverToolTips.attach(icon, hoverTip, root.tooltipText, 0)

    // White bold digits outlined in black, on one line, shrinking to 12 points at the least.
    Text {
        id: ratingText
        objectName: "ratingText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.ratingBelow ? icon.height : (root.height - height) / 2
        visible: root.ratingItem === null && root.rating !== ""
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.rating
        color: "white"
        font.bold: true
        font.pointSize: Math.max(12, root.size * 0.07)
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 12
        wrapMode: Text.NoWrap
        style: Text.Outline
        styleColor: "black"
    }

    TextMetrics {
        id: smallestRating
        text: root.rating
        font.bold: true
        font.pointSize: ratingText.minimumPointSize
        font.family: ratingText.font.family
    }

    // The item in place of the text shows over the picture, made ours as it is given: a Binding
    // element for it cost every pictogram an object and its bindings, and few have one.
    onRatingItemChanged: if (ratingItem) ratingItem.parent = root
}
