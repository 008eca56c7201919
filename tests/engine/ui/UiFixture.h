#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Ui.h"
#include "support/TestRuntime.h"

namespace uitest {

struct UiSetup {
  bool Window = false;   // The OpenGL renderer when a display allows, else the null one.
  bool InFrame = false;  // The UI routes and draws every frame, as a host has it.
};

// A test runtime with a renderer, input state and the UI.
struct UiRuntime : testsupport::TestRuntime {
  explicit UiRuntime(UiSetup setup = {}) {
    std::unique_ptr<engine::RenderBackend> render;
    if (setup.Window && std::getenv("DISPLAY")) render = engine::MakeGlRenderer(*this, {});
    HasWindow = render != nullptr;
    if (!render) render = engine::MakeNullRenderer(*this);
    Add(std::move(render));
    Add<engine::InputState>();
    Add<engine::UiModule>(setup.InFrame);
  }
  bool HasWindow = false;
};

// A runtime, a screen at the reference resolution (one pixel per canvas unit) and a root
// canvas, with helpers to add elements by their rectangle.
class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(UiSetup setup = {}) : runtime(setup) {
    engine::Screen::SetSize(1080, 1920);
    canvasObject = engine::Object::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // A child of `parent` anchored at its bottom-left corner, covering `min`..`max` of it.
  engine::Object* Element(engine::Object* parent, const std::string& name, engine::Vec2 min,
                          engine::Vec2 max) {
    engine::Object* o = engine::Object::Create(name);
    o->SetParent(parent, false);
    auto& rt = o->AddComponent<engine::RectTransform>();
    rt.AnchorMin = rt.AnchorMax = {0, 0};
    rt.Pivot = {0, 0};
    rt.AnchoredPosition = min;
    rt.SizeDelta = max - min;
    return o;
  }
  // An element with a plain white image.
  engine::Image& ImageAt(engine::Object* parent, const std::string& name, engine::Vec2 min,
                         engine::Vec2 max) {
    return Element(parent, name, min, max)->AddComponent<engine::Image>();
  }

  UiRuntime runtime;
  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
