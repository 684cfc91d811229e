// The HTML tab's form rules, the request body and the controller state's derived views.
#include "features/html_to_video/html_to_video_form.h"
#include "features/html_to_video/html_to_video_request.h"
#include "features/html_to_video/html_to_video_state.h"
#include "features/html_to_video/html_to_video_view_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace kav {
namespace {

// Unwraps the request from a form expected to be valid. If the form gives an error instead, the
// check fails with that error's text and a default request comes back, so the caller's comparisons
// run on rather than std::get throwing. The std::get<QString> after << is evaluated only when the
// check has failed, so it never meets the wrong alternative.
HtmlToVideoRequest requestOf(const HtmlToVideoForm& form) {
  const auto outcome = form.requestOrError();
  EXPECT_TRUE(std::holds_alternative<HtmlToVideoRequest>(outcome)) << std::get<QString>(outcome).toStdString();
  return std::holds_alternative<HtmlToVideoRequest>(outcome) ? std::get<HtmlToVideoRequest>(outcome)
                                                             : HtmlToVideoRequest{};
}

// requestOrError() returns either a request or the message to show. A form left at its defaults is
// in paste mode, which is why the first case expects the paste message.
TEST(HtmlToVideoForm, MissingInputStopsWithTheModesText) {
  const PickedHtmlFile emptyFile{.name = "empty.html", .content = ""};
  struct Case {
    const char* name;
    HtmlToVideoForm form;
    QString error;
  };
  // copyWith() takes just the fields to change and leaves the others as they were, so a case names
  // what sets it apart from an empty form.
  const Case cases[] = {
      {"nothing pasted", {}, "Paste some HTML first."},
      {"only white space pasted", HtmlToVideoForm{}.copyWith({.pastedText = "  \n\t "}), "Paste some HTML first."},
      {"no file picked", HtmlToVideoForm{}.copyWith({.inputMode = HtmlInputMode::file}), "Pick an .html file first."},
      {"an empty file", HtmlToVideoForm{}.copyWith({.inputMode = HtmlInputMode::file, .pickedFile = emptyFile}),
       "Pick an .html file first."},
      // Pasted text does not stand in for a file, nor for an address.
      {"file mode with pasted text", HtmlToVideoForm{}.copyWith({.inputMode = HtmlInputMode::file, .pastedText = "<p>"}),
       "Pick an .html file first."},
      {"no address", HtmlToVideoForm{}.copyWith({.inputMode = HtmlInputMode::url, .pastedText = "<p>"}),
       "Enter a URL to render."},
      {"blank address", HtmlToVideoForm{}.copyWith({.inputMode = HtmlInputMode::url, .urlText = "   "}),
       "Enter a URL to render."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = c.form.requestOrError();
    // ASSERT rather than EXPECT: if a request came back, std::get<QString> on the next line would
    // throw, so the test ends here with the case's name in the trace.
    ASSERT_TRUE(std::holds_alternative<QString>(outcome));
    EXPECT_EQ(std::get<QString>(outcome), c.error);
  }
}

// The base form carries text, an address and a file at once, so an input leaking from an
// unselected mode would show up. The input that is not sent must be nullopt, not an empty string.
TEST(HtmlToVideoForm, EachModeSendsOnlyItsOwnInput) {
  const HtmlToVideoForm base = HtmlToVideoForm{}.copyWith(
      {.pastedText = "  <h1>Hi</h1>\n", .urlText = " https://example.com/a.html ",
       .pickedFile = PickedHtmlFile{.name = "page.html", .content = "  <p>file</p>  "}});

  const HtmlToVideoRequest pasted = requestOf(base);
  // White space around pasted text is trimmed: the two leading spaces and the closing line break
  // are gone.
  EXPECT_EQ(pasted.html, QString("<h1>Hi</h1>"));
  EXPECT_EQ(pasted.url, std::nullopt);

  // The file's content goes as it was read, untrimmed.
  const HtmlToVideoRequest file = requestOf(base.copyWith({.inputMode = HtmlInputMode::file}));
  EXPECT_EQ(file.html, QString("  <p>file</p>  "));
  EXPECT_EQ(file.url, std::nullopt);

  const HtmlToVideoRequest url = requestOf(base.copyWith({.inputMode = HtmlInputMode::url}));
  EXPECT_EQ(url.html, std::nullopt);
  // The address is trimmed at both ends as well, unlike the file's content.
  EXPECT_EQ(url.url, QString("https://example.com/a.html"));
}

// An untouched form asks for 1080 by 1920, 10 seconds and 30 frames a second. The form counts
// seconds and the request milliseconds, so 12 becomes 12000.
TEST(HtmlToVideoForm, SizeDurationAndRateReachTheRequest) {
  const HtmlToVideoForm defaults = HtmlToVideoForm{}.copyWith({.pastedText = "<p>"});
  const HtmlToVideoRequest first = requestOf(defaults);
  EXPECT_EQ(first.width, 1080);
  EXPECT_EQ(first.height, 1920);
  EXPECT_EQ(first.durationMs, 10000);
  EXPECT_EQ(first.fps, 30);

  const HtmlToVideoRequest changed =
      requestOf(defaults.copyWith({.sizeIndex = 2, .quality = ExportQuality::hd720, .durationSeconds = 12, .fps = 60}));
  // Index 2 is the landscape option, 1920 by 1080. At 720 the shorter side goes from 1080 to 720,
  // two thirds, and the longer from 1920 to 1280.
  EXPECT_EQ(changed.width, 1280);
  EXPECT_EQ(changed.height, 720);
  EXPECT_EQ(changed.durationMs, 12000);
  EXPECT_EQ(changed.fps, 60);
}

// sizeIndex is a position in this list, so reordering the options changes what a stored index
// means: the tests here count on 2 being landscape and 3 portrait.
TEST(HtmlToVideoForm, SizeOptionsInThisToolsOrder) {
  QStringList labels;
  for (const HtmlSizeOption& option : htmlSizeOptions()) labels << option.displayLabel;
  EXPECT_EQ(labels, QStringList({"Vertical · 9:16", "Square · 1:1", "Landscape · 16:9", "Portrait · 4:5"}));
  EXPECT_EQ(htmlSizeOptions()[3], (HtmlSizeOption{"Portrait", "Portrait · 4:5", "4:5", 1080, 1350}));
}

// The estimate counts a megabyte as 1024 x 1024 bytes: 6220800 / 1048576 is 5.93, shown as 5.9. At
// 60 fps the bytes double to 12441600, which is 11.87 and is shown as 12, without a decimal.
TEST(HtmlToVideoForm, SizeTextsFollowTheOptionAndQuality) {
  const HtmlToVideoForm portrait4k = HtmlToVideoForm{}.copyWith({.sizeIndex = 3, .quality = ExportQuality::uhd2160});
  // The portrait option's 1080 by 1350 doubles at this quality. The tag is written without spaces
  // around the sign, while the two texts checked below have them.
  EXPECT_EQ(portrait4k.outputSizeTag(), "2160×2700");
  // The header shows the option's own size, not the quality-scaled one.
  EXPECT_EQ(portrait4k.nominalSizeText(), "1080 × 1350");
  // 1080 x 1920 x 30 fps x 0.08 bits x 10 s / 8 = 6220800 bytes.
  EXPECT_EQ(HtmlToVideoForm{}.estimateLine(), "1080 × 1920  ·  ≈ 5.9 MB");
  // The estimate follows the chosen frame rate.
  EXPECT_EQ(HtmlToVideoForm{}.copyWith({.fps = 60}).estimateLine(), "1080 × 1920  ·  ≈ 12 MB");
  // The list ends at index 3, so 9 is out of range and falls back to the first option.
  EXPECT_EQ(HtmlToVideoForm{}.copyWith({.sizeIndex = 9}).sizeOption().label, "Vertical");
}

// The resolution in the footer is fixed text that follows neither size nor quality; the frame rate
// in it does follow the form.
TEST(HtmlToVideoForm, FooterReads1080pForEverySizeAndQuality) {
  for (int index = 0; index < htmlSizeOptions().size(); ++index)
    for (ExportQuality quality : allExportQualities())
      EXPECT_EQ(HtmlToVideoForm{}.copyWith({.sizeIndex = index, .quality = quality, .fps = 24}).footerText(),
                "1080p · H.264 · 24 fps");
}

// The comparison is on bytes, so the order of keys counts: the input first, then width, height,
// durationMs and fps. The input that is not set is left out altogether instead of being written as
// null.
TEST(HtmlToVideoRequest, BodyKeepsTheKeyOrderAndEscapesText) {
  const HtmlToVideoRequest html{.html = QString("<p class=\"a\">é\n</p>"), .width = 1080, .height = 1920,
                                .durationMs = 12000, .fps = 60};
  // Raw literals keep the backslashes of the JSON escapes as they stand, but would also keep
  // \xc3\xa9 as text. The two UTF-8 bytes of é therefore sit in an ordinary literal between them.
  EXPECT_EQ(html.toJsonBody(),
            QByteArray(R"({"html":"<p class=\"a\">)") + "\xc3\xa9" + R"(\n</p>","width":1080,"height":1920,"durationMs":12000,"fps":60})");
  const HtmlToVideoRequest url{.url = QString("https://example.com/?q=1&b=2"), .width = 1920, .height = 1080,
                               .durationMs = 1000, .fps = 24};
  EXPECT_EQ(url.toJsonBody(), R"({"url":"https://example.com/?q=1&b=2","width":1920,"height":1080,"durationMs":1000,"fps":24})");
  // Whatever the markup holds, the body stays one well-formed object.
  const HtmlToVideoRequest tricky{.html = QString("\"}],{\\\u0001</script>"), .width = 1, .height = 1, .durationMs = 1, .fps = 1};
  // Parsing the body back checks the meaning, not the spelling, of the escapes: the quote,
  // brackets, backslash and control character must return as the same text.
  const QJsonDocument parsed = QJsonDocument::fromJson(tricky.toJsonBody());
  ASSERT_TRUE(parsed.isObject());
  EXPECT_EQ(parsed.object().value("html").toString(), *tricky.html);
}

// An idle state reports itself as a finished job without output, since the job status has to have
// some phase. A service failure passes its own text to both the banner and the job. An unexpected
// one gives the banner a general sentence and leaves the job's message empty, so the detail "disk
// full" reaches neither.
TEST(HtmlToVideoState, BannerAndToastViewsOfEachCondition) {
  struct Case {
    const char* name;
    HtmlToVideoState state;
    std::optional<QString> banner;
    BackgroundJobStatus job;
  };
  const Case cases[] = {
      {"initial", HtmlToVideoState::idle(), std::nullopt, {.phase = BackgroundJobStatus::Phase::finished, .hasOutput = false, .serviceError = false, .message = {}}},
      {"running", HtmlToVideoState::running(), std::nullopt, {.phase = BackgroundJobStatus::Phase::running, .hasOutput = false, .serviceError = false, .message = {}}},
      {"with a file", HtmlToVideoState::finished("/tmp/a.mp4"), std::nullopt,
       {.phase = BackgroundJobStatus::Phase::finished, .hasOutput = true, .serviceError = false, .message = {},
        .outputPath = "/tmp/a.mp4"}},
      {"service failure", HtmlToVideoState::serviceFailed("Quota used up"), QString("Quota used up"),
       {.phase = BackgroundJobStatus::Phase::failed, .hasOutput = false, .serviceError = true, .message = "Quota used up"}},
      {"other failure", HtmlToVideoState::failedUnexpectedly("disk full"), QString("Something went wrong. Try again."),
       {.phase = BackgroundJobStatus::Phase::failed, .hasOutput = false, .serviceError = false, .message = {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.state.failureText(), c.banner);
    EXPECT_TRUE(c.state.jobStatus() == c.job);
  }
  EXPECT_EQ(HtmlToVideoState::finished("/tmp/a.mp4").resultFile(), QString("/tmp/a.mp4"));
  EXPECT_EQ(HtmlToVideoState::idle().resultFile(), std::nullopt);
}

// The first argument is the width to cover, the second the height. For 60 by 40 the offsets run
// -40, -14, 12, 38, and the next, 64, lies past the width. A width of zero gives no stripes at
// all, although -40 would still lie below it.
TEST(HtmlPreviewStripes, EveryTwentySixPixelsFromMinusTheHeight) {
  EXPECT_EQ(HtmlToVideoViewModel::stripeOffsets(60, 40), QList<qreal>({-40, -14, 12, 38}));
  EXPECT_EQ(HtmlToVideoViewModel::stripeOffsets(0, 40), QList<qreal>());
  EXPECT_EQ(HtmlToVideoViewModel::stripeOffsets(26, 10), QList<qreal>({-10, 16}));
}

}  // namespace
}  // namespace kav
