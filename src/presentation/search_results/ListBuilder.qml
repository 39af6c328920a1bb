// One column of result rows, centred and at most 700 wide, with a group header (between
// two dividers) above each row whose group differs from the row before, and the list's
// footer after the last row. Rows are made only as they come into view.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ListView {
    id: list

    // A model with a "header" role (the header text due above a row, or empty).
    property Component card: null
    readonly property real rowWidth: Math.min(width, 700)

    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar {}

    delegate: Column {
        id: row
        objectName: "resultRow"
        required property int index
        required property string header
        x: (list.width - width) / 2
        width: list.rowWidth

        // Only the first row of a group has a header: the others make none.
        Loader {
            width: parent.width
            active: row.header !== ""
            visible: active
            sourceComponent: Column {
                MenuSeparator { width: parent.width; padding: 0 }
                Label {
                    objectName: "resultGroupHeader"
                    leftPadding: 12
                    width: parent.width
                    text: row.header
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                MenuSeparator { width: parent.width; padding: 0 }
            }
        }
        // The card reads its row (and its list, `view`) from here: the loader is its parent
        // before its bindings are first evaluated, so it is made for its row at once instead of
        // blank and then again.
        Loader {
            readonly property int rowIndex: row.index
            readonly property ListView view: list
            width: parent.width
            sourceComponent: list.card
        }
    }
}
