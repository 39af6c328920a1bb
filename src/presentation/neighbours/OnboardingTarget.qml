// Stand-in for an onboarding spotlight target: shows its content as it is and names it,
// until the onboarding feature registers it with its spotlight.
import QtQuick

Item {
    id: target
    objectName: "onboardingTarget_" + targetId

    property string targetId
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
}
