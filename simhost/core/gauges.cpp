// Modules, gauges, frames and mouse events.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "simhost/core/host_impl.h"
#include "simhost/core/module_library.h"
#include "simhost/core/mouse_table.h"
#include "simhost/core/text.h"
#include "simhost/scheduler/simscheduler_host.h"
#if defined(_WIN32)
#include "platform/win32/host/winhost.h"
#endif

namespace simhost {
namespace {

// The row limit handed to ReadMouseTable, for tables that have no end row to stop at.
constexpr size_t kMaxMouseRows = 4096;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Takes both kinds of slash and cuts at the last dot: "mods\radio.v2.gau" gives "radio.v2". A file
// name that starts with its only dot, such as ".radio", is kept whole rather than becoming empty.
std::string ModuleNameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// The acquire order matters to whoever copies the pixels afterwards: what a painter wrote before a
// releasing increment of the count is visible once the new count has been read.
uint32_t LoadFlushCount(const panel::DrawingSurface& surface) {
  return __atomic_load_n(&surface.flushCount, __ATOMIC_ACQUIRE);
}

// Wording for the log only. Service adds the number, so a service without a name here can still be
// told apart.
const char* ServiceName(int32_t service) {
  switch (service) {
    case panel::kServicePostInstall:
      return "post-install";
    case panel::kServicePreInitialize:
      return "pre-initialise";
    case panel::kServicePreUpdate:
      return "pre-update";
    case panel::kServicePreDraw:
      return "pre-draw";
    case panel::kServicePreKill:
      return "pre-kill";
    case panel::kServiceConnectToWindow:
      return "connect";
    case panel::kServiceDisconnect:
      return "disconnect";
    default:
      return "service";
  }
}

// A painter that never calls the surface's flush callback is still seen
// within this long.
constexpr std::chrono::milliseconds kFlushRecheck{10};

}  // namespace

// --- Impl

void Host::Impl::Flushed(void* impl) {
  // `impl` is the pointer Open stored in the surface beside this callback, so the host has to
  // outlive its surfaces.
  auto& self = *static_cast<Host::Impl*>(impl);
  // Taking the lock orders this wake-up after a waiter's check of the count.
  { std::lock_guard hold(self.flushLock); }
  self.flushSeen.notify_all();
}

// Returns true as soon as the surface's flush count differs from `from`, at once if it already
// does, and false when the limit passes first. The count alone decides; a wake-up is just a reason
// to look again, so a flush of another gauge does no harm.
bool Host::Impl::WaitForFlush(const panel::DrawingSurface& surface, uint32_t from, double limitSeconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(limitSeconds));
  std::unique_lock hold(flushLock);
  while (LoadFlushCount(surface) == from) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // Sleeps until a flush, the recheck time or the deadline, whichever is first. With 4 ms left
    // the sleep is at most 4 ms, not 10.
    flushSeen.wait_until(hold, std::min(deadline, now + kFlushRecheck));
  }
  return true;
}

// Open refuses a name that is already open under the same comparison, so there is at most one
// match. The pointer is valid until that gauge closes.
OpenGaugeState* Host::Impl::FindGauge(const std::string& name) const {
  for (const auto& g : gauges) {
    if (EqualsIgnoreCase(g->name, name)) return g.get();
  }
  return nullptr;
}

void Host::Impl::Service(OpenGaugeState& gauge, int32_t service) {
  // The two services that Frame sends to each gauge stay out of the log, which they would
  // otherwise flood.
  if (service != panel::kServicePreUpdate && service != panel::kServicePreDraw) {
    Log(LogLevel::Debug,
        "gauge " + gauge.name + ": " + ServiceName(service) + " (" + std::to_string(service) + ")");
  }
  ActiveModule calling(*this, gauge.module);
  gauge.header->gaugeCallback(gauge.header, service, 0);
}

// Returns "" on success and the reason otherwise. The checks come before anything is changed, so a
// refused header is left as it was.
std::string Host::Impl::Open(panel::GaugeHeader& header, LoadedModule* module, GaugeKind kind,
                             std::optional<std::string> parameters) {
  if (!header.gaugeName || !*header.gaugeName) return "gauge header without a name";
  const std::string name = header.gaugeName;
  if (FindGauge(name)) return "gauge " + Quoted(name) + " is already open";
  if (header.headerVersion != panel::kGaugeHeaderVersion) {
    return "gauge " + Quoted(name) + " has header version " + std::to_string(header.headerVersion) +
           ", not " + std::to_string(panel::kGaugeHeaderVersion);
  }
  if (!header.gaugeCallback) return "gauge " + Quoted(name) + " has no gauge callback";

  // The state lives on the heap because the surface, the image and the header keep pointers into
  // it, which must survive growth of the `gauges` vector.
  auto owned = std::make_unique<OpenGaugeState>();
  OpenGaugeState& g = *owned;
  g.name = name;
  g.module = module;
  g.header = &header;
  g.kind = kind;
  g.hasParameters = parameters.has_value();
  g.parameters = parameters.value_or("");
  const panel::PixPoint size = kind == GaugeKind::VirtualCockpit ? kVirtualCockpitSurface : kPanel2DSurface;
  // Sized once here. The surface holds the address of these pixels, so the vector must not be
  // resized while the gauge is open.
  g.pixels.assign(static_cast<size_t>(size.x) * size.y, 0u);
  // The fourth value is the row length in bytes at four bytes a pixel: a surface 100 pixels wide
  // has rows of 400 bytes. The flush count starts at 0.
  g.surface = {g.pixels.data(), size.x, size.y, size.x * 4, 0, &Impl::Flushed, this};
  // Starts with a copy of the blank pixels, so PresentedImage has an image of the right size
  // before the first draw.
  g.presented = {size.x, size.y, g.pixels};
  gauges.push_back(std::move(owned));

  Log(LogLevel::Info, "gauge " + name + " opening" + (module ? " (module " + module->name + ")" : "") +
                          (g.hasParameters ? ", parameters " + Quoted(g.parameters) : ""));
  // Set before the first callback so that the gauge can read its parameters while connecting. The
  // text belongs to the gauge's state, and Close clears the pointer before that state goes.
  header.parameters = g.hasParameters ? g.parameters.c_str() : nullptr;
  Service(g, panel::kServiceConnectToWindow);

  // Read only after the connect service, so a list that the gauge sets up in that callback is
  // found.
  g.element = header.elementsList ? header.elementsList[0] : nullptr;
  if (g.element) {
    // The element belongs to the gauge. Its image and flags are remembered here and put back by
    // Close, as the replacement image dies with the gauge's state.
    g.originalImage = g.element->image;
    g.originalImageFlags = g.element->imageFlags;
    g.image.dim = size;
#if defined(_WIN32)
    // A Windows module draws with GDI+ on a device context, as in a simulator.
    g.image.deviceContext = winhost::CreateSurfaceContext(&g.surface);
#else
    g.image.deviceContext = &g.surface;
#endif
    g.element->image = &g.image;
    // FinishDraws takes the cleared flag as "ready to present", so it has to be set before the
    // gauge is first asked to draw.
    g.element->imageFlags |= panel::kImageOnScreen;
  } else {
    Log(LogLevel::Warning, "gauge " + name + " has no element: it gets no surface and cannot draw");
  }
  Service(g, panel::kServicePostInstall);
  Service(g, panel::kServicePreInitialize);
  return "";
}

// Undoes Open. `gauge` is destroyed by the last line, so neither the caller nor code added after
// it may use the reference again.
void Host::Impl::Close(OpenGaugeState& gauge) {
  // Both callbacks run while the gauge still has its surface and parameters; the element is
  // restored only afterwards.
  Service(gauge, panel::kServicePreKill);
  Service(gauge, panel::kServiceDisconnect);
  if (gauge.element) {
    gauge.element->image = gauge.originalImage;
    gauge.element->imageFlags = gauge.originalImageFlags;
  }
#if defined(_WIN32)
  if (gauge.image.deviceContext != nullptr) winhost::ReleaseSurfaceContext(gauge.image.deviceContext);
#endif
  gauge.header->parameters = nullptr;
  Log(LogLevel::Info, "gauge " + gauge.name + " closed");
  std::erase_if(gauges, [&](const auto& g) { return g.get() == &gauge; });
}

void Host::Impl::Frame() {
  ++frames;
  ++framesSinceBase;
  // Computed from the base instead of adding the step to the time, so rounding does not pile up:
  // the thousandth frame carries the error of one multiplication, not of a thousand additions.
  time = stepBase + static_cast<double>(framesSinceBase) * step;
  // Set ahead of the callbacks, so that modules see this frame's time in them.
  simscheduler_SetElapsedSimTime(time);
  FlyStations(step);
  std::vector<OpenGaugeState*> open;
  for (const auto& g : gauges) open.push_back(g.get());
  // Taken before any callback. A render thread may finish its draw while pre-draw is still
  // running, and a count read later would already include that flush and leave FinishDraws waiting
  // for another.
  for (OpenGaugeState* g : open) g->flushBeforeFrame = LoadFlushCount(g->surface);
  // Every gauge gets its pre-update before the first one gets its pre-draw.
  for (OpenGaugeState* g : open) Service(*g, panel::kServicePreUpdate);
  for (OpenGaugeState* g : open) Service(*g, panel::kServicePreDraw);
  FinishDraws();
  // Walks a copy, so a listener may add or remove listeners while it runs. Such a change takes
  // effect from the next frame; a listener removed during this round is still called in it.
  auto snapshot = listeners;
  for (auto& [id, listener] : snapshot) listener(time, step);
}

void Host::Impl::FinishDraws() {
  auto wait = [&](OpenGaugeState& g, uint32_t from, const char* what) {
    // A gauge that has already run into the limit at this count is not waited for again until the
    // count moves. Without this, each frame would block for the whole limit and repeat the
    // warning.
    if (g.stalledAtFlush == from && LoadFlushCount(g.surface) == from) return;
    if (WaitForFlush(g.surface, from, drawWaitLimit)) {
      g.stalledAtFlush.reset();
      return;
    }
    g.stalledAtFlush = from;
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", drawWaitLimit);
    Log(LogLevel::Warning, "gauge " + g.name + " did not finish " + what + " within " + limit +
                               " s of real time; frames go on without waiting for it");
  };
  // A gauge that is still on screen after its pre-draw asked its render
  // thread for a draw: wait for it, so the next pre-draw finds it done.
  for (const auto& g : gauges) {
    if (g->element && (g->element->imageFlags & panel::kImageOnScreen))
      wait(*g, g->flushBeforeFrame, "its requested draw");
  }
  // A gauge that cleared the flag presents its finished surface.
  for (const auto& g : gauges) {
    if (!g->element || (g->element->imageFlags & panel::kImageOnScreen)) continue;
    // Nothing was flushed since the last copy, so the draw to be presented is still under way. If
    // the count has moved on already, there is nothing to wait for.
    if (LoadFlushCount(g->surface) == g->flushAtLastCopy)
      wait(*g, g->flushAtLastCopy, "the draw it presents");
    g->presented.pixels = g->pixels;
    g->flushAtLastCopy = LoadFlushCount(g->surface);
    ++g->presentCount;
    // Puts the gauge back on screen for the next round. Left cleared, the flag would make the next
    // frame present again without the gauge having asked.
    g->element->imageFlags |= panel::kImageOnScreen;
  }
}

// --- Modules

std::string Host::LoadModule(const std::string& path, std::string* moduleName) {
  // The file name without folder and extension identifies a module, so two files of the same name
  // in different folders cannot be loaded together.
  const std::string name = ModuleNameOf(path);
  for (const auto& m : impl_->modules) {
    if (EqualsIgnoreCase(m->name, name))
      return "module " + name + " is already loaded (from " + m->path + ")";
  }
  std::string why;
  void* library = OpenLibrary(path, &why);
  if (!library) return "cannot load module " + Quoted(path) + ": " + why;
  auto* linkage = static_cast<panel::Linkage*>(LibrarySymbol(library, "Linkage"));
  auto* imports = static_cast<panel::ImportTableRecord*>(LibrarySymbol(library, "ImportTable"));
  std::string error;
  if (!linkage || !imports) {
    error = "module " + Quoted(path) + " does not export " +
            (!linkage && !imports ? "Linkage and ImportTable"
             : !linkage           ? "Linkage"
                                  : "ImportTable");
  } else if (imports->panels.id != panel::kPanelsTableId) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%X", imports->panels.id);
    error = "module " + Quoted(path) + ": its ImportTable's first entry has id " + id + ", not 0xF";
  }
  if (!error.empty()) {
    // No LoadedModule owns the library yet, so a failed check has to close it here.
    CloseLibrary(library);
    return error;
  }
  auto module = std::make_unique<LoadedModule>();
  module->name = name;
  module->path = path;
  module->library = library;
  module->linkage = linkage;
  module->imports = imports;
  // Filled in before moduleInit runs, since the module reaches the host's functions through this
  // pointer and may do so from its first call.
  imports->panels.pointer = &HostTable();
  // Listed before moduleInit as well; the call below takes its module from the end of this list.
  impl_->modules.push_back(std::move(module));
  simscheduler_SetElapsedSimTime(impl_->time);
  impl_->Log(LogLevel::Info, "module " + name + " loaded from " + path);
  if (linkage->moduleInit) {
    Impl::ActiveModule calling(*impl_, impl_->modules.back().get());
    linkage->moduleInit();
  }
  if (moduleName) *moduleName = name;
  return "";
}

std::string Host::UnloadModule(const std::string& moduleName) {
  auto it = std::find_if(impl_->modules.begin(), impl_->modules.end(),
                         [&](const auto& m) { return EqualsIgnoreCase(m->name, moduleName); });
  if (it == impl_->modules.end()) return "module " + moduleName + " is not loaded";
  LoadedModule& module = **it;
  // Goes from the back because Close erases the entry: with three gauges, closing number 2 leaves
  // 0 and 1 where they were.
  for (size_t i = impl_->gauges.size(); i-- > 0;) {
    if (impl_->gauges[i]->module == &module) impl_->Close(*impl_->gauges[i]);
  }
  // Comes after the module's gauges are closed and before the library goes, because both the gauge
  // callbacks and this function are the module's own code.
  if (module.linkage->moduleDeinit) {
    Impl::ActiveModule calling(*impl_, &module);
    module.linkage->moduleDeinit();
  }
  // From here on `linkage` and `imports` point into an unloaded library and must not be followed.
  // The name used below is the host's own copy.
  CloseLibrary(module.library);
  impl_->Log(LogLevel::Info, "module " + module.name + " unloaded");
  impl_->modules.erase(it);
  return "";
}

std::vector<std::string> Host::LoadedModules() const {
  std::vector<std::string> out;
  for (const auto& m : impl_->modules) out.push_back(m->name);
  return out;
}

void* Host::ModuleExport(const std::string& moduleName, const std::string& exportName,
                         std::string* error) const {
  // Takes an export name or "#" and an ordinal: "#12" asks for ordinal 12. Each failure writes its
  // reason to `error`, so the caller has to pass one.
  auto it = std::find_if(impl_->modules.begin(), impl_->modules.end(),
                         [&](const auto& m) { return EqualsIgnoreCase(m->name, moduleName); });
  if (it == impl_->modules.end()) {
    *error = "module " + moduleName + " is not loaded";
    return nullptr;
  }
  void* address = nullptr;
  if (!exportName.empty() && exportName[0] == '#') {
    const std::string digits = exportName.substr(1);
    // At most five digits reach stoul, so the number is 99999 or less and cannot overflow.
    // Anything malformed becomes 0, which the range check below refuses together with 65536 and
    // above.
    const unsigned long ordinal =
        digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos
            ? 0
            : std::stoul(digits);
    if (ordinal == 0 || ordinal > UINT16_MAX) {
      *error = "an ordinal is # and a number from 1 to 65535, not " + exportName;
      return nullptr;
    }
    address = LibraryOrdinal((*it)->library, static_cast<uint16_t>(ordinal));
  } else {
    address = LibraryExport((*it)->library, exportName.c_str());
  }
  if (address == nullptr) *error = "module " + (*it)->name + " has no export " + exportName;
  return address;
}

std::vector<std::string> Host::ModuleGauges(const std::string& moduleName) const {
  std::vector<std::string> out;
  for (const auto& m : impl_->modules) {
    if (!EqualsIgnoreCase(m->name, moduleName)) continue;
    for (panel::GaugeHeader* h : m->linkage->gaugeHeaders) {
      // A null entry ends the list early; a full array ends by its size.
      if (!h) break;
      out.push_back(h->gaugeName ? h->gaugeName : "");
    }
  }
  return out;
}

// --- Gauges

std::string Host::OpenGauge(const std::string& gaugeName, std::optional<std::string> parameters) {
  panel::GaugeHeader* found = nullptr;
  LoadedModule* owner = nullptr;
  GaugeKind kind = GaugeKind::Panel2D;
  for (const auto& m : impl_->modules) {
    for (size_t i = 0; i < std::size(m->linkage->gaugeHeaders); ++i) {
      panel::GaugeHeader* h = m->linkage->gaugeHeaders[i];
      if (!h) break;
      if (!h->gaugeName || !EqualsIgnoreCase(h->gaugeName, gaugeName)) continue;
      // The search goes on through all modules after a match, so that a name offered twice is
      // refused instead of depending on the loading order.
      if (found) return "gauge " + Quoted(gaugeName) + " is offered by " + owner->name + " and " + m->name;
      found = h;
      owner = m.get();
      // The position decides the kind, and with it the surface size: a module's first header is
      // its virtual cockpit gauge, the others are 2D panel gauges.
      kind = i == 0 ? GaugeKind::VirtualCockpit : GaugeKind::Panel2D;
    }
  }
  if (!found) {
    std::string offered;
    for (const auto& m : impl_->modules) {
      for (const std::string& g : ModuleGauges(m->name)) offered += (offered.empty() ? "" : ", ") + g;
    }
    return "no loaded module offers gauge " + Quoted(gaugeName) +
           (offered.empty() ? " (no module is loaded)" : " (offered: " + offered + ")");
  }
  return impl_->Open(*found, owner, kind, std::move(parameters));
}

std::string Host::OpenGauge(panel::GaugeHeader& header, GaugeKind kind,
                            std::optional<std::string> parameters) {
  // A header handed in directly belongs to no module, so unloading a module does not close its
  // gauge; CloseGauge has to.
  return impl_->Open(header, nullptr, kind, std::move(parameters));
}

std::string Host::CloseGauge(const std::string& gaugeName) {
  OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) return "gauge " + Quoted(gaugeName) + " is not open";
  impl_->Close(*g);
  return "";
}

std::vector<std::string> Host::OpenGauges() const {
  std::vector<std::string> out;
  for (const auto& g : impl_->gauges) out.push_back(g->name);
  return out;
}

bool Host::IsGaugeOpen(const std::string& gaugeName) const { return impl_->FindGauge(gaugeName) != nullptr; }

std::optional<GaugeKind> Host::KindOf(const std::string& gaugeName) const {
  const OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) return std::nullopt;
  return g->kind;
}

std::optional<panel::PixPoint> Host::SurfaceSize(const std::string& gaugeName) const {
  const OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) return std::nullopt;
  return panel::PixPoint{g->surface.width, g->surface.height};
}

std::optional<Image> Host::PresentedImage(const std::string& gaugeName) const {
  const OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) return std::nullopt;
  return g->presented;
}

uint64_t Host::PresentCount(const std::string& gaugeName) const {
  const OpenGaugeState* g = impl_->FindGauge(gaugeName);
  return g ? g->presentCount : 0;
}

// --- Frames

std::string Host::SetFrameStep(double seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0.0)) return "frame step must be above 0 s, not " + std::to_string(seconds);
  // The current time becomes the new base and the count restarts. Frame would otherwise apply the
  // new step to the frames already run, and the time would jump.
  impl_->stepBase = impl_->time;
  impl_->framesSinceBase = 0;
  impl_->step = seconds;
  return "";
}

double Host::FrameStep() const { return impl_->step; }
double Host::Time() const { return impl_->time; }
uint64_t Host::FrameCount() const { return impl_->frames; }

void Host::RunFrames(int count) {
  for (int i = 0; i < count; ++i) impl_->Frame();
}

// Runs whole frames until the time is reached, so it can overshoot: with a step of 0.25 s from
// time 0, advancing 0.6 s runs three frames and ends at 0.75. Zero or a negative span runs none.
void Host::Advance(double seconds) {
  // A tolerance far below any step keeps accumulated rounding from adding a frame.
  const double target = impl_->time + seconds - 1e-9;
  while (impl_->time < target) impl_->Frame();
}

std::string Host::SetDrawWaitLimit(double realSeconds) {
  if (!(realSeconds > 0.0)) return "draw wait limit must be above 0 s, not " + std::to_string(realSeconds);
  impl_->drawWaitLimit = realSeconds;
  return "";
}

int Host::AddFrameListener(FrameListener listener) {
  int id = impl_->nextListener++;
  impl_->listeners.emplace(id, std::move(listener));
  return id;
}

void Host::RemoveFrameListener(int id) { impl_->listeners.erase(id); }

// --- Mouse

MouseResult Host::Mouse(const std::string& gaugeName, int32_t x, int32_t y, uint32_t event) {
  MouseResult result;
  OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) {
    result.error = "gauge " + Quoted(gaugeName) + " is not open";
    return result;
  }
  // Clearing the lowest set bit leaves 0 only for a single flag: 4 & 3 is 0 and passes, 6 & 5 is 4
  // and is refused.
  if (event == 0 || (event & (event - 1)) != 0) {
    result.error = "mouse event " + std::to_string(event) + " is not a single mouse flag";
    return result;
  }
  bool complete = false;
  std::vector<MouseArea> areas = ReadMouseTable(g->header->mouseRect, kMaxMouseRows, &complete);
  if (!complete && g->header->mouseRect) {
    impl_->WarnOnce("mouse table " + g->name, "gauge " + g->name + ": mouse table has no end row");
  }
  std::string what = std::string("mouse ") + (*MouseEventName(event) ? MouseEventName(event) : "event") +
                     " at " + std::to_string(x) + "," + std::to_string(y) + " on " + g->name;
  for (const MouseArea& area : areas) {
    // An area that contains the point but does not take this event is passed over, so a later one
    // beneath it can still get the click. The first that fits both ends the search.
    if (!BoxContains(area.box, x, y) || !(area.mouseFlags & event)) continue;
    const panel::MouseRect& row = g->header->mouseRect[area.row];
    // The callback gets the position within its area: a click at 15,26 in a box that starts at
    // 10,20 arrives as 5,6.
    panel::PixPoint relative{x - area.box.x, y - area.box.y};
    result.hit = true;
    result.row = area.row;
    {
      Impl::ActiveModule calling(*impl_, g->module);
      // A row without a callback still counts as a hit, with `handled` 0, and keeps the event from
      // later rows.
      result.handled = row.mouseFunction ? row.mouseFunction(&relative, event) : 0;
    }
    impl_->Log(LogLevel::Info, what + ": area of row " + std::to_string(area.row) + " at " +
                                   std::to_string(area.box.x) + "," + std::to_string(area.box.y) + " " +
                                   std::to_string(area.box.width) + "x" + std::to_string(area.box.height) +
                                   (row.mouseFunction ? ", handled " + std::to_string(result.handled)
                                                      : ", which has no callback"));
    return result;
  }
  impl_->Log(LogLevel::Info, what + ": outside every area that takes it");
  return result;
}

std::vector<MouseArea> Host::MouseAreas(const std::string& gaugeName) const {
  const OpenGaugeState* g = impl_->FindGauge(gaugeName);
  if (!g) return {};
  bool complete = false;
  return ReadMouseTable(g->header->mouseRect, kMaxMouseRows, &complete);
}

// Goes by position alone, whatever events an area takes, so the cursor can come from a different
// row than the one that Mouse picks for a click at the same point.
int32_t Host::CursorAt(const std::string& gaugeName, int32_t x, int32_t y) const {
  for (const MouseArea& area : MouseAreas(gaugeName)) {
    if (BoxContains(area.box, x, y)) return area.cursor;
  }
  return panel::kCursorNone;
}

}  // namespace simhost
