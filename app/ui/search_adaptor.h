#pragma once

// The search tab's state as its screen sees it: the typed text, kept here
// so that it survives the screen's rebuilds, and which face the tab shows
// for it and the number of matches the screen's filter model found. A tab
// reset of the shell empties the text.

#include "modules/main/search/search_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "main_bloc_adaptor.h"

class SearchAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainBlocAdaptor *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int resultCount READ resultCount WRITE setResultCount NOTIFY stateChanged)
    Q_PROPERTY(bool start READ start NOTIFY stateChanged)
    Q_PROPERTY(bool noResults READ noResults NOTIFY stateChanged)

public:
    explicit SearchAdaptor(QObject *parent = nullptr);

    MainBlocAdaptor *shell() const { return m_shell; }
    void setShell(MainBlocAdaptor *shell);
    const QString &text() const noexcept { return m_text; }
    void setText(const QString &text);
    int resultCount() const noexcept { return m_resultCount; }
    void setResultCount(int count);
    bool start() const { return state().start; }
    bool noResults() const { return state().noResults; }

    // The clear button and a tab reset.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void shellChanged();
    void textChanged();
    void stateChanged();

private:
    SearchState state() const { return SearchState::of(m_text, m_resultCount); }

    QPointer<MainBlocAdaptor> m_shell;
    QString m_text;
    int m_resultCount = 0;
};
