#pragma once

#include <cstdint>
#include <string>

namespace ecs {
class World;
}

namespace economy {

// One coin balance. Every write is announced to the entity world and written through to the
// preference store at once, so labels and storage never lag behind.
class Wallet {
 public:
  static constexpr const char* WALLET_SAVE_KEY = "c_wallet_";

  // `world` may be null: changes are then saved but not announced.
  Wallet(std::int32_t id, ecs::World* world);

  std::int32_t ID() const { return _id; }
  std::int32_t Amount() const { return _amount; }
  // Stores the value, raises a CurrencyChangedSignal and saves, also when nothing changed.
  void SetAmount(std::int32_t value);
  // SetAmount(Amount() + delta), held at the limits of the 32-bit range instead of wrapping.
  void Add(std::int32_t delta);

  // Writes the amount and flushes the preference store.
  void Save();
  // Reads the stored amount (0 when absent); raises nothing and writes nothing.
  void Load();
  // Moves the whole balance into `target`: target first, then this one (two signals, two saves).
  void TransitAll(Wallet& target);

  std::string Key() const { return WALLET_SAVE_KEY + std::to_string(_id); }
  // Used when the world goes away before the wallet does.
  void SetWorld(ecs::World* world) { _world = world; }

 private:
  std::int32_t _amount = 0;
  std::int32_t _id;
  ecs::World* _world;
};

}  // namespace economy
