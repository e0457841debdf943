.pragma library
.import "DefinesString.js" as Defines
.import "Strings.js" as Strings
// Rules of the settings pages: stored codes to list positions, input checks
// of an account, the sensors ticked in a list.

var REGION_CODES = ["BELARUS", "RUSSIA"]
var POWER_CODES = ["min", "med", "max"]
var BUILTIN_ADMIN = "QARNEL"
var TRY_MIN = 1
var TRY_MAX = 10

// Position of a stored code in its list; an unknown code shows as the first entry.
function codeIndex(codes, code) {
    var i = codes.indexOf(code)
    return i >= 0 ? i : 0
}

// Attempt counts outside the offered range (or a text that was no number) show as the nearest offered one.
function tryCount(count) {
    if (!(count >= TRY_MIN))
        return TRY_MIN
    return Math.min(count, TRY_MAX)
}

function isHex(text) {
    return /^[0-9A-Fa-f]+$/.test(text)
}

function isUssd(text) {
    return /^[0-9*#]+$/.test(text)
}

// Every failed check of an account form, one per field, as [{ field, message }]
// in the form's order; empty when all pass.
// form: { family, first, patronymic, login, phone, password, isNew }.
function accountErrors(form) {
    var errors = []
    var required = [["family", Defines.LBL_FAMILY], ["first", Defines.LBL_FIRST_NAME],
                    ["patronymic", Defines.LBL_PATRONYMIC], ["login", Defines.LBL_LOGIN],
                    ["phone", Defines.LBL_PHONE]]
    for (var i = 0; i < required.length; ++i) {
        if (form[required[i][0]].trim() === "")
            errors.push({ field: required[i][0],
                          message: Strings.tr(Strings.STR_USER_EMPTY_FIELD).arg(Defines.tr(required[i][1])) })
    }
    if (form.login.trim() !== "" && form.login.toUpperCase() === BUILTIN_ADMIN)
        errors.push({ field: "login", message: Strings.tr(Strings.STR_USER_RESERVED_LOGIN) })
    if (form.password !== "" && form.password.length < 3)
        errors.push({ field: "password", message: Strings.tr(Strings.STR_USER_SHORT_PASSWORD) })
    if (form.isNew && form.password === "")
        errors.push({ field: "password", message: Strings.tr(Strings.STR_USER_NEED_PASSWORD) })
    // The password field sits between the login and the telephone.
    var order = ["family", "first", "patronymic", "login", "password", "phone"]
    errors.sort(function(a, b) { return order.indexOf(a.field) - order.indexOf(b.field) })
    return errors
}

// Ids of the ticked sensors, in list order.
function tickedIds(ids, ticks) {
    var result = []
    for (var i = 0; i < ids.length; ++i) {
        if (ticks[i])
            result.push(ids[i])
    }
    return result
}

function sameTicks(a, b) {
    if (a.length !== b.length)
        return false
    for (var i = 0; i < a.length; ++i) {
        if (!!a[i] !== !!b[i])
            return false
    }
    return true
}
