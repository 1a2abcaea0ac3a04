#pragma once

// Which camera of a row of camera pages is shown: the cameras tab's tab bar
// or the full screen's swipeable pages. The position always names a camera
// (0 without any); previous on the first camera and next on the last do
// nothing, so the arrows never jump from one end to the other.

#include <QObject>

class CameraCarousel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // Whether the arrows have a camera to go to.
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY boundsChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY boundsChanged)

public:
    // `index` is brought into range.
    explicit CameraCarousel(int count = 0, int index = 0, QObject *parent = nullptr);

    int count() const noexcept { return m_count; }
    // A shorter list keeps the position on its last camera.
    void setCount(int count);
    int index() const noexcept { return m_index; }
    // A swipe or a tab: brought into range.
    void setIndex(int index);

    bool canGoPrevious() const noexcept { return m_index > 0; }
    bool canGoNext() const noexcept { return m_index + 1 < m_count; }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // Back to the first camera.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void countChanged();
    void indexChanged();
    void boundsChanged();

private:
    void moveTo(int index);

    int m_count = 0;
    int m_index = 0;
};
