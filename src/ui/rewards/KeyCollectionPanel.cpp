/*
 * Runs the key strip as a single restartable routine. Show sets all key images at once, then
 * ShowRoutine fades the group in, fills the newest key and fades the group out. Both work on the
 * same images, so a new Show stops the running routine before it touches them.
 */
#include "ui/rewards/KeyCollectionPanel.h"

#include "ecs/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"

namespace gameui {

void KeyCollectionPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::KeyCollectionPanelView>(screen).View = this;
}

void KeyCollectionPanel::Show(int keys) {
  if (keys < 1 || keys > static_cast<int>(_items.size())) return;
  _currentKeys = keys;
  if (_routine) StopRoutine(_routine);
  _routine = 0;
  // The newest key is still shown empty; the routine fills it in.
  for (size_t i = 0; i < _items.size(); ++i)
    if (engine::Image* item = _items[i].Get())
      item->Sprite = static_cast<int>(i) < keys - 1 ? _active : _inActive;
  // On an inactive object no routine starts: the sprites stay as just set, with the newest key
  // empty.
  if (GetObject().ActiveInHierarchy()) _routine = StartRoutine(ShowRoutine(keys));
}

engine::Routine KeyCollectionPanel::ShowRoutine(int keys) {
  if (engine::CanvasGroup* group = _group.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 1, FadeSeconds);
  }
  co_await engine::WaitForSeconds(FillDelay);
  if (engine::Image* newest = _items[keys - 1].Get()) {
    newest->Sprite = _active;
    engine::Transform& t = newest->GetTransform();
    engine::Tweener::Kill(&t);
    t.SetLocalScale({1.2f, 1.2f, 1});
    engine::tween::Scale(t, 1.0f, PopSeconds);
  }
  // The first wait is taken off, so the fade-out begins _activeTime after the start: with 2 and
  // 0.8, this waits another 1.2 seconds.
  co_await engine::WaitForSeconds(_activeTime - FillDelay);
  if (engine::CanvasGroup* group = _group.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 0, FadeSeconds);
  }
  _routine = 0;
}

}  // namespace gameui
