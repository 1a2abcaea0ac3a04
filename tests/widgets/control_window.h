#pragma once

// A small stage for the shared controls: an engine that knows the module
// Fenwa, an offscreen window drawn in software so that pixels compare
// exactly, a palette to draw with, and helpers to click, drag, look at pixels
// and keep screenshots (in FENWA_SCREENS_DIR when it is set).

#include "app_context.h"
#include "theme/app_palette.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

namespace controls {

// The window's own colour: in no palette, so that whatever a control leaves
// uncovered shows.
inline const QColor stageColour(255, 0, 255);

inline AppPalette paletteNamed(const QString &name) {
    return AppPalette::fromVariant(*appPaletteVariantFromName(name));
}

// `top` drawn over `bottom` at the top's alpha, as the software renderer
// blends it.
inline QColor over(QColor top, QColor bottom) {
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                            top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

inline bool near(QColor a, QColor b, int tolerance = 2) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

class Stage {
public:
    Stage() {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        Q_UNUSED(software);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(stageColour);
        m_window->resize(600, 400);
        // Loads the module, so that its singletons can be reached from here.
        QQmlComponent preload(m_engine.get());
        preload.setData("import QtQml\nimport Fenwa\nQtObject {}",
                        QUrl(QStringLiteral("qrc:/test/Preload.qml")));
        delete preload.create();
        if (preload.isError())
            qWarning().noquote() << preload.errorString();
    }

    ~Stage() {
        m_root.reset();
        m_window.reset();
        m_engine.reset();
    }

    // Shows `qml` (a document that imports what it needs) at the window's
    // top-left corner, drawn with `palette`.
    QQuickItem *show(const QByteArray &qml, const AppPalette &palette = AppPalette(),
                     const QVariantMap &properties = {}) {
        setPalette(palette);
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Control.qml")));
        QObject *created =
            component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        if (created == nullptr) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        m_root.reset(qobject_cast<QQuickItem *>(created));
        m_root->setParentItem(m_window->contentItem());
        if (!m_window->isVisible()) {
            m_window->show();
            if (!QTest::qWaitForWindowExposed(m_window.get()))
                return nullptr;
        }
        return m_root.get();
    }

    void setPalette(const AppPalette &palette) {
        AppContext *context =
            m_engine->singletonInstance<AppContext *>(qmlTypeId("Fenwa", 1, 0, "AppContext"));
        context->setPalette(QVariant::fromValue(palette));
    }

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root.get(); }

    // The item of that name, searched along the visual tree (items a
    // Repeater makes have no QObject parent).
    QQuickItem *item(const QString &name) const {
        return m_root ? find(m_root.get(), name) : nullptr;
    }

    // The item's box in window pixels.
    static QRect box(const QQuickItem *item) {
        return item->mapRectToScene(item->boundingRect()).toRect();
    }
    static QPoint centre(const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(const QQuickItem *item) {
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre(item));
    }

    // A picture of the window once the colour animations (200 ms) are over.
    // On a busy machine the animation can still be on its way after its
    // duration (its last step comes with a later frame), so the picture is
    // taken again until two in a row are the same; a control that never
    // stands still gives the last one after two seconds.
    QImage grab() {
        QTest::qWait(260);
        QImage last = m_window->grabWindow();
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(50);
            QImage next = m_window->grabWindow();
            if (next == last)
                return next;
            last = std::move(next);
        }
        return last;
    }

    // How many pixels of `area` are within `tolerance` of `colour`.
    static int count(const QImage &image, QRect area, QColor colour, int tolerance = 0) {
        int found = 0;
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (near(image.pixelColor(x, y), colour, tolerance))
                    ++found;
            }
        }
        return found;
    }

    // The colour of what is drawn on `ground` inside `area`: the pixel least
    // like the ground. Edges of glyphs are blends between the two, so the
    // ink itself is the farthest from the ground.
    static QColor inkOf(const QImage &image, QRect area, QColor ground) {
        QColor ink = ground;
        int farthest = 0;
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int distance = qAbs(pixel.red() - ground.red()) +
                                     qAbs(pixel.green() - ground.green()) +
                                     qAbs(pixel.blue() - ground.blue());
                if (distance > farthest) {
                    farthest = distance;
                    ink = pixel;
                }
            }
        }
        return ink;
    }

    // Whether what is drawn on `ground` inside `area` is `ink`; says what is
    // drawn when not.
    static bool inked(const QImage &image, QRect area, QColor ground, QColor ink,
                      int tolerance = 0) {
        const QColor drawn = inkOf(image, area, ground);
        if (near(drawn, ink, tolerance))
            return true;
        qWarning().noquote() << drawn.name() << "drawn, not" << ink.name();
        return false;
    }

    // Keeps the picture for a person to look at when FENWA_SCREENS_DIR is set.
    static void keep(const QImage &image, const QString &name) {
        const QString dir = qEnvironmentVariable("FENWA_SCREENS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private:
    static QQuickItem *find(QQuickItem *from, const QString &name) {
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
};

} // namespace controls
