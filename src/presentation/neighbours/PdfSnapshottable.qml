// Stand-in for the export feature's snapshot frame until it builds it: its content with a
// camera button at the top right that saves a picture of the content named after
// `snapshotName` into the cache folder, for the PDF export to pick up.
import QtQuick
import QtQuick.Controls
import Hortana.Dashboard

Item {
    id: frame
    objectName: "pdfSnapshottable"

    property var gardenId
    // "dashboard" or "calendar".
    property string source
    property string snapshotName
    default property alias content: holder.data
    readonly property string lastPath: saved
    property string saved: ""

    implicitHeight: holder.childrenRect.height
    implicitWidth: holder.childrenRect.width

    function snapshot() {
        const path = DashboardFigures.snapshotPath(frame.snapshotName)
        holder.grabToImage(result => {
            if (result.saveToFile(path))
                frame.saved = path
        })
    }

    Item {
        id: holder
        width: frame.width
        height: childrenRect.height
    }
    ToolButton {
        objectName: "pdfSnapshotButton"
        anchors.top: parent.top
        anchors.right: parent.right
        text: "photo_camera"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 20
        onClicked: frame.snapshot()
    }
}
