// Recycles scene objects made from a template (the lines of the point and
// line add-on) instead of making and destroying one per input. The pool lives
// for the whole process; its objects die with their scene, and entries whose
// object or template is gone are dropped the next time the pool is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {
class Object;
}

namespace Tesk {

// One pooled object. Handed out by shared pointer: the pool and the user
// share it while it is in use.
struct JRecoverObj {
    std::string mName;  // the template's name, for messages
    bool mIsUsing = false;
    eng::Ref<eng::Object> go;
    eng::Ref<eng::Object> mTemplate;
};

class JSubPool {
public:
    explicit JSubPool(const eng::Object& tpl);
    bool Serves(const eng::Object& tpl) const { return mTemplate.get() == &tpl; }
    bool Alive() const { return mTemplate.get() != nullptr; }
    std::shared_ptr<JRecoverObj> Take(eng::Object* parent);
    void Give(const std::shared_ptr<JRecoverObj>& obj);
    size_t Count() const { return mList.size(); }

private:
    void DropDead();
    eng::Ref<eng::Object> mTemplate;
    std::string mName;
    std::vector<std::shared_ptr<JRecoverObj>> mList;
};

class JGameObjectPools {
public:
    static JGameObjectPools& Instance();

    // A free copy of `tpl` (a prefab's root or a scene object), active and
    // under `parent` (the scene's root when null); a new copy when every
    // listed one is in use. Null when there is no world to make it in.
    std::shared_ptr<JRecoverObj> RecoverFunc(const eng::Object& tpl, eng::Object* parent = nullptr);
    // Takes the object back, inactive; one whose template has no sub-pool
    // (any more) is destroyed.
    void DiscoverFunc(const std::shared_ptr<JRecoverObj>& obj);

    size_t SubPoolCount() const { return mPools.size(); }
    // Listed objects of the template's sub-pool (0 when it has none).
    size_t CountOf(const eng::Object& tpl) const;
    void Clear() { mPools.clear(); }

private:
    void DropDead();
    std::vector<std::unique_ptr<JSubPool>> mPools;
};

}  // namespace Tesk
