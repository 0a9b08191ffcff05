/*
 * Checks the order in which the pools hand objects back, how they treat a repeated release, and
 * what happens when a reset fails. Released objects return first in, first out from the queue,
 * list and dictionary pools, and last in, first out from ObjectPool. The type-based pools keep
 * static state, so each test uses element types of its own and does not meet objects left by
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/core/DictionaryPool.h"
#include "game/core/GameLog.h"
#include "game/core/ListPool.h"
#include "game/core/ObjectPool.h"
#include "game/core/TypeObjectPool.h"

using game::Pool;
using game::TypeObjectPool;

namespace {

struct Handle {
    int disposed = 0;
    void Dispose() { ++disposed; }
};

struct Spark : game::Poolable {
    int recycled = 0;

protected:
    void OnRecycle() override { ++recycled; }
};

TEST(PoolsTest, QueuePoolHandsOutInReleaseOrderAndIgnoresADoubleRelease) {
    auto a = Pool<Handle>::Get(), b = Pool<Handle>::Get();
    Pool<Handle>::Release(a);
    Pool<Handle>::Release(b);
    // b was released in between, so the check for a repeated release has to look further than the
    // most recent entry.
    Pool<Handle>::Release(a);
    Pool<Handle>::Release(nullptr);
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(Pool<Handle>::Get(), a);
    EXPECT_EQ(Pool<Handle>::Get(), b);
    // Both pooled handles are out again, so this one is newly made; a and b are still held, so its
    // address cannot match theirs by reuse.
    auto fresh = Pool<Handle>::Get();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST(PoolsTest, StackPoolHandsOutInReverseOrderAndIgnoresADoubleRelease) {
    game::ObjectPool<Spark> pool;
    auto a = pool.Get(), b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Release(a);
    EXPECT_TRUE(a->InPool());
    EXPECT_EQ(a->recycled, 1);
    EXPECT_EQ(pool.Get(), b);
    auto again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->InPool());
    pool.Release(a);
    pool.Clear();
    // a is still held here, so an equal pointer could only come from the pool that was just
    // cleared.
    EXPECT_NE(pool.Get(), a);
}

struct Rig : game::PoolableOf<Rig> {
protected:
    void OnRecycle() override {}
};

TEST(PoolsTest, PoolableOfKeepsOnePoolPerType) {
    auto r = Rig::Get();
    Rig::Release(r);
    EXPECT_EQ(Rig::Get(), r);
}

TEST(PoolsTest, ListsAndDictionariesComeBackEmptyInReleaseOrder) {
    using Lists = game::ListPool<int>;
    auto first = Lists::Get(), second = Lists::Get();
    first->assign({1, 2, 3});
    Lists::Release(first);
    Lists::Release(second);
    Lists::Release(first);
    EXPECT_EQ(Lists::Get(), first);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(Lists::Get(), second);

    using Dicts = game::DictionaryPool<std::string, int>;
    auto d = Dicts::Get(), e = Dicts::Get();
    (*d)["coins"] = 5;
    Dicts::Release(d);
    Dicts::Release(e);
    Dicts::Release(d);
    EXPECT_EQ(Dicts::Get(), d);
    EXPECT_TRUE(d->empty());
    EXPECT_EQ(Dicts::Get(), e);
}

struct Brittle {
    bool fail = false;
    void Dispose() {
        if (fail) throw std::runtime_error("reset broke");
    }
};

TEST(PoolsTest, FailedResetIsLoggedAndTheObjectIsNotPooled) {
    game::GameLog::SetEnabled(true);
    engine::LogCapture logs;
    auto bad = Pool<Brittle>::Get();
    bad->fail = true;
    Pool<Brittle>::Release(bad);
    // Logging is switched off before the assertions because a failing ASSERT_EQ leaves the test at
    // once.
    game::GameLog::SetEnabled(false);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text.rfind("对象池回收异常,Msg:reset broke\n  at ", 0), 0u) << logs.Lines()[0].text;
    EXPECT_TRUE(TypeObjectPool::GetQueue<Brittle>().empty());
    EXPECT_NE(Pool<Brittle>::Get(), bad);
}

struct Token {
    void Dispose() {}
};

TEST(PoolsTest, ClearEmptiesTheQueueOnlyWithAValue) {
    auto t = Pool<Token>::Get();
    Pool<Token>::Release(t);
    // The type is spelled out because it cannot be deduced from nullptr.
    TypeObjectPool::Clear<Token>(nullptr);
    EXPECT_EQ(TypeObjectPool::GetQueue<Token>().size(), 1u);
    TypeObjectPool::Clear(t);
    EXPECT_TRUE(TypeObjectPool::GetQueue<Token>().empty());
}

}  // namespace
