<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Bs</name>
    <message>
        <source>Внутреннее питание</source>
        <translation>Internal power</translation>
    </message>
    <message>
        <source>Внешнее питание</source>
        <translation>External power</translation>
    </message>
    <message>
        <source>BS</source>
        <translation>BS</translation>
    </message>
    <message>
        <source>Receiver</source>
        <translation>Receiver</translation>
    </message>
</context>
<context>
    <name>CustomPlotItem</name>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление, кПа</source>
        <translation>Pressure, kPa</translation>
    </message>
    <message>
        <source>Пределы</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>Нижний предел</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхний предел</source>
        <translation>Upper limit</translation>
    </message>
</context>
<context>
    <name>DbFileLock</name>
    <message>
        <source>Папка %1 закрыта для записи, поэтому программа не может отметить, что база данных %2 открыта. Разрешите запись в эту папку или перенесите базу данных в папку, открытую для записи, и запустите программу снова.</source>
        <translation>The folder %1 cannot be written, so the program cannot mark the database %2 as open. Allow writing to this folder, or move the database to a folder that can be written, and start the program again.</translation>
    </message>
    <message>
        <source>Не удалось создать файл %1 рядом с базой данных %2. Проверьте, что на диске есть место, и запустите программу снова.</source>
        <translation>The file %1 could not be made beside the database %2. Check that the disk has room and start the program again.</translation>
    </message>
    <message>
        <source>Файл блокировки %1 пуст или повреждён. Если программа с базой данных %2 больше нигде не запущена, удалите этот файл и запустите программу снова.</source>
        <translation>The lock file %1 is empty or damaged. If the program is not running with the database %2 anywhere else, delete this file and start the program again.</translation>
    </message>
    <message>
        <source>База данных %1 уже открыта другой копией программы (процесс %2 на этом компьютере). Закройте её и запустите программу снова.</source>
        <translation>The database %1 is already open in another copy of the program (process %2 on this computer). Close it and start the program again.</translation>
    </message>
    <message>
        <source>База данных %1 уже открыта программой на компьютере «%2» (процесс %3). Закройте программу на том компьютере. Если она там не запущена (например, папка скопирована с того компьютера), удалите файл %4 и запустите программу снова.</source>
        <translation>The database %1 is already open in the program on the computer “%2” (process %3). Close the program on that computer. If it is not running there (the folder was copied from that computer, say), delete the file %4 and start the program again.</translation>
    </message>
</context>
<context>
    <name>DefinesString</name>
    <message>
        <source>Поиск устройства</source>
        <translation>Device search</translation>
    </message>
    <message>
        <source>Настройки датчика</source>
        <translation>Sensor settings</translation>
    </message>
    <message>
        <source>Журнал датчика</source>
        <translation>Sensor log</translation>
    </message>
    <message>
        <source>Настройки моста</source>
        <translation>Bridge settings</translation>
    </message>
    <message>
        <source>Датчик</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Мост</source>
        <translation>Bridge</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Батарея</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Часы устройства</source>
        <translation>Device clock</translation>
    </message>
    <message>
        <source>Версия прошивки</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>кПа</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>Нижний предел</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхний предел</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Регион</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Мощность</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Сеть (SSID, HEX)</source>
        <translation>Network (SSID, HEX)</translation>
    </message>
    <message>
        <source>РБ</source>
        <translation>BY</translation>
    </message>
    <message>
        <source>РФ</source>
        <translation>RU</translation>
    </message>
    <message>
        <source>низкая</source>
        <translation>low</translation>
    </message>
    <message>
        <source>средняя</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>высокая</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Интервал измерений, мин</source>
        <translation>Measurement interval, min</translation>
    </message>
    <message>
        <source>Период передачи, мин</source>
        <translation>Transmission period, min</translation>
    </message>
    <message>
        <source>Флэш память</source>
        <translation>Flash memory</translation>
    </message>
    <message>
        <source>Точка доступа (APN)</source>
        <translation>Access point (APN)</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Адрес сервера</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Запрос баланса</source>
        <translation>Balance request</translation>
    </message>
    <message>
        <source>Запрос номера</source>
        <translation>Number request</translation>
    </message>
    <message>
        <source>Организация</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>УНП</source>
        <translation>Taxpayer number</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Текущие измерения</source>
        <translation>Current measurements</translation>
    </message>
    <message>
        <source>Пределы</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>Радиосвязь</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Интервалы</source>
        <translation>Intervals</translation>
    </message>
    <message>
        <source>GPRS</source>
        <translation>GPRS</translation>
    </message>
    <message>
        <source>USSD-запросы</source>
        <translation>USSD requests</translation>
    </message>
    <message>
        <source>Данные организации</source>
        <translation>Organisation data</translation>
    </message>
    <message>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Прочитать заново</source>
        <translation>Read again</translation>
    </message>
    <message>
        <source>Синхронизировать часы</source>
        <translation>Synchronise clock</translation>
    </message>
    <message>
        <source>Журнал измерений</source>
        <translation>Measurement log</translation>
    </message>
    <message>
        <source>Сброс прошивки</source>
        <translation>Firmware reset</translation>
    </message>
    <message>
        <source>Загрузить журнал</source>
        <translation>Download log</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Сутки</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Неделя</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>С</source>
        <translation>From</translation>
    </message>
    <message>
        <source>По</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Выходы за пределы</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Выход за предел</source>
        <translation>Left limits</translation>
    </message>
    <message>
        <source>Возврат в пределы</source>
        <translation>Back within limits</translation>
    </message>
    <message>
        <source>Нет данных за период</source>
        <translation>No data for the period</translation>
    </message>
    <message>
        <source>Щёлкните по линии, чтобы увидеть значение</source>
        <translation>Click a line to see its value</translation>
    </message>
    <message>
        <source>Корректирующие действия</source>
        <translation>Corrective actions</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Обновление программы</source>
        <translation>Program update</translation>
    </message>
    <message>
        <source>На сервере обновлений</source>
        <translation>On the update server</translation>
    </message>
    <message>
        <source>Текущая версия</source>
        <translation>Current version</translation>
    </message>
    <message>
        <source>Доступные версии</source>
        <translation>Available versions</translation>
    </message>
    <message>
        <source>Описание версии</source>
        <translation>Release notes</translation>
    </message>
    <message>
        <source>Загрузка данных</source>
        <translation>Loading data</translation>
    </message>
    <message>
        <source>Обновить прошивку</source>
        <translation>Update firmware</translation>
    </message>
    <message>
        <source>Обновления</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Скачать</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>мин</source>
        <translation>min</translation>
    </message>
    <message>
        <source>ч</source>
        <translation>h</translation>
    </message>
    <message>
        <source>д</source>
        <translation>d</translation>
    </message>
    <message>
        <source>Весь журнал</source>
        <translation>Whole log</translation>
    </message>
    <message>
        <source>Интервал измерений</source>
        <translation>Measurement interval</translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Сохранить .xlsx</source>
        <translation>Save .xlsx</translation>
    </message>
    <message>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Файл отчёта</source>
        <translation>Report file</translation>
    </message>
    <message>
        <source>Вход в систему</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Датчики</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Логин</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Датчики и графики</source>
        <translation>Sensors and charts</translation>
    </message>
    <message>
        <source>Комнаты</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>Журнал событий</source>
        <translation>Event log</translation>
    </message>
    <message>
        <source>UDP-сообщения</source>
        <translation>UDP messages</translation>
    </message>
    <message>
        <source>USB-устройства</source>
        <translation>USB devices</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Все датчики</source>
        <translation>All sensors</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Нет датчиков</source>
        <translation>No sensors</translation>
    </message>
    <message>
        <source>Оповещение ниже</source>
        <translation>Alert below</translation>
    </message>
    <message>
        <source>Оповещение выше</source>
        <translation>Alert above</translation>
    </message>
    <message>
        <source>Последние данные</source>
        <translation>Last data</translation>
    </message>
    <message>
        <source>Последнее значение</source>
        <translation>Last value</translation>
    </message>
    <message>
        <source>Настройки изменены в программе</source>
        <translation>Settings changed in the program</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Отчёт измерений (Excel)</source>
        <translation>Measurement report (Excel)</translation>
    </message>
    <message>
        <source>Отчёт измерений (PDF)</source>
        <translation>Measurement report (PDF)</translation>
    </message>
    <message>
        <source>Название комнаты</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>Изображение</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>прежнее изображение</source>
        <translation>current picture</translation>
    </message>
    <message>
        <source>Новая комната</source>
        <translation>New room</translation>
    </message>
    <message>
        <source>Изменить комнату</source>
        <translation>Edit room</translation>
    </message>
    <message>
        <source>Датчики комнаты</source>
        <translation>Sensors in the room</translation>
    </message>
    <message>
        <source>В пределах</source>
        <translation>Within limits</translation>
    </message>
    <message>
        <source>Нет данных вовремя</source>
        <translation>No data in time</translation>
    </message>
    <message>
        <source>Вне пределов</source>
        <translation>Out of limits</translation>
    </message>
    <message>
        <source>Выбрать файл…</source>
        <translation>Choose file…</translation>
    </message>
    <message>
        <source>Оформление</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Радиосеть</source>
        <translation>Radio network</translation>
    </message>
    <message>
        <source>GSM-оповещения</source>
        <translation>GSM alerts</translation>
    </message>
    <message>
        <source>Пользователи</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Моя учётная запись</source>
        <translation>My account</translation>
    </message>
    <message>
        <source>Фильтр датчиков</source>
        <translation>Sensor filter</translation>
    </message>
    <message>
        <source>Светлая тема</source>
        <translation>Light theme</translation>
    </message>
    <message>
        <source>Тёмная тема</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>База данных</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Безопасность</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Созданные логины</source>
        <translation>Logins created</translation>
    </message>
    <message>
        <source>Содержание SMS</source>
        <translation>SMS content</translation>
    </message>
    <message>
        <source>SMS-оповещения</source>
        <translation>SMS alerts</translation>
    </message>
    <message>
        <source>Учётная запись</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Оповещения по датчикам</source>
        <translation>Sensor alerts</translation>
    </message>
    <message>
        <source>Видимые датчики</source>
        <translation>Visible sensors</translation>
    </message>
    <message>
        <source>Псевдоним базы данных</source>
        <translation>Database alias</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Подключена</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Отключена</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Смена пароля</source>
        <translation>Password change</translation>
    </message>
    <message>
        <source>отключен</source>
        <translation>off</translation>
    </message>
    <message>
        <source>месяц</source>
        <translation>month</translation>
    </message>
    <message>
        <source>3 месяца</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>6 месяцев</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>год</source>
        <translation>year</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Звуковой сигнал при выходе за пределы</source>
        <translation>Sound when a limit is crossed</translation>
    </message>
    <message>
        <source>Запоминать последний логин</source>
        <translation>Remember the last login</translation>
    </message>
    <message>
        <source>Обновление из локальной сети</source>
        <translation>Update from the local network</translation>
    </message>
    <message>
        <source>Сервер обновлений</source>
        <translation>Update server</translation>
    </message>
    <message>
        <source>Папка обновлений в локальной сети</source>
        <translation>Update folder on the local network</translation>
    </message>
    <message>
        <source>Наименование организации</source>
        <translation>Organisation name</translation>
    </message>
    <message>
        <source>Адрес организации</source>
        <translation>Organisation address</translation>
    </message>
    <message>
        <source>Ответственное лицо</source>
        <translation>Responsible person</translation>
    </message>
    <message>
        <source>Приёмник подключен</source>
        <translation>Receiver connected</translation>
    </message>
    <message>
        <source>Приёмник не подключен</source>
        <translation>Receiver not connected</translation>
    </message>
    <message>
        <source>Модем подключен</source>
        <translation>Modem connected</translation>
    </message>
    <message>
        <source>Модем не подключен</source>
        <translation>Modem not connected</translation>
    </message>
    <message>
        <source>Имя датчика</source>
        <translation>Sensor name</translation>
    </message>
    <message>
        <source>Заряд батареи</source>
        <translation>Battery charge</translation>
    </message>
    <message>
        <source>SMS при выходе за пределы</source>
        <translation>SMS when a limit is crossed</translation>
    </message>
    <message>
        <source>SMS, если устройство не выходит на связь</source>
        <translation>SMS when a device does not come on line</translation>
    </message>
    <message>
        <source>Число попыток выхода на связь</source>
        <translation>Attempts to come on line</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Family name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>Новый пароль</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Роль</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>Нет доступа</source>
        <translation>No access</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Менеджер</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Полный доступ</source>
        <translation>Full access</translation>
    </message>
    <message>
        <source>Пользователей нет</source>
        <translation>No users</translation>
    </message>
    <message>
        <source>Датчиков нет</source>
        <translation>No sensors</translation>
    </message>
    <message>
        <source>Добавить пользователя</source>
        <translation>Add user</translation>
    </message>
    <message>
        <source>Удалить пользователя</source>
        <translation>Delete user</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Датчики комнаты…</source>
        <translation>Sensors in the room…</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Отчёт изменений (PDF)</source>
        <translation>Change log report (PDF)</translation>
    </message>
    <message>
        <source>Сообщения UDP</source>
        <translation>UDP messages</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Широковещательные сообщения</source>
        <translation>Broadcast messages</translation>
    </message>
    <message>
        <source>Подключить порт</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>Транспорт</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Отключить порт</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Подключена, но не читается</source>
        <translation>Connected, but cannot be read</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Мой профиль</source>
        <translation>My profile</translation>
    </message>
    <message>
        <source>Пользователи</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Организация</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Автомобили</source>
        <translation>Cars</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>GeneralStock</name>
    <message>
        <source>Удалить склад</source>
        <translation>Delete the stock</translation>
    </message>
    <message>
        <source>Удалить точку разгрузки клиента?</source>
        <translation>Delete the client&apos;s unloading point?</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Новый склад</source>
        <translation>New stock</translation>
    </message>
    <message>
        <source>Склад</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Контактное лицо</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Полный отчёт</source>
        <translation>Full report</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Укажите адрес</source>
        <translation>Give the address</translation>
    </message>
    <message>
        <source>Широта от -90 до 90, долгота от -180 до 180</source>
        <translation>Latitude from -90 to 90, longitude from -180 to 180</translation>
    </message>
    <message>
        <source>Укажите широту и долготу вместе</source>
        <translation>Give latitude and longitude together</translation>
    </message>
    <message>
        <source>Не удалось прочитать склад</source>
        <translation>The stock could not be read</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source>Файл настроек %1 не записан: %2.</source>
        <translation>The settings file %1 was not written: %2.</translation>
    </message>
    <message>
        <source>нет прав на запись в папку %1</source>
        <translation>no right to write in the folder %1</translation>
    </message>
    <message>
        <source>нет прав на запись в файл</source>
        <translation>no right to write the file</translation>
    </message>
    <message>
        <source>ошибка записи на диск</source>
        <translation>the disk write failed</translation>
    </message>
    <message>
        <source>папку %1 нельзя создать</source>
        <translation>the folder %1 cannot be made</translation>
    </message>
</context>
<context>
    <name>MenuTransport</name>
    <message>
        <source>Транспорт</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Базовые станции</source>
        <translation>Base stations</translation>
    </message>
    <message>
        <source>Датчики</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Клиенты</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Рейсы</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>Станции на карте, связь, отгрузки</source>
        <translation>Stations on the map, signal, shipments</translation>
    </message>
    <message>
        <source>Список станций и их настройки</source>
        <translation>The stations and their settings</translation>
    </message>
    <message>
        <source>Показания и пределы датчиков</source>
        <translation>Sensor readings and limits</translation>
    </message>
    <message>
        <source>Трек, графики и таблица рейса</source>
        <translation>A trip&apos;s track, charts and table</translation>
    </message>
    <message>
        <source>Клиенты и их склады</source>
        <translation>Clients and their stocks</translation>
    </message>
    <message>
        <source>Профиль, пользователи, организация, автомобили</source>
        <translation>Profile, users, organisation, cars</translation>
    </message>
</context>
<context>
    <name>MessagePopup</name>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PageAuthTransport</name>
    <message>
        <source>Вход на сервер транспорта</source>
        <translation>Transport server log-in</translation>
    </message>
    <message>
        <source>Сервер доступен</source>
        <translation>The server is reachable</translation>
    </message>
    <message>
        <source>Неверный логин или пароль</source>
        <translation>Wrong login or password</translation>
    </message>
    <message>
        <source>Адрес сервера</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Логин</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Укажите адрес сервера</source>
        <translation>Enter the server&apos;s address</translation>
    </message>
</context>
<context>
    <name>PageBs</name>
    <message>
        <source>Базовые станции</source>
        <translation>Base stations</translation>
    </message>
    <message>
        <source>Батарея: %1%, GSM: %2, %3</source>
        <translation>Battery: %1%, GSM: %2, %3</translation>
    </message>
    <message>
        <source>Батарея: %1%, GSM: %2</source>
        <translation>Battery: %1%, GSM: %2</translation>
    </message>
    <message>
        <source>В рейсе</source>
        <translation>On a trip</translation>
    </message>
    <message>
        <source>Нет станций</source>
        <translation>No stations</translation>
    </message>
    <message>
        <source>Не удалось прочитать базовые станции.</source>
        <translation>The base stations could not be read.</translation>
    </message>
</context>
<context>
    <name>PageBsAbout</name>
    <message>
        <source>Базовая станция</source>
        <translation>Base station</translation>
    </message>
    <message>
        <source>Настройки станции сохранены</source>
        <translation>Station settings saved</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Радиоканал</source>
        <translation>Radio channel</translation>
    </message>
    <message>
        <source>Автомобиль</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Датчики станции</source>
        <translation>Sensors of the station</translation>
    </message>
    <message>
        <source>История изменений</source>
        <translation>Change history</translation>
    </message>
    <message>
        <source>Станция %1 не найдена на сервере</source>
        <translation>Station %1 not found on the server</translation>
    </message>
    <message>
        <source>Настройки станции %1 не сохранены.</source>
        <translation>The settings of station %1 were not saved.</translation>
    </message>
    <message>
        <source>Не удалось прочитать станцию %1.</source>
        <translation>Station %1 could not be read.</translation>
    </message>
    <message>
        <source>Не удалось прочитать список автомобилей.</source>
        <translation>The car list could not be read.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранены ли настройки станции %1.</source>
        <translation>Whether the settings of station %1 were saved is unknown.</translation>
    </message>
</context>
<context>
    <name>PageClientAbout</name>
    <message>
        <source>Новый клиент</source>
        <translation>New client</translation>
    </message>
    <message>
        <source>Укажите краткое наименование клиента</source>
        <translation>Give the client&apos;s short name</translation>
    </message>
    <message>
        <source>Данные клиента сохранены</source>
        <translation>Client data saved</translation>
    </message>
    <message>
        <source>Удалить клиента</source>
        <translation>Delete the client</translation>
    </message>
    <message>
        <source>Удалить клиента вместе с его складами?</source>
        <translation>Delete the client with its stocks?</translation>
    </message>
    <message>
        <source>Добавить клиента</source>
        <translation>Add a client</translation>
    </message>
    <message>
        <source>Добавить клиента «%1» на сервер?</source>
        <translation>Add the client “%1” to the server?</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>УНП</source>
        <translation>Taxpayer number</translation>
    </message>
    <message>
        <source>Краткое наименование</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>Полное наименование</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Контактное лицо</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Склады</source>
        <translation>Stocks</translation>
    </message>
    <message>
        <source>Добавить склад</source>
        <translation>Add a stock</translation>
    </message>
    <message>
        <source>Полный отчёт</source>
        <translation>Full report</translation>
    </message>
    <message>
        <source>Склад добавлен</source>
        <translation>Stock added</translation>
    </message>
    <message>
        <source>Склад изменён</source>
        <translation>Stock changed</translation>
    </message>
    <message>
        <source>Склад удалён</source>
        <translation>Stock deleted</translation>
    </message>
    <message>
        <source>Клиент добавлен</source>
        <translation>Client added</translation>
    </message>
    <message>
        <source>Клиент удалён</source>
        <translation>Client deleted</translation>
    </message>
    <message>
        <source>Не удалось прочитать клиента.</source>
        <translation>The client could not be read.</translation>
    </message>
    <message>
        <source>Клиент %1 не добавлен.</source>
        <translation>Client %1 was not added.</translation>
    </message>
    <message>
        <source>Клиент %1 не сохранён.</source>
        <translation>Client %1 was not saved.</translation>
    </message>
    <message>
        <source>Клиент %1 не удалён.</source>
        <translation>Client %1 was not deleted.</translation>
    </message>
    <message>
        <source>Склад «%1» не добавлен.</source>
        <translation>Stock “%1” was not added.</translation>
    </message>
    <message>
        <source>Склад «%1» не сохранён.</source>
        <translation>Stock “%1” was not saved.</translation>
    </message>
    <message>
        <source>Склад «%1» не удалён.</source>
        <translation>Stock “%1” was not deleted.</translation>
    </message>
    <message>
        <source>Неизвестно, добавлен ли клиент %1.</source>
        <translation>Whether client %1 was added is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранён ли клиент %1.</source>
        <translation>Whether client %1 was saved is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, удалён ли клиент %1.</source>
        <translation>Whether client %1 was deleted is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, добавлен ли склад «%1».</source>
        <translation>Whether stock “%1” was added is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранён ли склад «%1».</source>
        <translation>Whether stock “%1” was saved is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, удалён ли склад «%1».</source>
        <translation>Whether stock “%1” was deleted is unknown.</translation>
    </message>
    <message>
        <source>Клиент %1 добавлен: он есть в списке, прочитанном заново.</source>
        <translation>Client %1 was added: it is in the list read again.</translation>
    </message>
    <message>
        <source>Клиент %1 не добавлен: в списке, прочитанном заново, его нет.</source>
        <translation>Client %1 was not added: it is not in the list read again.</translation>
    </message>
    <message>
        <source>Склад «%1» добавлен: он есть в списке, прочитанном заново.</source>
        <translation>Stock “%1” was added: it is in the list read again.</translation>
    </message>
    <message>
        <source>Склад «%1» не добавлен: в списке, прочитанном заново, его нет.</source>
        <translation>Stock “%1” was not added: it is not in the list read again.</translation>
    </message>
    <message>
        <source>Не удалось прочитать клиентов.</source>
        <translation>The clients could not be read.</translation>
    </message>
</context>
<context>
    <name>PageClients</name>
    <message>
        <source>Клиенты</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Добавить клиента</source>
        <translation>Add a client</translation>
    </message>
    <message>
        <source>УНП</source>
        <translation>Taxpayer number</translation>
    </message>
    <message>
        <source>Не удалось прочитать клиентов.</source>
        <translation>The clients could not be read.</translation>
    </message>
</context>
<context>
    <name>PageMap</name>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Станции</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>В рейсе</source>
        <translation>On a trip</translation>
    </message>
    <message>
        <source>Связь есть</source>
        <translation>Signal good</translation>
    </message>
    <message>
        <source>Нет связи</source>
        <translation>No signal</translation>
    </message>
    <message>
        <source>Батарея разряжена</source>
        <translation>Battery low</translation>
    </message>
    <message>
        <source>Датчики: %1</source>
        <translation>Sensors: %1</translation>
    </message>
    <message>
        <source>Настройки применены</source>
        <translation>Settings applied</translation>
    </message>
    <message>
        <source>На связи</source>
        <translation>On line</translation>
    </message>
    <message>
        <source>Не на связи</source>
        <translation>Off line</translation>
    </message>
    <message>
        <source>Отгрузки за день</source>
        <translation>Shipments per day</translation>
    </message>
    <message>
        <source>Последние отгрузки</source>
        <translation>Last shipments</translation>
    </message>
    <message>
        <source>показаний ещё нет</source>
        <translation>no readings yet</translation>
    </message>
</context>
<context>
    <name>PageSensAbout</name>
    <message>
        <source>Датчик</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Проверьте числовые поля</source>
        <translation>Check the number fields</translation>
    </message>
    <message>
        <source>Настройки датчика сохранены</source>
        <translation>Sensor settings saved</translation>
    </message>
    <message>
        <source>Настройки применены</source>
        <translation>Settings applied</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Интервал измерений, мин</source>
        <translation>Measurement interval, min</translation>
    </message>
    <message>
        <source>Интервал передачи</source>
        <translation>Transmission interval</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Датчик %1 не найден на сервере</source>
        <translation>Sensor %1 not found on the server</translation>
    </message>
    <message>
        <source>%1, батарея %2%, %3</source>
        <translation>%1, battery %2%, %3</translation>
    </message>
    <message>
        <source>Показаний ещё нет</source>
        <translation>No readings yet</translation>
    </message>
    <message>
        <source>Станция %1</source>
        <translation>Station %1</translation>
    </message>
    <message>
        <source>Не привязан к станции</source>
        <translation>Not assigned to a station</translation>
    </message>
    <message>
        <source>Нижний предел</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхний предел</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Настройки датчика %1 не сохранены.</source>
        <translation>The settings of sensor %1 were not saved.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранены ли настройки датчика %1.</source>
        <translation>Whether the settings of sensor %1 were saved is unknown.</translation>
    </message>
    <message>
        <source>Не удалось прочитать датчик %1.</source>
        <translation>Sensor %1 could not be read.</translation>
    </message>
</context>
<context>
    <name>PageSensors</name>
    <message>
        <source>Датчики</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Нет датчиков</source>
        <translation>No sensors</translation>
    </message>
    <message>
        <source>%1, батарея %2%</source>
        <translation>%1, battery %2%</translation>
    </message>
    <message>
        <source>Показаний ещё нет</source>
        <translation>No readings yet</translation>
    </message>
    <message>
        <source>станция %1</source>
        <translation>station %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать датчики.</source>
        <translation>The sensors could not be read.</translation>
    </message>
</context>
<context>
    <name>PageTrip</name>
    <message>
        <source>Рейсы</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>Добавить точку разгрузки</source>
        <translation>Add an unloading point</translation>
    </message>
    <message>
        <source>Точки разргузки</source>
        <translation>Unloading points</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Не удалось получить склады рядом с точкой.</source>
        <translation>The stocks near the point could not be read.</translation>
    </message>
    <message>
        <source>Точка разгрузки рейса не сохранена.</source>
        <translation>The unloading point of the trip was not saved.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Файл повреждён</source>
        <translation>File damaged</translation>
    </message>
    <message>
        <source>рисунок графика %1 не читается</source>
        <translation>the chart picture %1 cannot be read</translation>
    </message>
    <message>
        <source>Файл сохранён: </source>
        <translation>File saved: </translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>The file %1 could not be saved: %2</translation>
    </message>
    <message>
        <source>Отчёт отправлен на почту</source>
        <translation>Report sent by e-mail</translation>
    </message>
    <message>
        <source>Отсутствует eMail адрес получателя</source>
        <translation>The recipient has no e-mail address</translation>
    </message>
    <message>
        <source>Ошибка отправки</source>
        <translation>Sending failed</translation>
    </message>
    <message>
        <source>Добавить разгрузку</source>
        <translation>Add an unloading point</translation>
    </message>
    <message>
        <source>Не задана</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>Не удалось открыть файл базы данных %1.</source>
        <translation>The database file %1 could not be opened.</translation>
    </message>
    <message>
        <source>Файл %1 не является базой данных SQLite. Файл оставлен без изменений.</source>
        <translation>The file %1 is not an SQLite database. The file was left unchanged.</translation>
    </message>
    <message>
        <source>Файл базы данных %1 повреждён. Файл оставлен без изменений.</source>
        <translation>The database file %1 is damaged. The file was left unchanged.</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Т, °C</source>
        <translation>T, °C</translation>
    </message>
    <message>
        <source>Т (Нижний предел), °C</source>
        <translation>T (lower limit), °C</translation>
    </message>
    <message>
        <source>Т (Верхний предел), °C</source>
        <translation>T (upper limit), °C</translation>
    </message>
    <message>
        <source>H, %</source>
        <translation>H, %</translation>
    </message>
    <message>
        <source>H (Нижний предел), %</source>
        <translation>H (lower limit), %</translation>
    </message>
    <message>
        <source>H (Верхний предел), %</source>
        <translation>H (upper limit), %</translation>
    </message>
    <message>
        <source>P, кПа</source>
        <translation>P, kPa</translation>
    </message>
    <message>
        <source>P (Нижний предел), кПа</source>
        <translation>P (lower limit), kPa</translation>
    </message>
    <message>
        <source>P (Верхний предел), кПа</source>
        <translation>P (upper limit), kPa</translation>
    </message>
    <message>
        <source>Организация</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Адрес помещения хранения</source>
        <translation>Storage premises address</translation>
    </message>
    <message>
        <source>Период хранения</source>
        <translation>Storage period</translation>
    </message>
    <message>
        <source>Дата создания отчёта</source>
        <translation>Report created</translation>
    </message>
    <message>
        <source>Датчик (Имя)</source>
        <translation>Sensor (name)</translation>
    </message>
    <message>
        <source>Т ср, °C</source>
        <translation>T mean, °C</translation>
    </message>
    <message>
        <source>H ср, %</source>
        <translation>H mean, %</translation>
    </message>
    <message>
        <source>Количество выходов температуры за пределы</source>
        <translation>Temperature excursions</translation>
    </message>
    <message>
        <source>Количество выходов влажности за пределы</source>
        <translation>Humidity excursions</translation>
    </message>
    <message>
        <source>Дата выхода</source>
        <translation>Left limits</translation>
    </message>
    <message>
        <source>Дата входа</source>
        <translation>Back within limits</translation>
    </message>
    <message>
        <source>Продолжительность выхода</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Средняя кинетическая температура</source>
        <translation>Mean kinetic temperature</translation>
    </message>
    <message>
        <source>Средняя влажность</source>
        <translation>Mean humidity</translation>
    </message>
    <message>
        <source>Корректирующие действия по выходам за пределы</source>
        <translation>Corrective actions on excursions</translation>
    </message>
    <message>
        <source>Журнал изменений</source>
        <translation>Change log</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Лог</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Лицо генерирующее отчёт</source>
        <translation>Report produced by</translation>
    </message>
    <message>
        <source>Ответственное лицо</source>
        <translation>Responsible person</translation>
    </message>
    <message>
        <source>Т min, °C</source>
        <translation>T min, °C</translation>
    </message>
    <message>
        <source>Т max, °C</source>
        <translation>T max, °C</translation>
    </message>
    <message>
        <source>%1: не учтены нечитаемые значения: температура — %2, влажность — %3</source>
        <translation>%1: unreadable values left out: temperature %2, humidity %3</translation>
    </message>
    <message>
        <source>%1: не учтены нечитаемые значения температуры: %2</source>
        <translation>%1: unreadable temperature values left out: %2</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>не удалось прочитать датчики: %1</source>
        <translation>the sensors could not be read: %1</translation>
    </message>
    <message>
        <source>не удалось прочитать измерения: %1</source>
        <translation>the measurements could not be read: %1</translation>
    </message>
    <message>
        <source>не удалось прочитать комментарии к выходам за пределы: %1</source>
        <translation>the comments on excursions could not be read: %1</translation>
    </message>
    <message>
        <source>не удалось прочитать журнал событий: %1</source>
        <translation>the event log could not be read: %1</translation>
    </message>
    <message>
        <source>не удалось прочитать данные организации: %1</source>
        <translation>the organisation&apos;s data could not be read: %1</translation>
    </message>
</context>
<context>
    <name>ServerPage</name>
    <message>
        <source>Повторить</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>На экране данные ответа от %1.</source>
        <translation>The data shown are from the answer of %1.</translation>
    </message>
</context>
<context>
    <name>StgsCarActivity</name>
    <message>
        <source>Автомобили</source>
        <translation>Cars</translation>
    </message>
    <message>
        <source>Сервер не принял изменение</source>
        <translation>The server did not accept the change</translation>
    </message>
    <message>
        <source>Укажите номер автомобиля</source>
        <translation>Give the car number</translation>
    </message>
    <message>
        <source>Удалить автомобиль</source>
        <translation>Delete the car</translation>
    </message>
    <message>
        <source>Удалить автомобиль из списка?</source>
        <translation>Delete the car from the list?</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Номер автомобиля</source>
        <translation>Car number</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Автомобилей нет</source>
        <translation>No cars</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Автомобиль %1 не добавлен.</source>
        <translation>Car %1 was not added.</translation>
    </message>
    <message>
        <source>Номер автомобиля не длиннее %1 символов</source>
        <translation>A car number has at most %1 characters</translation>
    </message>
    <message>
        <source>Автомобиль %1 не сохранён.</source>
        <translation>Car %1 was not saved.</translation>
    </message>
    <message>
        <source>Автомобиль %1 не удалён.</source>
        <translation>Car %1 was not deleted.</translation>
    </message>
    <message>
        <source>Неизвестно, добавлен ли автомобиль %1.</source>
        <translation>Whether car %1 was added is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранён ли автомобиль %1.</source>
        <translation>Whether car %1 was saved is unknown.</translation>
    </message>
    <message>
        <source>Неизвестно, удалён ли автомобиль %1.</source>
        <translation>Whether car %1 was deleted is unknown.</translation>
    </message>
    <message>
        <source>Не удалось прочитать автомобили.</source>
        <translation>The cars could not be read.</translation>
    </message>
    <message>
        <source>Автомобиль %1 добавлен: он есть в списке, прочитанном заново.</source>
        <translation>Car %1 was added: it is in the list read again.</translation>
    </message>
    <message>
        <source>Автомобиль %1 не добавлен: в списке, прочитанном заново, его нет.</source>
        <translation>Car %1 was not added: it is not in the list read again.</translation>
    </message>
</context>
<context>
    <name>StgsOrgActivity</name>
    <message>
        <source>Организация</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>УНП</source>
        <translation>Taxpayer number</translation>
    </message>
    <message>
        <source>Полное наименование</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Краткое наименование</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Контактное лицо</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Не удалось прочитать карточку организации.</source>
        <translation>The organisation card could not be read.</translation>
    </message>
</context>
<context>
    <name>StgsUserCreateActivity</name>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Данные пользователя сохранены</source>
        <translation>User data saved</translation>
    </message>
    <message>
        <source>Логин</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Подписанные датчики</source>
        <translation>Subscribed sensors</translation>
    </message>
    <message>
        <source>Не удалось прочитать пользователя.</source>
        <translation>The user could not be read.</translation>
    </message>
    <message>
        <source>Данные пользователя %1 не сохранены.</source>
        <translation>The data of user %1 were not saved.</translation>
    </message>
    <message>
        <source>Неизвестно, сохранены ли данные пользователя %1.</source>
        <translation>Whether the data of user %1 were saved is unknown.</translation>
    </message>
</context>
<context>
    <name>StgsUsersActivity</name>
    <message>
        <source>Пользователи</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Не удалось прочитать пользователей.</source>
        <translation>The users could not be read.</translation>
    </message>
</context>
<context>
    <name>StoreError</name>
    <message>
        <source>нет подключения к базе данных</source>
        <translation>no connection to the database</translation>
    </message>
    <message>
        <source>причина неизвестна</source>
        <translation>reason unknown</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Ошибка подключения к базе данных. Проверьте DSN.</source>
        <translation>Cannot connect to the database. Check the DSN.</translation>
    </message>
    <message>
        <source>База данных обновлена.</source>
        <translation>The database has been updated.</translation>
    </message>
    <message>
        <source>Ошибка обновления базы данных. </source>
        <translation>Database update failed. </translation>
    </message>
    <message>
        <source>Подключите датчик или мост к USB-порту компьютера</source>
        <translation>Connect a sensor or a bridge to a USB port of the computer</translation>
    </message>
    <message>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <source>Поиск устройства…</source>
        <translation>Searching for a device…</translation>
    </message>
    <message>
        <source>Устройство занято, ожидание…</source>
        <translation>Device busy, waiting…</translation>
    </message>
    <message>
        <source>Подключено неизвестное устройство: %1</source>
        <translation>Unknown device connected: %1</translation>
    </message>
    <message>
        <source>Подключено: %1 %2</source>
        <translation>Connected: %1 %2</translation>
    </message>
    <message>
        <source>Устройство не подключено. Подключите его к USB-порту.</source>
        <translation>No device connected. Connect it to a USB port.</translation>
    </message>
    <message>
        <source>Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.</source>
        <translation>The device does not answer. Check the connection and read the settings again.</translation>
    </message>
    <message>
        <source>Устройство отключено. Подключите его снова, чтобы продолжить.</source>
        <translation>The device was disconnected. Connect it again to continue.</translation>
    </message>
    <message>
        <source>Настройки прочитаны из устройства.</source>
        <translation>Settings read from the device.</translation>
    </message>
    <message>
        <source>Настройки сохранены в устройстве.</source>
        <translation>Settings saved in the device.</translation>
    </message>
    <message>
        <source>Настройки сохранены в устройстве %1. Теперь подключено другое устройство: %2, UID %3; показаны его настройки.</source>
        <translation>The settings were saved in device %1. Another device is connected now: %2, UID %3; its settings are shown.</translation>
    </message>
    <message>
        <source>Не удалось записать настройки в устройство. Проверьте подключение и повторите.</source>
        <translation>The settings could not be written to the device. Check the connection and try again.</translation>
    </message>
    <message>
        <source>Часы устройства установлены по часам компьютера.</source>
        <translation>The device clock was set from the computer clock.</translation>
    </message>
    <message>
        <source>Устройство не подтвердило установку часов; показаны часы, прочитанные из него заново.</source>
        <translation>The device did not confirm setting its clock; the clock shown was read from it again.</translation>
    </message>
    <message>
        <source>Сбросить прошивку моста? Мост перезапустится, его работа прервётся.</source>
        <translation>Reset the bridge firmware? The bridge will restart and stop working meanwhile.</translation>
    </message>
    <message>
        <source>Мост принял команду сброса прошивки.</source>
        <translation>The bridge accepted the firmware reset.</translation>
    </message>
    <message>
        <source>Мост отклонил сброс прошивки (код %1).</source>
        <translation>The bridge refused the firmware reset (code %1).</translation>
    </message>
    <message>
        <source>Мост не ответил на команду сброса прошивки. Проверьте подключение.</source>
        <translation>The bridge did not answer the firmware reset. Check the connection.</translation>
    </message>
    <message>
        <source>Данные организации записываются в мост при выпуске; здесь они только для чтения.</source>
        <translation>Organisation data is written to the bridge at manufacture; here it is read only.</translation>
    </message>
    <message>
        <source>Имя устройства: не больше 6 символов.</source>
        <translation>Device name: at most 6 characters.</translation>
    </message>
    <message>
        <source>%1: пределы должны быть числами от -128 до 127.</source>
        <translation>%1: limits must be numbers from -128 to 127.</translation>
    </message>
    <message>
        <source>Только число: цифры, минус в начале и до двух знаков после точки, например -18.5.</source>
        <translation>Numbers only: digits, a leading minus and up to two decimals, for example -18.5.</translation>
    </message>
    <message>
        <source>%1: нижний предел больше верхнего.</source>
        <translation>%1: the lower limit is above the upper one.</translation>
    </message>
    <message>
        <source>Интервал измерений: целое число минут от 1 до 255.</source>
        <translation>Measurement interval: a whole number of minutes from 1 to 255.</translation>
    </message>
    <message>
        <source>Период передачи: целое число минут, кратное интервалу измерений, не больше 255 интервалов.</source>
        <translation>Transmission period: a whole number of minutes, a multiple of the measurement interval, at most 255 intervals.</translation>
    </message>
    <message>
        <source>Сеть (SSID): от 1 до 8 шестнадцатеричных цифр.</source>
        <translation>Network (SSID): 1 to 8 hexadecimal digits.</translation>
    </message>
    <message>
        <source>Выберите регион, канал и мощность.</source>
        <translation>Choose the region, channel and power.</translation>
    </message>
    <message>
        <source>%1: только латинские буквы, цифры и знаки, не больше %2 символов.</source>
        <translation>%1: Latin letters, digits and signs only, at most %2 characters.</translation>
    </message>
    <message>
        <source>Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.</source>
        <translation>Give the period as dd.mm.yyyy hh:mm; the start not after the end.</translation>
    </message>
    <message>
        <source>Чтение журнала… %1%</source>
        <translation>Reading the log… %1%</translation>
    </message>
    <message>
        <source>Журнал прочитан, измерений за период: %1.</source>
        <translation>Log read, measurements in the period: %1.</translation>
    </message>
    <message>
        <source>За выбранный период в журнале нет измерений.</source>
        <translation>The log has no measurements in the chosen period.</translation>
    </message>
    <message>
        <source>Чтение журнала прервано: связь с устройством потеряна.</source>
        <translation>Reading the log stopped: the connection to the device was lost.</translation>
    </message>
    <message>
        <source>Устройство отказало в чтении журнала (код %1).</source>
        <translation>The device refused to read the log (code %1).</translation>
    </message>
    <message>
        <source>Устройство перестало отвечать во время чтения журнала.</source>
        <translation>The device stopped answering while the log was read.</translation>
    </message>
    <message>
        <source>Измерения не выходили за пределы.</source>
        <translation>No measurement left the limits.</translation>
    </message>
    <message>
        <source>Комментарий сохранён.</source>
        <translation>Comment saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить комментарий.</source>
        <translation>The comment could not be saved.</translation>
    </message>
    <message>
        <source>Сервер обновлений недоступен.</source>
        <translation>The update server is not available.</translation>
    </message>
    <message>
        <source>Загрузка прошивки с сервера…</source>
        <translation>Downloading the firmware from the server…</translation>
    </message>
    <message>
        <source>Файл прошивки на сервере пуст; мост не изменён.</source>
        <translation>The firmware file on the server is empty; the bridge is unchanged.</translation>
    </message>
    <message>
        <source>Мост отклонил прошивку (код %1).</source>
        <translation>The bridge refused the firmware (code %1).</translation>
    </message>
    <message>
        <source>Связь с мостом потеряна во время записи прошивки.</source>
        <translation>The link to the bridge was lost while writing the firmware.</translation>
    </message>
    <message>
        <source>Мост перестал отвечать во время записи прошивки.</source>
        <translation>The bridge stopped answering while the firmware was written.</translation>
    </message>
    <message>
        <source>Прошивка записана, но мост не подтвердил перезапуск; запись нужно повторить.</source>
        <translation>The firmware was written, but the bridge did not confirm its restart; the write must be repeated.</translation>
    </message>
    <message>
        <source>Прошивка не записывалась: мост не ответил. Проверьте подключение и повторите.</source>
        <translation>The firmware was not written: the bridge did not answer. Check the connection and try again.</translation>
    </message>
    <message>
        <source>Запись прошивки остановлена на %1%; её нужно повторить.</source>
        <translation>The firmware write stopped at %1%; it must be repeated.</translation>
    </message>
    <message>
        <source>Отсутствует подключение к сети.</source>
        <translation>No network connection.</translation>
    </message>
    <message>
        <source>Ошибка запроса к серверу.</source>
        <translation>Server request failed.</translation>
    </message>
    <message>
        <source>Сервер не отвечает.</source>
        <translation>The server does not answer.</translation>
    </message>
    <message>
        <source>Ошибка создания директории</source>
        <translation>The folder could not be created</translation>
    </message>
    <message>
        <source>Ошибка выгрузки файла</source>
        <translation>The file could not be saved</translation>
    </message>
    <message>
        <source>Обновить Corvane Viewer?</source>
        <translation>Update Corvane Viewer?</translation>
    </message>
    <message>
        <source>Не удалось запустить программу установки; программа продолжает работу.</source>
        <translation>The installer could not be started; the program keeps running.</translation>
    </message>
    <message>
        <source>Других версий нет.</source>
        <translation>There are no other versions.</translation>
    </message>
    <message>
        <source>каждые %1 мин</source>
        <translation>every %1 min</translation>
    </message>
    <message>
        <source>Выберите период или «Весь журнал» — все измерения, которые хранит датчик, — и нажмите «Загрузить журнал».</source>
        <translation>Choose a period or “Whole log” — every measurement the sensor holds — and press “Download log”.</translation>
    </message>
    <message>
        <source>Журнал ещё не прочитан.</source>
        <translation>The log has not been read yet.</translation>
    </message>
    <message>
        <source>Весь журнал датчика — измерений: %1, с %2 по %3.</source>
        <translation>The sensor&apos;s whole log — measurements: %1, from %2 to %3.</translation>
    </message>
    <message>
        <source>Журнал датчика пуст.</source>
        <translation>The sensor&apos;s log is empty.</translation>
    </message>
    <message>
        <source>Прочитано за период — измерений: %1, с %2 по %3.</source>
        <translation>Read for the period — measurements: %1, from %2 to %3.</translation>
    </message>
    <message>
        <source>За период в журнале датчика нет измерений.</source>
        <translation>The sensor&apos;s log has no measurements for the period.</translation>
    </message>
    <message>
        <source>не завершён</source>
        <translation>not over</translation>
    </message>
    <message>
        <source>Отчёт сохраняется…</source>
        <translation>Saving the report…</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт.</source>
        <translation>The report could not be saved.</translation>
    </message>
    <message>
        <source>Без графиков: %1 — не удалось сохранить изображение %2.</source>
        <translation>Without the charts: %1 — the picture %2 could not be saved.</translation>
    </message>
    <message>
        <source>Неверный логин или пароль</source>
        <translation>Wrong login or password</translation>
    </message>
    <message>
        <source>Неверный логин</source>
        <translation>Wrong login</translation>
    </message>
    <message>
        <source>Нет доступа к системе</source>
        <translation>No access to the system</translation>
    </message>
    <message>
        <source>Выполнен вход в систему</source>
        <translation>Logged in</translation>
    </message>
    <message>
        <source>Выполнен выход из системы</source>
        <translation>Logged out</translation>
    </message>
    <message>
        <source>Необходимо сменить пароль</source>
        <translation>The password must be changed</translation>
    </message>
    <message>
        <source>База данных не ответила. Повторите загрузку.</source>
        <translation>The database did not answer. Load again.</translation>
    </message>
    <message>
        <source>Отметьте датчики для графиков.</source>
        <translation>Check the sensors to chart.</translation>
    </message>
    <message>
        <source>Настройки датчика сохранены.</source>
        <translation>Sensor settings saved.</translation>
    </message>
    <message>
        <source>Ошибка сохранения настроек датчика.</source>
        <translation>Error saving the sensor settings.</translation>
    </message>
    <message>
        <source>Ошибка сохранения пределов оповещения.</source>
        <translation>Error saving the alert limits.</translation>
    </message>
    <message>
        <source>Изменены настройки датчика %1 (UID %2)</source>
        <translation>Settings of sensor %1 (UID %2) changed</translation>
    </message>
    <message>
        <source>Изменены настройки датчика %1 (UID %2), прежнее название: %3</source>
        <translation>Settings of sensor %1 (UID %2) changed, former name: %3</translation>
    </message>
    <message>
        <source>Сохранять настройки датчиков могут только менеджеры.</source>
        <translation>Only managers may save sensor settings.</translation>
    </message>
    <message>
        <source>%1: пределы оповещения должны быть числами или пустыми.</source>
        <translation>%1: alert limits must be numbers or empty.</translation>
    </message>
    <message>
        <source>Введите название датчика.</source>
        <translation>Enter the sensor name.</translation>
    </message>
    <message>
        <source>Отклонения датчиков за период с %1 по %2</source>
        <translation>Sensor excursions from %1 to %2</translation>
    </message>
    <message>
        <source>Введите название комнаты.</source>
        <translation>Enter the room&apos;s name.</translation>
    </message>
    <message>
        <source>Выберите изображение комнаты (JPG или PNG).</source>
        <translation>Choose the room&apos;s picture (JPG or PNG).</translation>
    </message>
    <message>
        <source>Комната создана.</source>
        <translation>Room created.</translation>
    </message>
    <message>
        <source>Комната изменена.</source>
        <translation>Room changed.</translation>
    </message>
    <message>
        <source>Комната удалена.</source>
        <translation>Room removed.</translation>
    </message>
    <message>
        <source>Не удалось создать комнату: проверьте файл изображения и базу данных.</source>
        <translation>Could not create the room: check the picture file and the database.</translation>
    </message>
    <message>
        <source>Не удалось изменить комнату: проверьте файл изображения и базу данных.</source>
        <translation>Could not change the room: check the picture file and the database.</translation>
    </message>
    <message>
        <source>Не удалось удалить комнату.</source>
        <translation>Could not remove the room.</translation>
    </message>
    <message>
        <source>Удалить комнату «%1» вместе с размещением её датчиков?</source>
        <translation>Remove the room “%1” together with the placement of its sensors?</translation>
    </message>
    <message>
        <source>Датчики комнаты сохранены.</source>
        <translation>The room&apos;s sensors are saved.</translation>
    </message>
    <message>
        <source>Новое место датчика не сохранено: база данных недоступна для записи.</source>
        <translation>The sensor&apos;s new place was not saved: the database cannot be written.</translation>
    </message>
    <message>
        <source>Не удалось сохранить датчики комнаты.</source>
        <translation>Could not save the room&apos;s sensors.</translation>
    </message>
    <message>
        <source>Нет датчиков, которые можно разместить в этой комнате.</source>
        <translation>No sensors can be placed in this room.</translation>
    </message>
    <message>
        <source>Не удалось прочитать данные комнаты.</source>
        <translation>Could not read the room&apos;s data.</translation>
    </message>
    <message>
        <source>Создана комната «%1»</source>
        <translation>Room “%1” created</translation>
    </message>
    <message>
        <source>Изменена комната «%1»</source>
        <translation>Room “%1” changed</translation>
    </message>
    <message>
        <source>Удалена комната «%1»</source>
        <translation>Room “%1” removed</translation>
    </message>
    <message>
        <source>Комната «%1»: размещены датчики: %2</source>
        <translation>Room “%1”: sensors placed: %2</translation>
    </message>
    <message>
        <source>За выбранный период событий нет.</source>
        <translation>No events in the chosen period.</translation>
    </message>
    <message>
        <source>Ошибка базы данных: комментарий не сохранён.</source>
        <translation>Database error: the comment is not saved.</translation>
    </message>
    <message>
        <source>Не удалось прочитать журнал событий.</source>
        <translation>Could not read the event log.</translation>
    </message>
    <message>
        <source>Настройки порта сохранены.</source>
        <translation>Port settings saved.</translation>
    </message>
    <message>
        <source>Ошибка конфигурации: номер порта должен быть не больше 65535.</source>
        <translation>Configuration error: the port number must not exceed 65535.</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1: он занят или недоступен.</source>
        <translation>Could not open port %1: it is in use or unavailable.</translation>
    </message>
    <message>
        <source>Порт %1 вне допустимого диапазона: номер порта от 0 до 65535.</source>
        <translation>Port %1 is out of range: a port number is 0 to 65535.</translation>
    </message>
    <message>
        <source>Порт %1 открыт, ожидание сообщений.</source>
        <translation>Port %1 is open, waiting for messages.</translation>
    </message>
    <message>
        <source>Настройки сохранены.</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>Ошибка сохранения настроек.</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>Изменений нет.</source>
        <translation>Nothing changed.</translation>
    </message>
    <message>
        <source>Настройки сохранены, но база данных не подключена.</source>
        <translation>Settings saved, but the database is not connected.</translation>
    </message>
    <message>
        <source>SSID: только шестнадцатеричные цифры.</source>
        <translation>SSID: hexadecimal digits only.</translation>
    </message>
    <message>
        <source>USSD-запрос: только цифры, «*» и «#».</source>
        <translation>USSD request: digits, “*” and “#” only.</translation>
    </message>
    <message>
        <source>Данные пользователя сохранены.</source>
        <translation>User data saved.</translation>
    </message>
    <message>
        <source>Пользователь создан.</source>
        <translation>User created.</translation>
    </message>
    <message>
        <source>Пользователь удалён.</source>
        <translation>User deleted.</translation>
    </message>
    <message>
        <source>Не удалось сохранить пользователя. Логин мог быть уже занят.</source>
        <translation>The user could not be saved. The login may already be taken.</translation>
    </message>
    <message>
        <source>Не удалось удалить пользователя.</source>
        <translation>The user could not be deleted.</translation>
    </message>
    <message>
        <source>Удалить пользователя %1? Его логин нельзя будет создать снова.</source>
        <translation>Delete user %1? The login cannot be created again.</translation>
    </message>
    <message>
        <source>Заполните поле «%1».</source>
        <translation>Fill in “%1”.</translation>
    </message>
    <message>
        <source>Этот логин занят системой.</source>
        <translation>This login is reserved by the system.</translation>
    </message>
    <message>
        <source>Пароль должен быть не короче 3 символов.</source>
        <translation>The password must have at least 3 characters.</translation>
    </message>
    <message>
        <source>Задайте пароль нового пользователя.</source>
        <translation>Give the new user a password.</translation>
    </message>
    <message>
        <source>Пользователь уже удалён: изменения не сохранены.</source>
        <translation>The user has already been deleted: the changes were not saved.</translation>
    </message>
    <message>
        <source>Список датчиков сохранён.</source>
        <translation>Sensor list saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить список датчиков.</source>
        <translation>The sensor list could not be saved.</translation>
    </message>
    <message>
        <source>Выберите пользователя.</source>
        <translation>Choose a user.</translation>
    </message>
    <message>
        <source>Изменён псевдоним базы данных: %1</source>
        <translation>Database alias changed: %1</translation>
    </message>
    <message>
        <source>Изменён интервал смены пароля: %1</source>
        <translation>Password change interval changed: %1</translation>
    </message>
    <message>
        <source>Изменён адрес обновлений</source>
        <translation>Update address changed</translation>
    </message>
    <message>
        <source>Изменены данные организации</source>
        <translation>Organisation data changed</translation>
    </message>
    <message>
        <source>Изменено ответственное лицо: %1</source>
        <translation>Responsible person changed: %1</translation>
    </message>
    <message>
        <source>Изменены настройки радиосети</source>
        <translation>Radio network settings changed</translation>
    </message>
    <message>
        <source>Изменены данные пользователя %1</source>
        <translation>Data of user %1 changed</translation>
    </message>
    <message>
        <source>Изменён пароль пользователя %1</source>
        <translation>Password of user %1 changed</translation>
    </message>
    <message>
        <source>Создан пользователь %1</source>
        <translation>User %1 created</translation>
    </message>
    <message>
        <source>Удалён пользователь %1</source>
        <translation>User %1 deleted</translation>
    </message>
    <message>
        <source>Порт закрыт.</source>
        <translation>Port closed.</translation>
    </message>
    <message>
        <source>Устройство снова подключено.</source>
        <translation>The device is connected again.</translation>
    </message>
    <message>
        <source>Сохранять настройки в устройство могут менеджеры и администраторы.</source>
        <translation>Only managers and administrators can save settings into the device.</translation>
    </message>
    <message>
        <source>Запрос версии на сервере обновлений…</source>
        <translation>Asking the update server for the version…</translation>
    </message>
    <message>
        <source>Записать в мост прошивку %1? Мост перезапустится; не отключайте его до конца записи.</source>
        <translation>Write firmware %1 into the bridge? The bridge will restart; do not unplug it until the write ends.</translation>
    </message>
    <message>
        <source>Запись прошивки в мост… %1%</source>
        <translation>Writing the firmware into the bridge… %1%</translation>
    </message>
    <message>
        <source>Прошивка записана; версия моста: %1.</source>
        <translation>The firmware has been written; the bridge&apos;s version: %1.</translation>
    </message>
    <message>
        <source>Прошивка записана в мост %1. Теперь подключено другое устройство: %2, UID %3; показаны его настройки.</source>
        <translation>The firmware has been written into bridge %1. Another device is connected now: %2, UID %3; its settings are shown.</translation>
    </message>
    <message>
        <source>Прошивка записана; мост перезапускается, его версия будет прочитана при следующем подключении.</source>
        <translation>The firmware has been written; the bridge restarts, and its version will be read at the next connection.</translation>
    </message>
    <message>
        <source>Запрос списка версий у сервера обновлений…</source>
        <translation>Asking the update server for the list of versions…</translation>
    </message>
    <message>
        <source>Список версий не получен. %1</source>
        <translation>The list of versions was not received. %1</translation>
    </message>
    <message>
        <source>Изменён список оповещений пользователя %1: %2</source>
        <translation>Alert list of user %1 changed: %2</translation>
    </message>
    <message>
        <source>Очищен список оповещений пользователя %1</source>
        <translation>Alert list of user %1 cleared</translation>
    </message>
    <message>
        <source>Изменён фильтр датчиков пользователя %1: %2</source>
        <translation>Sensor filter of user %1 changed: %2</translation>
    </message>
    <message>
        <source>Снят фильтр датчиков пользователя %1: видны все датчики</source>
        <translation>Sensor filter of user %1 removed: all sensors are visible</translation>
    </message>
    <message>
        <source>Перевод интерфейса не загружен (файл Language_%1.qm рядом с программой); язык не изменён.</source>
        <translation>The interface translation was not loaded (file Language_%1.qm beside the program); the language is unchanged.</translation>
    </message>
    <message>
        <source>Сервер отказал в соединении.</source>
        <translation>The server refused the connection.</translation>
    </message>
    <message>
        <source>Соединение с сервером прервано до ответа.</source>
        <translation>The connection to the server broke off before its answer.</translation>
    </message>
    <message>
        <source>Соединение с сервером прервано до ответа: неизвестно, выполнено ли изменение.</source>
        <translation>The connection to the server broke off before its answer: whether the change was made is unknown.</translation>
    </message>
    <message>
        <source>Сервер не ответил вовремя: неизвестно, выполнено ли изменение.</source>
        <translation>The server did not answer in time: whether the change was made is unknown.</translation>
    </message>
    <message>
        <source>Загрузка отменена.</source>
        <translation>The download was cancelled.</translation>
    </message>
    <message>
        <source>Все ваши датчики уже размещены в других комнатах. Чтобы разместить датчик здесь, уберите его из той комнаты.</source>
        <translation>Each of your sensors is already placed in another room. To place a sensor here, take it off that room first.</translation>
    </message>
    <message>
        <source>Комната «%1»: все датчики убраны</source>
        <translation>Room “%1”: all sensors removed</translation>
    </message>
    <message>
        <source>Показано за выбранный период — измерений: %1 из %2 прочитанных.</source>
        <translation>Shown for the chosen period: %1 of %2 measurements read.</translation>
    </message>
    <message>
        <source>Выбран период с %1 по %2 — нажмите «Загрузить журнал», чтобы прочитать его.</source>
        <translation>Period from %1 to %2 chosen — press “Download log” to read it.</translation>
    </message>
    <message>
        <source>Выбран весь журнал — нажмите «Загрузить журнал», чтобы прочитать его.</source>
        <translation>Whole log chosen — press “Download log” to read it.</translation>
    </message>
    <message>
        <source>Журнал не закончился: нет его последнего блока.</source>
        <translation>The log did not end: its last block is missing.</translation>
    </message>
    <message>
        <source>Показано прочитанное — измерений: %1.</source>
        <translation>What was read is shown — measurements: %1.</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью — измерений: %1, с %2 по %3.</source>
        <translation>Log read incompletely — measurements: %1, from %2 to %3.</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью — измерений не получено.</source>
        <translation>Log read incompletely — no measurements received.</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1. Журнал читается только из датчика %2 (UID %3).</source>
        <translation>Another device is connected: %1. The log is read only from sensor %2 (UID %3).</translation>
    </message>
    <message>
        <source>Датчик %1 (UID %2) ответил записями журнала другого датчика. Журнал не прочитан.</source>
        <translation>Sensor %1 (UID %2) answered with log records of another sensor. The log was not read.</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1. Показан журнал датчика %2 (UID %3).</source>
        <translation>Another device is connected: %1. The log shown is that of sensor %2 (UID %3).</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1, UID %2. Показаны его настройки; журнал будет прочитан из него.</source>
        <translation>Another device is connected: %1, UID %2. Its settings are shown; the log will be read from it.</translation>
    </message>
    <message>
        <source>Такой даты нет в журнале устройства: укажите период с %1 по %2.</source>
        <translation>A device log holds no such date: choose a period from %1 to %2.</translation>
    </message>
    <message>
        <source>Загрузка периода %1 – %2…</source>
        <translation>Loading %1 – %2…</translation>
    </message>
    <message>
        <source>Загрузка периода %1 – %2… %3 %</source>
        <translation>Loading %1 – %2… %3 %</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1, UID %2. В него ничего не записано.</source>
        <translation>Another device is connected: %1, UID %2. Nothing was written into it.</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1, UID %2. Показаны его настройки; введённые значения сброшены.</source>
        <translation>Another device is connected: %1, UID %2. Its settings are shown; the values you typed were discarded.</translation>
    </message>
    <message>
        <source>Настройки прочитаны из устройства. В нём ещё нет значений, введённых в поля: %1 (поля отмечены).</source>
        <translation>Settings read from the device. It does not hold the values typed in these fields yet: %1 (the fields are marked).</translation>
    </message>
    <message>
        <source>Записано не всё: в устройстве нет значений полей %1 (поля отмечены). Остальное записано.</source>
        <translation>Not everything was written: the device does not hold the values of %1 (the fields are marked). The rest was written.</translation>
    </message>
    <message>
        <source>Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз.</source>
        <translation>The device holds the values but did not confirm saving them. Save again.</translation>
    </message>
    <message>
        <source>Устройство отключено во время записи; что записано, будет видно, когда его подключат снова. Изменённые поля отмечены.</source>
        <translation>The device was disconnected during the write; what was written will be seen when it is connected again. The changed fields are marked.</translation>
    </message>
    <message>
        <source>Ничего из введённого не записано: в устройстве нет значений полей %1 (поля отмечены).</source>
        <translation>Nothing that was typed was written: the device does not hold the values of %1 (the fields are marked).</translation>
    </message>
    <message>
        <source>Не записано: %1 — устройство не выдало слова своей настройки. Сохраните ещё раз.</source>
        <translation>Not written: %1 — the device did not report its configuration words. Save again.</translation>
    </message>
    <message>
        <source>Запись в устройство %1 прервана; что записано, будет видно, когда его подключат снова. Изменённые поля отмечены.</source>
        <translation>The write into device %1 was cut off; what was written will be seen when it is plugged in again. The changed fields are marked.</translation>
    </message>
    <message>
        <source>Подключено другое устройство: %1, UID %2. Запись в устройство %3 прервана; что записано, будет видно, когда подключат его.</source>
        <translation>Another device is connected: %1, UID %2. The write into device %3 was cut off; what was written will be seen when that one is plugged in.</translation>
    </message>
    <message>
        <source>Значение ещё не записано в устройство</source>
        <translation>This value is not written into the device yet</translation>
    </message>
    <message>
        <source>Рисуются графики…</source>
        <translation>Drawing the charts…</translation>
    </message>
    <message>
        <source>Датчик уже убран из этой комнаты, поэтому его место не сохранено. План обновлён.</source>
        <translation>The sensor has been taken off this room, so its place was not saved. The plan has been brought up to date.</translation>
    </message>
    <message>
        <source>Не отмечен ни один датчик: пользователь видит все датчики.</source>
        <translation>No sensor is ticked: the user sees every sensor.</translation>
    </message>
    <message>
        <source>Пользователь %1 перестанет получать оповещения о датчиках вне фильтра: %2. Сохранить фильтр?</source>
        <translation>User %1 will no longer get alerts about the sensors outside the filter: %2. Save the filter?</translation>
    </message>
    <message>
        <source>Список датчиков сохранён. Сняты оповещения о датчиках вне фильтра: %1.</source>
        <translation>The sensor list is saved. Alerts about the sensors outside the filter were removed: %1.</translation>
    </message>
    <message>
        <source>Сняты оповещения пользователя %1 о датчиках вне фильтра: %2</source>
        <translation>Alerts of user %1 about the sensors outside the filter removed: %2</translation>
    </message>
    <message>
        <source>Тема применена до закрытия программы.</source>
        <translation>The theme applies until the program is closed.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1 из базы данных: %2.</source>
        <translation>Could not read %1 from the database: %2.</translation>
    </message>
    <message>
        <source>список пользователей</source>
        <translation>the user list</translation>
    </message>
    <message>
        <source>созданные логины</source>
        <translation>the logins created</translation>
    </message>
    <message>
        <source>интервал смены пароля</source>
        <translation>the password change interval</translation>
    </message>
    <message>
        <source>фильтр датчиков</source>
        <translation>the sensor filter</translation>
    </message>
    <message>
        <source>данные пользователя</source>
        <translation>the user&apos;s data</translation>
    </message>
    <message>
        <source>список оповещений</source>
        <translation>the alert list</translation>
    </message>
    <message>
        <source>данные организации</source>
        <translation>the organisation&apos;s data</translation>
    </message>
    <message>
        <source>ответственное лицо</source>
        <translation>the responsible person</translation>
    </message>
    <message>
        <source>список комнат</source>
        <translation>the room list</translation>
    </message>
    <message>
        <source>датчики комнаты</source>
        <translation>the room&apos;s sensors</translation>
    </message>
    <message>
        <source>датчики для размещения</source>
        <translation>the sensors to place</translation>
    </message>
    <message>
        <source>настройки датчика</source>
        <translation>the sensor&apos;s settings</translation>
    </message>
    <message>
        <source>учётные записи</source>
        <translation>the accounts</translation>
    </message>
    <message>
        <source>Не прочитано из базы данных.</source>
        <translation>Not read from the database.</translation>
    </message>
    <message>
        <source>Не записано в базу данных (%1).</source>
        <translation>Not written to the database (%1).</translation>
    </message>
    <message>
        <source>Не сохранено: %1.</source>
        <translation>Not saved: %1.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Тема окна не сохранена в файле настроек: она применена до закрытия программы.</source>
        <translation>The window&apos;s theme is not stored in the settings file: it applies until the program closes.</translation>
    </message>
    <message>
        <source>Комната «%1» уже удалена: список комнат обновлён.</source>
        <translation>Room “%1” has already been deleted: the room list was read again.</translation>
    </message>
    <message>
        <source>Сохранение записанного устройство не подтвердило; сохраните ещё раз.</source>
        <translation>The device did not confirm keeping what was written; save again.</translation>
    </message>
    <message>
        <source>Устройство подтвердило запись полей: %1.</source>
        <translation>The device confirmed writing the fields: %1.</translation>
    </message>
    <message>
        <source>Запись полей %1 не подтверждена (поля отмечены).</source>
        <translation>Writing the fields %1 was not confirmed (the fields are marked).</translation>
    </message>
    <message>
        <source>Устройство подтвердило не всю запись. Сохраните ещё раз.</source>
        <translation>The device did not confirm the whole write. Save again.</translation>
    </message>
    <message>
        <source>Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить».</source>
        <translation>The settings could not be read again: the device does not answer. Press “Retry”.</translation>
    </message>
    <message>
        <source>Устройство не выдало данные организации: %1 (показано «—»).</source>
        <translation>The device did not give the organisation data: %1 (shown as “—”).</translation>
    </message>
    <message>
        <source>Показан журнал, прочитанный ранее.</source>
        <translation>The log read before is shown.</translation>
    </message>
    <message>
        <source>Прошивка не записывалась: версия моста уже не %1, для которой она выбрана. Прочитайте настройки заново.</source>
        <translation>The firmware was not written: the bridge no longer runs version %1, which it was chosen for. Read the settings again.</translation>
    </message>
    <message>
        <source>Отчёт сохраняется… %1%</source>
        <translation>Saving the report… %1%</translation>
    </message>
    <message>
        <source>Список датчиков не обновлён: %1</source>
        <translation>The sensor list was not updated: %1</translation>
    </message>
    <message>
        <source>Графики не обновлены: %1</source>
        <translation>The charts were not updated: %1</translation>
    </message>
    <message>
        <source>Выходы за пределы не показаны: %1</source>
        <translation>Excursions not shown: %1</translation>
    </message>
    <message>
        <source>комментарий к выходу за пределы</source>
        <translation>the excursion&apos;s comment</translation>
    </message>
</context>
<context>
    <name>SysLog</name>
    <message>
        <source>Ошибка записи в БД: событие «%1» не записано в журнал событий (%2).</source>
        <translation>Database write error: the event “%1” was not written to the event log (%2).</translation>
    </message>
</context>
<context>
    <name>SysMaps</name>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Tемпература</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>кПа</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>Создать комнату</source>
        <translation>Create a room</translation>
    </message>
</context>
<context>
    <name>SysReport</name>
    <message>
        <source>Отчёт по условиям хранения</source>
        <translation>Storage conditions report</translation>
    </message>
    <message>
        <source>Не выбран файл отчёта</source>
        <translation>No report file chosen</translation>
    </message>
    <message>
        <source>Отчёт уже создаётся</source>
        <translation>A report is already being written</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт: %1</source>
        <translation>The report could not be saved: %1</translation>
    </message>
    <message>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Отчёт изменений</source>
        <translation>Change report</translation>
    </message>
</context>
<context>
    <name>SysUser</name>
    <message>
        <source>Нет доступа</source>
        <translation>No access</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Менеджер</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Полный доступ</source>
        <translation>Full access</translation>
    </message>
    <message>
        <source>гость</source>
        <translation>guest</translation>
    </message>
    <message>
        <source>Все пользователи</source>
        <translation>All users</translation>
    </message>
</context>
<context>
    <name>TripList</name>
    <message>
        <source>Рейсы</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Влажность</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Давление</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Выберите день</source>
        <translation>Choose a day</translation>
    </message>
    <message>
        <source>Рейсов нет</source>
        <translation>No trips</translation>
    </message>
    <message>
        <source>Отправить на почту</source>
        <translation>Send by e-mail</translation>
    </message>
    <message>
        <source>Скачать отчёт</source>
        <translation>Download the report</translation>
    </message>
    <message>
        <source>Участки рейса</source>
        <translation>Trip legs</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Точки разргузки</source>
        <translation>Unloading points</translation>
    </message>
    <message>
        <source>Не удалось прочитать рейсы за день.</source>
        <translation>The trips of the day could not be read.</translation>
    </message>
    <message>
        <source>Не удалось прочитать участки рейса.</source>
        <translation>The trip legs could not be read.</translation>
    </message>
    <message>
        <source>Отчёт по рейсу не получен.</source>
        <translation>The trip report was not received.</translation>
    </message>
    <message>
        <source>Точка разгрузки участка не сохранена.</source>
        <translation>The unloading point of the trip leg was not saved.</translation>
    </message>
</context>
<context>
    <name>TripNavigation</name>
    <message>
        <source>Дни</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Базовые станции</source>
        <translation>Base stations</translation>
    </message>
    <message>
        <source>Рейсы</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>Датчики</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Измерения</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>Точки разгрузки</source>
        <translation>Unloading points</translation>
    </message>
    <message>
        <source>Добавление точек разгрузки</source>
        <translation>Adding unloading points</translation>
    </message>
    <message>
        <source>Все клиенты</source>
        <translation>All clients</translation>
    </message>
    <message>
        <source>Не удалось прочитать клиентов.</source>
        <translation>The clients could not be read.</translation>
    </message>
    <message>
        <source>Не удалось прочитать рейсы.</source>
        <translation>The trips could not be read.</translation>
    </message>
    <message>
        <source>Не удалось прочитать трек и показания рейса.</source>
        <translation>The track and readings of the trip could not be read.</translation>
    </message>
</context>
<context>
    <name>XlsxBook</name>
    <message>
        <source>книга записана не полностью</source>
        <translation>the workbook was not written whole</translation>
    </message>
    <message>
        <source>%1 (временная папка %2)</source>
        <translation>%1 (temporary folder %2)</translation>
    </message>
</context>
</TS>
