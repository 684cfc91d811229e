// kavendum-server: the backend the app talks to, on this machine or on a trusted host.
#include "core/platform/service_account.h"
#include "core/platform/termination_signals.h"
#include "server/accounts/account_commands.h"
#include "server/api_server.h"
#include "server/server_options.h"
#include "server/server_store.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QDir>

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
    // Read before leaving root, as a service reads its configuration.
    const QJsonArray promotions = line.action == CommandLine::Action::serve && !line.options.promotionsFile.isEmpty()
                                      ? loadPromotions(line.options.promotionsFile)
                                      : QJsonArray();
    const PolicyTexts policies =
        line.action == CommandLine::Action::serve ? loadPolicyTexts(line.options) : PolicyTexts{};
    // Never as root: the browser's sandbox needs an ordinary user, and nothing here needs root.
    if (const auto refusal = kav::leaveRoot(line.options.user, line.options.dataFolder)) return fail(*refusal);
    ServerStore store(line.options.storeLocation());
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

    // Profiles and videos a killed server left behind.
    QDir(line.options.renderFolder()).removeRecursively();
    ApiServer server(line.options, store, promotions, policies);
    const quint16 port = server.listen();
    if (port == 0) return fail(QStringLiteral("cannot listen on %1").arg(endpointText(line.options.listen)));
    out << "listening on http://" << endpointText(Endpoint{line.options.listen.address, port}) << Qt::endl;

    // A polite stop on Ctrl+C or a plain kill: renders in flight stop and are answered, and take
    // their browsers and profiles with them.
    kav::TerminationSignals termination;
    QObject::connect(&termination, &kav::TerminationSignals::received, &server, &ApiServer::shutDown);
    QObject::connect(&server, &ApiServer::stopped, &app, &QCoreApplication::quit);
    return app.exec();
  } catch (const std::exception& error) {
    return fail(QString::fromUtf8(error.what()));
  }
}
