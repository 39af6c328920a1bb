// The frame of one search criterion: a thin divider, the header at the start and the
// control below it with 10 px at the sides and 10 px below. Also frames criteria of the
// plant editors.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors

Column {
    id: root
    objectName: "searchFormTile"

    // The usual header: an InfoHeader of these keys. A host may give its own `header`.
    property string labelKey
    property string tooltipKey
    property Component header: Component {
        InfoHeader {
            labelKey: root.labelKey
            tooltipKey: root.tooltipKey
        }
    }
    // The control, placed below the header.
    default property alias content: body.data

    width: parent ? parent.width : implicitWidth

    Item {
        width: root.width
        height: 20
        Rectangle {
            objectName: "searchFormTileDivider"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: Material.theme === Material.Dark ? "#80ffffff" : "#33000000"
        }
    }
    Loader {
        objectName: "searchFormTileHeader"
        width: root.width
        sourceComponent: root.header
    }
    Item {
        width: root.width
        height: body.childrenRect.height + 10
        Item {
            id: body
            objectName: "searchFormTileBody"
            x: 10
            width: parent.width - 20
            height: childrenRect.height
        }
    }
}
