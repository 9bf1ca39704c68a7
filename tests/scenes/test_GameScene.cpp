#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/AIDeckManager.h"
#include "battle/BattleHints.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "effects/ObjectPool.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/ParticleRenderer.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/UIRoot.h"
#include "progression/CommonInfo.h"
#include "progression/RankIcon.h"
#include "progression/UIGameResult.h"
#include "scenes/BattleLayout.h"
#include "shell/BGM_Sound.h"
#include "shell/UIManager.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// One battle scene to run the suite against. The name serves both to load the scene and to label
// the test.
struct SceneCase {
    const char* name;
    EnemyManager::GAME_MODE mode;
    size_t enemiesAt5s;  ///< co-operative waves send one down each lane 1.5 s after the go; the duel waits
};

// A rectangle of the UI (origin at the screen's centre, y up).
struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10
    // to 20 are apart.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Inside(const Box& o) const {
        // Each edge may stick out by half a unit: against a right edge of 100, 100.4 still counts
        // as inside and 100.6 does not.
        constexpr float kSlack = 0.5f;
        return left >= o.left - kSlack && right <= o.right + kSlack && bottom >= o.bottom - kSlack &&
               top <= o.top + kSlack;
    }
};

// GoogleTest needs this operator to show a Box in the failure messages.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

Box Around(Vector2 centre, float width, float height) {
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, centre.x + width * 0.5f,
            centre.y + height * 0.5f};
}

// World x and y are used directly as UI units and the depth is dropped, so this suits objects of
// the UI, not those on the field. Field points go through the camera and UIRoot::ScreenToUI
// instead.
Vector2 UiPoint(const GameObject* object) {
    Vector3 at = object->transform.position();
    return {at.x, at.y};
}

// The collider's offset and size are in its own units and are scaled here: a width of 100 at scale
// 0.5 covers 50 units. Taking the scale's absolute value keeps left below right when an axis is
// negative.
Box TouchBox(const BoxCollider& area) {
    Vector3 scale = glm::abs(area.transform().lossyScale());
    Vector2 at = UiPoint(area.gameObject);
    return Around({at.x + area.center.x * scale.x, at.y + area.center.y * scale.y}, area.size.x * scale.x,
                  area.size.y * scale.y);
}

// How wide a label's text is reckoned, generously, since the game has no font to measure with:
// about half its height for a Latin letter or digit, its whole height for any other character.
// The widest line's, as the front-end shrinks a text to its widest line.
float TextWidth(const Label& label) {
    float ems = 0.0f;
    float widest = 0.0f;
    for (unsigned char c : label.PlainText()) {
        if (c == '\n')
            ems = 0.0f;
        else if (c < 0x80)
            ems += 0.55f;
        else if ((c & 0xC0) != 0x80)
            ems += 1.0f;  // the first byte of a wider character
        widest = std::max(widest, ems);
    }
    return widest * 30.0f * label.transform().lossyScale().y;
}

// The room a label's text may take: its text is 30 units high times its scale; a label with a
// width limit may fill all of it (a longer text is drawn smaller), any other as wide as its text.
Box TextBox(const Label& label) {
    const float scale = label.transform().lossyScale().y;
    // A maxWidth of zero or less means no limit, and the box then follows the text itself.
    const float width = label.maxWidth > 0 ? static_cast<float>(label.maxWidth) * scale : TextWidth(label);
    return Around(UiPoint(label.gameObject), width, 30.0f * scale);
}

// How high its text is drawn once shrunk into its room.
float TextHeight(const Label& label) {
    const float scale = label.transform().lossyScale().y;
    const float room = static_cast<float>(label.maxWidth) * scale;
    const float width = TextWidth(label);
    // Text wider than its room shrinks in proportion: 200 units of text in a room of 150 is drawn
    // at 0.75 of its height, 22.5 units at scale 1. Text that fits, or has no limit, keeps the
    // full 30.
    return 30.0f * scale * (label.maxWidth > 0 && width > room ? room / width : 1.0f);
}

// What a shown object draws, if anything: a sprite, a label's text, or a whole rank icon (which
// the front-end draws 2.2 units on a side times its scale).
std::optional<Box> DrawnBox(const GameObject* object) {
    // A label settles the answer by itself: with empty text the object draws nothing, and its
    // other components are not looked at.
    if (const auto* label = object->GetComponent<Label>())
        return label->PlainText().empty() ? std::nullopt : std::optional<Box>(TextBox(*label));
    float scale = object->transform.lossyScale().y;
    if (const auto* sprite = object->GetComponent<Sprite>())
        return Around(UiPoint(object), static_cast<float>(sprite->width) * scale,
                      static_cast<float>(sprite->height) * scale);
    if (object->GetComponent<RankIcon>() != nullptr)
        return Around(UiPoint(object), 2.2f * scale, 2.2f * scale);
    return std::nullopt;
}

// An object counts as under itself, since the walk starts at the object and not at its parent.
// Callers that want only the contents exclude the object themselves.
bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* p = object; p != nullptr; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// The shown UI objects under root, without those of a rank icon's inner parts.
std::vector<GameObject*> ShownUnder(const GameObject* root) {
    std::vector<GameObject*> out;
    for (GameObject* object : Engine::Objects()) {
        // An object is left out if any of its ancestors is inactive, so a hidden window yields an
        // empty list. Callers must activate a window before asking what it shows.
        if (object->layer != Layer::UI || !object->activeInHierarchy() || !IsUnder(object, root)) continue;
        // Particle objects carry no box of their own here; a rank icon is measured as one square
        // in DrawnBox.
        if (object->GetComponent<ParticleRenderer>() != nullptr) continue;
        out.push_back(object);
    }
    return out;
}

// GoogleTest finds this function by the argument's type and prints the scene's name for the
// parameter instead of its raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives each test a freshly loaded battle of the parameter's mode, reached through its
// GameManager. The scene is left where LoadBattle leaves it, so a test steps the opening as far as
// it needs.
class GameSceneTest : public test::BattleSceneFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    GameManager* game = nullptr;

    void SetUp() override {
        BattleSceneFixture::SetUp();
        game = LoadBattle(GetParam().name);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // use game without checking it.
        ASSERT_NE(game, nullptr);
    }

    // The opening starts on the scene's first frame; this steps to the frame `seconds` after it.
    static void StepTo(float seconds) {
        // Frames run at 45 a second and the opening begins on frame 1, so 1.0 s is frame 46 and
        // 2.8 s is frame 127. Rounding matters because a product such as 2.4 * 45 may fall just
        // short of a whole number. The time counts from the opening, not from the previous call,
        // so calls within a test must go forward in time.
        int frame = 1 + static_cast<int>(std::lround(seconds * 45.0f));
        Engine::Steps(frame - Time::frameCount);
    }

    GameObject* TouchBlock() const { return game->_uiManager->Panel_TouchBlock; }
    bool ComputerRunning() const { return game->_aiDeckManager->Cou_AIDeckPatten.running(); }
};

TEST_P(GameSceneTest, HoldsOneOfEachManagerWiredForItsMode) {
    EXPECT_EQ(game->_enemyManager->_gameMode, GetParam().mode);
    EXPECT_EQ(game->_enemyManager->_gameManager, game);
    EXPECT_NE(DeckManager::_incetance, nullptr);
    EXPECT_NE(DeckManager::_incetance->t_DeckContainer, nullptr);
    EXPECT_EQ(UIManager::_incetance, game->_uiManager);
    EXPECT_EQ(game->_uiManager->_uiGameResult->_gameManager, game);
    // Both windows and the touch block must start hidden: the result and the quit question lie
    // over the board, and the block is raised only by the opening.
    EXPECT_FALSE(game->_uiManager->_uiGameResult->gameObject->activeSelf());
    EXPECT_FALSE(game->_uiManager->g_GameExitPopup->activeSelf());
    EXPECT_FALSE(TouchBlock()->activeSelf());
    EXPECT_EQ(game->StageCount, 0);

    for (const auto* side : {&game->_deckPositions, &game->_AI_DeckPositions}) {
        ASSERT_EQ(side->size(), 15u);
        for (size_t i = 0; i < side->size(); ++i) {
            DeckPosition* cell = (*side)[i];
            // Cell numbers start at 1 while the vector starts at 0. A DeckIndex of 0 means that no
            // unit stands on the cell; the summon test below relies on that.
            EXPECT_EQ(cell->DeckPositionNumber, static_cast<int>(i) + 1);
            EXPECT_EQ(cell->DeckIndex, 0);
            EXPECT_EQ(cell->gameObject->tag(), "Floor");
            EXPECT_NE(cell->gameObject->GetComponent<BoxCollider>(), nullptr);
        }
    }

    for (ObjectPool* pool :
         {game->_poolBullet_Arrow, game->_poolBullet_ArcherLightChain01, game->_poolBullet_WizardIce01,
          game->_poolBullet_ArrowHit, game->_poolDeadEffect_AI, game->_poolMergeEffect03,
          game->_poolImageText, game->_poolDamageText}) {
        ASSERT_NE(pool, nullptr);
        // Without this check an empty pool would pass the loop below with nothing looked at.
        EXPECT_FALSE(pool->g_Object.empty());
        for (GameObject* copy : pool->g_Object) EXPECT_FALSE(copy->activeSelf()) << "copies wait hidden";
    }
}

TEST_P(GameSceneTest, OpeningBlocksTouchesFor2_8sThenStartsTheComputerSide) {
    EXPECT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(CommonInfo::_incetance->lbl_myGold->text, "10");

    Engine::Step();
    AudioSource* music = BGM_Sound::Instance()->_audioSource;
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "bgm_gameplay");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(TouchBlock()->activeSelf()) << "blocked from the first frame";
    EXPECT_EQ(game->StageCount, 1);
    EXPECT_FALSE(GameManager::m_bGamePlay);
    EXPECT_EQ(AIDeckManager::AI_GameGold, 10) << "the computer side starts with the same gold";

    // Each moment of the opening is checked one frame early and then on its own frame, which pins
    // it exactly: the start of play falls on frame 46, so nothing may show on frame 45.
    StepTo(1.0f - 1.0f / 45.0f);
    EXPECT_FALSE(GameManager::m_bGamePlay);
    EXPECT_FALSE(game->g_GameReadyImage->activeSelf());
    StepTo(1.0f);
    EXPECT_TRUE(GameManager::m_bGamePlay);
    EXPECT_TRUE(game->g_GameReadyImage->activeSelf());
    EXPECT_EQ(game->lbl_StageText->text, "STAGE 01");

    // Here the pair is frames 108 and 109, since 2.4 * 45 is 108 and the opening starts on frame
    // 1.
    StepTo(2.4f - 1.0f / 45.0f);
    EXPECT_FALSE(game->g_GameGoImage->activeSelf());
    EXPECT_FALSE(game->g_GameReadyImage->activeSelf()) << "the ready picture has gone by itself";
    StepTo(2.4f);
    EXPECT_TRUE(game->g_GameGoImage->activeSelf());

    // The release of touches and the start of the computer side fall on the same frame, 127. On
    // frame 126 neither may have happened, although play has been on since 1.0 s.
    StepTo(2.8f - 1.0f / 45.0f);
    EXPECT_TRUE(TouchBlock()->activeSelf());
    EXPECT_FALSE(ComputerRunning());
    StepTo(2.8f);
    EXPECT_FALSE(TouchBlock()->activeSelf());
    EXPECT_TRUE(ComputerRunning());
    EXPECT_TRUE(GameManager::m_bGamePlay);

    StepTo(4.0f);
    EXPECT_FALSE(game->g_GameGoImage->activeSelf()) << "the go picture has gone by itself";
    EXPECT_EQ(game->StageCount, 1);

    // Late enough for the first co-operative wave to have come out, one enemy for each lane, while
    // the duel's list must still be empty.
    StepTo(5.0f);
    EXPECT_EQ(game->_enemyManager->lst_EnemyAI.size(), GetParam().enemiesAt5s);
}

// Colour alone must not tell the element upgrades apart: each carries its element's own mark.
TEST_P(GameSceneTest, EachElementUpgradeCarriesItsElementsMark) {
    UIDeckManager* board = UIDeckManager::_incetance;
    ASSERT_NE(board, nullptr);
    for (int element = 0; element < 4; ++element) {
        // The button is reached as the parent of its level label, so the label has to stay a
        // direct child of the button.
        GameObject* button = board->lbl_Elemental_Lv[static_cast<size_t>(element)]->gameObject->parent();
        GameObject* icon = button->FindChild("ElementIcon");
        ASSERT_NE(icon, nullptr) << element;
        ASSERT_NE(icon->GetComponent<Sprite>(), nullptr) << element;
        // Elements count from 0 and sprite names from 1: element 0 must show "elements01" and
        // element 3 "elements04".
        EXPECT_EQ(icon->GetComponent<Sprite>()->spriteName, "elements0" + std::to_string(element + 1));
        EXPECT_TRUE(icon->activeInHierarchy()) << element;
    }
}

TEST_P(GameSceneTest, OnlyTheDuelsResultShowsTheRankGauge) {
    GameObject* rank = game->_uiManager->_uiGameResult->gameObject->FindChild("Rank");
    ASSERT_NE(rank, nullptr);
    // The result window is still hidden here, so the gauge's own flag is read; activeInHierarchy
    // would be false in both modes.
    EXPECT_EQ(rank->activeSelf(), GetParam().mode == EnemyManager::PVP);
}

TEST_P(GameSceneTest, BackKeyShowsThenHidesTheQuitPopup) {
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    Engine::Step();
    Input::BackKey();
    Engine::Step();
    EXPECT_TRUE(popup->activeSelf());
    // These frames pass without a new key press. A popup that followed the key's held state or
    // toggled on every frame would not stay open through them.
    Engine::Steps(3);
    EXPECT_TRUE(popup->activeSelf()) << "only a key going down toggles it";
    Input::BackKey();
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_P(GameSceneTest, EveryBoardCellIsOnScreenAndUncovered) {
    for (const auto* side : {&game->_deckPositions, &game->_AI_DeckPositions}) {
        for (DeckPosition* cell : *side) {
            // The cell's own position is projected to the screen and touched there. The touch must
            // come back with that cell's collider, so a UI element or another cell lying over the
            // point fails the test.
            std::optional<Vector2> point = Input::ScreenPointOf(cell->gameObject);
            ASSERT_TRUE(point.has_value()) << cell->gameObject->name;
            EXPECT_EQ(Input::HitTest(*point), cell->gameObject->GetComponent<BoxCollider>())
                << cell->gameObject->name << " at " << point->x << ", " << point->y;
        }
    }
}

TEST_P(GameSceneTest, ASummonTapCountsOnlyOnceTheOpeningHasLetGo) {
    GameObject* slot = UIDeckManager::_incetance->_uiDeckInfo[0]->gameObject;
    // Play has already begun at 1.0 s, while touches stay blocked until 2.8 s. Tapping in between
    // therefore tests the touch block and not the m_bGamePlay flag.
    StepTo(1.0f);
    Input::ClickObject(slot);
    // Both taps get the same two frames to take effect, so the first one's lack of effect is not
    // merely a delay.
    Engine::Steps(2);
    EXPECT_EQ(game->_deckPositions[0]->DeckIndex, 0) << "the touch block swallows the tap";
    EXPECT_EQ(GameManager::GameGold, 10);

    StepTo(2.8f);
    Input::ClickObject(slot);
    Engine::Steps(2);
    EXPECT_NE(game->_deckPositions[0]->DeckIndex, 0) << "the unit stands on the first cell";
    // The first summon costs 1 of the 10 gold. The earlier check for 10 shows that the swallowed
    // tap cost nothing.
    EXPECT_EQ(GameManager::GameGold, 9);
}

TEST_P(GameSceneTest, QuitPopupConfirmsOrCancels) {
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    StepTo(2.8f);
    // The popup is opened directly, which keeps this test to its two buttons; the back key has a
    // test of its own.
    popup->SetActive(true);
    Input::ClickObject(popup->FindChild("btn_Cancel"));
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Application::quitRequested);

    popup->SetActive(true);
    Input::ClickObject(popup->FindChild("btn_GameExit"));
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(Application::quitRequested);
    // The flag is static and outlives the scene, so it is cleared for the tests that follow.
    Application::quitRequested = false;
}

// The longest texts a battle can put on its labels, so that the rules below hold for all of them.
const std::map<std::string, std::string> kLongestTexts = {{"lbl_StageText", "STAGE 100"},
                                                          {"lbl_myGold", "9,999"},
                                                          {"lbl_NickName", "Player#2402667"},
                                                          {"lbl_Level", "Lv. 99"},
                                                          {"lbl_Elemental_Lv", "Lv. 20"},
                                                          {"lbl_Elemental_Price", "136"},
                                                          {"lbl_DeckMakePrice", "190"},
                                                          {"lbl_GetGold", "x 42"},
                                                          {"lbl_GetGoldUpgradePrice", "202"},
                                                          {"lbl_StageCount", "STAGE 100"},
                                                          {"lbl_GetExp", "+1001"},
                                                          {"lbl_myLevel", "Lv.60"},
                                                          {"lbl_GetRankPoint", "[FFDD00]+25p"},
                                                          {"lbl_RankGaugeValue", "4400/4400"}};

// Labels are matched by their object's name, so a renamed label quietly keeps its usual text and
// escapes the check. Call this after the last engine step and before measuring, since a later step
// could let the game write its own texts again.
void ShowLongestTexts() {
    for (GameObject* object : Engine::Objects()) {
        auto* label = object->GetComponent<Label>();
        auto longest = kLongestTexts.find(object->name);
        if (label != nullptr && longest != kLongestTexts.end()) label->SetText(longest->second);
    }
}

// Each screen a player meets in a battle: the board, the quit question over it, the result.
TEST_P(GameSceneTest, EveryScreenKeepsItsButtonsApartAndItsTextsInsideThem) {
    StepTo(4.0f);  // the opening's pictures have gone
    GameObject* ui = GameObject::Find("UI Root");
    ASSERT_NE(ui, nullptr);
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    UIGameResult* result = game->_uiManager->_uiGameResult;
    ShowLongestTexts();

    // One screen to measure: root is where the search starts, and shown is the window to activate
    // for it. A null shown marks the board, which is visible already.
    struct Screen {
        const char* name;
        GameObject* root;
        GameObject* shown;  ///< a window shown over the board, or none
    };
    for (const Screen& screen : {Screen{"board", ui, nullptr}, Screen{"quit question", popup, popup},
                                 Screen{"result", result->gameObject, result->gameObject}}) {
        SCOPED_TRACE(screen.name);
        // The window has to be active before ShownUnder runs, which passes over anything hidden.
        if (screen.shown != nullptr) screen.shown->SetActive(true);
        std::vector<GameObject*> shown = ShownUnder(screen.root);
        std::vector<const BoxCollider*> buttons;
        for (GameObject* object : shown) {
            const auto* area = object->GetComponent<BoxCollider>();
            if (area == nullptr || !area->enabled) continue;
            Box box = TouchBox(*area);
            // A collider as large as the whole screen only catches touches behind a window.
            // Counted as a button, it would overlap every real one.
            if (box.width() >= UIRoot::kWidth && box.height() >= UIRoot::kHeight) continue;  // a backdrop
            // The board is searched from the UI root, so the parts of the two windows are set
            // aside here and judged in their own turns.
            if (screen.shown == nullptr && (IsUnder(object, popup) || IsUnder(object, result->gameObject)))
                continue;
            buttons.push_back(area);
        }
        // With no buttons found, the loops below would check nothing and the screen would pass.
        ASSERT_FALSE(buttons.empty());
        // Even the longest texts stay readable.
        for (GameObject* object : shown) {
            const auto* label = object->GetComponent<Label>();
            if (label == nullptr || label->PlainText().empty()) continue;
            if (screen.shown == nullptr && (IsUnder(object, popup) || IsUnder(object, result->gameObject)))
                continue;
            // A label at scale 1 starts 30 units high, so it may shrink to 22/30 of that: its text
            // may be up to about 1.36 times as wide as its room.
            EXPECT_GE(TextHeight(*label), 22.0f) << object->name << " \"" << label->PlainText() << "\"";
        }
        const Box wholeScreen = Around({0.0f, 0.0f}, UIRoot::kWidth, UIRoot::kHeight);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const GameObject* button = buttons[i]->gameObject;
            Box box = TouchBox(*buttons[i]);
            EXPECT_GE(box.width(), 80.0f) << button->name;
            EXPECT_GE(box.height(), 80.0f) << button->name;
            EXPECT_TRUE(box.Inside(wholeScreen)) << button->name << " " << box;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(box.Overlaps(TouchBox(*buttons[j])))
                    << button->name << " and " << buttons[j]->gameObject->name;
            // What a button shows lies inside it, each part clear of the others.
            std::vector<std::pair<const GameObject*, Box>> parts;
            for (GameObject* object : shown) {
                // The button's own face is left out, because its contents are meant to lie on top
                // of it and would otherwise count as overlapping.
                if (object == button || !IsUnder(object, button)) continue;
                if (auto drawn = DrawnBox(object)) parts.emplace_back(object, *drawn);
            }
            for (size_t a = 0; a < parts.size(); ++a) {
                EXPECT_TRUE(parts[a].second.Inside(box))
                    << parts[a].first->name << " " << parts[a].second << " in " << button->name << " " << box;
                for (size_t b = 0; b < a; ++b)
                    EXPECT_FALSE(parts[a].second.Overlaps(parts[b].second))
                        << parts[a].first->name << " and " << parts[b].first->name << " in " << button->name;
            }
        }
        // Hidden again so that the next window is measured without this one active.
        if (screen.shown != nullptr) screen.shown->SetActive(false);
    }
}

// The board screen draws nothing over the field where units stand and enemies walk, and nothing on
// it covers anything else but a button's own face its contents.
TEST_P(GameSceneTest, TheBoardScreenLeavesTheFieldFreeAndNothingOnItOverlaps) {
    PlayerPrefs::SetInt(BattleHints::kKey, 7);  // a new player's hints lie over the road on purpose
    StepTo(4.0f);
    ShowLongestTexts();
    // The field: every cell, and both lanes from their spawn points through their corners to their
    // ends, widened by an enemy's reach with the bar over its head. The duel's boards leave a strip
    // between them that neither lane crosses.
    constexpr float kEnemyReach = 0.6f;
    constexpr float kCellHalf = 0.9f;
    const EnemyManager::GAME_MODE mode = GetParam().mode;
    // Returns the UI rectangle round the stretch from a to b, widened on the ground by widen. Both
    // ends get four corners, and all eight points are projected through the camera. The box starts
    // inside out at 1e9 and -1e9, so the first point sets all four edges. A slanting stretch takes
    // its whole bounding rectangle, which is stricter than the strip itself.
    auto boxOf = [](Vector3 a, Vector3 b, float widen) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vector3 end : {a, b}) {
            for (float dx : {-widen, widen}) {
                for (float dz : {-widen, widen}) {
                    Vector3 at = Camera::main->WorldToScreenPoint(end + Vector3{dx, 0.0f, dz});
                    Vector2 ui = UIRoot::ScreenToUI({at.x, at.y});
                    box = {std::min(box.left, ui.x), std::min(box.bottom, ui.y), std::max(box.right, ui.x),
                           std::max(box.top, ui.y)};
                }
            }
        }
        return box;
    };
    std::vector<Box> fieldParts;
    std::vector<Vector3> cells = BattleLayout::DeckCells(mode, MyDeckAI::ME);
    for (Vector3 cell : BattleLayout::DeckCells(mode, MyDeckAI::AI)) cells.push_back(cell);
    // Passing the cell as both ends gives a square round it: 0.9 + 0.6 is 1.5 to each side, so 3
    // units across.
    for (Vector3 cell : cells) fieldParts.push_back(boxOf(cell, cell, kCellHalf + kEnemyReach));
    const Vector3 origin = BattleLayout::EnemyContainerPosition();
    for (EnemyAI::ENEMY_USER lane : {EnemyAI::ME, EnemyAI::AI}) {
        const Vector3 spawn = BattleLayout::SpawnPoint(mode, lane);
        std::vector<Vector3> road{spawn};
        for (Vector3 corner : EnemyAI::LaneCorners(mode == EnemyManager::PVP, lane, spawn))
            road.push_back(corner);
        // The spawn point and the corners are relative to the enemy container, so its position is
        // added before projecting. Starting at 1 joins each point to the one before it; a spawn
        // point with three corners gives three stretches.
        for (size_t i = 1; i < road.size(); ++i)
            fieldParts.push_back(boxOf(origin + road[i - 1], origin + road[i], kEnemyReach));
    }
    std::vector<std::pair<const GameObject*, Box>> drawn;
    for (GameObject* object : ShownUnder(GameObject::Find("UI Root")))
        if (auto box = DrawnBox(object)) drawn.emplace_back(object, *box);
    // Guards against a search that finds little or nothing, since the loops below would then pass
    // without testing the layout.
    ASSERT_GT(drawn.size(), 20u);
    // True when part lies somewhere beneath face and face has a touch area, as with a button and
    // the pictures on it.
    auto faceOf = [](const GameObject* face, const GameObject* part) {
        return face->GetComponent<BoxCollider>() != nullptr && part != face && IsUnder(part, face);
    };
    for (size_t a = 0; a < drawn.size(); ++a) {
        const auto& [object, box] = drawn[a];
        for (const Box& field : fieldParts)
            EXPECT_FALSE(box.Overlaps(field)) << object->name << " " << box << " over the field at " << field;
        for (size_t b = 0; b < a; ++b) {
            const auto& [other, otherBox] = drawn[b];
            // Either object may be the button, depending on their order in the list, so the
            // question is asked both ways. Two contents of the same button are not excused and
            // must still keep clear of each other.
            if (faceOf(object, other) || faceOf(other, object)) continue;
            EXPECT_FALSE(box.Overlaps(otherBox))
                << object->name << " " << box << " and " << other->name << " " << otherBox;
        }
    }
}

// Drawing follows touch order, so the result must take the touches over the quit question and the
// board for the player to see it on top of them.
// The back key may open the quit question over the result screen too: it must be the one answered.
TEST_P(GameSceneTest, TheQuitQuestionIsOverTheResultAndTheResultOverTheBoard) {
    StepTo(4.0f);
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    UIGameResult* result = game->_uiManager->_uiGameResult;
    popup->SetActive(true);
    result->gameObject->SetActive(true);
    for (const char* name : {"btn_GameExit", "btn_Cancel"}) {
        // With both windows open, a touch on each of the question's buttons must reach that very
        // button and nothing of the result.
        Collider* reached = Input::HitTest(*Input::ScreenPointOf(popup->FindChild(name)));
        ASSERT_NE(reached, nullptr);
        EXPECT_EQ(reached->gameObject->name, name);
    }
    // With the question closed, the result is the window left over the board. The touch is aimed
    // at the first summon slot, a place where the board has a button of its own, and must land on
    // something of the result instead.
    popup->SetActive(false);
    Collider* reached =
        Input::HitTest(*Input::ScreenPointOf(UIDeckManager::_incetance->_uiDeckInfo[0]->gameObject));
    ASSERT_NE(reached, nullptr);
    EXPECT_TRUE(IsUnder(reached->gameObject, result->gameObject)) << reached->gameObject->name;
}

INSTANTIATE_TEST_SUITE_P(BothModes, GameSceneTest,
                         ::testing::Values(SceneCase{"Game_Team", EnemyManager::TEAM, 2},
                                           SceneCase{"Game_Pvp", EnemyManager::PVP, 0}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             // The scene's name becomes the last part of the test's name.
                             // GoogleTest allows only letters, digits and underscores there, and
                             // each name must be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm
