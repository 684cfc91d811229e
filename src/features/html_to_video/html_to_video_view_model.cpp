/*
 * Turns taps and typing into new form values, and the controller's state into texts, flags and a
 * player path for QML. Form edits go through update(), which emits only for a real change, while
 * conversion changes arrive in onControllerChanged(). The error text joins both sources, with a
 * local validation text hiding the controller's failure. File pick, save and share run as
 * coroutines that hold the view model by QPointer and check it after their wait, because the view
 * may be gone by then.
 */
#include "html_to_video_view_model.h"

#include "core/platform/media_actions.h"
#include "core/widgets/view_anchor.h"
#include "html_to_video_controller.h"

#include <QVariantMap>

namespace kav {

namespace {

// The position in this list is the index QML shows and sends back, so fpsOptions(), fpsIndex() and
// selectFps() must share it: 30 is index 1.
const QList<int>& frameRates() {
  static const QList<int> rates{24, 30, 60};
  return rates;
}

}  // namespace

HtmlToVideoViewModel::HtmlToVideoViewModel(QObject* parent, HtmlToVideoController* controller)
    : QObject(parent), m_controller(controller ? controller : HtmlToVideoController::instance()) {
  connect(m_controller, &HtmlToVideoController::stateChanged, this, &HtmlToVideoViewModel::onControllerChanged);
  // A result from before the view was built plays at once.
  if (const auto file = m_controller->state().resultFile()) m_playerPath = *file;
}

QString HtmlToVideoViewModel::dropAreaTitle() const {
  return m_form.pickedFile ? m_form.pickedFile->name : tr("Drop an .html file");
}

QVariantList HtmlToVideoViewModel::sizeOptions() const {
  QVariantList options;
  for (const HtmlSizeOption& option : htmlSizeOptions())
    options.append(QVariantMap{{QStringLiteral("label"), option.label},
                               {QStringLiteral("displayLabel"), option.displayLabel},
                               {QStringLiteral("aspect"), option.aspect}});
  return options;
}

QStringList HtmlToVideoViewModel::qualityLabels() const {
  QStringList labels;
  for (ExportQuality quality : allExportQualities()) labels.append(exportQualityLabel(quality));
  return labels;
}

int HtmlToVideoViewModel::qualityIndex() const { return int(allExportQualities().indexOf(m_form.quality)); }

QStringList HtmlToVideoViewModel::fpsOptions() const {
  QStringList options;
  for (int rate : frameRates()) options.append(QString::number(rate));
  return options;
}

// Gives -1 when the form holds a rate that is not in the list.
int HtmlToVideoViewModel::fpsIndex() const { return int(frameRates().indexOf(m_form.fps)); }

qreal HtmlToVideoViewModel::aspectRatio() const {
  const HtmlSizeOption& option = m_form.sizeOption();
  // Both sides are converted before dividing, so 1920 by 1080 gives about 1.78 where whole-number
  // division would give 1.
  return qreal(option.width) / qreal(option.height);
}

QString HtmlToVideoViewModel::errorText() const {
  if (m_form.localError) return *m_form.localError;
  // The QPointer turns null if the controller is destroyed first; there is then no failure to
  // show.
  if (!m_controller) return {};
  return m_controller->state().failureText().value_or(QString());
}

bool HtmlToVideoViewModel::running() const { return m_controller && m_controller->state().isRunning(); }

bool HtmlToVideoViewModel::hasResult() const { return m_controller && m_controller->state().resultFile().has_value(); }

QUrl HtmlToVideoViewModel::playerUrl() const {
  return m_playerPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_playerPath);
}

void HtmlToVideoViewModel::update(const HtmlToVideoForm::Patch& patch) {
  HtmlToVideoForm next = m_form.copyWith(patch);
  // An edit that changes nothing emits nothing, so a field that writes its own value back cannot
  // start a loop.
  if (next == m_form) return;
  // Compared here because the next step moves the new form into m_form.
  const bool errorChanges = next.localError != m_form.localError;
  m_form = std::move(next);
  emit formChanged();
  if (errorChanges) emit errorChanged();
}

void HtmlToVideoViewModel::setInputMode(int mode) {
  // QML sends a plain int, so a value outside the enum is dropped before the cast. The check
  // relies on paste being the first mode and url the last.
  if (mode < int(HtmlInputMode::paste) || mode > int(HtmlInputMode::url)) return;
  // The empty optional is a value of its own in the patch and clears the text; a member left out
  // of the patch stays as it was.
  update({.inputMode = HtmlInputMode(mode), .localError = std::optional<QString>()});
}

void HtmlToVideoViewModel::setPastedText(const QString& text) { update({.pastedText = text}); }

void HtmlToVideoViewModel::setUrlText(const QString& text) { update({.urlText = text}); }

void HtmlToVideoViewModel::selectSize(int index) {
  // An index outside the list, such as the -1 of an empty selection, is ignored and the current
  // choice stays.
  if (index >= 0 && index < htmlSizeOptions().size()) update({.sizeIndex = index});
}

void HtmlToVideoViewModel::selectQuality(int index) {
  if (index >= 0 && index < allExportQualities().size()) update({.quality = allExportQualities()[index]});
}

void HtmlToVideoViewModel::setDurationSeconds(int seconds) {
  // The field already raises what it reports to its minimum of 1; nothing caps it.
  update({.durationSeconds = std::max(1, seconds)});
}

void HtmlToVideoViewModel::selectFps(int index) {
  if (index >= 0 && index < frameRates().size()) update({.fps = frameRates()[index]});
}

void HtmlToVideoViewModel::pickFile() {
  if (!m_controller) return;
  // The lambda must capture nothing: its object is gone once the coroutine first suspends, whereas
  // parameters live on in the coroutine frame. save() and share() follow the same pattern.
  [](QPointer<HtmlToVideoViewModel> self, QPointer<HtmlToVideoController> controller) -> QCoro::Task<> {
    auto picking = controller->pickHtmlFile();
    const std::optional<PickedHtmlFile> picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    self->update({.pickedFile = *picked, .localError = std::optional<QString>()});
  }(this, m_controller);
}

void HtmlToVideoViewModel::startConvert() {
  if (!m_controller) return;
  const auto requestOrError = m_form.requestOrError();
  if (const QString* error = std::get_if<QString>(&requestOrError)) {
    update({.localError = *error});
    return;
  }
  // A leftover validation text would hide a failure of the coming run in errorText(), so it is
  // cleared first.
  update({.localError = std::optional<QString>()});
  // The view does not wait: the conversion belongs to the process-wide controller.
  m_controller->convert(std::get<HtmlToVideoRequest>(requestOrError));
}

void HtmlToVideoViewModel::cancel() {
  if (m_controller) m_controller->cancel();
  emit snackMessage(cancelledMessage);
}

void HtmlToVideoViewModel::save() {
  const auto file = m_controller ? m_controller->state().resultFile() : std::nullopt;
  if (!file || m_saving) return;
  m_saving = true;
  // The time in milliseconds keeps the suggested names apart, as in kavendum_1700000000000.mp4.
  const QString suggestedName = QStringLiteral("kavendum_%1.mp4").arg(m_clock.nowMilliseconds());
  [](QPointer<HtmlToVideoViewModel> self, QString path, QString suggestedName) -> QCoro::Task<> {
    auto saving = MediaActions::instance().saveVideoToFile(path, suggestedName);
    const SaveOutcome outcome = co_await std::move(saving);
    if (!self) co_return;
    self->m_saving = false;
    switch (outcome) {
      case SaveOutcome::saved: emit self->snackMessage(savedMessage); break;
      case SaveOutcome::missingFile: emit self->snackMessage(missingFileMessage); break;
      case SaveOutcome::permissionDenied: emit self->snackMessage(permissionMessage); break;
      case SaveOutcome::failed: emit self->snackMessage(saveFailedMessage); break;
      // Cancelling is the user's own choice and gets no message; m_saving is already cleared, so
      // the next tap works.
      case SaveOutcome::cancelled: break;
    }
  }(this, *file, suggestedName);
}

void HtmlToVideoViewModel::share(QQuickItem* anchorView) {
  const auto file = m_controller ? m_controller->state().resultFile() : std::nullopt;
  if (!file || m_sharing) return;
  m_sharing = true;
  // The anchor is passed as a rectangle computed at the call, so the coroutine keeps no pointer to
  // a view item that may vanish.
  [](QPointer<HtmlToVideoViewModel> self, QRectF anchor, QString path) -> QCoro::Task<> {
    // Starts as true so that an exception skips the missing-file message; only a false from
    // shareVideo() brings it up.
    bool shared = true;
    try {
      auto sharing = MediaActions::instance().shareVideo(anchor, path);
      shared = co_await std::move(sharing);
    } catch (...) {
      // The share facility itself failed: nothing to tell beyond what it showed; try again.
    }
    if (!self) co_return;
    self->m_sharing = false;
    if (!shared) emit self->snackMessage(missingFileMessage);
  }(this, shareAnchorOf(anchorView), *file);
}

QList<qreal> HtmlToVideoViewModel::stripeOffsets(qreal width, qreal height) {
  QList<qreal> offsets;
  if (width <= 0 || height < 0) return offsets;
  // Width 60 and height 40 give -40, -14, 12 and 38; the next offset, 64, is past the right edge.
  for (qreal x = -height; x < width; x += 26) offsets.append(x);
  return offsets;
}

void HtmlToVideoViewModel::onControllerChanged() {
  emit conversionChanged();
  emit errorChanged();
  // Running and failed states hold no file, so the path empties when a new run starts and is set
  // again when it finishes with one.
  const QString next = m_controller ? m_controller->state().resultFile().value_or(QString()) : QString();
  if (next == m_playerPath) return;
  m_playerPath = next;
  emit playerPathChanged();
}

}  // namespace kav

#include "moc_html_to_video_view_model.cpp"
