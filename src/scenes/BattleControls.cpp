#include "scenes/BattleControls.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "battle/BattleHints.h"
#include "battle/BattleMeter.h"
#include "battle/BattlePause.h"
#include "battle/EnemyAI.h"
#include "battle/LaneWatch.h"
#include "battle/RuleCard.h"
#include "battle/UnitCard.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/LineRenderer.h"
#include "platform/PopupLayer.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "scenes/BattleLayout.h"
#include "scenes/ResultScreen.h"
#include "scenes/Widgets.h"
#include "services/OddsText.h"
#include "shell/ExtraTexts.h"

namespace qm {

namespace {

using W = Widgets;

constexpr const char* kAtlas = "Battle";
// Where the meter, pause and speed buttons stand, and the meter's window over them or beside them.
struct ControlsLayout {
    Vector2 meterButton, pauseButton, speedButton;
    Vector2 meterPanel;
};
// Co-operative: the top bar's right side, which a duel fills with the opponent's panel; the meter
// over the field's middle, where the lanes cross.
constexpr ControlsLayout kTeamControls{{142.0f, 580.0f}, {230.0f, 580.0f}, {318.0f, 580.0f}, {0.0f, 66.0f}};
// Duel: the strip between the two boards, which no lane and no cell reaches (the lanes end at its
// corners, about x 280); the meter over the opponent's board, clear of the buttons it is toggled by.
constexpr ControlsLayout kDuelControls{{-100.0f, 66.0f}, {0.0f, 66.0f}, {100.0f, 66.0f}, {0.0f, 318.0f}};
// A tapped unit's card is shown over the field's middle in either mode.
constexpr Vector2 kMeterAt{0.0f, 66.0f};
constexpr float kMeterColumnX = 135.0f;
constexpr Vector2 kSmallButton{80.0f, 80.0f};
// The pause box, the meter and a unit's card share this layer, the one opened last on top: under
// the quit question and the result, over everything on the board and the hints.
constexpr int kPauseDepth = kResultScreenDepth - 20;

// A small pressable plate with a short text on it.
Label* SmallButton(const std::string& name, GameObject* parent, Vector2 at, const std::string& text,
                   std::function<void()> onClick) {
    GameObject* button = W::Button(name, parent, at, static_cast<int>(kSmallButton.x),
                                   static_cast<int>(kSmallButton.y), 0, std::move(onClick));
    W::AddSprite(button, "btn_gray", static_cast<int>(kSmallButton.x), static_cast<int>(kSmallButton.y),
                 kAtlas);
    return W::Sized(W::Text("Label", button, {0.0f, 0.0f}, text), 28.0f, kSmallButton.x - 12.0f);
}

GameObject* BuildPausePanel(GameObject* ui, BattlePause* pause) {
    GameObject* panel = W::Backdrop("g_PausePanel", ui, kPauseDepth, kAtlas);
    // Its two short texts take two lines each, so neither is drawn below the smallest size.
    W::Picture("Window", panel, {0.0f, -10.0f}, "popup_bg", 600, 440, kAtlas);
    W::Sized(W::Text("lbl_Paused", panel, {0.0f, 140.0f}, ExtraTexts::Get(ExtraTexts::PAUSED)), 40.0f,
             380.0f);
    GameObject* resume = W::Button("btn_Resume", panel, {0.0f, -10.0f}, 220, 96, kPauseDepth + 1,
                                   [pause] { pause->SetPaused(false); });
    W::Picture("Face", resume, {0.0f, 0.0f}, "btn_ok", 220, 96, kAtlas);
    W::Sized(W::Text("Caption", resume, {0.0f, 0.0f}, ExtraTexts::Get(ExtraTexts::RESUME)), 30.0f, 196.0f);
    // The summon slots' chances, read from the table they draw from.
    W::Sized(W::Text("lbl_SummonOdds", panel, {0.0f, -100.0f}, OddsText::SummonOdds()), 22.0f, 540.0f);
    // With a keyboard, the keys do the same.
    W::Sized(W::Text("lbl_Keys", panel, {0.0f, -172.0f}, ExtraTexts::Get(ExtraTexts::KEYS_HELP)), 22.0f,
             540.0f);
    panel->AddComponent<PopupLayer>();
    panel->SetActive(false);
    return panel;
}

BattleMeter* BuildMeter(GameObject* ui, Vector2 at) {
    auto* meter = W::Panel("BattleMeter", ui)->AddComponent<BattleMeter>();
    GameObject* panel = W::Panel("g_MeterPanel", ui, at);
    W::Picture("Window", panel, {0.0f, 0.0f}, "popup_bg", 580, 400, kAtlas)->SetAlpha(0.85f);
    // The title in the window's header band; the two columns start under its divider.
    W::Sized(W::Text("lbl_Title", panel, {0.0f, 130.0f}, ExtraTexts::Get(ExtraTexts::METER_TITLE)), 32.0f,
             500.0f);
    meter->lbl_Me = W::Sized(W::Text("lbl_Me", panel, {-kMeterColumnX, -45.0f}), 24.0f, 260.0f);
    meter->lbl_AI = W::Sized(W::Text("lbl_AI", panel, {kMeterColumnX, -45.0f}), 24.0f, 260.0f);
    meter->g_MeterPanel = panel;
    // Opened over the pause box it must take the touches it covers too; a tap puts it away.
    W::AddTouchArea(panel, 580.0f, 400.0f, kPauseDepth);
    panel->AddComponent<Button>()->onClick.push_back([meter] { meter->Toggle(); });
    panel->AddComponent<PopupLayer>();
    panel->SetActive(false);
    return meter;
}

// A tapped unit's card, over the field's middle like the meter; a tap on it puts it away.
void BuildUnitCard(GameObject* ui) {
    constexpr Vector2 kCardSize{600.0f, 170.0f};
    auto* card = W::Panel("UnitCard", ui)->AddComponent<UnitCard>();
    GameObject* panel = W::Button("g_UnitCard", ui, kMeterAt, static_cast<int>(kCardSize.x),
                                  static_cast<int>(kCardSize.y), kPauseDepth, [card] { card->Hide(); });
    W::AddSprite(panel, "popup_bg", static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), kAtlas)
        ->SetAlpha(0.92f);
    card->lbl_Text = W::Sized(W::Text("lbl_Text", panel, {0.0f, -12.0f}), 26.0f, kCardSize.x - 40.0f);
    card->g_Card = panel;
    panel->AddComponent<PopupLayer>();
    panel->SetActive(false);
}

// The first battles' hints, in the strip between the player's board and the buttons they name,
// where no cell is touched and no lane ends: clear of the end ring at the left, off the middle.
void BuildHints(GameObject* ui) {
    constexpr Vector2 kHintAt{40.0f, -338.0f};
    constexpr Vector2 kHintSize{500.0f, 130.0f};
    auto* hints = W::Panel("BattleHints", ui)->AddComponent<BattleHints>();
    GameObject* banner =
        W::Button("g_Hint", ui, kHintAt, static_cast<int>(kHintSize.x), static_cast<int>(kHintSize.y),
                  kPauseDepth - 6, [hints] { hints->Close(); });
    W::AddSprite(banner, "toast_bg", static_cast<int>(kHintSize.x), static_cast<int>(kHintSize.y), kAtlas);
    hints->lbl_Hint = W::Sized(W::Text("lbl_Hint", banner, {0.0f, 0.0f}), 24.0f, kHintSize.x - 30.0f);
    hints->g_Hint = banner;
    banner->SetActive(false);
}

// The part of a road from halfway along it to its end.
std::vector<Vector3> SecondHalf(const std::vector<Vector3>& road) {
    float length = 0.0f;
    for (size_t i = 1; i < road.size(); ++i) length += Math::Distance(road[i - 1], road[i]);
    float left = length * 0.5f;
    for (size_t i = 1; i < road.size(); ++i) {
        const float leg = Math::Distance(road[i - 1], road[i]);
        if (leg < left) {
            left -= leg;
            continue;
        }
        std::vector<Vector3> half{road[i - 1] + (road[i] - road[i - 1]) * (leg > 0.0f ? left / leg : 0.0f)};
        half.insert(half.end(), road.begin() + static_cast<std::ptrdiff_t>(i), road.end());
        return half;
    }
    return road;
}

// The battle's one rule, over the middle of the field while the opening holds it, under the
// opening's pictures.
void BuildRuleCard(GameObject* ui, bool coOperative) {
    constexpr Vector2 kCardAt{0.0f, 330.0f};
    constexpr Vector2 kCardSize{560.0f, 130.0f};
    auto* rule = W::Panel("RuleCard", ui)->AddComponent<RuleCard>();
    rule->modeBit = coOperative ? 1 : 2;
    GameObject* card = W::Panel("g_RuleCard", ui, kCardAt);
    W::AddSprite(card, "toast_bg", static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), kAtlas);
    W::Sized(W::Text("lbl_Rule", card, {0.0f, 0.0f}, ExtraTexts::Get(ExtraTexts::RULE_ONE_THROUGH)), 30.0f,
             kCardSize.x - 40.0f);
    rule->g_Card = card;
}

}  // namespace

void BuildLaneRoads(EnemyManager* enemies) {
    constexpr float kRoadWidth = 0.9f;
    constexpr float kOwnedWidth = 0.5f;  ///< a lane's own colour down the road's middle
    constexpr Color kRoadColor{0.36f, 0.33f, 0.27f, 0.85f};
    auto* watch = GameObject::Create("LaneWatch")->AddComponent<LaneWatch>();
    watch->_enemyManager = enemies;
    const bool duel = enemies->_gameMode == EnemyManager::PVP;
    const Vector3 origin = BattleLayout::EnemyContainerPosition();
    std::array<std::vector<Vector3>, 2> roads;
    for (EnemyAI::ENEMY_USER lane : {EnemyAI::ME, EnemyAI::AI}) {
        for (Vector3 corner :
             EnemyAI::LaneCorners(duel, lane, BattleLayout::SpawnPoint(enemies->_gameMode, lane)))
            roads[lane].push_back(origin + corner);
    }
    // Drawn in the order made: both roads, then each lane's own colour, then the ends over all.
    for (EnemyAI::ENEMY_USER lane : {EnemyAI::ME, EnemyAI::AI}) {
        auto* road = GameObject::Create(lane == EnemyAI::ME ? "Road_ME_Ground" : "Road_AI_Ground")
                         ->AddComponent<LineRenderer>();
        road->points = roads[lane];
        road->width = kRoadWidth;
        road->color = kRoadColor;
    }
    // The co-operative lanes share one road, walked both ways: each lane owns the half that leads to
    // its end. A duel's lanes are roads of their own.
    for (EnemyAI::ENEMY_USER lane : {EnemyAI::ME, EnemyAI::AI}) {
        auto* owned = GameObject::Create(lane == EnemyAI::ME ? "Road_ME_Owned" : "Road_AI_Owned")
                          ->AddComponent<LineRenderer>();
        owned->points = duel ? roads[lane] : SecondHalf(roads[lane]);
        owned->width = kOwnedWidth;
        owned->color = LaneWatch::OwnerColor(lane);
    }
    for (EnemyAI::ENEMY_USER lane : {EnemyAI::ME, EnemyAI::AI}) {
        auto* end =
            GameObject::Create(lane == EnemyAI::ME ? "Road_ME" : "Road_AI")->AddComponent<LineRenderer>();
        end->points = {roads[lane].back()};
        end->width = kRoadWidth;
        end->color = Color{0.0f, 0.0f, 0.0f, 0.0f};  // only its end mark shows
        end->endMark = true;
        end->endColor = LaneWatch::OwnerColor(lane);
        end->endText = ExtraTexts::Get(lane == EnemyAI::ME ? ExtraTexts::END_MINE
                                       : duel              ? ExtraTexts::END_OPPONENT
                                                           : ExtraTexts::END_PARTNER);
        watch->_roads[lane] = end;
    }
}

void BuildBattleControls(GameObject* uiRoot, bool coOperative) {
    const ControlsLayout& layout = coOperative ? kTeamControls : kDuelControls;
    GameObject* root = W::Panel("BattlePause", uiRoot);
    auto* pause = root->AddComponent<BattlePause>();
    pause->g_PausePanel = BuildPausePanel(uiRoot, pause);
    BattleMeter* meter = BuildMeter(uiRoot, layout.meterPanel);
    BuildUnitCard(uiRoot);
    if (coOperative) BuildHints(uiRoot);
    BuildRuleCard(uiRoot, coOperative);
    SmallButton("btn_Meter", root, layout.meterButton, ExtraTexts::Get(ExtraTexts::METER_BUTTON),
                [meter] { meter->Toggle(); });
    SmallButton("btn_Pause", root, layout.pauseButton, "II", [pause] { pause->TogglePause(); });
    pause->lbl_Speed =
        SmallButton("btn_Speed", root, layout.speedButton, "x1", [pause] { pause->NextSpeed(); });
}

}  // namespace qm
