#pragma once

// Tells how much of an item can be seen in its window: the share of its area
// inside the window and inside every clipping item above it; 0 when it or
// its window is hidden. It looks again at every frame the window draws and
// whenever the window is shown or hidden, so moving, scrolling and paging
// are all noticed.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class VisibilityDetector : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The item whose visibility is measured; this item itself when unset.
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal visibleFraction READ visibleFraction NOTIFY visibleFractionChanged)
    // visibleFraction is not 0.
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit VisibilityDetector(QQuickItem *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    qreal visibleFraction() const noexcept { return m_fraction; }
    bool isShown() const noexcept { return m_fraction > 0; }

    // The visible share of `item` in its window, 0 to 1.
    static qreal visibleFractionOf(const QQuickItem *item);

Q_SIGNALS:
    void targetChanged();
    void visibleFractionChanged();
    void shownChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void followWindow(QQuickWindow *window);
    void measure();

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QList<QMetaObject::Connection> m_windowConnections;
    qreal m_fraction = 0;
};
