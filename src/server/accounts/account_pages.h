#pragma once

#include "server/accounts/authorization.h"

#include <QByteArray>
#include <QString>

namespace kav::server {

// The server's own small pages: plain HTML with one inline style sheet and no script.
struct AccountForm {
  AuthorizationRequest request;
  QString csrfToken;
  QString email;        // kept after a failed attempt
  QString displayName;  // sign-up only
  QString error;        // shown above the form when set
  bool signUpOffered = false;
};

QByteArray signInPage(const AccountForm& form);
QByteArray signUpPage(const AccountForm& form);
// A page with a heading and plain text paragraphs (blank lines between them).
QByteArray textPage(const QString& title, const QString& text);

// The plain policies served when the operator gives no file.
QString defaultPrivacyText();
QString defaultTermsText();

}  // namespace kav::server
