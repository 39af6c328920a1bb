// The results of one identification: a card per species in the order returned, each built
// at once, or a single line when there is none.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.AddPlants

ColumnLayout {
    id: root

    // The answer's "topResults" maps.
    property var results: []
    property string selectedName
    // The screen is looking up a plant to add: every add button waits.
    property bool adding: false
    signal add(string scientificName)

    spacing: 16

    Label {
        objectName: "noResultFound"
        visible: root.results.length === 0
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("tNO_RESULT_FOUND")
        wrapMode: Text.Wrap
        font.pixelSize: 16
    }
    // The rows stand in a Column: a layout of this Qt may still read a row a new
    // model has just destroyed when its size changes before its next polish.
    Column {
        id: resultRows
        Layout.fillWidth: true
        spacing: 16
        visible: resultRepeater.count > 0
        Repeater {
            id: resultRepeater
            model: root.results
            ResultCard {
                width: resultRows.width
                entry: modelData
                selectedName: root.selectedName
                adding: root.adding
                onAdd: name => root.add(name)
            }
        }
    }
}
