// Marks its content as a control the onboarding spotlight can point at (`targetId`, such as
// "createGardenButton"), from the end of its first frame until it goes; the content looks
// and behaves as it would without it. Only a shown target is marked: of the gardens tab in
// the side rail and in the bottom bar, and of a page under the one pushed over it, the
// control in sight is the one pointed at.
import QtQuick
import Hortana.Core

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

    property bool completed: false
    readonly property string markedId: completed && visible ? targetId : ""
    onMarkedIdChanged: {
        if (markedId === "")
            OnboardingTargets.unmark(target)
        else
            OnboardingTargets.mark(target, markedId)
    }
    Component.onCompleted: completed = true
    Component.onDestruction: OnboardingTargets.unmark(target)
}
