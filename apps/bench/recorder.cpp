/*
 * Builds the script as text while the bench runs. Frames only adds up time; Action and Observe
 * write it out through FlushTime before their own lines, so each line replays at its moment. Two
 * marks remember how far the host's key events and log have been read, so Observe takes each entry
 * once.
 */
#include "apps/bench/recorder.h"

#include <cmath>
#include <cstdio>

namespace bench {
namespace {

constexpr const char* kSoundPlay = "sound play \"";

}  // namespace

std::string AdvanceSeconds(int64_t frames, double step) {
  // `advance S` runs frames while the clock is below start + S - 1e-9, so S
  // must lie above (frames - 1) steps and at most `frames` steps, with a
  // margin for the clock's own rounding.
  const double high = frames * step + 0.5e-9, low = (frames - 1) * step + 2e-9;
  const double exact = frames * step;
  char text[40];
  for (int digits = 0; digits <= 12; ++digits) {
    const double scale = std::pow(10.0, digits);
    // Rounding can overshoot the range where cutting off fits. For one frame of 1/18 s (0.0556),
    // two digits round to 0.06, which would run a second frame, but cut to 0.05, which runs just
    // one.
    for (const double candidate : {std::round(exact * scale) / scale, std::floor(exact * scale) / scale}) {
      if (candidate > low && candidate <= high) {
        std::snprintf(text, sizeof text, "%.*f", digits, candidate);
        return text;
      }
    }
  }
  // No candidate of up to 12 decimals fitted; 17 significant digits reproduce the double exactly.
  std::snprintf(text, sizeof text, "%.17g", exact);
  return text;
}

std::string QuoteWord(const std::string& text) {
  std::string word = "\"";
  for (char c : text) word += c == '"' ? std::string("\"\"") : std::string(1, c);
  return word + "\"";
}

void Recorder::Start(std::string preamble, const simhost::Host& host) {
  on_ = true;
  text_ = std::move(preamble);
  if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  text_ += "# What the user did in the bench:\n";
  pendingFrames_ = 0;
  actions_ = checks_ = 0;
  eventMark_ = host.KeyEventMark();
  logMark_ = host.LogMark();
}

void Recorder::FlushTime() {
  if (pendingFrames_ == 0) return;
  text_ += "advance " + AdvanceSeconds(pendingFrames_, pendingStep_) + "\n";
  pendingFrames_ = 0;
}

void Recorder::Action(const std::string& line) {
  if (!on_) return;
  FlushTime();
  text_ += line + "\n";
  ++actions_;
}

void Recorder::Frames(int64_t count, double step) {
  if (!on_ || count <= 0) return;
  // One `advance` line is worked out from a single step, so time at the old step is written before
  // the new one counts.
  if (pendingFrames_ > 0 && step != pendingStep_) FlushTime();
  pendingStep_ = step;
  pendingFrames_ += count;
}

void Recorder::Observe(const simhost::Host& host) {
  if (!on_) return;
  std::string checks;
  for (const simhost::KeyEventRecord& event : host.KeyEventsSince(eventMark_)) {
    checks += "expect event " + std::to_string(event.id) + " " + std::to_string(event.value) +
              (event.name.empty() ? "" : "  # " + event.name) + "\n";
    ++checks_;
  }
  eventMark_ = host.KeyEventMark();
  for (const simhost::LogLine& line : host.LogSince(logMark_, simhost::LogLevel::Info)) {
    // "sound play "Sound\SND2.wav" volume -100 pan 0 (buffer 1)"; a sound of
    // unknown samples has no path to check.
    if (!line.text.starts_with(kSoundPlay)) continue;
    // Searches from just after the opening quote, so it finds the closing one.
    const size_t end = line.text.find('"', std::string(kSoundPlay).size());
    if (end == std::string::npos) continue;
    const std::string path =
        line.text.substr(std::string(kSoundPlay).size(), end - std::string(kSoundPlay).size());
    int volume = 0, pan = 0;
    const size_t state = line.text.find(" volume ", end);
    // Both numbers must be read; otherwise the check names the sound alone.
    if (state != std::string::npos &&
        std::sscanf(line.text.c_str() + state, " volume %d pan %d", &volume, &pan) == 2) {
      checks += "expect sound " + QuoteWord(path) + " volume " + std::to_string(volume) + " pan " +
                std::to_string(pan) + "\n";
    } else {
      checks += "expect sound " + QuoteWord(path) + "\n";
    }
    ++checks_;
  }
  logMark_ = host.LogMark();
  // With nothing to check, the time stays pending and joins the frames that follow in one
  // `advance`.
  if (checks.empty()) return;
  FlushTime();
  text_ += checks;
}

std::string Recorder::Stop() {
  if (!on_) return "";
  FlushTime();
  on_ = false;
  return std::move(text_);
}

}  // namespace bench
