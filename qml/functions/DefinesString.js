.pragma library
// Window titles and labels.

var TITLE_LITE = "Corvane Lite"
var TITLE_VIEWER = "Corvane Viewer"
