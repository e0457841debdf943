.pragma library
// Messages shown to the user.

var STR_DB_CONNECT_ERROR = "Ошибка подключения к базе данных. Проверьте DSN."
var STR_DB_UPDATED = "База данных обновлена."
var STR_DB_UPDATE_ERROR = "Ошибка обновления базы данных. "
