// Stand-in for the plant cards' community section: says where the ratings and reviews
// of the plant will show, until the plant details feature builds it.
import QtQuick
import QtQuick.Controls

Item {
    id: comments
    objectName: "plantCommentsWidget"
    // The catalogue plant's map form.
    property var plant: ({})
    implicitHeight: hint.implicitHeight + 32
    Label {
        id: hint
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("tCOMMUNITY") + " · " + (comments.plant.name_common || "")
        opacity: 0.7
    }
}
