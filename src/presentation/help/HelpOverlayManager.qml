// A tour filling its host: the steps of `tour` in the language of the moment.
import QtQuick
import Hortana.Help

AppHelpTour {
    id: manager
    property string tour
    anchors.fill: parent
    steps: HelpTours.steps(tour)
}
