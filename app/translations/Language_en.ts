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
        <source>Нижний предел</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхний предел</source>
        <translation>Upper limit</translation>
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
        <source>Файл сохранён: </source>
        <translation>File saved: </translation>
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
</context>
</TS>
