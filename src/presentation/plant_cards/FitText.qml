// Plain text that shrinks its font to fit its box, between a least and a largest size.
import QtQuick

Text {
    property real minimumSize: 6
    property real maximumSize: 20
    textFormat: Text.PlainText
    fontSizeMode: Text.Fit
    minimumPixelSize: minimumSize
    font.pixelSize: maximumSize
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
}
