// kavendum-server: the backend the app talks to, on this machine or on a trusted host.
#include "server/accounts/account_commands.h"
#include "server/api_server.h"
#include "server/server_options.h"
#include "server/server_store.h"

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>

namespace {

int fail(const QString& message) {
  QTextStream(stderr) << "kavendum-server: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kavendum-server"));
  using namespace kav::server;

  const CommandLineResult parsed = parseCommandLine(QCoreApplication::arguments());
  if (!parsed.commandLine) return fail(parsed.error + QStringLiteral("\n(see --help)"));
  const CommandLine& line = *parsed.commandLine;
  QTextStream out(stdout);
  if (line.action == CommandLine::Action::help) {
    out << parsed.helpText;
    return 0;
  }

  try {
    ServerStore store(line.options.dataFolder);
    QTextStream input(stdin);
    QTextStream errors(stderr);
    if (const auto status = runAccountCommand(line, store, input, out, errors)) return *status;
    switch (line.action) {
      case CommandLine::Action::tokenAdd:
        // The only time the token is shown; only its hash is kept.
        out << store.addToken(line.tokenName) << '\n';
        return 0;
      case CommandLine::Action::tokenList:
        for (const TokenListing& token : store.tokens())
          out << token.name << '\t' << token.created.toString(Qt::ISODate) << '\n';
        return 0;
      case CommandLine::Action::tokenRevoke:
        if (!store.revokeToken(line.tokenName)) return fail(QStringLiteral("no token named \"%1\"").arg(line.tokenName));
        out << "revoked " << line.tokenName << '\n';
        return 0;
      default:
        break;
    }

    const QJsonArray promotions =
        line.options.promotionsFile.isEmpty() ? QJsonArray() : loadPromotions(line.options.promotionsFile);
    ApiServer server(line.options, store, promotions);
    const quint16 port = server.listen();
    if (port == 0) return fail(QStringLiteral("cannot listen on %1").arg(endpointText(line.options.listen)));
    out << "listening on http://" << endpointText(Endpoint{line.options.listen.address, port}) << Qt::endl;

    // A polite stop on Ctrl+C or a plain kill, so running renders take their browsers with them.
    for (int signalNumber : {SIGINT, SIGTERM}) std::signal(signalNumber, [](int) { QCoreApplication::quit(); });
    return app.exec();
  } catch (const std::exception& error) {
    return fail(QString::fromUtf8(error.what()));
  }
}
