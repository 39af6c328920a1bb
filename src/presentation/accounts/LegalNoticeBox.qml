// The legal notice under the sign-in buttons: one paragraph with links to the
// terms, the disclaimer and the privacy statement.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Accounts

Rectangle {
    id: box
    objectName: "legalNoticeBox"

    implicitHeight: notice.implicitHeight + 32
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.8)

    function link(key) {
        return "<a href=\"" + key + "\">" + qsTr(key) + "</a>"
    }

    Label {
        id: notice
        objectName: "legalNoticeText"
        // Laid out by width only: the box takes its height from the wrapped text.
        x: 16
        y: 16
        width: box.width - 32
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        color: "#212121"
        linkColor: "#1565c0"
        text: qsTr("tLEGAL_NOTICE_PREFIX") + " " + box.link("tTERMS_TITLE") + ", " + box.link("tDISCLAIMER_TITLE")
              + " " + qsTr("and") + " " + box.link("tPRIVACY_TITLE") + "."
        onLinkActivated: function(key) { AccountActions.openLegal(key) }

        HoverHandler {
            cursorShape: notice.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
