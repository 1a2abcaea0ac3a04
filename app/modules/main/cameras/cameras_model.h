#pragma once

// The cameras of a CamerasBloc as list rows, one per camera key. Rows are
// kept across new states: a camera that stays keeps its row (moved when its
// place changed, its data changed in place), others are inserted or removed,
// and the list is never reset. So a view that shows a video card per row
// keeps its cards, and their readers, when the list is rebuilt.

#include "modules/main/cameras/cameras_state.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>

class CamerasBloc;

class CamerasModel : public QAbstractListModel {
    Q_OBJECT
    // The address that reaches the cameras through the cloud; empty on a local link.
    Q_PROPERTY(QString publicIp READ publicIp NOTIFY publicIpChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        KeyRole,
        UrlRole,
        CloudportRole,
        VideocodecRole,
        UsernameRole,
        PasswordRole,
    };

    // Follows `bloc` while both live.
    explicit CamerasModel(CamerasBloc &bloc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Camera> &cameras() const noexcept { return m_cameras; }
    const QString &publicIp() const noexcept { return m_publicIp; }

Q_SIGNALS:
    void publicIpChanged();

private:
    void follow();
    void apply(const QList<Camera> &next);

    QPointer<CamerasBloc> m_bloc;
    QList<Camera> m_cameras;
    QString m_publicIp;
};
