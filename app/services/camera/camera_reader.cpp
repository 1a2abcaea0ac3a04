/*
 * Holds the state a reader shows and raises its change signals.
 */
#include "services/camera/camera_reader.h"

CameraReader::CameraReader(VideoType type, Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_inputs(std::move(inputs)) {}

void CameraReader::showPicture(QImage picture) {
    const bool broken = picture.isNull();
    m_picture = std::move(picture);
    // Any answer, even a broken one, ends loading.
    setLoading(false);
    // brokenPictureChanged fires only on a change, while pictureChanged fires for every picture.
    if (broken != m_broken) {
        m_broken = broken;
        Q_EMIT brokenPictureChanged();
    }
    Q_EMIT pictureChanged();
}

void CameraReader::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}
