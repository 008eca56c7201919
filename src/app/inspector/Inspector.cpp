/*
 * Runs an ImGui window over the game and lets its live state be read and edited. Attach creates
 * the object and sets the overlay that calls Draw; the constructor registers an event filter, a
 * frame-end hook and a log observer. Filter notes pointer state as events arrive, and the next
 * Draw hands it to ImGui. Sample and the log observer collect history even while the window is
 * closed. The tab methods look up their data afresh on each draw and write edits straight back to
 * it. All the callbacks hold a raw pointer to the inspector, so the destructor removes them before
 * the ImGui context goes.
 */
#include "app/inspector/Inspector.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <typeinfo>
#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include "ads/AdActionStorage.h"
#include "ads/IAdsService.h"
#include "app/EcsStartup.h"
#include "app/inspector/WorldInspection.h"
#include "engine/core/Allocations.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/RenderBackend.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "services/analytics/AnalyticsRecorder.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/debug/AdNetworkPanel.h"
#include "ui/rewards/RewardOffers.h"

namespace app {
namespace {

// Upper bound on kept log lines: the 201st pushes out the oldest.
constexpr std::size_t kAnalyticsLines = 200;

// A steady clock, so a change of the system time cannot give a negative or huge frame time.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Gives the first host, in root order, that already has a world, or null. Callers ask again on
// each draw instead of keeping the pointer, so a scene change cannot leave them with a stale one.
EcsStartup* FindHost(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (auto* host = root->GetComponentInChildren<EcsStartup>(true); host && host->World())
      return host;
  return nullptr;
}

// The right and bottom edges are outside. An empty rectangle, such as the pane before its first
// draw (0, 0, 0, 0), therefore contains no point.
bool Inside(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The wheel counts as a press, so scrolling a list in the pane does not also scroll or zoom in the
// game.
bool IsPointerPress(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL;
}
bool IsTyping(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
}

}  // namespace

std::unique_ptr<Inspector> Inspector::Attach(engine::Runtime& runtime,
                                             engine::SdlInputBackend& input, bool open) {
  auto* backend = runtime.Find<engine::RenderBackend>();
  engine::Window* window = backend ? backend->GetWindow() : nullptr;
  if (!window) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Inspector> inspector(new Inspector(runtime, input));
  ImGui::SetCurrentContext(inspector->_context);
  ImGui_ImplSDL2_InitForOpenGL(window->Handle(), window->Context());
  ImGui_ImplOpenGL3_Init("#version 330");
  // The overlay keeps a raw pointer while the caller owns the inspector; this holds because the
  // destructor clears the overlay.
  backend->SetOverlay([raw = inspector.get()](int w, int h) { raw->Draw(w, h); });
  inspector->SetOpen(open);
  return inspector;
}

Inspector::Inspector(engine::Runtime& runtime, engine::SdlInputBackend& input)
    : _runtime(runtime), _input(input), _context(ImGui::CreateContext()) {
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // Window places are not worth a file in the player's folder.
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  _input.SetFilter([this](const SDL_Event& e) { return Filter(e); });
  _frameHook = _runtime.AddHook(engine::Runtime::Phase::FrameEnd, engine::HookOrder::Host,
                                [this] { Sample(); });
  _logToken = engine::Log::AddObserver([this](const engine::LogLine& line) {
    // rfind with position 0 tests only the start of the line, so this keeps lines that begin with
    // "Analytics" and skips those that mention it later.
    if (line.Text.rfind("Analytics", 0) != 0) return;
    _analytics.push_back(line.Text);
    if (_analytics.size() > kAnalyticsLines) _analytics.pop_front();
  });
}

// Callbacks go first, since each would otherwise reach a dead object. The two ImGui backends shut
// down next, with this context current because they keep their state in it, and the context itself
// is destroyed last.
Inspector::~Inspector() {
  engine::Log::RemoveObserver(_logToken);
  _runtime.RemoveHook(_frameHook);
  _input.SetFilter(nullptr);
  if (auto* backend = _runtime.Find<engine::RenderBackend>()) backend->SetOverlay(nullptr);
  // Timing is a static switch shared by all systems, so it would stay on after the inspector is
  // gone.
  ecs::Systems::SetTimed(false);
  ImGui::SetCurrentContext(_context);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(_context);
}

void Inspector::SetOpen(bool open) {
  _open = open;
  // While closed, Filter returns before tracking the mouse. A button released in that time would
  // still look held on reopening without this reset.
  _mouseDown = _mousePressed = {};
  ecs::Systems::SetTimed(open);
}

// F1 is the inspector's own; the rest reaches the game unless the inspector is using it. Only
// presses are withheld: a release or a move must reach the game, or a drag begun on the game
// would never end.
bool Inspector::Filter(const SDL_Event& e) {
  ImGui::SetCurrentContext(_context);
  // Key repeats are ignored, or holding F1 would flip the window open and shut. The test comes
  // before the open check because F1 must also work while closed.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && e.key.repeat == 0) {
    SetOpen(!_open);
    return true;
  }
  if (!_open) return false;
  // ImGui sees each event before the decision below, so even an event passed on to the game keeps
  // its state current.
  ImGui_ImplSDL2_ProcessEvent(&e);
  TrackMouse(e);
  const ImGuiIO& io = ImGui::GetIO();
  if (IsPointerPress(e)) return io.WantCaptureMouse || OverPane(e);
  if (IsTyping(e)) return io.WantCaptureKeyboard || io.WantTextInput;
  return false;
}

bool Inspector::OverPane(const SDL_Event& e) const {
  // A wheel event is tested at the last tracked position. A button press carries its own, which
  // matters for side buttons: TrackMouse returns on those without updating the position.
  float x = _mouseX, y = _mouseY;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    x = static_cast<float>(e.button.x);
    y = static_cast<float>(e.button.y);
  }
  return Inside(x, y, _paneX0, _paneY0, _paneX1, _paneY1);
}

void Inspector::TrackMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    _mouseX = static_cast<float>(e.motion.x);
    _mouseY = static_cast<float>(e.motion.y);
    return;
  }
  if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return;
  // ImGui numbers buttons left 0, right 1, middle 2, while SDL puts the middle before the right,
  // so the order is mapped by hand. Other buttons give -1 and are dropped, which keeps the index
  // inside the three-element arrays.
  const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
  if (button < 0) return;
  _mouseX = static_cast<float>(e.button.x);
  _mouseY = static_cast<float>(e.button.y);
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  _mouseDown[button] = down;
  // A click within one frame still counts.
  if (down) _mousePressed[button] = true;
}

// Runs at the end of each frame and writes one slot of two parallel ring buffers. Differences are
// taken against the previous call: 16,700,000 ns becomes 16.7 ms. The first call has no earlier
// time and records 0.
void Inspector::Sample() {
  const std::int64_t now = NowNs();
  const long allocations = engine::allocations::Total();
  _frameMs[_sample] = _lastFrameNs ? static_cast<float>(now - _lastFrameNs) / 1.0e6f : 0.0f;
  _allocations[_sample] = static_cast<float>(allocations - _lastAllocations);
  // After 239 comes 0. Once the buffer is full, _sample is both the next slot to write and the
  // oldest sample, which DrawFrames relies on.
  _sample = (_sample + 1) % kSamples;
  _lastFrameNs = now;
  _lastAllocations = allocations;
}

void Inspector::Draw(int width, int height) {
  if (!_open) return;
  ImGui::SetCurrentContext(_context);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Must come after the SDL backend's NewFrame, which fills in its own mouse state, and before
  // ImGui::NewFrame, which reads it.
  io.MousePos = ImVec2(_mouseX, _mouseY);
  for (std::size_t i = 0; i < _mouseDown.size(); ++i) {
    // If press and release both arrive between two draws, _mouseDown is already false but
    // _mousePressed is true. ImGui then sees the button down in this frame and up in the next,
    // which makes a click.
    io.MouseDown[i] = _mouseDown[i] || _mousePressed[i];
    _mousePressed[i] = false;
  }
  ImGui::NewFrame();
  // No ini file is kept, so these defaults apply at the first draw of every run; later moves and
  // resizes last until exit.
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height) * 0.6f),
                           ImGuiCond_FirstUseEver);
  // Begin returns false when the window is collapsed, yet End must still be called. The pane is
  // measured in both cases so that OverPane matches what is on screen.
  const bool expanded = ImGui::Begin("Inspector (F1)");
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  _paneX0 = at.x;
  _paneY0 = at.y;
  _paneX1 = at.x + size.x;
  _paneY1 = at.y + size.y;
  if (expanded) {
    if (ImGui::BeginTabBar("tabs")) {
      const std::pair<const char*, void (Inspector::*)()> tabs[] = {
          {"World", &Inspector::DrawWorld},   {"Systems", &Inspector::DrawSystems},
          {"Scene", &Inspector::DrawScene},   {"Prefs", &Inspector::DrawPrefs},
          {"Ads", &Inspector::DrawAds},       {"Analytics", &Inspector::DrawAnalytics},
          {"Frames", &Inspector::DrawFrames},
      };
      for (const auto& [name, draw] : tabs)
        if (ImGui::BeginTabItem(name)) {
          (this->*draw)();
          ImGui::EndTabItem();
        }
      ImGui::EndTabBar();
    }
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Shared by the World and Scene tabs. The widgets work on the component's own memory through
// view.Data, so a change takes effect at once, with no apply step.
void Inspector::DrawFields(const inspection::ComponentView& view) {
  if (!view.Info || !view.Data || view.Info->Fields->empty()) {
    ImGui::TextDisabled("(no described fields)");
    return;
  }
  for (const engine::FieldInfo& field : *view.Info->Fields) {
    if (field.Injectable) continue;
    // The field's address serves as the ID, so equally named fields of two different types do not
    // share widget state.
    ImGui::PushID(&field);
    void* value = field.Address(view.Data);
    const char* name = field.Name.c_str();
    switch (field.Type->Kind) {
      case engine::FieldKind::Bool:
        ImGui::Checkbox(name, static_cast<bool*>(value));
        break;
      case engine::FieldKind::Float:
        ImGui::DragFloat(name, static_cast<float*>(value), 0.05f);
        break;
      case engine::FieldKind::Int:
      case engine::FieldKind::Enum: {
        // Integers and enums pass through an int copy and the type's own accessors instead of a
        // pointer cast, so this code need not know how they are stored. The write happens only on
        // a change.
        int v = static_cast<int>(field.Type->GetInt(value));
        if (ImGui::DragInt(name, &v)) field.Type->SetInt(value, v);
        break;
      }
      default: {
        // Every other kind edits as the JSON its files use, through the same reflection.
        std::string text = inspection::FieldText(field, view.Data);
        // The text is rebuilt from the value each frame, but ImGui holds what is being typed in
        // its own buffer until Enter. Text that EditField refuses is logged, and the box shows the
        // field's value again.
        if (ImGui::InputText(name, &text, ImGuiInputTextFlags_EnterReturnsTrue) &&
            !inspection::EditField(field, view.Data, text, _editError))
          engine::Log::Warning("Inspector: " + field.Name + " not changed: " + _editError);
      }
    }
    ImGui::PopID();
  }
}

void Inspector::DrawWorld() {
  EcsStartup* host = FindHost(_runtime);
  ecs::World* world = host ? host->World() : nullptr;
  if (!world) {
    ImGui::TextDisabled("The active scene has no entity world.");
    return;
  }
  ImGui::Text("%d entities", world->EntityCount());
  ImGui::InputText("filter", &_entityFilter);
  ImGui::BeginChild("entities", ImVec2(ImGui::GetContentRegionAvail().x * 0.45f, 0), true);
  for (ecs::Entity e : inspection::Entities(*world)) {
    // The leading index makes each label unique, which ImGui needs because the label is also the
    // row's ID. The filter is a case-sensitive search of the whole label, so "12 Ball" is found by
    // "Ball" as well as by "12".
    std::string label = std::to_string(e.Index);
    for (const auto& c : inspection::Components(*world, e)) label += " " + c.Name;
    if (!_entityFilter.empty() && label.find(_entityFilter) == std::string::npos) continue;
    if (ImGui::Selectable(label.c_str(), _selectedEntity == e.Index)) _selectedEntity = e.Index;
  }
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChild("components", ImVec2(0, 0), true);
  const ecs::Entity selected = world->EntityAt(_selectedEntity);
  if (selected.IsNull()) ImGui::TextDisabled("Pick an entity.");
  for (const auto& c : selected.IsNull() ? std::vector<inspection::ComponentView>{}
                                         : inspection::Components(*world, selected))
    if (ImGui::CollapsingHeader(c.Name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) DrawFields(c);
  ImGui::EndChild();
}

void Inspector::DrawSystems() {
  EcsStartup* host = FindHost(_runtime);
  if (!host || !host->MainSystems()) {
    ImGui::TextDisabled("The active scene has no systems.");
    return;
  }
  // EndTable may be called only when BeginTable returned true, hence the early return.
  if (!ImGui::BeginTable("systems", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) return;
  ImGui::TableSetupColumn("System");
  ImGui::TableSetupColumn("us / frame", ImGuiTableColumnFlags_WidthFixed, 80.0f);
  ImGui::TableHeadersRow();
  for (const inspection::SystemRow& row : inspection::SystemRows(*host->MainSystems())) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    // ImGui takes an indent of 0 as its default width, so the extra 1 keeps depth 0 at the edge;
    // depth 2 gives 25. Unindent must undo the same amount.
    ImGui::Indent(static_cast<float>(row.Depth) * 12.0f + 1.0f);
    if (row.Group)
      ImGui::TextColored(ImVec4(0.6f, 0.8f, 1.0f, 1.0f), "%s", row.Name.c_str());
    else if (!row.Active)
      ImGui::TextDisabled("%s", row.Name.c_str());
    else
      ImGui::TextUnformatted(row.Name.c_str());
    ImGui::Unindent(static_cast<float>(row.Depth) * 12.0f + 1.0f);
    ImGui::TableNextColumn();
    // Nanoseconds to microseconds: 1500 shows as 1.5.
    ImGui::Text("%.1f", static_cast<double>(row.RunNs) / 1000.0);
  }
  ImGui::EndTable();
}

void Inspector::DrawObject(engine::Object& object) {
  // Sibling objects may share a name, so the address tells their tree nodes apart.
  ImGui::PushID(&object);
  const bool open = ImGui::TreeNodeEx(
      object.Name().c_str(),
      object.Children().empty() && object.Components().empty() ? ImGuiTreeNodeFlags_Leaf : 0);
  ImGui::SameLine(ImGui::GetContentRegionMax().x - 24.0f);
  bool active = object.ActiveSelf();
  // The checkbox sits outside the open test, so an object can be switched without unfolding it.
  if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
  if (open) {
    engine::Vec3 position = object.GetTransform().LocalPosition();
    // DragFloat3 edits three consecutive floats starting at x. It works on a copy, and the setter
    // is called only after a change.
    if (ImGui::DragFloat3("position", &position.x, 0.05f))
      object.GetTransform().SetLocalPosition(position);
    for (const auto& component : object.Components()) {
      const inspection::ComponentView view = inspection::Describe(*component);
      ImGui::PushID(component.get());
      if (ImGui::TreeNode(view.Name.c_str())) {
        DrawFields(view);
        ImGui::TreePop();
      }
      ImGui::PopID();
    }
    // Recursion goes only into open nodes, so a folded subtree costs nothing.
    for (const auto& child : object.Children()) DrawObject(*child);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void Inspector::DrawScene() {
  engine::Scene* scene = _runtime.Scenes().ActiveScene();
  if (!scene) return;
  ImGui::Text("Scene '%s'", scene->Name().c_str());
  for (const auto& root : scene->Roots()) DrawObject(*root);
}

void Inspector::DrawPrefs() {
  auto* store = _runtime.Find<engine::PrefsStore>();
  if (!store) return;
  ImGui::Text("%s%s", store->File().string().c_str(),
              store->HasPendingChanges() ? " (changes not yet saved)" : "");
  // Working from a sorted copy of the keys gives stable rows and lets a setter run inside the loop
  // without disturbing an iteration over the store.
  std::vector<std::string> keys;
  for (const auto& [key, value] : store->Values()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  if (!ImGui::BeginTable("prefs", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) return;
  for (const std::string& key : keys) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(key.c_str());
    ImGui::TableNextColumn();
    // Every editor below is labelled "##v", so the key is what separates them.
    ImGui::PushID(key.c_str());
    ImGui::SetNextItemWidth(-1);
    const engine::PrefsValue& value = store->Values().at(key);
    // Each branch writes back with the setter of the type it read, so an edit never turns an int
    // preference into a float or a string.
    if (const int* i = std::get_if<int>(&value)) {
      int v = *i;
      if (ImGui::InputInt("##v", &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
        store->SetInt(key, v);
    } else if (const float* f = std::get_if<float>(&value)) {
      float v = *f;
      if (ImGui::InputFloat("##v", &v, 0, 0, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
        store->SetFloat(key, v);
    } else {
      std::string v = std::get<std::string>(value);
      if (ImGui::InputText("##v", &v, ImGuiInputTextFlags_EnterReturnsTrue))
        store->SetString(key, v);
    }
    ImGui::PopID();
  }
  ImGui::EndTable();
}

void Inspector::DrawAds() {
  const auto service = gameui::FromProject<ads::IAdsService>();
  const auto queue = gameui::FromProject<ads::AdActionStorage>();
  std::optional<sdk::TestAdNetworkState> network;
  // The state is stored in the optional because the handle to the test network ends with this
  // statement; without a network the panel gets null.
  if (const auto test = gameui::FromProject<sdk::TestAdNetwork>()) network = test->State();
  ImGui::TextUnformatted(
      gameui::AdNetworkPanel::Describe(service.get(), queue.get(), network ? &*network : nullptr)
          .c_str());
}

void Inspector::DrawAnalytics() {
  const auto provider = gameui::FromProject<services::IAnalyticsProvider>();
  ImGui::Text("Provider: %s",
              provider ? ecs::detail::ShortTypeName(typeid(*provider)).c_str() : "none bound");
  if (const auto recorder = gameui::FromProject<services::AnalyticsRecorder>();
      recorder && recorder->IsWorking()) {
    const services::AnalyticsDeliveryStatus status = recorder->Status();
    ImGui::Text("Outbox: %lld waiting, %lld dropped, %d batches delivered, backoff %lld ms",
                static_cast<long long>(status.Waiting), static_cast<long long>(status.Dropped),
                status.DeliveredBatches, static_cast<long long>(status.BackoffMs));
    ImGui::Text("Collector: %s", status.Url.empty() ? "none (events wait)" : status.Url.c_str());
    if (ImGui::CollapsingHeader("Oldest waiting"))
      for (const services::OutboxEvent& e : recorder->Waiting(20))
        ImGui::Text("#%lld %s/%s %s", static_cast<long long>(e.Sequence), e.Service.c_str(),
                    e.Name.c_str(), e.Parameters.c_str());
  }
  ImGui::Text("Events this session (newest last): %zu", _analytics.size());
  ImGui::BeginChild("events", ImVec2(0, 0), true);
  for (const std::string& line : _analytics) ImGui::TextUnformatted(line.c_str());
  // Follows new lines only if the view is already at the bottom, so scrolling up to read is not
  // undone.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

void Inspector::DrawFrames() {
  float worst = 0.0f, sum = 0.0f;
  for (float ms : _frameMs) {
    worst = std::max(worst, ms);
    sum += ms;
  }
  // std::to_string writes six decimals and the cut leaves five characters: 16.683333 becomes
  // "16.68".
  const std::string frames = "avg " + std::to_string(sum / kSamples).substr(0, 5) + " ms, worst " +
                             std::to_string(worst).substr(0, 5) + " ms";
  // Starting at _sample draws the ring from oldest to newest. The scale stays at 33.4 ms until a
  // slower frame stretches it, so ordinary graphs remain comparable.
  ImGui::PlotLines("frame ms", _frameMs.data(), kSamples, _sample, frames.c_str(), 0.0f,
                   std::max(33.4f, worst), ImVec2(0, 120));
  if (!engine::allocations::Counted()) {
    ImGui::TextDisabled("This program does not count heap allocations.");
    return;
  }
  float most = 0.0f;
  for (float n : _allocations) most = std::max(most, n);
  const std::string allocations = "most " + std::to_string(static_cast<long>(most)) + " / frame";
  ImGui::PlotHistogram("allocations", _allocations.data(), kSamples, _sample, allocations.c_str(),
                       0.0f, std::max(8.0f, most), ImVec2(0, 120));
}

}  // namespace app
