// A tab's spinner while it reads, "Fehler: " and the error after a failed read, and its
// empty text when the read found nothing.
import QtQuick
import QtQuick.Controls

Item {
    id: status

    property string state_
    property string failure
    property bool empty: false
    property string emptyText

    BusyIndicator {
        anchors.centerIn: parent
        running: status.state_ === "loading"
        visible: running
    }
    Label {
        objectName: "analyticsStatusText"
        y: 80
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: status.state_ === "error" || (status.state_ === "loaded" && status.empty)
        text: status.state_ === "error" ? "Fehler: " + status.failure : status.emptyText
    }
}
