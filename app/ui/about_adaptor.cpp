/*
 * Backs the about screen's QML properties. versionLine formats the product version through
 * aboutcontent. markdown is the current translation of the about text with the licence notices
 * appended, and is empty without a context or translation service. setContext re-ties
 * markdownChanged to the service's localeChanged, and componentComplete takes the engine's context
 * unless one was set first. Link taps are sorted by aboutcontent::linkTarget.
 */
#include "about_adaptor.h"

#include "app_context.h"

#include "build_settings.h"
#include "modules/about/about_content.h"
#include "modules/setup/link_launcher.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

namespace {

QCoro::Task<> openInBrowser(LinkLauncher &launcher, QUrl url) {
    // A launch that reports failure is only logged.
    if (!co_await launcher.launch(url))
        qCDebug(lcUi) << "the browser did not take" << url;
}

} // namespace

AboutScreenAdaptor::AboutScreenAdaptor(QObject *parent)
    : QObject(parent)
    , m_productVersion(QString::fromUtf8(BuildSettings::productVersion)) {}

void AboutScreenAdaptor::componentComplete() {
    if (!m_context)
        setContext(AppContext::of(this));
}

void AboutScreenAdaptor::setContext(AppContext *context) {
    // The old subscription goes first, so a second call never leaves two connections emitting
    // markdownChanged.
    disconnect(m_localeSub);
    m_context = context;
    if (TranslationService *translations = context ? context->translationService() : nullptr) {
        m_localeSub = connect(translations, &TranslationService::localeChanged, this,
                              &AboutScreenAdaptor::markdownChanged);
    }
    // Emitted in every case, even for a null context, because markdown then reads as empty.
    Q_EMIT markdownChanged();
}

QString AboutScreenAdaptor::versionLine() const {
    return aboutcontent::versionLine(m_productVersion);
}

void AboutScreenAdaptor::setProductVersion(const QString &version) {
    if (version == m_productVersion)
        return;
    m_productVersion = version;
    Q_EMIT versionLineChanged();
}

QString AboutScreenAdaptor::markdown() const {
    TranslationService *translations = m_context ? m_context->translationService() : nullptr;
    if (!translations)
        return {};
    return aboutcontent::withLicenceNotices(
        translations->translate(TranslationKey::aboutMarkDownText), aboutcontent::licenceNotices());
}

void AboutScreenAdaptor::linkActivated(const QString &link) {
    const aboutcontent::LinkTarget target = aboutcontent::linkTarget(link);
    switch (target.kind) {
    case aboutcontent::LinkTarget::Nothing:
        qCDebug(lcUi) << "a link of the about text leads nowhere:" << link;
        return;
    case aboutcontent::LinkTarget::Licence:
        for (const aboutcontent::LicenceNotice &notice : aboutcontent::licenceNotices()) {
            // Each notice with a matching id emits licenceRequested, with its part as the title
            // and its text read by readNotice.
            if (notice.id == target.licenceId)
                Q_EMIT licenceRequested(notice.part, aboutcontent::readNotice(notice));
        }
        return;
    case aboutcontent::LinkTarget::Browser:
        if (LinkLauncher *launcher = m_context ? m_context->linkLauncher() : nullptr)
            guarded::start("about link", openInBrowser(*launcher, target.url));
        return;
    }
}
