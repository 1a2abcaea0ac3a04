#pragma once

// How a video card reaches its camera and which way it reads it.

#include <QString>
#include <QUrl>

enum class VideoType {
    Jpeg,  // snapshots polled over HTTP
    Rtsp,  // an RTSP stream in a video player
    Other, // an MJPEG stream over HTTP
};

// The camera's address: `url` itself on a local connection; through the
// installation's public address (and `cloudport` when it is 0 or more) when
// `publicIp` is not empty. NULs ("%00") never reach the host.
QUrl buildCameraUri(const QString &url, int cloudport, const QString &publicIp);

// JPEG when `videocodec` is 0; otherwise RTSP for an rtsp address, else MJPEG.
VideoType videoTypeOf(int videocodec, const QUrl &uri);
