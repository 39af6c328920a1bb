// Stand-in for a garden's dashboard: the garden's area split as the page computes it,
// until the dashboard feature builds the full panel set.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Column {
    id: dashboard
    objectName: "gardenDashboardStandIn"

    // The detail page's state: its area summary, layer and main-garden flags.
    property var pageState: null
    readonly property var summary: pageState ? pageState.areaSummary : ({})

    function area(value) {
        return (value === undefined ? 0 : Math.round(value)) + " m²"
    }

    padding: 16
    spacing: 8

    Label {
        objectName: "dashboardMainGarden"
        visible: dashboard.pageState !== null && dashboard.pageState.isMainGarden
        text: "⭐ " + qsTr("tMAIN_GARDEN")
        font.bold: true
    }
    BusyIndicator {
        visible: dashboard.pageState !== null && dashboard.pageState.layersLoading
        running: visible
        implicitWidth: 32
        implicitHeight: 32
    }
    GridLayout {
        objectName: "dashboardAreaFigures"
        columns: 2
        columnSpacing: 24
        rowSpacing: 6
        Label { text: qsTr("tGARDEN_SIZE") }
        Label { text: dashboard.area(dashboard.summary.size); font.bold: true }
        Label { text: qsTr("tPLANTABLE_AREA") }
        Label { text: dashboard.area(dashboard.summary.plantableArea); font.bold: true }
        Label { text: qsTr("tPLANTS_AREA") }
        Label { text: dashboard.area(dashboard.summary.plantsTotalArea); font.bold: true }
        Label { text: qsTr("tREMAINING_MEADOW") }
        Label { objectName: "dashboardMeadow"; text: dashboard.area(dashboard.summary.remainingMeadow); font.bold: true }
    }
}
