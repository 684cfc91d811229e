// The static QML modules the convert view needs.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavendum_ConvertPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_DesignPlugin)
