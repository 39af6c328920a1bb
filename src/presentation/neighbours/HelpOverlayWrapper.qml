// Stand-in for the help overlay of a page: shows its content as it is until the help
// feature lays its tour of `type` over it.
import QtQuick

Item {
    id: wrapper
    objectName: "helpOverlayWrapper"

    // "gardens", "gardenDetail", "gardenPlant" or "groupmanagement".
    property string type
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
