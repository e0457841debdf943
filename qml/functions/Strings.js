.pragma library
// Messages shown to the user, in Russian, the source language. Shown through
// tr(), so that they follow the language chosen (bindings are re-evaluated).

function tr(text) {
    return qsTranslate("Strings", text)
}

var STR_DB_CONNECT_ERROR = QT_TRANSLATE_NOOP("Strings", "Ошибка подключения к базе данных. Проверьте DSN.")
var STR_DB_UPDATED = QT_TRANSLATE_NOOP("Strings", "База данных обновлена.")
var STR_DB_UPDATE_ERROR = QT_TRANSLATE_NOOP("Strings", "Ошибка обновления базы данных. ")

// Device scan
var STR_USB_PLUG = QT_TRANSLATE_NOOP("Strings", "Подключите датчик или мост к USB-порту компьютера")
var STR_USB_CONNECTED = QT_TRANSLATE_NOOP("Strings", "Устройство подключено")
var STR_USB_SEARCHING = QT_TRANSLATE_NOOP("Strings", "Поиск устройства…")
var STR_USB_WAIT_BUSY = QT_TRANSLATE_NOOP("Strings", "Устройство занято, ожидание…")
var STR_USB_UNKNOWN = QT_TRANSLATE_NOOP("Strings", "Подключено неизвестное устройство: %1")
var STR_USB_FOUND = QT_TRANSLATE_NOOP("Strings", "Подключено: %1 %2")

// Any device screen
var STR_USB_NO_DEVICE = QT_TRANSLATE_NOOP("Strings", "Устройство не подключено. Подключите его к USB-порту.")
var STR_USB_NOT_ANSWER = QT_TRANSLATE_NOOP("Strings", "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.")
var STR_USB_DISCONNECTED = QT_TRANSLATE_NOOP("Strings", "Устройство отключено. Подключите его снова, чтобы продолжить.")
var STR_USB_READ_OK = QT_TRANSLATE_NOOP("Strings", "Настройки прочитаны из устройства.")
var STR_USB_SAVE_OK = QT_TRANSLATE_NOOP("Strings", "Настройки сохранены в устройстве.")
var STR_USB_SAVE_ERROR = QT_TRANSLATE_NOOP("Strings", "Не удалось записать настройки в устройство. Проверьте подключение и повторите.")
var STR_USB_SYNC_OK = QT_TRANSLATE_NOOP("Strings", "Часы устройства установлены по часам компьютера.")
var STR_USB_SYNC_ERROR = QT_TRANSLATE_NOOP("Strings", "Не удалось установить часы устройства.")
var STR_USB_FW_RESET_ASK = QT_TRANSLATE_NOOP("Strings", "Сбросить прошивку моста? Мост перезапустится, его работа прервётся.")
var STR_USB_FW_RESET_OK = QT_TRANSLATE_NOOP("Strings", "Мост принял команду сброса прошивки.")
var STR_USB_FW_RESET_ERROR = QT_TRANSLATE_NOOP("Strings", "Мост отклонил сброс прошивки (код %1).")
var STR_USB_FW_RESET_NO_ANSWER = QT_TRANSLATE_NOOP("Strings", "Мост не ответил на команду сброса прошивки. Проверьте подключение.")
var STR_USB_COMPANY_NOTE = QT_TRANSLATE_NOOP("Strings", "Данные организации записываются в мост при выпуске; здесь они только для чтения.")

// Input checks
var STR_BAD_NAME = QT_TRANSLATE_NOOP("Strings", "Имя устройства: не больше 6 символов.")
var STR_BAD_LIMIT = QT_TRANSLATE_NOOP("Strings", "%1: пределы должны быть числами от -128 до 127.")
var STR_BAD_LIMIT_ORDER = QT_TRANSLATE_NOOP("Strings", "%1: нижний предел больше верхнего.")
var STR_BAD_MEAS_INT = QT_TRANSLATE_NOOP("Strings", "Интервал измерений: целое число минут от 1 до 255.")
var STR_BAD_PERIOD_SEND = QT_TRANSLATE_NOOP("Strings", "Период передачи: целое число минут, кратное интервалу измерений, не больше 255 интервалов.")
var STR_BAD_SSID = QT_TRANSLATE_NOOP("Strings", "Сеть (SSID): от 1 до 8 шестнадцатеричных цифр.")
var STR_BAD_RADIO = QT_TRANSLATE_NOOP("Strings", "Выберите регион, канал и мощность.")
var STR_BAD_TEXT = QT_TRANSLATE_NOOP("Strings", "%1: только латинские буквы, цифры и знаки, не больше %2 символов.")

// Log screen
var STR_LOG_BAD_PERIOD = QT_TRANSLATE_NOOP("Strings", "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
var STR_LOG_READING = QT_TRANSLATE_NOOP("Strings", "Чтение журнала… %1%")
var STR_LOG_DONE = QT_TRANSLATE_NOOP("Strings", "Журнал прочитан, измерений за период: %1.")
var STR_LOG_EMPTY = QT_TRANSLATE_NOOP("Strings", "За выбранный период в журнале нет измерений.")
var STR_LOG_ERROR = QT_TRANSLATE_NOOP("Strings", "Чтение журнала прервано: связь с устройством потеряна.")
var STR_LOG_REFUSED = QT_TRANSLATE_NOOP("Strings", "Устройство отказало в чтении журнала (код %1).")
var STR_LOG_TIMEOUT = QT_TRANSLATE_NOOP("Strings", "Устройство перестало отвечать во время чтения журнала.")
var STR_LOG_EVERY = QT_TRANSLATE_NOOP("Strings", "каждые %1 мин")
var STR_LOG_HINT = QT_TRANSLATE_NOOP("Strings", "Выберите период или «Весь журнал» — все измерения, которые хранит датчик, — и нажмите «Загрузить журнал».")
var STR_LOG_NOT_READ = QT_TRANSLATE_NOOP("Strings", "Журнал ещё не прочитан.")
var STR_LOG_WHOLE = QT_TRANSLATE_NOOP("Strings", "Весь журнал датчика — измерений: %1, с %2 по %3.")
var STR_LOG_WHOLE_EMPTY = QT_TRANSLATE_NOOP("Strings", "Журнал датчика пуст.")
var STR_LOG_READ = QT_TRANSLATE_NOOP("Strings", "Прочитано за период — измерений: %1, с %2 по %3.")
var STR_LOG_READ_EMPTY = QT_TRANSLATE_NOOP("Strings", "За период в журнале датчика нет измерений.")
var STR_EXCURSION_OPEN = QT_TRANSLATE_NOOP("Strings", "не завершён")
var STR_EXCURSIONS_NONE = QT_TRANSLATE_NOOP("Strings", "Измерения не выходили за пределы.")
var STR_COMMENT_SAVED = QT_TRANSLATE_NOOP("Strings", "Комментарий сохранён.")
var STR_COMMENT_ERROR = QT_TRANSLATE_NOOP("Strings", "Не удалось сохранить комментарий.")
var STR_REPORT_WRITING = QT_TRANSLATE_NOOP("Strings", "Отчёт сохраняется…")
var STR_REPORT_ERROR = QT_TRANSLATE_NOOP("Strings", "Не удалось сохранить отчёт.")

// Firmware from the update server and program updates.
var STR_FW_SERVER_UNAVAILABLE = QT_TRANSLATE_NOOP("Strings", "Сервер обновлений недоступен.")
var STR_FW_DOWNLOADING = QT_TRANSLATE_NOOP("Strings", "Загрузка прошивки с сервера…")
var STR_FW_WRITING = QT_TRANSLATE_NOOP("Strings", "Запись прошивки в мост…")
var STR_FW_EMPTY = QT_TRANSLATE_NOOP("Strings", "Файл прошивки на сервере пуст; мост не изменён.")
var STR_FW_UPDATED = QT_TRANSLATE_NOOP("Strings", "Прошивка записана в мост; мост перезапускается.")
var STR_FW_REFUSED = QT_TRANSLATE_NOOP("Strings", "Мост отклонил прошивку (код %1).")
var STR_FW_LOST = QT_TRANSLATE_NOOP("Strings", "Связь с мостом потеряна во время записи прошивки.")
var STR_FW_SILENT = QT_TRANSLATE_NOOP("Strings", "Мост перестал отвечать во время записи прошивки.")
var STR_NET_OFFLINE = QT_TRANSLATE_NOOP("Strings", "Отсутствует подключение к сети.")
var STR_NET_ERROR = QT_TRANSLATE_NOOP("Strings", "Ошибка запроса к серверу.")
var STR_NET_NO_ANSWER = QT_TRANSLATE_NOOP("Strings", "Сервер не отвечает.")
var STR_CreateDir_ERR = QT_TRANSLATE_NOOP("Strings", "Ошибка создания директории")
var STR_CreateFile_ERR = QT_TRANSLATE_NOOP("Strings", "Ошибка выгрузки файла")
var STR_UPDATE_ASK = QT_TRANSLATE_NOOP("Strings", "Обновить Corvane Viewer?")
var STR_UPDATE_START_ERROR = QT_TRANSLATE_NOOP("Strings", "Не удалось запустить программу установки; программа продолжает работу.")
var STR_UPDATE_NONE = QT_TRANSLATE_NOOP("Strings", "Других версий нет.")
