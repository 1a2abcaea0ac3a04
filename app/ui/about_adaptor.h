#pragma once

// The about screen as QML sees it: the version line, the about text (with
// the licence notices of the shipped third-party parts) in the current
// language, and the taps on its links.
//
//   AboutScreenAdaptor { id: about }
//   Text { text: about.markdown; textFormat: Text.MarkdownText
//          onLinkActivated: (link) => about.linkActivated(link) }

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app_context.h"

class AboutScreenAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY versionLineChanged)
    Q_PROPERTY(QString markdown READ markdown NOTIFY markdownChanged)
    // The product version the line is made from; the program's own by default.
    Q_PROPERTY(QString productVersion READ productVersion WRITE setProductVersion NOTIFY
                   versionLineChanged)

public:
    explicit AboutScreenAdaptor(QObject *parent = nullptr);

    // For a test; QML takes the engine's context when complete.
    void setContext(AppContext *context);

    QString versionLine() const;
    const QString &productVersion() const noexcept { return m_productVersion; }
    void setProductVersion(const QString &version);
    QString markdown() const;

    // A tap on a link of the about text: a web or mail address opens in the
    // browser (nobody waits for it), a licence link shows that notice,
    // anything else does nothing.
    Q_INVOKABLE void linkActivated(const QString &link);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void versionLineChanged();
    void markdownChanged();
    // The full text of a shipped licence, to be shown.
    void licenceRequested(const QString &title, const QString &text);

private:
    QPointer<AppContext> m_context;
    QMetaObject::Connection m_localeSub;
    QString m_productVersion;
};
