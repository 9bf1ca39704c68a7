/*
 * Turns a slot number into a template that builds a complete enemy. Make looks the slot up in a
 * fixed table of looks and wraps the matching row in a callable; running it calls Build, which
 * assembles body, health bar, hidden status effects and the linked info and AI components.
 */
#include "scenes/EnemyTemplates.h"

#include <string>

#include "battle/EnemyAI.h"
#include "battle/EnemyInfo.h"
#include "effects/EnemyLook.h"
#include "platform/Application.h"
#include "platform/Collider.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"

namespace qm::EnemyTemplates {

namespace {

struct Look {
    int slot;
    const char* name;
    const char* model;
    EnemyInfo::E_EnemyType type;
    float scale;
};

// Slots have gaps, so they are searched for, not used as an index. Only the first row is a normal
// enemy; the bosses grow from 1.35 to 1.8.
constexpr Look kLooks[] = {
    {1, "Enemy_Normal", "Enemy_Slime", EnemyInfo::NORMAL, 1.0f},
    {11, "Enemy_Boss01", "Enemy_Boss_Golem", EnemyInfo::BOSS, 1.35f},
    {21, "Enemy_Boss02", "Enemy_Boss_Orc", EnemyInfo::BOSS, 1.45f},
    {31, "Enemy_Boss03", "Enemy_Boss_Troll", EnemyInfo::BOSS, 1.55f},
    {41, "Enemy_Boss04", "Enemy_Boss_Demon", EnemyInfo::BOSS, 1.65f},
    {51, "Enemy_Boss05", "Enemy_Boss_Dragon", EnemyInfo::BOSS, 1.8f},
};

// A hidden effect object that the enemy shows during a status effect.
GameObject* MakeEffect(GameObject* parent, const char* name, const char* model, Vector3 at) {
    GameObject* effect = GameObject::Create(name, parent);
    effect->transform.localPosition = at;
    effect->AddComponent<MeshRenderer>()->model = model;
    effect->SetActive(false);
    return effect;
}

GameObject* Build(const Look& look) {
    GameObject* root = GameObject::Create(look.name);
    root->SetTag("Enemy");
    // Children scale too: the bar, 1.5 up, hangs at 2.7 on the boss of scale 1.8.
    root->transform.localScale = Vector3{look.scale, look.scale, look.scale};

    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->model = look.model;
    // Shots and skill areas meet the body, which stands about a unit tall on the ground.
    auto* body = root->AddComponent<SphereCollider>();
    body->center = Vector3{0.0f, 0.5f, 0.0f};
    body->radius = 0.5f;

    GameObject* bar = GameObject::Create("HPBar", root);
    bar->transform.localPosition = Vector3{0.0f, 1.5f, 0.0f};
    auto* hp = bar->AddComponent<Sprite>();
    hp->atlas = "Battle";
    hp->spriteName = "Enemy_HP_Bar";
    hp->SetDimensions(80, 10);

    auto* info = root->AddComponent<EnemyInfo>();
    auto* ai = root->AddComponent<EnemyAI>();
    info->e_enemyType = look.type;
    info->sprite_HP = hp;
    info->_enemyMeshRender = renderer;
    // Info and AI point at each other, so both must be added before either link is set.
    info->_enemyAI = ai;
    info->g_FrozenEffect = MakeEffect(root, "FrozenEffect", "Effect_Frozen", Vector3{0.0f, 0.0f, 0.0f});
    info->g_StunEffect = MakeEffect(root, "StunEffect", "Effect_Stun", Vector3{0.0f, 1.2f, 0.0f});
    ai->_enemyInfo = info;
    // Asked each time an enemy is built, not when its template is made.
    if (Application::presentationShown) root->AddComponent<EnemyLook>();  // only a viewer needs it
    return root;
}

}  // namespace

Template Make(int slot) {
    for (const Look& look : kLooks) {
        // Copies the row, so the template doesn't depend on the loop's reference.
        if (look.slot == slot) return [look]() { return Build(look); };
    }
    // An unlisted slot, such as 2, gives an empty template; the caller has to check for it.
    return Template{};
}

}  // namespace qm::EnemyTemplates
