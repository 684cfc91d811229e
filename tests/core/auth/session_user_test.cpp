/*
 * Checks how a SessionUser is built from the backend's JSON, how copyWith makes changed copies,
 * and how an AuthState is flattened into the fields a view reads. The cases work on plain values,
 * with no backend, store or event loop. Missing and null members fall back, while members of
 * another type throw.
 */
#include "core/auth/auth_view_state.h"
#include "core/auth/session_user.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>

using kav::AuthSession;
using kav::AuthState;
using kav::AuthViewState;
using kav::SessionFormatError;
using kav::SessionUser;

namespace {

// Text that is not valid JSON yields an empty object here, so a typo in a case would behave like
// {}.
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

TEST(SessionUserTest, BuildsFromTheFirstPresentKeyWithDefaults) {
  struct Case {
    const char* json;
    SessionUser expected;
  };
  // The first row spells out the defaults; fields left out of later rows take the same ones from
  // SessionUser. A null counts as absent, so "sub":null falls through to "id", but an empty "name"
  // counts as present and stays empty. "picture" wins over "avatarUrl".
  const Case cases[] = {
      {R"({"id":"42"})", {.identifier = "42", .email = "", .displayName = "Kavendum user", .pictureUrl = ""}},
      {R"({"sub":"s-1","id":"42"})", {.identifier = "s-1"}},
      {R"({"sub":null,"id":"42"})", {.identifier = "42"}},
      {R"({"email":"a@b.example","name":"Ann"})", {.email = "a@b.example", .displayName = "Ann"}},
      {R"({"name":""})", {.displayName = ""}},
      {R"({"picture":"https://p/1.png","avatarUrl":"https://p/2.png"})", {.pictureUrl = "https://p/1.png"}},
      {R"({"avatarUrl":"https://p/2.png"})", {.pictureUrl = "https://p/2.png"}},
      {R"({})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_TRUE(SessionUser::fromJson(parse(c.json)) == c.expected);
  }
}

TEST(SessionUserTest, AMemberThatIsNotTextFailsInsteadOfBeingGuessed) {
  // In the second text "sub" is a number and "id" is usable, yet it must throw: only an absent or
  // null member lets the next key be tried.
  for (const char* json : {R"({"name":5})", R"({"sub":1,"id":"42"})", R"({"email":true})", R"({"avatarUrl":{}})",
                           R"({"id":["42"]})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(SessionUser::fromJson(parse(json)), SessionFormatError);
  }
}

TEST(SessionUserTest, CopyWithReplacesOnlyTheGivenFields) {
  const SessionUser user{.identifier = "1", .email = "a@b", .displayName = "Ann", .pictureUrl = "p"};
  const SessionUser renamed = user.copyWith({.displayName = "Bea"});
  EXPECT_EQ(renamed.displayName, "Bea");
  // Changing the name back and comparing the whole user shows that the other three fields survived
  // both copies.
  EXPECT_TRUE(renamed.copyWith({.displayName = "Ann"}) == user);
  const AuthSession session{.token = "t", .user = user};
  EXPECT_EQ(session.copyWith({.token = "u"}).token, "u");
  EXPECT_TRUE(session.copyWith({.token = "u"}).user == user);
}

TEST(AuthViewStateTest, OnlyDataWithASessionReadsAsSignedIn) {
  const SessionUser user{.identifier = "1", .email = "a@b", .displayName = "Ann", .pictureUrl = "p"};
  const AuthViewState loading = AuthViewState::from(AuthState::loading());
  const AuthViewState failed = AuthViewState::from(AuthState::error("bad reply"));
  // Signed out is data without a session, which has to stay distinct from loading: neither flag is
  // set.
  const AuthViewState signedOut = AuthViewState::from(AuthState::data(std::nullopt));
  const AuthViewState signedIn = AuthViewState::from(AuthState::data(AuthSession{.token = "t", .user = user}));

  EXPECT_TRUE(loading.loading);
  EXPECT_FALSE(loading.signedIn);
  EXPECT_TRUE(failed.failed);
  EXPECT_FALSE(failed.signedIn);
  EXPECT_FALSE(signedOut.signedIn);
  EXPECT_FALSE(signedOut.loading);
  EXPECT_TRUE(signedIn.signedIn);
  EXPECT_EQ(signedIn.displayName, "Ann");
  EXPECT_EQ(signedIn.email, "a@b");
  EXPECT_EQ(signedIn.pictureUrl, "p");
  EXPECT_EQ(signedIn.identifier, "1");
}

}  // namespace
