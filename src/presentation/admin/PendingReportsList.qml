// The pending reports atop the home page: a list that grows with its rows inside the
// page's own scrolling.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Admin

Column {
    id: pendingList
    objectName: "pendingReportsList"

    readonly property alias board: pendingModel

    ReportBoardModel {
        id: pendingModel
        objectName: "pendingReportsModel"
        pendingOnly: true
        Component.onCompleted: load()
        onNotice: (text, tone) => SnackBars.show(text, tone)
    }
    ReportActions { id: reportActions; board: pendingModel; width: 0; height: 0 }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: pendingModel.state === "loading"
        visible: running
    }
    Label {
        objectName: "pendingReportsEmpty"
        visible: pendingModel.state !== "loading" && (pendingModel.state !== "loaded" || pendingModel.reports.length === 0)
        padding: 8
        text: pendingModel.state === "loaded" ? "Keine offenen Meldungen" : "Keine Daten verfügbar"
        font.italic: true
    }
    Repeater {
        model: pendingModel.reports
        delegate: Column {
            required property var modelData
            width: pendingList.width
            ReportListItem { width: parent.width; report: modelData; board: pendingModel; actions: reportActions }
            Rectangle { width: parent.width; height: 0.5; color: Qt.rgba(0, 0, 0, 0.2) }
        }
    }
}
