/*
 * Runs the account subcommands against the store and turns each outcome into an exit status: 0
 * when done, 2 with a line on `err` when refused, and no value when the action is not an account
 * one, so the caller can go on with it.
 */
#include "server/accounts/account_commands.h"

#include "server/accounts/account_rules.h"
#include "server/accounts/password_hash.h"

namespace kav::server {

namespace {

int refuse(QTextStream& err, const QString& message) {
  err << "kavendum-server: " << message << Qt::endl;
  return 2;
}

}  // namespace

std::optional<int> runAccountCommand(const CommandLine& line, ServerStore& store, QTextStream& input,
                                     QTextStream& out, QTextStream& err) {
  switch (line.action) {
    case CommandLine::Action::accountAdd: {
      const auto email = normalizedEmail(line.accountEmail);
      if (!email) return refuse(err, QStringLiteral("\"%1\" is not an e-mail address").arg(line.accountEmail));
      if (const QString problem = displayNameProblem(line.accountName); !problem.isEmpty()) return refuse(err, problem);
      // Read only once the address and name have passed. At the end of input readLine gives a null
      // string, whose size of 0 makes passwordProblem refuse it.
      const QString password = input.readLine();
      if (const QString problem = passwordProblem(password); !problem.isEmpty()) return refuse(err, problem);
      if (store.accountByEmail(*email)) return refuse(err, QStringLiteral("an account for %1 exists already").arg(*email));
      store.addAccount(*email, line.accountName.trimmed(), hashPassword(password));
      out << "added " << *email << Qt::endl;
      return 0;
    }
    case CommandLine::Action::accountList:
      for (const StoredAccount& account : store.accounts())
        out << account.email << '\t' << account.displayName << '\t' << account.created.toString(Qt::ISODate) << '\n';
      out.flush();
      return 0;
    case CommandLine::Action::accountRemove: {
      // Falls back to the text as typed, so an entry whose address fails normalizedEmail can still
      // be matched.
      const QString email = normalizedEmail(line.accountEmail).value_or(line.accountEmail);
      if (!store.removeAccount(email)) return refuse(err, QStringLiteral("no account for %1").arg(email));
      out << "removed " << email << Qt::endl;
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace kav::server
