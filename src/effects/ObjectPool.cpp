#include "effects/ObjectPool.h"

#include "platform/GameObject.h"

namespace qm {

// Placeholder ring until the floating texts arrive; hands out copies in turn.
GameObject* ObjectPool::TakeNext() {
    if (g_Object.empty()) return nullptr;
    GameObject* copy = g_Object[static_cast<size_t>(iObjectCount)];
    ++iObjectCount;
    if (iObjectCount >= static_cast<int>(g_Object.size())) iObjectCount = 0;
    return copy;
}

GameObject* ObjectPool::ObjectMake(Vector3, bool) { return TakeNext(); }
GameObject* ObjectPool::ObjectMake(Vector3, bool, MyDeckAI*) { return TakeNext(); }
GameObject* ObjectPool::ObjectMake_Bullet(Vector3, bool, EnemyAI*, MyDeckAI*) { return TakeNext(); }
GameObject* ObjectPool::ObjectMake_BulletChain(Vector3, bool, Transform*, MyDeckAI*) { return TakeNext(); }
GameObject* ObjectPool::ObjectMake_ItemValue(Vector3, bool, int, int) { return TakeNext(); }
GameObject* ObjectPool::ObjectMake_LABEL_TweenPos_Color(Vector3, const std::string&, const std::string&) {
    return TakeNext();
}

}  // namespace qm
