/*
 * Asks the URL-launching plug-in whether an address can be opened, or opens it. Both methods send
 * the same argument shape and read a boolean answer.
 */
#include "main/url_launcher.h"

#include <QJsonObject>

UrlLauncher::UrlLauncher(PluginRegistry &registry)
    : m_channel(registry, QString::fromLatin1(channelName)) {}

QCoro::Task<bool> UrlLauncher::canLaunch(QUrl url) {
    return call(QStringLiteral("canLaunch"), std::move(url));
}

QCoro::Task<bool> UrlLauncher::launch(QUrl url) {
    return call(QStringLiteral("launch"), std::move(url));
}

QCoro::Task<bool> UrlLauncher::call(QString method, QUrl url) {
    QJsonObject arguments;
    // The plug-in gets the percent-encoded form of the URL under "url".
    arguments.insert(QStringLiteral("url"), QString::fromUtf8(url.toEncoded()));
    const QJsonValue result = co_await m_channel.invokeMethod(method, arguments);
    // An answer that is not a boolean counts as false. Channel errors propagate as exceptions.
    co_return result.toBool(false);
}
