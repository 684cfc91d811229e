/*
 * Turns the program's arguments into a CommandLine or an error text. Option values are checked
 * first and written over the defaults in ServerOptions; then the positional words choose the
 * action, which stays serve when there are none. The first problem ends the work with an error and
 * no commandLine, so a caller can tell the outcomes apart by that optional. Addresses go through
 * parseEndpoint, which endpointText reverses.
 */
#include "server/server_options.h"

#include "server/server_store.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace kav::server {

std::optional<Endpoint> parseEndpoint(const QString& text) {
  QString host;
  QString port;
  // For "[::1]:8080" the closing mark is found at index 4, so the host is the 3 characters from
  // index 1, "::1", and the port starts at index 6.
  if (text.startsWith(QLatin1Char('['))) {
    const qsizetype close = text.indexOf(QLatin1String("]:"));
    if (close < 0) return std::nullopt;
    host = text.mid(1, close - 1);
    port = text.mid(close + 2);
  } else {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // Exactly one colon is allowed, and not in first place. This refuses ":8080", which has no
    // host, and "::1:8080", where the port could not be told from the address.
    if (colon <= 0 || text.indexOf(QLatin1Char(':')) != colon) return std::nullopt;
    host = text.left(colon);
    port = text.mid(colon + 1);
  }
  QHostAddress address;
  // setAddress reads numeric addresses and does no name lookup, so "localhost" fails here.
  if (!address.setAddress(host)) return std::nullopt;
  bool ok = false;
  const uint number = port.toUInt(&ok);
  // The range is checked before the cast to 16 bits, which would turn 65536 into 0. toUInt takes a
  // leading plus sign, so that is refused by hand; an empty port already fails the conversion.
  // Port 0 passes.
  if (!ok || number > 65535 || port.startsWith(QLatin1Char('+'))) return std::nullopt;
  return Endpoint{address, static_cast<quint16>(number)};
}

// Writes the form parseEndpoint reads back: IPv6 gets its brackets, so ::1 with port 8080 becomes
// "[::1]:8080".
QString endpointText(const Endpoint& endpoint) {
  const QString host = endpoint.address.protocol() == QAbstractSocket::IPv6Protocol
                           ? QLatin1Char('[') + endpoint.address.toString() + QLatin1Char(']')
                           : endpoint.address.toString();
  return host + QLatin1Char(':') + QString::number(endpoint.port);
}

QString defaultDataFolder() {
  // The generic location is shared by all applications and carries no program name, so the
  // server's own folder name is added here.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("kavendum-server"));
}

// Follows dataFolder even when a PostgreSQL database is set, so renders stay on the local node.
QString ServerOptions::renderFolder() const { return QDir(dataFolder).filePath(QStringLiteral("renders")); }

namespace {

std::optional<double> positiveSeconds(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !(value > 0) || value > 86400) return std::nullopt;
  return value;
}

}  // namespace

// The first argument must be the program's name, because the parser skips it. Nothing is printed
// here and the process is not ended; both are left to the caller.
CommandLineResult parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "The Kavendum backend: renders HTML pages into MP4 videos frame by frame through headless Chromium,\n"
      "keeps session tokens, export records and promotion counts in SQLite or PostgreSQL.\n\n"
      "Commands:\n"
      "  (none)               serve the HTTP API\n"
      "  token add NAME       create a session token for NAME and print it (shown only once)\n"
      "  token list           list the token names\n"
      "  token revoke NAME    revoke the token of NAME\n"
      "  account add EMAIL NAME   create an account; its password is read from the standard input\n"
      "  account list         list the accounts\n"
      "  account remove EMAIL remove an account with its sessions and records"));
  // An ordinary flag: the parser does not act on it, the test after parsing does. An option
  // declared without a value name, like this one, is a flag read with isSet; the ones with a value
  // name need a value.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
  const QCommandLineOption listen(QStringLiteral("listen"),
                                  QStringLiteral("Address and port to bind, e.g. 127.0.0.1:8080 or [::1]:8080; port 0 "
                                                 "picks a free one. Only this address is bound. Default 127.0.0.1:8080."),
                                  QStringLiteral("ADDRESS:PORT"));
  const QCommandLineOption data(QStringLiteral("data"),
                                QStringLiteral("Folder for the database. Default: the XDG data folder's kavendum-server."),
                                QStringLiteral("FOLDER"));
  const QCommandLineOption database(
      QStringLiteral("database"),
      QStringLiteral("PostgreSQL database shared by several nodes, as postgresql://[USER@]HOST[:PORT]/DATABASE "
                     "(?host=/socket/folder for a Unix socket). Give the password in PGPASSWORD or ~/.pgpass "
                     "rather than in the URL. Default: SQLite in the data folder."),
      QStringLiteral("URL"));
  const QCommandLineOption promotions(QStringLiteral("promotions"),
                                      QStringLiteral("JSON file with the array of promotions served at /api/promos. "
                                                     "Without it the list is empty."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("Renders run at once (1-16). Default 1."),
                                QStringLiteral("N"));
  const QCommandLineOption queue(QStringLiteral("queue"),
                                 QStringLiteral("Renders that may wait for a free slot (0-100); beyond that the "
                                                "server answers 503 with Retry-After. Default 4."),
                                 QStringLiteral("N"));
  const QCommandLineOption allowPrivate(
      QStringLiteral("allow-private"),
      QStringLiteral("Let pages reach loopback, private, link-local and unique-local addresses. Only for trusted "
                     "networks and trusted pages."));
  // Read with values(), which returns every occurrence. The options read with value() use the last
  // occurrence when they are repeated.
  const QCommandLineOption allowAddress(
      QStringLiteral("allow-address"),
      QStringLiteral("Let pages reach this one ADDRESS:PORT even though it is not public (repeatable)."),
      QStringLiteral("ADDRESS:PORT"));
  const QCommandLineOption loadLimit(QStringLiteral("load-limit"),
                                     QStringLiteral("Seconds a page may take to start and load. Default 30."),
                                     QStringLiteral("SECONDS"));
  const QCommandLineOption frameLimit(QStringLiteral("frame-limit"),
                                      QStringLiteral("Seconds each frame adds to a render's time limit. Default 1."),
                                      QStringLiteral("SECONDS"));
  const QCommandLineOption connections(QStringLiteral("connections"),
                                       QStringLiteral("Connections open at once, in all (16-100000). Default 512."), QStringLiteral("N"));
  const QCommandLineOption perAddress(QStringLiteral("connections-per-address"),
                                      QStringLiteral("Connections open at once from one address (1-100000). Default 32."),
                                      QStringLiteral("N"));
  const QCommandLineOption requestTimeout(
      QStringLiteral("request-timeout"),
      QStringLiteral("Seconds a request's head may take to arrive, and its body may pause. Default 10."), QStringLiteral("SECONDS"));
  const QCommandLineOption idleTimeout(QStringLiteral("idle-timeout"),
                                       QStringLiteral("Seconds a kept-alive connection may stay idle. Default 15."),
                                       QStringLiteral("SECONDS"));
  const QCommandLineOption user(QStringLiteral("user"),
                                QStringLiteral("When started as root, the ordinary user to become (the data folder is "
                                               "given to it). Default nobody."),
                                QStringLiteral("NAME"));
  const QCommandLineOption browser(QStringLiteral("browser"),
                                   QStringLiteral("Headless Chromium to run. Default chromium-headless-shell."),
                                   QStringLiteral("PROGRAM"));
  const QCommandLineOption ffmpeg(QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg to run. Default ffmpeg."),
                                  QStringLiteral("PROGRAM"));
  const QCommandLineOption openSignUp(QStringLiteral("open-signup"),
                                      QStringLiteral("Let anyone who reaches the server create an account on its "
                                                     "sign-up page. Without it only `account add` makes accounts."));
  const QCommandLineOption privacy(QStringLiteral("privacy-file"),
                                   QStringLiteral("Plain text served at /privacy. Default: a short built-in text."),
                                   QStringLiteral("FILE"));
  const QCommandLineOption terms(QStringLiteral("terms-file"),
                                 QStringLiteral("Plain text served at /terms. Default: a short built-in text."),
                                 QStringLiteral("FILE"));
  // An option has to be in this list to be recognised; one left out would be reported as unknown
  // when a user gives it.
  parser.addOptions({help, listen, data, database, promotions, jobs, queue, allowPrivate, allowAddress, loadLimit, frameLimit,
                     connections, perAddress, requestTimeout, idleTimeout, user, browser, ffmpeg, openSignUp, privacy,
                     terms});
  // This only feeds the help text. The parser does not check the words, so the number and spelling
  // of commands are tested at the end of this function.
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("Optional: token add|list|revoke, account add|list|remove."),
                               QStringLiteral("[token|account ...]"));

  CommandLineResult result;
  // Taken after all options and the command are declared, so that it lists them, and before
  // parsing, so that it is there for the error results too.
  result.helpText = parser.helpText();
  // parse() reports a failure by its return value, where process() would print the message and
  // exit.
  if (!parser.parse(arguments)) {
    result.error = parser.errorText();
    return result;
  }
  CommandLine line;
  // Help comes before the value checks, so "--help --jobs 99" still shows the help. An unknown
  // option has already failed above.
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::help;
    result.commandLine = line;
    return result;
  }
  ServerOptions& options = line.options;
  options.dataFolder = parser.isSet(data) ? parser.value(data) : defaultDataFolder();
  // Without the option the database stays empty, which storeLocation() takes to mean the data
  // folder. A value of the wrong form is an error and does not fall back to SQLite.
  if (parser.isSet(database)) {
    options.database = parser.value(database);
    if (!isPostgresUrl(options.database)) {
      result.error = QStringLiteral("--database wants a postgresql:// URL");
      return result;
    }
  }
  if (parser.isSet(listen)) {
    const auto endpoint = parseEndpoint(parser.value(listen));
    if (!endpoint) {
      result.error = QStringLiteral("--listen wants ADDRESS:PORT with a numeric address, not \"%1\"").arg(parser.value(listen));
      return result;
    }
    options.listen = *endpoint;
  }
  // An option that was not given reads as an empty string, which here means no promotions file.
  options.promotionsFile = parser.value(promotions);
  // Leaves the target alone when the option is absent, so the default from ServerOptions stands.
  // Otherwise it checks the value, both bounds included, and on failure sets the error and returns
  // false: "--jobs 17" gives "--jobs wants a whole number from 1 to 16". Text such as "2.5" fails
  // the conversion.
  const auto intIn = [&](const QCommandLineOption& option, int low, int high, int* out) {
    if (!parser.isSet(option)) return true;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < low || value > high) {
      result.error = QStringLiteral("--%1 wants a whole number from %2 to %3").arg(option.names().constFirst()).arg(low).arg(high);
      return false;
    }
    *out = value;
    return true;
  };
  // The || chain stops at the first failure, so the message set by that option is the one
  // returned.
  if (!intIn(jobs, 1, 16, &options.jobs) || !intIn(queue, 0, 100, &options.queue) ||
      !intIn(connections, 16, 100000, &options.http.connections) ||
      !intIn(perAddress, 1, 100000, &options.http.connectionsPerAddress))
    return result;
  options.allowPrivate = parser.isSet(allowPrivate);
  // Endpoints are collected in the order given; one malformed entry rejects the whole command
  // line.
  for (const QString& text : parser.values(allowAddress)) {
    const auto endpoint = parseEndpoint(text);
    if (!endpoint) {
      result.error = QStringLiteral("--allow-address wants ADDRESS:PORT, not \"%1\"").arg(text);
      return result;
    }
    options.allowedEndpoints << *endpoint;
  }
  // The pairs hold pointers, so the loop reads the declared options without copying them and
  // writes straight into the ServerOptions fields.
  for (const auto& [option, target] : {std::pair{&loadLimit, &options.loadLimitSeconds}, std::pair{&frameLimit, &options.frameLimitSeconds}}) {
    if (!parser.isSet(*option)) continue;
    const auto seconds = positiveSeconds(parser.value(*option));
    if (!seconds) {
      result.error = QStringLiteral("--%1 wants a number of seconds above 0").arg(option->names().constFirst());
      return result;
    }
    *target = *seconds;
  }
  // Kept apart from the loop above because these targets are durations and not doubles. Seconds
  // are turned into whole milliseconds, so 2.5 becomes 2500.
  for (const auto& [option, target] : {std::pair{&requestTimeout, &options.http.headTime}, std::pair{&idleTimeout, &options.http.idleTime}}) {
    if (!parser.isSet(*option)) continue;
    const auto seconds = positiveSeconds(parser.value(*option));
    if (!seconds) {
      result.error = QStringLiteral("--%1 wants a number of seconds above 0").arg(option->names().constFirst());
      return result;
    }
    *target = std::chrono::milliseconds(static_cast<qint64>(*seconds * 1000));
  }
  // --request-timeout covers both the head and the pauses in the body, so this copy has to come
  // after the loop that may change headTime. Without the option the body gets the default of
  // headTime.
  options.http.bodyPause = options.http.headTime;
  // These are tested with isSet because their defaults are not empty: value() on an absent option
  // would replace "nobody" or "ffmpeg" with an empty string.
  if (parser.isSet(user)) options.user = parser.value(user);
  if (parser.isSet(browser)) options.browser = parser.value(browser);
  if (parser.isSet(ffmpeg)) options.ffmpeg = parser.value(ffmpeg);
  options.openSignUp = parser.isSet(openSignUp);
  // Empty when not given, which stands for the built-in text.
  options.privacyFile = parser.value(privacy);
  options.termsFile = parser.value(terms);

  const QStringList positional = parser.positionalArguments();
  if (!positional.isEmpty()) {
    // value(1) gives an empty string when there is no second word, so a bare "account" or "token"
    // ends in the usage message and not in an access past the end.
    const QString sub = positional.value(1);
    if (positional.constFirst() == QLatin1String("account")) {
      // The sizes count the command words too: "account add EMAIL NAME" is 4. A name with spaces
      // therefore has to be quoted in the shell, or its extra words lead to the usage error.
      if (sub == QLatin1String("add") && positional.size() == 4) {
        line.action = CommandLine::Action::accountAdd;
        line.accountEmail = positional.at(2);
        line.accountName = positional.at(3);
      } else if (sub == QLatin1String("list") && positional.size() == 2) {
        line.action = CommandLine::Action::accountList;
      } else if (sub == QLatin1String("remove") && positional.size() == 3) {
        line.action = CommandLine::Action::accountRemove;
        line.accountEmail = positional.at(2);
      } else {
        result.error = QStringLiteral("usage: account add EMAIL NAME | account list | account remove EMAIL");
        return result;
      }
      // Account commands are finished here; what follows deals with tokens alone.
      result.commandLine = line;
      return result;
    }
    if (positional.constFirst() != QLatin1String("token")) {
      result.error = QStringLiteral("unknown command \"%1\"").arg(positional.constFirst());
      return result;
    }
    // As with accounts, the exact size is required, so "token list extra" is refused and the extra
    // word is not ignored.
    if (sub == QLatin1String("add") && positional.size() == 3) {
      line.action = CommandLine::Action::tokenAdd;
      line.tokenName = positional.at(2);
    } else if (sub == QLatin1String("list") && positional.size() == 2) {
      line.action = CommandLine::Action::tokenList;
    } else if (sub == QLatin1String("revoke") && positional.size() == 3) {
      line.action = CommandLine::Action::tokenRevoke;
      line.tokenName = positional.at(2);
    } else {
      result.error = QStringLiteral("usage: token add NAME | token list | token revoke NAME");
      return result;
    }
    // A null name means that no name was read, as for "token list". A name that was given but
    // holds only spaces is refused, for add and revoke alike.
    if (!line.tokenName.isNull() && line.tokenName.trimmed().isEmpty()) {
      result.error = QStringLiteral("a token name must not be empty");
      return result;
    }
  }
  // Reached by the token commands and, with the action still at serve, by a command line without
  // positional words.
  result.commandLine = line;
  return result;
}

}  // namespace kav::server
