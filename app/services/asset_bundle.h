#pragma once

// Where the application's assets are read from: the resources compiled into
// the application (":/") unless a test points elsewhere. Paths inside the
// bundle are the keys of its "AssetManifest.json", such as
// "assets/cardicons/2-Lights/bulb-off.svg".

#include <QString>

namespace AssetBundle {

// The bundle's root, ending in "/".
QString root();
void setRoot(const QString &root);

// The file name of an asset path inside the bundle.
QString filePath(const QString &assetPath);

} // namespace AssetBundle
