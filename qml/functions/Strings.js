.pragma library
// Messages shown to the user.

var STR_DB_CONNECT_ERROR = "Ошибка подключения к базе данных. Проверьте DSN."
var STR_DB_UPDATED = "База данных обновлена."
var STR_DB_UPDATE_ERROR = "Ошибка обновления базы данных. "

// Device scan
var STR_USB_PLUG = "Подключите датчик или мост к USB-порту компьютера"
var STR_USB_CONNECTED = "Устройство подключено"
var STR_USB_SEARCHING = "Поиск устройства…"
var STR_USB_WAIT_BUSY = "Устройство занято, ожидание…"
var STR_USB_UNKNOWN = "Подключено неизвестное устройство: %1"
var STR_USB_FOUND = "Подключено: %1 %2"

// Any device screen
var STR_USB_NO_DEVICE = "Устройство не подключено. Подключите его к USB-порту."
var STR_USB_NOT_ANSWER = "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново."
var STR_USB_DISCONNECTED = "Устройство отключено. Подключите его снова, чтобы продолжить."
var STR_USB_READ_OK = "Настройки прочитаны из устройства."
var STR_USB_SAVE_OK = "Настройки сохранены в устройстве."
var STR_USB_SAVE_ERROR = "Не удалось записать настройки в устройство. Проверьте подключение и повторите."
var STR_USB_SYNC_OK = "Часы устройства установлены по часам компьютера."
var STR_USB_SYNC_ERROR = "Не удалось установить часы устройства."
var STR_USB_FW_RESET_ASK = "Сбросить прошивку моста? Мост перезапустится, его работа прервётся."
var STR_USB_FW_RESET_OK = "Мост принял команду сброса прошивки."
var STR_USB_FW_RESET_ERROR = "Мост отклонил сброс прошивки (код %1)."
var STR_USB_FW_RESET_NO_ANSWER = "Мост не ответил на команду сброса прошивки. Проверьте подключение."
var STR_USB_COMPANY_NOTE = "Данные организации записываются в мост при выпуске; здесь они только для чтения."

// Input checks
var STR_BAD_NAME = "Имя устройства: не больше 6 символов."
var STR_BAD_LIMIT = "%1: пределы должны быть числами от -128 до 127."
var STR_BAD_LIMIT_ORDER = "%1: нижний предел больше верхнего."
var STR_BAD_MEAS_INT = "Интервал измерений: целое число минут от 1 до 255."
var STR_BAD_PERIOD_SEND = "Период передачи: целое число минут, кратное интервалу измерений, не больше 255 интервалов."
var STR_BAD_SSID = "Сеть (SSID): от 1 до 8 шестнадцатеричных цифр."
var STR_BAD_RADIO = "Выберите регион, канал и мощность."
var STR_BAD_TEXT = "%1: только латинские буквы, цифры и знаки, не больше %2 символов."

// Log screen
var STR_LOG_BAD_PERIOD = "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца."
var STR_LOG_READING = "Чтение журнала… %1%"
var STR_LOG_DONE = "Журнал прочитан, измерений за период: %1."
var STR_LOG_EMPTY = "За выбранный период в журнале нет измерений."
var STR_LOG_ERROR = "Чтение журнала прервано: связь с устройством потеряна."
var STR_LOG_REFUSED = "Устройство отказало в чтении журнала (код %1)."
var STR_LOG_TIMEOUT = "Устройство перестало отвечать во время чтения журнала."
var STR_EXCURSIONS_NONE = "Измерения не выходили за пределы."
var STR_COMMENT_SAVED = "Комментарий сохранён."
var STR_COMMENT_ERROR = "Не удалось сохранить комментарий."

// Firmware from the update server and program updates.
var STR_FW_SERVER_UNAVAILABLE = "Сервер обновлений недоступен."
var STR_FW_DOWNLOADING = "Загрузка прошивки с сервера…"
var STR_FW_WRITING = "Запись прошивки в мост… %1%"
var STR_FW_EMPTY = "Файл прошивки на сервере пуст; мост не изменён."
var STR_FW_UPDATED = "Прошивка записана в мост; мост перезапускается."
var STR_FW_REFUSED = "Мост отклонил прошивку (код %1)."
var STR_FW_LOST = "Связь с мостом потеряна во время записи прошивки."
var STR_FW_SILENT = "Мост перестал отвечать во время записи прошивки."
var STR_NET_OFFLINE = "Отсутствует подключение к сети."
var STR_NET_ERROR = "Ошибка запроса к серверу."
var STR_NET_NO_ANSWER = "Сервер не отвечает."
var STR_CreateDir_ERR = "Ошибка создания директории"
var STR_CreateFile_ERR = "Ошибка выгрузки файла"
var STR_UPDATE_ASK = "Обновить Corvane Viewer?"
var STR_UPDATE_START_ERROR = "Не удалось запустить программу установки; программа продолжает работу."
var STR_UPDATE_NONE = "Других версий нет."
