// The static QML modules the loop-images view needs.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavendum_LoopImagesPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_NavigationPlugin)
