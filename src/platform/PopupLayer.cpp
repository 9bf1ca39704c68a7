/*
 * Keeps one shared list of enabled windows in opening order and sets each one's colliders, sprites
 * and labels to their own depths plus a step per place in the list.
 */
#include "platform/PopupLayer.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace qm {

namespace {

template <typename T>
void LiftAll(GameObject* root, std::unordered_map<const void*, int>& own, int by) {
    std::vector<T*> parts;
    root->GetComponentsInChildren(parts, true);
    // The own depth is recorded only at first sight, so lifts never add up: 2 becomes 6 under a
    // lift of 4, and 2 again under 0.
    for (T* part : parts) part->depth = own.try_emplace(part, part->depth).first->second + by;
}

}  // namespace

void PopupLayer::OnEnable() {
    open_.erase(std::remove(open_.begin(), open_.end(), this), open_.end());
    open_.push_back(this);
    Restack();
}

void PopupLayer::OnDisable() {
    open_.erase(std::remove(open_.begin(), open_.end(), this), open_.end());
    // Already off the list, this window is not reached by Restack.
    Lift(0);
    Restack();
}

void PopupLayer::OnDestroy() {
    open_.erase(std::remove(open_.begin(), open_.end(), this), open_.end());
}

void PopupLayer::Restack() {
    for (size_t i = 0; i < open_.size(); ++i) open_[i]->Lift(static_cast<int>(i) * kLiftStep);
}

void PopupLayer::Lift(int by) {
    lift_ = by;
    LiftAll<BoxCollider>(gameObject, ownDepth_, by);
    LiftAll<Sprite>(gameObject, ownDepth_, by);
    LiftAll<Label>(gameObject, ownDepth_, by);
}

}  // namespace qm
