// Contact pairs: the touching pairs each collider is in, and their removal
// (with exits) when a collider leaves.

#include <algorithm>
#include <memory>
#include <vector>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

PairState* PhysicsWorld::Impl::FindPair(const ColliderState* c0, const ColliderState* c1) const {
  // Scan the shorter list: a crate has a pair or two, the ground it rests on many.
  const ColliderState* mine = c0->pairs.size() <= c1->pairs.size() ? c0 : c1;
  const ColliderState* other = mine == c0 ? c1 : c0;
  for (PairState* ps : mine->pairs)
    if (ps->a == other || ps->b == other) return ps;
  return nullptr;
}

PairState& PhysicsWorld::Impl::NewPair(ColliderState* a, ColliderState* b) {
  constexpr size_t kChunk = 64;  // pairs
  PairState* ps;
  if (!sparePairs.empty()) {
    ps = sparePairs.back();
    sparePairs.pop_back();
  } else {
    if (pairChunks.empty() || pairChunkUsed == kChunk) {
      pairChunks.push_back(std::make_unique<PairState[]>(kChunk));
      pairChunkUsed = 0;
    }
    ps = &pairChunks.back()[pairChunkUsed++];
  }
  ps->a = a;
  ps->b = b;
  ps->key = PairKey(a, b);
  ps->serial = nextSerial++;
  if (nextSerial == 0) nextSerial = 1;
  ps->heardVersion = 0;
  ps->seen = 0;
  ps->entered = 0;
  ps->trigger = false;
  ps->keepPoints = false;
  ps->points.clear();
  ps->slot = pairs.size();
  ps->restSlot = SIZE_MAX;
  a->pairs.push_back(ps);
  b->pairs.push_back(ps);
  pairs.push_back(ps);
  return *ps;
}

void PhysicsWorld::Impl::ErasePair(PairState& ps) {
  for (ColliderState* c : {ps.a, ps.b}) {
    auto it = std::find(c->pairs.begin(), c->pairs.end(), &ps);
    if (it != c->pairs.end()) {
      *it = c->pairs.back();
      c->pairs.pop_back();
    }
  }
  size_t slot = ps.slot;
  PairState* mine = pairs[slot];
  if (slot + 1 != pairs.size()) {
    pairs[slot] = pairs.back();
    pairs[slot]->slot = slot;
  }
  pairs.pop_back();
  mine->a = mine->b = nullptr;
  mine->serial = 0;
  sparePairs.push_back(mine);
}

void PhysicsWorld::Impl::DropPairs(ColliderState& c, bool events) {
  if (c.pairs.empty()) return;
  auto& queue = PhysicsAccess::Events(physics);
  // Exits in collider creation order of the pairs, whatever order they were made in.
  std::vector<PairState*> mine;
  mine.swap(dropScratch);  // DropPairs can nest (through RebuildBody): each call owns its list
  mine.assign(c.pairs.begin(), c.pairs.end());
  std::sort(mine.begin(), mine.end(),
            [](const PairState* x, const PairState* y) { return x->key < y->key; });
  for (PairState* ps : mine) {
    if (events && (Listens(*ps->a) || Listens(*ps->b))) {
      ContactEvent e;
      e.kind = ContactEvent::Exit;
      e.trigger = ps->trigger;
      e.a = SideOf(*ps->a);
      e.b = SideOf(*ps->b);
      queue.push_back(std::move(e));
    }
    ErasePair(*ps);
  }
  mine.clear();
  if (mine.capacity() > dropScratch.capacity()) mine.swap(dropScratch);
}

}  // namespace engine
