// An emoji of the showroom in colour: the app's own picture for the emoji it has one of,
// the colour emoji font for the others (plants, fruit, nuts).
import QtQuick
import Hortana.Core

Text {
    id: emoji
    property string plainText
    font.family: "Noto Color Emoji"
    font.pixelSize: 14
    textFormat: Text.RichText
    text: ViewText.emojiRichText(plainText, font.pixelSize)
}
