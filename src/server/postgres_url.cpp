#include "server/postgres_url.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace kav::server {

PostgresConnection parsePostgresUrl(const QString& text) {
  PostgresConnection connection;
  const QUrl url(text, QUrl::StrictMode);
  connection.shownUrl = url.toDisplayString(QUrl::RemovePassword);
  if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))) {
    connection.error = QStringLiteral("--database wants postgresql://[USER[:PASSWORD]@]HOST[:PORT]/DATABASE, not \"%1\"")
                           .arg(connection.shownUrl);
    return connection;
  }
  connection.host = url.host();
  connection.port = url.port(0);
  connection.user = url.userName();
  connection.password = url.password();
  connection.database = url.path().mid(1);
  QStringList options;
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (key == QLatin1String("host")) {
      connection.host = value;
    } else if (key == QLatin1String("port")) {
      connection.port = value.toInt();
    } else if (key == QLatin1String("user")) {
      connection.user = value;
    } else if (key == QLatin1String("password")) {
      connection.password = value;
    } else if (key == QLatin1String("dbname")) {
      connection.database = value;
    } else {
      // QPSQL splits its options on ';' and libpq splits on spaces: a value holding either
      // would set an option the URL does not show.
      static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:/=-]*$"));
      if (!plain.match(key).hasMatch() || key.contains(QLatin1Char('=')) || !plain.match(value).hasMatch()) {
        connection.error = QStringLiteral("--database: the option \"%1\" has characters it may not have").arg(key);
        return connection;
      }
      options.append(key + QLatin1Char('=') + value);
    }
  }
  if (connection.database.isEmpty() || connection.database.contains(QLatin1Char('/')))
    connection.error = QStringLiteral("--database: \"%1\" names no database").arg(connection.shownUrl);
  connection.options = options.join(QLatin1Char(';'));
  return connection;
}

}  // namespace kav::server
