// Opens web and mail addresses in the user's browser or mail program.
#include "plugins/url_launcher_plugin.h"

#include "plugins/native_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool isUrlCharacter(QChar c) {
    if (c.unicode() > 0x7e)
        return false;
    const char ascii = char(c.unicode());
    if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') ||
        (ascii >= '0' && ascii <= '9'))
        return true;
    return QByteArrayView("-._~:/?#[]@!$&'()*+,;=%").contains(ascii);
}

class UrlLauncherPlugin : public NativePlugin {
public:
    void handleMethodCall(const QString &method, const QJsonValue &arguments,
                          MethodReply &reply) override {
        if (method != QLatin1String("canLaunch") && method != QLatin1String("launch")) {
            reply.notImplemented();
            return;
        }
        // Both methods need the same text "url"; a missing key or a non-object argument yields a
        // non-string value and the error.
        const QJsonValue url = arguments[QLatin1String("url")];
        if (!url.isString()) {
            reply.error("bad-arguments", QStringLiteral("a text \"url\" is required"));
            return;
        }
        // Both methods answer with a boolean, so a refused address is success(false), not an
        // error.
        if (method == QLatin1String("canLaunch"))
            reply.success(isLaunchableUrl(url.toString()));
        else
            reply.success(openLaunchableUrl(url.toString()));
    }
};

} // namespace

bool isLaunchableUrl(const QString &url) {
    if (!std::all_of(url.cbegin(), url.cend(), isUrlCharacter))
        return false;
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // An authority with a host: "//" and then something before any path.
        const qsizetype colon = url.indexOf(QLatin1Char(':'));
        const QStringView rest = QStringView(url).mid(colon + 1);
        return rest.startsWith(QLatin1String("//")) && !parsed.host().isEmpty();
    }
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    return false;
}

bool openLaunchableUrl(const QString &url) {
    // Because of the short circuit, the desktop is asked only after the check passes.
    return isLaunchableUrl(url) && QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void urlLauncherPluginRegister(const EngineLibrary::Functions &api,
                               FenwaPluginRegistrar *registrar) {
    registerPlugin(api, registrar, "fenwa/url_launcher", std::make_unique<UrlLauncherPlugin>());
}
