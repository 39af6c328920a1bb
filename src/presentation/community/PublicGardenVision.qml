// A public garden's vision: its title, text and the link that shows or hides the radar
// chart of its nine weights; the popup and the full page show it alike.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Vision

Column {
    id: vision

    // The garden's values (CommunityGardenPopupModel.values).
    property var values: ({})
    // The prefix of the object names ("popup", "publicGarden").
    property string namePrefix
    property bool chartShown: false

    objectName: namePrefix + "Vision"
    spacing: 8

    Label {
        text: qsTr("tDD_PAGE_TITLE")
        font.pixelSize: 16
        font.weight: Font.Medium
        topPadding: 8
    }
    Label {
        objectName: vision.namePrefix + "VisionText"
        width: parent.width
        wrapMode: Text.Wrap
        text: vision.values.visionText || ""
    }
    Label {
        objectName: vision.namePrefix + "ChartLink"
        text: vision.chartShown ? qsTr("tHIDE_CHART") : qsTr("tSHOW_CHART")
        color: vision.Material.accent
        font.bold: true
        font.underline: true
        TapHandler { onTapped: vision.chartShown = !vision.chartShown }
    }
    Loader {
        width: vision.width
        active: vision.chartShown
        visible: active
        sourceComponent: VisionWeightRadarChart {
            weights: vision.values.visionWeights || []
            labelIcons: VisionVocabulary.weightIcons
        }
    }
}
