#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"

namespace uitest {

// A runtime, a screen at the reference resolution (one pixel per canvas unit) and a root
// canvas, with helpers to add elements by their rectangle.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Screen::SetSize(1080, 1920);
    engine::EventSystem::Current().Reset();
    canvasObject = engine::Object::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }
  ~UiFixture() override {
    engine::EventSystem::Current().Reset();
    engine::Screen::SetSize(540, 960);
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

  engine::Runtime runtime;
  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
