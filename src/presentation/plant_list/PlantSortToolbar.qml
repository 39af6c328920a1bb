// A compact "sorted by" row: the current category opens the sort sheet, the arrow turns
// the direction.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantList

RowLayout {
    id: toolbar
    objectName: "plantSortToolbar"

    property int category: 0
    property bool ascending: true
    signal sortChanged(int category)
    signal directionToggled()

    spacing: 0

    function openSortDialog() {
        const sheet = Dialogs.open(sortSheet, toolbar, {current: toolbar.category})
        if (sheet)
            sheet.picked.connect(picked => toolbar.sortChanged(picked))
    }

    Component { id: sortSheet; PlantSortSheet {} }

    Label {
        text: qsTr("tSORTED_BY")
        font.pixelSize: 12
    }
    Item { implicitWidth: 6 }
    Label {
        objectName: "sortedByCategory"
        text: qsTr(PlantListChoices.sortCategories()[toolbar.category].labelKey)
        font.pixelSize: 12
        font.bold: true
        font.underline: true
        TapHandler { onTapped: toolbar.openSortDialog() }
    }
    Item { implicitWidth: 6 }
    ToolButton {
        objectName: "sortedByDirection"
        text: toolbar.ascending ? "arrow_upward" : "arrow_downward"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 18
        ToolTip.visible: hovered
        ToolTip.text: qsTr("tSORT_DIRECTION")
        onClicked: toolbar.directionToggled()
    }
}
