#pragma once

// The base of the three camera readers: an item that paints the newest
// picture of its camera, centred and scaled to fit, and says whether it has
// one yet.

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class CameraPictureItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    // True until the first picture arrives (and again whenever the reader
    // says it is waiting for its camera).
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The last answer was not a picture; nothing is painted.
    Q_PROPERTY(bool brokenPicture READ isBrokenPicture NOTIFY brokenPictureChanged)
    // The size of the newest picture (empty without one).
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY pictureChanged)
    // The camera's address and credentials, read by each authentication step.
    Q_PROPERTY(QUrl uri MEMBER m_uri NOTIFY inputsChanged)
    Q_PROPERTY(QString username MEMBER m_username NOTIFY inputsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY inputsChanged)

public:
    explicit CameraPictureItem(QQuickItem *parent = nullptr);

    bool isLoading() const noexcept { return m_loading; }
    bool isBrokenPicture() const noexcept { return m_broken; }
    QSize pictureSize() const { return m_picture.size(); }
    const QImage &picture() const noexcept { return m_picture; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void loadingChanged();
    void brokenPictureChanged();
    void pictureChanged();
    void inputsChanged();

protected:
    // Shows a decoded picture; a null one shows as a picture that failed to decode.
    void showPicture(QImage picture);
    void setLoading(bool loading);

    QUrl m_uri;
    QString m_username;
    QString m_password;

private:
    QImage m_picture;
    bool m_loading = true;
    bool m_broken = false;
};
