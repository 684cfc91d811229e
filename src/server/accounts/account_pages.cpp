/*
 * Builds the HTML of the account pages as UTF-8 bytes. Small helpers each return a finished
 * fragment, and page() wraps the joined fragments with the title and styles. Form values and texts
 * are HTML-escaped where they enter a fragment and the body is not escaped again afterwards, so a
 * new fragment must escape its own values. The authorization request travels through the forms as
 * hidden fields and as the query of the link to the other form, so the next request brings it
 * back.
 */
#include "server/accounts/account_pages.h"

#include <QStringList>

namespace kav::server {

namespace {

const char* const styleSheet =
    "body{font-family:system-ui,sans-serif;background:#120f1f;color:#eee9ff;margin:0;padding:40px 16px}"
    "main{max-width:420px;margin:0 auto}h1{font-size:24px}label{display:block;margin-top:14px;font-size:14px}"
    "input{box-sizing:border-box;width:100%;padding:10px;margin-top:6px;border-radius:8px;border:1px solid #5b4f86;"
    "background:#1d1830;color:#eee9ff;font-size:16px}button{margin-top:22px;width:100%;padding:12px;border:0;"
    "border-radius:999px;background:linear-gradient(90deg,#d946ef,#8b5cf6,#22d3ee);color:#fff;font-size:16px}"
    ".error{background:#4a1d2e;border-radius:8px;padding:10px}a{color:#a5b4fc}p{line-height:1.5}";

// `body` goes in as ready HTML. All three values are given to one arg() call, which does not
// search inserted text for markers: a "%1" typed into a field stays as typed, where chained calls
// could replace it.
QString page(const QString& title, const QString& body) {
  return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                        "<title>%1</title><style>%2</style></head><body><main>%3</main></body></html>\n")
      .arg(title.toHtmlEscaped(), QString::fromLatin1(styleSheet), body);
}

// Values are taken fully decoded because the browser encodes them again when it posts the form.
// Escaping keeps a quote in the state from ending the attribute.
QString hiddenFields(const AccountForm& form) {
  QString fields = QStringLiteral("<input type=\"hidden\" name=\"csrf\" value=\"%1\">").arg(form.csrfToken.toHtmlEscaped());
  for (const auto& [name, value] : authorizationQuery(form.request).queryItems(QUrl::FullyDecoded))
    fields += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">").arg(name.toHtmlEscaped(), value.toHtmlEscaped());
  return fields;
}

QString errorBlock(const AccountForm& form) {
  return form.error.isEmpty() ? QString()
                              : QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>").arg(form.error.toHtmlEscaped());
}

// The encoded query can hold sequences such as "%3A", which a further arg() call would take for
// marker 3, so path, query and text are filled in by one call. Escaping turns each "&" of the
// query into an entity, as an attribute needs.
QString otherPageLink(const QString& path, const AccountForm& form, const QString& text) {
  const QString query = authorizationQuery(form.request).query(QUrl::FullyEncoded);
  return QStringLiteral("<p><a href=\"%1?%2\">%3</a></p>").arg(path, query.toHtmlEscaped(), text.toHtmlEscaped());
}

// Escapes before putting in the line breaks, or the break tags would be escaped too.
// "one\ntwo\n\nthree" gives two paragraphs, the first with a break in it; extra blank lines add no
// empty paragraph.
QString paragraphs(const QString& text) {
  QString html;
  for (const QString& paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
    html += QStringLiteral("<p>%1</p>").arg(paragraph.trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  return html;
}

}  // namespace

QByteArray signInPage(const AccountForm& form) {
  // The arg() call binds to the last literal alone, so a marker in the error text or the hidden
  // fields is not touched by it.
  QString body = QStringLiteral("<h1>Sign in to Kavendum</h1>") + errorBlock(form) +
                 QStringLiteral("<form method=\"post\" action=\"/authorize\">") + hiddenFields(form) +
                 QStringLiteral("<label>Email<input type=\"email\" name=\"email\" autocomplete=\"username\" required "
                                "value=\"%1\"></label>"
                                "<label>Password<input type=\"password\" name=\"password\" "
                                "autocomplete=\"current-password\" required></label>"
                                "<button type=\"submit\">Sign in</button></form>")
                     .arg(form.email.toHtmlEscaped());
  if (form.signUpOffered) body += otherPageLink(QStringLiteral("/signup"), form, QStringLiteral("Create an account"));
  return page(QStringLiteral("Sign in · Kavendum"), body).toUtf8();
}

// The browser's limits of 100 and 8 characters match displayNameProblem and passwordProblem, which
// decide on the server; change them together.
QByteArray signUpPage(const AccountForm& form) {
  const QString body =
      QStringLiteral("<h1>Create your Kavendum account</h1>") + errorBlock(form) +
      QStringLiteral("<form method=\"post\" action=\"/signup\">") + hiddenFields(form) +
      QStringLiteral("<label>Name<input type=\"text\" name=\"name\" autocomplete=\"name\" required maxlength=\"100\" "
                     "value=\"%1\"></label>"
                     "<label>Email<input type=\"email\" name=\"email\" autocomplete=\"username\" required "
                     "value=\"%2\"></label>"
                     "<label>Password<input type=\"password\" name=\"password\" autocomplete=\"new-password\" "
                     "required minlength=\"8\"></label>"
                     "<button type=\"submit\">Create account</button></form>")
          .arg(form.displayName.toHtmlEscaped(), form.email.toHtmlEscaped()) +
      otherPageLink(QStringLiteral("/authorize"), form, QStringLiteral("I have an account: sign in"));
  return page(QStringLiteral("Create account · Kavendum"), body).toUtf8();
}

QByteArray textPage(const QString& title, const QString& text) {
  return page(title, QStringLiteral("<h1>%1</h1>").arg(title.toHtmlEscaped()) + paragraphs(text)).toUtf8();
}

// Paragraphs are parted by blank lines, as paragraphs() expects.
QString defaultPrivacyText() {
  return QStringLiteral(
      "Kavendum makes your videos on your own device; your photos, clips and videos are not sent to this server.\n\n"
      "With an account, this server keeps your e-mail address, your display name, a hash of your password and, "
      "for each finished export, its format preset and length. A page you render from HTML is sent here to be "
      "rendered and is not kept afterwards.\n\n"
      "Deleting your account in the app removes all of this from the server.");
}

QString defaultTermsText() {
  return QStringLiteral(
      "This server is offered as it is, without warranty of any kind.\n\n"
      "Use it only for content you have the right to use. The operator may end accounts that misuse it.");
}

}  // namespace kav::server
