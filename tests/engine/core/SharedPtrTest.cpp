/*
 * Checks the counted pointers through three things: the use and weak counts in the block, the
 * constructions and destructions of the object, and the allocations of the block. A table of small
 * actions covers copying, moving, assigning and locking from one common starting state. Further
 * tests cover empty pointers, conversions and casts, objects that can hand out a pointer to
 * themselves, throwing constructors and custom deleters. The last test shares one object between
 * threads, using the variant whose template argument is 1.
 */
#include "engine/core/MakeShared.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct BlockTag {};
using Blocks = vx::test::CountingAllocator<BlockTag>;

// The tallies are static because they are read after the objects have ended.
struct Probe {
    explicit Probe(int v = 0) : value(v) { ++constructed; }
    ~Probe() {
        ++destroyed;
        // Read while the object is still being destroyed, so it shows whether its block outlives
        // it.
        blocksLiveAtDestruction = Blocks::counter().liveCount();
    }

    int value;
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline std::size_t blocksLiveAtDestruction = 0;
};

// Takes the block from the counting source, which is what lets the tests see leaks and early
// frees.
vx::SharedPtr<Probe> makeProbe(int value = 0) {
    return vx::makeShared<Probe, 0, Blocks>(value);
}

class SharedPtrTest : public ::testing::Test {
protected:
    // Only the object tallies restart here. The block counter runs on, so tests that look at
    // allocations() compare it with a value read beforehand.
    void SetUp() override {
        Probe::constructed = 0;
        Probe::destroyed = 0;
    }
    // Every test leaves each object destroyed once and each block freed.
    void TearDown() override {
        EXPECT_EQ(Probe::destroyed, Probe::constructed);
        EXPECT_EQ(Blocks::counter().liveCount(), 0u);
        EXPECT_EQ(Blocks::counter().mismatches(), 0u);
    }
};

// The optional starts out empty so that a row can run a constructor inside its action, where a
// plain member would already be constructed.
struct Holders {
    vx::SharedPtr<Probe> a;
    vx::SharedPtr<Probe> b;
    std::optional<vx::SharedPtr<Probe>> c;
    vx::WeakPtr<Probe> w;
    vx::WeakPtr<Probe> v;
};

// Each row starts from `a` as the one owner of a fresh block; weak -1 means the block was freed.
struct Transition {
    const char* name;
    void (*act)(Holders&);
    int use;
    // All owners together hold one weak count, so a block with one owner and no weak pointer reads
    // use 1 and weak 1.
    int weak;
    bool aHolds;
    // Counts every probe ended by the action, including one that `b` held before it was
    // overwritten.
    int destroyed;
};

const Transition transitions[] = {
    {"copy construct", [](Holders& h) { h.c.emplace(h.a); }, 2, 1, true, 0},
    {"move construct", [](Holders& h) { h.c.emplace(std::move(h.a)); }, 1, 1, false, 0},
    {"copy assign", [](Holders& h) { h.b = h.a; }, 2, 1, true, 0},
    {"copy assign itself",
     [](Holders& h) {
         // The single owner is assigned to itself: if the old reference were dropped before the
         // new one was added, the count would pass through 0 and end the object.
         auto& same = h.a;
         h.a = same;
     },
     1, 1, true, 0},
    {"copy assign same block",
     [](Holders& h) {
         h.b = h.a;
         // Both sides already share the block, so the count must stay 2 and not climb to 3.
         h.b = h.a;
     },
     2, 1, true, 0},
    {"move assign itself",
     [](Holders& h) {
         auto& same = h.a;
         h.a = std::move(same);
     },
     1, 1, true, 0},
    {"move assign same block keeps the source",
     [](Holders& h) {
         h.b = h.a;
         // The block is the same on both sides, so nothing is transferred: `a` keeps its reference
         // and the use count stays 2, where an ordinary move would empty `a`.
         h.b = std::move(h.a);
     },
     2, 1, true, 0},
    {"move assign over another block",
     [](Holders& h) {
         h.b = makeProbe();
         // The reference passes from `a` to `b`, so use stays 1, and the probe that `b` held loses
         // its last owner, giving destroyed 1.
         h.b = std::move(h.a);
     },
     1, 1, false, 1},
    {"copy assign over another block",
     [](Holders& h) {
         h.b = makeProbe();
         h.b = h.a;
     },
     2, 1, true, 1},
    {"weak from owner", [](Holders& h) { h.w = h.a; }, 1, 2, true, 0},
    {"weak copy",
     [](Holders& h) {
         h.w = h.a;
         // Weak 3 is one for the owners, one for `w` and one for `v`.
         h.v = h.w;
     },
     1, 3, true, 0},
    {"weak assign same block",
     [](Holders& h) {
         h.w = h.a;
         h.v = h.w;
         h.v = h.w;
         h.w = h.a;
     },
     1, 3, true, 0},
    {"weak move",
     [](Holders& h) {
         h.w = h.a;
         // A weak move hands its count over: one for the owners and one for `v` make 2.
         h.v = std::move(h.w);
     },
     1, 2, true, 0},
    {"lock",
     [](Holders& h) {
         h.w = h.a;
         // Locking adds an owner, which raises use from 1 to 2; the weak count stays at one for
         // the owners and one for `w`.
         h.c.emplace(h.w.lock());
     },
     2, 2, true, 0},
    {"last owner with a weak left",
     [](Holders& h) {
         h.w = h.a;
         // The object ends here and the owners' weak count goes with it, from 2 to 1; `w` alone
         // keeps the block allocated.
         h.a.reset();
     },
     0, 1, false, 1},
    {"last owner without weak", [](Holders& h) { h.a.reset(); }, 0, -1, false, 1},
    {"last weak after the last owner",
     [](Holders& h) {
         h.w = h.a;
         h.a.reset();
         // With the owners' share gone already, this drops the weak count to 0 and frees the
         // block.
         h.w.reset();
     },
     0, -1, false, 1},
};

TEST_F(SharedPtrTest, CountTransitions) {
    for (const Transition& row : transitions) {
        SCOPED_TRACE(row.name);
        // The rows hold absolute numbers, so each must start from zero.
        Probe::constructed = Probe::destroyed = 0;
        {
            Holders h;
            h.a = makeProbe(7);
            // A plain pointer adds no count of its own, so it does not disturb the numbers, but it
            // may be read only while the block exists.
            const vx::CounterObjBase<0>* block = h.a.counter();
            ASSERT_EQ(block->useCount(), 1);
            ASSERT_EQ(block->weakCount(), 1);
            row.act(h);
            // The block has been freed in these rows, so its counts must not be read; the
            // allocation count is checked instead.
            if (row.weak < 0) {
                EXPECT_EQ(Blocks::counter().liveCount(), 0u);
            } else {
                EXPECT_EQ(block->useCount(), row.use);
                EXPECT_EQ(block->weakCount(), row.weak);
            }
            EXPECT_EQ(h.a.counter() == block, row.aHolds);
            EXPECT_EQ(static_cast<bool>(h.a), row.aHolds);
            EXPECT_EQ(Probe::destroyed, row.destroyed);
            // Holds in both cases: `w` is either empty or refers to an object that has ended.
            if (row.use == 0) {
                EXPECT_FALSE(h.w.lock());
            }
        }
        EXPECT_EQ(Probe::destroyed, Probe::constructed);
        EXPECT_EQ(Blocks::counter().liveCount(), 0u);
    }
}

TEST_F(SharedPtrTest, EmptyPointersChangeNothing) {
    const std::size_t allocations = Blocks::counter().allocations();
    vx::SharedPtr<Probe> empty;
    vx::SharedPtr<Probe> copy(empty);
    vx::SharedPtr<Probe> moved(std::move(copy));
    moved = empty;
    moved = std::move(empty);
    moved.reset();
    vx::WeakPtr<Probe> weak(moved);
    vx::WeakPtr<Probe> weakCopy = weak;
    EXPECT_FALSE(weakCopy.lock());
    EXPECT_EQ(weak.counter(), nullptr);
    EXPECT_EQ(moved.counter(), nullptr);
    EXPECT_EQ(moved, nullptr);
    // Neither copying, moving nor taking a weak pointer from an empty one may allocate a block.
    EXPECT_EQ(Blocks::counter().allocations(), allocations);
}

TEST_F(SharedPtrTest, LastOwnerDisposesBeforeTheBlockIsFreed) {
    auto owner = makeProbe();
    owner.reset();
    // One live block during the destructor means that the object ends first and its memory is
    // freed afterwards.
    EXPECT_EQ(Probe::blocksLiveAtDestruction, 1u);
    EXPECT_EQ(Blocks::counter().liveCount(), 0u);
}

struct Base {
    virtual ~Base() = default;
};
struct Left : Base {
    int left = 1;
};
struct Right : Base {
    int right = 2;
};

TEST_F(SharedPtrTest, ConversionToABaseSharesTheBlock) {
    vx::SharedPtr<Left> left = vx::makeShared<Left, 0, Blocks>();
    vx::SharedPtr<Base> base = left;
    EXPECT_EQ(base.counter(), left.counter());
    EXPECT_EQ(base.get(), static_cast<Base*>(left.get()));
    EXPECT_EQ(left.counter()->useCount(), 2);
    // The block is already held, so assigning it again through the derived type leaves 2 owners.
    base = left;
    EXPECT_EQ(left.counter()->useCount(), 2);
    vx::SharedPtr<Base> moved = std::move(left);
    EXPECT_FALSE(left);
    // The move emptied `left` and passed its reference on: the owners are now `base` and `moved`.
    EXPECT_EQ(moved.counter()->useCount(), 2);

    // Move-assigning a derived pointer of the block already held changes nothing, as for pointers
    // of one type: the source keeps its reference. Of another block, it is taken and the source
    // emptied.
    vx::SharedPtr<Left> same = vx::dynamicPointerCast<Left>(moved);
    moved = std::move(same);
    EXPECT_TRUE(same);
    // The three owners are `base`, `moved` and `same`, which was not emptied.
    EXPECT_EQ(moved.counter()->useCount(), 3);
    vx::WeakPtr<Base> weakBase = moved;
    vx::WeakPtr<Left> weakSame = same;
    weakBase = std::move(weakSame);
    EXPECT_TRUE(weakSame.lock());
    vx::SharedPtr<Left> other = vx::makeShared<Left, 0, Blocks>();
    moved = std::move(other);
    EXPECT_FALSE(other);
    // `moved` is the sole owner of the new block, while `base` and `same` remain on the old one.
    EXPECT_EQ(moved.counter()->useCount(), 1);
    EXPECT_EQ(same.counter()->useCount(), 2);
}

TEST_F(SharedPtrTest, DynamicCastYieldsTheSameBlockOnlyForTheRightType) {
    vx::SharedPtr<Base> base = vx::makeShared<Left, 0, Blocks>();

    const vx::SharedPtr<Left> left = vx::dynamicPointerCast<Left>(base);
    ASSERT_TRUE(left);
    EXPECT_EQ(left.counter(), base.counter());
    EXPECT_EQ(left->left, 1);
    EXPECT_EQ(base.counter()->useCount(), 2);

    EXPECT_FALSE(vx::dynamicPointerCast<Right>(base));
    EXPECT_EQ(vx::dynamicPointerCast<Right>(base).counter(), nullptr);
    // The failed casts must not leave a reference behind: `base` and `left` are still the two
    // owners.
    EXPECT_EQ(base.counter()->useCount(), 2);

    EXPECT_FALSE(vx::dynamicPointerCast<Left>(vx::SharedPtr<Base>()));
}

// The destructor asks for its own pointer when the use count is already 0, so the lock must fail;
// a success would revive an object that is ending.
struct Node : vx::EnableSharedFromThis<Node> {
    virtual ~Node() { selfInDestructor = static_cast<bool>(sharedFromThis()); }
    static inline bool selfInDestructor = true;
};
struct Leaf : Node {};

TEST_F(SharedPtrTest, WeakSelfCountsAndIsEmptyInsideTheDestructor) {
    auto node = vx::makeShared<Node, 0, Blocks>();
    EXPECT_EQ(node.counter()->useCount(), 1);
    // One weak count belongs to the owners and one to the weak pointer that the object keeps to
    // itself.
    EXPECT_EQ(node.counter()->weakCount(), 2);

    vx::SharedPtr<Node> self = node->sharedFromThis();
    EXPECT_EQ(self.counter(), node.counter());
    EXPECT_EQ(self.get(), node.get());
    EXPECT_EQ(node.counter()->useCount(), 2);

    // Set to true first, because the flag is static and a false left by another node would hide a
    // destructor that did not run.
    Node::selfInDestructor = true;
    self.reset();
    node.reset();
    EXPECT_FALSE(Node::selfInDestructor);
}

TEST_F(SharedPtrTest, WeakSelfOfADerivedObjectPointsToTheWholeObject) {
    vx::SharedPtr<Leaf> leaf = vx::makeShared<Leaf, 0, Blocks>();
    vx::SharedPtr<Node> self = leaf->sharedFromThis();
    EXPECT_EQ(self.counter(), leaf.counter());
    EXPECT_EQ(vx::dynamicPointerCast<Leaf>(self), leaf);
}

TEST_F(SharedPtrTest, ObjectNotMadeByMakeSharedHasNoWeakSelf) {
    // No counter block exists here, so the weak self stays empty, and the call in the destructor
    // must cope with that too.
    Node onStack;
    EXPECT_FALSE(onStack.sharedFromThis());
}

struct Thrower {
    Thrower() { throw std::runtime_error("constructor fails"); }
};

TEST_F(SharedPtrTest, ThrowingConstructorLeavesNoAllocation) {
    const std::size_t allocations = Blocks::counter().allocations();
    EXPECT_THROW((vx::makeShared<Thrower, 0, Blocks>()), std::runtime_error);
    // The block was allocated before the constructor threw, so one allocation is expected, and it
    // must be given back.
    EXPECT_EQ(Blocks::counter().allocations(), allocations + 1);
    EXPECT_EQ(Blocks::counter().liveCount(), 0u);
}

// Counts through a pointer so that the tally lives outside the deleter and can be read after the
// block is gone.
struct CountingDeleter {
    int* calls;
    void operator()(Probe* probe) const {
        ++*calls;
        delete probe;
    }
};

struct NonOwningDeleter {
    template <class T>
    void operator()(T*) const {}
};

struct Resident {
    int* destructions;
    ~Resident() { ++*destructions; }
};

TEST_F(SharedPtrTest, DeleterRunsOnceWhenTheLastOwnerReleases) {
    int calls = 0;
    vx::SharedPtr<Probe> first(new Probe(3), CountingDeleter{&calls});
    vx::SharedPtr<Probe> second = first;
    vx::WeakPtr<Probe> weak = first;
    first.reset();
    EXPECT_EQ(calls, 0);
    second.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak.lock());
    // The weak pointer held only the block, so releasing it must not run the deleter a second
    // time.
    weak.reset();
    EXPECT_EQ(calls, 1);
}

// Like the window singleton: the counted pointer does not own the object.
TEST_F(SharedPtrTest, NonOwningDeleterLeavesTheObjectAlive) {
    int destructions = 0;
    Resident resident{&destructions};
    {
        vx::SharedPtr<Resident> pointer(&resident, NonOwningDeleter{});
        vx::SharedPtr<Resident> copy = pointer;
    }
    // Checked while `resident` is still in scope; its own destructor adds one later.
    EXPECT_EQ(destructions, 0);
}

// A stateless deleter takes no room in its block.
static_assert(sizeof(vx::PtrCounter<Probe, NonOwningDeleter, 0, vx::NormalStaticAllocator>) ==
              sizeof(vx::CounterObjBase<0>) + sizeof(Probe*));

struct AtomicTag {};
using AtomicBlocks = vx::test::CountingAllocator<AtomicTag>;

// The flag drops at the start of destruction, so a lock that yields an ended object reads false
// and is counted.
struct Tracked {
    explicit Tracked(std::atomic<int>* disposals) : disposals(disposals) {}
    ~Tracked() {
        alive = false;
        disposals->fetch_add(1);
    }
    std::atomic<int>* disposals;
    std::atomic<bool> alive{true};
};

// Owners and weak holders on four threads: the object ends once, the block is freed once, and no
// lock ever yields an object that has already ended.
TEST(AtomicSharedPtrTest, FourThreadsCopyAndReleaseDisposeAndDestroyOnce) {
    std::atomic<int> disposals{0};
    std::atomic<int> deadLocks{0};
    auto owner = vx::makeShared<Tracked, 1, AtomicBlocks>(&disposals);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The captures are made on the main thread while `owner` still holds the object, so each
        // thread starts with its own strong and weak reference.
        threads.emplace_back([copy = owner, weak = vx::WeakPtr<Tracked, 1>(owner), &deadLocks]() mutable {
            const auto lockAndLook = [&] {
                if (auto locked = weak.lock(); locked && !locked->alive)
                    deadLocks.fetch_add(1);
            };
            for (int i = 0; i < 20000; ++i) {
                vx::SharedPtr<Tracked, 1> local = copy;
                vx::WeakPtr<Tracked, 1> localWeak = local;
                lockAndLook();
            }
            // From here the thread has only its weak pointer, so its locks race with the last
            // owners being released elsewhere and may succeed or fail.
            copy.reset();
            for (int i = 0; i < 20000; ++i)
                lockAndLook();
        });
    }
    owner.reset();
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, because the weak pointers live in the thread closures and the block is
    // freed only when the last of them is gone.
    EXPECT_EQ(disposals.load(), 1);
    EXPECT_EQ(deadLocks.load(), 0);
    EXPECT_EQ(AtomicBlocks::counter().allocations(), 1u);
    EXPECT_EQ(AtomicBlocks::counter().deallocations(), 1u);
    EXPECT_EQ(AtomicBlocks::counter().liveCount(), 0u);
}

} // namespace
