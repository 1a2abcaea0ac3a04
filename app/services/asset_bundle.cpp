/*
 * Keeps the asset root in one function-local static, ":/" until setRoot changes it.
 */
#include "services/asset_bundle.h"

namespace {

QString &rootStorage() {
    static QString root = QStringLiteral(":/");
    return root;
}

} // namespace

namespace AssetBundle {

QString root() {
    return rootStorage();
}

void setRoot(const QString &root) {
    // "/tmp/assets" becomes "/tmp/assets/", so filePath can simply append.
    rootStorage() = root.endsWith(u'/') ? root : root + u'/';
}

QString filePath(const QString &assetPath) {
    return rootStorage() + assetPath;
}

} // namespace AssetBundle
