/*
 * Keeps one toast layer's messages as a QML list model that a toast service's signals drive. A
 * shown message is appended with a fresh id, a removal drops the first equal row, and a remove-all
 * empties the list. The close and retry buttons only ask the service to remove the message, so
 * their rows go when the service's removal signal comes back; dismiss drops its row locally. Texts
 * are looked up at read time, so a locale change only re-announces them. Each row change emits
 * countChanged after the model's end signal.
 */
#include "toast/toast_provider_state.h"

#include "services/toast_service.h"
#include "translations/src/translation_service.h"
#include "utils/guarded.h"

ToastProviderState::ToastProviderState(QObject *parent)
    : QAbstractListModel(parent) {}

void ToastProviderState::setService(ToastService *service) {
    // Setting the same service again returns early, so its signals are not connected twice and no
    // spurious serviceChanged is sent.
    if (service == m_service)
        return;
    // Drops every connection from the old service to this object before switching; rows already
    // shown stay.
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (service != nullptr) {
        connect(service, &ToastService::toastMessage, this,
                guarded::slot("ToastProvider show", [this](const ToastMessage &m) { show(m); }));
        connect(service, &ToastService::removeToastMessage, this,
                guarded::slot("ToastProvider remove",
                              [this](const ToastMessage &m) { removeFirstEqual(m); }));
        connect(service, &ToastService::removeAllToastMessages, this,
                guarded::slot("ToastProvider remove all", [this](bool all) { removeAll(all); }));
    }
    Q_EMIT serviceChanged();
}

void ToastProviderState::setTranslationService(TranslationService *service) {
    if (service == m_translations)
        return;
    if (m_translations)
        disconnect(m_translations, nullptr, this, nullptr);
    m_translations = service;
    if (service != nullptr) {
        connect(
            service, &TranslationService::localeChanged, this,
            guarded::slot("ToastProvider locale", [this](TranslationLocale) { localeChanged(); }));
    }
    Q_EMIT translationServiceChanged();
    // Called after the switch, so closeText, retryText and every row's text are read again from
    // the new service, or as key names when it is null.
    localeChanged();
}

QList<ToastMessage> ToastProviderState::messages() const {
    QList<ToastMessage> messages;
    messages.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        messages.append(entry.message);
    return messages;
}

QString ToastProviderState::closeText() const {
    return translated(TranslationKey::closeButtonText).toUpper();
}

QString ToastProviderState::retryText() const {
    return translated(TranslationKey::retryButtonText).toUpper();
}

int ToastProviderState::rowCount(const QModelIndex &parent) const {
    // A flat list: only the invalid root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant ToastProviderState::data(const QModelIndex &index, int role) const {
    // Rejects child indices and rows outside m_entries, so the indexing below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries[index.row()];
    switch (role) {
    case EntryIdRole:
        return entry.id;
    case Qt::DisplayRole:
    // Display and text give the same translation, read on each call rather than stored.
    case TextRole:
        return translated(entry.message.key);
    case IconRole:
        return int(entry.message.icon);
    case GlyphRole:
        return QString(QChar(toastIconGlyph(entry.message.icon)));
    case ColourPositionRole:
        return toastIconColourPosition(entry.message.icon);
    case HasActionRole:
        return entry.message.hasAction();
    default:
        return {};
    }
}

QHash<int, QByteArray> ToastProviderState::roleNames() const {
    return {
        {EntryIdRole, "entryId"},
        {TextRole, "text"},
        {IconRole, "icon"},
        {GlyphRole, "glyph"},
        {ColourPositionRole, "colourPosition"},
        {HasActionRole, "hasAction"},
    };
}

void ToastProviderState::close(int entryId) {
    const qsizetype row = rowOf(entryId);
    // Without a service nothing happens; the row stays until a removal signal reaches
    // removeFirstEqual.
    if (row < 0 || !m_service)
        return;
    m_service->remove(m_entries[row].message);
}

void ToastProviderState::retry(int entryId) {
    const qsizetype row = rowOf(entryId);
    if (row < 0)
        return;
    // The action may take this layer away (a retry that leaves the page);
    // keep what the removal needs.
    const ToastMessage message = m_entries[row].message;
    // After the action, only these locals are used, never m_entries or m_service; the removal is
    // asked for even when the message has no action.
    const QPointer<ToastService> service = m_service;
    if (message.hasAction())
        guarded::run("ToastProvider retry", message.action);
    if (service)
        service->remove(message);
}

void ToastProviderState::dismiss(int entryId) {
    const qsizetype row = rowOf(entryId);
    if (row >= 0)
        removeRow(row);
}

void ToastProviderState::show(const ToastMessage &message) {
    // The row is the count before the append, so the new entry goes last. Ids only grow and are
    // never reused: with ids 1 and 2 shown and 1 removed, the next message gets id 3 at row 1.
    const int row = count();
    beginInsertRows({}, row, row);
    m_entries.append({m_nextId++, message});
    endInsertRows();
    Q_EMIT countChanged();
}

void ToastProviderState::removeFirstEqual(const ToastMessage &message) {
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        // Only the first, oldest equal entry goes; two equal messages need two removals.
        if (m_entries[row].message == message) {
            removeRow(row);
            return;
        }
    }
}

void ToastProviderState::removeAll(bool removeAll) {
    // Returning on an empty list avoids beginRemoveRows over the empty range 0 to -1.
    if (!removeAll || m_entries.isEmpty())
        return;
    beginRemoveRows({}, 0, count() - 1);
    m_entries.clear();
    endRemoveRows();
    Q_EMIT countChanged();
}

void ToastProviderState::removeRow(qsizetype row) {
    beginRemoveRows({}, int(row), int(row));
    m_entries.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

qsizetype ToastProviderState::rowOf(int entryId) const {
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].id == entryId)
            return row;
    }
    // -1 when the id is no longer shown, for instance after the service removed it before the
    // click arrived.
    return -1;
}

QString ToastProviderState::translated(TranslationKey key) const {
    if (!m_translations)
        return QString::fromLatin1(translationKeyName(key));
    QString text;
    // A blank text in the tables shows as nothing rather than stopping the layer.
    if (!guarded::run("ToastProvider text", [&] { text = m_translations->translate(key); }))
        return {};
    return text;
}

void ToastProviderState::localeChanged() {
    Q_EMIT textsChanged();
    // Skipped when empty, since index(count() - 1) would be invalid.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {TextRole, Qt::DisplayRole});
}
