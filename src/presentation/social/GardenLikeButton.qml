// A public garden's like button: registers its garden for the batched load,
// toggles at once and plays the heart burst for a new like.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

AbstractButton {
    id: button
    objectName: "gardenLikeButton"
    property var gardenId
    property int likesCount: 0
    property bool onPhoto: false
    property real iconSize: 26
    property real fontSize: 14

    readonly property var figures: { GardenLikes.revision; return GardenLikes.stats(gardenId, likesCount) }
    readonly property bool liked: figures.liked
    readonly property int count: figures.count
    readonly property color tint: !enabled ? (onPhoto ? Qt.rgba(1, 1, 1, 0.54) : Material.hintTextColor)
                                 : liked ? "#ff5252" : (onPhoto ? "white" : Material.hintTextColor)

    enabled: GardenLikes.userId !== "" && !figures.owned
    padding: 4
    Accessible.role: Accessible.Button
    Accessible.name: liked ? qsTr("tUNLIKE") : qsTr("tLIKE")
    Component.onCompleted: GardenLikes.registerGarden(gardenId, likesCount)
    onGardenIdChanged: GardenLikes.registerGarden(gardenId, likesCount)
    onClicked: GardenLikes.toggle(gardenId, likesCount)

    Connections {
        target: GardenLikes
        function onToggled(id, liked) {
            if (id === button.gardenId && liked && button.visible && button.Overlay.overlay)
                burst.createObject(button.Overlay.overlay)
        }
    }
    Component {
        id: burst
        HeartBurst {}
    }

    background: Rectangle {
        radius: 30
        color: button.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 4
        Label {
            objectName: "gardenLikeCount"
            visible: button.count > 0
            text: button.count
            font.weight: Font.DemiBold
            font.pixelSize: button.fontSize
            color: button.tint
        }
        Label {
            objectName: "gardenLikeHeart"
            font.family: "Material Icons"
            font.pixelSize: button.iconSize
            color: button.tint
            text: button.liked ? "favorite" : "favorite_border"
        }
    }
}
