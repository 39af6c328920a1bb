// The garden's size, which opens the size editor, and under it the area overview of the
// detail page's summary once its layers are read.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Column {
    id: summary
    objectName: "gardenSummary"

    property GardenHandle garden
    // The garden detail page's state: its area summary and whether the layers still load.
    property var pageState: null
    readonly property bool areasLoading: pageState === null || pageState.layersLoading
    readonly property var rows: {
        if (!pageState)
            return []
        pageState.layerEntryCount
        pageState.areaSummary
        return DashboardFigures.areaRows(pageState)
    }
    readonly property string sizeValue: {
        if (summary.garden)
            summary.garden.plantCount
        const text = DashboardFigures.sizeText(summary.garden)
        return text !== "" ? text : qsTr("tUNKNOWN")
    }

    function openSizeEditor() {
        if (summary.garden)
            Dialogs.open(sizeDialog, summary, {garden: summary.garden})
    }

    spacing: 0

    Item { width: 1; height: 12 }
    InfoRow {
        objectName: "gardenSizeRow"
        width: summary.width
        label: qsTr("tGARDENSIZE")
        value: summary.sizeValue
        onTapped: summary.openSizeEditor()
    }
    Rectangle {
        width: summary.width
        height: 0.5
        color: "#BDBDBD"
    }
    Label {
        objectName: "noAreasDefined"
        visible: !summary.areasLoading && summary.rows.length === 0
        width: summary.width
        topPadding: 6
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WordWrap
        text: qsTr("tNO_AREAS_DEFINED")
    }
    GardenAreaOverviewText {
        objectName: "gardenAreaOverview"
        visible: !summary.areasLoading && summary.rows.length > 0
        width: summary.width
        rows: summary.rows
    }

    Component {
        id: sizeDialog
        GardenSizeEditDialog {}
    }

    // The label in bold, then the value underlined in the secondary colour; the whole row reacts.
    component InfoRow: Item {
        id: row
        property string label
        property string value
        signal tapped()
        implicitHeight: rowLabel.implicitHeight + 4
        Label {
            id: rowLabel
            objectName: "gardenInfoRowText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            textFormat: Text.StyledText
            text: "<b>" + row.label + ": </b><u><font color=\"" + row.Material.accentColor + "\">"
                  + row.value + "</font></u>"
            font.pixelSize: 14
        }
        TapHandler { onTapped: row.tapped() }
    }
}
