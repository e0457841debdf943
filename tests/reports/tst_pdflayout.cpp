#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/customplotitem.h"
#include "reports/pdfgenerator.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"
#include "tests/reports/pdfgeometry.h"
#include "tests/reports/reportreaders.h"
#include "tests/reports/reporttestutil.h"
#include "tests/reports/storefixture.h"

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace PdfGeometry;

namespace {

// A4 in points; the text keeps 2 cm from the paper's printable edge, 1 mm in.
const double pageWidth = 595;
const double margin = 21 / 25.4 * 72;

ReportLineRecord line(const QString &name, const QDateTime &exit, const QDateTime &entry)
{
    ReportLineRecord r;
    r.sensorName = name;
    r.exit = exit.toString("dd.MM.yyyy hh:mm:ss");
    r.entry = entry.toString("dd.MM.yyyy hh:mm:ss");
    r.duration = QString("00:%1:%2").arg(exit.secsTo(entry) / 60 % 60, 2, 10, QChar('0')).arg(exit.secsTo(entry) % 60, 2, 10, QChar('0'));
    r.statistic = 5.25;
    return r;
}

ReportSensorSummary summary(const QString &name)
{
    ReportSensorSummary s;
    s.sensorName = name, s.sensorType = 8;
    s.tempMin = -12.5, s.tempMax = 18.25, s.tempSum = 4.75;
    s.humMin = 40, s.humMax = 55.5, s.humSum = 47.25;
    s.count = s.tempCount = s.humCount = 1;
    return s;
}

// Columns of the page's picture that hold ink, from pdftoppm at one pixel a point.
QPair<int, int> inkColumns(const QString &pdf, int page)
{
    QByteArray out;
    const QString n = QString::number(page + 1);
    if (!ReportReaders::run("pdftoppm", {"-r", "72", "-gray", "-f", n, "-l", n, "-singlefile", pdf}, &out))
        return {-1, -1};
    QImage picture;
    picture.loadFromData(out, "PGM");
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

// A chart picture with a legend kept in it, as the chart item saves one.
QString picture(const QTemporaryDir &dir, const QString &name, const QStringList &sensors)
{
    QImage chart(1160, 320, QImage::Format_RGB32);
    chart.fill(Qt::white);
    QVector<LegendLine> legend;
    for (int i = 0; i < sensors.size(); ++i)
        legend.append({QColor::fromHsv(i * 37 % 360, 200, 180), sensors.at(i)});
    const QString file = dir.filePath(name);
    return writePictureWithLegend(chart, legend, file) ? file : QString();
}

} // namespace

class TestPdfLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!ReportReaders::havePdfTools() || !QFile::exists("/usr/bin/pdftoppm"))
            QSKIP("needs pdftotext and pdftoppm (poppler-utils) to read the pages back");
        QVERIFY(dir.isValid());
    }

    // Nothing is drawn past the margins, and a name wraps only where it is wider than its column can be.
    void tablesKeepWithinTheMargins_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("trail");
        QTest::newRow("short names") << QStringList{"Камера 1", "Склад 12"} << false;
        QTest::newRow("a long name among short ones")
            << QStringList{"Камера 1", "Холодильная камера хранения иммунобиологических препаратов номер двенадцать"}
            << false;
        QTest::newRow("change log") << QStringList{"Иванов И. И."} << true;
    }

    void tablesKeepWithinTheMargins()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, trail);
        const QString file = dir.filePath(QString("margins-%1.pdf").arg(QTest::currentDataTag()));
        PdfGenerator pdf(file);
        pdf.addHeader("Отчёт", "ООО \"Север\"", "ул. Складская, 7", "01.03.2024 00:00", "02.03.2024 00:00", "x");
        if (trail) {
            QVector<QString> dates, users, texts, comments;
            for (int i = 0; i < 30; ++i) {
                dates << QString("10:%1 01.03.2024").arg(i, 2, 10, QChar('0'));
                users << names.first();
                texts << "Изменены пределы датчика \"Холодильная камера хранения препаратов\": температура от 2 до 8";
                comments << "Согласовано с ответственным лицом по заявке № 12 от 01.03.2024";
            }
            pdf.addAuditTrail(dates, users, texts, comments);
        } else {
            QVector<ReportSensorSummary> summaries;
            QVector<ReportLineRecord> rows;
            const QDateTime t0(QDate(2024, 3, 1), QTime(10, 0));
            for (int i = 0; i < 12; ++i) {
                const QString name = names.at(i % names.size());
                if (i < names.size())
                    summaries << summary(name);
                rows << line(name, t0.addSecs(i * 3600), t0.addSecs(i * 3600 + 1200));
            }
            pdf.addSensorTable(summaries);
            pdf.addTempExcursions(rows, {});
            pdf.addHumExcursions(rows.mid(0, 3), {});
        }
        pdf.addSignatures("Петров П. П.", "Иванов И. И.");
        QVERIFY(pdf.print());

        const QVector<Page> pages = read(file);
        QVERIFY(!pages.isEmpty());
        for (int p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages[p].size.width(), pageWidth);
            for (const Line &l : pages[p].lines())
                QVERIFY2(l.box.left() >= margin - 3 && l.box.right() <= pageWidth - margin + 3,
                         qPrintable(QString("page %1: %2 at %3..%4").arg(p + 1).arg(l.text()).arg(l.box.left()).arg(l.box.right())));
            // Borders and rules too.
            const QPair<int, int> ink = inkColumns(file, p);
            QVERIFY2(ink.first >= margin - 3 && ink.second <= pageWidth - margin + 3,
                     qPrintable(QString("page %1: ink from %2 to %3").arg(p + 1).arg(ink.first).arg(ink.second)));
        }
        // A name that fits its column stays on one line: in the sensor table and in each excursion row.
        if (!trail) {
            int whole = 0;
            for (const Page &page : pages)
                for (const Line &l : page.lines())
                    whole += l.text().count("Камера 1");
            QCOMPARE(whole, 1 + (names.size() == 2 ? 6 : 0) + 2);
        }
    }

    // A row is never cut across pages, a table that goes on repeats its header
    // row, a count line stays with its table and the signature never opens a
    // page without rows of the table it signs. The number of rows moves every
    // break through the tables, the signature and the pictures.
    void nothingIsSplitFromWhatItBelongsTo_data()
    {
        QTest::addColumn<bool>("twoSignatures");
        QTest::newRow("one signature line") << false;
        QTest::newRow("two signature lines") << true;
    }

    void nothingIsSplitFromWhatItBelongsTo()
    {
        QFETCH(bool, twoSignatures);
        const QString legendPicture = picture(dir, "t.png", {"Камера 1", "Пределы"});
        QVERIFY(!legendPicture.isEmpty());
        const QDateTime t0(QDate(2024, 3, 1), QTime(0, 0));
        int signaturesAtTop = 0;
        for (int count = 16; count <= 64; ++count) {
            // Unique times name each row's cells; every third name wraps onto three lines.
            QVector<ReportLineRecord> temp, hum;
            QStringList tokens;
            for (int i = 0; i < count + 2; ++i) {
                const QString token = QString("N%1").arg(i, 3, 10, QChar('0'));
                const QString name = i % 3 ? "Камера " + token
                                           : "Холодильная камера хранения иммунобиологических препаратов " + token;
                (i < count ? temp : hum) << line(name, t0.addSecs(i * 3661), t0.addSecs(i * 3661 + 1200 + i));
                tokens << token;
            }
            const QString file = dir.filePath(QString("split-%1-%2.pdf").arg(count).arg(twoSignatures));
            PdfGenerator pdf(file);
            pdf.addHeader("Отчёт", "ООО \"Север\"", "ул. Складская, 7", "01.03.2024 00:00", "05.03.2024 00:00", "x");
            pdf.addSensorTable({summary("Камера")});
            pdf.addTempExcursions(temp, {});
            pdf.addHumExcursions(hum, {});
            if (twoSignatures)
                pdf.addSignatures("Петров П. П.", "Иванов И. И.");
            else
                pdf.addSignature("Петров П. П.");
            pdf.addChartImages({legendPicture, legendPicture, legendPicture}, true, true, true);
            QVERIFY(pdf.print());
            const QVector<Page> pages = read(file);
            const QString at = QString("%1 rows: ").arg(count);

            QVector<int> rowPage;
            for (int i = 0; i < tokens.size(); ++i) {
                const ReportLineRecord &r = i < count ? temp[i] : hum[i - count];
                const Found name = find(pages, tokens[i]);
                const Found exit = find(pages, r.exit.section(' ', 1));
                const Found entry = find(pages, r.entry.section(' ', 1));
                const Found duration = find(pages, r.duration);
                QVERIFY2(name.page >= 0 && exit.page == name.page && entry.page == name.page
                             && duration.page == name.page,
                         qPrintable(at + "row " + tokens[i] + " is cut across pages"));
                rowPage << name.page;
            }
            // Each page that continues the temperature table opens with its header row.
            for (int i = 1; i < count; ++i) {
                if (rowPage[i] == rowPage[i - 1])
                    continue;
                const QVector<Line> lines = pages[rowPage[i]].lines();
                const auto top = std::min_element(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
                    return a.box.top() < b.box.top();
                });
                QVERIFY2(top->text().contains("Датчик"), qPrintable(at + "page " + QString::number(rowPage[i] + 1)
                                                                     + " opens with " + top->text()));
            }
            const Found humCount = find(pages, "Количество выходов влажности за пределы");
            QVERIFY2(humCount.page == rowPage[count], qPrintable(at + "the count line is apart from its table"));
            // Each picture is on the page of its legend.
            QVector<int> legendPages, picturePages;
            for (int p = 0; p < pages.size(); ++p)
                for (const Block &b : pages[p].blocks)
                    if (b.text().startsWith("■ Камера 1 ■ Пределы"))
                        legendPages << p;
            QByteArray images;
            QVERIFY(ReportReaders::run("pdfimages", {"-list", file}, &images));
            for (const QByteArray &row : images.split('\n').mid(2))
                if (!row.trimmed().isEmpty())
                    picturePages << row.simplified().split(' ').first().toInt() - 1;
            QCOMPARE(picturePages.size(), 3);
            QVERIFY2(legendPages == picturePages, qPrintable(at + "a picture is apart from its legend"));
            const Found signature = find(pages, "Ответственное лицо: Петров П. П.");
            QVERIFY2(signature.page == rowPage.last(), qPrintable(at + "the signature opens a page of its own"));
            if (twoSignatures)
                QVERIFY2(find(pages, "Лицо генерирующее отчёт: Иванов И. И.").page == signature.page,
                         qPrintable(at + "the signature lines are on two pages"));
            if (signature.page > rowPage[count - 1])
                ++signaturesAtTop;
        }
        // The signature was taken onto a new page with rows of its table at least once.
        QVERIFY(signaturesAtTop > 0);
    }

    // The change log fills each page up to the row that no longer fits, and its
    // columns are as wide on every page, whichever rows a page holds.
    void changeLogFillsItsPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("commentsFirst");
        for (int rows : {24, 40, 57}) {
            QTest::newRow(qPrintable(QString("%1 rows, comments first").arg(rows))) << rows << true;
            QTest::newRow(qPrintable(QString("%1 rows, comments last").arg(rows))) << rows << false;
        }
    }

    void changeLogFillsItsPages()
    {
        QFETCH(int, rows);
        QFETCH(bool, commentsFirst);
        // Long comments in half of the rows only: left to the layout, a page of
        // rows without them would get other column widths than a page with them.
        QVector<QString> dates, users, texts, comments;
        for (int i = 0; i < rows; ++i) {
            dates << QString("%1:%2 01.03.2024").arg(10 + i / 60).arg(i % 60, 2, 10, QChar('0'));
            users << (i % 4 ? "Иванов И. И." : "Администратор Петров П. П.");
            texts << (i % 3 ? QString("Изменены пределы датчика \"Камера %1\"").arg(i)
                            : QString("Изменены пределы датчика \"Холодильная камера хранения препаратов %1\": "
                                      "температура от 2 до 8, влажность от 30 до 60").arg(i));
            comments << ((i < rows / 2) == commentsFirst ? "Согласовано с ответственным лицом по заявке № 12 от 01.03.2024 после проверки"
                                      : "");
        }
        const QString file = dir.filePath(QString("trail-%1-%2.pdf").arg(rows).arg(commentsFirst));
        PdfGenerator pdf(file);
        pdf.addHeader("Отчёт изменений", "ООО \"Север\"", "ул. Складская, 7", "01.03.2024 00:00", "02.03.2024 00:00", "x");
        pdf.addAuditTrail(dates, users, texts, comments);
        pdf.addSignatures("Петров П. П.", "Иванов И. И.");
        QVERIFY(pdf.print());
        const QVector<Page> pages = read(file);
        QVERIFY(pages.size() >= 2);

        // Where each row begins (its date) and ends, by page.
        struct Row { int page; double top, bottom; };
        QVector<Row> shown;
        for (int i = 0; i < rows; ++i) {
            const Found date = find(pages, dates[i].section(' ', 0, 0));
            QVERIFY2(date.page >= 0, qPrintable(dates[i]));
            shown.append({date.page, date.line.box.top(), date.line.box.bottom()});
        }
        for (int i = 0; i < rows; ++i) {
            const double next = i + 1 < rows && shown[i + 1].page == shown[i].page ? shown[i + 1].top : 1e9;
            for (const Line &l : pages[shown[i].page].lines())
                if (l.box.top() >= shown[i].top && l.box.top() < next && !l.text().contains("Лицо")
                    && !l.text().contains("Ответственное") && l.box.top() < pages[shown[i].page].size.height() - margin)
                    shown[i].bottom = qMax(shown[i].bottom, l.box.bottom());
        }
        const Found signature = find(pages, "Ответственное лицо: Петров П. П.");
        const Found author = find(pages, "Лицо генерирующее отчёт: Иванов И. И.");
        QCOMPARE(signature.page, author.page);
        QCOMPARE(signature.page, shown.last().page);
        const double textBottom = pages[0].size.height() - margin;
        for (int i = 0; i + 1 < rows; ++i) {
            if (shown[i + 1].page == shown[i].page)
                continue;
            // The row that opens the next page would not have fitted below this one
            // (with the signatures, when it is the last row).
            const bool last = i + 2 == rows;
            const double needs = (last ? signature.line.box.bottom() : shown[i + 1].bottom) - shown[i + 1].top;
            QVERIFY2(textBottom - shown[i].bottom < needs + 12,
                     qPrintable(QString("page %1 ends %2 pt above its foot; the next row needs %3")
                                    .arg(shown[i].page + 1).arg(textBottom - shown[i].bottom).arg(needs)));
        }
        // The header's titles stand at the same places on every page.
        QVector<double> first;
        for (int p = 0; p < pages.size(); ++p) {
            QVector<double> at;
            for (const QString &title : QStringList{"Пользователь", "Лог", "Комментарий"})
                for (const Line &l : pages[p].lines())
                    for (const Word &w : l.words)
                        if (w.text == title)
                            at << w.box.left();
            if (at.isEmpty())
                continue;
            QCOMPARE(at.size(), 3);
            if (first.isEmpty())
                first = at;
            for (int c = 0; c < 3; ++c)
                QVERIFY2(qAbs(at[c] - first[c]) < 1, qPrintable(QString("page %1, column %2: %3 against %4")
                                                                   .arg(p + 1).arg(c + 2).arg(at[c]).arg(first[c])));
        }
    }

    // One unbroken word in a comment (a link, a pasted code) is broken inside its
    // own column: the columns keep the widths they have without it, their titles
    // stay whole, the word is all there, and the log takes a few pages more at most.
    void longWordStaysInItsColumn_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("rows");
        QTest::newRow("a link of 120 characters")
            << "https://sklad.example.org/otchety/2024/03/kamera-12/" + QString(68, QChar('x')) << 40;
        QString code;
        while (code.size() < 3000)
            code += "ЗаписьКонтроллераA7F30123";
        QTest::newRow("a word of 3,000 characters") << code.left(3000) << 3;
    }

    void longWordStaysInItsColumn()
    {
        QFETCH(QString, word);
        QFETCH(int, rows);
        // The same log without the long word, and with it.
        QVector<QVector<Page>> logs;
        for (const QString &comment : {QString(), word}) {
            QVector<QString> dates, users, texts, comments;
            for (int i = 0; i < rows; ++i) {
                dates << QString("10:%1 01.03.2024").arg(i, 2, 10, QChar('0'));
                users << "Иванов И. И.";
                texts << "Изменены пределы датчика \"Камера 1\": температура от 2 до 8";
                comments << (i == rows / 2 ? ("См. " + comment).trimmed() : QString("Согласовано"));
            }
            const QString file = dir.filePath(QString("word-%1-%2.pdf").arg(rows).arg(logs.size()));
            PdfGenerator pdf(file);
            pdf.addHeader("Отчёт изменений", "ООО \"Север\"", "ул. Складская, 7", "01.03.2024 00:00",
                          "02.03.2024 00:00", "x");
            pdf.addAuditTrail(dates, users, texts, comments);
            pdf.addSignatures("Петров П. П.", "Иванов И. И.");
            QVERIFY(pdf.print());
            logs << read(file);
            QVERIFY(!logs.last().isEmpty());
        }
        const QVector<Page> &plain = logs[0], &withWord = logs[1];
        // A row of the word takes the lines it needs in its column: a page more for
        // each 500 characters or so, where it once took a page for a few letters.
        QVERIFY2(withWord.size() <= plain.size() + 1 + word.size() / 500,
                 qPrintable(QString("%1 pages against %2").arg(withWord.size()).arg(plain.size())));
        const auto titlesAt = [](const Page &page) {
            QHash<QString, double> at;
            for (const Line &l : page.lines())
                for (const Word &w : l.words)
                    if (w.text == "Дата" || w.text == "Пользователь" || w.text == "Лог" || w.text == "Комментарий")
                        at.insert(w.text, w.box.left());
            return at;
        };
        const QHash<QString, double> before = titlesAt(plain[0]), after = titlesAt(withWord[0]);
        QCOMPARE(after.size(), 4);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(qAbs(after.value(it.key(), -100) - it.value()) < 1,
                     qPrintable(QString("%1 at %2 against %3").arg(it.key()).arg(after.value(it.key())).arg(it.value())));
        // Every part of the word lies in the comments' column, and together they are the word.
        const double column = after.value("Комментарий") - 8;
        QString parts;
        for (const Page &page : withWord)
            for (const Line &l : page.lines())
                for (const Word &w : l.words) {
                    QString text = w.text;
                    text.remove(QChar(0x200B));
                    if (text.size() < 2 || !word.contains(text))
                        continue;
                    QVERIFY2(w.box.left() >= column && w.box.right() <= pageWidth - margin + 3,
                             qPrintable(QString("%1 at %2..%3").arg(text).arg(w.box.left()).arg(w.box.right())));
                    parts += text;
                }
        QCOMPARE(parts.size(), word.size());
        QVERIFY(parts == word);
    }

    // A change log of hundreds of pages, most of which would end in a cut row:
    // every row stays on one page, and every row is there.
    void longChangeLogCutsNoRow()
    {
        const int rows = 4000;
        QVector<QString> dates, users, texts, comments;
        const QDateTime t0(QDate(2024, 3, 1), QTime(0, 0));
        for (int i = 0; i < rows; ++i) {
            const QString n = QString("%1").arg(i, 4, 10, QChar('0'));
            dates << t0.addSecs(i * 60).toString("hh:mm dd.MM.yyyy");
            users << (i % 4 ? "Иванов И. И." : "Администратор Петров П. П.");
            // A row's first and last lines carry its number. The date takes one
            // line, the text more, a comment in every second row as many again:
            // most page ends would cut a row.
            texts << "S" + n + " Изменены пределы датчика \"Холодильная камера хранения препаратов " + QString::number(i)
                         + "\": температура от 2 до 8, влажность от 30 до 60 E" + n;
            comments << (i % 2 ? "Согласовано с ответственным лицом по заявке № 12 после проверки C" + n : QString());
        }
        const QString file = dir.filePath("long-trail.pdf");
        PdfGenerator pdf(file);
        pdf.addHeader("Отчёт изменений", "ООО \"Север\"", "ул. Складская, 7", "01.03.2024 00:00", "05.03.2024 00:00", "x");
        pdf.addAuditTrail(dates, users, texts, comments);
        pdf.addSignatures("Петров П. П.", "Иванов И. И.");
        QVERIFY(pdf.print());

        const QVector<Page> pages = read(file);
        // More pages than the layout once took rounds to mend them.
        QVERIFY2(pages.size() > 220, qPrintable(QString::number(pages.size())));
        QHash<QString, int> pageOf;
        for (int p = 0; p < pages.size(); ++p)
            for (const Line &l : pages[p].lines())
                for (const Word &w : l.words)
                    if (w.text.size() == 5 && QString("SEC").contains(w.text[0]))
                        pageOf.insert(w.text, p);
        int cut = 0, missing = 0;
        QString first;
        for (int i = 0; i < rows; ++i) {
            const QString n = QString("%1").arg(i, 4, 10, QChar('0'));
            const int top = pageOf.value("S" + n, -1);
            const int bottom = pageOf.value("E" + n, -1);
            const int comment = comments[i].isEmpty() ? top : pageOf.value("C" + n, -1);
            if (top < 0 || bottom < 0 || comment < 0) {
                ++missing;
                continue;
            }
            if ((bottom != top || comment != top) && !cut++)
                first = QString("row %1 on pages %2-%3").arg(i).arg(top + 1).arg(qMax(bottom, comment) + 1);
        }
        QCOMPARE(missing, 0);
        QVERIFY2(cut == 0, qPrintable(QString("%1 rows cut, the first: %2").arg(cut).arg(first)));
        QCOMPARE(find(pages, "Ответственное лицо: Петров П. П.").page, pages.size() - 1);
    }

    // Every sensor of a store is named below the chart pictures of the PDF.
    void legendsNameEverySensor()
    {
        QVERIFY(openStoreForReports());
        QSqlDatabase db = UserDataBase::instance()->database();
        QVector<int> ids;
        QStringList temp, hum;
        const QDateTime t0(QDate(2024, 4, 1), QTime(0, 0));
        QVERIFY(db.transaction());
        for (int id = 1; id <= 50; ++id) {
            const QString name = id % 10 ? QString("Камера %1").arg(id) : QString("Холодильная камера № %1").arg(id);
            QVERIFY(StoreFixture::addSensor(db, id, id % 2 ? 8 : 12, name));
            for (int i = 0; i < 24; ++i)
                QVERIFY(StoreFixture::addRow(db, id, t0.addSecs(i * 3600), 4 + (id + i) % 5) > 0);
            ids << id;
            temp << name;
            if (id % 2)
                hum << name;
        }
        QVERIFY(db.commit());
        testCond_Publish(testCond_ReadChartData(db, ids, "01.04.2024 00:00", "02.04.2024 00:00"));
        QVector<QString> pictures;
        for (const QString key : {"TEMP", "HUM", "PRESS"}) {
            CustomPlotItem chart;
            chart.setSize(QSizeF(580, 160));
            chart.initCustomPlot(key);
            chart.updateCustomPlot(key);
            pictures << dir.filePath(key + ".png");
            QVERIFY(chart.saveImage(pictures.last()));
        }
        const QString chosen = dir.filePath("fifty.pdf");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), "01.04.2024 00:00", "02.04.2024 00:00", ids,
                                                       pictures, "", "", "Петров", "Иванов", false, true, true, false);
        });
        testCond_Publish(ChartData());
        QVERIFY2(run.ok, qPrintable(run.message));
        // The legends are the blocks of entries that each open with a square.
        QVector<QStringList> legends;
        for (const Page &page : read(chosen))
            for (const Block &b : page.blocks)
                if (b.text().startsWith("■"))
                    legends << b.text().split("■", Qt::SkipEmptyParts).replaceInStrings(QRegularExpression("^\\s+|\\s+$"), "");
        QCOMPARE(legends.size(), 2);
        QCOMPARE(legends[0], temp);
        QCOMPARE(legends[1], hum);
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestPdfLayout)
#include "tst_pdflayout.moc"
