/*
 * Checks that images served by IconProvider match the same resource files loaded straight from
 * qrc. Each data row loads one path twice, side by side in a QML scene, with the same requested
 * sourceSize. The test waits for both Image items to load, then compares their sizes and the
 * pixels each item renders through grabToImage. The QML source uses the "icons" scheme, so these
 * rows rely on IconProvider::id being that text. A separate case calls requestImage directly for a
 * file that does not exist.
 */
#include "app/iconprovider.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>
#include <QtTest>

namespace {

// Renders the item through the scene graph and waits up to five seconds. If the grab cannot start
// or never becomes ready, a null image comes back, so the later size comparison fails instead of
// hanging.
QImage drawn(QQuickItem *item)
{
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
    if (!grab)
        return QImage();
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000))
        return QImage();
    // Converting to one fixed format lets two grabs compare equal pixel by pixel even if their
    // backing formats differ.
    return grab->image().convertToFormat(QImage::Format_ARGB32);
}

// Pixels that are not fully transparent.
int inked(const QImage &image)
{
    // Any alpha above zero counts. The total is used only as a floor against blank output, not for
    // exact matching.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

} // namespace

// The icons through the provider look and measure as the same files loaded directly.
class TestIconProvider : public QObject
{
    Q_OBJECT

private slots:
    // The rows request an enlarged size, a shrunk size, one side only, both sides stretched
    // unevenly, and an empty QSize that keeps the file's own size. In every case the provider must
    // scale exactly as the plain Image does.
    void sameAsTheFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("sourceSize");
        QTest::newRow("header icon") << "icon/corvane.png" << QSize(24, 24);
        QTest::newRow("larger than its file") << "icon/bridge.png" << QSize(96, 96);
        QTest::newRow("smaller than its file") << "icon/usb.png" << QSize(96, 96);
        QTest::newRow("width alone") << "icon/sensor.png" << QSize(40, 0);
        QTest::newRow("height alone") << "tr_icon/truck.png" << QSize(0, 30);
        QTest::newRow("width alone, larger") << "icon/usb.png" << QSize(200, 0);
        QTest::newRow("one side larger") << "icon/usb.png" << QSize(300, 100);
        QTest::newRow("as it is") << "icon/usb.png" << QSize();
    }

    void sameAsTheFile()
    {
        QFETCH(QString, path);
        QFETCH(QSize, sourceSize);
        QQuickView view;
        // The engine takes ownership of the provider passed to addImageProvider.
        view.engine()->addImageProvider(QString::fromLatin1(IconProvider::id), new IconProvider);
        view.rootContext()->setContextProperty("path", path);
        view.rootContext()->setContextProperty("requested", sourceSize);
        QQmlComponent component(view.engine());
        component.setData("import QtQuick 2.15\n"
                          "Item { width: 400; height: 200\n"
                          "  property alias file: file\n property alias provided: provided\n"
                          "  Image { id: file; source: 'qrc:/' + path; sourceSize: requested }\n"
                          "  Image { id: provided; x: 200; source: 'image://icons/' + path; sourceSize: requested }\n"
                          "}",
                          QUrl());
        QScopedPointer<QObject> root(component.create(view.rootContext()));
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(root.data());
        // The component is created apart from the view's source, so its root must be parented to
        // contentItem before it is rendered.
        item->setParentItem(view.contentItem());
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        auto *file = root->property("file").value<QQuickItem *>();
        auto *provided = root->property("provided").value<QQuickItem *>();
        // Status 1 is Image.Ready. QTRY retries because both images load asynchronously.
        QTRY_COMPARE(file->property("status").toInt(), 1);
        QTRY_COMPARE(provided->property("status").toInt(), 1);
        QVERIFY(file->width() > 0);
        QCOMPARE(provided->width(), file->width());
        QCOMPARE(provided->height(), file->height());
        // What each image item draws; a window grab is empty on the test platform.
        const QImage fromFile = drawn(file);
        const QImage fromProvider = drawn(provided);
        // The file grab must have the item's own size, which shows the grab itself worked before
        // any pixels are compared.
        QCOMPARE(fromFile.size(), QSize(int(file->width()), int(file->height())));
        // More than a tenth of the pixels must carry ink. For example, a 24 by 24 icon needs at
        // least 58 of its 576 pixels, so two equally blank grabs cannot pass.
        QVERIFY2(inked(fromFile) > fromFile.width() * fromFile.height() / 10, "the icon drew next to nothing");
        QCOMPARE(fromProvider, fromFile);
    }

    void missingIconIsEmpty()
    {
        IconProvider provider;
        // The size starts non-empty so that the check proves requestImage resets it rather than
        // leaving it as it was.
        QSize size(1, 1);
        QVERIFY(provider.requestImage("icon/none.png", &size, QSize(24, 24)).isNull());
        QVERIFY(size.isEmpty());
    }
};

// QTEST_MAIN creates a full GUI application, which the QQuickView in these tests needs.
QTEST_MAIN(TestIconProvider)
#include "tst_iconprovider.moc"
