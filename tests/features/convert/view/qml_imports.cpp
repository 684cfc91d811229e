// The static QML modules the convert view needs.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavendum_ConvertPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_NavigationPlugin)
