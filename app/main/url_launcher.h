#pragma once

// The application's client of the URL-launching plug-in (channel
// "fenwa/url_launcher"). The plug-in opens only http, https and mailto
// addresses; it answers false for anything else.

#include "main/platform_channel.h"
#include "modules/setup/link_launcher.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

class UrlLauncher : public LinkLauncher {
public:
    static constexpr char channelName[] = "fenwa/url_launcher";

    explicit UrlLauncher(PluginRegistry &registry);

    QCoro::Task<bool> canLaunch(QUrl url);
    // True when the system took the address.
    QCoro::Task<bool> launch(QUrl url) override;

private:
    QCoro::Task<bool> call(QString method, QUrl url);

    PlatformChannel m_channel;
};
