/*
 * Turns a deck index into a template that builds the matching unit. Make checks the index and
 * splits it into type, element and grade, and the template it returns calls Build on each run, so
 * every unit gets its own objects. Build joins the unit's parts to its MyDeckAI, which drives them
 * from there.
 */
#include "scenes/UnitTemplates.h"

#include <string>

#include "battle/DeckInfo.h"
#include "battle/MyDeckAI.h"
#include "battle/UnitCard.h"
#include "effects/AutoHide.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"

namespace qm::UnitTemplates {

namespace {

// Indexed by the DECK_ELEMENTAL value, so the order must match that enum. The names become part of
// model names.
constexpr const char* kElementNames[4] = {"ice", "poison", "fire", "light"};

// The finger picks a unit up anywhere on its body; the cell under it stays reachable below.
constexpr Vector3 kTouchAreaSize{1.2f, 2.0f, 1.2f};
constexpr Vector3 kTouchAreaCenter{0.0f, 1.0f, 0.0f};
constexpr Vector3 kManaBarPosition{0.0f, 2.3f, 0.0f};
constexpr int kManaBarWidth = 80;
constexpr int kManaBarHeight = 10;

GameObject* Build(int deckIndex, MyDeckAI::DECK_TYPE type, MyDeckAI::DECK_ELEMENTAL element, int grade) {
    std::string kind =
        std::string(type == MyDeckAI::ARCHER ? "archer" : "wizard") + "_" + kElementNames[element];
    GameObject* root = GameObject::Create("Unit_" + std::to_string(deckIndex));

    auto* info = root->AddComponent<DeckInfo>();
    info->DeckIndex = deckIndex;
    auto* unit = root->AddComponent<MyDeckAI>();
    unit->_deckType = type;
    unit->_deckElemental = element;
    unit->_deckUser = MyDeckAI::ME;
    unit->_deckInfo = info;
    // The info and the unit point at each other, so both links must be set.
    info->_myDeckAI = unit;

    auto* animator = root->AddComponent<Animator>();
    animator->defaultState = "Idle";
    unit->_animPlayer = animator;
    root->AddComponent<MeshRenderer>()->model = kind + "_" + std::to_string(grade);
    auto* touchArea = root->AddComponent<BoxCollider>();
    touchArea->size = kTouchAreaSize;
    touchArea->center = kTouchAreaCenter;

    GameObject* manaBar = GameObject::Create("MP", root);
    manaBar->transform.localPosition = kManaBarPosition;
    auto* bar = manaBar->AddComponent<Sprite>();
    bar->atlas = "Battle";
    bar->spriteName = "unit_mp_bar";
    bar->SetDimensions(kManaBarWidth, kManaBarHeight);
    // The bar starts empty and is filled through sprite_MP.
    bar->SetFillAmount(0.0f);
    unit->sprite_MP = bar;

    GameObject* upgradeEffect = GameObject::Create("ElementalUpgradeEffect", root);
    upgradeEffect->AddComponent<MeshRenderer>()->model =
        std::string("fx_elemental_upgrade_") + kElementNames[element];
    // A burst each upgrade replays, not a lasting mark: left shown, the next upgrade would show nothing.
    upgradeEffect->AddComponent<AutoHide>()->fDelay = 1.0f;
    upgradeEffect->SetActive(false);
    unit->g_ElementalUpgradeEffect = upgradeEffect;
    root->AddComponent<UnitTap>();  // last, beside the unit's own parts
    return root;
}

}  // namespace

Template Make(int deckIndex) {
    // The tens digit holds type and element, the units digit the grade. For 73, kind 7 is a
    // wizard, 7 - 6 = 1 is poison and the grade is 3, giving the model wizard_poison_3. Kind 5 is
    // unused, and an index that does not fit yields an empty template, which must not be called.
    int kind = deckIndex / 10;
    int grade = deckIndex % 10;
    bool validKind = (kind >= 1 && kind <= 4) || (kind >= 6 && kind <= 9);
    if (deckIndex < 11 || deckIndex > 94 || !validKind || grade < 1 || grade > 4) return {};
    auto type = kind < 5 ? MyDeckAI::ARCHER : MyDeckAI::WIZARD;
    auto element = static_cast<MyDeckAI::DECK_ELEMENTAL>(kind < 5 ? kind - 1 : kind - 6);
    return [deckIndex, type, element, grade] { return Build(deckIndex, type, element, grade); };
}

}  // namespace qm::UnitTemplates
