/*
 * Hands out the copies of a fixed ring, one per call, for effects, shots, lightning chains and
 * floating texts. Each hand-out first asks whether anybody can see the result, then takes the copy
 * at the cursor, fills in its place, unit, target or text, shows it afresh and steps the cursor.
 * Data goes in before the showing because components read it as they are enabled. Callers get null
 * when nothing is shown or the ring's entry is empty.
 */
#include "effects/ObjectPool.h"

#include "effects/Arrow_Auto.h"
#include "effects/BulletChain.h"
#include "effects/SkillCollider.h"
#include "effects/SkillHitInfo.h"
#include "effects/pool_child.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace qm {

namespace {

const Vector3 kUp{0.0f, 1.0f, 0.0f};

// How a damage number looks: its scale tween (the same on every axis) and its label gradient.
struct TextStyle {
    float scaleFrom;
    float scaleTo;
    Color top;
    Color bottom;
};

const Color kRed{1.0f, 0.06666667f, 0.06666667f, 1.0f};
const Color kYellow{1.0f, 0.9411765f, 0.0f, 1.0f};

// Keys match exactly, case included. "Cri" shrinks from 0.15 to 0.036 in flat red, as both
// gradient ends are equal; "red" shrinks from 0.08 to 0.03, red at the top and yellow at the
// bottom.
TextStyle StyleOf(const std::string& key) {
    if (key == "Cri") return {0.15f, 0.036f, kRed, kRed};
    if (key == "red") return {0.08f, 0.03f, kRed, kYellow};
    // The other keys are never passed by the battle; they share a plain white look.
    return {0.08f, 0.03f, Color::White(), Color::White()};
}

// Copies are reused, so scale ends and gradient are both overwritten each time; otherwise a plain
// hit could keep the look of an earlier critical one.
void ApplyStyle(pool_child& child, const TextStyle& style) {
    if (child._tweenScale != nullptr) {
        child._tweenScale->from = Vector3{style.scaleFrom};
        child._tweenScale->to = Vector3{style.scaleTo};
    }
    if (child.lbl_Text != nullptr) {
        child.lbl_Text->applyGradient = true;
        child.lbl_Text->gradientTop = style.top;
        child.lbl_Text->gradientBottom = style.bottom;
    }
}

// Only sets the ends and the duration; the hand-outs call Replay afterwards to run the tween from
// its start.
void SetFlight(pool_child& child, Vector3 from, Vector3 to, float seconds) {
    if (child._tweenPosition == nullptr) return;
    child._tweenPosition->from = from;
    child._tweenPosition->to = to;
    child._tweenPosition->duration = seconds;
}

}  // namespace

// The range check also covers an empty ring, where the cursor 0 is already past the end.
GameObject* ObjectPool::Current() const {
    if (iObjectCount < 0 || iObjectCount >= static_cast<int>(g_Object.size())) return nullptr;
    return g_Object[static_cast<size_t>(iObjectCount)];
}

// With three copies the cursor runs 0, 1, 2, 0; with an empty ring it falls back to 0 at once.
void ObjectPool::MoveOn() {
    ++iObjectCount;
    if (iObjectCount >= static_cast<int>(g_Object.size())) iObjectCount = 0;
}

// Without zeroRotation the copy keeps the rotation it has; shots and chains reset it, so a reused
// copy does not start out turned by its last flight.
void ObjectPool::Place(GameObject* copy, Vector3 makePos, bool isLocal, bool zeroRotation) {
    if (copy == nullptr) return;
    if (isLocal) {
        copy->transform.localPosition = makePos;
        if (zeroRotation) copy->transform.localRotation = Math::kIdentity;
    } else {
        copy->transform.SetPosition(makePos);
        if (zeroRotation) copy->transform.SetRotation(Math::kIdentity);
    }
}

// Checked before the cursor is touched, so an unseen call leaves the ring as it was.
bool ObjectPool::Unseen() const {
    return cosmetic && !Application::presentationShown;
}

void ObjectPool::Restart(GameObject* copy) {
    if (copy != nullptr) copy->ShowAgain();
}

GameObject* ObjectPool::ObjectMake(Vector3 makePos, bool isLocal) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    Place(copy, makePos, isLocal, false);
    Restart(copy);
    MoveOn();
    return copy;
}

GameObject* ObjectPool::ObjectMake(Vector3 makePos, bool isLocal, MyDeckAI* _myDeckAI) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    Place(copy, makePos, isLocal, false);
    if (copy != nullptr) {
        if (auto* area = copy->GetComponent<SkillHitInfo>()) {
            // Must precede Restart: SkillHitInfo sizes the area in OnEnable from this unit's rune.
            // The trigger part holds its own pointer, so both are set, null included, lest a
            // reused copy keep the previous unit.
            area->_myDeckAI = _myDeckAI;
            if (area->_skillCollider != nullptr) area->_skillCollider->_myDeckAI = _myDeckAI;
        }
        Restart(copy);
    }
    MoveOn();
    return copy;
}

GameObject* ObjectPool::ObjectMake_Bullet(Vector3 makePos, bool isLocal, EnemyAI* _enemyAi,
                                          MyDeckAI* _myDeckAI) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    Place(copy, makePos, isLocal, true);
    if (copy != nullptr) {
        _arrow = copy->GetComponent<Arrow_Auto>();
        if (_arrow != nullptr) {
            _arrow->EnemyAiTarget = _enemyAi;
            _arrow->_myDeckAI = _myDeckAI;
        }
        Restart(copy);
    }
    MoveOn();
    return copy;
}

GameObject* ObjectPool::ObjectMake_BulletChain(Vector3 makePos, bool isLocal, Transform* _targetTransform,
                                               MyDeckAI* _myDeckAI) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    Place(copy, makePos, isLocal, true);
    if (copy != nullptr) {
        _currentBulletChain = copy->GetComponent<BulletChain>();
        // StartCoroutine runs the flight at once up to its first wait, so the unit has to be known
        // by then.
        if (_currentBulletChain != nullptr) _currentBulletChain->_myDeckAI = _myDeckAI;
        // Shown before its flight starts: a chain that finds nobody hides at once and must stay hidden.
        Restart(copy);
        // The pool runs the flight, so it goes on while the chain object is hidden or reused.
        if (_currentBulletChain != nullptr) StartCoroutine(_currentBulletChain->ChainMove(_targetTransform));
    }
    MoveOn();
    return copy;
}

GameObject* ObjectPool::ObjectMake_ItemValue(Vector3 makePos, bool, int, int _itemValue) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    pool_child* child = copy != nullptr ? copy->GetComponent<pool_child>() : nullptr;
    if (child != nullptr) {
        // For a makePos height of 2 the text rises from 1.5 to 5. The local flag and item index
        // are ignored.
        SetFlight(*child, makePos - kUp * 0.5f, makePos + kUp * 3.0f, 1.3f);
        if (child->lbl_Text != nullptr) child->lbl_Text->SetText("+" + std::to_string(_itemValue));
    }
    Restart(copy);
    if (child != nullptr) child->Replay();
    MoveOn();
    return copy;
}

GameObject* ObjectPool::ObjectMake_LABEL_TweenPos_Color(Vector3 tweenMakePos, const std::string& _text,
                                                        const std::string& _textColor) {
    if (Unseen()) return nullptr;
    GameObject* copy = Current();
    pool_child* child = copy != nullptr ? copy->GetComponent<pool_child>() : nullptr;
    if (child != nullptr) SetFlight(*child, tweenMakePos + kUp * 1.0f, tweenMakePos + kUp * 5.0f, 1.8f);
    // Stepping the cursor this early is harmless to the rest, which works on the copy and child
    // already fetched.
    MoveOn();
    if (child != nullptr) {
        if (child->lbl_Text != nullptr) child->lbl_Text->SetText(_text);
        lbl_UpLabel = child->lbl_Text;
        ApplyStyle(*child, StyleOf(_textColor));
    }
    Restart(copy);
    if (child != nullptr) child->Replay();
    return copy;
}

}  // namespace qm
