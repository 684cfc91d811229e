#include "server/render/address_policy.h"
#include "server/render/render_spec.h"
#include "server/server_options.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace kav::server {
namespace {

// The host must be a numeric address, an IPv6 address needs brackets, and the port must be
// present. Port 0 is accepted, 70000 exceeds the 16-bit limit of 65535, and "+80" is refused
// although a lenient number parser would read it as 80.
TEST(ServerEndpoint, ParsesNumericAddressesOnly) {
  struct Case {
    const char* text;
    bool ok;
    const char* address;
    quint16 port;
  };
  for (const Case& c : {Case{"127.0.0.1:8080", true, "127.0.0.1", 8080}, Case{"[::1]:9000", true, "::1", 9000},
                        Case{"0.0.0.0:0", true, "0.0.0.0", 0}, Case{"localhost:8080", false, "", 0},
                        Case{"127.0.0.1", false, "", 0}, Case{"127.0.0.1:70000", false, "", 0},
                        Case{"::1:8080", false, "", 0}, Case{"127.0.0.1:+80", false, "", 0}}) {
    const auto endpoint = parseEndpoint(QString::fromLatin1(c.text));
    EXPECT_EQ(endpoint.has_value(), c.ok) << c.text;
    // A row that parsed against expectation has already failed above and has no address to
    // compare, and an empty optional must not be dereferenced.
    if (endpoint && c.ok) {
      EXPECT_EQ(endpoint->address, QHostAddress(QString::fromLatin1(c.address))) << c.text;
      EXPECT_EQ(endpoint->port, c.port) << c.text;
    }
  }
}

TEST(ServerCommandLine, DefaultsOptionsAndTokenCommands) {
  const auto plain = parseCommandLine({"kavendum-server"});
  ASSERT_TRUE(plain.commandLine);
  EXPECT_EQ(plain.commandLine->action, CommandLine::Action::serve);
  EXPECT_EQ(plain.commandLine->options.listen, (Endpoint{QHostAddress(QHostAddress::LocalHost), 8080}));
  EXPECT_EQ(plain.commandLine->options.jobs, 1);
  EXPECT_FALSE(plain.commandLine->options.allowPrivate);

  const auto full = parseCommandLine({"kavendum-server", "--listen", "[::1]:0", "--jobs", "2", "--queue", "0",
                                      "--allow-private", "--allow-address", "127.0.0.1:9", "--data", "/tmp/x",
                                      "--frame-limit", "0.25"});
  ASSERT_TRUE(full.commandLine) << full.error.toStdString();
  EXPECT_EQ(full.commandLine->options.jobs, 2);
  EXPECT_EQ(full.commandLine->options.queue, 0);
  EXPECT_TRUE(full.commandLine->options.allowPrivate);
  EXPECT_EQ(full.commandLine->options.allowedEndpoints.size(), 1);
  EXPECT_EQ(full.commandLine->options.dataFolder, QStringLiteral("/tmp/x"));
  EXPECT_DOUBLE_EQ(full.commandLine->options.frameLimitSeconds, 0.25);
  EXPECT_EQ(full.commandLine->options.storeLocation(), QStringLiteral("/tmp/x"));

  const auto shared = parseCommandLine({"kavendum-server", "--database", "postgresql://db.example/kav"});
  ASSERT_TRUE(shared.commandLine) << shared.error.toStdString();
  EXPECT_EQ(shared.commandLine->options.storeLocation(), QStringLiteral("postgresql://db.example/kav"));

  const auto add = parseCommandLine({"kavendum-server", "token", "add", "ana"});
  ASSERT_TRUE(add.commandLine);
  EXPECT_EQ(add.commandLine->action, CommandLine::Action::tokenAdd);
  EXPECT_EQ(add.commandLine->tokenName, QStringLiteral("ana"));

  for (const QStringList& wrong : {QStringList{"kavendum-server", "--jobs", "0"}, QStringList{"kavendum-server", "--listen", "example.org:80"},
                                   QStringList{"kavendum-server", "token", "add"}, QStringList{"kavendum-server", "tokens"},
                                   QStringList{"kavendum-server", "--frame-limit", "-1"}, QStringList{"kavendum-server", "--nope"},
                                   QStringList{"kavendum-server", "--database", "/tmp/x"}})
    EXPECT_FALSE(parseCommandLine(wrong).commandLine) << wrong.join(' ').toStdString();
  EXPECT_TRUE(parseCommandLine({"kavendum-server", "--help"}).helpText.contains("--allow-private"));
}

TEST(ServerCommandLine, AccountCommandsAndSignUpOptions) {
  EXPECT_FALSE(parseCommandLine({"kavendum-server"}).commandLine->options.openSignUp);
  const auto open = parseCommandLine({"kavendum-server", "--open-signup", "--privacy-file", "/p.txt", "--terms-file", "/t.txt"});
  ASSERT_TRUE(open.commandLine) << open.error.toStdString();
  EXPECT_TRUE(open.commandLine->options.openSignUp);
  EXPECT_EQ(open.commandLine->options.privacyFile, QStringLiteral("/p.txt"));
  EXPECT_EQ(open.commandLine->options.termsFile, QStringLiteral("/t.txt"));

  const auto add = parseCommandLine({"kavendum-server", "account", "add", "ann@example.com", "Ann Lee"});
  ASSERT_TRUE(add.commandLine);
  EXPECT_EQ(add.commandLine->action, CommandLine::Action::accountAdd);
  EXPECT_EQ(add.commandLine->accountEmail, QStringLiteral("ann@example.com"));
  EXPECT_EQ(add.commandLine->accountName, QStringLiteral("Ann Lee"));
  EXPECT_EQ(parseCommandLine({"kavendum-server", "account", "list"}).commandLine->action, CommandLine::Action::accountList);
  EXPECT_EQ(parseCommandLine({"kavendum-server", "account", "remove", "a@b.c"}).commandLine->action,
            CommandLine::Action::accountRemove);
  // The password never comes on the command line.
  for (const QStringList& wrong : {QStringList{"kavendum-server", "account", "add", "ann@example.com"},
                                   QStringList{"kavendum-server", "account", "add", "ann@example.com", "Ann", "secret"},
                                   QStringList{"kavendum-server", "account", "remove"}, QStringList{"kavendum-server", "account"}})
    EXPECT_FALSE(parseCommandLine(wrong).commandLine) << wrong.join(' ').toStdString();
}

// Fills in a valid value for each numeric field the caller left out, so a row names only what it
// tests. A field already present is kept even when bad: {"width", 14} stays 14 and gains height
// 64, durationMs 1000 and fps 10.
QByteArray body(QJsonObject object) {
  for (const auto& [key, value] : {std::pair{"width", 64}, std::pair{"height", 64}, std::pair{"durationMs", 1000}, std::pair{"fps", 10}})
    if (!object.contains(QLatin1String(key))) object.insert(QLatin1String(key), value);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(RenderSpecParsing, AcceptsTheAppsBodyAndRefusesEverythingOutsideTheLimits) {
  const auto good = parseRenderSpec(R"({"html":"<p>x</p>","width":1080,"height":1920,"durationMs":12000,"fps":60})");
  ASSERT_TRUE(std::holds_alternative<RenderSpec>(good));
  // 12000 ms at 60 frames a second is 12 × 60 = 720 frames.
  EXPECT_EQ(std::get<RenderSpec>(good).frameCount(), 720);
  const auto url = parseRenderSpec(body({{"url", " https://example.org/a?b=1 "}}));
  ASSERT_TRUE(std::holds_alternative<RenderSpec>(url));
  EXPECT_EQ(std::get<RenderSpec>(url).url->host(), QStringLiteral("example.org"));
  // 100 ms at 1 frame a second is a tenth of a frame, yet the count must be 1, so the shortest
  // clip still has a frame.
  EXPECT_EQ(std::get<RenderSpec>(parseRenderSpec(body({{"html", "x"}, {"durationMs", 100}, {"fps", 1}}))).frameCount(), 1);

  struct Case {
    QByteArray body;
    const char* message;
  };
  // Widths 14 and 3842 are even, so they break only the range rule, while height 65 is in range
  // and breaks only the evenness rule. The duration rows sit 1 ms outside the limits of 100 and
  // 120000 ms. The last row is all spaces, which is not JSON either, so the size check has to come
  // before parsing for its message to win.
  const QList<Case> cases{
      {"[1,2]", "The request must be a JSON object."},
      {"{", "The request must be a JSON object."},
      {body({}), "Send either \"html\" or \"url\", not both."},
      {body({{"html", "x"}, {"url", "https://example.org/"}}), "Send either \"html\" or \"url\", not both."},
      {body({{"html", "   "}}), "The HTML is empty."},
      {body({{"html", 5}}), "The HTML is empty."},
      {body({{"url", "file:///etc/passwd"}}), "Only http and https addresses can be rendered."},
      {body({{"url", "data:text/html,<p>x</p>"}}), "Only http and https addresses can be rendered."},
      {body({{"url", "javascript:alert(1)"}}), "Only http and https addresses can be rendered."},
      {body({{"url", "ftp://example.org/x.html"}}), "Only http and https addresses can be rendered."},
      {body({{"url", "example.org"}}), "Enter a full web address, starting with http:// or https://."},
      {body({{"url", "http://user:pw@example.org/"}}), "Addresses with a user name or password cannot be rendered."},
      {body({{"html", "x"}, {"width", 14}}), "Width must be a whole number from 16 to 3840."},
      {body({{"html", "x"}, {"width", 3842}}), "Width must be a whole number from 16 to 3840."},
      {body({{"html", "x"}, {"width", 64.5}}), "Width must be a whole number from 16 to 3840."},
      {body({{"html", "x"}, {"height", "64"}}), "Height must be a whole number from 16 to 3840."},
      {body({{"html", "x"}, {"height", 65}}), "Width and height must be even numbers."},
      {body({{"html", "x"}, {"fps", 0}}), "Frame rate must be a whole number from 1 to 60."},
      {body({{"html", "x"}, {"fps", 61}}), "Frame rate must be a whole number from 1 to 60."},
      {body({{"html", "x"}, {"durationMs", 99}}), "Duration must be from 0.1 to 120 seconds."},
      {body({{"html", "x"}, {"durationMs", 120001}}), "Duration must be from 0.1 to 120 seconds."},
      {QByteArray(maxRequestBodyBytes + 1, ' '), "The request is larger than 5 MB."},
  };
  for (const Case& c : cases) {
    const auto parsed = parseRenderSpec(c.body);
    // ASSERT ends the test here because std::get would throw on the wrong alternative. Only 80
    // bytes are printed, since the oversized row is megabytes long.
    ASSERT_TRUE(std::holds_alternative<RenderSpecError>(parsed)) << c.body.left(80).toStdString();
    EXPECT_EQ(std::get<RenderSpecError>(parsed).message.toStdString(), c.message) << c.body.left(80).toStdString();
  }
}

TEST(AddressPolicy, RefusesEveryInwardAddressClass) {
  const AddressRules rules{.server = Endpoint{QHostAddress(QHostAddress::LocalHost), 8080}};
  struct Case {
    const char* address;
    quint16 port;
    const char* refusal;  // nullptr: allowed
  };
  const QList<Case> cases{
      {"93.184.216.34", 80, nullptr},
      {"2606:4700::1111", 443, nullptr},
      {"127.0.0.1", 80, "127.0.0.1 is a loopback address"},
      {"127.8.9.10", 80, "127.8.9.10 is a loopback address"},
      {"::1", 80, "::1 is a loopback address"},
      {"10.1.2.3", 80, "10.1.2.3 is a private network address"},
      {"172.16.0.1", 80, "172.16.0.1 is a private network address"},
      {"172.32.0.1", 80, nullptr},
      {"192.168.1.1", 80, "192.168.1.1 is a private network address"},
      {"100.64.0.1", 80, "100.64.0.1 is a private network address"},
      {"169.254.169.254", 80, "169.254.169.254 is a cloud metadata address"},
      {"169.254.10.1", 80, "169.254.10.1 is a link-local address"},
      {"fe80::1", 80, "fe80::1 is a link-local address"},
      {"fd12:3456::1", 80, "fd12:3456::1 is a unique-local address"},
      {"fd00:ec2::254", 80, "fd00:ec2::254 is a cloud metadata address"},
      {"::ffff:10.0.0.1", 80, "10.0.0.1 is a private network address"},
      {"::ffff:127.0.0.1", 8080, "127.0.0.1 port 8080 is this server itself"},
      {"0.0.0.0", 80, "0.0.0.0 is an unspecified address"},
      {"224.0.0.1", 80, "224.0.0.1 is a multicast address"},
      {"64:ff9b::a00:1", 80, "64:ff9b::a00:1 is a reserved address"},
  };
  for (const Case& c : cases) {
    const auto refusal = refusalFor(QHostAddress(QString::fromLatin1(c.address)), c.port, rules);
    // "(allowed)" turns a missing refusal into a readable mismatch. The else branch builds its
    // message only on failure, which is when refusal holds a value to dereference.
    if (c.refusal) EXPECT_EQ(refusal.value_or(QStringLiteral("(allowed)")).toStdString(), c.refusal) << c.address;
    else EXPECT_FALSE(refusal) << c.address << ": " << refusal->toStdString();
  }
}

TEST(AddressPolicy, TrustedNetworksAndSingleEndpointsButNeverTheServerItself) {
  const Endpoint server{QHostAddress(QHostAddress::LocalHost), 8080};
  // allowPrivate opens private and loopback addresses, but the server's own endpoint and the
  // metadata address stay refused.
  const AddressRules trusted{.allowPrivate = true, .server = server};
  EXPECT_FALSE(refusalFor(QHostAddress("10.0.0.1"), 80, trusted));
  EXPECT_FALSE(refusalFor(QHostAddress("127.0.0.1"), 9000, trusted));
  EXPECT_TRUE(refusalFor(QHostAddress("127.0.0.1"), 8080, trusted));
  EXPECT_TRUE(refusalFor(QHostAddress("169.254.169.254"), 80, trusted));

  // An allowed endpoint matches on address and port together: the same address on port 9001 and
  // another address on port 9000 are both refused.
  const AddressRules one{.allowedEndpoints = {Endpoint{QHostAddress("127.0.0.1"), 9000}}, .server = server};
  EXPECT_FALSE(refusalFor(QHostAddress("127.0.0.1"), 9000, one));
  EXPECT_TRUE(refusalFor(QHostAddress("127.0.0.1"), 9001, one));
  EXPECT_TRUE(refusalFor(QHostAddress("10.0.0.1"), 9000, one));

  const AddressRules wildcard{.server = Endpoint{QHostAddress(QHostAddress::AnyIPv4), 8080}};
  EXPECT_TRUE(refusalFor(QHostAddress("192.168.0.5"), 8080, AddressRules{.allowPrivate = true, .server = wildcard.server}));

  for (const char* scheme : {"file:///etc/passwd", "data:text/plain,x", "chrome://version", "ws://example.org/"})
    EXPECT_TRUE(schemeRefusal(QUrl(QString::fromLatin1(scheme)))) << scheme;
  // QUrl lower-cases the scheme while parsing, so HTTPS counts as https.
  EXPECT_FALSE(schemeRefusal(QUrl("HTTPS://example.org/")));
}

}  // namespace
}  // namespace kav::server
