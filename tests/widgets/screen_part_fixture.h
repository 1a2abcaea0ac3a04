#pragma once

// A small stage for the shared screen elements: an offscreen window drawn in
// software, an engine whose AppContext holds an English TranslationService
// and a navigator, and helpers to load a piece of QML into the window, find
// items by objectName, click them and sample the pixels on screen. With
// FENWA_SCREENS_DIR set, screenshot() saves what the window shows there.

#include "app_context.h"
#include "app_navigator.h"
#include "theme/app_palette.h"
#include "theme/app_palette_variant.h"
#include "translations/src/translation_service.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

class ScreenPartStage {
public:
    explicit ScreenPartStage(QSize windowSize = {480, 800}) {
        translations.init(TranslationLocale::en_US);
        context.setTranslationService(&translations);
        context.setNavigator(&navigator);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppContext::bind(&engine, &context);
        window.resize(windowSize);
        window.setColor(Qt::white);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    ~ScreenPartStage() { root.reset(); }

    // Creates `qml` (which imports what it needs) inside the window, filling it.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &properties = {}) {
        root.reset();
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Stage.qml")));
        if (!component.isReady()) {
            error = component.errorString();
            return nullptr;
        }
        QObject *created = component.beginCreate(engine.rootContext());
        auto *item = qobject_cast<QQuickItem *>(created);
        if (!item) {
            error = QStringLiteral("not an Item: ") + component.errorString();
            delete created;
            return nullptr;
        }
        // In the window before its bindings run: popups find their overlay.
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        component.setInitialProperties(item, properties);
        component.completeCreate();
        root.reset(item);
        // Positioners and layouts settle when a frame is drawn.
        window.grabWindow();
        return item;
    }

    // The visible item of that name anywhere in the window, popups included
    // (they draw in the window's overlay, outside the loaded item).
    QQuickItem *find(const char *name) const {
        return findIn(window.contentItem(), QLatin1String(name));
    }

    static QQuickItem *findIn(QQuickItem *item, QLatin1String name) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }

    QObject *findObject(const char *name) const {
        for (QObject *object : window.contentItem()->findChildren<QObject *>()) {
            if (object->objectName() == QLatin1String(name))
                return object;
        }
        // A popup is a child of the item that declares it.
        return root ? root->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }

    QRect sceneRect(const QQuickItem *item) const {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
    }

    void click(const QQuickItem *item) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect(item).center());
    }

    // Types `text` into the item with the focus.
    void type(const char *text) {
        for (const char *c = text; *c != 0; ++c)
            QTest::keyClick(&window, *c);
    }

    QImage grab() {
        QTest::qWait(50);
        return window.grabWindow();
    }

    // Saves what the window shows as <FENWA_SCREENS_DIR>/<name>.png.
    void screenshot(const QString &name) {
        const QByteArray dir = qgetenv("FENWA_SCREENS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(dir));
        grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    }

    // How many pixels of `area` have exactly `colour`.
    static int count(const QImage &image, const QRect &area, const QColor &colour) {
        int found = 0;
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (image.pixel(x, y) == colour.rgb())
                    ++found;
            }
        }
        return found;
    }

    // How many pixels of `area` are within `tolerance` of `colour` in every
    // channel (for thin, antialiased glyphs).
    static int countNear(const QImage &image, const QRect &area, const QColor &colour,
                         int tolerance = 48) {
        int found = 0;
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAbs(qRed(pixel) - colour.red()) <= tolerance &&
                    qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
                    qAbs(qBlue(pixel) - colour.blue()) <= tolerance)
                    ++found;
            }
        }
        return found;
    }

    // The default palette (BrelvoLight), as the screens draw with it.
    static AppPalette palette() { return AppPalette(); }

    // Has the screens draw with the named palette; returns it.
    AppPalette usePalette(QStringView name) {
        const AppPalette colours = AppPalette::fromVariant(*appPaletteVariantFromName(name));
        context.setPalette(QVariant::fromValue(colours));
        return colours;
    }

    // Pixels are compared exactly: the window draws in software.
    struct SoftwareRendering {
        SoftwareRendering() {
            static const bool once = [] {
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
                return true;
            }();
            Q_UNUSED(once);
        }
    } software;
    TranslationService translations;
    AppNavigator navigator;
    AppContext context{nullptr};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString error;
    bool exposed = false;
};
