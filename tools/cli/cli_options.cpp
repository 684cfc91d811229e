/*
 * Turns the words of a command line into a CliRequest or a one-line error message, and holds the
 * help text. parseCommandLine picks the command first, because the per-command option lists decide
 * what QCommandLineParser accepts and which words wordsForParser leaves alone. Each option is then
 * checked in the order typed and written into the request, with the small parsers for numbers,
 * sizes and layers returning nullopt for text they can't read. Checks that need the whole line,
 * such as the number of inputs, come last. Files are only named here, never opened.
 */
#include "cli_options.h"

#include "slideshow_plan.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace kav::cli {

namespace {

// The words accepted as a first argument. "help" is missing on purpose: parseCommandLine answers
// it before it looks here.
const QStringList commands = {QStringLiteral("slideshow"), QStringLiteral("silence"), QStringLiteral("speed"),
                              QStringLiteral("reel"), QStringLiteral("watermark"), QStringLiteral("probe")};

// Options that take a value, per command; flags are listed separately.
QStringList commandValueOptions(const QString& command) {
  // A name listed here is only made known to the parser. It also needs a branch in the loop of
  // parseCommandLine, or its value is accepted and then dropped without a message.
  if (command == QLatin1String("slideshow")) return {"--size", "--mode", "--durations", "--volumes", "--total", "--audio"};
  if (command == QLatin1String("silence"))
    return {"--size",   "--sensitivity",   "--threshold",    "--min-silence", "--margin",
            "--margin-before", "--margin-after", "--cuts", "--speed",       "--new-audio"};
  if (command == QLatin1String("speed")) return {"--size", "--speed", "--new-audio"};
  if (command == QLatin1String("reel")) return {"--size", "--duration", "--effect", "--transition", "--audio", "--layer"};
  if (command == QLatin1String("watermark")) return {"--size", "--duration", "--layer"};
  // An empty list, as for probe, also tells valueOptions to leave out --memory-budget.
  return {};
}

// Used both to set up the parser and to tell wordsForParser which words are followed by a value.
// The two must agree, or a value that starts with a dash would be changed into a file name.
QStringList valueOptions(const QString& command) {
  QStringList options = commandValueOptions(command);
  // Every command that renders shares the engine's pool.
  if (!options.isEmpty()) options << QStringLiteral("--memory-budget");
  return options;
}

// A flag added here must also be named in the flag test of parseCommandLine. Otherwise it is
// treated as an option with an empty value, matches no branch and does nothing.
QStringList flagOptions(const QString& command) {
  if (command == QLatin1String("silence")) return {"--mute", "--dry-run"};
  if (command == QLatin1String("speed")) return {"--mute"};
  return {};
}

std::optional<double> number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// Only whole numbers within the range of int pass: "2.0" gives nullopt just as "two" does.
std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// One day. Times 1000 it is also the limit for the millisecond options, and 86,400,000 still fits
// an int.
constexpr int kMaxSeconds = 86400;

}  // namespace

// Reads a count of bytes with an optional K, M or G in either case, as powers of 1024: "512M" is
// 512 << 20 = 536870912. Signs, fractions and longer units such as "4GB" give nullopt.
std::optional<qint64> parseMemorySize(const QString& text) {
  // At most nine digits, so that even 999999999G, about 1.07e18 bytes, stays below the qint64
  // limit of about 9.2e18 and the shifts below can't overflow.
  static const QRegularExpression size(QStringLiteral("^([0-9]{1,9})([KMGkmg]?)$"));
  const auto match = size.match(text);
  if (!match.hasMatch()) return std::nullopt;
  qint64 bytes = match.captured(1).toLongLong();
  const QString unit = match.captured(2).toUpper();
  if (unit == QLatin1String("K")) bytes <<= 10;
  if (unit == QLatin1String("M")) bytes <<= 20;
  if (unit == QLatin1String("G")) bytes <<= 30;
  // Zero passes the pattern, so it has to be turned away here.
  if (bytes <= 0) return std::nullopt;
  return bytes;
}

namespace {
// Limits for each side in --size, both included. The error message prints them from here, but
// usageText repeats them as plain text.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// Zero is allowed, and so is kMaxSeconds itself. A fraction such as "3.5" is refused, not rounded.
std::optional<int> secondsValue(const QString& text) {
  const std::optional<int> seconds = wholeNumber(text);
  if (!seconds || *seconds < 0 || *seconds > kMaxSeconds) return std::nullopt;
  return seconds;
}

// Absolute, so that ffmpeg takes it as a file: "-x.jpg" would be an option to it and
// "a:b.jpg" a protocol.
QString absolutePath(const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

// The trailing `count` fields after the path, split from the right so the path may hold ':'.
std::optional<std::pair<QString, QList<double>>> splitNumbers(const QString& text, int count) {
  // With count 3, "a:b.png:0.1:0.2:0.5" splits into five parts: the last three become the values,
  // and the first two are joined again as "a:b.png".
  QStringList parts = text.split(QLatin1Char(':'));
  // At least one part must be left over for the path.
  if (parts.size() < count + 1) return std::nullopt;
  QList<double> values;
  for (const QString& part : parts.mid(parts.size() - count)) {
    const std::optional<double> value = number(part);
    if (!value) return std::nullopt;
    values << *value;
  }
  const QString path = QStringList(parts.mid(0, parts.size() - count)).join(QLatin1Char(':'));
  // Text such as ":0:0:1" has enough parts but names no file.
  if (path.isEmpty()) return std::nullopt;
  return std::make_pair(path, values);
}

}  // namespace

// Accepts PATH, PATH:X:Y:SCALE and PATH:X:Y:SCALE:KIND. The kind is taken off the end first,
// because splitNumbers expects the numbers to be the last fields.
std::optional<ReelLayerSpec> parseReelLayer(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QString body = text;
  // Stays empty unless the text names a kind. Only then does it outrank what engine::isVideoPath
  // says about the path.
  std::optional<bool> isImage;
  if (text.endsWith(QLatin1String(":image")) || text.endsWith(QLatin1String(":video"))) {
    isImage = text.endsWith(QLatin1String(":image"));
    // Both ":image" and ":video" are six characters long.
    body = text.left(text.size() - 6);
    if (!splitNumbers(body, 3)) return std::nullopt;  // a kind needs the placement before it
  }
  if (const auto split = splitNumbers(body, 3)) {
    const auto& [path, values] = *split;
    return ReelLayerSpec{path, isImage.value_or(!engine::isVideoPath(path)), values[0], values[1], values[2]};
  }
  // Without three numbers at the end, the whole text is the path, colons included, placed at the
  // top left at full canvas width. "a.png:0.1:0.2" has one number too few and so names a file of
  // exactly that name.
  return ReelLayerSpec{body, !engine::isVideoPath(body), 0.0, 0.0, 1.0};
}

// Unlike a reel layer, all five numbers (X, Y, SCALE, START, END) are required. There is no
// default placement and no way to name the kind.
std::optional<WatermarkLayerSpec> parseWatermarkLayer(const QString& text) {
  const auto split = splitNumbers(text, 5);
  if (!split) return std::nullopt;
  const auto& [path, v] = *split;
  return WatermarkLayerSpec{path, !engine::isVideoPath(path), v[0], v[1], v[2], v[3], v[4]};
}

namespace {

// Our options are all "--name" (and -h), so a single-dash word is a file, as it always was here.
// QCommandLineParser would read it as options; "./-x.jpg" names the same file and reads as one.
QStringList wordsForParser(const QStringList& words, const QStringList& withValue) {
  QStringList out;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    // From "--" on, the words go through unchanged, the "--" included, since the parser itself
    // then takes all that follow as files.
    if (word == QLatin1String("--")) {
      out << words.mid(i);
      break;
    }
    const bool singleDashWord =
        word.startsWith(QLatin1Char('-')) && !word.startsWith(QLatin1String("--")) && word != QLatin1String("-h");
    // "-x.jpg" becomes "./-x.jpg", while in "--threshold -30" the "-30" is copied untouched by the
    // next step. An option at the very end of the line has no value to copy, and the parser
    // reports that.
    out << (singleDashWord ? QStringLiteral("./") + word : word);
    // An option's value is taken as it is, dash or not.
    if (withValue.contains(word) && i + 1 < words.size()) out << words[++i];
  }
  return out;
}

}  // namespace

// The QString alternative is the error message. A request for help is no error: it comes back as a
// CliRequest whose command is "help".
std::variant<CliRequest, QString> parseCommandLine(const QStringList& arguments) {
  CliRequest request;
  if (arguments.isEmpty() || arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h") ||
      arguments[0] == QLatin1String("help")) {
    request.command = QStringLiteral("help");
    return request;
  }
  request.command = arguments[0];
  if (!commands.contains(request.command)) return QStringLiteral("unknown command: %1").arg(request.command);
  // Set before the options are read, so that a --speed on the line still replaces it.
  if (request.command == QLatin1String("speed")) request.speed = 2;

  const QStringList withValue = valueOptions(request.command);
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  parser.addOption(help);
  // mid(2) drops the "--", since QCommandLineOption takes names without dashes. The third
  // argument, the value's name, is what makes the option expect a value.
  for (const QString& option : withValue) parser.addOption(QCommandLineOption(option.mid(2), QString(), option.mid(2)));
  for (const QString& option : flagOptions(request.command)) parser.addOption(QCommandLineOption(option.mid(2)));
  const bool understood =
      parser.parse(QStringList{QStringLiteral("kavendum-cli")} + wordsForParser(arguments.mid(1), withValue));
  // Tested before the parse result, so that a line with both a mistake and --help still shows the
  // help.
  if (parser.isSet(help)) {
    request.command = QStringLiteral("help");
    return request;
  }
  if (!understood) {
    if (!parser.unknownOptionNames().isEmpty())
      return QStringLiteral("unknown option for %1: --%2").arg(request.command, parser.unknownOptionNames().first());
    return parser.errorText();
  }

  // In the order given, so that the first mistake on the line is the one named.
  QHash<QString, int> seen;
  for (const QString& name : parser.optionNames()) {
    const QString argument = QStringLiteral("--") + name;
    // Flags carry no value, so they are handled before the lookup of values below.
    if (name == QLatin1String("mute") || name == QLatin1String("dry-run")) {
      if (name == QLatin1String("dry-run")) request.dryRun = true;
      else request.mute = true;
      continue;
    }
    // optionNames() lists a repeated option once per use, and values() holds all its values in the
    // same order. The counter pairs them: the second --layer on the line reads the value at index
    // 1.
    const QString value = parser.values(name).value(seen[name]++);
    // The start of every message about a value; most branches add the form they expect.
    const QString bad = QStringLiteral("invalid value for %1: %2").arg(argument, value);

    if (argument == QLatin1String("--size")) {
      // Five digits at most, so toInt below can't overflow before the range is checked.
      static const QRegularExpression size(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
      const auto match = size.match(value);
      if (!match.hasMatch()) return bad + QStringLiteral(" (expected WIDTHxHEIGHT)");
      const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
      // The encoder needs even sides for its 4:2:0 pictures.
      if (width % 2 != 0 || height % 2 != 0 || width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide)
        return bad + QStringLiteral(" (width and height must be even, %1 to %2)").arg(kMinSide).arg(kMaxSide);
      request.width = width;
      request.height = height;
    } else if (argument == QLatin1String("--memory-budget")) {
      const std::optional<qint64> bytes = parseMemorySize(value);
      if (!bytes) return bad + QStringLiteral(" (expected a size such as 4G or 512M)");
      request.memoryBudgetBytes = *bytes;
    } else if (argument == QLatin1String("--mode")) {
      if (value != QLatin1String("fit") && value != QLatin1String("fill")) return bad;
      request.mode = value == QLatin1String("fill") ? ResizeMode::fill : ResizeMode::fit;
    } else if (argument == QLatin1String("--durations")) {
      const QString range = QStringLiteral(" (whole seconds, 0 to %1)").arg(kMaxSeconds);
      // Empty parts are kept by split, so "3,,5" is refused. A second --durations adds to the
      // list, whereas for options with a single value the last one wins.
      for (const QString& part : value.split(QLatin1Char(','))) {
        const std::optional<int> seconds = secondsValue(part);
        if (!seconds) return bad + range;
        request.durations << *seconds;
      }
    } else if (argument == QLatin1String("--volumes")) {
      for (const QString& part : value.split(QLatin1Char(','))) {
        const std::optional<double> volume = number(part);
        if (!volume || !(*volume >= 0.0 && *volume <= 1.0)) return bad + QStringLiteral(" (0 to 1 each)");
        request.volumes << *volume;
      }
    } else if (argument == QLatin1String("--total") || argument == QLatin1String("--duration")) {
      const std::optional<int> seconds = secondsValue(value);
      if (!seconds) return bad + QStringLiteral(" (whole seconds, 0 to %1)").arg(kMaxSeconds);
      if (argument == QLatin1String("--total")) request.totalSeconds = *seconds;
      else request.durationSeconds = *seconds;
    } else if (argument == QLatin1String("--sensitivity")) {
      const std::optional<double> sensitivity = number(value);
      if (!sensitivity || *sensitivity < 0.0 || *sensitivity > 1.0) return bad + QStringLiteral(" (0 to 1)");
      request.sensitivity = *sensitivity;
    } else if (argument == QLatin1String("--threshold")) {
      const std::optional<double> decibels = number(value);
      if (!decibels || *decibels < -90.0 || *decibels > 0.0) return bad + QStringLiteral(" (dB, -90 to 0)");
      // The prefix test catches --margin, --margin-before and --margin-after together.
      request.thresholdDb = *decibels;
    } else if (argument == QLatin1String("--min-silence") || argument.startsWith(QLatin1String("--margin"))) {
      const std::optional<int> ms = wholeNumber(value);
      if (!ms || *ms < 0 || *ms > kMaxSeconds * 1000) return bad + QStringLiteral(" (whole milliseconds)");
      if (argument == QLatin1String("--min-silence")) request.minSilenceMs = *ms;
      // Plain --margin passes this test and the next, and so sets both sides. Order counts:
      // "--margin 200 --margin-after 50" gives 200 and 50, the reverse order gives 200 and 200.
      if (argument != QLatin1String("--min-silence") && argument != QLatin1String("--margin-after")) request.marginBeforeMs = *ms;
      if (argument != QLatin1String("--min-silence") && argument != QLatin1String("--margin-before")) request.marginAfterMs = *ms;
    } else if (argument == QLatin1String("--cuts")) {
      if (!value.endsWith(QLatin1String(".fcpxml"), Qt::CaseInsensitive) && !value.endsWith(QLatin1String(".mlt"), Qt::CaseInsensitive))
        return bad + QStringLiteral(" (a .fcpxml or .mlt file)");
      request.cutsPath = absolutePath(value);
    } else if (argument == QLatin1String("--speed")) {
      // Quarter steps, as the app offers them.
      const std::optional<double> speed = number(value);
      // Quarters are exact in binary, so comparing with 0.0 needs no tolerance: 1.25 x 4 = 5
      // leaves 0, while 1.3 x 4 = 5.2 leaves about 0.2 and is refused.
      if (!speed || *speed < 1.0 || *speed > 4.0 || std::fmod(*speed * 4.0, 1.0) != 0.0)
        return bad + QStringLiteral(" (1 to 4 in steps of 0.25)");
      request.speed = *speed;
    } else if (argument == QLatin1String("--audio")) {
      request.audio = absolutePath(value);
    } else if (argument == QLatin1String("--new-audio")) {
      request.newAudio = absolutePath(value);
    } else if (argument == QLatin1String("--effect")) {
      // Any name is taken without a check, and the same goes for --transition.
      request.effect = value;
    } else if (argument == QLatin1String("--transition")) {
      request.transition = value;
    } else if (argument == QLatin1String("--layer")) {
      // Only reel and watermark list --layer, so the other branch is always watermark.
      if (request.command == QLatin1String("reel")) {
        std::optional<ReelLayerSpec> layer = parseReelLayer(value);
        if (!layer) return bad;
        // Made absolute only after parsing, when the placement fields are no longer attached to
        // the path. Layers keep the order of the line, which for reel is bottom to top.
        layer->path = absolutePath(layer->path);
        request.reelLayers << *layer;
      } else {
        std::optional<WatermarkLayerSpec> layer = parseWatermarkLayer(value);
        if (!layer) return bad;
        layer->path = absolutePath(layer->path);
        request.watermarkLayers << *layer;
      }
    }
  }

  for (const QString& input : parser.positionalArguments()) request.inputs << absolutePath(input);

  const qsizetype inputs = request.inputs.size();
  if (request.command == QLatin1String("slideshow") && inputs == 0) return QStringLiteral("slideshow needs at least one ITEM");
  // An empty list passes, as volumes are optional. The number of --durations is not checked here.
  if (!request.volumes.isEmpty() && request.volumes.size() != inputs)
    return QStringLiteral("--volumes needs one value per item (%1 given for %2 items)").arg(request.volumes.size()).arg(inputs);
  if (request.command == QLatin1String("reel") && inputs != 0) return QStringLiteral("reel takes its inputs as --layer");
  if (request.command == QLatin1String("reel") && request.reelLayers.isEmpty()) return QStringLiteral("reel needs at least one --layer");
  if ((request.command == QLatin1String("silence") || request.command == QLatin1String("speed") ||
       request.command == QLatin1String("watermark") || request.command == QLatin1String("probe")) &&
      inputs != 1)
    return QStringLiteral("%1 takes exactly one input file").arg(request.command);
  return request;
}

// The limits and defaults are typed out by hand, so a change to kMinSide, kMaxSide, kMaxSeconds or
// an option list has to be repeated here.
QString usageText() {
  // In this raw string, line breaks and indents print as they stand, and a closing parenthesis
  // directly followed by a double quote would end the text early.
  return QStringLiteral(R"(Usage: kavendum-cli COMMAND [OPTIONS] INPUT...

Runs the Kavendum media engine from the command line. Outputs go to the exports folder
("Kavendum Exports" in your documents folder); the output path is printed on standard output
and a progress bar on standard error. Ctrl-C cancels the export and cleans up.

Commands:
  slideshow [--size WxH] [--mode fit|fill] [--durations 3,2,5] [--volumes 1,0.5,0] [--total SECONDS] [--audio FILE] ITEM...
      Photos and clips in play order, one segment each, with an optional soundtrack. Clips keep
      their own sound at their volume, mixed under the soundtrack.
      --size WxH        output frame size (default 1080x1920)
      --mode fit|fill   fit inside the frame with black bars, or fill and crop (default fit)
      --durations LIST  seconds per item, comma-separated; used when it has one entry per item
      --volumes LIST    volume 0 to 1 per item, comma-separated, one per item (default 1 each;
                        photos have no sound of their own)
      --total SECONDS   total length shared out over the items otherwise (default 10)
      --audio FILE      soundtrack laid under the whole video, looped or cut to fit

  silence [--size WxH] [--sensitivity 0..1] [--threshold DB] [--min-silence MS] [--margin MS] [--speed 1..4]
          [--mute] [--new-audio FILE] [--cuts FILE] [--dry-run] VIDEO
      Cuts out silent stretches, then optionally speeds up and mutes or replaces the sound.
      --sensitivity S   threshold = S x 20 - 35 dB (default 0.5, so -25 dB)
      --threshold DB    the threshold in dB itself, -90 to 0 (instead of --sensitivity)
      --min-silence MS  the shortest silence that is cut (default 400)
      --margin MS       speech kept around each cut (default 100); --margin-before and
                        --margin-after set the two sides apart
      --cuts FILE       also writes the kept ranges as a timeline of VIDEO for a video editor:
                        FILE.fcpxml (Final Cut, DaVinci Resolve) or FILE.mlt (Shotcut, Kdenlive)
      --dry-run         prints the kept ranges as JSON and what the cut would do; renders nothing
      --speed N         playback speed factor 1 to 4 in steps of 0.25 (default 1)
      --mute            drop the sound
      --new-audio FILE  replace the sound; the video loops to the new sound's length

  speed [--size WxH] [--speed 1..4] [--mute] [--new-audio FILE] VIDEO
      Speeds a video up without cutting anything (default speed 2; 1 to 4 in steps of 0.25).

  reel [--size WxH] [--duration S] [--effect NAME] [--transition NAME] [--audio FILE] --layer PATH[:X:Y:SCALE[:image|video]]...
      Layers on a black canvas, first layer at the bottom. X and Y place the layer's top-left corner
      as fractions of the canvas; SCALE is its width as a fraction of the canvas width (default 0:0:1).
      The kind comes from the file extension unless given.
      --duration S      length in seconds (default 10)
      --effect glow     adds a glow; other names add nothing
      --transition fade fades in and out; other names add nothing
      --audio FILE      sound source; its first sound track, if any, becomes the sound

  watermark [--size WxH] [--duration S] VIDEO --layer PATH:X:Y:SCALE:START:END...
      Overlays burnt onto VIDEO, each shown from START to END seconds. --size is the frame the
      fractions refer to (default 1080x1920); the output keeps VIDEO's own size.
      --duration S      output length (default: VIDEO's length)

  probe FILE
      Prints the file's length in whole seconds; prints nothing and exits 1 when it cannot be read.

Options for every command:
  -h, --help          show this text
  --                  ends the options: every later argument is a file, even one starting with '-'

Options for every command but probe:
  --memory-budget SIZE
                      memory the tool runs may take at once by their estimated peaks, e.g. 4G or
                      512M (default: half of the memory available at the start); runs wait for
                      their turn, and one that alone needs more runs by itself

Sizes are even, 16 to 8192 pixels a side; lengths are whole seconds, 0 to 86400. A command line
that is not understood exits with status 2, a failed export with 1, a cancelled one with 130.
)");
}

}  // namespace kav::cli
