#pragma once

// The state of the card settings and icon selection screens, for QML. Each
// is given the function's id (its route argument) and finds the function in
// the active location:
//
//   CardSettingsState { id: settings; functionId: args.functionId }
//   IconSelectionState { functionId: args.functionId; selectedPath: args.selectedPath }
//
// A pick is saved through AppBloc, which stores it per function id and
// hands it to every card of the function.

#include "modules/function/card_icon_selection.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppContext;

class CardSettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int functionId READ functionId WRITE setFunctionId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // "name - room", the app bar's second line.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(int categoryGlyph READ categoryGlyph NOTIFY changed)
    // The chosen icon ("" for none) and the drawing of its preview.
    Q_PROPERTY(QString selectedIconPath READ selectedIconPath NOTIFY changed)
    Q_PROPERTY(QString previewFile READ previewFile NOTIFY changed)

public:
    explicit CardSettingsState(QObject *parent = nullptr);

    int functionId() const { return m_functionId; }
    void setFunctionId(int id);
    bool found() const { return m_found; }
    QString name() const { return m_function.name; }
    QString subtitle() const;
    int categoryGlyph() const;
    const QString &selectedIconPath() const { return m_selected; }
    QString previewFile() const;

    // The icon selection closed with this pick. It is shown as it is: the
    // store has it only once AppBloc has handled the change, a turn later.
    Q_INVOKABLE void picked(const QString &selection);

Q_SIGNALS:
    void changed();

private:
    // Finds the function and reads its stored pick.
    void reload();

    int m_functionId = 0;
    bool m_found = false;
    VexoFunction m_function;
    QString m_selected;
};

// The sections of the catalogue, one row each.
class IconSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { TitleRole = Qt::UserRole + 1, FolderRole, FilesRole, ValuesRole };

    using QAbstractListModel::QAbstractListModel;

    void setSections(QList<cardicons::IconSection> sections);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<cardicons::IconSection> m_sections;
};

class IconSelectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int functionId READ functionId WRITE setFunctionId NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Without the state suffix ("2-Lights/bulb"); "" for none.
    Q_PROPERTY(QString selectedPath READ selectedPath WRITE setSelectedPath NOTIFY changed)
    Q_PROPERTY(bool changed READ isChanged NOTIFY changed)
    Q_PROPERTY(IconSectionModel *sections READ sections CONSTANT)

public:
    explicit IconSelectionState(QObject *parent = nullptr);

    int functionId() const { return m_functionId; }
    void setFunctionId(int id);
    QString name() const { return m_function.name; }
    QString subtitle() const;
    const QString &selectedPath() const { return m_selected; }
    void setSelectedPath(const QString &path);
    bool isChanged() const { return m_changed; }
    IconSectionModel *sections() { return &m_sections; }

    // A cell was tapped.
    Q_INVOKABLE void pick(const QString &value);
    // Stores the pick when there is one; false (and nothing stored) otherwise.
    Q_INVOKABLE bool save();
    Q_INVOKABLE static int columns(qreal width, qreal height) {
        return cardicons::gridColumns(width, height);
    }

Q_SIGNALS:
    void changed();

private:
    int m_functionId = 0;
    VexoFunction m_function;
    QString m_selected;
    bool m_changed = false;
    IconSectionModel m_sections;
};
