#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class Arrow_Auto;
class BulletChain;
class EnemyAI;
class Transform;
class GameObject;
class Label;
class MyDeckAI;

// A fixed ring of ready-made copies handed out in turn; when more are wanted at once than it
// holds, the oldest copy is taken back and restarted at its new place.
class ObjectPool : public Behaviour {
public:
    std::vector<GameObject*> g_Object;  ///< the ring; its length is the pool's size
    int iObjectCount = 0;               ///< the copy handed out next
    Label* lbl_UpLabel = nullptr;       ///< the label last written by the damage-number hand-out
    BulletChain* _currentBulletChain = nullptr;
    Arrow_Auto* _arrow = nullptr;
    // What it hands out only a viewer sees (the scene says so where it builds the pool): a battle
    // nobody watches hands out nothing from it.
    bool cosmetic = false;

    // An effect that only needs to appear at a place; restarts whatever it plays on showing.
    GameObject* ObjectMake(Vector3 makePos, bool isLocal);
    // A skill area (or other effect) that hurts for the unit that caused it.
    GameObject* ObjectMake(Vector3 makePos, bool isLocal, MyDeckAI* _myDeckAI);
    // A shot flying at an enemy for a unit.
    GameObject* ObjectMake_Bullet(Vector3 makePos, bool isLocal, EnemyAI* _enemyAi, MyDeckAI* _myDeckAI);
    // A lightning chain starting from the enemy at _targetTransform.
    GameObject* ObjectMake_BulletChain(Vector3 makePos, bool isLocal, Transform* _targetTransform,
                                       MyDeckAI* _myDeckAI);
    // The floating gold amount: "+" and the value, rising from 0.5 below to 3 above in 1.3 s.
    GameObject* ObjectMake_ItemValue(Vector3 makePos, bool isLocal, int _itemIndex, int _itemValue);
    // The floating damage number, rising from 1 to 5 above the point in 1.8 s, in a named style.
    GameObject* ObjectMake_LABEL_TweenPos_Color(Vector3 tweenMakePos, const std::string& _text,
                                                const std::string& _textColor);

private:
    bool Unseen() const;
    GameObject* Current() const;  ///< the copy at the cursor; null for an empty ring or entry
    void MoveOn();
    static void Place(GameObject* copy, Vector3 makePos, bool isLocal, bool zeroRotation);
    // Hides and shows the copy so that whatever it plays on showing starts afresh.
    static void Restart(GameObject* copy);
};

}  // namespace qm
