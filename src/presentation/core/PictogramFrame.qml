// A 40 × 40 pictogram frame holding placed pictures (the root and pollination
// pictograms); pictures may reach outside the frame, which does not clip.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root

    // Maps with picture, fallback, tooltipKey, size (0: fill), top, right, bottom, opacity.
    property var pictures: []

    implicitWidth: 40
    implicitHeight: 40
    clip: false

    Repeater {
        model: root.pictures
        delegate: SafeAssetImage {
            required property var modelData
            objectName: "pictogramPicture"
            width: modelData.size > 0 ? modelData.size : root.width
            height: width
            x: modelData.size > 0 && modelData.right !== undefined ? root.width - width - modelData.right : 0
            y: modelData.size > 0 && modelData.top !== undefined ? modelData.top
               : modelData.size > 0 && modelData.bottom !== undefined ? root.height - height - modelData.bottom : 0
            opacity: modelData.opacity
            path: modelData.picture
            fallbackPath: modelData.fallback
            fit: Image.PreserveAspectFit
            HoverHandler { id: hover }
            ToolTip.visible: modelData.tooltipKey !== "" && hover.hovered
            ToolTip.text: modelData.tooltipKey !== "" ? I18n.t(modelData.tooltipKey) : ""
        }
    }
}
