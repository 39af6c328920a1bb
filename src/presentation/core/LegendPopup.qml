// Explains the graded pictograms of plant cards: shade, moisture,
// pollination, growth rate and soil fertility.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: legend
    objectName: "legendPopup"

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 560)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : 600)
    padding: 16
    background: Rectangle {
        radius: 16
        color: legend.Material.dialogColor
    }

    // Title key, item count, picture of item n, caption key of item n.
    readonly property var sections: [
        { title: "tSHADOWTOLERANCE", count: 4, picture: n => "assets/images/shadow" + n + ".png", caption: n => "tSHADOWTOLERANCE" + n },
        { title: "tMOISTTOLERANCE", count: 9, picture: n => "assets/images/water" + n + ".png", caption: n => "tMOIST" + n },
        // The self-fertilisation pictures as the plant cards draw them, in a yellow blossom.
        { title: "tPOLLINATION", count: 4, picture: n => "assets/images/pollination" + ["1SF", "2PSF", "3SS", "4MF"][n - 1] + "gelb.png",
          caption: n => "tPOLLINATION" + n },
        { title: "tGROWRATE", count: 5, picture: n => "assets/images/growrate" + n + ".png", caption: n => "tGROWRATE" + n },
        { title: "tSOILFERTILITY", count: 6, picture: n => "assets/images/soilpoints" + n + ".png", caption: n => "tSOILFERTILITY" + n }
    ]

    function show() { open() }

    contentItem: Flickable {
        id: scroller
        objectName: "legendScroller"
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        contentWidth: width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 16
            Label {
                objectName: "legendText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("tLEGEND_TEXT")
            }
            Repeater {
                model: legend.sections // fixed for the layout's life
                ColumnLayout {
                    id: section
                    objectName: "legendSection_" + modelData.title
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Label {
                        text: I18n.t(section.modelData.title)
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        font.bold: true
                    }
                    // Wrapped onto further lines where the window is narrow: every item shows whole.
                    Flow {
                        id: items
                        Layout.fillWidth: true
                        Repeater {
                            model: section.modelData.count
                            Item {
                                id: legendItem
                                required property int index
                                readonly property int n: index + 1
                                objectName: "legendItem_" + section.modelData.caption(n)
                                width: 64
                                implicitHeight: cell.implicitHeight
                                ColumnLayout {
                                    id: cell
                                    x: 2
                                    width: 60
                                    spacing: 4
                                    SafeAssetImage {
                                        objectName: "legendPicture"
                                        Layout.preferredWidth: 60
                                        Layout.preferredHeight: 40
                                        fit: Image.PreserveAspectFit
                                        path: section.modelData.picture(legendItem.n)
                                    }
                                    Label {
                                        objectName: "legendCaption"
                                        Layout.preferredWidth: 60
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font.pixelSize: 12
                                        text: I18n.t(section.modelData.caption(legendItem.n))
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
