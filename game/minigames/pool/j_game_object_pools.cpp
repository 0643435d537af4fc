/*
 * Keeps one sub-pool per template and lends out copies of it. RecoverFunc finds or makes the
 * sub-pool and takes a free copy or instantiates one; DiscoverFunc gives the copy back, switched
 * off, for the next user. Dead entries are cleared at the start of these calls, so the code after
 * it can use the remaining ones without testing them again.
 */
#include "game/minigames/pool/j_game_object_pools.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

JSubPool::JSubPool(const eng::Object& tpl)
    : mTemplate(const_cast<eng::Object*>(&tpl)), mName(tpl.name()) {}

void JSubPool::DropDead() {
    std::erase_if(mList, [](const std::shared_ptr<JRecoverObj>& o) { return !o || !o->go; });
}

std::shared_ptr<JRecoverObj> JSubPool::Take(eng::Object* parent) {
    DropDead();
    // Only objects that have been given back at least once are in the list, so the first loan of a
    // template always makes a new copy.
    for (auto& o : mList)
        if (!o->mIsUsing) {
            o->mIsUsing = true;
            if (parent && o->go->parent() != parent) o->go->setParent(parent, false);
            o->go->setActive(true);
            return o;
        }
    eng::Object* tpl = mTemplate.get();
    eng::World* world = eng::World::current();
    if (!tpl || !world) return nullptr;
    eng::Object* copy = world->instantiate(*tpl, parent);
    if (!copy) return nullptr;
    copy->setName(mName);
    copy->setActive(true);
    auto obj = std::make_shared<JRecoverObj>();
    obj->mName = mName;
    obj->mIsUsing = true;
    obj->go = copy;
    obj->mTemplate = mTemplate;
    // The new object is not listed here; until Give adds it, the borrower holds the only record
    // and Count leaves it out.
    return obj;
}

void JSubPool::Give(const std::shared_ptr<JRecoverObj>& obj) {
    // A recycled object is still listed from its earlier return; adding it twice could lend it to
    // two users.
    if (std::find(mList.begin(), mList.end(), obj) == mList.end()) mList.push_back(obj);
    obj->mIsUsing = false;
    if (eng::Object* go = obj->go.get()) go->setActive(false);
}

JGameObjectPools& JGameObjectPools::Instance() {
    static JGameObjectPools pools;
    return pools;
}

void JGameObjectPools::DropDead() {
    // Only the sub-pool's records go. A copy still on loan finds no sub-pool when it is returned
    // and is destroyed.
    std::erase_if(mPools, [](const std::unique_ptr<JSubPool>& p) { return !p->Alive(); });
}

std::shared_ptr<JRecoverObj> JGameObjectPools::RecoverFunc(const eng::Object& tpl,
                                                          eng::Object* parent) {
    DropDead();
    for (auto& p : mPools)
        if (p->Serves(tpl)) return p->Take(parent);
    mPools.push_back(std::make_unique<JSubPool>(tpl));
    return mPools.back()->Take(parent);
}

void JGameObjectPools::DiscoverFunc(const std::shared_ptr<JRecoverObj>& obj) {
    if (!obj || !obj->go) return;
    DropDead();
    if (eng::Object* tpl = obj->mTemplate.get())
        for (auto& p : mPools)
            if (p->Serves(*tpl)) {
                p->Give(obj);
                return;
            }
    obj->mIsUsing = false;
    if (eng::World* world = eng::World::current()) world->destroy(*obj->go);
}

size_t JGameObjectPools::CountOf(const eng::Object& tpl) const {
    for (auto& p : mPools)
        if (p->Serves(tpl)) return p->Count();
    return 0;
}

}  // namespace Tesk
