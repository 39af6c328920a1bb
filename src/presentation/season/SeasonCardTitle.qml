// A season card's title (green for evergreens, underlined for hedge plants) over the Latin
// name, each on one line.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: title
    property var values: ({})
    spacing: 2

    Label {
        objectName: "seasonCardTitle"
        width: title.width
        text: title.values.title || ""
        font.pixelSize: 22
        font.bold: true
        font.underline: title.values.hedge === true
        color: title.values.evergreen === true ? "#2E7D32" : title.Material.foreground
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Label {
        objectName: "seasonCardSubtitle"
        width: title.width
        text: title.values.nameLatin || ""
        font.pixelSize: 14
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
