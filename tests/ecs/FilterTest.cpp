/*
 * Checks that a filter's membership follows the components entities hold, and that changes made
 * while it is being iterated wait until the outermost loop ends. Each test builds its own world,
 * changes entities through it and compares the filter, often copied out by Members(), with an
 * answer worked out separately. Component transitions, caching of equal filters, joining order,
 * changes inside loops and the wrapper that systems hold as a member are covered in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ecs/Ecs.h"

namespace {

struct A {
  int Value = 0;
};
struct B {};
struct C {};
// Sits in no filter and keeps an entity alive when A, B and C are all removed, since an entity
// goes with its last component.
struct Keep {};

using OnlyA = ecs::Inc<A>;
using AandB = ecs::Inc<A, B>;

std::vector<ecs::Entity> Members(ecs::FilterView& filter) {
  std::vector<ecs::Entity> out;
  for (ecs::Entity e : filter) out.push_back(e);
  return out;
}

// Bits 1, 2 and 4 stand for A, B and C. Components already present are added again and absent ones
// deleted again, so neither call may upset a filter. From 5 (A, C) to 3 (A, B) the entity passes
// through A, B, C, and A+B-C gains it at the last step.
void SetComponents(ecs::World& world, ecs::Entity e, int mask) {
  if (mask & 1)
    world.Add<A>(e);
  else
    world.Del<A>(e);
  if (mask & 2)
    world.Add<B>(e);
  else
    world.Del<B>(e);
  if (mask & 4)
    world.Add<C>(e);
  else
    world.Del<C>(e);
}

// Every transition between two sets of {A, B, C} must leave each filter agreeing with its
// predicate, whichever way the components arrived or left.
TEST(FilterTest, MembershipFollowsEveryTransition) {
  struct Case {
    const char* Name;
    std::function<ecs::FilterView&(ecs::World&)> Make;
    std::function<bool(int)> Wants;
  };
  const std::vector<Case> cases = {{"A", [](ecs::World & w) -> auto& {return w.Filter<OnlyA>();
}
, [](int m) { return (m & 1) != 0; }
}  // namespace
, {"A+B", [](ecs::World& w) -> auto& {return w.Filter<AandB>();
}
, [](int m) { return (m & 3) == 3; }
}
, {"A-B", [](ecs::World& w) -> auto& {return w.Filter<OnlyA, ecs::Exc<B>>();
}
, [](int m) { return (m & 3) == 1; }
}
, {"A+B-C", [](ecs::World& w) -> auto& {return w.Filter<AandB, ecs::Exc<C>>();
}
, [](int m) { return (m & 7) == 3; }
}
, {"B-A-C", [](ecs::World& w) -> auto& {return w.Filter<ecs::Inc<B>, ecs::Exc<A, C>>();
}
, [](int m) { return (m & 7) == 2; }
}
,
}
;
for (int from = 0; from < 8; ++from) {
  for (int to = 0; to < 8; ++to) {
    ecs::World world;
    // Holds A alone for the whole run, as mask 1 does, so it adds Wants(1) to the expected count.
    // For A-B and to = 3 the count is 0 + 1 = 1.
    const ecs::Entity other = world.NewEntity();
    world.Add<A>(other);
    const ecs::Entity e = world.NewEntity();
    world.Add<Keep>(e);
    SetComponents(world, e, from);
    // Half of the runs create the filters after the first state, half before.
    if (from % 2) {
      // With an odd from, the filters exist during the transition and are updated by it. With an
      // even one they are first made in the checking loop below, from the components already in
      // place.
      for (const Case& c : cases) c.Make(world);
    }
    SetComponents(world, e, to);
    for (const Case& c : cases) {
      ecs::FilterView& filter = c.Make(world);
      EXPECT_EQ(filter.Contains(e), c.Wants(to)) << c.Name << " from " << from << " to " << to;
      EXPECT_EQ(filter.Count(), int(c.Wants(to)) + int(c.Wants(1)))
          << c.Name << " from " << from << " to " << to;
    }
  }
}
}

TEST(FilterTest, EqualFiltersAreOneCachedObject) {
  ecs::World world;
  const ecs::Entity e = world.NewEntity();
  world.Add<A>(e);
  world.Add<B>(e);
  ecs::FilterView& ab = world.Filter<ecs::Inc<A, B>>();
  // The order of included types does not make a different filter, nor does an empty Exc. The extra
  // parentheses keep the commas between template arguments from splitting the macro's arguments.
  EXPECT_EQ(&ab, (&world.Filter<ecs::Inc<B, A>>()));
  EXPECT_EQ(&ab, (&world.Filter<ecs::Inc<A, B>, ecs::Exc<>>()));
  EXPECT_NE(&ab, (&world.Filter<ecs::Inc<A, B>, ecs::Exc<C>>()));
  EXPECT_EQ(Members(ab), std::vector<ecs::Entity>{e});
}

TEST(FilterTest, MembersKeepTheirJoiningOrder) {
  ecs::World world;
  ecs::FilterView& filter = world.Filter<OnlyA>();
  EXPECT_TRUE(filter.IsEmpty());
  EXPECT_EQ(filter.First(), ecs::Entity{});

  std::vector<ecs::Entity> expected;
  for (int i = 0; i < 40; ++i) {
    const ecs::Entity e = world.NewEntity();
    world.Add<A>(e);
    expected.push_back(e);
  }
  // Enough removals to force compaction, from the front, the middle and the back.
  for (int i : {0, 1, 39, 20, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22}) {
    // Indices refer to the untouched expected list, so it is pruned only after the loop. 21 of 40
    // go, leaving 2, 3, 4 and 23 to 38 in that order.
    world.DelEntity(expected[i]);
  }
  std::erase_if(expected, [&](ecs::Entity e) { return !world.IsAlive(e); });
  const ecs::Entity late = world.NewEntity();
  world.Add<A>(late);
  expected.push_back(late);

  EXPECT_EQ(Members(filter), expected);
  EXPECT_EQ(filter.Count(), static_cast<int>(expected.size()));
  EXPECT_EQ(filter.First(), expected.front());
}

// What a loop body may do to the world while it iterates a filter over A excluding C.
struct Mutation {
  const char* Name;
  std::function<void(ecs::World&, ecs::Entity current, std::vector<ecs::Entity>& all)> Body;
};

TEST(FilterTest, ChangesDuringIterationApplyWhenItEnds) {
  const std::vector<Mutation> mutations = {
      {"remove included from current", [](ecs::World& w, ecs::Entity e, auto&) { w.Del<A>(e); }},
      {"destroy current", [](ecs::World& w, ecs::Entity e, auto&) { w.DelEntity(e); }},
      {"exclude every entity",
       [](ecs::World& w, ecs::Entity, auto& all) {
         for (ecs::Entity x : all) w.Add<C>(x);
       }},
      {"destroy all others",
       [](ecs::World& w, ecs::Entity e, auto& all) {
         // The first visit destroys the other five; the next, to an entity already dead, destroys
         // the first as well. So DelEntity() must accept dead entities, and the filter ends up
         // empty.
         for (ecs::Entity x : all) {
           if (x != e) w.DelEntity(x);
         }
       }},
      {"add new members",
       [](ecs::World& w, ecs::Entity, auto& all) {
         const ecs::Entity n = w.NewEntity();
         w.Add<A>(n);
         all.push_back(n);
       }},
      {"destroy current and reuse its slot",
       [](ecs::World& w, ecs::Entity e, auto& all) {
         w.DelEntity(e);
         const ecs::Entity n = w.NewEntity();
         w.Add<A>(n);
         all.push_back(n);
       }},
      {"remove and re-add included",
       [](ecs::World& w, ecs::Entity e, auto&) {
         // Leaves and rejoins while the loop holds the filter, so it must end up a member exactly
         // once.
         w.Del<A>(e);
         w.Add<A>(e);
       }},
      {"unexclude and add B",
       [](ecs::World& w, ecs::Entity e, auto&) {
         w.Del<C>(e);
         w.Add<B>(e);
       }},
  };
  for (const Mutation& m : mutations) {
    ecs::World world;
    std::vector<ecs::Entity> all;
    for (int i = 0; i < 6; ++i) {
      const ecs::Entity e = world.NewEntity();
      world.Add<A>(e).Value = i;
      world.Add<Keep>(e);
      if (i == 2) world.Add<C>(e);
      all.push_back(e);
    }
    ecs::FilterView& filter = world.Filter<OnlyA, ecs::Exc<C>>();
    const std::vector<ecs::Entity> before = Members(filter);
    const int count = filter.Count();

    std::vector<ecs::Entity> visited;
    for (ecs::Entity e : filter) {
      visited.push_back(e);
      EXPECT_EQ(filter.Count(), count) << m.Name;
      m.Body(world, e, all);
    }

    // Bodies may destroy entities not yet reached, and the loop still yields their handles in the
    // original order.
    EXPECT_EQ(visited, before) << m.Name;
    std::vector<ecs::Entity> wanted;
    for (ecs::Entity e : all) {
      if (world.IsAlive(e) && world.Has<A>(e) && !world.Has<C>(e)) wanted.push_back(e);
    }
    std::vector<ecs::Entity> after = Members(filter);
    std::sort(after.begin(), after.end(), [](auto x, auto y) { return x.Index < y.Index; });
    std::sort(wanted.begin(), wanted.end(), [](auto x, auto y) { return x.Index < y.Index; });
    EXPECT_EQ(after, wanted) << m.Name;
  }
}

TEST(FilterTest, NestedAndAbandonedLoopsApplyOnceTheOuterEnds) {
  ecs::World world;
  for (int i = 0; i < 3; ++i) world.Add<A>(world.NewEntity());
  ecs::FilterView& filter = world.Filter<OnlyA>();

  int inner = 0;
  for (ecs::Entity outer : filter) {
    for (ecs::Entity e : filter) {
      ++inner;
      // The removal waits for the outer loop, so the inner one keeps meeting all three: 3 x 3 = 9
      // visits.
      if (e == outer) world.Del<A>(e);
    }
    EXPECT_EQ(filter.Count(), 3);  // The outer loop still holds the filter.
  }
  EXPECT_EQ(inner, 9);
  EXPECT_TRUE(filter.IsEmpty());

  for (int i = 0; i < 3; ++i) world.Add<A>(world.NewEntity());
  for (ecs::Entity e : filter) {
    world.DelEntity(e);
    break;
  }
  // Leaving by break releases the filter too, so the one destroyed entity is out: 3 - 1 = 2.
  EXPECT_EQ(filter.Count(), 2);
}

TEST(FilterTest, MemberWrapperReadsThroughItsPools) {
  ecs::World world;
  ecs::Filter<ecs::Inc<A, B>, ecs::Exc<C>> filter(world);
  for (int i = 0; i < 4; ++i) {
    const ecs::Entity e = world.NewEntity();
    world.Add<A>(e).Value = i;
    world.Add<B>(e);
    if (i == 3) world.Add<C>(e);
  }
  int sum = 0;
  for (ecs::Entity e : filter) sum += filter.Get<A>(e).Value;
  EXPECT_EQ(sum, 0 + 1 + 2);
  EXPECT_EQ(filter.Count(), 3);
  // The wrapper and the world share one pool, so a value written through either is seen by the
  // other.
  EXPECT_EQ(&filter.GetPool<A>(), &world.GetPool<A>());
}

}  // namespace
