#pragma once

// One text of the translation tables for QML, by key name:
//   TranslatedText { id: title; key: "mainChangelogTitle" }
//   Text { text: title.text }
// It follows the locale of its TranslationService, the application's own
// (AppContext.translationService) unless one is given.

#include "translations/src/translation_service.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TranslatedText : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The key's name as the tables spell it, such as "reportErrorText".
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QObject *service READ serviceObject WRITE setServiceObject NOTIFY serviceChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit TranslatedText(QObject *parent = nullptr);

    const QString &key() const noexcept { return m_key; }
    void setKey(const QString &key);
    QObject *serviceObject() const;
    void setServiceObject(QObject *service);
    // The key's text in the service's locale; the key's name while there is
    // no service, "TRANSLATION NOT FOUND: " and the name for an unknown key.
    const QString &text() const noexcept { return m_text; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void keyChanged();
    void serviceChanged();
    void textChanged();

private:
    void setService(TranslationService *service);
    void refresh();

    QString m_key;
    QString m_text;
    QPointer<TranslationService> m_service;
    bool m_serviceGiven = false;
};
