/*
 * Makes each camera reader: JPEG and MJPEG readers share the one network manager and one
 * CameraService built from it with the cnonce source, while RTSP readers get only their inputs;
 * every reader is started before it is returned.
 */
#include "services/camera/camera_readers.h"

#include "services/camera/jpeg_camera_reader.h"
#include "services/camera/mjpeg_camera_reader.h"
#include "services/camera/rtsp_camera_reader.h"

CameraReaders::CameraReaders(QNetworkAccessManager &network, DigestAuth::CnonceSource cnonceSource,
                             QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_service(&network, std::move(cnonceSource)) {}

std::unique_ptr<CameraReader> CameraReaders::open(VideoType type, CameraReader::Inputs inputs,
                                                  QObject *parent) const {
    std::unique_ptr<CameraReader> reader;
    // VideoType::Other is the MJPEG stream, and the RTSP reader is given neither the manager nor
    // the service.
    switch (type) {
    case VideoType::Jpeg:
        reader =
            std::make_unique<JpegCameraReader>(m_network, m_service, std::move(inputs), parent);
        break;
    case VideoType::Other:
        reader =
            std::make_unique<MjpegCameraReader>(m_network, m_service, std::move(inputs), parent);
        break;
    case VideoType::Rtsp:
        reader = std::make_unique<RtspCameraReader>(std::move(inputs), parent);
        break;
    }
    // Starting here means a caller never sees an unstarted reader, and start is never called a
    // second time.
    reader->start();
    return reader;
}
