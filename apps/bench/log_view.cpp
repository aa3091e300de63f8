/*
 * Sorts log lines into kinds by how their text begins and picks the newest that a filter lets
 * through: FilterLog asks Matches, which asks KindOf.
 */
#include "apps/bench/log_view.h"

#include <string_view>

namespace bench {
namespace {

struct KindRow {
  LogKind kind;
  const char* label;
  std::string_view prefix;  // of the lines of that kind, as the host writes them
  std::string_view orPrefix;
};
constexpr KindRow kKinds[] = {
    {LogKind::KeyEvent, "key events", "key event ", ""},
    {LogKind::Variable, "variables", "lvar ", "avar "},
    {LogKind::Sound, "sounds", "sound ", ""},
    {LogKind::Client, "client", "client: ", "client data "},
    {LogKind::Other, "other", "", ""},
};

}  // namespace

const char* LogKindLabel(LogKind kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return row.label;
  }
  return "";
}

LogKind KindOf(const simhost::LogLine& line) {
  for (const KindRow& row : kKinds) {
    // An empty prefix would match every text, so such a row is passed over here and its kind is
    // left to the return at the end.
    if (row.prefix.empty()) continue;
    if (line.text.starts_with(row.prefix) || (!row.orPrefix.empty() && line.text.starts_with(row.orPrefix)))
      return row.kind;
  }
  return LogKind::Other;
}

bool LogFilter::Matches(const simhost::LogLine& line) const {
  if (!module.empty() && line.module != module) return false;
  return Shows(KindOf(line));
}

// The pointers lead into `lines` and hold only while that vector lives unchanged. Walking from the
// end allows an early stop: with five passing lines and a limit of 2 it keeps the fifth, then the
// fourth, and returns them turned round.
std::vector<const simhost::LogLine*> FilterLog(const std::vector<simhost::LogLine>& lines,
                                               const LogFilter& filter, size_t limit) {
  std::vector<const simhost::LogLine*> kept;
  for (size_t i = lines.size(); i-- > 0 && kept.size() < limit;) {
    if (filter.Matches(lines[i])) kept.push_back(&lines[i]);
  }
  return {kept.rbegin(), kept.rend()};
}

}  // namespace bench
