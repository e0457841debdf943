import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// One limit of one quantity: a signed number with up to two decimals.
TextField {
    selectByMouse: true
    horizontalAlignment: TextInput.AlignRight
    Layout.preferredWidth: 90
    validator: RegularExpressionValidator { regularExpression: /-?\d{0,3}([.,]\d{0,2})?/ }
}
