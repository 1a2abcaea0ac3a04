#pragma once

// Makes the camera readers of the application. Every reader it makes sends
// its HTTP requests (the probe included) through the one network manager it
// was given, so that all cameras share connections, limits and settings.

#include "services/camera/camera_reader.h"
#include "services/camera_service.h"
#include "services/digest_auth.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;

class CameraReaders : public QObject {
    Q_OBJECT

public:
    // `network` outlives this object; a reader whose manager is gone reads nothing.
    explicit CameraReaders(QNetworkAccessManager &network,
                           DigestAuth::CnonceSource cnonceSource = {}, QObject *parent = nullptr);

    // A started reader of that type for the camera.
    std::unique_ptr<CameraReader> open(VideoType type, CameraReader::Inputs inputs,
                                       QObject *parent = nullptr) const;

    QNetworkAccessManager &network() const noexcept { return m_network; }

private:
    QNetworkAccessManager &m_network;
    CameraService m_service;
};
