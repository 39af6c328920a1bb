// A plant's common name on a card: between "<" and ">" with spikes, underlined as a
// hedge, bold, shrinking to fit between the least and the largest size.
import QtQuick

Text {
    id: root

    // PlantView values.
    property var values: ({})
    property string name: values.nameCommon || ""
    property real minimumSize: 6
    property real maximumSize: 20

    text: values.spikes ? "<" + name + ">" : name
    textFormat: Text.PlainText
    font.bold: true
    font.weight: Font.Bold
    font.underline: values.hedge === true
    font.pixelSize: maximumSize
    fontSizeMode: Text.Fit
    minimumPixelSize: minimumSize
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
}
