// What a plant without a photo shows: its hardiness-zone colours as a gradient rising
// from below the middle to the top, under the mandala picture of its grow type.
import QtQuick
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantPlaceholder"

    // The plant's map form.
    property var plant: ({})

    PlantView { id: view; plant: root.plant }
    readonly property var values: view.values
    readonly property var zoneColors: values.climateColors || []

    // A placeholder gone before the call (a card swiped away) writes nothing.
    Component.onCompleted: Qt.callLater(() => {
        if (root)
            Log.debug("images", "Building placeholder for " + (root.values.nameLatin || "") + " (growtype: "
                          + (root.values.growtype || "") + ")")
    })

    // The gradient starts 60 % of the way from the centre to the bottom edge; below it
    // the first colour goes on.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.2
        visible: root.zoneColors.length > 0
        color: root.zoneColors.length > 0 ? root.zoneColors[0] : "transparent"
    }
    ColorBand {
        objectName: "placeholderGradient"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * 0.8
        from: "bottom"
        colors: root.zoneColors
    }

    Image {
        objectName: "placeholderMandala"
        anchors.centerIn: parent
        width: parent.width
        height: parent.height
        fillMode: Image.PreserveAspectFit
        source: root.values.mandalaBgImg ? "qrc:/" + root.values.mandalaBgImg : ""
        sourceSize.width: ImageSources.decodeSize(width, 2)
        asynchronous: true
        onStatusChanged: if (status === Image.Error)
                             Log.debug("images", "Mandala image not found for growtype " + (root.values.growtype || ""))
    }
}
