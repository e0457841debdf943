.pragma library
// Window titles, page titles and labels, in Russian, the source language.
// Shown through tr(), so that they follow the language chosen; the region and
// power lists hold the texts that the device link takes, shown translated.

function tr(text) {
    return qsTranslate("DefinesString", text)
}

var TITLE_LITE = "Corvane Lite"
var TITLE_VIEWER = "Corvane Viewer"

// Page titles; a page's objectName is its key.
var NAME_USB_SCAN = QT_TRANSLATE_NOOP("DefinesString", "Поиск устройства")
var NAME_USB_SENSOR = QT_TRANSLATE_NOOP("DefinesString", "Настройки датчика")
var NAME_USB_LOG = QT_TRANSLATE_NOOP("DefinesString", "Журнал датчика")
var NAME_USB_BRIDGE = QT_TRANSLATE_NOOP("DefinesString", "Настройки моста")
var NAME_UPDATE = QT_TRANSLATE_NOOP("DefinesString", "Обновление программы")

// Device identification
var DEV_SENSOR = QT_TRANSLATE_NOOP("DefinesString", "Датчик")
var DEV_BRIDGE = QT_TRANSLATE_NOOP("DefinesString", "Мост")
var LBL_MODEL = QT_TRANSLATE_NOOP("DefinesString", "Модель")
var LBL_UID = QT_TRANSLATE_NOOP("DefinesString", "UID")
var LBL_NAME = QT_TRANSLATE_NOOP("DefinesString", "Имя")
var LBL_BATTERY = QT_TRANSLATE_NOOP("DefinesString", "Батарея")
var LBL_CLOCK = QT_TRANSLATE_NOOP("DefinesString", "Часы устройства")
var LBL_VERSION = QT_TRANSLATE_NOOP("DefinesString", "Версия прошивки")
var UNIT_MIN = QT_TRANSLATE_NOOP("DefinesString", "мин")
var UNIT_HOUR = QT_TRANSLATE_NOOP("DefinesString", "ч")
var UNIT_DAY = QT_TRANSLATE_NOOP("DefinesString", "д")
var LBL_SERVER_VERSION = QT_TRANSLATE_NOOP("DefinesString", "На сервере обновлений")
var LBL_CURRENT_VERSION = QT_TRANSLATE_NOOP("DefinesString", "Текущая версия")
var LBL_VERSIONS = QT_TRANSLATE_NOOP("DefinesString", "Доступные версии")
var LBL_NOTES = QT_TRANSLATE_NOOP("DefinesString", "Описание версии")
var LBL_LOADING = QT_TRANSLATE_NOOP("DefinesString", "Загрузка данных")
var UNIT_VOLT = QT_TRANSLATE_NOOP("DefinesString", "В")

// Measurements and limits
var LBL_TEMP = QT_TRANSLATE_NOOP("DefinesString", "Температура")
var LBL_HUM = QT_TRANSLATE_NOOP("DefinesString", "Влажность")
var LBL_PRES = QT_TRANSLATE_NOOP("DefinesString", "Давление")
var UNIT_TEMP = QT_TRANSLATE_NOOP("DefinesString", "°C")
var UNIT_HUM = QT_TRANSLATE_NOOP("DefinesString", "%")
var UNIT_PRES = QT_TRANSLATE_NOOP("DefinesString", "кПа")
var LBL_LOW = QT_TRANSLATE_NOOP("DefinesString", "Нижний предел")
var LBL_HIGH = QT_TRANSLATE_NOOP("DefinesString", "Верхний предел")

// Radio
var LBL_REGION = QT_TRANSLATE_NOOP("DefinesString", "Регион")
var LBL_CHANNEL = QT_TRANSLATE_NOOP("DefinesString", "Канал")
var LBL_POWER = QT_TRANSLATE_NOOP("DefinesString", "Мощность")
var LBL_SSID = QT_TRANSLATE_NOOP("DefinesString", "Сеть (SSID, HEX)")
var REGIONS = [QT_TRANSLATE_NOOP("DefinesString", "РБ"),
               QT_TRANSLATE_NOOP("DefinesString", "РФ")]
// The radio table has no fourth channel in the RF band.
var CHANNELS_BY = ["1", "2", "3", "4"]
var CHANNELS_RU = ["1", "2", "3"]
var POWERS = [QT_TRANSLATE_NOOP("DefinesString", "низкая"),
              QT_TRANSLATE_NOOP("DefinesString", "средняя"),
              QT_TRANSLATE_NOOP("DefinesString", "высокая")]

// Settings pages
var NAME_SETTINGS = QT_TRANSLATE_NOOP("DefinesString", "Настройки")
var NAME_THEME = QT_TRANSLATE_NOOP("DefinesString", "Оформление")
var NAME_SYSTEM = QT_TRANSLATE_NOOP("DefinesString", "Система")
var NAME_ORGANIZATION = QT_TRANSLATE_NOOP("DefinesString", "Организация")
var NAME_RADIO = QT_TRANSLATE_NOOP("DefinesString", "Радиосеть")
var NAME_GSM = QT_TRANSLATE_NOOP("DefinesString", "GSM-оповещения")
var NAME_USERS = QT_TRANSLATE_NOOP("DefinesString", "Пользователи")
var NAME_USER = QT_TRANSLATE_NOOP("DefinesString", "Пользователь")
var NAME_OWN_ACCOUNT = QT_TRANSLATE_NOOP("DefinesString", "Моя учётная запись")
var NAME_FILTER = QT_TRANSLATE_NOOP("DefinesString", "Фильтр датчиков")
var THEME_LIGHT = QT_TRANSLATE_NOOP("DefinesString", "Светлая тема")
var THEME_DARK = QT_TRANSLATE_NOOP("DefinesString", "Тёмная тема")
var CARD_DATABASE = QT_TRANSLATE_NOOP("DefinesString", "База данных")
var CARD_SECURITY = QT_TRANSLATE_NOOP("DefinesString", "Безопасность")
var CARD_INTERFACE = QT_TRANSLATE_NOOP("DefinesString", "Интерфейс")
var CARD_UPDATE = QT_TRANSLATE_NOOP("DefinesString", "Обновление программы")
var CARD_LOGINS = QT_TRANSLATE_NOOP("DefinesString", "Созданные логины")
var CARD_SMS_CONTENT = QT_TRANSLATE_NOOP("DefinesString", "Содержание SMS")
var CARD_SMS_ALERTS = QT_TRANSLATE_NOOP("DefinesString", "SMS-оповещения")
var CARD_ACCOUNT = QT_TRANSLATE_NOOP("DefinesString", "Учётная запись")
var CARD_ALERT_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Оповещения по датчикам")
var CARD_VISIBLE_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Видимые датчики")
var LBL_DB_ALIAS = QT_TRANSLATE_NOOP("DefinesString", "Псевдоним базы данных")
var LBL_DB_STATE = QT_TRANSLATE_NOOP("DefinesString", "Состояние")
var LBL_DB_CONNECTED = QT_TRANSLATE_NOOP("DefinesString", "Подключена")
var LBL_DB_DISCONNECTED = QT_TRANSLATE_NOOP("DefinesString", "Отключена")
var LBL_DB_UNREADABLE = QT_TRANSLATE_NOOP("DefinesString", "Подключена, но не читается")
var LBL_PWD_INTERVAL = QT_TRANSLATE_NOOP("DefinesString", "Смена пароля")
var PWD_INTERVALS = [QT_TRANSLATE_NOOP("DefinesString", "отключен"),
                     QT_TRANSLATE_NOOP("DefinesString", "месяц"),
                     QT_TRANSLATE_NOOP("DefinesString", "3 месяца"),
                     QT_TRANSLATE_NOOP("DefinesString", "6 месяцев"),
                     QT_TRANSLATE_NOOP("DefinesString", "год")]
var LBL_LANGUAGE = QT_TRANSLATE_NOOP("DefinesString", "Язык")
var LANGUAGES = [QT_TRANSLATE_NOOP("DefinesString", "Русский"),
                 QT_TRANSLATE_NOOP("DefinesString", "English")]
var LANGUAGE_CODES = ["ru", "en"]
var LBL_BEEP = QT_TRANSLATE_NOOP("DefinesString", "Звуковой сигнал при выходе за пределы")
var LBL_REMEMBER_LOGIN = QT_TRANSLATE_NOOP("DefinesString", "Запоминать последний логин")
var LBL_LOCAL_UPDATE = QT_TRANSLATE_NOOP("DefinesString", "Обновление из локальной сети")
var LBL_REMOTE_URL = QT_TRANSLATE_NOOP("DefinesString", "Сервер обновлений")
var LBL_LOCAL_URL = QT_TRANSLATE_NOOP("DefinesString", "Папка обновлений в локальной сети")
var LBL_ORG_NAME = QT_TRANSLATE_NOOP("DefinesString", "Наименование организации")
var LBL_ORG_ADDR = QT_TRANSLATE_NOOP("DefinesString", "Адрес организации")
var LBL_MAIN_USER = QT_TRANSLATE_NOOP("DefinesString", "Ответственное лицо")
var LBL_STATUS = QT_TRANSLATE_NOOP("DefinesString", "Состояние")
var LBL_RADIO_ON = QT_TRANSLATE_NOOP("DefinesString", "Приёмник подключен")
var LBL_RADIO_OFF = QT_TRANSLATE_NOOP("DefinesString", "Приёмник не подключен")
var LBL_GSM_ON = QT_TRANSLATE_NOOP("DefinesString", "Модем подключен")
var LBL_GSM_OFF = QT_TRANSLATE_NOOP("DefinesString", "Модем не подключен")
var RADIO_CHANNELS = ["1", "2", "3", "4"]
var LBL_SMS_NAME = QT_TRANSLATE_NOOP("DefinesString", "Имя датчика")
var LBL_SMS_BATTERY = QT_TRANSLATE_NOOP("DefinesString", "Заряд батареи")
var LBL_SMS_LIMITS = QT_TRANSLATE_NOOP("DefinesString", "SMS при выходе за пределы")
var LBL_SMS_TRY = QT_TRANSLATE_NOOP("DefinesString", "SMS, если устройство не выходит на связь")
var LBL_SMS_TRY_CNT = QT_TRANSLATE_NOOP("DefinesString", "Число попыток выхода на связь")
var LBL_FAMILY = QT_TRANSLATE_NOOP("DefinesString", "Фамилия")
var LBL_FIRST_NAME = QT_TRANSLATE_NOOP("DefinesString", "Имя")
var LBL_PATRONYMIC = QT_TRANSLATE_NOOP("DefinesString", "Отчество")
var LBL_LOGIN = QT_TRANSLATE_NOOP("DefinesString", "Логин")
var LBL_NEW_PASSWORD = QT_TRANSLATE_NOOP("DefinesString", "Новый пароль")
var LBL_ROLE = QT_TRANSLATE_NOOP("DefinesString", "Роль")
var LBL_PHONE = QT_TRANSLATE_NOOP("DefinesString", "Телефон")
var ROLES = [QT_TRANSLATE_NOOP("DefinesString", "Нет доступа"),
             QT_TRANSLATE_NOOP("DefinesString", "Оператор"),
             QT_TRANSLATE_NOOP("DefinesString", "Менеджер"),
             QT_TRANSLATE_NOOP("DefinesString", "Администратор"),
             QT_TRANSLATE_NOOP("DefinesString", "Полный доступ")]
var LBL_FILTER_USER = QT_TRANSLATE_NOOP("DefinesString", "Пользователь")
var LBL_NO_USERS = QT_TRANSLATE_NOOP("DefinesString", "Пользователей нет")
var LBL_NO_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Датчиков нет")
var BTN_ADD_USER = QT_TRANSLATE_NOOP("DefinesString", "Добавить пользователя")
var BTN_DELETE_USER = QT_TRANSLATE_NOOP("DefinesString", "Удалить пользователя")
var BTN_DELETE = QT_TRANSLATE_NOOP("DefinesString", "Удалить")

// Intervals
var LBL_MEAS_INT = QT_TRANSLATE_NOOP("DefinesString", "Интервал измерений, мин")
var LBL_PERIOD_SEND = QT_TRANSLATE_NOOP("DefinesString", "Период передачи, мин")
var LBL_FLASH = QT_TRANSLATE_NOOP("DefinesString", "Флэш память")

// Bridge
var LBL_APN = QT_TRANSLATE_NOOP("DefinesString", "Точка доступа (APN)")
var LBL_USER = QT_TRANSLATE_NOOP("DefinesString", "Пользователь")
var LBL_PASSWORD = QT_TRANSLATE_NOOP("DefinesString", "Пароль")
var LBL_SERVER = QT_TRANSLATE_NOOP("DefinesString", "Адрес сервера")
var LBL_USSD_BAL = QT_TRANSLATE_NOOP("DefinesString", "Запрос баланса")
var LBL_USSD_NUM = QT_TRANSLATE_NOOP("DefinesString", "Запрос номера")
var LBL_COMPANY_NAME = QT_TRANSLATE_NOOP("DefinesString", "Организация")
var LBL_COMPANY_PHONE = QT_TRANSLATE_NOOP("DefinesString", "Телефон")
var LBL_COMPANY_UNP = QT_TRANSLATE_NOOP("DefinesString", "УНП")
var LBL_COMPANY_ADDR = QT_TRANSLATE_NOOP("DefinesString", "Адрес")

// Card titles
var CARD_DEVICE = QT_TRANSLATE_NOOP("DefinesString", "Устройство")
var CARD_MEAS = QT_TRANSLATE_NOOP("DefinesString", "Текущие измерения")
var CARD_LIMITS = QT_TRANSLATE_NOOP("DefinesString", "Пределы")
var CARD_RADIO = QT_TRANSLATE_NOOP("DefinesString", "Радиосвязь")
var CARD_INTERVALS = QT_TRANSLATE_NOOP("DefinesString", "Интервалы")
var CARD_GPRS = QT_TRANSLATE_NOOP("DefinesString", "GPRS")
var CARD_USSD = QT_TRANSLATE_NOOP("DefinesString", "USSD-запросы")
var CARD_COMPANY = QT_TRANSLATE_NOOP("DefinesString", "Данные организации")
var CARD_FIRMWARE = QT_TRANSLATE_NOOP("DefinesString", "Прошивка")

// Buttons
var BTN_OPEN = QT_TRANSLATE_NOOP("DefinesString", "Открыть")
var BTN_SAVE = QT_TRANSLATE_NOOP("DefinesString", "Сохранить")
var BTN_CANCEL = QT_TRANSLATE_NOOP("DefinesString", "Отмена")
var BTN_RESET = QT_TRANSLATE_NOOP("DefinesString", "Сбросить")
var BTN_REREAD = QT_TRANSLATE_NOOP("DefinesString", "Прочитать заново")
var BTN_SYNC = QT_TRANSLATE_NOOP("DefinesString", "Синхронизировать часы")
var BTN_LOG = QT_TRANSLATE_NOOP("DefinesString", "Журнал измерений")
var BTN_RESET_FW = QT_TRANSLATE_NOOP("DefinesString", "Сброс прошивки")
var BTN_UPDATE_FW = QT_TRANSLATE_NOOP("DefinesString", "Обновить прошивку")
var BTN_UPDATES = QT_TRANSLATE_NOOP("DefinesString", "Обновления")
var BTN_FETCH = QT_TRANSLATE_NOOP("DefinesString", "Скачать")
var BTN_RETRY = QT_TRANSLATE_NOOP("DefinesString", "Повторить")
var BTN_INSTALL = QT_TRANSLATE_NOOP("DefinesString", "Обновить")
var BTN_DOWNLOAD = QT_TRANSLATE_NOOP("DefinesString", "Загрузить журнал")
var BTN_COMMENT = QT_TRANSLATE_NOOP("DefinesString", "Комментарий")
var BTN_WHOLE_LOG = QT_TRANSLATE_NOOP("DefinesString", "Весь журнал")
var BTN_DAY = QT_TRANSLATE_NOOP("DefinesString", "Сутки")
var BTN_WEEK = QT_TRANSLATE_NOOP("DefinesString", "Неделя")
var BTN_MONTH = QT_TRANSLATE_NOOP("DefinesString", "Месяц")
var BTN_SAVE_XLSX = QT_TRANSLATE_NOOP("DefinesString", "Сохранить .xlsx")
var BTN_SAVE_PDF = QT_TRANSLATE_NOOP("DefinesString", "Сохранить PDF")
var DLG_REPORT_FILE = QT_TRANSLATE_NOOP("DefinesString", "Файл отчёта")

// Log screen
var LBL_FROM = QT_TRANSLATE_NOOP("DefinesString", "С")
var LBL_TO = QT_TRANSLATE_NOOP("DefinesString", "По")
var LBL_LOG_INTERVAL = QT_TRANSLATE_NOOP("DefinesString", "Интервал измерений")
var TAB_CHARTS = QT_TRANSLATE_NOOP("DefinesString", "Графики")
var TAB_TABLE = QT_TRANSLATE_NOOP("DefinesString", "Таблица")
var TAB_EXCURSIONS = QT_TRANSLATE_NOOP("DefinesString", "Выходы за пределы")
var COL_TIME = QT_TRANSLATE_NOOP("DefinesString", "Время")
var COL_PARAM = QT_TRANSLATE_NOOP("DefinesString", "Параметр")
var COL_EXIT = QT_TRANSLATE_NOOP("DefinesString", "Выход за предел")
var COL_ENTRY = QT_TRANSLATE_NOOP("DefinesString", "Возврат в пределы")
var COL_DURATION = QT_TRANSLATE_NOOP("DefinesString", "Длительность")
var COL_COMMENT = QT_TRANSLATE_NOOP("DefinesString", "Комментарий")
var LBL_NO_DATA = QT_TRANSLATE_NOOP("DefinesString", "Нет данных за период")
var LBL_CLICK_HINT = QT_TRANSLATE_NOOP("DefinesString", "Щёлкните по линии, чтобы увидеть значение")
var LBL_LIMITS_LINE = QT_TRANSLATE_NOOP("DefinesString", "Пределы")
var LBL_COMMENT_TITLE = QT_TRANSLATE_NOOP("DefinesString", "Корректирующие действия")
var LBL_HAS_COMMENT = QT_TRANSLATE_NOOP("DefinesString", "есть")
var LBL_NO_COMMENT = QT_TRANSLATE_NOOP("DefinesString", "нет")

// Period texts as the device link and the models read them
var PERIOD_FORMAT = "dd.MM.yyyy hh:mm"
// The whole device log: wider than any sensor clock, set or drifted, can have stamped it
var LOG_FIRST = "01.01.2000 00:00"
var LOG_LAST = "31.12.2099 23:59"
// Below this height a chart's axis labels crowd together
var CHART_MIN_HEIGHT = 200
var TABLE_TIME_FORMAT = "dd.MM.yyyy hh:mm:ss"
var CLOCK_FORMAT = "hh.mm.ss  dd.MM.yy"

// Rooms
var NAME_ROOMS = QT_TRANSLATE_NOOP("DefinesString", "Комнаты")
var LBL_ROOM_NAME = QT_TRANSLATE_NOOP("DefinesString", "Название комнаты")
var LBL_ROOM_PICTURE = QT_TRANSLATE_NOOP("DefinesString", "Изображение")
var LBL_KEEP_PICTURE = QT_TRANSLATE_NOOP("DefinesString", "прежнее изображение")
var LBL_NEW_ROOM = QT_TRANSLATE_NOOP("DefinesString", "Новая комната")
var LBL_EDIT_ROOM = QT_TRANSLATE_NOOP("DefinesString", "Изменить комнату")
var LBL_ROOM_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Датчики комнаты")
var LBL_STATE_OK = QT_TRANSLATE_NOOP("DefinesString", "В пределах")
var LBL_STATE_STALE = QT_TRANSLATE_NOOP("DefinesString", "Нет данных вовремя")
var LBL_STATE_OUT = QT_TRANSLATE_NOOP("DefinesString", "Вне пределов")
var BTN_CHOOSE_FILE = QT_TRANSLATE_NOOP("DefinesString", "Выбрать файл…")
var BTN_EDIT = QT_TRANSLATE_NOOP("DefinesString", "Изменить")
var BTN_REMOVE = QT_TRANSLATE_NOOP("DefinesString", "Удалить")
var BTN_ROOM_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Датчики комнаты…")
var PICTURE_FILTER = "Image files (*.jpg *.png)"

// Event log
var NAME_LOG_ARCHIVE = QT_TRANSLATE_NOOP("DefinesString", "Журнал событий")
var COL_EVENT = QT_TRANSLATE_NOOP("DefinesString", "Событие")
var BTN_TRAIL_REPORT = QT_TRANSLATE_NOOP("DefinesString", "Отчёт изменений (PDF)")
var PDF_FILTER = "PDF (*.pdf)"

// UDP messages
var NAME_UDP = QT_TRANSLATE_NOOP("DefinesString", "Сообщения UDP")
var LBL_UDP_PORT = QT_TRANSLATE_NOOP("DefinesString", "Порт")
var LBL_BROADCAST = QT_TRANSLATE_NOOP("DefinesString", "Широковещательные сообщения")
var BTN_CONNECT_PORT = QT_TRANSLATE_NOOP("DefinesString", "Подключить порт")
var BTN_DISCONNECT_PORT = QT_TRANSLATE_NOOP("DefinesString", "Отключить порт")
// Full edition, store side
var NAME_LOGIN = QT_TRANSLATE_NOOP("DefinesString", "Вход в систему")
var NAME_CHARTS = QT_TRANSLATE_NOOP("DefinesString", "Датчики")
var NAME_THB_CONFIG = QT_TRANSLATE_NOOP("DefinesString", "Настройки датчика")
var NAME_REPORT = QT_TRANSLATE_NOOP("DefinesString", "Отчёт")
var BTN_LOG_OUT = QT_TRANSLATE_NOOP("DefinesString", "Выход")
var BTN_LOG_IN = QT_TRANSLATE_NOOP("DefinesString", "Войти")
var LBL_LOGIN = QT_TRANSLATE_NOOP("DefinesString", "Логин")
var LBL_PROGRAM_VERSION = QT_TRANSLATE_NOOP("DefinesString", "Версия")
var MENU_CHARTS = QT_TRANSLATE_NOOP("DefinesString", "Датчики и графики")
var MENU_ROOMS = QT_TRANSLATE_NOOP("DefinesString", "Комнаты")
var MENU_LOG = QT_TRANSLATE_NOOP("DefinesString", "Журнал событий")
var MENU_UDP = QT_TRANSLATE_NOOP("DefinesString", "UDP-сообщения")
var MENU_USB = QT_TRANSLATE_NOOP("DefinesString", "USB-устройства")
var MENU_SETTINGS = QT_TRANSLATE_NOOP("DefinesString", "Настройки")
var MENU_TRANSPORT = QT_TRANSLATE_NOOP("DefinesString", "Транспорт")
var LBL_ALL_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Все датчики")
var LBL_LINE_ZRX1 = "ZRX1"
var LBL_LINE_ZRX2 = "ZRX2"
var BTN_REFRESH = QT_TRANSLATE_NOOP("DefinesString", "Обновить")
var LBL_NO_READING = QT_TRANSLATE_NOOP("DefinesString", "нет данных")
var LBL_NO_SENSORS = QT_TRANSLATE_NOOP("DefinesString", "Нет датчиков")
var LBL_ALERT_LOW = QT_TRANSLATE_NOOP("DefinesString", "Оповещение ниже")
var LBL_ALERT_HIGH = QT_TRANSLATE_NOOP("DefinesString", "Оповещение выше")
var LBL_LAST_CONTACT = QT_TRANSLATE_NOOP("DefinesString", "Последние данные")
var LBL_LAST_VALUE = QT_TRANSLATE_NOOP("DefinesString", "Последнее значение")
var LBL_APPLIED = QT_TRANSLATE_NOOP("DefinesString", "Настройки изменены в программе")
var LBL_SENSOR = QT_TRANSLATE_NOOP("DefinesString", "Датчик")
var LBL_RADIO = QT_TRANSLATE_NOOP("DefinesString", "Интервалы")
var LBL_YES = QT_TRANSLATE_NOOP("DefinesString", "да")
var LBL_NO = QT_TRANSLATE_NOOP("DefinesString", "нет")
var BTN_REPORT_EXCEL = QT_TRANSLATE_NOOP("DefinesString", "Отчёт измерений (Excel)")
var BTN_REPORT_PDF = QT_TRANSLATE_NOOP("DefinesString", "Отчёт измерений (PDF)")
