/*
 * Changes scenes in two stages: a load call only notes the request, and ProcessPendingLoad later
 * carries it out through Activate. One call activates at most one scene, and a pending synchronous
 * load goes first while an asynchronous one stands still for that call. LoadSceneImmediate skips
 * the waiting.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return builders_.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build.");
        return;
    }
    // A second call before the change happens overwrites the first, so the last name wins.
    pendingSync_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build.");
        return nullptr;
    }
    loading_ = std::make_shared<AsyncOperation>();
    loading_->sceneName_ = name;
    return loading_;
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
    Activate(name);
}

void SceneManager::ProcessPendingLoad() {
    if (!pendingSync_.empty()) {
        std::string name;
        // Emptied before activation, so a LoadScene made by the builder stays pending for the next
        // call.
        name.swap(pendingSync_);
        Activate(name);
        return;
    }
    if (!loading_) return;
    std::shared_ptr<AsyncOperation> op = loading_;
    // The cap and the test below use the same 0.9f, so a capped load passes the test exactly. At
    // 0.1 a call, that takes nine calls.
    op->progress = std::min(0.9f, op->progress + progressPerFrame);
    if (op->progress >= 0.9f && op->allowSceneActivation) {
        // Cleared first so that a builder may start another load; op keeps this one alive until it
        // is marked done.
        loading_.reset();
        Activate(op->sceneName_);
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void SceneManager::Activate(const std::string& name) {
    // Looked up before anything is destroyed, so an unknown name leaves the current scene
    // standing.
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build.");
        return;
    }
    for (GameObject* object : Engine::Objects()) {
        if (object->parent() == nullptr && !object->persistent()) GameObject::Destroy(object);
    }
    Engine::FlushDestroys();
    active_ = name;
    // Taken after the flush, this holds the objects that outlived the old scene; the loop below
    // skips them so that they are not woken again.
    std::vector<GameObject*> before = Engine::Objects();
    {
        Engine::BuildScope building;
        if (onBuild != nullptr) onBuild(name);
        it->second();
    }
    // Wake the new scene's roots in creation order.
    for (GameObject* object : Engine::Objects()) {
        if (object->parent() != nullptr) continue;
        if (std::find(before.begin(), before.end(), object) != before.end()) continue;
        Engine::Awaken(object);
    }
}

void SceneManager::Reset() {
    active_.clear();
    pendingSync_.clear();
    loading_.reset();
}

}  // namespace qm
