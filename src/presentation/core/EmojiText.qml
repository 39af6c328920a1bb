// A line of text whose table emoji are drawn from the colour emoji font, so
// they look alike on every desktop.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Label {
    id: root

    property string plainText

    font.pixelSize: 14
    textFormat: Text.RichText
    text: ViewText.emojiRichText(plainText, font.pixelSize)
}
