/*
 * Holds the search tab's text and match count. start and noResults are derived from both on each
 * read, so setText compares the state before and after and emits stateChanged only when it
 * differs.
 */
#include "search_adaptor.h"

#include "main_bloc_adaptor.h"

SearchAdaptor::SearchAdaptor(QObject *parent)
    : QObject(parent) {}

void SearchAdaptor::setShell(MainBlocAdaptor *shell) {
    if (m_shell == shell)
        return;
    // Dropping the old shell's connections keeps a replaced shell from clearing this text.
    if (m_shell)
        disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    if (m_shell)
        connect(m_shell, &MainBlocAdaptor::resetSearch, this, &SearchAdaptor::clear);
    Q_EMIT shellChanged();
}

void SearchAdaptor::setText(const QString &text) {
    if (m_text == text)
        return;
    const SearchState before = state();
    m_text = text;
    Q_EMIT textChanged();
    if (state() != before)
        Q_EMIT stateChanged();
}

void SearchAdaptor::setResultCount(int count) {
    if (m_resultCount == count)
        return;
    m_resultCount = count;
    Q_EMIT stateChanged();
}

void SearchAdaptor::clear() {
    setText(QString());
}
