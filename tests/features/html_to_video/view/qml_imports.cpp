// The static QML modules the HTML tab needs.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavendum_HtmlToVideoPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Kavendum_NavigationPlugin)
