#pragma once

#include "server/http/http_limits.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kav::server {

struct Endpoint {
  QHostAddress address;
  quint16 port = 0;

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// "ADDRESS:PORT", with IPv6 addresses in brackets ("[::1]:8080"). Host names are not accepted:
// what the server binds must be exactly what the operator wrote.
std::optional<Endpoint> parseEndpoint(const QString& text);
QString endpointText(const Endpoint& endpoint);

struct ServerOptions {
  Endpoint listen{QHostAddress(QHostAddress::LocalHost), 8080};
  QString dataFolder;
  QString database;  // a postgresql:// URL; empty: SQLite in dataFolder
  QString storeLocation() const { return database.isEmpty() ? dataFolder : database; }
  QString promotionsFile;
  int jobs = 1;
  int queue = 4;
  bool allowPrivate = false;
  QList<Endpoint> allowedEndpoints;
  double loadLimitSeconds = 30;
  double frameLimitSeconds = 1;
  QString browser = QStringLiteral("chromium-headless-shell");
  QString ffmpeg = QStringLiteral("ffmpeg");
  HttpLimits http;
  // The account the server becomes when started as root.
  QString user = QStringLiteral("nobody");

  // Where renders keep their browser profiles and videos while they run; emptied at each start.
  QString renderFolder() const;
  // Anyone who reaches the server may create an account on its sign-up page.
  bool openSignUp = false;
  // Operator texts for /privacy and /terms; a plain default without them.
  QString privacyFile;
  QString termsFile;
};

// What the command line asked for: serve, or manage tokens or accounts.
struct CommandLine {
  enum class Action { serve, tokenAdd, tokenList, tokenRevoke, accountAdd, accountList, accountRemove, help };
  Action action = Action::serve;
  QString tokenName;
  QString accountEmail;
  QString accountName;
  ServerOptions options;
};

struct CommandLineResult {
  std::optional<CommandLine> commandLine;
  QString error;
  QString helpText;
};

CommandLineResult parseCommandLine(const QStringList& arguments);

// The data folder when none is given: the user's XDG data folder.
QString defaultDataFolder();

}  // namespace kav::server
