/*
 * Builds text keys, formats keys for messages, and raises the range error for integer keys that do
 * not fit a uint32.
 */
#include "persistence/box_key.h"

BoxKey BoxKey::text(const QString &text) {
    // The limit counts UTF-8 bytes, not QString characters, so one non-ASCII character can use
    // several of the 255.
    if (text.toUtf8().size() > maxTextBytes)
        throw StoreError(
            QStringLiteral("Text keys are limited to %1 bytes of UTF-8.").arg(maxTextBytes));
    BoxKey key;
    key.m_isText = true;
    key.m_text = text;
    return key;
}

QString BoxKey::toString() const {
    // Text keys are quoted so that the text key "5" and the integer key 5 read differently.
    return m_isText ? QStringLiteral("\"%1\"").arg(m_text) : QString::number(m_integer);
}

void BoxKey::throwOutOfRange(qint64 key) {
    throw StoreError(
        QStringLiteral("Integer keys must be between 0 and 4294967295, not %1.").arg(key));
}
