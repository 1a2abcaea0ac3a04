#pragma once

// One camera of the installation.

#include <QHashFunctions>
#include <QString>

struct CameraConfig {
    int key = -1; // the cameras tab keeps one camera per key
    QString url;  // what the pages' camera entries refer to
    QString name;
    QString username;
    QString password;
    int videocodec = -1; // 0: JPEG snapshots; anything else: a stream
    int cloudport = -1;  // below 0: keep the public address's own port

    friend bool operator==(const CameraConfig &, const CameraConfig &) = default;
};

inline size_t qHash(const CameraConfig &c, size_t seed = 0) {
    return qHashMulti(seed, c.key, c.url, c.name, c.username, c.password, c.videocodec,
                      c.cloudport);
}
