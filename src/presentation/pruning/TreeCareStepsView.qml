// One tab of the pruning guide: its cards, each a closed tile that opens on its text (and a
// picture below it, for a card with one).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Pruning

ListView {
    id: view
    // "general", "young" or "old"; anything else shows the general cards.
    property string category: "general"
    function getSteps() { return TreeCareGuide.steps(category) }

    clip: true
    spacing: 8
    topMargin: 12
    bottomMargin: 24
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: getSteps()
    delegate: Pane {
        objectName: "treeCareCard_" + view.category + "_" + index
        x: 12
        width: view.width - 24
        padding: 4
        Material.elevation: 1
        CustomExpansionTile {
            objectName: "treeCareTile"
            width: parent.width
            title: modelData.title
            titleFont: Qt.font({pixelSize: 16, weight: Font.Medium})
            Label {
                objectName: "treeCareText"
                width: parent.width
                leftPadding: 12
                rightPadding: 12
                bottomPadding: 8
                text: modelData.text
                wrapMode: Text.Wrap
            }
            Image {
                visible: !!modelData.image
                width: parent.width - 24
                x: 12
                height: visible ? width * 9 / 16 : 0
                source: modelData.image ? "qrc:/" + modelData.image : ""
                fillMode: Image.PreserveAspectCrop
            }
        }
    }
}
