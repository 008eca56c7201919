/*
 * Picks one item to offer and, on request, gives it to the player. Generate tries its sources in a
 * fixed order: the owed first-chest ball (for chest items), the first scripted gift box, the
 * second, then a random unowned item, and any ball when nothing eligible is left. The choice is
 * left in IsBullet with BulletReward or SlingshotReward, which AcquireReward and CurrentRewardName
 * read, so Generate has to run before them. Ownership comes from the shared inventory, while
 * used-up scripted offers are marked in the preference store.
 */
#include "economy/rewards/BoxRewardGenerator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PrefsStore.h"

namespace economy {

namespace {

constexpr const char* kOwner = "BoxRewardGenerator";

// Just a stored 1 counts as set; a missing key reads as the default 0.
bool ReadFlag(const char* key) {
  return engine::Prefs::Store().Read(kOwner, key, 0) == 1;
}

void StoreFlag(const char* key) {
  engine::Prefs::SetInt(key, 1);
  // Saved here at once, so a used-up offer stays used after a restart.
  engine::Prefs::Save();
}

bool Owns(const std::vector<std::int32_t>& owned, int id) {
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

template <class Entry>
int CountEligible(const std::vector<Entry>& entries, bool rewardedItem) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
    return e.IsRewarded == rewardedItem;
  }));
}

// Drops the item offered last time so it is not offered twice in a row, unless it is the
// only candidate left.
template <class Entry>
void DropLastPick(std::vector<Entry>& entries, int& eligible, int lastID, std::size_t total,
                  bool rewardedItem) {
  auto it =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.ID == lastID; });
  // `total` counts the unowned items of both kinds, eligible or not, before the drop. The starting
  // id of -1 is no catalogue position, so the first random pick has nothing to drop.
  if (it == entries.end() || total <= 1) return;
  // The count must follow the erase because it bounds the random index: three eligible balls
  // including the last pick become 2, so the index is 0 or 1. The entry is read before erase
  // invalidates the iterator.
  if (it->IsRewarded == rewardedItem) --eligible;
  entries.erase(it);
}

// The n-th eligible entry (0-based) in catalogue order.
template <class Entry>
const Entry& NthEligible(const std::vector<Entry>& entries, int n, bool rewardedItem) {
  // `n` goes down on eligible entries only, as && skips the decrement for the others: with
  // eligibility no, yes, no, yes and n = 1, the fourth entry is returned.
  for (const Entry& entry : entries)
    if (entry.IsRewarded == rewardedItem && n-- == 0) return entry;
  return entries.front();  // Unreachable while n is below the eligible count.
}

template <class Entry>
bool IsPosition(const std::vector<Entry>& entries, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < entries.size();
}

}  // namespace

BoxRewardGenerator::BoxRewardGenerator(std::shared_ptr<PlayerInventory> inventory,
                                       std::shared_ptr<BulletsGroup> bullets,
                                       std::shared_ptr<SlinghshotsGroup> slingshots,
                                       int firstChestRewardID, int firstGiftBoxId,
                                       int secondGiftBoxId)
    : _playerInventory(std::move(inventory)),
      _bulletsGroup(std::move(bullets)),
      _slingshotsGroup(std::move(slingshots)),
      _firstChestRewardID(firstChestRewardID),
      _firstGiftBoxID(firstGiftBoxId),
      _secondGiftBoxID(secondGiftBoxId) {
  if (!_bulletsGroup) engine::Log::Error("BoxRewardGenerator: no ball catalogue");
  if (!_slingshotsGroup) engine::Log::Error("BoxRewardGenerator: no slingshot catalogue");
  // Empty catalogues stand in for absent ones so the other methods can dereference both unchecked.
  // This must come before the fallback inventory below, which is built from them.
  if (!_bulletsGroup) _bulletsGroup = std::make_shared<BulletsGroup>();
  if (!_slingshotsGroup) _slingshotsGroup = std::make_shared<SlinghshotsGroup>();
  _bulletsGroup->OnEnable();  // Catalogues made in code were never enabled by a load.
  if (!_playerInventory) {
    engine::Log::Error("BoxRewardGenerator: no player inventory; using one of its own");
    _playerInventory = std::make_shared<PlayerInventory>(_slingshotsGroup, _bulletsGroup);
  }
  // Read before the check that follows, which uses it to decide whether the first-chest ball is
  // owed.
  IgnoreFirstChestReward = ReadFlag(IgnoreFirstChestRewardSaveKey);
  CheckAvailableRewards();
}

void BoxRewardGenerator::CheckAvailableRewards() {
  HasRegularItem = false;
  // Stays true unless an unowned ball with that id turns up, so an id outside the catalogue counts
  // as nothing owed.
  FirstChestRewardGranted = true;
  for (const SlinghshotData& s : _playerInventory->GetNoAquiredSlingshots(*_slingshotsGroup))
    if (!s.IsRewarded) HasRegularItem = true;
  for (const BulletData& b : _playerInventory->GetNoAquiredBullets(*_bulletsGroup)) {
    if (!b.IsRewarded) HasRegularItem = true;
    if (!IgnoreFirstChestReward && b.ID == _firstChestRewardID) FirstChestRewardGranted = false;
  }
}

void BoxRewardGenerator::Generate(bool rewardedItem) {
  if (rewardedItem && !FirstChestRewardGranted && OfferFirstChestBall()) return;
  FirstGiftBoxGranted = ReadFlag(FirstGiftBoxSaveKey);
  SecondGiftBoxGranted = ReadFlag(SecondGiftBoxSaveKey);
  // A scripted box that declines returns false, so a single call can pass through both and end in
  // the random pick.
  if (!FirstGiftBoxGranted && OfferFirstGiftBox()) return;
  if (!SecondGiftBoxGranted && OfferSecondGiftBox()) return;
  OfferRandom(rewardedItem);
}

bool BoxRewardGenerator::OfferFirstChestBall() {
  const std::vector<BulletData>& balls = _bulletsGroup->Bullets;
  if (balls.empty()) {
    engine::Log::Error("BoxRewardGenerator: the ball catalogue is empty; no first-chest ball");
    return false;
  }
  IsBullet = true;
  // The first ball is the fallback when no id matches. No flag is stored here: the ball stays owed
  // until CheckAvailableRewards finds it owned or the guarantee is given up.
  BulletReward = balls.front();
  for (const BulletData& b : balls)
    if (b.ID == _firstChestRewardID) {
      BulletReward = b;
      break;
    }
  return true;
}

bool BoxRewardGenerator::OfferFirstGiftBox() {
  IsBullet = false;
  FirstGiftBoxGranted = true;
  // Stored before the checks below, so an owned or unlisted slingshot also uses up this step.
  StoreFlag(FirstGiftBoxSaveKey);
  if (Owns(_playerInventory->PurchasedSlingshots, _firstGiftBoxID)) return false;
  const std::vector<SlinghshotData>& slingshots = _slingshotsGroup->Slingshots;
  if (!IsPosition(slingshots, _firstGiftBoxID)) {
    engine::Log::Error("BoxRewardGenerator: first gift box slingshot " +
                       std::to_string(_firstGiftBoxID) +
                       " is not in the slingshot catalogue; the box offers another item");
    return false;
  }
  SlingshotReward = slingshots[_firstGiftBoxID];
  // Remembered so that the next random pick can avoid repeating this item.
  _lastGeneratedRewardID = SlingshotReward->ID;
  _lastIsBullet = false;
  return true;
}

bool BoxRewardGenerator::OfferSecondGiftBox() {
  IsBullet = true;
  SecondGiftBoxGranted = true;
  StoreFlag(SecondGiftBoxSaveKey);
  if (Owns(_playerInventory->PurchasedBullets, _secondGiftBoxID)) return false;
  const std::vector<BulletData>& balls = _bulletsGroup->Bullets;
  if (!IsPosition(balls, _secondGiftBoxID)) {
    engine::Log::Error("BoxRewardGenerator: second gift box ball " +
                       std::to_string(_secondGiftBoxID) +
                       " is not in the ball catalogue; the box offers another item");
    return false;
  }
  BulletReward = balls[_secondGiftBoxID];
  _lastGeneratedRewardID = BulletReward->ID;
  _lastIsBullet = true;
  return true;
}

void BoxRewardGenerator::OfferRandom(bool rewardedItem) {
  std::vector<SlinghshotData> s = _playerInventory->GetNoAquiredSlingshots(*_slingshotsGroup);
  std::vector<BulletData> b = _playerInventory->GetNoAquiredBullets(*_bulletsGroup);
  int cS = CountEligible(s, rewardedItem);
  int cB = CountEligible(b, rewardedItem);
  const std::size_t total = s.size() + b.size();
  // Ids are positions within each catalogue, so ball 3 and slingshot 3 share an id; the kind of
  // the last pick tells which list to search.
  if (_lastIsBullet)
    DropLastPick(b, cB, _lastGeneratedRewardID, total, rewardedItem);
  else
    DropLastPick(s, cS, _lastGeneratedRewardID, total, rewardedItem);

  if (cB >= 1 && cS >= 1) {
    // When both kinds are eligible they take turns: slingshot, ball, slingshot. Picks made while
    // one kind is eligible leave _lastBoxIsBullet alone and so do not shift the turn.
    IsBullet = !_lastBoxIsBullet;
    _lastBoxIsBullet = IsBullet;
  } else if (cB >= 1 || cS >= 1) {
    IsBullet = cB >= 1;
  } else {
    OfferAnyBall();
    return;
  }
  if (IsBullet) {
    // Range excludes its upper bound, which keeps the index below the eligible count.
    BulletReward = NthEligible(b, engine::Random::Range(0, cB), rewardedItem);
    _lastGeneratedRewardID = BulletReward->ID;
  } else {
    SlingshotReward = NthEligible(s, engine::Random::Range(0, cS), rewardedItem);
    _lastGeneratedRewardID = SlingshotReward->ID;
  }
  _lastIsBullet = IsBullet;
}

// Nothing eligible is left: any ball will do, even an owned one, which acquiring just selects.
void BoxRewardGenerator::OfferAnyBall() {
  IsBullet = true;
  const std::vector<BulletData>& balls = _bulletsGroup->Bullets;
  if (balls.empty()) {
    engine::Log::Error("BoxRewardGenerator: the ball catalogue is empty; nothing is offered");
    // Clears a ball left from an earlier offer, so CurrentRewardName returns an empty string.
    BulletReward.reset();
    return;
  }
  BulletReward = balls[engine::Random::Range(0, static_cast<int>(balls.size()))];
}

void BoxRewardGenerator::AcquireReward() {
  if (IsBullet && BulletReward) {
    _playerInventory->Addbullet(BulletReward->ID);
    _playerInventory->SetBullet(*BulletReward);
  } else if (SlingshotReward) {
    _playerInventory->AddSlingshot(SlingshotReward->ID);
    _playerInventory->SetSlingshot(*SlingshotReward);
  }
  // Ownership has just changed, so both availability flags are recomputed; this is what marks the
  // first-chest ball as granted once it is taken.
  CheckAvailableRewards();
}

std::string BoxRewardGenerator::CurrentRewardName() const {
  const engine::Object* view = nullptr;
  if (IsBullet && BulletReward) view = BulletReward->View.Get();
  if (!IsBullet && SlingshotReward) view = SlingshotReward->View.Get();
  return view ? view->Name() : std::string();
}

// FirstChestRewardGranted is not touched here; it follows at the next CheckAvailableRewards.
void BoxRewardGenerator::SetIgnoreFirstChestReward() {
  if (IgnoreFirstChestReward) return;
  IgnoreFirstChestReward = true;
  StoreFlag(IgnoreFirstChestRewardSaveKey);
}

}  // namespace economy
