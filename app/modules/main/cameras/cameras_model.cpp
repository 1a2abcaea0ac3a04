/*
 * Mirrors a CamerasBloc's state as list rows. Each stateChanged runs follow, which passes the
 * cameras to apply and updates publicIp when it differs. apply turns the old rows into the new
 * list one step at a time, with removals, inserts, moves and single-row changes, so a camera that
 * stays keeps its row. Example: old rows [A, B, C] and new [C, A, D]: B is removed, C moves to row
 * 0, A stays in place, and D is inserted at row 2.
 */
#include "modules/main/cameras/cameras_model.h"

#include "modules/main/cameras/cameras_bloc.h"
#include "utils/guarded.h"

#include <QSet>

namespace {

qsizetype indexOfKey(const QList<Camera> &cameras, int key, qsizetype from) {
    // Searches from `from` onward; returns -1 when the key is absent.
    for (qsizetype i = from; i < cameras.size(); ++i) {
        if (cameras[i].cameraConfig.key == key)
            return i;
    }
    return -1;
}

} // namespace

CamerasModel::CamerasModel(CamerasBloc &bloc, QObject *parent)
    : QAbstractListModel(parent)
    , m_bloc(&bloc) {
    // m_bloc is a QPointer, so once the bloc is destroyed follow returns at once.
    connect(&bloc, &BlocBase::stateChanged, this,
            guarded::slot("CamerasModel", [this] { follow(); }));
    // Takes the bloc's current state now, without waiting for its next change.
    follow();
}

int CamerasModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_cameras.size());
}

QVariant CamerasModel::data(const QModelIndex &index, int role) const {
    // Rejects an invalid index, an out-of-range row or a child index, before the row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Camera &camera = m_cameras[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    // DisplayRole shows the same name as NameRole.
    case NameRole:
        return camera.name;
    case KeyRole:
        return camera.cameraConfig.key;
    case UrlRole:
        return camera.cameraConfig.url;
    case CloudportRole:
        return camera.cameraConfig.cloudport;
    case VideocodecRole:
        return camera.cameraConfig.videocodec;
    case UsernameRole:
        return camera.cameraConfig.username;
    case PasswordRole:
        return camera.cameraConfig.password;
    default:
        return {};
    }
}

QHash<int, QByteArray> CamerasModel::roleNames() const {
    return {{NameRole, "name"},
            {KeyRole, "key"},
            {UrlRole, "url"},
            {CloudportRole, "cloudport"},
            {VideocodecRole, "videocodec"},
            {UsernameRole, "username"},
            {PasswordRole, "password"}};
}

void CamerasModel::follow() {
    if (!m_bloc)
        return;
    const CamerasState &state = m_bloc->state();
    apply(state.cameras);
    if (state.publicIp != m_publicIp) {
        m_publicIp = state.publicIp;
        Q_EMIT publicIpChanged();
    }
}

// Keys are unique in both lists (the bloc keeps one camera per key).
void CamerasModel::apply(const QList<Camera> &next) {
    QSet<int> nextKeys;
    for (const Camera &camera : next)
        nextKeys.insert(camera.cameraConfig.key);
    // Walks backwards, so a removal never shifts a row still to be visited.
    for (qsizetype row = m_cameras.size() - 1; row >= 0; --row) {
        if (nextKeys.contains(m_cameras[row].cameraConfig.key))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_cameras.removeAt(row);
        endRemoveRows();
    }

    // Every row before `row` is in its place.
    for (qsizetype row = 0; row < next.size(); ++row) {
        const Camera &wanted = next[row];
        // The search starts at `row`, because earlier rows are already placed, so `at` is never
        // smaller than `row`.
        const qsizetype at = indexOfKey(m_cameras, wanted.cameraConfig.key, row);
        if (at < 0) {
            beginInsertRows({}, int(row), int(row));
            m_cameras.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (at != row) {
            // `at` is always greater than `row` here, so the row moves up, and `row` is the right
            // destination with no extra offset.
            beginMoveRows({}, int(at), int(at), {}, int(row));
            m_cameras.move(at, row);
            endMoveRows();
        }
        // Compared by value, so dataChanged is emitted only when a camera really changed.
        if (!(m_cameras[row] == wanted)) {
            m_cameras[row] = wanted;
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }
}
