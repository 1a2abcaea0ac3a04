#pragma once

// The state of one toast layer: the messages it shows, in the order they
// arrived, as a list model whose rows keep their identity (an entry id) while
// others come and go. It listens to the toast service's three signals for as
// long as it lives; a removal of a message it no longer shows is ignored.

#include "models/toast_message.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ToastProviderState : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The ToastService to listen to.
    Q_PROPERTY(ToastService *service READ service WRITE setService NOTIFY serviceChanged)
    // The TranslationService that gives the texts.
    Q_PROPERTY(TranslationService *translationService READ translationService WRITE
                   setTranslationService NOTIFY translationServiceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The buttons' labels as shown: in upper case.
    Q_PROPERTY(QString closeText READ closeText NOTIFY textsChanged)
    Q_PROPERTY(QString retryText READ retryText NOTIFY textsChanged)

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        TextRole,
        IconRole,
        GlyphRole,
        ColourPositionRole,
        HasActionRole,
    };

    explicit ToastProviderState(QObject *parent = nullptr);

    ToastService *service() const { return m_service; }
    void setService(ToastService *service);
    TranslationService *translationService() const { return m_translations; }
    void setTranslationService(TranslationService *service);

    int count() const { return int(m_entries.size()); }
    // The shown messages, oldest first.
    QList<ToastMessage> messages() const;
    QString closeText() const;
    QString retryText() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The close button: asks the service to take the message down everywhere.
    Q_INVOKABLE void close(int entryId);
    // The retry button: runs the message's action, then takes it down everywhere.
    Q_INVOKABLE void retry(int entryId);
    // A swipe: drops the entry from this layer only.
    Q_INVOKABLE void dismiss(int entryId);

Q_SIGNALS:
    void serviceChanged();
    void translationServiceChanged();
    void countChanged();
    void textsChanged();

private:
    struct Entry {
        int id;
        ToastMessage message;
    };

    void show(const ToastMessage &message);
    void removeFirstEqual(const ToastMessage &message);
    void removeAll(bool removeAll);
    void removeRow(qsizetype row);
    qsizetype rowOf(int entryId) const;
    QString translated(TranslationKey key) const;
    void localeChanged();

    QPointer<ToastService> m_service;
    QPointer<TranslationService> m_translations;
    QList<Entry> m_entries;
    int m_nextId = 1;
};
