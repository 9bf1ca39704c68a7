/*
 * Walks a running lobby through its screens by tapping objects by name and measures what each one
 * shows in UI units. The three tests share a pattern: write the saved record, start the lobby,
 * open a screen, then call CheckScreen, which gathers the active UI objects afresh each time. The
 * record has to come first so that the lobby starts with full lists. The checks are EXPECTs, so
 * one run reports every offending pair or caption, with its path in the object tree.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/UIRoot.h"
#include "shell/UIAchievements.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

// Every lobby screen and popup as the player opens it, held to the rules that keep it usable on a
// phone: touch areas stay on the screen, no two of one depth share a point (a finger there would
// reach the one made last, whatever the picture shows), a caption's room and height stay inside
// its button, and no text is drawn smaller than a phone can show.
class LobbyLayoutTest : public test::LobbyFixture {
protected:
    // Edges in UI units with y upwards. BoxOf fills it by position, so the order of the fields
    // matters.
    struct Box {
        float left, right, bottom, top;
        float width() const { return right - left; }
        float height() const { return top - bottom; }
    };

    // Scale is taken without its sign, so a mirrored object still gives left < right and bottom <
    // top, which Overlap and the width and height checks rely on.
    static Box BoxOf(const BoxCollider& area) {
        Vector3 at = area.transform().position();
        Vector3 scale = area.transform().lossyScale();
        float cx = at.x + area.center.x * std::abs(scale.x);
        float cy = at.y + area.center.y * std::abs(scale.y);
        float hw = std::abs(area.size.x * scale.x) * 0.5f;
        float hh = std::abs(area.size.y * scale.y) * 0.5f;
        return {cx - hw, cx + hw, cy - hh, cy + hh};
    }

    // True only when the boxes share more than half a unit on both axes. With a.right at 100 and
    // b.left at 99.6, 99.6 + 0.5 is not below 100, so the pair passes.
    static bool Overlap(const Box& a, const Box& b) {
        constexpr float kTouching = 0.5f;  // boxes that only share an edge do not overlap
        return a.left + kTouching < b.right && b.left + kTouching < a.right && a.bottom + kTouching < b.top &&
               b.bottom + kTouching < a.top;
    }

    // Built from the object upwards, so the root's name comes first; it tells apart objects with
    // the same name in failure messages.
    static std::string PathOf(const GameObject* object) {
        std::string path = object->name;
        for (const GameObject* at = object->parent(); at != nullptr; at = at->parent())
            path = at->name + "/" + path;
        return path;
    }

    // An object may carry several box colliders, and each enabled one counts as an area of its
    // own.
    static std::vector<BoxCollider*> ShownTouchAreas() {
        std::vector<BoxCollider*> areas;
        for (GameObject* object : Engine::Objects()) {
            if (object->layer != Layer::UI || !object->activeInHierarchy()) continue;
            for (BoxCollider* area : object->GetComponents<BoxCollider>())
                if (area->enabled) areas.push_back(area);
        }
        return areas;
    }

    void CheckScreen() {
        // The UI's origin is the screen's centre, so the edges lie half a width and half a height
        // away from it.
        const float halfWidth = UIRoot::kWidth * 0.5f;
        const float halfHeight = UIRoot::kHeight * 0.5f;
        std::vector<BoxCollider*> areas = ShownTouchAreas();
        for (size_t i = 0; i < areas.size(); ++i) {
            Box a = BoxOf(*areas[i]);
            EXPECT_TRUE(a.left >= -halfWidth - 0.5f && a.right <= halfWidth + 0.5f &&
                        a.bottom >= -halfHeight - 0.5f && a.top <= halfHeight + 0.5f)
                << PathOf(areas[i]->gameObject) << " reaches off the screen";
            for (size_t j = i + 1; j < areas.size(); ++j) {
                // Areas at different depths may cover each other, as a popup does the screen
                // beneath it.
                if (areas[i]->depth != areas[j]->depth) continue;
                EXPECT_FALSE(Overlap(a, BoxOf(*areas[j])))
                    << PathOf(areas[i]->gameObject) << " and " << PathOf(areas[j]->gameObject)
                    << " share touches at depth " << areas[i]->depth;
            }
        }

        for (GameObject* object : Engine::Objects()) {
            if (object->layer != Layer::UI || !object->activeInHierarchy()) continue;
            auto* label = object->GetComponent<Label>();
            if (label == nullptr) continue;
            Vector3 scale = object->transform.lossyScale();
            // Text is 30 units high times its scale, so the smallest scale that passes is about
            // 0.72.
            EXPECT_GE(30.0f * scale.y, 21.5f) << PathOf(object) << " is too small to read";
            GameObject* parent = object->parent();
            // Only a label directly under a touch area is held to that area's size; others are
            // checked for height alone.
            auto* button = parent != nullptr ? parent->GetComponent<BoxCollider>() : nullptr;
            if (button == nullptr) continue;
            Box box = BoxOf(*button);
            // A width limit of 0 means no limit. Otherwise the limit is scaled before comparing:
            // 300 at scale 0.8 takes 240 units, so the button must be at least 239.5 wide.
            EXPECT_GT(label->maxWidth, 0) << PathOf(object) << " may run out of its button";
            EXPECT_LE(static_cast<float>(label->maxWidth) * scale.x, box.width() + 0.5f)
                << PathOf(object) << " has more room than its button";
            EXPECT_LE(30.0f * scale.y, box.height()) << PathOf(object) << " is taller than its button";
        }
    }
};

struct Screen {
    const char* name;
    std::vector<const char*> taps;  ///< from the lobby's first frame
};

TEST_F(LobbyLayoutTest, EveryScreenKeepsItsTouchAreasApartAndItsTextsInside) {
    // A record that fills every list: a full inventory, currencies for every offer, a reward due.
    PlayerPrefs::SetInt("MY_JEWEL", 1000);
    PlayerPrefs::SetInt("MY_RUNESTONE", 1000);
    PlayerPrefs::SetInt("PLAYER_LEVEL", 12);
    // Fills slots 1 to 60 with numbers made of kind, tier and option. A kind gives 4 x 6 = 24
    // numbers, so slot 1 holds 111, slot 25 holds 211 and slot 60 holds 326; the later kinds are
    // never reached.
    int position = 1;
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9})
        for (int tier = 1; tier <= 4 && position <= 60; ++tier)
            for (int option = 1; option <= 6 && position <= 60; ++option, ++position) {
                char key[32];
                std::snprintf(key, sizeof key, "PENTAGON_SLOT_%02d", position);
                PlayerPrefs::SetString(key, std::to_string(100 * kind + 10 * tier + option));
            }
    PlayerPrefs::SetString("PENTAGON_EQUIP_01", "111,1");
    StartLobby();

    const std::vector<Screen> screens = {
        {"battle", {}},
        {"duel", {"GotoGameMode_PVP"}},
        {"level reward", {"Button_LevelReward"}},
        {"nickname", {"g_NickInputButton"}},
        {"shop", {"TabButton_01"}},
        {"box info", {"TabButton_01", "Button_BoxInfo"}},
        {"gem pack", {"TabButton_01", "SHOP_BUY_JEWEL02"}},
        {"box confirmation", {"TabButton_01", "SHOP_BUY_PENTA"}},
        {"key confirmation", {"TabButton_01", "SHOP_BUY_PVPKEY"}},
        {"key bought", {"TabButton_01", "SHOP_BUY_PVPKEY", "Popup_TypeB/Button_Confirm"}},
        {"penta", {"TabButton_02"}},
        {"penta filter", {"TabButton_02", "SortButton"}},
        {"penta item", {"TabButton_02", "Penta_111"}},
        {"rune", {"TabButton_04"}},
        {"rune upgrade", {"TabButton_04", "Rune_11"}},
        {"rune reset", {"TabButton_04", "ResetButton"}},
        {"option", {"TabButton_05"}},
    };
    // One lobby serves the whole list, and the record is not put back between entries, so what a
    // purchase changes stays for the screens after it.
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        for (const std::string name : screen.taps) {
            // "Popup_TypeB/Button_Confirm" looks for the button inside that window only; a plain
            // name is looked up by Tap itself.
            const size_t slash = name.find('/');
            if (slash == std::string::npos) {
                Tap(name);
            } else {
                GameObject* window = Named(name.substr(0, slash));
                ASSERT_NE(window, nullptr) << name;
                Tap(window->FindChild(name.substr(slash + 1)));
            }
        }
        CheckScreen();
        // Back to the battle tab with nothing open, for the next screen.
        for (GameObject* object : Engine::Objects()) {
            // Windows are hidden directly, before the tabs are tapped, since an open one could
            // take those taps. A new popup reached by the list above needs its name here too.
            for (const char* popup :
                 {"Popup_BoxInfo", "Popup_TypeA", "Popup_TypeB", "Popup_Reward", "PentaInfoPopup", "SortList",
                  "RuneUpgradePopup", "RuneResetPopup", "Window_LevelReward", "Window_NickName"})
                if (object->name == popup) object->SetActive(false);
        }
        Tap("TabButton_03");
        // The duel entry switches the mode, which changing tabs alone may not undo.
        Tap("GotoGameMode_TEAM");
    }
}

TEST_F(LobbyLayoutTest, TheQuitPopupKeepsItsTouchAreasApartAndItsTextsInside) {
    StartLobby();
    Input::BackKey();
    // The key press is acted on during a frame, so the popup is looked for only after a step.
    Engine::Step();
    ASSERT_TRUE(Named("Popup_Quit")->activeSelf());
    CheckScreen();
}

TEST_F(LobbyLayoutTest, TheAchievementsWindowKeepsItsTouchAreasApartAndItsTextsInside) {
    // Every list at its longest: three best battles of each mode, each with its replay.
    for (int place = 1; place <= 3; ++place) {
        for (const char* mode : {"TEAM", "PVP"}) {
            // Gives keys such as BEST_TEAM_STAGE_1, set to 101, and BEST_PVP_REPLAY_3.
            const std::string at = std::string("BEST_") + mode + "_";
            PlayerPrefs::SetInt(at + "STAGE_" + std::to_string(place), 100 + place);
            PlayerPrefs::SetString(at + "REPLAY_" + std::to_string(place), "battle-000123.json");
        }
    }
    StartLobby();
    UIAchievements::Open();
    Engine::Step();
    ASSERT_TRUE(Named("Window_Achievements")->activeInHierarchy());
    CheckScreen();
}

}  // namespace
}  // namespace qm
