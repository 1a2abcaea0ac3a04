/*
 * Builds a camera's address and picks how to read it.
 */
#include "services/camera/camera_address.h"

QUrl buildCameraUri(const QString &url, int cloudport, const QString &publicIp) {
    QUrl uri(url);
    // An empty public address means a local connection: the url is returned untouched.
    if (publicIp.isEmpty())
        return uri;

    // A public address with NULs in it would make QUrl refuse the whole host.
    QString host = publicIp;
    host.remove(QChar(u'\0'));
    uri.setHost(host);
    // A negative cloudport keeps whatever port the url already had.
    if (cloudport >= 0)
        uri.setPort(cloudport);

    // The host is checked again in encoded form, and any "%00" left there is removed before the
    // host is set in strict mode.
    QString encodedHost = uri.host(QUrl::FullyEncoded);
    if (encodedHost.contains(QLatin1String("%00"))) {
        encodedHost.remove(QLatin1String("%00"));
        uri.setHost(encodedHost, QUrl::StrictMode);
    }
    return uri;
}

VideoType videoTypeOf(int videocodec, const QUrl &uri) {
    // Codec 0 wins over the scheme; the scheme check ignores case, so "RTSP" counts.
    if (videocodec == 0)
        return VideoType::Jpeg;
    if (uri.scheme().compare(QLatin1String("rtsp"), Qt::CaseInsensitive) == 0)
        return VideoType::Rtsp;
    return VideoType::Other;
}
