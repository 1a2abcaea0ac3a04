/*
 * Holds the store's directory, its adapter registry and a table of open boxes keyed by lower-cased
 * name. openBox hands back the table's Box when there is one. Otherwise it opens a new Box, whose
 * callback removes that entry from the table.
 */
#include "persistence/store.h"

Store::Store()
    : m_registry(std::make_shared<TypeRegistry>())
    , m_open(std::make_shared<OpenBoxes>()) {}

Store::~Store() = default;

void Store::init(const QString &directory) {
    QString dir = directory;
    // Strips one trailing slash but leaves "/" alone, so "/data/" and "/data" give the same
    // directory.
    if (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    m_directory = dir;
}

void Store::registerAdapter(std::shared_ptr<const TypeAdapter> adapter) {
    m_registry->registerAdapter(std::move(adapter));
}

static bool isValidBoxName(const QString &name) {
    // The name becomes a file name inside the store directory and nothing else.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

std::shared_ptr<Box> Store::openBox(const QString &name) {
    if (m_directory.isEmpty())
        throw StoreError(QStringLiteral("The store has not been initialised: call init(directory) "
                                        "before opening a box."));
    // Lower-casing first makes "Prefs" and "prefs" the same table entry.
    const QString lower = name.toLower();
    if (!isValidBoxName(lower))
        throw StoreError(QStringLiteral("Invalid box name \"%1\".").arg(name));
    if (const auto open = m_open->constFind(lower); open != m_open->cend())
        return *open;

    // The callback holds only a weak reference, so if it runs after the Store is gone it finds no
    // table and does nothing.
    std::weak_ptr<OpenBoxes> boxes = m_open;
    auto box = Box::open(m_directory, lower, m_registry, [boxes, lower] {
        if (const auto open = boxes.lock())
            open->remove(lower);
    });
    m_open->insert(lower, box);
    return box;
}
