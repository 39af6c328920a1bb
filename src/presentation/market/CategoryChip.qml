// A market category's chip: its translated name in white on its colour.
import QtQuick
import QtQuick.Controls
import Hortana.Market

Rectangle {
    id: chip
    objectName: "marketCategoryChip"
    property string category
    readonly property alias label: text.text
    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6
    radius: height / 2
    color: MarketVocabulary.categoryColor(category)
    visible: category !== ""
    Label {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 8)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        // The stored value is its own label key.
        text: chip.category !== "" ? qsTr(chip.category) : ""
        color: "white"
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
