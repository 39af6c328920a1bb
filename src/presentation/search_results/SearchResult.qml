// The catalogue plants that match the search, in the layout the result options choose,
// with the AI recommendations after them; a search that finds nothing offers to create
// the missing plant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantEditors
import Hortana.SearchResults

Item {
    id: root
    objectName: "searchResult"

    readonly property alias results: plants.results
    // The page's AI search state, whose recommendations follow the plants.
    property var aiSearch: null

    PlantResults {
        id: plants
        objectName: root.objectName + "Plants"
        anchors.fill: parent
        source: "plants"
        homeCards: true
        footer: AiRecommendationsPanel { aiSearch: root.aiSearch }
        visible: !empty.visible
    }

    Column {
        id: empty
        objectName: "searchResultEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: plants.listShown && plants.results.count === 0
        spacing: 12
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 48
            text: "search_off"
            color: Material.hintTextColor
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("tNO_RESULTS")
        }
        Button {
            objectName: "addMissingPlantButton"
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            font.capitalization: Font.MixedCase
            text: "\u002B  " + qsTr("tADD_PLANT")
            onClicked: root.openAddPlantWizard()
        }
    }

    function openAddPlantWizard() {
        PlantEditorFlows.openCustomPlantWizard(root, ResultActions.searchedName(), null, null)
    }

}
