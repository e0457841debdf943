.pragma library
// Window titles, page titles and labels.

var TITLE_LITE = "Corvane Lite"
var TITLE_VIEWER = "Corvane Viewer"

// Page titles; a page's objectName is its key.
var NAME_USB_SCAN = "Поиск устройства"
var NAME_USB_SENSOR = "Настройки датчика"
var NAME_USB_LOG = "Журнал датчика"
var NAME_USB_BRIDGE = "Настройки моста"

// Device identification
var DEV_SENSOR = "Датчик"
var DEV_BRIDGE = "Мост"
var LBL_MODEL = "Модель"
var LBL_UID = "UID"
var LBL_NAME = "Имя"
var LBL_BATTERY = "Батарея"
var LBL_CLOCK = "Часы устройства"
var LBL_VERSION = "Версия прошивки"
var UNIT_MIN = "мин"
var UNIT_HOUR = "ч"
var UNIT_DAY = "д"
var UNIT_VOLT = "В"

// Measurements and limits
var LBL_TEMP = "Температура"
var LBL_HUM = "Влажность"
var LBL_PRES = "Давление"
var UNIT_TEMP = "°C"
var UNIT_HUM = "%"
var UNIT_PRES = "кПа"
var LBL_LOW = "Нижний предел"
var LBL_HIGH = "Верхний предел"

// Radio
var LBL_REGION = "Регион"
var LBL_CHANNEL = "Канал"
var LBL_POWER = "Мощность"
var LBL_SSID = "Сеть (SSID, HEX)"
var REGIONS = ["РБ", "РФ"]
// The radio table has no fourth channel in the RF band.
var CHANNELS_BY = ["1", "2", "3", "4"]
var CHANNELS_RU = ["1", "2", "3"]
var POWERS = ["низкая", "средняя", "высокая"]

// Intervals
var LBL_MEAS_INT = "Интервал измерений, мин"
var LBL_PERIOD_SEND = "Период передачи, мин"
var LBL_FLASH = "Флэш память"

// Bridge
var LBL_APN = "Точка доступа (APN)"
var LBL_USER = "Пользователь"
var LBL_PASSWORD = "Пароль"
var LBL_SERVER = "Адрес сервера"
var LBL_USSD_BAL = "Запрос баланса"
var LBL_USSD_NUM = "Запрос номера"
var LBL_COMPANY_NAME = "Организация"
var LBL_COMPANY_PHONE = "Телефон"
var LBL_COMPANY_UNP = "УНП"
var LBL_COMPANY_ADDR = "Адрес"

// Card titles
var CARD_DEVICE = "Устройство"
var CARD_MEAS = "Текущие измерения"
var CARD_LIMITS = "Пределы"
var CARD_RADIO = "Радиосвязь"
var CARD_INTERVALS = "Интервалы"
var CARD_GPRS = "GPRS"
var CARD_USSD = "USSD-запросы"
var CARD_COMPANY = "Данные организации"
var CARD_FIRMWARE = "Прошивка"

// Buttons
var BTN_OPEN = "Открыть"
var BTN_SAVE = "Сохранить"
var BTN_CANCEL = "Отмена"
var BTN_RESET = "Сбросить"
var BTN_REREAD = "Прочитать заново"
var BTN_SYNC = "Синхронизировать часы"
var BTN_LOG = "Журнал измерений"
var BTN_RESET_FW = "Сброс прошивки"
var BTN_DOWNLOAD = "Загрузить журнал"
var BTN_COMMENT = "Комментарий"
var BTN_WHOLE_LOG = "Весь журнал"
var BTN_DAY = "Сутки"
var BTN_WEEK = "Неделя"
var BTN_MONTH = "Месяц"

// Log screen
var LBL_FROM = "С"
var LBL_TO = "По"
var LBL_LOG_INTERVAL = "Интервал измерений"
var TAB_CHARTS = "Графики"
var TAB_TABLE = "Таблица"
var TAB_EXCURSIONS = "Выходы за пределы"
var COL_TIME = "Время"
var COL_PARAM = "Параметр"
var COL_EXIT = "Выход за предел"
var COL_ENTRY = "Возврат в пределы"
var COL_DURATION = "Длительность"
var COL_COMMENT = "Комментарий"
var LBL_NO_DATA = "Нет данных за период"
var LBL_CLICK_HINT = "Щёлкните по линии, чтобы увидеть значение"
var LBL_LIMITS_LINE = "Пределы"
var LBL_COMMENT_TITLE = "Корректирующие действия"
var LBL_HAS_COMMENT = "есть"
var LBL_NO_COMMENT = "нет"

// Period texts as the device link and the models read them
var PERIOD_FORMAT = "dd.MM.yyyy hh:mm"
// The whole device log: wider than any sensor clock, set or drifted, can have stamped it
var LOG_FIRST = "01.01.2000 00:00"
var LOG_LAST = "31.12.2099 23:59"
// Below this height a chart's axis labels crowd together
var CHART_MIN_HEIGHT = 200
var TABLE_TIME_FORMAT = "dd.MM.yyyy hh:mm:ss"
var CLOCK_FORMAT = "hh.mm.ss  dd.MM.yy"
