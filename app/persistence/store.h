#pragma once

#include "persistence/box.h"
#include "persistence/type_registry.h"

#include <QHash>

#include <memory>

// The local store: a directory of boxes and the registry of record adapters.
class Store {
public:
    Store();
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Sets the directory of the boxes; before the first box is opened.
    void init(const QString &directory);
    const QString &directory() const noexcept { return m_directory; }

    // StoreError "TypeId <id> not allowed." / "There is already a TypeAdapter
    // for typeId <id>.".
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);
    const TypeRegistry &registry() const noexcept { return *m_registry; }

    // The box of that (lower-cased) name: the one already open, or opened now
    // with recovery of an interrupted write or compaction. Throws StoreError
    // (not initialised, locked by another process, a damaged frame, a file error).
    std::shared_ptr<Box> openBox(const QString &name);

private:
    using OpenBoxes = QHash<QString, std::shared_ptr<Box>>;

    QString m_directory;
    std::shared_ptr<TypeRegistry> m_registry;
    std::shared_ptr<OpenBoxes> m_open;
};
